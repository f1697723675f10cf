// What the worker tests expect of Linux.
#pragma once

#include <string>

namespace workerfacts {

// The system's text for a program in a folder that does not exist.
inline std::string missingFolderText() {
    return "No such file or directory";
}

// Why the memory limit of a worker cannot be shown here; nothing where it can.
inline const char* memoryLimitNotShownBecause() {
    return nullptr;
}

} // namespace workerfacts
