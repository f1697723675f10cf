// The CPU quota of a Linux control group (cgroup), read from the texts the kernel gives: which
// folders hold the limits that bind a process, and how many processors' worth of time each allows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::cgroup {

struct LimitFolder {
    std::string path;
    int version; // 1: cpu.cfs_quota_us and cpu.cfs_period_us; 2: cpu.max
};

// The folders whose CPU limits bind a process, from the texts of its /proc/<pid>/cgroup and
// /proc/<pid>/mountinfo: in each mounted hierarchy that has the cpu controller (version 1) and in
// the unified hierarchy (version 2), the process's own group and every group above it up to the
// mount, innermost first. A group outside every mount gives no folder.
std::vector<LimitFolder> cpuLimitFolders(std::string_view cgroups, std::string_view mountInfo);

// The processors' worth of time that a version 2 cpu.max text allows ("150000 100000": 1.5);
// nothing for "max" or a text that is no limit.
std::optional<double> processorsOfCpuMax(std::string_view cpuMax);

// The same for the version 1 texts of cpu.cfs_quota_us and cpu.cfs_period_us; nothing for the
// quota -1.
std::optional<double> processorsOfCfsQuota(std::string_view quota, std::string_view period);

} // namespace platform::cgroup
