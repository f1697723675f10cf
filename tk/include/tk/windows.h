// The root window "." and top-level windows.
#pragma once

#include "tk/widget.h"

namespace tk {

// Window-manager operations of a top-level window.
class WindowBase : public Widget {
  public:
    using Widget::Widget;

    void setTitle(std::string_view title) { eval("wm title %s {%s}", {title}); }
    void setMinSize(int width, int height) { eval("wm minsize %s %s %s", {width, height}); }
    void setMaxSize(int width, int height) { eval("wm maxsize %s %s %s", {width, height}); }
};

// The application's main window, path "."; one per thread.
class RootWindow : public WindowBase {
  public:
    static std::shared_ptr<RootWindow> shared();

    RootWindow();
};

// A new top-level window ("toplevel"), optionally waiting until it is visible before it gets its
// title.
class Window : public WindowBase {
  public:
    Window(std::shared_ptr<Element> parent, std::string_view title, bool waitForVisibility);
};

} // namespace tk
