#include "curves.h"

#include "look.h"
#include "result_number.h"

#include <tclTomMath.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>

namespace tavrelo {

namespace {

constexpr double firstSample = -20.0;
constexpr double sampleStep = 0.01;
constexpr double endBound = 20.0;
constexpr double keepBound = 50.0;
constexpr double jumpBound = 10.0;

// The types of Tcl's number objects: double, int, wide and big integers. Tcl 8.6 registers no
// "wideInt" type where a long has 64 bits, and no "bignum" type at all, so Tcl_GetObjType cannot
// name them; they are learned from numbers that Tcl itself makes.
const std::array<const Tcl_ObjType*, 4>& numberTypes() {
    static const std::array<const Tcl_ObjType*, 4> types = [] {
        mp_int twoToThe64;
        mp_init_set(&twoToThe64, 1);
        mp_mul_2d(&twoToThe64, 64, &twoToThe64);
        const std::array<Tcl_Obj*, 4> numbers = {
            Tcl_NewDoubleObj(0.5), Tcl_NewIntObj(1),
            Tcl_NewWideIntObj(std::numeric_limits<Tcl_WideInt>::max()),
            Tcl_NewBignumObj(&twoToThe64)};
        std::array<const Tcl_ObjType*, 4> learned{};
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            Tcl_IncrRefCount(numbers[i]);
            learned[i] = numbers[i]->typePtr;
            Tcl_DecrRefCount(numbers[i]);
        }
        return learned;
    }();
    return types;
}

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

MyFuncCalls::MyFuncCalls() : name_(Tcl_NewStringObj("myFunc", -1)) {
    Tcl_IncrRefCount(name_);
    arguments_.reserve(sampleCount + 1);
    auto addArgument = [this](double x) {
        // Six significant digits, as printf's %g prints them, whatever the locale.
        char text[32];
        const auto printed =
            std::to_chars(text, text + sizeof text, x, std::chars_format::general, 6);
        Tcl_Obj* argument = Tcl_NewStringObj(text, static_cast<int>(printed.ptr - text));
        Tcl_IncrRefCount(argument);
        arguments_.push_back(argument);
    };
    for (double x : samplePositions()) {
        addArgument(x);
    }
    addArgument(labelPosition);
}

MyFuncCalls::~MyFuncCalls() {
    for (Tcl_Obj* argument : arguments_) {
        Tcl_DecrRefCount(argument);
    }
    Tcl_DecrRefCount(name_);
}

double MyFuncCalls::value(Tcl_Interp* mathInterp, std::size_t i) const {
    Tcl_Obj* words[] = {name_, arguments_.at(i)};
    // The return code does not matter: an error message is no number.
    Tcl_EvalObjv(mathInterp, 2, words, 0);
    return resultValue(Tcl_GetObjResult(mathInterp));
}

double resultValue(Tcl_Obj* result) {
    const std::array<const Tcl_ObjType*, 4>& types = numberTypes();
    double value = 0;
    if (result->bytes == nullptr && result->typePtr != nullptr &&
        std::find(types.begin(), types.end(), result->typePtr) != types.end() &&
        Tcl_GetDoubleFromObj(nullptr, result, &value) == TCL_OK) {
        return value;
    }
    const std::optional<double> parsed = parseResultNumber(Tcl_GetString(result));
    return parsed ? *parsed : std::numeric_limits<double>::quiet_NaN();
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
    const MyFuncCalls calls;
    std::vector<double> values;
    values.reserve(sampleCount);
    for (std::size_t i = 0; i < sampleCount; ++i) {
        values.push_back(calls.value(mathInterp, i));
    }
    return polylinesOf(values, pixelsPerUnit);
}

double labelHeight(double valueAtTwo, double pixelsPerUnit) {
    // A label at an infinite height would stand nowhere; such a value takes the default too.
    return std::isfinite(valueAtTwo) && std::isfinite(valueAtTwo * pixelsPerUnit)
               ? valueAtTwo
               : look::fallbackLabelHeight;
}

double labelHeight(Tcl_Interp* mathInterp) {
    return labelHeight(MyFuncCalls().value(mathInterp, sampleCount), 1.0);
}

} // namespace tavrelo
