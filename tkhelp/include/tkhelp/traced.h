// Traced evaluation: composed Tk commands written to standard output before they run.
#pragma once

#include <string_view>

namespace quobel::tkhelp {

// Writes the format with the argument as it is to standard output as one line, then evaluates it
// with the argument escaped in the shared interpreter. A Tcl failure is dropped.
void evalTraced(std::string_view format, std::string_view argument);

} // namespace quobel::tkhelp
