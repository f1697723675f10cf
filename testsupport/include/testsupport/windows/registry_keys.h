// Test support on Windows: keys under HKEY_CLASSES_ROOT, written with the system's own reg.exe in
// the test's registry (under Wine: the run's own prefix) and deleted when the object goes.
#pragma once

#include "platform/process.h"
#include "testsupport/stdout_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace testsupport {

// Runs the system's reg.exe with the arguments, its own output kept off the test's; returns its
// exit status.
inline int runReg(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "reg.exe");
    StdoutCapture quiet;
    return platform::waitForProcess(platform::startProcess(arguments));
}

class ClassesRootKeys {
  public:
    ClassesRootKeys() : prefix_(".tavrelo-test-" + std::to_string(std::random_device()()) + "-") {}
    ~ClassesRootKeys() {
        for (const std::string& key : written_) {
            runReg({"delete", "HKCR\\" + key, "/f"});
        }
    }
    ClassesRootKeys(const ClassesRootKeys&) = delete;
    ClassesRootKeys& operator=(const ClassesRootKeys&) = delete;

    // A key name of this object's own, so that tests that run at the same time do not meet.
    std::string name(const std::string& suffix) const { return prefix_ + suffix; }

    // Sets the key's default value (reg add <key> /ve /t <type> /d <data>).
    void setDefault(const std::string& key, const std::string& type, const std::string& data) {
        remember(key);
        ASSERT_EQ(runReg({"add", "HKCR\\" + key, "/ve", "/t", type, "/d", data, "/f"}), 0) << key;
    }

    // Makes the key with a named value only, so that its default value does not exist.
    void setNamed(const std::string& key, const std::string& value, const std::string& data) {
        remember(key);
        ASSERT_EQ(runReg({"add", "HKCR\\" + key, "/v", value, "/d", data, "/f"}), 0) << key;
    }

  private:
    // The key at the top of the path goes, and all below it.
    void remember(const std::string& key) {
        std::string top = key.substr(0, key.find('\\'));
        if (std::find(written_.begin(), written_.end(), top) == written_.end()) {
            written_.push_back(top);
        }
    }

    std::string prefix_;
    std::vector<std::string> written_;
};

} // namespace testsupport
