// Unicode text in its two forms, UTF-8 and UTF-16, and its lower case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// UTF-8 decoded strictly, by RFC 3629: nothing for overlong forms, encoded surrogates, values above
// U+10FFFF, lead bytes F8 to FF, truncated sequences and stray continuation bytes. NUL bytes are
// characters like any other. Raises ConversionError for a text too long to convert.
std::optional<std::u16string> decodeUtf8(std::string_view text);

// UTF-16 encoded as UTF-8; nothing for a text with an unpaired surrogate. Raises ConversionError
// for a text too long to convert.
std::optional<std::string> encodeUtf8(std::u16string_view text);

// The text in lower case by Unicode's full mapping for no particular language: a character may
// become two (U+0130 becomes i and a combining dot above), and a capital sigma that ends a word
// becomes the final small sigma. Unpaired surrogates stay as they are.
std::u16string toLowerCase(std::u16string_view text);

} // namespace platform
