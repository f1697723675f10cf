// Runs copies of the built kerrow, each in a temporary folder with its own bin/Kerrow.config. The
// copy matters: the launcher finds its file through its resolved executable path, which a symbolic
// link would lead back to the build folder. DISPLAY is removed, so errors go to standard error
// only.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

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
                              " " + kerrowCommand() + " >'" + (folder_ / "out").string() + "' 2>'" +
                              (folder_ / "err").string() + "' </dev/null";
        Outcome result;
        result.status = statusOf(std::system(command.c_str()));
        result.out = readFile(folder_ / "out");
        result.err = readFile(folder_ / "err");
        return result;
    }

    // The copy of kerrow under a time limit, so that a run that hangs fails the test instead of
    // holding it up: timeout ends it with status 124.
    std::string kerrowCommand() const {
        return "timeout 60 '" + (folder_ / "kerrow").string() + "'";
    }

    static int statusOf(int systemStatus) {
        return WIFEXITED(systemStatus) ? WEXITSTATUS(systemStatus) : -1;
    }

    std::string pathLine() const { return configPath().string() + "\n"; }

    fs::path folder_;
};

TEST_F(KerrowTest, RunsTheWorkedExampleInOrderWaitingForEach) {
    // The first entry's interpreter leaves its process id; the second one looks for that process.
    // Had kerrow not waited for the first, it would still be there, running or unreaped.
    const std::string pid = (folder_ / "pid").string();
    writeConfig("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                "<Launch>\n"
                "  <App><Cmd>echo $$ &gt; " +
                pid + "; echo</Cmd><Args>one &gt;&gt; " + log() +
                "</Args></App>\n"
                "  <App name=\"second\"><Cmd>kill -0 $(cat " +
                pid + ") 2&gt;/dev/null &amp;&amp; echo first-not-ended &gt;&gt; " + log() +
                "; echo two &gt;&gt; " + log() + " &amp;&amp; echo three &gt;&gt; " + log() +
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
    // A FIFO, a device, a terminal and a socket are refused before anything is read: without a
    // writer the FIFO would block the launcher, with one (or as /dev/zero) it would read as an
    // empty file, and the others cannot be opened at all. A file that another program holds open
    // for writing may be cut short.
    int fifoWriter = -1;
    int fileWriter = -1;
    int listener = -1;
    const std::string command = "<L><App><Cmd>echo ran &gt;&gt; " + log() + "</Cmd></App></L>";
    auto makeFifo = [&] { ASSERT_EQ(mkfifo(configPath().c_str(), 0600), 0); };
    const Case cases[] = {
        {"missing file", [] {}, ": No such file or directory\n"},
        {"folder", [&] { fs::create_directory(configPath()); }, ": Is a directory\n"},
        {"FIFO without a writer", makeFifo, ": not a regular file\n"},
        {"FIFO with a writer",
         [&] {
             makeFifo();
             fifoWriter = open(configPath().c_str(), O_RDWR | O_NONBLOCK);
             ASSERT_GE(fifoWriter, 0);
             ASSERT_EQ(write(fifoWriter, command.data(), command.size()),
                       static_cast<ssize_t>(command.size()));
         },
         ": not a regular file\n"},
        {"device", [&] { fs::create_symlink("/dev/zero", configPath()); },
         ": not a regular file\n"},
        {"terminal", [&] { fs::create_symlink("/dev/tty", configPath()); },
         ": not a regular file\n"},
        {"socket",
         [&] {
             listener = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             std::strncpy(address.sun_path, configPath().c_str(), sizeof address.sun_path - 1);
             ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
         },
         ": not a regular file\n"},
        {"2 GiB file",
         [&] {
             writeFile(configPath(), command);
             fs::resize_file(configPath(), 2ULL << 30);
         },
         ": file too large (2 GiB or more)\n"},
        {"file held open for writing",
         [&] {
             writeFile(configPath(), command);
             fileWriter = open(configPath().c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
             ASSERT_GE(fileWriter, 0);
         },
         ": another program has the file open for writing\n"},
    };
    for (const Case& c : cases) {
        fs::remove_all(configPath());
        c.prepare();
        Outcome result = run();
        for (int* descriptor : {&fifoWriter, &fileWriter, &listener}) {
            if (*descriptor >= 0) {
                close(*descriptor);
                *descriptor = -1;
            }
        }
        EXPECT_EQ(result.status, 1) << c.what;
        EXPECT_EQ(result.out, pathLine()) << c.what;
        EXPECT_TRUE(
            result.err.starts_with("platform::FileError: " + configPath().string() + c.message))
            << c.what << ": " << result.err;
        EXPECT_FALSE(fs::exists(log())) << c.what;
    }
}

// Another program writes the configuration a few bytes at a time and holds it open while it
// writes; kerrow starts meanwhile. Read at any moment, the file would give the first commands
// alone, or one without its Args: each command's Args hold the part that leaves its mark.
TEST_F(KerrowTest, AConfigurationBeingWrittenRunsWholeOrNotAtAll) {
    std::string config = "<L>";
    std::string everyMark;
    for (int entry = 1; entry <= 4; ++entry) {
        // The commands run in the test's folder; a short file keeps the writing short.
        config +=
            "<App><Cmd>echo</Cmd><Args>" + std::to_string(entry) + " &gt;&gt; log</Args></App>";
        everyMark += std::to_string(entry) + "\n";
    }
    config += "</L>";
    const std::string refusal = "platform::FileError: " + configPath().string() + ": ";
    int whole = 0;
    int refused = 0;
    for (int attempt = 1; attempt <= 50; ++attempt) {
        fs::remove(log());
        // Not inherited: kerrow itself must not hold the file open for writing.
        int writer = open(configPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(writer, 0);
        std::thread writing([&] {
            for (std::size_t at = 0; at < config.size(); at += 3) {
                std::size_t piece = std::min<std::size_t>(3, config.size() - at);
                EXPECT_EQ(::write(writer, config.data() + at, piece), static_cast<ssize_t>(piece));
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            close(writer);
        });
        Outcome result = run();
        writing.join();
        if (result.status == 0) {
            ++whole;
            EXPECT_EQ(logContent(), everyMark) << "run " << attempt;
        } else {
            ++refused;
            EXPECT_EQ(result.status, 1) << "run " << attempt;
            EXPECT_TRUE(result.err.starts_with(refusal)) << "run " << attempt << ": " << result.err;
            EXPECT_FALSE(fs::exists(log())) << "run " << attempt << ": " << logContent();
        }
    }
    RecordProperty("whole", whole);
    RecordProperty("refused", refused);
    // Once written, the same file runs whole.
    fs::remove(log());
    EXPECT_EQ(run().status, 0);
    EXPECT_EQ(logContent(), everyMark);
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
        // The whole tag, with the NUL shown as an escape.
        {"NUL in a tag", std::string("<a b\0c>", 7), "kerrow::TagError: <a b\\0c></L>\n"},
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

// A path line that cannot be written ends the run before the file is read. A pipe whose reader
// has gone is made here, so that nothing depends on when a reader ends.
TEST_F(KerrowTest, FailedStandardOutputIsAnError) {
    writeConfig("<L><App><Cmd>echo ran &gt;&gt; " + log() + "</Cmd></App></L>");
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    struct Case {
        const char* what;
        std::string redirection;
    };
    const Case cases[] = {
        {"closed", ">&-"},
        {"full device", ">/dev/full"},
        {"pipe without a reader", ">&" + std::to_string(ends[1])},
    };
    for (const Case& c : cases) {
        std::string command = "env -u DISPLAY " + kerrowCommand() + " " + c.redirection + " 2>'" +
                              (folder_ / "err").string() + "'";
        EXPECT_EQ(statusOf(std::system(command.c_str())), 1) << c.what;
        EXPECT_TRUE(
            readFile(folder_ / "err").starts_with("platform::OutputError: Enforcement failed\n"))
            << c.what << ": " << readFile(folder_ / "err");
        EXPECT_FALSE(fs::exists(log())) << c.what;
    }
    close(ends[1]);
}

// The launcher ignores SIGPIPE, and an ignored signal would stay ignored in what it starts.
TEST_F(KerrowTest, CommandsGetTheBrokenPipeSignalAtItsDefault) {
    writeConfig("<L><App><Cmd>sed -n 's/^SigIgn:[[:space:]]*//p' /proc/$$/status &gt; " + log() +
                "</Cmd></App></L>");
    Outcome result = run();
    EXPECT_EQ(result.status, 0) << result.err;
    unsigned long long ignored = std::stoull(logContent(), nullptr, 16);
    EXPECT_EQ(ignored & (1ULL << (SIGPIPE - 1)), 0u) << logContent();
}

} // namespace
