// Strict conversion between UTF-8 and UTF-16 (RFC 3629), used wherever text changes form.
#pragma once

#include "platform/errors.h"

#include <string>
#include <string_view>

namespace quobel::common {

// Raised for text that is not well-formed UTF-8: overlong forms, encoded surrogates, values above
// U+10FFFF, lead bytes F8 to FF, truncated sequences and stray continuation bytes.
class InvalidUtf8Error : public platform::ConversionError {
  public:
    explicit InvalidUtf8Error(std::source_location where = std::source_location::current());
};

std::u16string utf8ToUtf16(std::string_view text);

// Raises platform::ConversionError for unpaired surrogates.
std::string utf16ToUtf8(std::u16string_view text);

} // namespace quobel::common
