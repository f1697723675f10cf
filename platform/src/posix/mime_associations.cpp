#include "mime_associations.h"

#include "desktop_entry.h"
#include "key_file.h"
#include "xdg_dirs.h"

#include <set>
#include <vector>

namespace platform::xdg {

namespace {

// One folder that association files live in, with its files in the order they are read.
struct AssociationFolder {
    std::vector<KeyFile> mimeappsLists; // desktop-specific lists first, then mimeapps.list
    KeyFile mimeinfoCache;              // only application folders have one
};

std::vector<KeyFile> mimeappsListsIn(const std::string& folder) {
    std::vector<KeyFile> lists;
    for (const std::string& desktop : currentDesktops()) {
        lists.push_back(KeyFile::load(folder + "/" + desktop + "-mimeapps.list"));
    }
    lists.push_back(KeyFile::load(folder + "/mimeapps.list"));
    return lists;
}

// The folders in the order the XDG MIME association rules give: the user's configuration, the
// system's configuration, then the user's and the system's application folders.
std::vector<AssociationFolder> associationFolders() {
    std::vector<AssociationFolder> folders;
    folders.push_back({mimeappsListsIn(configHome()), {}});
    for (const std::string& dir : configDirs()) {
        folders.push_back({mimeappsListsIn(dir), {}});
    }
    for (const std::string& applications : applicationFolders()) {
        folders.push_back(
            {mimeappsListsIn(applications), KeyFile::load(applications + "/mimeinfo.cache")});
    }
    return folders;
}

} // namespace

std::optional<std::string> defaultApplicationFor(const std::string& mimeType) {
    std::vector<AssociationFolder> folders = associationFolders();
    DesktopEntries installed;
    auto isInstalled = [&installed](const std::string& id) {
        return installed.find(id).has_value();
    };

    for (const AssociationFolder& folder : folders) {
        for (const KeyFile& list : folder.mimeappsLists) {
            for (const std::string& id : list.listValue("Default Applications", mimeType)) {
                if (isInstalled(id)) {
                    return id;
                }
            }
        }
    }

    // A removed association stays hidden in every file read after the one that removes it, but
    // not in the files read before.
    std::set<std::string> removed;
    for (const AssociationFolder& folder : folders) {
        for (const KeyFile& list : folder.mimeappsLists) {
            for (const std::string& id : list.listValue("Added Associations", mimeType)) {
                if (!removed.contains(id) && isInstalled(id)) {
                    return id;
                }
            }
            for (const std::string& id : list.listValue("Removed Associations", mimeType)) {
                removed.insert(id);
            }
        }
        for (const std::string& id : folder.mimeinfoCache.listValue("MIME Cache", mimeType)) {
            if (!removed.contains(id) && isInstalled(id)) {
                return id;
            }
        }
    }
    return std::nullopt;
}

} // namespace platform::xdg
