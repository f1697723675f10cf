/*
 * Tests how a typed function part becomes canvas polylines and a label height through a Tcl math
 * interpreter. The fixture's sample follows the drawing's steps: define the math functions, define
 * myFunc from translateExpression's output, run sampleMyFunc, then read labelHeight, all on one
 * interpreter. Polylines are flat x,y canvas pairs with y negated, and SampledPart scales them
 * back to function units. Further tests check that resultValue reads each kind of Tcl number to
 * the same double that parsing its text gives.
 */
#include "curves.h"

#include "expression.h"
#include "function_text.h"
#include "result_number.h"

#include <gtest/gtest.h>

#include <tclTomMath.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tavrelo {
namespace {

// Pixels per function unit, used both to sample and to scale points back, so a canvas x of -2000
// reads as -20.
constexpr double s = 100.0;

// What the drawing of one part gets: the polylines that become lines, and the label height.
struct SampledPart {
    std::vector<Polyline> lines;
    double labelHeight;
    std::size_t points(std::size_t line) const { return lines.at(line).size() / 2; }
    double x(std::size_t line, std::size_t point) const { return lines.at(line).at(2 * point) / s; }
    // Canvas y grows downward, so the sign is undone: a stored -90.9297 reads as 0.909297.
    double y(std::size_t line, std::size_t point) const {
        return -lines.at(line).at(2 * point + 1) / s;
    }
    // Both need a line with at least one point; on an empty line the index wraps and at throws
    // std::out_of_range.
    double lastX(std::size_t line) const { return x(line, points(line) - 1); }
    double lastY(std::size_t line) const { return y(line, points(line) - 1); }
};

class CurvesTest : public testing::Test {
  protected:
    // The steps that drawing one part takes, without the canvas.
    SampledPart sample(const std::string& part, double pixelsPerUnit = s) {
        // Each call redefines myFunc in the shared interpreter, so several parts can be sampled in
        // one test.
        defineMathFunctions(interp.get());
        defineMyFunc(interp.get(), translateExpression(part));
        SampledPart result;
        for (Polyline& polyline : sampleMyFunc(interp.get(), pixelsPerUnit)) {
            // Fewer than four values is a single point, which makes no line, so such polylines are
            // left out.
            if (polyline.size() >= 4) {
                result.lines.push_back(std::move(polyline));
            }
        }
        result.labelHeight = labelHeight(interp.get());
        return result;
    }

