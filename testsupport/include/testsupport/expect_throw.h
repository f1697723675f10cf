// Test support: checking what a statement throws.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace testsupport {

// Runs the statement; returns the message of the exception of the given type that it throws (the
// whole message() where the type has one, NUL bytes included, else what()), or nothing when it
// returns. Exceptions of other types pass through.
template <class Exception, class Statement>
std::optional<std::string> thrownMessage(Statement&& statement) {
    try {
        statement();
    } catch (const Exception& error) {
        if constexpr (requires { error.message(); }) {
            return std::string(error.message());
        } else {
            return std::string(error.what());
        }
    }
    return std::nullopt;
}

} // namespace testsupport

// Expects the statement to throw the exception type with a message that matches: a text must be
// the whole message, a matcher (StartsWith, HasSubstr, ...) says itself. Streams a note like
// EXPECT_EQ does.
#define EXPECT_THROW_MSG(statement, exceptionType, expected)                                       \
    EXPECT_THAT(::testsupport::thrownMessage<exceptionType>([&] { statement; }),                   \
                ::testing::Optional(::testing::MatcherCast<std::string>(expected)))
