// Runs copies of the built kerrow, each in a temporary folder with its own bin/Kerrow.config. The
// copy matters: the launcher finds its file through its resolved executable path, which a symbolic
// link would lead back to the build folder. DISPLAY is removed, so errors go to standard error
// only.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void writeFile(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

class KerrowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kerrow-e2e-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        fs::copy_file(KERROW_PROGRAM, folder_ / "kerrow");
        fs::create_directory(folder_ / "bin");
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path configPath() const { return folder_ / "bin" / "Kerrow.config"; }
    std::string log() const { return (folder_ / "log").string(); }
    std::string logContent() const { return readFile(folder_ / "log"); }
    void writeConfig(const std::string& text) const { writeFile(configPath(), text); }

    // Runs kerrow from the given folder; comspec absent means the variable is removed.
    Outcome run(std::optional<std::string> comspec = std::nullopt,
                std::optional<fs::path> from = std::nullopt) const {
        std::string environment = "-u DISPLAY -u COMSPEC";
        if (comspec) {
            environment += " COMSPEC='" + *comspec + "'";
        }
        std::string command = "cd '" + from.value_or(folder_).string() + "' && env " + environment +
                              " '" + (folder_ / "kerrow").string() + "' >'" +
                              (folder_ / "out").string() + "' 2>'" + (folder_ / "err").string() +
                              "' </dev/null";
        Outcome result;
        int status = std::system(command.c_str());
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = readFile(folder_ / "out");
        result.err = readFile(folder_ / "err");
        return result;
    }

    std::string pathLine() const { return configPath().string() + "\n"; }

    fs::path folder_;
};

TEST_F(KerrowTest, RunsTheWorkedExampleInOrderWaitingForEach) {
    // The first entry sleeps before it writes: had the second one not waited, its lines would come
    // first.
    writeConfig("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                "<Launch>\n"
                "  <App><Cmd>sleep 0.5; echo</Cmd><Args>one &gt;&gt; " +
                log() +
                "</Args></App>\n"
                "  <App name=\"second\"><Cmd>echo two &gt;&gt; " +
                log() + " &amp;&amp; echo three &gt;&gt; " + log() +
                "</Cmd></App>\n"
                "  <Group><!-- more --><App><Cmd>echo four &gt;&gt; " +
                log() +
                "</Cmd><Args></Args></App></Group>\n"
                "</Launch>\n");
    Outcome result = run();
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(logContent(), "one\ntwo\nthree\nfour\n");
    EXPECT_EQ(result.out, pathLine());
    EXPECT_EQ(result.err, "");
}

TEST_F(KerrowTest, PathLineComesBeforeTheCommandsOutput) {
    writeConfig("<L><App><Cmd>echo first</Cmd></App><App><Cmd>echo second</Cmd></App></L>");
    Outcome result = run();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, pathLine() + "first\nsecond\n");
}

TEST_F(KerrowTest, ReadsItsOwnFileFromAnyFolderAndRunsCommandsThere) {
    fs::create_directory(folder_ / "elsewhere");
    writeConfig("<L><App><Cmd>pwd &gt; " + log() + "</Cmd></App></L>");
    Outcome result = run(std::nullopt, folder_ / "elsewhere");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, pathLine());
    EXPECT_EQ(logContent(), (folder_ / "elsewhere").string() + "\n");
}

TEST_F(KerrowTest, FailedCommandsDoNotStopTheRun) {
    writeConfig("<L><App><Cmd>exit 3</Cmd></App><App><Cmd>no-such-program-here</Cmd></App>"
                "<App/><App><Cmd>echo after &gt;&gt; " +
                log() + "</Cmd></App></L>");
    Outcome result = run();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(logContent(), "after\n");
}

TEST_F(KerrowTest, UnreadableFilesEndTheRunBeforeAnythingStarts) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::string message;
    };
    const Case cases[] = {
        {"missing file", [] {}, ": No such file or directory\n"},
        {"folder", [&] { fs::create_directory(configPath()); }, ": Is a directory\n"},
    };
    for (const Case& c : cases) {
        fs::remove_all(configPath());
        c.prepare();
        Outcome result = run();
        EXPECT_EQ(result.status, 1) << c.what;
        EXPECT_EQ(result.out, pathLine()) << c.what;
        EXPECT_TRUE(
            result.err.starts_with("platform::FileError: " + configPath().string() + c.message))
            << c.what << ": " << result.err;
    }
}

