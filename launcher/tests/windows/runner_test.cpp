// The runner on Windows: each entry as "<COMSPEC>" /C "<command>", cmd.exe without the variable,
// one after the other.
#include "runner.h"

#include "platform/errors.h"

#include "testsupport/environment.h"
#include "testsupport/expect_throw.h"
#include "testsupport/temporary_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string contentOf(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::stringstream content;
    content << stream.rdbuf();
    return content.str();
}

kerrow::EntryList entriesOf(std::initializer_list<kerrow::App> apps) {
    kerrow::EntryList entries;
    for (const kerrow::App& app : apps) {
        entries.push_back(std::make_shared<kerrow::App>(app));
    }
    return entries;
}

// Each command appends to one file: the file shows the order, and that a quoted path inside the
// command reaches cmd.exe as written. Exit statuses do not stop the run.
TEST(RunnerTest, EntriesRunThroughCmdOneAfterTheOther) {
    testsupport::TemporaryFolder folder;
    testsupport::ScopedEnvironment environment;
    environment.unset("COMSPEC");
    const std::string file = (folder.path() / "run order.txt").string();
    kerrow::runEntries(entriesOf({
        {"echo one>>\"" + file + "\"", ""},
        {"echo", "two>>\"" + file + "\""},
        {"exit 7", ""},
        {"", ""},
        {"echo three>>\"" + file + "\"&& exit 3", ""},
        {"echo four>>\"" + file + "\"", ""},
    }));
    EXPECT_EQ(contentOf(file), "one\r\ntwo\r\nthree\r\nfour\r\n");
}

TEST(RunnerTest, AnEmptyInterpreterFailsToStartAndEndsTheRun) {
    testsupport::TemporaryFolder folder;
    testsupport::ScopedEnvironment environment;
    environment.set("COMSPEC", "");
    const std::string file = (folder.path() / "started").string();
    EXPECT_THROW_MSG(kerrow::runEntries(entriesOf({{"echo x>\"" + file + "\"", ""}})),
                     platform::ProcessError,
                     testing::AllOf(testing::StartsWith("Failed to spawn new process ("),
                                    testing::EndsWith(")")));
    EXPECT_FALSE(std::filesystem::exists(file));
}

} // namespace
