// Conversion to the system's ANSI code page. All of it is the system's own: the locale's character
// set with ICU in posix/codepage.inc, the code page itself in windows/codepage.inc.
#include "platform/codepage.h"

#include "platform/errors.h"
#include "platform/text.h"

#ifdef _WIN32
#include "windows/codepage.inc"
#else
#include "posix/codepage.inc"
#endif
