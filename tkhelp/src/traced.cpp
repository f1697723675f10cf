/*
 * Writes a composed command with its raw argument as a trace line, then evaluates it in the shared
 * interpreter with that argument escaped. The tests show that a failing command still leaves its
 * trace line.
 */
#include "tkhelp/traced.h"

#include "platform/output.h"
#include "tk/interpreter.h"

namespace quobel::tkhelp {

void evalTraced(std::string_view format, std::string_view argument) {
    std::string_view texts[] = {argument};
    // The trace line holds the argument as given, so a path such as ".a{b}" reads as written.
    platform::writeLineDeferringFailure(tk::formatCommand(format, texts));

    tk::Interpreter& interp = tk::Interpreter::shared();
    // Only the single argument is escaped; text already joined into the format reaches Tcl
    // unchanged.
    std::string escaped = tk::escape(argument);
    std::string_view escapedTexts[] = {escaped};
    interp.eval(tk::formatCommand(format, escapedTexts));
}

} // namespace quobel::tkhelp
