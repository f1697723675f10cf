// Interpreters with Tk. Apart from the bare Tcl ones (tcl_interpreter_startup.cpp), so that a
// program that makes only those, the plotter's math worker, needs no Tk.
#include "tk/interpreter_startup.h"

#include "platform/paths.h"

#include <tk.h>

#include <string>

namespace tk {

namespace {

std::string resultText(Tcl_Interp* interp) {
    return Tcl_GetStringResult(interp);
}

// A Tcl object held for as long as this holder lives.
class HeldObject {
  public:
    explicit HeldObject(Tcl_Obj* object) : object_(object) { Tcl_IncrRefCount(object_); }
    explicit HeldObject(const std::string& text)
        : HeldObject(Tcl_NewStringObj(text.data(), static_cast<int>(text.size()))) {}
    ~HeldObject() { Tcl_DecrRefCount(object_); }
    HeldObject(const HeldObject&) = delete;
    HeldObject& operator=(const HeldObject&) = delete;
    Tcl_Obj* get() const { return object_; }

  private:
    Tcl_Obj* object_;
};

// The path of a file below a folder, joined by Tcl, with the separators Tcl uses.
std::string joinPath(const std::string& folder, const std::string& below) {
    HeldObject base(folder);
    HeldObject relative(below);
    Tcl_Obj* parts[] = {relative.get()};
    HeldObject joined(Tcl_FSJoinToPath(base.get(), 1, parts));
    return Tcl_GetString(joined.get());
}

bool fileExists(const std::string& path) {
    HeldObject file(path);
    constexpr int existence = 0; // the access mode that asks only whether the file is there
    return Tcl_FSAccess(file.get(), existence) == 0;
}

// The interpreter starts with the library beside the program when there is one; Tk then finds
// lib/tk8.6 beside it, as the sibling of Tcl's library. Returns whether there is one.
bool useLibraryBesideProgram(Tcl_Interp* interp) {
    const std::optional<std::string> library = scriptLibraryBesideProgram();
    if (library) {
        Tcl_SetVar(interp, "tcl_library", library->c_str(), TCL_GLOBAL_ONLY);
    }
    return library.has_value();
}

// Tcl chooses the system's encoding (the ANSI code page on Windows) when it is first initialised,
// from the encoding files it finds then; those beside the program it finds only once an
// interpreter has read its library, so the choice is made again.
void chooseSystemEncodingAgain() {
    Tcl_DString name;
    Tcl_SetSystemEncoding(nullptr, Tcl_GetEncodingNameFromEnvironment(&name));
    Tcl_DStringFree(&name);
}

} // namespace

std::optional<std::string> scriptLibraryBesideProgram() {
    initialiseTcl();
    std::string folder;
    try {
        folder = platform::folderOf(platform::executablePath());
    } catch (const platform::Error&) {
        return std::nullopt; // Tcl's own search still has its chance
    }
    const std::string library = joinPath(folder, "lib/tcl" TCL_VERSION);
    if (!fileExists(joinPath(library, "init.tcl"))) {
        return std::nullopt;
    }
    return library;
}

OwnedInterpreter createTkInterpreter(LibraryFallback fallback) {
    OwnedInterpreter interp = createTclInterpreter(CommandSet::full);
    const bool besideProgram = useLibraryBesideProgram(interp.get());
    bool started = Tcl_Init(interp.get()) == TCL_OK;
    if (started && besideProgram) {
        chooseSystemEncodingAgain();
    }
    if (!started && fallback == LibraryFallback::buildLibrary && *TAVRELO_TCL_LIBRARY != '\0') {
        // A fresh interpreter, since the failed start-up may have left anything behind.
        interp = createTclInterpreter(CommandSet::full);
        Tcl_SetVar(interp.get(), "tcl_library", TAVRELO_TCL_LIBRARY, TCL_GLOBAL_ONLY);
        started = Tcl_Init(interp.get()) == TCL_OK;
    }
    if (!started) {
        throw InterpreterError("Tcl interpreter could not be initialised. " +
                               resultText(interp.get()));
    }
    if (Tk_Init(interp.get()) != TCL_OK) {
        throw InterpreterError("Tk interpreter extension could not be initialised. " +
                               resultText(interp.get()));
    }
    return interp;
}

} // namespace tk
