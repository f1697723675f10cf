// How many processors the program may keep busy: its CPU set, and the CPU quota of its control
// groups as the kernel's texts give them.
#include "platform/processors.h"

#include "posix/cgroup_cpu.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using platform::cgroup::LimitFolder;

// The count never goes below 1 nor above the CPUs of this thread's set; a cgroup quota may bring
// it below the set.
TEST(UsableProcessorCount, IsTheCpuSetAtTheMost) {
    cpu_set_t set;
    // Pid 0 asks for the calling thread's own set.
    ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    const std::size_t count = platform::usableProcessorCount();
    EXPECT_GE(count, 1u);
    EXPECT_LE(count, static_cast<std::size_t>(CPU_COUNT(&set)));
}

// In a child of this test, so that the smaller set binds the child alone.
TEST(UsableProcessorCount, FollowsASmallerCpuSet) {
    // Only the forked child narrows its set, so the parent and the tests after it keep the full
    // set.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        cpu_set_t set;
        CPU_ZERO(&set);
        // Reads the child's set, then finds its lowest-numbered CPU; the loop ends because a
        // running thread's set holds at least one CPU.
        sched_getaffinity(0, sizeof set, &set);
        int first = 0;
        while (!CPU_ISSET(first, &set)) {
            ++first;
        }
        CPU_ZERO(&set);
        CPU_SET(first, &set);
        sched_setaffinity(0, sizeof set, &set);
        // The exit status carries the result: 0 when exactly one processor counts. _exit leaves
        // the test framework's exit handlers to the parent.
        _exit(platform::usableProcessorCount() == 1 ? 0 : 1);
    }
    // Starting at -1, for which WIFEXITED is false, makes a failed waitpid fail the expectation.
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// Writes each folder as "<version>:<path> " with a trailing blank, so an empty list gives "" and
// one string comparison checks order and content.
std::string describe(const std::vector<LimitFolder>& folders) {
    std::string text;
    for (const LimitFolder& folder : folders) {
        text += std::to_string(folder.version) + ":" + folder.path + " ";
    }
    return text;
}

struct FoldersCase {
    const char* what;
    std::string cgroups;   // /proc/self/cgroup
    std::string mountInfo; // /proc/self/mountinfo
    std::string folders;   // as describe() writes them
};

// One cgroup2 mount whose root is "/", so the group path is appended to /sys/fs/cgroup as it
// stands.
const std::string unifiedMount =
    "30 23 0:26 / /sys/fs/cgroup rw,nosuid,nodev,noexec,relatime shared:4 - cgroup2 cgroup2 "
    "rw,nsdelegate\n";
// Version 1 hierarchies beside a cgroup2 one; the tmpfs and ext4 lines are not cgroup mounts.
const std::string hybridMounts =
    "31 22 0:28 / /sys/fs/cgroup rw,relatime - tmpfs tmpfs rw,mode=755\n"
    "32 31 0:29 / /sys/fs/cgroup/cpu,cpuacct rw,relatime - cgroup cgroup rw,cpu,cpuacct\n"
    "33 31 0:30 / /sys/fs/cgroup/cpuset rw,relatime - cgroup cgroup rw,cpuset\n"
    "41 31 0:38 / /sys/fs/cgroup/unified rw,relatime - cgroup2 cgroup2 rw\n"
    "50 22 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n";

// Folders run from the process's group up to the mount point. A mount whose root is /docker/abc
// turns group /docker/abc/inner into /sys/fs/cgroup/inner, and the octal escape \040 becomes a
// blank.
const FoldersCase folderCases[] = {
    {"unified hierarchy, the group and those above it", "0::/user.slice/app.scope\n", unifiedMount,
     "2:/sys/fs/cgroup/user.slice/app.scope 2:/sys/fs/cgroup/user.slice 2:/sys/fs/cgroup "},
    {"at the root", "0::/\n", unifiedMount, "2:/sys/fs/cgroup "},
    {"version 1 cpu beside the unified one",
     "5:cpuset:/\n4:cpu,cpuacct:/docker/abc\n0::/docker/abc\n", hybridMounts,
     "1:/sys/fs/cgroup/cpu,cpuacct/docker/abc 1:/sys/fs/cgroup/cpu,cpuacct/docker "
     "1:/sys/fs/cgroup/cpu,cpuacct 2:/sys/fs/cgroup/unified/docker/abc "
     "2:/sys/fs/cgroup/unified/docker 2:/sys/fs/cgroup/unified "},
    {"a mount that shows a group below the root: the path is taken below it",
     "0::/docker/abc/inner\n", "30 23 0:26 /docker/abc /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n",
     "2:/sys/fs/cgroup/inner 2:/sys/fs/cgroup "},
    {"a mount that does not show the group", "0::/other\n",
     "30 23 0:26 /docker/abc /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n", ""},
    {"blanks in a mount point", "0::/a\n",
     "30 23 0:26 / /mnt/cgroup\\040fs rw - cgroup2 cgroup2 rw\n",
     "2:/mnt/cgroup fs/a 2:/mnt/cgroup fs "},
    {"optional fields before the separator", "0::/a\n",
     "30 23 0:26 / /cg rw shared:4 master:1 - cgroup2 none rw\n", "2:/cg/a 2:/cg "},
    {"version 1 without the cpu controller", "3:cpuset:/a\n",
     "33 31 0:30 / /sys/fs/cgroup/cpuset rw - cgroup cgroup rw,cpuset\n", ""},
    {"no cgroup mounted", "0::/a\n", "50 22 8:1 / / rw - ext4 /dev/sda1 rw\n", ""},
    {"empty texts", "", "", ""},
};

TEST(CgroupCpuLimits, FoldersThatBindTheProcess) {
    for (const FoldersCase& c : folderCases) {
        EXPECT_EQ(describe(platform::cgroup::cpuLimitFolders(c.cgroups, c.mountInfo)), c.folders)
            << c.what;
    }
}

TEST(CgroupCpuLimits, ProcessorsWorthOfTime) {
    using platform::cgroup::processorsOfCfsQuota;
    using platform::cgroup::processorsOfCpuMax;
    // cpu.max holds "quota period" in microseconds: 150000 / 100000 gives 1.5 processors.
    EXPECT_EQ(processorsOfCpuMax("150000 100000\n"), 1.5);
    EXPECT_EQ(processorsOfCpuMax("50000 100000"), 0.5);
    EXPECT_EQ(processorsOfCpuMax("400000 100000\n"), 4.0);
    // An unlimited "max", a missing period, a non-number or a zero quota gives no limit.
    for (const char* none : {"max 100000\n", "max", "", "100000", "x 100000", "0 100000"}) {
        EXPECT_EQ(processorsOfCpuMax(none), std::nullopt) << none;
    }
    // Version 1 keeps quota and period in two files: 200000 / 100000 gives 2; a quota of -1 means
    // no limit.
    EXPECT_EQ(processorsOfCfsQuota("200000\n", "100000\n"), 2.0);
    EXPECT_EQ(processorsOfCfsQuota("25000\n", "100000\n"), 0.25);
    EXPECT_EQ(processorsOfCfsQuota("-1\n", "100000\n"), std::nullopt);
    EXPECT_EQ(processorsOfCfsQuota("", "100000\n"), std::nullopt);
}

} // namespace
