// The runner on Linux, where /bin/sh stands in for the command interpreter.
#include "runner.h"

#include "platform/errors.h"

#include "testsupport/environment.h"
#include "testsupport/expect_throw.h"

#include <gtest/gtest.h>

namespace {

TEST(RunnerTest, AnEmptyInterpreterFailsToStart) {
    testsupport::ScopedEnvironment environment;
    environment.set("COMSPEC", "");
    kerrow::EntryList entries{std::make_shared<kerrow::App>(kerrow::App{"true", ""})};
    EXPECT_THROW_MSG(kerrow::runEntries(entries), platform::ProcessError,
                     "Failed to spawn new process (No such file or directory)");
}

} // namespace
