#include "platform/codepage.h"

#include <langinfo.h>

#include <clocale>

namespace platform {

void initialiseLocale() {
    // Only the character set is taken over: number formats and collation stay "C", so that
    // numbers printed into Tcl commands keep their decimal point.
    std::setlocale(LC_CTYPE, "");
}

std::string localeCharset() {
    return nl_langinfo(CODESET);
}

} // namespace platform
