// The program's environment variables.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The variable's value, read now; nothing when it does not exist. An empty value exists.
std::optional<std::string> environmentVariable(const std::string& name);

// Sets the variable, or removes it when the value is nothing; processes started later inherit it.
void setEnvironmentVariable(const std::string& name, const std::optional<std::string>& value);

// Whether the program can open windows on a display: without one, nothing can be shown to the user.
bool displayAvailable();

} // namespace platform
