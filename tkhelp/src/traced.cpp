#include "tkhelp/traced.h"

#include "tk/interpreter.h"

#include <cstdio>

namespace quobel::tkhelp {

void evalTraced(std::string_view format, std::string_view argument) {
    std::string_view texts[] = {argument};
    std::string line = tk::formatCommand(format, texts);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);

    tk::Interpreter& interp = tk::Interpreter::shared();
    std::string escaped = tk::escape(argument);
    std::string_view escapedTexts[] = {escaped};
    interp.eval(tk::formatCommand(format, escapedTexts));
}

} // namespace quobel::tkhelp
