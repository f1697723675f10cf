#include "curves.h"

#include "result_number.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

namespace tavrelo {

namespace {

constexpr double firstSample = -20.0;
constexpr double sampleStep = 0.01;
constexpr double endBound = 20.0;
constexpr double keepBound = 50.0;
constexpr double jumpBound = 10.0;
constexpr double defaultLabelHeight = 3.0;
// Room for the points of a curve that runs unbroken over the whole range.
constexpr std::size_t samplesPerCurve = 4000;

// The value of "myFunc <argument>", or nothing when it fails or is not a number.
std::optional<double> evaluateMyFunc(Tcl_Interp* mathInterp, const char* command, int length) {
    // The return code does not matter: an error message fails the conversion.
    Tcl_EvalEx(mathInterp, command, length, 0);
    return parseResultNumber(Tcl_GetStringResult(mathInterp));
}

} // namespace

std::vector<Polyline> sampleMyFunc(Tcl_Interp* mathInterp, double pixelsPerUnit) {
    std::vector<Polyline> polylines(1);
    polylines.back().reserve(2 * samplesPerCurve);

    // One command buffer for all samples: "myFunc " and then the printed x.
    static constexpr char prefix[] = "myFunc ";
    char command[64];
    std::memcpy(command, prefix, sizeof prefix - 1);
    char* const argument = command + sizeof prefix - 1;
    char* const commandEnd = command + sizeof command - 1;

    double previous = std::nan("");
    for (double x = firstSample; x <= endBound; x += sampleStep) {
        // Six significant digits, as printf's %g prints them, whatever the locale.
        const auto printed = std::to_chars(argument, commandEnd, x, std::chars_format::general, 6);
        *printed.ptr = '\0';
        const std::optional<double> value =
            evaluateMyFunc(mathInterp, command, static_cast<int>(printed.ptr - command));
        if (!value || !(std::fabs(*value) < keepBound)) {
            continue;
        }
        const double y = *value;
        if (std::fabs(y - previous) > jumpBound && (y > 0) != (previous > 0)) {
            polylines.emplace_back();
        }
        polylines.back().push_back(x * pixelsPerUnit);
        polylines.back().push_back(-(y * pixelsPerUnit));
        previous = y;
    }
    return polylines;
}

double labelHeight(Tcl_Interp* mathInterp) {
    static constexpr char command[] = "myFunc 2";
    const std::optional<double> value = evaluateMyFunc(mathInterp, command, sizeof command - 1);
    // A label at an infinite height would stand nowhere; such a value takes the default too.
    return value && std::isfinite(*value) ? *value : defaultLabelHeight;
}

} // namespace tavrelo
