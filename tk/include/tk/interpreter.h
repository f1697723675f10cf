// The Tcl/Tk interpreter shared by every element of a thread.
#pragma once

#include "tk/format.h"
#include "tk/interpreter_startup.h"

#include <tcl.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace tk {

class Interpreter {
  public:
    // This thread's interpreter, made on first use by createTkInterpreter, with Tcl's own search
    // for its script library only. Raises InterpreterError when Tcl or Tk cannot be initialised.
    // Where Tk has no send command, a DDE server named by the environment variable
    // TAVRELO_DDE_SERVER answers for it when the variable is set.
    static Interpreter& shared();

    ~Interpreter();
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    Tcl_Interp* raw() const { return interp_; }

    // Evaluates a script; a failure is read and dropped. Returns the result text either way.
    std::string eval(std::string_view script);

    // Evaluates the format with escaped strings and printed numbers in its "%s" placeholders.
    std::string eval(std::string_view format, std::initializer_list<Arg> args);

    // Global variables; a variable that does not exist reads as the empty text.
    void setVar(const std::string& name, const std::string& value);
    std::string getVar(const std::string& name) const;

  private:
    explicit Interpreter(Tcl_Interp* interp) : interp_(interp) {}

    Tcl_Interp* interp_;
};

} // namespace tk
