/*
 * Turns the platform codecs' empty results into thrown conversion errors, so callers get text or
 * an exception.
 */
#include "common/utf.h"

#include "platform/unicode.h"

namespace quobel::common {

InvalidUtf8Error::InvalidUtf8Error(std::source_location where)
    : platform::ConversionError("invalid UTF-8 sequence", where) {}

std::u16string utf8ToUtf16(std::string_view text) {
    std::optional<std::u16string> decoded = platform::decodeUtf8(text);
    // An empty result means the bytes would not decode; the error's default argument records this
    // place in utf.cpp.
    if (!decoded) {
        throw InvalidUtf8Error();
    }
    return std::move(*decoded);
}

std::string utf16ToUtf8(std::u16string_view text) {
    std::optional<std::string> encoded = platform::encodeUtf8(text);
    if (!encoded) {
        throw platform::ConversionError("invalid UTF-16 sequence");
    }
    return std::move(*encoded);
}

} // namespace quobel::common
