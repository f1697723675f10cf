// Reading a Tcl result text as a number.
#pragma once

#include <optional>
#include <string_view>

namespace tavrelo {

// The value of a text that is one whole number: an optional sign, digits with an optional
// fractional part and an optional exponent, or inf or nan in any letter case with an optional
// sign. Anything else, blanks and Tcl error messages among it, gives no value. Numbers beyond the
// range of double become infinite or zero with their sign.
std::optional<double> parseResultNumber(std::string_view text) noexcept;

} // namespace tavrelo
