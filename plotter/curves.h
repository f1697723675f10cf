// Sampling the function myFunc of the math interpreter into polylines on the canvas.
#pragma once

#include <tcl.h>

#include <vector>

namespace tavrelo {

// Canvas coordinates x0, y0, x1, y1, ...: the point (x, y) of the plane at (x·s, −(y·s)).
using Polyline = std::vector<double>;

// Evaluates "myFunc x" at the 4000 positions from -20 to 19.99 (x accumulated by 0.01, printed
// with six significant digits) and returns the kept samples as polylines in order. A sample is
// kept when its result text is a number of magnitude below 50; a jump of more than 10 with a
// change of sign starts a new polyline. The list holds at least one polyline; only those of two
// points or more are meant to be drawn.
std::vector<Polyline> sampleMyFunc(Tcl_Interp* mathInterp, double pixelsPerUnit);

// The height in units at which the label of the current function stands: the value of "myFunc 2"
// when it is a finite number, otherwise 3.
double labelHeight(Tcl_Interp* mathInterp);

} // namespace tavrelo
