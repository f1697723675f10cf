// What a thread of the program's own needs before it calculates.
#pragma once

namespace platform {

// Gives the calling thread the floating-point mode of the program's main thread, so that a
// calculation gives the same result on every thread. Windows starts threads with another precision
// of the x87 unit than the C runtime sets for the main thread, and math functions of the runtime
// use that unit; elsewhere threads start alike and nothing changes.
void useProgramFloatingPointMode();

} // namespace platform
