#include "function_text.h"

#include "common/fullwidth.h"
#include "common/utf.h"
#include "platform/errors.h"

#include <unicode/ustring.h>

#include <limits>

namespace tavrelo {

namespace {

// Full lower-case mapping of the root locale, so that U+0130 becomes i and a combining dot.
std::u16string toLowerCase(std::u16string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max() / 2)) {
        throw platform::ConversionError("text too long to convert");
    }
    std::u16string result(text.size() + 16, u'\0');
    for (;;) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length =
            u_strToLower(result.data(), static_cast<int32_t>(result.size()), text.data(),
                         static_cast<int32_t>(text.size()), "", &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            result.resize(static_cast<std::size_t>(length));
            continue;
        }
        if (U_FAILURE(status)) {
            throw platform::ConversionError(std::string("lower-casing failed: ") +
                                            u_errorName(status));
        }
        result.resize(static_cast<std::size_t>(length));
        return result;
    }
}

} // namespace

std::vector<std::string> functionTextParts(std::string_view boxText) {
    const std::string text = quobel::common::utf16ToUtf8(
        quobel::common::toHalfWidth(toLowerCase(quobel::common::utf8ToUtf16(boxText))));

    std::vector<std::string> parts;
    if (text.empty()) {
        return parts;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t semicolon = text.find(';', start);
        if (semicolon == std::string::npos) {
            parts.emplace_back(text, start);
            return parts;
        }
        parts.emplace_back(text, start, semicolon - start);
        start = semicolon + 1;
    }
}

} // namespace tavrelo
