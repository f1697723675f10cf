// Environment variables and the display. All of it is the system's own: posix/environment.inc or
// windows/environment.inc.
#include "platform/environment.h"

#include "platform/errors.h"

#ifdef _WIN32
#include "windows/environment.inc"
#else
#include "posix/environment.inc"
#endif
