// Files in the Desktop Entry format (desktop entries, mimeapps.list, mimeinfo.cache): groups in
// square brackets holding "key=value" lines.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::xdg {

class KeyFile {
  public:
    // Reads the file; one that is missing or unreadable reads as empty.
    static KeyFile load(const std::string& path);
    static KeyFile parse(std::string_view content);

    bool hasGroup(const std::string& group) const { return groups_.contains(group); }

    // The raw value, escapes left as they stand.
    std::optional<std::string> rawValue(const std::string& group, const std::string& key) const;

    // A string value with the escapes \s \n \t \r and \\ resolved.
    std::optional<std::string> stringValue(const std::string& group, const std::string& key) const;

    // A list of strings separated by ";" ("\;" is a literal semicolon); empty items are left out.
    std::vector<std::string> listValue(const std::string& group, const std::string& key) const;

  private:
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> groups_;
};

} // namespace platform::xdg
