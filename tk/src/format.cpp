/*
 * Builds Tcl command text. escape puts a backslash before each backslash and brace. formatNumber
 * prints a double with %g. formatCommand fills %s slots in order from the given texts, with each
 * Arg turned to its text first.
 */
#include "tk/format.h"

#include <cstdio>
#include <span>
#include <vector>

namespace tk {

std::string escape(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c == '\\' || c == '{' || c == '}') {
            result += '\\';
        }
        result += c;
    }
    return result;
}

std::string formatNumber(double value) {
    char buffer[32];
    // %g keeps at most six significant digits and drops trailing zeros, so 3.0 gives "3" and
    // 1234567 gives "1.23457e+06".
    int length = std::snprintf(buffer, sizeof buffer, "%g", value);
    return std::string(buffer, static_cast<std::size_t>(length));
}

std::string formatCommand(std::string_view format, std::span<const std::string_view> texts) {
    std::string result;
    result.reserve(format.size() + 32);
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            if (format[i + 1] == '%') {
                result += '%';
                ++i;
                continue;
            }
            // A %s with no text left, or a % before any other character or at the very end, is
            // copied as it stands.
            if (format[i + 1] == 's' && next < texts.size()) {
                result += texts[next++];
                ++i;
                continue;
            }
        }
        result += format[i];
    }
    return result;
}

std::string formatCommand(std::string_view format, std::initializer_list<Arg> args) {
    std::vector<std::string_view> texts;
    texts.reserve(args.size());
    for (const Arg& arg : args) {
        texts.push_back(arg.text());
    }
    return formatCommand(format, std::span<const std::string_view>(texts));
}

} // namespace tk
