// Full-width forms of ASCII characters read as the ASCII characters themselves.
#pragma once

#include <string>
#include <string_view>

namespace quobel::common {

// A new text of the same length in which U+3000 becomes a blank and U+FF01..U+FF5E become
// U+0021..U+007E; every other unit, surrogates included, is copied as it is.
std::u16string toHalfWidth(std::u16string_view text);

} // namespace quobel::common
