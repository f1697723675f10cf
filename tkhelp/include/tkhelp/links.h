// Tags of Tk text widgets that look and act like hyperlinks: blue, and underlined with a hand
// cursor while the pointer is over them. What a press on the link does is bound separately.
#pragma once

#include "tk/controls.h"

#include <memory>
#include <string>

namespace quobel::tkhelp {

// One linked tag of one text widget, shared by its hover callbacks.
struct LinkTag {
    std::shared_ptr<tk::Text> textWidget;
    std::string tag; // a Tcl word without blanks, braces or "%": it is joined into commands
};

// Colours the tag blue and binds <Enter> and <Leave> on it to onLinkEnter and onLinkLeave, all
// traced. The bindings are the widget's own, so links of other text widgets keep theirs.
void addLinkTag(const std::shared_ptr<tk::Text>& textWidget, const std::string& tag);

// Hand cursor on the whole text widget, underline on the tag.
void onLinkEnter(const LinkTag& link, tk::CallbackArgs args);

// Arrow cursor on the whole text widget, underline off.
void onLinkLeave(const LinkTag& link, tk::CallbackArgs args);

} // namespace quobel::tkhelp
