/*
 * Turns a text widget's tag into a hover link by configuring it and binding <Enter> and <Leave>
 * through bindTagTraced. Both callbacks share one LinkTag. The hover handlers change the cursor of
 * the whole widget and the underline of that one tag, each through a traced command.
 */
#include "tkhelp/links.h"

#include "tkhelp/command_helper.h"
#include "tkhelp/traced.h"

namespace quobel::tkhelp {

void addLinkTag(const std::shared_ptr<tk::Text>& textWidget, const std::string& tag) {
    // Held by shared_ptr in both lambdas, so the tag and widget outlive this call for as long as
    // the bindings' callbacks exist.
    auto link = std::make_shared<LinkTag>(LinkTag{textWidget, tag});
    evalTraced("%s tag configure " + tag + " -foreground blue", textWidget->path());
    bindTagTraced(*textWidget, tag, "<Enter>",
                  [link](tk::CallbackArgs args) { onLinkEnter(*link, std::move(args)); });
    bindTagTraced(*textWidget, tag, "<Leave>",
                  [link](tk::CallbackArgs args) { onLinkLeave(*link, std::move(args)); });
}

void onLinkEnter(const LinkTag& link, tk::CallbackArgs) {
    std::string path = link.textWidget->path();
    evalTraced("%s configure -cursor hand2", path);
    // The tag is joined into the format unescaped, so it must be a plain Tcl word.
    evalTraced("%s tag configure " + link.tag + " -underline true", path);
}

void onLinkLeave(const LinkTag& link, tk::CallbackArgs) {
    std::string path = link.textWidget->path();
    // Leaving always restores "arrow", whatever cursor the widget had before.
    evalTraced("%s configure -cursor arrow", path);
    evalTraced("%s tag configure " + link.tag + " -underline false", path);
}

} // namespace quobel::tkhelp
