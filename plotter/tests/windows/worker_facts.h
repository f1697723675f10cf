// What the worker tests expect of Windows.
#pragma once

#include "platform/text.h"

#include "testsupport/windows/wine.h"

#include <windows.h>

#include <string>

namespace workerfacts {

// The system's text for a program in a folder that does not exist.
inline std::string missingFolderText() {
    return platform::systemErrorText(ERROR_PATH_NOT_FOUND);
}

// Why the memory limit of a worker cannot be shown here; nothing where it can.
inline const char* memoryLimitNotShownBecause() {
    return testsupport::memoryLimitNotShownBecause();
}

} // namespace workerfacts
