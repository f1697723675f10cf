// Reading a file on Linux: pseudo-files, the failures with the system's texts, files that are not
// regular, and files held open for writing (leases, and the check where none can be taken).
#include "platform/files.h"

#include "platform/errors.h"

#include "testsupport/expect_throw.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string readWithStream(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

class ReadWholeFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "files-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path file() const { return folder_ / "file"; }
    void write(const std::string& content) const {
        std::ofstream(file(), std::ios::binary) << content;
    }
    std::string message(const std::string& reason) const { return file().string() + ": " + reason; }

    fs::path folder_;
};

// Files of the system claim a size that has nothing to do with what they hold: /proc files claim
// 0 bytes and take no leases, /sys files claim a page.
TEST_F(ReadWholeFileTest, PseudoFilesReadTheirRealContent) {
    const char* paths[] = {"/proc/sys/kernel/ostype", "/proc/self/cmdline", "/proc/kallsyms",
                           "/sys/devices/system/cpu/online"};
    for (const char* path : paths) {
        std::string expected = readWithStream(path);
        struct stat status {};
        ASSERT_EQ(stat(path, &status), 0) << path;
        ASSERT_NE(static_cast<std::size_t>(status.st_size), expected.size()) << path;
        EXPECT_EQ(platform::readWholeFile(path), expected) << path;
    }
}

