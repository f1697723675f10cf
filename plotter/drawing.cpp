// Drawing the typed functions: each part of the function box's text becomes a curve in its colour
// with a label beside it.
#include "app.h"

#include "curves.h"
#include "expression.h"
#include "function_text.h"

#include "platform/errors.h"
#include "tkhelp/traced.h"

namespace tavrelo {

namespace {

constexpr double labelX = 1.7;
constexpr const char* labelFont = "{Times New Roman} 12 bold";
constexpr const char* drawingErrorText =
    "绘制过程中出现错误, 请检查输入是否有误? 支持的函数列表是否包含了你输入的函数?";

} // namespace

void Application::drawFunctions(CallbackArgs) {
    try {
        quobel::tkhelp::evalTraced("%s delete myFunc", plotCanvas->path());
        curveIndex = 0;
        for (const std::string& part : functionTextParts(functionBox->value())) {
            drawExpression(part);
        }
    } catch (const platform::Error&) {
        tk.eval("tk_messageBox -title {%s} -icon info -type ok -message {%s}",
                {"Information", drawingErrorText});
    }
}

void Application::drawExpression(const std::string& part) {
    defineMathFunctions(mathInterp);
    defineMyFunc(mathInterp, translateExpression(part));

    const double s = pixelsPerUnit;
    const std::string& colour = curveColours[curveIndex % curveColours.size()];
    tk::Canvas& canvas = *plotCanvas;

    for (const Polyline& line : sampleMyFunc(mathInterp, s)) {
        if (line.size() < 4) {
            continue;
        }
        std::string id = canvas.createItem("line", line);
        canvas.configureItem(id, "%s itemconfigure %s -tags {%s}", {part + " myFunc"});
        canvas.configureItem(id, "%s itemconfigure %s -fill {%s}", {colour});
        canvas.configureItem(id, "%s itemconfigure %s -width %s", {1});
    }

    double height = 3.0;
    try {
        height = labelHeight(mathInterp);
    } catch (...) {
        // Any failure at the label's position leaves the default height.
    }
    std::string id = canvas.createItem("text", {labelX * s, -s * height});
    canvas.configureItem(id, "%s itemconfigure %s -tags {%s}", {"myFunc"});
    canvas.configureItem(id, "%s itemconfigure %s -anchor {%s}", {"nw"});
    canvas.configureItem(id, "%s itemconfigure %s -fill {%s}", {colour});
    canvas.configureItem(id, std::string("%s itemconfigure %s -font {") + labelFont + "}");
    canvas.configureItem(id, "%s itemconfigure %s -text {%s}", {part});

    ++curveIndex;
}

} // namespace tavrelo
