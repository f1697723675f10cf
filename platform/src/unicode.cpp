// UTF-8, UTF-16 and lower case. The system's library does all of it: ICU in posix/unicode.inc, the
// Windows API in windows/unicode.inc.
#include "platform/unicode.h"

#include "platform/errors.h"

#ifdef _WIN32
#include "windows/unicode.inc"
#else
#include "posix/unicode.inc"
#endif
