// Test support: typed text that makes the math interpreter run a command.
#pragma once

#include <cstdio>
#include <string>

namespace tavrelo {

// A function text that, where nothing refuses it, runs `command`: every character is an octal
// escape, so no rewrite rule touches it, and {*} splits it into words inside the brackets.
inline std::string commandPayload(const std::string& command) {
    std::string escaped;
    for (unsigned char c : command) {
        char octal[5];
        std::snprintf(octal, sizeof octal, "\\%03o", c);
        escaped += octal;
    }
    return "[{*}\"" + escaped + "\"]";
}

} // namespace tavrelo
