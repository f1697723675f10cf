// Desktop entries (freedesktop.org Desktop Entry specification): finding an installed entry by
// its desktop file id, and its Exec line.
#pragma once

#include "desktop_files.h"
#include "key_file.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::xdg {

inline constexpr const char* desktopEntryGroup = "Desktop Entry";

// The applications folders, most important first: below $XDG_DATA_HOME, then below each of
// $XDG_DATA_DIRS.
std::vector<std::string> applicationFolders();

// The installed desktop entries, as one lookup sees them: each applications folder is scanned
// once, when it is first needed.
class DesktopEntries {
  public:
    DesktopEntries() : files_(applicationFolders()) {}

    // The entry with the given id ("sub-name.desktop" for applications/sub/name.desktop) from the
    // first applications folder that has it. Nothing when no folder has it, when that file is no
    // desktop entry, or when it is marked Hidden (deleted).
    std::optional<KeyFile> find(std::string_view id);

  private:
    DesktopFileIndex files_;
};

// The arguments of an Exec value whose string escapes are already resolved: split at blanks,
// double-quoted parts taken whole with \" \` \$ and \\ resolved inside them. Field codes stay.
std::vector<std::string> splitExec(std::string_view exec);

// An Exec value as a Windows open command: the program in double quotes, the field codes
// %f %F %u %U as "%1", "%%" as "%", other field codes dropped. Further arguments are quoted when
// they hold a blank or a double quote. Empty when the value names no program, or a program that
// cannot stand between two double quotes as it is: one that holds a double quote or ends in a
// backslash.
std::string openCommandFromExec(std::string_view exec);

} // namespace platform::xdg
