// The classic "canvas" widget: items, scrolling and scanning.
#pragma once

#include "tk/widget.h"

#include <span>
#include <vector>

namespace tk {

class Scrollbar;

class Canvas : public Widget {
  public:
    Canvas(std::shared_ptr<Element> parent, std::string_view background);

    void setScrollRegion(double left, double top, double right, double bottom) {
        eval("%s configure -scrollregion [list %s %s %s %s]", {left, top, right, bottom});
    }
    void setXScrollBar(const Scrollbar& bar);
    void setYScrollBar(const Scrollbar& bar);
    void xviewMoveTo(double fraction) { eval("%s xview moveto %s", {fraction}); }
    void yviewMoveTo(double fraction) { eval("%s yview moveto %s", {fraction}); }
    void scanMark(double x, double y) { eval("%s scan mark %s %s", {x, y}); }
    void scanDragTo(double x, double y, double gain) {
        eval("%s scan dragto %s %s %s", {x, y, gain});
    }

    // Creates an item of the type ("line", "text") at the coordinates; returns Tk's id for it.
    std::string createItem(std::string_view type, std::span<const double> coordinates);
    std::string createItem(std::string_view type, std::initializer_list<double> coordinates) {
        return createItem(type, std::span<const double>(coordinates.begin(), coordinates.size()));
    }

    // The text that a text item shows, handed to Tk as it stands, braces and backslashes included.
    void setItemText(const std::string& id, std::string_view text);

    // One option of an item: the format's first two placeholders are the canvas and the id.
    void configureItem(const std::string& id, std::string_view format,
                       std::initializer_list<Arg> values = {});
};

} // namespace tk