    // Google Test builds a new fixture for each test, so each test starts with its own
    // interpreter.
    MathInterpreter interp = createMathInterpreter();
};

// At one pixel per unit canvas values equal function values. x advances by adding 0.01 and drifts:
// sample 100 sits at -18.999999999999844, and the last is near 19.99, so 20 is never sampled.
TEST_F(CurvesTest, SamplesFourThousandPositionsFromMinusTwentyBelowTwenty) {
    defineMyFunc(interp.get(), translateExpression("x/100"));
    const std::vector<Polyline> polylines = sampleMyFunc(interp.get(), 1.0);
    ASSERT_EQ(polylines.size(), 1u);
    const Polyline& points = polylines[0];
    ASSERT_EQ(points.size(), 8000u);
    double x = -20.0;
    for (std::size_t i = 0; i < 4000; ++i, x += 0.01) {
        // Placed at the running x, evaluated at x printed with six significant digits.
        ASSERT_EQ(points[2 * i], x) << i;
        char printed[32];
        std::snprintf(printed, sizeof printed, "%g", x);
        // y is minus x/100 with x printed by %g first; -18.999999999999844 prints as -19, giving
        // 0.19.
        ASSERT_DOUBLE_EQ(-points[2 * i + 1], std::strtod(printed, nullptr) / 100) << printed;
    }
    EXPECT_EQ(points[2 * 100], -18.999999999999844);
    EXPECT_EQ(points[2 * 2000], 3.2693639462344493e-13);
    // The sample nearest 0 is evaluated as 3.26936e-13, not as 0.
    EXPECT_NE(points[2 * 2000 + 1], 0.0);
    EXPECT_NEAR(points.back() * -100, 19.99, 1e-9);
}

TEST_F(CurvesTest, WorkedExampleOfTheFirstPicture) {
    const std::vector<std::string> parts =
        functionTextParts("各种组合; sin(x); sin(x)+x; 0.5x*x-3x+3; powb(x,3,5); -1/(x*x*x)");
    ASSERT_EQ(parts.size(), 6u);
    struct Expected {
        std::vector<std::size_t> pointsPerLine;
        double labelHeight;
    };
    // Label heights are each part's value at x = 2: sin(2) = 0.909297, 0.5·4 − 6 + 3 = −1, −1/8 =
    // −0.125; the first part gets the default 3. Points are kept only below 50 in size: the
    // parabola is 49.91 at −7.14 but 50.01 at −7.15, and −1/x³ is 45.6 at ∓0.28 but 50.8 at ∓0.27.
    const std::vector<Expected> expected = {
        {{}, 3.0},      {{4000}, 0.909297}, {{4000}, 2.9093},
        {{2029}, -1.0}, {{4000}, 1.51572},  {{1973, 1972}, -0.125},
    };
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const SampledPart sampled = sample(parts[i]);
        std::vector<std::size_t> points;
        for (std::size_t line = 0; line < sampled.lines.size(); ++line) {
            points.push_back(sampled.points(line));
        }
        EXPECT_EQ(points, expected[i].pointsPerLine) << parts[i];
        EXPECT_NEAR(sampled.labelHeight, expected[i].labelHeight, 5e-6) << parts[i];
        if (i == 3) {
            EXPECT_NEAR(sampled.x(0, 0), -7.14, 1e-9);
            EXPECT_NEAR(sampled.lastX(0), 13.14, 1e-9);
        }
        if (i == 5) {
            EXPECT_NEAR(sampled.lastX(0), -0.28, 1e-9);
            EXPECT_NEAR(sampled.x(1, 0), 0.28, 1e-9);
            EXPECT_NEAR(sampled.lastY(0), 45.6, 0.1);
            EXPECT_NEAR(sampled.y(1, 0), -45.6, 0.1);
        }
    }
    // Canvas positions of the first and the last label.
    EXPECT_EQ(-s * sample(parts[0]).labelHeight, -300.0);
    EXPECT_EQ(-s * sample(parts[5]).labelHeight, 12.5);
}

TEST_F(CurvesTest, OneOverXBreaksAtThePole) {
    const SampledPart sampled = sample("1/x");
    ASSERT_EQ(sampled.lines.size(), 2u);
    // ±0.02 gives exactly ±50, which is not kept.
    EXPECT_NEAR(sampled.lastX(0), -0.03, 1e-9);
    EXPECT_NEAR(sampled.lastY(0), -33.3333, 1e-3);
    EXPECT_NEAR(sampled.x(1, 0), 0.03, 1e-9);
    EXPECT_NEAR(sampled.y(1, 0), 33.3333, 1e-3);
    EXPECT_DOUBLE_EQ(sampled.labelHeight, 0.5);
}

// 1/x² is 51 at ±0.14 and larger nearer 0, so every sample strictly between ±0.15 is dropped, yet
// both sides give 44.44 and stay one line.
TEST_F(CurvesTest, DroppedSamplesAloneDoNotSplitACurve) {
    const SampledPart sampled = sample("1/(x*x)");
    ASSERT_EQ(sampled.lines.size(), 1u);
    const Polyline& line = sampled.lines[0];
    std::size_t gap = 0;
    while (line[2 * gap] / s < -0.1) {
        ++gap;
    }
    EXPECT_NEAR(sampled.x(0, gap - 1), -0.15, 1e-9);
    EXPECT_NEAR(sampled.x(0, gap), 0.15, 1e-9);
    EXPECT_NEAR(sampled.y(0, gap - 1), 44.4444, 1e-3);
    EXPECT_NEAR(sampled.y(0, gap), 44.4444, 1e-3);
}

