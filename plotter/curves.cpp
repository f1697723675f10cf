#include "curves.h"

#include "result_number.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace tavrelo {

namespace {

constexpr double firstSample = -20.0;
constexpr double sampleStep = 0.01;
constexpr double endBound = 20.0;
constexpr double keepBound = 50.0;
constexpr double jumpBound = 10.0;
constexpr double defaultLabelHeight = 3.0;

} // namespace

const std::array<double, sampleCount>& samplePositions() {
    static const std::array<double, sampleCount> positions = [] {
        std::array<double, sampleCount> result{};
        std::size_t i = 0;
        for (double x = firstSample; x <= endBound && i < sampleCount; x += sampleStep) {
            result[i++] = x;
        }
        return result;
    }();
    return positions;
}

double evaluateMyFunc(Tcl_Interp* mathInterp, double x) {
    static constexpr char prefix[] = "myFunc ";
    char command[64];
    std::memcpy(command, prefix, sizeof prefix - 1);
    // Six significant digits, as printf's %g prints them, whatever the locale.
    const auto printed = std::to_chars(command + sizeof prefix - 1, command + sizeof command - 1, x,
                                       std::chars_format::general, 6);
    *printed.ptr = '\0';
    // The return code does not matter: an error message fails the conversion.
    Tcl_EvalEx(mathInterp, command, static_cast<int>(printed.ptr - command), 0);
    const std::optional<double> value = parseResultNumber(Tcl_GetStringResult(mathInterp));
    return value ? *value : std::numeric_limits<double>::quiet_NaN();
}

std::vector<Polyline> polylinesOf(std::span<const double> values, double pixelsPerUnit) {
    std::vector<Polyline> polylines(1);
    // Room for the points of a curve that runs unbroken over the whole range.
    polylines.back().reserve(2 * sampleCount);

    const std::array<double, sampleCount>& positions = samplePositions();
    double previous = std::nan("");
    for (std::size_t i = 0; i < values.size() && i < sampleCount; ++i) {
        const double y = values[i];
        // Not a number (a failed call) is dropped here too.
        if (!(std::fabs(y) < keepBound)) {
            continue;
        }
        if (std::fabs(y - previous) > jumpBound && (y > 0) != (previous > 0)) {
            polylines.emplace_back();
        }
        polylines.back().push_back(positions[i] * pixelsPerUnit);
        polylines.back().push_back(-(y * pixelsPerUnit));
        previous = y;
    }
    return polylines;
}

std::vector<Polyline> sampleMyFunc(Tcl_Interp* mathInterp, double pixelsPerUnit) {
    std::vector<double> values;
    values.reserve(sampleCount);
    for (double x : samplePositions()) {
        values.push_back(evaluateMyFunc(mathInterp, x));
    }
    return polylinesOf(values, pixelsPerUnit);
}

double labelHeight(double valueAtTwo, double pixelsPerUnit) {
    // A label at an infinite height would stand nowhere; such a value takes the default too.
    return std::isfinite(valueAtTwo) && std::isfinite(valueAtTwo * pixelsPerUnit)
               ? valueAtTwo
               : defaultLabelHeight;
}

double labelHeight(Tcl_Interp* mathInterp) {
    return labelHeight(evaluateMyFunc(mathInterp, labelPosition), 1.0);
}

} // namespace tavrelo
