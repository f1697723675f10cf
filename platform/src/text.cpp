// Texts the system gives for its error codes. They are the system's own through and through: all
// of it comes from posix/text.inc.
#include "platform/text.h"

#include "posix/text.inc"
