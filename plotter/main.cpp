// Tavrelo: draws functions of x typed by the user.
#include "app.h"

#include "platform/codepage.h"
#include "platform/output.h"
#include "platform/report.h"
#include "tk/error_box.h"

int main() {
    platform::ignoreBrokenPipeSignal();
    platform::installErrorPresenter(tk::showErrorMessageBox);
    platform::initialiseLocale();
    return platform::runProgram([] {
        auto application = tk::Application::create<tavrelo::Application>();
        application->run();
        return 0;
    });
}
