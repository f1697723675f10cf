/*
 * Widget methods send Tk commands through eval, and the first %s, which no argument fills, takes
 * the widget's path. setCommand and bind each make a callback command and have it deleted with the
 * window.
 */
#include "tk/widget.h"

#include <cstdio>

namespace tk {

void Widget::pack(double padX, double padY, double iPadX, double iPadY, std::string_view side,
                  std::string_view fill, std::string_view anchor, bool expand) {
    eval("pack %s -padx %s -pady %s -ipadx %s -ipady %s -side {%s} -fill {%s} -anchor {%s} "
         "-expand %s",
         {padX, padY, iPadX, iPadY, side, fill, anchor, expand});
}

void Widget::setCommand(Callback callback) {
    std::string command = createCommand(std::move(callback), "");
    deleteCommandWithWindow(command);
    eval("%s configure -command %s", {command});
}

void Widget::bind(std::string_view event, Callback callback) {
    std::string command = createCommand(std::move(callback), event);
    deleteCommandWithWindow(command);
    // %% becomes a single %, so Tk gets its %b %k %x %y %D %K %X %Y substitutions: the eight words
    // the command handler reads as event fields.
    eval("bind %s {%s} {%s %%b %%k %%x %%y %%D %%K %%X %%Y}", {event, command});
}

std::string newVariableName() {
    thread_local unsigned counter = 0;
    char name[32];
    // The counter is per thread, so names are unique only within one thread. Each name is
    // variable- followed by eight upper-case hex digits.
    std::snprintf(name, sizeof name, "variable-%08X", ++counter);
    return name;
}

} // namespace tk
