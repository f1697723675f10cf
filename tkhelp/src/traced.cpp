#include "tkhelp/traced.h"

#include "platform/output.h"
#include "tk/interpreter.h"

namespace quobel::tkhelp {

void evalTraced(std::string_view format, std::string_view argument) {
    std::string_view texts[] = {argument};
    std::string line = tk::formatCommand(format, texts);
    line += '\n';
    platform::writeStandardOutputUnchecked(line);

    tk::Interpreter& interp = tk::Interpreter::shared();
    std::string escaped = tk::escape(argument);
    std::string_view escapedTexts[] = {escaped};
    interp.eval(tk::formatCommand(format, escapedTexts));
}

} // namespace quobel::tkhelp
