// Test support: the elements of a Tcl list, as Tk's answers give them.
#pragma once

#include <tcl.h>

#include <string>
#include <vector>

namespace testsupport {

// The list's elements; a text that is no list gives none.
inline std::vector<std::string> splitTclList(const std::string& list) {
    int count = 0;
    const char** elements = nullptr;
    if (Tcl_SplitList(nullptr, list.c_str(), &count, &elements) != TCL_OK) {
        return {};
    }
    std::vector<std::string> result(elements, elements + count);
    Tcl_Free(reinterpret_cast<char*>(elements));
    return result;
}

} // namespace testsupport
