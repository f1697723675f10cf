// Preparing the text of the function box for drawing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavrelo {

// The parts of the box text, in order: the text lower-cased with the full Unicode mapping,
// full-width forms made ASCII (U+3000 a blank), then split at every ";". Empty parts and blanks
// are kept; the empty text has no part. Raises quobel::common::InvalidUtf8Error for text that
// is not valid UTF-8.
std::vector<std::string> functionTextParts(std::string_view boxText);

} // namespace tavrelo
