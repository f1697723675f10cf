// Drawing the typed functions: each part of the function box's text becomes a curve in its colour
// with a label beside it.
#include "app.h"

#include "curves.h"
#include "function_text.h"
#include "look.h"

#include "platform/errors.h"
#include "tk/format.h"
#include "tkhelp/traced.h"

#include <tcl.h>

namespace tavrelo {

namespace {

using Clock = FunctionEvaluator::Clock;

constexpr const char* drawingErrorText =
    "绘制过程中出现错误, 请检查输入是否有误? 支持的函数列表是否包含了你输入的函数?";

// Whether Tk reads the tags of a curve, the part's words and "myFunc" in a braced word, as a list.
// A part such as `x* "2"+1` is none, and Tk would refuse the whole option.
bool partWordsAreTags(const std::string& part) {
    const std::string tags = tk::escape(part) + " myFunc";
    int count = 0;
    const char** words = nullptr;
    if (Tcl_SplitList(nullptr, tags.c_str(), &count, &words) != TCL_OK) {
        return false;
    }
    Tcl_Free(reinterpret_cast<char*>(words));
    return true;
}

// Gives up the evaluations of a drawing that it no longer waits for, however it ends.
struct EvaluationsStopper {
    FunctionEvaluator& evaluator;
    ~EvaluationsStopper() { evaluator.stop(); }
};

} // namespace

void Application::drawFunctions(CallbackArgs) {
    drawingCut = false;
    try {
        quobel::tkhelp::evalTraced("%s delete myFunc", plotCanvas->path());
        curveIndex = 0;
        const std::vector<std::string> parts = functionTextParts(functionBox->value());
        // The drawing's time is for the typed text: it counts once the workers are ready, as
        // those that replace the ones the last drawing gave up on may still be starting.
        functionEvaluator->waitForWorkers();
        const Clock::time_point deadline = Clock::now() + drawingTimeLimit;
        // The parts are evaluated ahead, several at a time, while the earlier ones are drawn.
        const EvaluationsStopper stopper{*functionEvaluator};
        functionEvaluator->start(parts, deadline);
        for (const std::string& part : parts) {
            if (Clock::now() >= deadline) {
                drawingCut = true;
                break; // the drawing's time is up: the parts not reached are not drawn
            }
            const FunctionValues values = functionEvaluator->next();
            drawingCut = drawingCut || !values.complete;
            drawExpression(part, values);
        }
    } catch (const platform::Error&) {
        tk.eval("tk_messageBox -title {%s} -icon info -type ok -message {%s}",
                {"Information", drawingErrorText});
    }
}

void Application::drawExpression(const std::string& part, const FunctionValues& values) {
    const double s = pixelsPerUnit;
    const std::string_view colour = look::curveColours[curveIndex % look::curveColours.size()];
    tk::Canvas& canvas = *plotCanvas;

    // Every line carries the tag myFunc, by which the next drawing deletes it.
    const bool withPartWords = partWordsAreTags(part);
    for (const Polyline& line : polylinesOf(values.samples, s)) {
        if (line.size() < 4) {
            continue;
        }
        // A line that Tk refuses is left out; the others are drawn.
        if (std::optional<std::string> id = canvas.createItem("line", line)) {
            canvas.setItemTags(*id, withPartWords ? part + " myFunc" : std::string("myFunc"));
            canvas.setItemFill(*id, colour);
            canvas.setItemWidth(*id, look::lineWidth);
        }
    }

    const double height = labelHeight(values.atLabelPosition, s);
    if (std::optional<std::string> id =
            canvas.createItem("text", {look::labelX * s, -s * height})) {
        canvas.setItemTags(*id, "myFunc");
        canvas.setItemAnchor(*id, "nw");
        canvas.setItemFill(*id, colour);
        canvas.setItemFont(*id, look::labelFont);
        canvas.setItemText(*id, part);
    }

    ++curveIndex;
}

} // namespace tavrelo
