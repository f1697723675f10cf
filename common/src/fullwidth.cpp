/*
 * Copies the text, then rewrites each full-width unit in place, one unit at a time.
 */
#include "common/fullwidth.h"

namespace quobel::common {

std::u16string toHalfWidth(std::u16string_view text) {
    std::u16string result(text);
    for (char16_t& unit : result) {
        if (unit == u'\u3000') {
            unit = u' ';
        } else if (unit > u'\uFF00' && unit < u'\uFF5F') {
            // Example: 0xFF08 minus 0xFEE0 gives 0x28, '('.
            unit = static_cast<char16_t>(unit - 0xFEE0);
        }
    }
    return result;
}

} // namespace quobel::common
