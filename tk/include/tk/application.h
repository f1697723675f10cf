// The base of a Tk application: working directory, shared interpreter, styles, root window, and
// the event loop.
#pragma once

#include "tk/interpreter.h"
#include "tk/windows.h"

#include <memory>

namespace tk {

class Application {
  public:
    virtual ~Application() = default;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual std::shared_ptr<RootWindow> getMainWindow() { return mainWindow; }
    virtual void setTheme(const std::string& theme) { tk.eval("ttk::style theme use %s", {theme}); }
    // Runs Tk's event loop until the main window has been destroyed.
    virtual void run();
    virtual void exit() { mainWindow->destroy(); }
    virtual void buildInterface() = 0;

    // Creates the application in two phases: the base's start-up, then buildInterface.
    template <class App, class... Args> static std::unique_ptr<App> create(Args&&... args) {
        auto app = std::make_unique<App>(std::forward<Args>(args)...);
        app->buildInterface();
        return app;
    }

  protected:
    // Makes the program's folder the current directory, then creates the shared interpreter, the
    // ttk styles and the root window.
    Application();

    Interpreter& tk;
    std::shared_ptr<RootWindow> mainWindow;
};

} // namespace tk
