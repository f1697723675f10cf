// Texts the system gives for its error codes. They are the system's own through and through: all
// of it comes from posix/text.inc or windows/text.inc.
#include "platform/text.h"

#include "platform/errors.h"

#ifdef _WIN32
#include "windows/text.inc"
#else
#include "posix/text.inc"
#endif
