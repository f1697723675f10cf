// Test support: scripts in the shared interpreter of the tk layer (for tests that link tk).
#pragma once

#include "testsupport/tcl_eval.h"
#include "tk/interpreter.h"

#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

// Evaluates a script in the shared interpreter and keeps its result code and text.
inline Evaluation evaluate(const std::string& script) {
    return evaluate(tk::Interpreter::shared().raw(), script);
}

// Evaluates a script in the shared interpreter as the program does; returns the result text.
inline std::string eval(const std::string& script) {
    return tk::Interpreter::shared().eval(script);
}

// Destroys the windows that earlier tests of this process left in the root window: a window packed
// there after a pile of them lies beyond the screen, where it is not laid out and gets no events.
inline void emptyRootWindow() {
    eval("foreach window [winfo children .] {destroy $window}\nupdate");
}

// The lines of a text, without their line ends.
inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace testsupport
