/*
 * Tests that platform::environmentVariable reads back what platform::setEnvironmentVariable last
 * set, with std::nullopt removing the variable.
 */
#include "platform/environment.h"

#include <gtest/gtest.h>

namespace {

TEST(EnvironmentVariable, ReadsWhatWasSetLast) {
    const std::string name = "TAVRELO_ENVIRONMENT_TEST";
    // The empty value must stay distinct from an unset variable, and setting after a removal must
    // work.
    const std::optional<std::string> values[] = {"value", "ünïcødé 字", "", std::nullopt, "again"};
    for (const std::optional<std::string>& value : values) {
        platform::setEnvironmentVariable(name, value);
        EXPECT_EQ(platform::environmentVariable(name), value) << value.value_or("(none)");
    }
    // Removes the variable so it does not carry into later tests.
    platform::setEnvironmentVariable(name, std::nullopt);
    EXPECT_EQ(platform::environmentVariable(name), std::nullopt);
}

} // namespace
