/*
 * RootWindow::shared gives each thread one root, whose path is set by hand to Tk's ".". Each
 * Window creates a toplevel and can wait until it is visible.
 */
#include "tk/windows.h"

namespace tk {

std::shared_ptr<RootWindow> RootWindow::shared() {
    thread_local std::shared_ptr<RootWindow> root = make<RootWindow>();
    return root;
}

RootWindow::RootWindow() : WindowBase("window", nullptr) {
    setManualPath(".");
}

Window::Window(std::shared_ptr<Element> parent, std::string_view title, bool waitForVisibility)
    : WindowBase("window", std::move(parent)) {
    eval("toplevel %s");
    if (waitForVisibility) {
        eval("tkwait visibility %s");
    }
    setTitle(title);
}

} // namespace tk
