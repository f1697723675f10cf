// A throw-away set of XDG folders for tests: the environment points at a fresh temporary folder
// while the fixture lives, and everything is put back afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include <cstdlib>

namespace testsupport {

class XdgFolders {
  public:
    XdgFolders() {
        std::string pattern = (std::filesystem::temp_directory_path() / "xdg-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        set("HOME", root_ / "home");
        set("XDG_CONFIG_HOME", root_ / "config");
        set("XDG_CONFIG_DIRS", (root_ / "etc1").string() + ":" + (root_ / "etc2").string());
        set("XDG_DATA_HOME", root_ / "data");
        set("XDG_DATA_DIRS", (root_ / "share1").string() + ":" + (root_ / "share2").string());
        unset("XDG_CURRENT_DESKTOP");
    }
    ~XdgFolders() {
        std::filesystem::remove_all(root_);
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
    XdgFolders(const XdgFolders&) = delete;
    XdgFolders& operator=(const XdgFolders&) = delete;

    const std::filesystem::path& root() const { return root_; }

    // Writes a file below the root, making its folders.
    void write(const std::string& relativePath, const std::string& content) const {
        std::filesystem::path path = root_ / relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    // A desktop entry below one of the data folders ("data", "share1", "share2").
    void writeDesktopEntry(const std::string& dataFolder, const std::string& relativePath,
                           const std::string& exec, const std::string& extra = "") const {
        write(dataFolder + "/applications/" + relativePath,
              "[Desktop Entry]\nType=Application\nName=Test\nExec=" + exec + "\n" + extra);
    }

    void set(const std::string& name, const std::filesystem::path& value) {
        save(name);
        setenv(name.c_str(), value.c_str(), 1);
    }
    void unset(const std::string& name) {
        save(name);
        unsetenv(name.c_str());
    }

  private:
    void save(const std::string& name) {
        if (!saved_.contains(name)) {
            const char* value = std::getenv(name.c_str());
            saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
        }
    }

    std::filesystem::path root_;
    std::map<std::string, std::optional<std::string>> saved_;
};

} // namespace testsupport
