/*
 * Checks how an entry's command is composed, and that a command which is not valid UTF-8 raises
 * before any process is started.
 */
#include "runner.h"

#include "testsupport/environment.h"
#include "testsupport/expect_throw.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

namespace {

TEST(RunnerTest, CommandIsCmdThenBlankAndArgs) {
    struct Case {
        kerrow::App app;
        std::string command;
    };
    // Cmd and args are joined unchanged: a non-empty args always brings one blank, even after an
    // empty cmd, and its own blanks stay.
    const Case cases[] = {
        {{"notepad.exe", ""}, "notepad.exe"},
        {{"notepad.exe", "C:\\notes\\list.txt"}, "notepad.exe C:\\notes\\list.txt"},
        {{"", "x"}, " x"},
        {{"", ""}, ""},
        {{"say \"hi\"", " a "}, "say \"hi\"  a "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kerrow::composeCommand(c.app), c.command);
    }
}

TEST(RunnerTest, InvalidUtf8InACommandIsAnError) {
    testsupport::ScopedEnvironment environment;
    environment.unset("COMSPEC");
    kerrow::EntryList entries{std::make_shared<kerrow::App>(kerrow::App{"exit \xC0\xAF", ""})};
    EXPECT_THROW_MSG(kerrow::runEntries(entries), platform::ConversionError,
                     "invalid UTF-8 sequence");
}

} // namespace