TEST_F(CurvesTest, LineCountsOfSpecialFunctions) {
    EXPECT_EQ(sample("tg(x)").lines.size(), 13u);
    // Tcl's remainder refuses floating-point operands: only whole-number samples are kept.
    const SampledPart remainder = sample("x%3");
    ASSERT_EQ(remainder.lines.size(), 1u);
    // The whole numbers from −20 to 19 are 40, but the sample nearest 0 is 3.27e-13, which is not
    // whole, so 39 remain.
    EXPECT_EQ(remainder.points(0), 39u);
    EXPECT_EQ(remainder.x(0, 0), -20.0);
    EXPECT_NEAR(remainder.lastX(0), 19.0, 1e-9);
}

// At x = 2, sqrt(−1) has no real value, so the label takes the default 3.
TEST_F(CurvesTest, SquareRootStartsAtThreeAndLabelFallsBack) {
    const SampledPart sampled = sample("sqrt(x-3)");
    ASSERT_EQ(sampled.lines.size(), 1u);
    EXPECT_NEAR(sampled.x(0, 0), 3.0, 1e-9);
    EXPECT_EQ(sampled.y(0, 0), 0.0);
    EXPECT_EQ(sampled.labelHeight, 3.0);
}

// A constant 100 is at least 50 and keeps no point, yet labels at 100; a pole at 2, a value that
// is not real and an empty part all label at 3.
TEST_F(CurvesTest, LabelHeightHasNoBoundButMustBeFinite) {
    const SampledPart constant = sample("100");
    EXPECT_TRUE(constant.lines.empty());
    EXPECT_EQ(constant.labelHeight, 100.0);
    EXPECT_EQ(sample("1/(x-2)").labelHeight, 3.0);
    EXPECT_EQ(sample("sqrt(-1)+0*x").labelHeight, 3.0);
    EXPECT_EQ(sample("").labelHeight, 3.0);
}

TEST_F(CurvesTest, UnpairedBracesAfterADrawnPartDrawNothing) {
    ASSERT_EQ(sample("sin(x)").lines.size(), 1u);
    for (const char* part : {"sin(x){", "sin(x)}"}) {
        const SampledPart sampled = sample(part);
        EXPECT_TRUE(sampled.lines.empty()) << part;
        EXPECT_EQ(sampled.labelHeight, 3.0) << part;
    }
}

TEST_F(CurvesTest, JumpBound) {
    struct Case {
        const char* part;
        std::size_t lines;
    };
    // Below zero the value is the first, from the sample nearest 0 on the second.
    for (const Case& c :
         {Case{"(x<0)?0:10.5", 2}, Case{"(x<0)?0:-10.5", 1}, Case{"(x<0)?-5:5", 1},
          Case{"(x<0)?-5:5.01", 2}, Case{"(x<0)?5:-5.01", 2}, Case{"(x<0)?-20:-9", 1}}) {
        EXPECT_EQ(sample(c.part).lines.size(), c.lines) << c.part;
    }
}

// A pure number is read without being turned into text, and gives the very double that reading
// its text gives.
void expectReadAsItsText(Tcl_Obj* number, const std::string& description) {
    Tcl_IncrRefCount(number);
    ASSERT_EQ(number->bytes, nullptr) << description; // a pure number
    const double direct = resultValue(number);
    EXPECT_EQ(number->bytes, nullptr) << "turned into text: " << description;
    const std::optional<double> fromText = parseResultNumber(Tcl_GetString(number));
    ASSERT_TRUE(fromText) << description;
    EXPECT_EQ(std::memcmp(&direct, &*fromText, sizeof direct), 0)
        << description << " = " << Tcl_GetString(number);
    Tcl_DecrRefCount(number);
}

