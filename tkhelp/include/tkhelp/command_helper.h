// Callback commands for code that is no element, and the traced binding forms.
#pragma once

#include "tk/element.h"

#include <memory>
#include <string>
#include <string_view>

namespace quobel::tkhelp {

// An element without a window, path ".element-<hash>", on which bindings register their commands.
class CreateCommandHelper : public tk::Element {
  public:
    CreateCommandHelper() : tk::Element("element", nullptr) {}
};

// This thread's helper; null until the first registration through it.
extern thread_local std::shared_ptr<CreateCommandHelper> commandHelper;

// Registers the callback on commandHelper (making it first when needed); returns the command name.
std::string createHelperCommand(tk::Callback callback, std::string_view uniqueText);

// Traced "bind <path> <event> <command>": the callback gets no event fields. The command is deleted
// when the widget is destroyed.
void bindTraced(const tk::Element& widget, std::string_view event, tk::Callback callback);

// Traced "<path> tag bind <tag> <event> <command>": the callback gets no event fields. The command
// is the text widget's own, so bindings of the same tag on two widgets do not replace each other,
// and it is deleted when the text widget is destroyed.
void bindTagTraced(const tk::Element& textWidget, std::string_view tag, std::string_view event,
                   tk::Callback callback);

} // namespace quobel::tkhelp
