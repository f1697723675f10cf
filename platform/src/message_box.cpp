// The error message box, shown with Tk in an interpreter of its own so that it works whatever state
// the program's own interpreter is in.
#include "platform/report.h"

#include <tcl.h>
#include <tk.h>

#include <cstdlib>
#include <initializer_list>

namespace platform {

namespace {

// A fresh interpreter with Tcl and Tk initialised, or null. When the environment leads Tcl to an
// unusable script library, the library found when the program was built is tried instead.
Tcl_Interp* createTkInterpreter() {
    Tcl_FindExecutable(nullptr);
    for (bool useBuildLibrary : {false, true}) {
        Tcl_Interp* interp = Tcl_CreateInterp();
        if (useBuildLibrary) {
            Tcl_SetVar(interp, "tcl_library", TAVRELO_TCL_LIBRARY, TCL_GLOBAL_ONLY);
        }
        if (Tcl_Init(interp) == TCL_OK) {
            if (Tk_Init(interp) == TCL_OK) {
                return interp;
            }
            Tcl_DeleteInterp(interp);
            return nullptr; // Tk itself cannot start: no display
        }
        Tcl_DeleteInterp(interp);
    }
    return nullptr;
}

Tcl_Obj* word(const char* text) {
    return Tcl_NewStringObj(text, -1);
}

} // namespace

void showErrorMessageBox(const std::string& caption, const std::string& text) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        return;
    }
    Tcl_Interp* interp = createTkInterpreter();
    if (interp == nullptr) {
        return;
    }
    Tcl_Eval(interp, "wm withdraw .");
    Tcl_Obj* words[] = {word("tk_messageBox"), word("-icon"),    word("error"),
                        word("-type"),         word("ok"),       word("-title"),
                        word(caption.c_str()), word("-message"), word(text.c_str())};
    for (Tcl_Obj* w : words) {
        Tcl_IncrRefCount(w);
    }
    Tcl_EvalObjv(interp, static_cast<int>(std::size(words)), words, TCL_EVAL_GLOBAL);
    for (Tcl_Obj* w : words) {
        Tcl_DecrRefCount(w);
    }
    Tcl_DeleteInterp(interp);
}

} // namespace platform