TEST_F(KerrowTest, BadConfigurationStartsNothing) {
    struct Case {
        const char* what;
        std::string trouble;
        std::string report;
    };
    const Case cases[] = {
        {"stray end tag", "</Group>",
         "kerrow::MalformedXmlError: Malformed XML: end tag </Group> on line 1 has no start tag\n"},
        {"comment left open", "<!-- ",
         "kerrow::MalformedXmlError: Malformed XML: comment on line 1 "
         "is not closed before the end of the file\n"},
        {"single-quoted attribute", "<App a='1'/>", "kerrow::TagError: <App a=\n"},
    };
    for (const Case& c : cases) {
        writeConfig("<L><App><Cmd>echo ran &gt;&gt; " + log() + "</Cmd></App>" + c.trouble +
                    "</L>");
        Outcome result = run();
        EXPECT_EQ(result.status, 1) << c.what;
        EXPECT_TRUE(result.err.starts_with(c.report)) << c.what << ": " << result.err;
        EXPECT_FALSE(fs::exists(log())) << c.what;
    }
}

TEST_F(KerrowTest, EmptyFileStartsNothing) {
    writeConfig("");
    Outcome result = run();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, pathLine());
    EXPECT_EQ(result.err, "");
}

TEST_F(KerrowTest, WithoutComspecTheShellRunsTheCommand) {
    writeConfig("<L><App><Cmd>echo \"$0\" &gt; " + log() + "</Cmd></App></L>");
    Outcome result = run();
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(logContent(), "/bin/sh\n");
}

TEST_F(KerrowTest, ComspecGetsDashCAndTheCommandUnchanged) {
    writeFile(folder_ / "record", "#!/bin/sh\nfor a in \"$0\" \"$@\"; do printf '[%s]\\n' \"$a\"; "
                                  "done >> " +
                                      log() + "\n");
    fs::permissions(folder_ / "record", fs::perms::owner_all);
    writeConfig("<L><App><Cmd> say \"hi  there\" </Cmd><Args>a&amp;b\nc </Args></App>"
                "<App/></L>");
    Outcome result = run((folder_ / "record").string());
    EXPECT_EQ(result.status, 0) << result.err;
    std::string record = "[" + (folder_ / "record").string() + "]\n";
    EXPECT_EQ(logContent(),
              record + "[-c]\n[ say \"hi  there\"  a&b\nc ]\n" + record + "[-c]\n[]\n");
}

TEST_F(KerrowTest, EmptyComspecFailsToStart) {
    writeConfig("<L><App><Cmd>echo ran &gt;&gt; " + log() + "</Cmd></App></L>");
    Outcome result = run("");
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.err.starts_with(
        "platform::ProcessError: Failed to spawn new process (No such file or directory)\n"))
        << result.err;
    EXPECT_FALSE(fs::exists(log()));
}

TEST_F(KerrowTest, StartFailureAtTheThirdOfFiveEntries) {
    // The interpreter is a copy of the shell that the second entry removes, so the third entry
    // cannot be started.
    fs::copy_file("/bin/sh", folder_ / "shell");
    std::string config = "<L>";
    for (int entry = 1; entry <= 5; ++entry) {
        std::string remove = entry == 2 ? "; rm " + (folder_ / "shell").string() : "";
        config += "<App><Cmd>sleep 0.1; echo " + std::to_string(entry) + " &gt;&gt; " + log() +
                  remove + "</Cmd></App>";
    }
    writeConfig(config + "</L>");
    Outcome result = run((folder_ / "shell").string());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(logContent(), "1\n2\n");
    EXPECT_TRUE(result.err.starts_with(
        "platform::ProcessError: Failed to spawn new process (No such file or directory)\n"))
        << result.err;
}

TEST_F(KerrowTest, InvalidUtf8EndsTheRunAtThatEntry) {
    writeConfig("<L><App><Cmd>echo 1 &gt;&gt; " + log() +
                "</Cmd></App><App><Cmd>echo \xFF &gt;&gt; " + log() +
                "</Cmd></App><App><Cmd>echo 3 &gt;&gt; " + log() + "</Cmd></App></L>");
    Outcome result = run();
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(logContent(), "1\n");
    EXPECT_NE(result.err.find(": invalid UTF-8 sequence\n"), std::string::npos) << result.err;
}

TEST_F(KerrowTest, ClosedStandardOutputIsAnError) {
    writeConfig("<L><App><Cmd>echo ran &gt;&gt; " + log() + "</Cmd></App></L>");
    std::string command = "env -u DISPLAY '" + (folder_ / "kerrow").string() + "' >&- 2>'" +
                          (folder_ / "err").string() + "'";
    int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_TRUE(
        readFile(folder_ / "err").starts_with("platform::OutputError: Enforcement failed\n"));
    EXPECT_FALSE(fs::exists(log()));
}

} // namespace
