/*
 * Reads the XDG base-directory variables afresh on each call: colon-separated lists are split with
 * empty items dropped, relative paths are discarded, and the specification's defaults fill in when
 * nothing absolute remains.
 */
#include "xdg_dirs.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace platform::xdg {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Empty items are dropped, so "a::b:" gives {"a", "b"} and an empty list gives none.
std::vector<std::string> splitList(std::string_view list) {
    std::vector<std::string> items;
    while (!list.empty()) {
        std::size_t colon = list.find(':');
        std::string_view item = list.substr(0, colon);
        if (!item.empty()) {
            items.emplace_back(item);
        }
        if (colon == std::string_view::npos) {
            break;
        }
        list.remove_prefix(colon + 1);
    }
    return items;
}

// XDG base directories must be absolute: relative ones are ignored.
bool isAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

// A value that is unset, empty or relative falls back to $HOME followed by the suffix.
std::string homeOr(const char* variable, const char* belowHome) {
    std::string value = environment(variable);
    if (isAbsolute(value)) {
        return value;
    }
    return environment("HOME") + belowHome;
}

std::vector<std::string> dirsOr(const char* variable, std::string_view fallback) {
    std::vector<std::string> dirs = splitList(environment(variable));
    // The fallback is used only when no absolute entry survives: "share:/opt/s" gives {"/opt/s"},
    // while "share" alone gives the defaults.
    std::erase_if(dirs, [](const std::string& dir) { return !isAbsolute(dir); });
    return dirs.empty() ? splitList(fallback) : dirs;
}

} // namespace

std::string configHome() {
    return homeOr("XDG_CONFIG_HOME", "/.config");
}

std::vector<std::string> configDirs() {
    return dirsOr("XDG_CONFIG_DIRS", "/etc/xdg");
}

std::string dataHome() {
    return homeOr("XDG_DATA_HOME", "/.local/share");
}

std::vector<std::string> dataDirs() {
    return dirsOr("XDG_DATA_DIRS", "/usr/local/share/:/usr/share/");
}

std::vector<std::string> currentDesktops() {
    // Lower-cased byte by byte, so "GNOME:Unity" gives {"gnome", "unity"}.
    std::vector<std::string> desktops = splitList(environment("XDG_CURRENT_DESKTOP"));
    for (std::string& desktop : desktops) {
        std::transform(desktop.begin(), desktop.end(), desktop.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    }
    return desktops;
}

} // namespace platform::xdg
