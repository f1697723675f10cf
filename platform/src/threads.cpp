// Threads. All of it is the system's own: posix/threads.inc or windows/threads.inc.
#include "platform/threads.h"

#ifdef _WIN32
#include "windows/threads.inc"
#else
#include "posix/threads.inc"
#endif
