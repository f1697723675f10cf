// Operations that every Tk widget shares: geometry, common options, commands and bindings.
#pragma once

#include "tk/element.h"

namespace tk {

class Widget : public Element {
  public:
    using Element::Element;

    // Packing, one option a command.
    void packSide(std::string_view side) { eval("pack %s -side {%s}", {side}); }
    void packFill(std::string_view fill) { eval("pack %s -fill {%s}", {fill}); }
    void packExpand(bool expand) { eval("pack %s -expand {%s}", {expand}); }
    void packAnchor(std::string_view anchor) { eval("pack %s -anchor {%s}", {anchor}); }
    void packPadX(double pad) { eval("pack %s -padx {%s}", {pad}); }
    void packPadY(double pad) { eval("pack %s -pady {%s}", {pad}); }
    void packIPadY(double pad) { eval("pack %s -ipady {%s}", {pad}); }
    void packPadding(double padX, double padY) {
        eval("pack %s -padx {%s} -pady {%s}", {padX, padY});
    }
    // All packing options in one command.
    void pack(double padX, double padY, double iPadX, double iPadY, std::string_view side,
              std::string_view fill, std::string_view anchor, bool expand);

    void setBorderWidth(double width) { eval("%s configure -borderwidth %s", {width}); }
    void setRelief(std::string_view relief) { eval("%s configure -relief %s", {relief}); }
    void setWidth(double width) { eval("%s configure -width %s", {width}); }
    void setHeight(double height) { eval("%s configure -height %s", {height}); }

    // The widget's -command calls the callback (no event fields; a scale passes its value). The
    // command goes with the widget (so do those of bind()).
    void setCommand(Callback callback);

    // The event calls the callback with the event's button, key code, position, wheel delta, key
    // name and screen position. Replaces what was bound before to this widget and event.
    void bind(std::string_view event, Callback callback);

    void destroy() { eval("destroy %s"); }
};

// A global Tcl variable with a name of its own, for the widgets that show or hold a value.
std::string newVariableName();

} // namespace tk