TEST_F(ReadWholeFileTest, FailuresNameThePathAndTheReason) {
    struct Case {
        fs::path path;
        std::string reason;
    };
    // A FIFO without a writer would block in open, devices have no size, and a socket or a
    // terminal that is not ours cannot be opened at all: none of them is opened.
    ASSERT_EQ(mkfifo((folder_ / "fifo").c_str(), 0600), 0);
    int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, (folder_ / "socket").c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    fs::create_symlink(folder_ / "socket", folder_ / "link-to-socket");
    // Sparse: the sizes cost no disk and are refused before anything is read.
    std::ofstream(folder_ / "2GiB");
    fs::resize_file(folder_ / "2GiB", platform::wholeFileLimit + 1);
    std::ofstream(folder_ / "5GiB");
    fs::resize_file(folder_ / "5GiB", 5ULL << 30);
    const Case cases[] = {
        {folder_ / "missing", "No such file or directory"},
        {folder_, "Is a directory"},
        {folder_ / "missing" / "file", "No such file or directory"},
        {folder_ / "fifo", "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {"/dev/null", "not a regular file"},
        {"/dev/tty", "not a regular file"},
        {folder_ / "socket", "not a regular file"},
        {folder_ / "link-to-socket", "not a regular file"},
        {folder_ / "2GiB", "file too large (2 GiB or more)"},
        {folder_ / "5GiB", "file too large (2 GiB or more)"},
    };
    for (const Case& c : cases) {
        EXPECT_THROW_MSG(platform::readWholeFile(c.path.string()), platform::FileError,
                         c.path.string() + ": " + c.reason);
    }
    close(listener);
}

TEST_F(ReadWholeFileTest, AFileHeldOpenForWritingIsRefused) {
    write("<L/>");
    for (int mode : {O_WRONLY, O_RDWR, O_WRONLY | O_APPEND}) {
        int writer = open(file().c_str(), mode);
        ASSERT_GE(writer, 0);
        EXPECT_THROW_MSG(platform::readWholeFile(file().string()), platform::FileError,
                         message("another program has the file open for writing"))
            << mode;
        close(writer);
        EXPECT_EQ(platform::readWholeFile(file().string()), "<L/>") << mode;
    }
}

TEST_F(ReadWholeFileTest, AWriterThatComesWhileTheFileIsReadIsNoticed) {
    const std::string content(10000, 'x');
    write(content);
    int openError = 0;
    auto writerComes = [&] {
        // A writer that waited would wait for this very reading to end.
        int writer = open(file().c_str(), O_WRONLY | O_NONBLOCK);
        openError = writer < 0 ? errno : 0;
        if (writer >= 0) {
            close(writer);
        }
    };
    EXPECT_THROW_MSG(platform::readWholeFile(file().string(), writerComes), platform::FileError,
                     message("another program opened the file for writing while it was read"));
    EXPECT_EQ(openError, EWOULDBLOCK) << "the writer was not held off";

    // Another reader meanwhile is no writer.
    auto readerComes = [&] { EXPECT_EQ(platform::readWholeFile(file().string()), content); };
    EXPECT_EQ(platform::readWholeFile(file().string(), readerComes), content);
}

// The lease is given back, whatever the outcome: a writer gets the file at once afterwards, and
// the program's own handling of SIGIO (ignored while the lease is held) is as it was.
TEST_F(ReadWholeFileTest, LeavesTheFileAndTheSignalsAsTheyWere) {
    struct sigaction own {};
    own.sa_handler = [](int) {};
    struct sigaction saved {};
    ASSERT_EQ(sigaction(SIGIO, &own, &saved), 0);
    write("<L/>");
    auto heldByWriter = [&] {
        int writer = open(file().c_str(), O_WRONLY);
        EXPECT_ANY_THROW(platform::readWholeFile(file().string()));
        close(writer);
    };
    auto writerComes = [&] {
        EXPECT_ANY_THROW(platform::readWholeFile(
            file().string(), [&] { close(open(file().c_str(), O_WRONLY | O_NONBLOCK)); }));
    };
    auto good = [&] { EXPECT_EQ(platform::readWholeFile(file().string()), "<L/>"); };
    const std::function<void()> readings[] = {heldByWriter, writerComes, good};
    for (const auto& reading : readings) {
        reading();
        int writer = open(file().c_str(), O_WRONLY | O_NONBLOCK);
        EXPECT_GE(writer, 0) << std::strerror(errno);
        close(writer);
        struct sigaction now {};
        sigaction(SIGIO, nullptr, &now);
        EXPECT_EQ(now.sa_handler, own.sa_handler);
    }
    sigaction(SIGIO, &saved, nullptr);
}

// Where no lease can be taken, a change while the file is read is found by comparing its status.
// The reading runs in a child process as the user nobody, who may write the file but, not being
// its owner and without CAP_LEASE, may not take a lease on it.
class WithoutLeaseTest : public ReadWholeFileTest {
  protected:
    void SetUp() override {
        if (geteuid() != 0) {
            GTEST_SKIP() << "needs root to read as a user without lease rights";
        }
        ReadWholeFileTest::SetUp();
        fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
    }

    // What the child saw: "read: <content>", "error: <message>", or why it could not try.
    std::string readAsNobody(const platform::BetweenReads& betweenReads) const {
        int ends[2];
        EXPECT_EQ(pipe(ends), 0);
        pid_t child = fork();
        if (child == 0) {
            close(ends[0]);
            std::string seen = childReads(betweenReads);
            ::write(ends[1], seen.data(), seen.size());
            _exit(0);
        }
        close(ends[1]);
        std::string seen;
        char buffer[4096];
        for (ssize_t length; (length = ::read(ends[0], buffer, sizeof buffer)) > 0;) {
            seen.append(buffer, static_cast<std::size_t>(length));
        }
        close(ends[0]);
        int status = 0;
        waitpid(child, &status, 0);
        return seen;
    }

    std::string childReads(const platform::BetweenReads& betweenReads) const {
        constexpr uid_t nobody = 65534;
        if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0) {
            return "cannot become nobody";
        }
        int probe = open(file().c_str(), O_RDONLY);
        bool leased = fcntl(probe, F_SETLEASE, F_RDLCK) == 0;
        close(probe);
        if (leased) {
            return "a lease could be taken";
        }
        try {
            return "read: " + platform::readWholeFile(file().string(), betweenReads);
        } catch (const platform::FileError& error) {
            return "error: " + error.message();
        }
    }
};

TEST_F(WithoutLeaseTest, AFileChangedWhileReadIsRefused) {
    const std::string content =
        "<L><App><Cmd>echo one</Cmd></App><App><Cmd>echo two</Cmd></App></L>";
    struct Case {
        const char* what;
        platform::BetweenReads betweenReads;
        std::string seen;
    };
    const std::string path = file().string();
    const std::string changed = "error: " + message("the file changed while it was read");
    const Case cases[] = {
        {"left alone", [] {}, "read: " + content},
        {"shrinks", [&] { truncate(path.c_str(), 10); }, changed},
        {"grows beyond the first buffer",
         [&, grown = false]() mutable {
             if (!grown) {
                 std::ofstream(path, std::ios::app) << std::string(10000, 'x');
                 grown = true;
             }
         },
         changed},
    };
    for (const Case& c : cases) {
        write(content);
        fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write |
                                    fs::perms::group_read | fs::perms::group_write |
                                    fs::perms::others_read | fs::perms::others_write);
        EXPECT_EQ(readAsNobody(c.betweenReads), c.seen) << c.what;
    }
}

} // namespace
