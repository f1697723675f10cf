// Axes, ticks and their numbers, and the zoom that scales them.
#include "app.h"

#include "look.h"
#include "result_number.h"

#include "platform/errors.h"

#include <optional>

namespace tavrelo {

namespace {

constexpr double zoomFactor = 20.0; // pixels per unit for the slider value 1
// These lengths are in plot units; drawAxes multiplies each by pixelsPerUnit, so the axes reach
// ±80 units and the ticks cover ±20 units.
constexpr double axisHalfLength = 80;
constexpr double tickRange = 20;
constexpr double tickLength = 0.1;
constexpr double xLabelOffset = 0.03;
constexpr double yLabelOffset = 0.08;

// The slider's value reads like a function's result: the whole text must be one number.
double wholeNumber(const std::string& text) {
    std::optional<double> value = parseResultNumber(text);
    if (!value) {
        throw platform::ConversionError("not a number: \"" + text + "\"");
    }
    return *value;
}

void createAxis(tk::Canvas& canvas, std::initializer_list<double> ends, const char* tag) {
    // When createItem gives no id, nothing is styled and no error is raised.
    if (std::optional<std::string> id = canvas.createItem("line", ends)) {
        canvas.setItemTags(*id, tag);
        // Canvas y is the negated plane y, so the y-axis ends at -80·s and its arrow points up.
        canvas.setItemArrow(*id, "last");
        canvas.setItemFill(*id, look::axisColour);
        canvas.setItemWidth(*id, look::lineWidth);
    }
}

void createTick(tk::Canvas& canvas, std::initializer_list<double> ends) {
    if (std::optional<std::string> id = canvas.createItem("line", ends)) {
        canvas.setItemFill(*id, look::axisColour);
        canvas.setItemWidth(*id, look::lineWidth);
    }
}

void createLabel(tk::Canvas& canvas, double x, double y, double value) {
    if (std::optional<std::string> id = canvas.createItem("text", {x, y})) {
        canvas.setItemAnchor(*id, "nw");
        canvas.setItemFill(*id, look::axisColour);
        canvas.setItemFont(*id, look::axisFont);
        canvas.setItemText(*id, tk::formatNumber(value));
    }
}

} // namespace

void Application::readZoom() {
    // A slider value of 2 gives 2 × 20 = 40 pixels per unit. If the text is no number, wholeNumber
    // throws before the assignment, so the old scale stays.
    pixelsPerUnit = wholeNumber(zoomScale->value()) * zoomFactor;
}

void Application::drawAxes() {
    tk::Canvas& canvas = *plotCanvas;
    const double s = pixelsPerUnit;
    createAxis(canvas, {-axisHalfLength * s, 0, axisHalfLength * s, 0}, "x-axis");
    createAxis(canvas, {0, axisHalfLength * s, 0, -axisHalfLength * s}, "y-axis");
    // Steps one unit at a time: with s = 40, x runs -800, -760, … 800, which is 41 positions, and
    // 40 ticks once 0 is skipped. Each label shows x/s, e.g. 760/40 = 19.
    for (double x = -tickRange * s; x <= tickRange * s; x += s) {
        if (x != 0) {
            createTick(canvas, {x, 0, x, -tickLength * s});
            createLabel(canvas, x - xLabelOffset * s, 0, x / s);
        }
    }
    for (double y = -tickRange * s; y <= tickRange * s; y += s) {
        if (y != 0) {
            createTick(canvas, {0, y, -tickLength * s, y});
            // The label for the value y/s stands at canvas -y, the row of that plane height; the
            // ticks are symmetric, so each label has a tick beside it.
            createLabel(canvas, 0, -y - yLabelOffset * s, y / s);
        }
    }
}

void Application::applyZoom(CallbackArgs) {
    // The old scale must be kept before readZoom. A zoom from 20 to 40 pixels per unit gives ratio
    // 2, and every canvas item is rescaled about the origin rather than redrawn.
    double old = pixelsPerUnit;
    readZoom();
    std::string ratio = tk::formatNumber(pixelsPerUnit / old);
    tk.eval(plotCanvas->path() + " scale all 0 0 " + ratio + " " + ratio);
}

} // namespace tavrelo
