#include "tk/canvas.h"

#include "tk/controls.h"

#include <charconv>

namespace tk {

Canvas::Canvas(std::shared_ptr<Element> parent, std::string_view background)
    : Widget("canvas", std::move(parent)) {
    eval("canvas %s");
    setBorderWidth(1);
    setRelief("sunken");
    eval("%s configure -background {%s}", {background});
}

void Canvas::setXScrollBar(const Scrollbar& bar) {
    eval("%s configure -xscrollcommand [list %s set]", {bar.path()});
}

void Canvas::setYScrollBar(const Scrollbar& bar) {
    eval("%s configure -yscrollcommand [list %s set]", {bar.path()});
}

namespace {

// Evaluates a command made of ready words, which it releases; returns the result text, or nothing
// when the command fails.
std::optional<std::string> evalWords(Tcl_Interp* interp, std::initializer_list<Tcl_Obj*> words) {
    for (Tcl_Obj* word : words) {
        Tcl_IncrRefCount(word);
    }
    const int code = Tcl_EvalObjv(interp, static_cast<int>(words.size()), std::data(words), 0);
    std::optional<std::string> result;
    if (code == TCL_OK) {
        result = Tcl_GetStringResult(interp);
    }
    for (Tcl_Obj* word : words) {
        Tcl_DecrRefCount(word);
    }
    return result;
}

Tcl_Obj* textObject(std::string_view text) {
    return Tcl_NewStringObj(text.data(), static_cast<int>(text.size()));
}

} // namespace

std::optional<std::string> Canvas::createItem(std::string_view type,
                                              std::span<const double> coordinates) {
    // Curves carry thousands of numbers. The words "<path> create <type> [list <numbers>]" go to
    // Tk as ready objects, each number printed with six significant digits and read back, so Tk
    // gets exactly the values the command text would give it without parsing them again.
    Tcl_Obj* numbers = Tcl_NewListObj(0, nullptr);
    char buffer[32];
    for (double coordinate : coordinates) {
        auto printed = std::to_chars(buffer, buffer + sizeof buffer, coordinate,
                                     std::chars_format::general, 6);
        double value = 0;
        std::from_chars(buffer, printed.ptr, value);
        Tcl_ListObjAppendElement(nullptr, numbers, Tcl_NewDoubleObj(value));
    }
    return evalWords(interpreter().raw(), {textObject(path()), Tcl_NewStringObj("create", -1),
                                           textObject(type), numbers});
}

void Canvas::setItemText(const std::string& id, std::string_view text) {
    evalWords(interpreter().raw(),
              {textObject(path()), Tcl_NewStringObj("itemconfigure", -1), textObject(id),
               Tcl_NewStringObj("-text", -1), textObject(text)});
}

} // namespace tk