// Covers −0.0, subnormals, overflow to infinity, integers beyond 2^53, the int64 limits, and
// integers near the top of the double range, where rounding decides between the largest double and
// infinity.
TEST_F(CurvesTest, ResultValueIsTheValueOfTheResultText) {
    std::vector<std::string> expressions = {"1.0/3",
                                            "-0.0",
                                            "0.1+0.2",
                                            "1e308*10",
                                            "-1e308*10",
                                            "4.9e-324",
                                            "2.2250738585072014e-308",
                                            "1e22",
                                            "1e23",
                                            "9007199254740993",
                                            "-9007199254740993",
                                            "2**63-1",
                                            "-2**63",
                                            "2**64+1",
                                            "2**1023*3",
                                            "2**1024-2**970",
                                            "2**1024-2**970-1",
                                            "-(2**1024-2**970)",
                                            "2**1024",
                                            "10**400+1",
                                            "3**200",
                                            "7**20+1",
                                            "7**9999",
                                            "-7**9999",
                                            "sqrt(2)",
                                            "exp(700)",
                                            "-20*-20"};
    // Random cases add doubles from about 1e-300 to 1e300, integers up to about 2^1000 and
    // integers from 2^62 to about 2^80.
    for (int i = 0; i < 200; ++i) {
        expressions.push_back("rand()*10**(rand()*600-300)");
        expressions.push_back("entier(rand()*2.0**(rand()*1000))");
        expressions.push_back("entier(rand()*2.0**(rand()*80))+2**62");
    }
    for (const std::string& expression : expressions) {
        ASSERT_EQ(Tcl_EvalEx(interp.get(), ("expr {" + expression + "}").c_str(), -1, 0), TCL_OK)
            << expression;
        expectReadAsItsText(Tcl_GetObjResult(interp.get()), expression);
    }
}

// Numbers made through Tcl's C interface, one of each kind: int, wide, big integer and double.
TEST_F(CurvesTest, ResultValueReadsEveryKindOfNumber) {
    mp_int big;
    mp_init_set(&big, 3);
    // big becomes 3·2^1100, beyond the double range; it is later reset to 2^70, which a double
    // holds exactly.
    mp_mul_2d(&big, 1100, &big);
    expectReadAsItsText(Tcl_NewIntObj(-7), "int");
    expectReadAsItsText(Tcl_NewWideIntObj(std::numeric_limits<Tcl_WideInt>::min()), "wide");
    expectReadAsItsText(Tcl_NewWideIntObj((Tcl_WideInt{1} << 53) + 1), "wide beyond a double");
    expectReadAsItsText(Tcl_NewBignumObj(&big), "big integer beyond a double");
    mp_init_set(&big, 1);
    mp_mul_2d(&big, 70, &big);
    expectReadAsItsText(Tcl_NewBignumObj(&big), "big integer");
    expectReadAsItsText(Tcl_NewDoubleObj(0.1), "double");

    // Results with a text already, and no numbers, go by their text.
    Tcl_Obj* text = Tcl_NewStringObj("1.50", -1);
    // A string object has text and no number, so "1.50" reads as 1.5 and text that is not a number
    // reads as NaN.
    Tcl_IncrRefCount(text);
    EXPECT_EQ(resultValue(text), 1.5);
    Tcl_SetStringObj(text, "invalid command name \"a\"", -1);
    EXPECT_TRUE(std::isnan(resultValue(text)));
    Tcl_DecrRefCount(text);
}

TEST_F(CurvesTest, PointsScaleWithPixelsPerUnit) {
    const SampledPart at20 = sample("x", 20.0);
    ASSERT_EQ(at20.lines.size(), 1u);
    // At 20 pixels per unit the first sample, x = −20, lands at −400, and y = x puts it at +400
    // because canvas y is negated.
    EXPECT_EQ(at20.lines[0][0], -400.0);
    EXPECT_EQ(at20.lines[0][1], 400.0);
}

} // namespace
} // namespace tavrelo
