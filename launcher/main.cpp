/*
 * Ignores broken pipes, shows errors in a message box, and runs kerrow::main.
 */
#include "app.h"

#include "platform/output.h"
#include "platform/report.h"
#include "tk/error_box.h"

int main() {
    platform::ignoreBrokenPipeSignal();
    platform::installErrorPresenter(tk::showErrorMessageBox);
    return platform::runProgram(kerrow::main);
}
