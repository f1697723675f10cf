#include "runner.h"

#include "testsupport/expect_throw.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

#include <cstdlib>
#include <optional>

namespace {

TEST(RunnerTest, CommandIsCmdThenBlankAndArgs) {
    struct Case {
        kerrow::App app;
        std::string command;
    };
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

class InterpreterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* value = std::getenv("COMSPEC")) {
            saved_ = value;
        }
    }
    void TearDown() override {
        if (saved_) {
            setenv("COMSPEC", saved_->c_str(), 1);
        } else {
            unsetenv("COMSPEC");
        }
    }

  private:
    std::optional<std::string> saved_;
};

TEST_F(InterpreterTest, ComesFromComspecReadEachTime) {
    using Arguments = std::vector<std::string>;
    unsetenv("COMSPEC");
    EXPECT_EQ(kerrow::interpreterArguments("a \"b\""), (Arguments{"/bin/sh", "-c", "a \"b\""}));
    setenv("COMSPEC", "/usr/bin/env", 1);
    EXPECT_EQ(kerrow::interpreterArguments("x"), (Arguments{"/usr/bin/env", "-c", "x"}));
    setenv("COMSPEC", "", 1);
    EXPECT_EQ(kerrow::interpreterArguments(""), (Arguments{"", "-c", ""}));
}

TEST_F(InterpreterTest, AnEmptyInterpreterFailsToStart) {
    setenv("COMSPEC", "", 1);
    kerrow::EntryList entries{std::make_shared<kerrow::App>(kerrow::App{"true", ""})};
    EXPECT_THROW_MSG(kerrow::runEntries(entries), platform::ProcessError,
                     "Failed to spawn new process (No such file or directory)");
}

TEST_F(InterpreterTest, InvalidUtf8InACommandIsAnError) {
    unsetenv("COMSPEC");
    kerrow::EntryList entries{std::make_shared<kerrow::App>(kerrow::App{"true \xC0\xAF", ""})};
    EXPECT_THROW_MSG(kerrow::runEntries(entries), platform::ConversionError,
                     "invalid UTF-8 sequence");
}

} // namespace
