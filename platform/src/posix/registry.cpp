// The classes root stood in for by the desktop's MIME associations.
#include "platform/registry.h"

#include "desktop_entry.h"
#include "mime_associations.h"
#include "platform/text.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <optional>

namespace platform {

namespace {

constexpr std::string_view htmlKey = ".html";
constexpr std::string_view htmlMimeType = "text/html";
constexpr std::string_view openCommandSuffix = "\\shell\\open\\command";

// Key names are compared without regard to the case of ASCII letters, as the registry does.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

// The desktop file id of an open command key, or nothing when the name is no such key.
std::optional<std::string_view> openCommandOwner(std::string_view name) {
    if (name.size() < openCommandSuffix.size() ||
        !equalIgnoringCase(name.substr(name.size() - openCommandSuffix.size()),
                           openCommandSuffix)) {
        return std::nullopt;
    }
    return name.substr(0, name.size() - openCommandSuffix.size());
}

// A text as REG_SZ data: UTF-16 code units, least significant byte first, with a closing NUL.
RegistryValue stringValue(const std::string& text) {
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
    RegistryValue value{RegistryValueType::string, {}};
    value.data.reserve((static_cast<std::size_t>(unicode.length()) + 1) * 2);
    for (int32_t i = 0; i <= unicode.length(); ++i) {
        char16_t unit = i < unicode.length() ? unicode.charAt(i) : u'\0';
        value.data.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        value.data.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return value;
}

[[noreturn]] void raiseMissing(const std::string& what) {
    throw RegistryError(what + ": " + systemErrorText(ENOENT), ENOENT);
}

// What a key holds: whether it exists and its default value, if it has one.
struct KeyContent {
    bool exists = false;
    std::optional<RegistryValue> defaultValue;
};

KeyContent lookUp(std::string_view name) {
    if (equalIgnoringCase(name, htmlKey)) {
        std::optional<std::string> id = xdg::defaultApplicationFor(std::string(htmlMimeType));
        if (!id) {
            return {};
        }
        return {true, stringValue(*id)};
    }
    if (std::optional<std::string_view> id = openCommandOwner(name)) {
        std::optional<xdg::KeyFile> entry = xdg::DesktopEntries().find(*id);
        if (!entry) {
            return {};
        }
        std::optional<std::string> exec = entry->stringValue(xdg::desktopEntryGroup, "Exec");
        std::string command = exec ? xdg::openCommandFromExec(*exec) : std::string();
        if (command.empty()) {
            return {true, std::nullopt};
        }
        return {true, stringValue(command)};
    }
    return {};
}

} // namespace

RegistryError::RegistryError(const std::string& message, int code, std::source_location where)
    : Error(message, where), code_(code) {}

ClassesRootKey::ClassesRootKey(std::string name) : name_(std::move(name)) {
    if (!lookUp(name_).exists) {
        raiseMissing("Registry key \"" + name_ + "\"");
    }
}

RegistryValueType ClassesRootKey::defaultValueType() const {
    return readDefaultValue().type;
}

RegistryValue ClassesRootKey::readDefaultValue() const {
    KeyContent content = lookUp(name_);
    if (!content.defaultValue) {
        raiseMissing("Default value of registry key \"" + name_ + "\"");
    }
    return *content.defaultValue;
}

} // namespace platform
