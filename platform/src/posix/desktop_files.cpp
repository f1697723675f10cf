/*
 * Maps the desktop file ids below an applications folder to their paths, and keeps those maps for
 * a list of folders. desktopFilesBelow walks the tree depth first with its own stack of OpenFolder
 * records, each holding one folder's listing read up front and the index of the next entry,
 * together with a set of folder identities already entered. DesktopFileIndex::find scans its
 * folders in order only as far as it must, appending each map to scanned_, so scanned_ covers the
 * first folders of folders_.
 */
#include "desktop_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

namespace platform::xdg {

namespace {

namespace fs = std::filesystem;

using FolderIdentity = std::pair<dev_t, ino_t>;

// The folder's device and inode, following links; nothing when it cannot be read.
std::optional<FolderIdentity> identityOf(const fs::path& folder) {
    struct stat status {};
    // stat follows links, so a link to a folder gives its target's identity; anything that is not
    // a folder gives nothing.
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        return std::nullopt;
    }
    return FolderIdentity{status.st_dev, status.st_ino};
}

// A folder's entries in directory order; none when it cannot be listed.
std::vector<fs::directory_entry> entriesOf(const fs::path& folder) {
    std::vector<fs::directory_entry> entries;
    std::error_code error;
    // A folder that may not be read lists as empty instead of failing; an error part way through
    // keeps the entries read so far.
    fs::directory_iterator listing(folder, fs::directory_options::skip_permission_denied, error);
    for (fs::directory_iterator end; !error && listing != end; listing.increment(error)) {
        entries.push_back(*listing);
    }
    return entries;
}

std::string desktopFileId(const fs::path& relativePath) {
    // generic_string writes "/" on every system: "sub/name.desktop" becomes "sub-name.desktop".
    std::string id = relativePath.generic_string();
    std::replace(id.begin(), id.end(), '/', '-');
    return id;
}

// A folder being walked: its entries and the next one to look at.
struct OpenFolder {
    fs::path relativePath;
    std::vector<fs::directory_entry> entries;
    std::size_t next = 0;
};

} // namespace

DesktopFiles desktopFilesBelow(const std::string& folder) {
    DesktopFiles files;
    std::set<FolderIdentity> seen;
    std::optional<FolderIdentity> root = identityOf(folder);
    if (!root) {
        return files;
    }
    seen.insert(*root);
    // Depth first: a sub-folder is walked as soon as it is met, before the entries after it.
    std::vector<OpenFolder> walk;
    // The top folder has an empty relative path, so the ids of its own files carry no prefix.
    walk.push_back({fs::path(), entriesOf(folder)});
    while (!walk.empty()) {
        // current and entry refer into walk, so they are used only up to the push_back below,
        // which may reallocate it.
        OpenFolder& current = walk.back();
        if (current.next == current.entries.size()) {
            walk.pop_back();
            continue;
        }
        // next moves on before the entry is handled, so a folder that is pushed returns to its
        // parent at the entry after it.
        const fs::directory_entry& entry = current.entries[current.next++];
        fs::path relativePath = current.relativePath / entry.path().filename();
        std::error_code error;
        fs::file_status status = entry.status(error); // follows links
        // An entry whose status cannot be read, such as a broken link, is skipped.
        if (error) {
            continue;
        }
        if (fs::is_regular_file(status)) {
            if (entry.path().extension() == ".desktop") {
                // try_emplace keeps the first path found for an id, so a later file that gives the
                // same id is ignored.
                files.try_emplace(desktopFileId(relativePath), entry.path().string());
            }
        } else if (fs::is_directory(status)) {
            std::optional<FolderIdentity> identity = identityOf(entry.path());
            // insert reports false for a folder entered before, so a second link to it, or a loop,
            // is not walked.
            if (identity && seen.insert(*identity).second) {
                std::vector<fs::directory_entry> entries = entriesOf(entry.path());
                walk.push_back({std::move(relativePath), std::move(entries)});
            }
        }
    }
    return files;
}

std::optional<std::string> DesktopFileIndex::find(std::string_view id) {
    for (std::size_t i = 0; i < folders_.size(); ++i) {
        // i equal to scanned_.size() means folder i has not been scanned yet; an id found in no
        // folder leads to every folder being scanned.
        if (i == scanned_.size()) {
            scanned_.push_back(desktopFilesBelow(folders_[i]));
        }
        auto found = scanned_[i].find(std::string(id));
        if (found != scanned_[i].end()) {
            return found->second;
        }
    }
    return std::nullopt;
}

} // namespace platform::xdg
