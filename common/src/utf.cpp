#include "common/utf.h"

#include <unicode/ustring.h>

#include <limits>

namespace quobel::common {

InvalidUtf8Error::InvalidUtf8Error(std::source_location where)
    : platform::ConversionError("invalid UTF-8 sequence", where) {}

std::u16string utf8ToUtf16(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
        throw platform::ConversionError("text too long to convert");
    }
    // Every UTF-8 sequence yields at most as many UTF-16 units as it has bytes.
    std::u16string result(text.size(), u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(result.data(), static_cast<int32_t>(result.size()), &length, text.data(),
                  static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status)) {
        throw InvalidUtf8Error();
    }
    result.resize(static_cast<std::size_t>(length));
    return result;
}

std::string utf16ToUtf8(std::u16string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max() / 3)) {
        throw platform::ConversionError("text too long to convert");
    }
    std::string result(text.size() * 3, '\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8(result.data(), static_cast<int32_t>(result.size()), &length, text.data(),
                static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status)) {
        throw platform::ConversionError("invalid UTF-16 sequence");
    }
    result.resize(static_cast<std::size_t>(length));
    return result;
}

} // namespace quobel::common
