// Reports an error that leaves main through the system's message box, as the programs do: the
// message box test finds the box, reads it and closes it from outside.
#include "platform/errors.h"
#include "platform/report.h"

int main() {
    platform::installErrorPresenter(platform::showSystemErrorBox);
    return platform::runProgram([]() -> int {
        throw platform::FileError("C:\\配置\\bin\\Kerrow.config: File not found.");
    });
}
