/*
 * Reads files in the group-and-key format of desktop entries into groups that map keys to raw
 * values, and serves those values. load reads the whole file in binary mode and passes the text to
 * parse; a file that cannot be opened gives an empty KeyFile. parse stores values as written;
 * stringValue and listValue resolve escapes only when a value is asked for, both through rawValue.
 */
#include "key_file.h"

#include <fstream>
#include <sstream>

namespace platform::xdg {

namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    // A trailing "\r" is trimmed as well, so lines ending in "\r\n" read the same as lines ending
    // in "\n".
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

std::string unescaped(std::string_view raw) {
    std::string value;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // A backslash that ends the value is kept as it is.
        if (raw[i] != '\\' || i + 1 == raw.size()) {
            value += raw[i];
            continue;
        }
        switch (raw[++i]) {
        case 's':
            value += ' ';
            break;
        case 'n':
            value += '\n';
            break;
        case 't':
            value += '\t';
            break;
        case 'r':
            value += '\r';
            break;
        case '\\':
            value += '\\';
            break;
        // "a\sb" gives "a b", while "\x" stays "\x".
        default: // unknown escapes are kept as written
            value += '\\';
            value += raw[i];
        }
    }
    return value;
}

} // namespace

KeyFile KeyFile::load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return KeyFile();
    }
    std::ostringstream content;
    content << file.rdbuf();
    return parse(content.str());
}

KeyFile KeyFile::parse(std::string_view content) {
    KeyFile keyFile;
    // Null until the first group header, so lines before it are dropped.
    std::map<std::string, std::string, std::less<>>* group = nullptr;
    while (!content.empty()) {
        std::size_t lineEnd = content.find('\n');
        std::string_view line = trimmed(content.substr(0, lineEnd));
        // A last line without a line feed consumes the rest of the content.
        content.remove_prefix(lineEnd == std::string_view::npos ? content.size() : lineEnd + 1);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (line.front() == '[' && line.back() == ']') {
            // A repeated header gives back the existing group, so its later keys join the earlier
            // ones; "[]" names a group with an empty name.
            group = &keyFile.groups_[std::string(line.substr(1, line.size() - 2))];
            continue;
        }
        // Only the first "=" splits the line, so a value may hold "=", and a key such as
        // "Name[de]" is kept whole.
        std::size_t equals = line.find('=');
        if (group == nullptr || equals == std::string_view::npos) {
            continue; // lines outside a group and lines without "=" carry nothing
        }
        // The first occurrence of a key counts; repeats are errors in the format.
        group->emplace(std::string(trimmed(line.substr(0, equals))),
                       std::string(trimmed(line.substr(equals + 1))));
    }
    return keyFile;
}

// Nothing when either the group or the key is missing; the value comes back with its escapes
// unresolved.
std::optional<std::string> KeyFile::rawValue(const std::string& group,
                                             const std::string& key) const {
    auto foundGroup = groups_.find(group);
    if (foundGroup == groups_.end()) {
        return std::nullopt;
    }
    auto found = foundGroup->second.find(key);
    if (found == foundGroup->second.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<std::string> KeyFile::stringValue(const std::string& group,
                                                const std::string& key) const {
    std::optional<std::string> raw = rawValue(group, key);
    return raw ? std::optional(unescaped(*raw)) : std::nullopt;
}

std::vector<std::string> KeyFile::listValue(const std::string& group,
                                            const std::string& key) const {
    std::vector<std::string> items;
    std::optional<std::string> raw = rawValue(group, key);
    if (!raw) {
        return items;
    }
    std::string item;
    // "a;b\;c;;" gives "a", "b;c", "", "", and the empty items are then dropped. In "x\\;y" the
    // escaped backslash is taken whole, so the ";" still separates "x\" from "y".
    for (std::size_t i = 0; i < raw->size(); ++i) {
        char c = (*raw)[i];
        if (c == '\\' && i + 1 < raw->size()) {
            // An escaped separator is a literal ";"; other escapes wait for unescaped().
            char next = (*raw)[++i];
            if (next != ';') {
                // The backslash is kept for every escape but "\;", so that unescaped() can resolve
                // it, for example "\s" to a blank.
                item += c;
            }
            item += next;
        } else if (c == ';') {
            items.push_back(unescaped(item));
            item.clear();
        } else {
            item += c;
        }
    }
    items.push_back(unescaped(item));
    // Dropping empty items also drops the one after a trailing ";", and it makes an empty value
    // give an empty list, like a missing key.
    std::erase_if(items, [](const std::string& each) { return each.empty(); });
    return items;
}

} // namespace platform::xdg
