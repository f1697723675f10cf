// Test support: a matcher for regular expressions in the POSIX extended form, matched against the
// whole text, on every system. GoogleTest's own MatchesRegex knows only a simple form (no
// brackets, no counts) where the system has no POSIX regular expressions.
#pragma once

#include <gmock/gmock.h>

#include <regex>
#include <string>

namespace testsupport {

MATCHER_P(MatchesRegex, pattern, "matches regular expression \"" + std::string(pattern) + "\"") {
    return std::regex_match(std::string(arg),
                            std::regex(std::string(pattern), std::regex::extended));
}

} // namespace testsupport
