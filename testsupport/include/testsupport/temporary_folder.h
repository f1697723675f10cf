// Test support: a fresh folder below the system's temporary folder, removed with all it holds when
// the object goes.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

namespace testsupport {

class TemporaryFolder {
  public:
    explicit TemporaryFolder(const std::string& prefix = "tavrelo-test-") {
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::filesystem::path path =
                std::filesystem::temp_directory_path() /
                (prefix + std::to_string(random()) + std::to_string(random()));
            if (std::filesystem::create_directory(path)) {
                path_ = path;
                return;
            }
        }
        throw std::runtime_error("cannot make a temporary folder");
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes a file below the folder, making the folders it lies in; returns its path.
    std::filesystem::path write(const std::string& relativePath, const std::string& content) const {
        std::filesystem::path file = path_ / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

  private:
    std::filesystem::path path_;
};

} // namespace testsupport
