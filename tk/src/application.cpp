#include "tk/application.h"

#include "platform/paths.h"

#include <tk.h>

namespace tk {

namespace {

// Runs before the interpreter exists, so that Tcl and Tk start in the program's own folder.
Interpreter& interpreterInProgramFolder() {
    platform::setCurrentDirectory(platform::folderOf(platform::executablePath()));
    return Interpreter::shared();
}

} // namespace

Application::Application() : tk(interpreterInProgramFolder()) {
    tk.eval("ttk::style configure TEntry -fieldbackground {SystemWindow}");
    tk.eval("ttk::style configure TSpinbox -fieldbackground {SystemWindow}");
    tk.eval("ttk::style configure Treeview -fieldbackground {SystemWindow}");
    mainWindow = RootWindow::shared();
}

void Application::run() {
    Tk_MainLoop();
}

} // namespace tk
