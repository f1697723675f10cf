/*
 * Lower-cases the box text and makes full-width forms half-width by way of UTF-16, returns to
 * UTF-8, then cuts the result at each semicolon.
 */
#include "function_text.h"

#include "common/fullwidth.h"
#include "common/utf.h"
#include "platform/unicode.h"

namespace tavrelo {

std::vector<std::string> functionTextParts(std::string_view boxText) {
    const std::string text = quobel::common::utf16ToUtf8(
        quobel::common::toHalfWidth(platform::toLowerCase(quobel::common::utf8ToUtf16(boxText))));

    std::vector<std::string> parts;
    if (text.empty()) {
        return parts;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t semicolon = text.find(';', start);
        if (semicolon == std::string::npos) {
            // The last part runs to the end of the text, so a trailing ";" leaves an empty final
            // part: "a;" gives "a" and "".
            parts.emplace_back(text, start);
            return parts;
        }
        parts.emplace_back(text, start, semicolon - start);
        start = semicolon + 1;
    }
}

} // namespace tavrelo
