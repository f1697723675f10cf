// Drawing the typed functions.
#include "app.h"

#include "tkhelp/traced.h"

namespace tavrelo {

void Application::drawFunctions(CallbackArgs) {
    quobel::tkhelp::evalTraced("%s delete myFunc", plotCanvas->path());
    curveIndex = 0;
}

void Application::drawExpression(const std::string&) {}

} // namespace tavrelo
