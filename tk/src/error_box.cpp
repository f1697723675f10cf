// The error message box where the system has none of its own (X11): shown with Tk in an
// interpreter of its own, so that it works whatever state the program's own interpreter is in.
#include "tk/error_box.h"

#include "platform/environment.h"
#include "tk/interpreter_startup.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace tk {

namespace {

Tcl_Obj* word(const char* text) {
    return Tcl_NewStringObj(text, -1);
}

// Sets a Tcl variable to a text of any length.
void setVariable(Tcl_Interp* interp, const char* name, std::string_view text) {
    Tcl_SetVar2Ex(interp, name, nullptr,
                  Tcl_NewStringObj(text.data(), static_cast<int>(text.size())), TCL_GLOBAL_ONLY);
}

int integerResult(Tcl_Interp* interp, const char* script) {
    int value = 0;
    if (Tcl_Eval(interp, script) != TCL_OK ||
        Tcl_GetIntFromObj(nullptr, Tcl_GetObjResult(interp), &value) != TCL_OK) {
        return 0;
    }
    return value;
}

constexpr std::string_view cutNote = "\n    ...\nThe full report is on standard error.";

// The longest start of a report that is worth measuring: no more lines than the screen could
// show, and a bound on bytes, since characters of no width would fit any number to a line.
std::size_t measurableLength(std::string_view text, int maxLines) {
    constexpr std::size_t maxBytes = 64 * 1024;
    std::size_t end = 0;
    for (int line = 0; line < maxLines && end < text.size(); ++line) {
        end = text.find('\n', end);
        end = end == std::string_view::npos ? text.size() : end + 1;
    }
    return std::min(end, maxBytes);
}

std::size_t characterStart(std::string_view text, std::size_t end) {
    while (end > 0 && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end; // never cut a character in two
    }
    return end;
}

// A box taller than the screen would hide its first lines and its button. On X11 the box is Tk's
// own dialog, whose message is a label in TkCaptionFont wrapped at 3 inches, with the button row
// below it; the text is cut to the longest start whose wrapped height, with the note that the
// report goes on, leaves room for that row and for the window manager's frame and panels.
// Standard error has the text whole.
std::string fitToScreen(Tcl_Interp* interp, const std::string& text) {
    if (Tcl_Eval(interp, "ttk::label .measure -font TkCaptionFont -wraplength 3i -justify left\n"
                         "ttk::button .measureButton -text OK") != TCL_OK) {
        return text;
    }
    const int lineHeight =
        std::max(1, integerResult(interp, "font metrics TkCaptionFont -linespace"));
    const int boxRest = integerResult(interp, "expr {[winfo reqheight .measureButton] + "
                                              "4 * [winfo pixels . 2m] + [winfo pixels . 1i]}");
    const int room =
        std::max(4 * lineHeight, integerResult(interp, "winfo screenheight .") - boxRest);
    auto height = [&](std::string_view shown) {
        setVariable(interp, "shownText", shown);
        return integerResult(interp, ".measure configure -text $shownText\n"
                                     "winfo reqheight .measure");
    };

    const std::string_view whole = text;
    const std::size_t limit = measurableLength(whole, room / lineHeight + 1);
    if (whole.size() <= limit && height(whole) <= room) {
        return text;
    }
    auto cut = [&](std::size_t length) {
        return std::string(whole.substr(0, characterStart(whole, length))) + std::string(cutNote);
    };
    // The longest start that fits, found by halving: a longer start never takes fewer lines.
    std::size_t fits = 0;
    std::size_t tooLong = limit + 1;
    while (tooLong - fits > 1) {
        std::size_t middle = fits + (tooLong - fits) / 2;
        if (height(cut(middle)) <= room) {
            fits = middle;
        } else {
            tooLong = middle;
        }
    }
    return cut(fits);
}

} // namespace

void showErrorMessageBox(const std::string& caption, const std::string& text) {
    if (!platform::displayAvailable()) {
        return;
    }
    OwnedInterpreter owned;
    try {
        owned = createTkInterpreter(LibraryFallback::buildLibrary);
    } catch (const InterpreterError&) {
        return; // no display, or no usable Tcl: standard error has the report
    }
    Tcl_Interp* interp = owned.get();
    Tcl_Eval(interp, "wm withdraw .");
    const std::string shown = fitToScreen(interp, text);
    Tcl_Eval(interp, "destroy .measure .measureButton");
    Tcl_Obj* message = Tcl_NewStringObj(shown.data(), static_cast<int>(shown.size()));
    Tcl_Obj* words[] = {word("tk_messageBox"), word("-icon"),    word("error"),
                        word("-type"),         word("ok"),       word("-title"),
                        word(caption.c_str()), word("-message"), message};
    for (Tcl_Obj* w : words) {
        Tcl_IncrRefCount(w);
    }
    Tcl_EvalObjv(interp, static_cast<int>(std::size(words)), words, TCL_EVAL_GLOBAL);
    for (Tcl_Obj* w : words) {
        Tcl_DecrRefCount(w);
    }
}

} // namespace tk
