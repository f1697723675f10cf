// The desktop files below the applications folders, by their desktop file ids.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::xdg {

// Desktop file id -> path of the file.
using DesktopFiles = std::unordered_map<std::string, std::string>;

// The ".desktop" files below a folder, by id: the path relative to the folder with "/" as "-".
// The walk goes depth first in directory order, and where two files give one id the first found
// holds it. Links to folders are followed, but no folder (device and inode) is entered twice, so a
// link that loops back leads nowhere; what cannot be read is passed over.
DesktopFiles desktopFilesBelow(const std::string& folder);

// The desktop files of several folders for one lookup: each folder is scanned when it is first
// needed, and only once.
class DesktopFileIndex {
  public:
    explicit DesktopFileIndex(std::vector<std::string> folders) : folders_(std::move(folders)) {}

    // The file with the id from the first folder that has one.
    std::optional<std::string> find(std::string_view id);

  private:
    std::vector<std::string> folders_;
    std::vector<DesktopFiles> scanned_; // of the first folders, in their order
};

} // namespace platform::xdg
