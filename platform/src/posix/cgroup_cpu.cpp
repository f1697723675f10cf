/*
 * Turns the kernel's texts about a process's control groups into the folders that hold its CPU
 * limits, and turns the limit files' texts into processor counts. cpuLimitFolders parses mountinfo
 * into cgroup mounts, looks up the process's group for each mount's version in the cgroup text,
 * places that group below the mount point and lists it with every group above it.
 * processorsOfCpuMax and processorsOfCfsQuota read the quota and period as numbers and divide
 * them. The helpers share no state.
 */
#include "cgroup_cpu.h"

#include <charconv>

namespace platform::cgroup {

namespace {

// Always gives at least one piece, keeping empty ones: "a,,b" gives "a", "", "b", and an empty
// text gives one empty piece.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (;;) {
        const std::size_t end = text.find(separator);
        pieces.push_back(text.substr(0, end));
        if (end == std::string_view::npos) {
            return pieces;
        }
        text.remove_prefix(end + 1);
    }
}

// Empty lines are dropped, among them the empty piece after a final line feed.
std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> result;
    for (std::string_view line : split(text, '\n')) {
        if (!line.empty()) {
            result.push_back(line);
        }
    }
    return result;
}

// mountinfo writes a blank, tab, line feed and backslash in a path as \040, \011, \012 and \134.
std::string unescapeOctal(std::string_view field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // Three octal digits after a backslash make one character: "\040" is 0*64 + 4*8 + 0 = 32,
        // a blank. A backslash not followed by three octal digits is copied as it is.
        if (field[i] == '\\' && i + 3 < field.size() &&
            field.substr(i + 1, 3).find_first_not_of("01234567") == std::string_view::npos) {
            text += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                      (field[i + 3] - '0'));
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

// Whole items only: "cpu" is in "rw,cpu,cpuacct", but not in "cpuset" or "cpuacct".
bool listHas(std::string_view commaList, std::string_view item) {
    for (std::string_view piece : split(commaList, ',')) {
        if (piece == item) {
            return true;
        }
    }
    return false;
}

struct Mount {
    std::string root;  // the group that the mount shows at its top
    std::string point; // where it is mounted
    // 1 or 2; mounts of any other type are not kept.
    int version;
};

// The cgroup mounts of mountinfo: "id parent major:minor root point options [optional...] -
// type source super-options".
std::vector<Mount> cgroupMounts(std::string_view mountInfo) {
    std::vector<Mount> mounts;
    for (std::string_view line : lines(mountInfo)) {
        const std::vector<std::string_view> fields = split(line, ' ');
        // The first six fields are fixed, so the search for the "-" that ends the optional fields
        // starts at index 6.
        std::size_t dash = 6;
        while (dash < fields.size() && fields[dash] != "-") {
            ++dash;
        }
        // A line needs the type, source and super-options after the "-"; a shorter line is
        // skipped.
        if (fields.size() < 5 || dash + 3 >= fields.size()) {
            continue;
        }
        const std::string_view type = fields[dash + 1];
        const std::string_view superOptions = fields[dash + 3];
        int version = 0;
        // A cgroup2 mount is taken whatever its options; a version 1 mount only when its
        // super-options name the cpu controller.
        if (type == "cgroup2") {
            version = 2;
        } else if (type == "cgroup" && listHas(superOptions, "cpu")) {
            version = 1;
        }
        if (version != 0) {
            // Fields 3 and 4 are the root and the mount point, with mountinfo's escapes resolved.
            mounts.push_back({unescapeOctal(fields[3]), unescapeOctal(fields[4]), version});
        }
    }
    return mounts;
}

// The process's group in the hierarchy of that version: "0::<path>" for version 2, and
// "<id>:<controllers>:<path>" with cpu among the controllers for version 1.
std::optional<std::string> groupOf(std::string_view cgroups, int version) {
    // The first matching line decides. "4:cpu,cpuacct:/a" gives "/a" for version 1, and "0::/a/b"
    // gives "/a/b" for version 2. Only the first two colons split a line, so the path may hold
    // more.
    for (std::string_view line : lines(cgroups)) {
        const std::size_t first = line.find(':');
        const std::size_t second = line.find(':', first + 1);
        if (first == std::string_view::npos || second == std::string_view::npos) {
            continue;
        }
        const std::string_view controllers = line.substr(first + 1, second - first - 1);
        // Version 2 needs id "0" and an empty controller list; version 1 needs cpu among the
        // controllers, so a line such as "1:name=systemd:/" is passed over.
        const bool matches = version == 2 ? line.substr(0, first) == "0" && controllers.empty()
                                          : listHas(controllers, "cpu");
        if (matches) {
            return std::string(line.substr(second + 1));
        }
    }
    return std::nullopt;
}

// The group's path below the mount's root, or nothing when the mount does not show it.
std::optional<std::string> belowRoot(const std::string& group, const std::string& root) {
    // Root "/" leaves the group as it is and maps "/" to "". Root "/a" gives "" for group "/a" and
    // "/b" for "/a/b"; "/ab" is not below "/a" because the prefix must end in "/".
    if (root == "/") {
        return group == "/" ? std::string() : group;
    }
    if (group == root) {
        return std::string();
    }
    if (group.starts_with(root + "/")) {
        return group.substr(root.size());
    }
    return std::nullopt;
}

std::optional<double> number(std::string_view text) {
    // Trailing line feeds and blanks are stripped. Any other leftover, such as "max", makes
    // from_chars fail or stop short, which gives nothing.
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.remove_suffix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> ratio(std::optional<double> quota, std::optional<double> period) {
    // A missing, zero or negative value is no limit: quota -1 gives nothing, and 150000 over
    // 100000 gives 1.5.
    if (!quota || !period || *quota <= 0 || *period <= 0) {
        return std::nullopt;
    }
    return *quota / *period;
}

} // namespace

std::vector<LimitFolder> cpuLimitFolders(std::string_view cgroups, std::string_view mountInfo) {
    std::vector<LimitFolder> folders;
    for (const Mount& mount : cgroupMounts(mountInfo)) {
        const std::optional<std::string> group = groupOf(cgroups, mount.version);
        if (!group) {
            continue;
        }
        std::optional<std::string> below = belowRoot(*group, mount.root);
        if (!below) {
            continue;
        }
        // A mount point of "/" becomes empty, so that appending "/a" gives "/a" and not "//a".
        const std::string top = mount.point == "/" ? std::string() : mount.point;
        for (;;) {
            const std::string path = top + *below;
            // Mount point "/" with the group at the mount's root gives an empty path, which is
            // listed as "/".
            folders.push_back({path.empty() ? std::string(1, '/') : path, mount.version});
            if (below->empty()) {
                break;
            }
            // Cuts the last path component. Point "/sys/fs/cgroup" and below "/a/b" list
            // "/sys/fs/cgroup/a/b", then "/sys/fs/cgroup/a", then "/sys/fs/cgroup", and the loop
            // ends once below is empty.
            below->erase(below->rfind('/'));
        }
    }
    return folders;
}

std::optional<double> processorsOfCpuMax(std::string_view cpuMax) {
    // The quota comes before the first blank and the period after it; a text without a blank gives
    // nothing.
    const std::size_t blank = cpuMax.find(' ');
    if (blank == std::string_view::npos) {
        return std::nullopt;
    }
    return ratio(number(cpuMax.substr(0, blank)), number(cpuMax.substr(blank + 1)));
}

std::optional<double> processorsOfCfsQuota(std::string_view quota, std::string_view period) {
    return ratio(number(quota), number(period));
}

} // namespace platform::cgroup
