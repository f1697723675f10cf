// Test support: environment variables set for the life of an object, and put back afterwards.
#pragma once

#include "platform/environment.h"

#include <map>
#include <optional>
#include <string>

namespace testsupport {

// Keeps each variable's earlier value, or its absence as nothing, and the destructor writes them
// all back, so a variable that did not exist is unset again.
class ScopedEnvironment {
  public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            platform::setEnvironmentVariable(name, value);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void set(const std::string& name, const std::string& value) {
        save(name);
        platform::setEnvironmentVariable(name, value);
    }
    void unset(const std::string& name) {
        save(name);
        platform::setEnvironmentVariable(name, std::nullopt);
    }

  private:
    // Only the first change of a name is saved: with PATH=a, set("PATH","b") then set("PATH","c")
    // still puts back a.
    void save(const std::string& name) {
        if (!saved_.contains(name)) {
            saved_[name] = platform::environmentVariable(name);
        }
    }

    std::map<std::string, std::optional<std::string>> saved_;
};

} // namespace testsupport
