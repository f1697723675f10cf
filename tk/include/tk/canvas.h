// The classic "canvas" widget: items, scrolling and scanning.
#pragma once

#include "tk/widget.h"

#include <optional>
#include <span>
#include <string>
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

    // Creates an item of the type ("line", "text") at the coordinates; returns Tk's id for it, or
    // nothing when Tk refuses the item (its error is dropped here, the one place that drops it).
    std::optional<std::string> createItem(std::string_view type,
                                          std::span<const double> coordinates);
    std::optional<std::string> createItem(std::string_view type,
                                          std::initializer_list<double> coordinates) {
        return createItem(type, std::span<const double>(coordinates.begin(), coordinates.size()));
    }

    // One item option each, one "itemconfigure" command each; a refused value is dropped.
    void setItemTags(const std::string& id, std::string_view tags) {
        eval("%s itemconfigure %s -tags {%s}", {id}, {tags});
    }
    void setItemFill(const std::string& id, std::string_view colour) {
        eval("%s itemconfigure %s -fill {%s}", {id}, {colour});
    }
    void setItemWidth(const std::string& id, int width) {
        eval("%s itemconfigure %s -width %s", {id}, {width});
    }
    void setItemArrow(const std::string& id, std::string_view end) {
        eval("%s itemconfigure %s -arrow {%s}", {id}, {end});
    }
    void setItemAnchor(const std::string& id, std::string_view anchor) {
        eval("%s itemconfigure %s -anchor {%s}", {id}, {anchor});
    }
    // The font as Tk reads it, a list such as "{Times New Roman} 12 bold".
    void setItemFont(const std::string& id, std::string_view font) {
        eval("%s itemconfigure %s -font {%s}", {id}, {Arg::verbatim(std::string(font))});
    }
    // The text that a text item shows, handed to Tk as it stands, braces and backslashes included.
    void setItemText(const std::string& id, std::string_view text);
};

} // namespace tk
