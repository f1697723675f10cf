// The display on Linux: the X display that DISPLAY names.
#include "platform/environment.h"

#include "testsupport/environment.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayAvailable, NeedsADisplayName) {
    testsupport::ScopedEnvironment environment;
    environment.unset("DISPLAY");
    EXPECT_FALSE(platform::displayAvailable());
    environment.set("DISPLAY", "");
    EXPECT_FALSE(platform::displayAvailable());
    environment.set("DISPLAY", ":99");
    EXPECT_TRUE(platform::displayAvailable());
}

} // namespace
