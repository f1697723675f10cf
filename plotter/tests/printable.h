// Case texts as test listings show them: control characters escaped, long texts shortened.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace tavrelo {

inline std::string printable(std::string_view text) {
    constexpr std::size_t shown = 40;
    std::string result = "\"";
    for (unsigned char c : text.substr(0, shown)) {
        if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            result += escaped;
        } else {
            result += static_cast<char>(c);
        }
    }
    result += text.size() > shown ? "...\"" : "\"";
    return result;
}

} // namespace tavrelo
