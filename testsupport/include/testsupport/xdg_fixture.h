// A throw-away set of XDG folders for tests: the environment points at a fresh temporary folder
// while the fixture lives, and everything is put back afterwards.
#pragma once

#include "testsupport/environment.h"
#include "testsupport/temporary_folder.h"

#include <filesystem>
#include <string>

namespace testsupport {

class XdgFolders {
  public:
    XdgFolders() : folder_("xdg-") {
        set("HOME", root() / "home");
        set("XDG_CONFIG_HOME", root() / "config");
        set("XDG_CONFIG_DIRS", (root() / "etc1").string() + ":" + (root() / "etc2").string());
        set("XDG_DATA_HOME", root() / "data");
        set("XDG_DATA_DIRS", (root() / "share1").string() + ":" + (root() / "share2").string());
        unset("XDG_CURRENT_DESKTOP");
    }

    const std::filesystem::path& root() const { return folder_.path(); }

    // Writes a file below the root, making its folders.
    void write(const std::string& relativePath, const std::string& content) const {
        folder_.write(relativePath, content);
    }

    // A desktop entry below one of the data folders ("data", "share1", "share2").
    void writeDesktopEntry(const std::string& dataFolder, const std::string& relativePath,
                           const std::string& exec, const std::string& extra = "") const {
        write(dataFolder + "/applications/" + relativePath,
              "[Desktop Entry]\nType=Application\nName=Test\nExec=" + exec + "\n" + extra);
    }

    void set(const std::string& name, const std::filesystem::path& value) {
        environment_.set(name, value.string());
    }
    void unset(const std::string& name) { environment_.unset(name); }

  private:
    TemporaryFolder folder_;
    ScopedEnvironment environment_; // put back before the folder goes
};

} // namespace testsupport
