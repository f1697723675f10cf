// Tavrelo: draws functions of x typed by the user.
#include "app.h"

#include "platform/report.h"

int main() {
    return platform::runProgram([] {
        auto application = tk::Application::create<tavrelo::Application>();
        application->run();
        return 0;
    });
}
