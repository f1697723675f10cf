// Text handed to the Windows API and taken from it: UTF-16 in wchar_t, which is 16 bits there.
#pragma once

#include "platform/errors.h"
#include "platform/unicode.h"

#include <string>
#include <string_view>

namespace platform::windows {

// Raises ConversionError "invalid UTF-8 sequence" for text that is not valid UTF-8.
inline std::wstring wideText(std::string_view utf8) {
    std::optional<std::u16string> decoded = decodeUtf8(utf8);
    if (!decoded) {
        throw ConversionError("invalid UTF-8 sequence");
    }
    return std::wstring(decoded->begin(), decoded->end());
}

// Raises ConversionError "invalid UTF-16 sequence" for text with an unpaired surrogate.
inline std::string utf8Text(std::wstring_view wide) {
    std::optional<std::string> encoded = encodeUtf8(
        std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
    if (!encoded) {
        throw ConversionError("invalid UTF-16 sequence");
    }
    return *encoded;
}

} // namespace platform::windows
