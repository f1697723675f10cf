// Sampling the function myFunc of the math interpreter into polylines on the canvas.
#pragma once

#include <tcl.h>

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace tavrelo {

// Canvas coordinates x0, y0, x1, y1, ...: the point (x, y) of the plane at (x·s, −(y·s)).
using Polyline = std::vector<double>;

inline constexpr std::size_t sampleCount = 4000;
inline constexpr double labelPosition = 2.0;

// The x of every sample: from -20, accumulated by 0.01 in double precision while x <= 20, so
// 4000 positions up to 19.99.
const std::array<double, sampleCount>& samplePositions();

// The calls "myFunc x" at every sample position and then at 2, x printed with six significant
// digits, made once as Tcl objects so that a call needs neither printing nor parsing. The objects
// belong to the thread that makes them.
class MyFuncCalls {
  public:
    MyFuncCalls();
    ~MyFuncCalls();
    MyFuncCalls(const MyFuncCalls&) = delete;
    MyFuncCalls& operator=(const MyFuncCalls&) = delete;

    // The value of call i (sampleCount for the label's position): the number its result stands
    // for, or not a number (NaN) when the call fails or its result is no number.
    double value(Tcl_Interp* mathInterp, std::size_t i) const;

  private:
    Tcl_Obj* name_;
    std::vector<Tcl_Obj*> arguments_;
};

// The number that a result object stands for, as parseResultNumber reads its text; NaN for none.
// A pure number object (double, int, wide or big integer, no text yet) is read directly and never
// turned into text, which would cost the square of a big integer's digits; that gives the same
// double: Tcl writes a double as the shortest text that reads back to it, and an integer exactly,
// and rounds a big integer to the nearest double as reading its text does.
double resultValue(Tcl_Obj* result);

// The kept samples as polylines in order, values[i] being the value at samplePositions()[i] (there
// may be fewer values than positions: sampling stopped early). A sample is kept when its value is
// below 50 in magnitude; a jump of more than 10 with a change of sign starts a new polyline. The
// list holds at least one polyline; only those of two points or more are meant to be drawn.
std::vector<Polyline> polylinesOf(std::span<const double> values, double pixelsPerUnit);

// Calls myFunc at every sample position and returns polylinesOf the values.
std::vector<Polyline> sampleMyFunc(Tcl_Interp* mathInterp, double pixelsPerUnit);

// The height in units at which a label stands, from the function's value at 2: that value when
// it and its canvas coordinate are finite, otherwise 3.
double labelHeight(double valueAtTwo, double pixelsPerUnit);

// The label height of the current function: the value of "myFunc 2" when it is a finite number,
// otherwise 3.
double labelHeight(Tcl_Interp* mathInterp);

} // namespace tavrelo
