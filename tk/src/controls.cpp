/*
 * Builds the Tk widgets from their element paths, naming in each creating command the global Tcl
 * variable that holds a shown text or a scale position. Each constructor creates the Tk widget
 * before asking for its variable's clean-up, because that clean-up is attached to the window found
 * by its path, and nothing is attached while no such window exists.
 */
#include "tk/controls.h"

#include "tk/canvas.h"

namespace tk {

Frame::Frame(std::shared_ptr<Element> parent, double borderWidth, std::string_view relief)
    : Widget("frame", std::move(parent)) {
    eval("ttk::frame %s");
    setBorderWidth(borderWidth);
    setRelief(relief);
}

Button::Button(std::shared_ptr<Element> parent, const std::string& text)
    : TextVariableWidget("button", std::move(parent)) {
    eval("ttk::button %s -textvariable %s", {variableName()});
    unsetVariableWithWindow(variableName());
    // The text is written through the variable that the widget already watches, so the button
    // shows it at once.
    setValue(text);
}

Label::Label(std::shared_ptr<Element> parent, const std::string& text)
    : TextVariableWidget("label", std::move(parent)) {
    eval("ttk::label %s -textvariable %s", {variableName()});
    unsetVariableWithWindow(variableName());
    setValue(text);
}

Combobox::Combobox(std::shared_ptr<Element> parent)
    : TextVariableWidget("combobox", std::move(parent)) {
    eval("ttk::combobox %s -textvariable %s", {variableName()});
    unsetVariableWithWindow(variableName());
    eval("%s state { %s }", {"readonly"});
}

void Combobox::afterCreate() {
    // This runs after construction because binding registers a command record that holds
    // shared_from_this(), which the constructor cannot give yet.
    Combobox* self = this;
    bind("<<ComboboxSelected>>", [self](CallbackArgs) { self->eval("%s selection clear"); });
}

void Combobox::setValues(const std::vector<std::string>& values) {
    std::string joined;
    for (const std::string& value : values) {
        if (!joined.empty()) {
            joined += "\" \"";
        }
        joined += value;
    }
    // The separators close and reopen the quotes, so the values a and b become { "a" "b" }, and an
    // empty vector gives one empty entry.
    eval("%s configure -values { \"%s\" }", {joined});
}

Scale::Scale(std::shared_ptr<Element> parent, std::string_view orientation)
    : Widget("scale", std::move(parent)) {
    eval("ttk::scale %s -orient %s -variable %s", {orientation, variable_});
    unsetVariableWithWindow(variable_);
}

Scrollbar::Scrollbar(std::shared_ptr<Element> parent, Orientation orientation)
    : Widget("scrollbar", std::move(parent)), orientation_(orientation) {
    eval("ttk::scrollbar %s");
    eval(orientation == Orientation::horizontal ? "%s configure -orient horizontal"
                                                : "%s configure -orient vertical");
}

void Scrollbar::drive(const Canvas& canvas) {
    eval(orientation_ == Orientation::horizontal ? "%s configure -command [list %s xview]"
                                                 : "%s configure -command [list %s yview]",
         {canvas.path()});
}

Text::Text(std::shared_ptr<Element> parent) : Widget("text", std::move(parent)) {
    eval("text %s -highlightthickness 0");
    eval("%s configure -undo %s", {true});
    eval("%s configure -maxundo %s", {25});
    eval("%s configure -wrap %s", {"word"});
}

} // namespace tk
