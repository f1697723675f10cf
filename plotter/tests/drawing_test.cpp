// The drawing of typed functions, read back from the real canvas under X.
#include "drawing_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

using drawing::DrawingTest;
using drawing::Item;

TEST_F(DrawingTest, FirstPictureIsTheWorkedExample) {
    std::vector<Item> items = drawnItems();
    std::vector<Item> labels = ofType(items, "text");
    std::vector<Item> lines = ofType(items, "line");

    const std::vector<std::string> texts = {"各种组合",     " sin(x)",      " sin(x)+x",
                                            " 0.5x*x-3x+3", " powb(x,3,5)", " -1/(x*x*x)"};
    const std::vector<std::string> colours = {"red", "green4", "blue", "black", "brown", "red"};
    const std::vector<double> heights = {3, 0.909297, 2.9093, -1, 1.51572, -0.125};
    ASSERT_EQ(labels.size(), 6u);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        EXPECT_EQ(labels[i].text, texts[i]);
        EXPECT_EQ(labels[i].fill, colours[i]);
        EXPECT_EQ(labels[i].tags, std::vector<std::string>{"myFunc"});
        ASSERT_EQ(labels[i].coords.size(), 2u);
        EXPECT_DOUBLE_EQ(labels[i].coords[0], 170);
        EXPECT_NEAR(labels[i].coords[1], -100 * heights[i], 0.001);
    }
    EXPECT_EQ(labels.front().coords[1], -300);
    EXPECT_EQ(labels.back().coords[1], 12.5);

    // Points per line: sin, sin+x, the parabola, powb, then the two branches of -1/x³.
    const std::vector<std::size_t> points = {4000, 4000, 2029, 4000, 1973, 1972};
    const std::vector<std::string> lineColours = {"green4", "blue", "black", "brown", "red", "red"};
    ASSERT_EQ(lines.size(), points.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].coords.size(), 2 * points[i]) << "line " << i;
        EXPECT_EQ(lines[i].fill, lineColours[i]) << "line " << i;
        EXPECT_EQ(lines[i].tags.back(), "myFunc");
    }
    EXPECT_EQ(lines[0].tags, (std::vector<std::string>{"sin(x)", "myFunc"}));
    EXPECT_EQ(app->getCurveIndex(), 6);
}

TEST_F(DrawingTest, EachDrawingReplacesTheLastAndLeavesTheAxes) {
    std::string canvas = app->getPlotCanvas()->path();
    std::string all = eval("llength [" + canvas + " find all]");
    draw("x");
    std::vector<Item> items = drawnItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].fill, "red");
    EXPECT_EQ(eval("llength [" + canvas + " find all]"), "164");
    EXPECT_EQ(all, "174"); // 162 axis items and the first picture's twelve

    draw("");
    EXPECT_TRUE(drawnItems().empty());
    EXPECT_EQ(app->getCurveIndex(), 0);
}

struct LabelCase {
    std::string name;
    std::string boxText;
    std::vector<std::string> labelTexts;
    std::vector<std::string> labelColours;
    std::vector<double> labelHeights;
    std::size_t lineCount;
};

void PrintTo(const LabelCase& c, std::ostream* out) {
    *out << c.boxText;
}

class DrawingCaseTest : public DrawingTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(DrawingCaseTest, DrawsLinesAndLabels) {
    const LabelCase& c = GetParam();
    draw(c.boxText);
    std::vector<Item> items = drawnItems();
    std::vector<Item> labels = ofType(items, "text");
    EXPECT_EQ(ofType(items, "line").size(), c.lineCount);
    ASSERT_EQ(labels.size(), c.labelTexts.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels[i].text, c.labelTexts[i]);
        EXPECT_EQ(labels[i].fill, c.labelColours[i]);
        // Coordinates travel to Tk with six significant digits.
        double expected = -100 * c.labelHeights[i];
        EXPECT_NEAR(labels[i].coords[1], expected, 1e-5 * std::max(1.0, std::abs(expected)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, DrawingCaseTest,
    ::testing::Values(
        // The empty part after the semicolon draws an empty label at the default height.
        LabelCase{"EmptyLastPart",
                  "sin(x);",
                  {"sin(x)", ""},
                  {"red", "green4"},
                  {0.909297426825682, 3},
                  1},
        // Colours repeat every five parts.
        LabelCase{"ColoursRepeat",
                  "1;2;3;4;5;6",
                  {"1", "2", "3", "4", "5", "6"},
                  {"red", "green4", "blue", "black", "brown", "red"},
                  {1, 2, 3, 4, 5, 6},
                  6},
        // Upper-case and full-width input draw as lower-case ASCII; the full-width semicolon
        // separates parts.
        LabelCase{"UpperCase", "SIN(X)", {"sin(x)"}, {"red"}, {0.909297426825682}, 1},
        LabelCase{"FullWidth",
                  "ｓｉｎ（ｘ）；ＣＯＳ（Ｘ）",
                  {"sin(x)", "cos(x)"},
                  {"red", "green4"},
                  {0.909297426825682, -0.416146836547142},
                  2},
        // The label height has no bound; a part without kept samples still gets its label.
        LabelCase{"Constant", "100", {"100"}, {"red"}, {100}, 0},
        // Not finite at 2: the default height.
        LabelCase{"PoleAtTwo", "1/(x-2)", {"1/(x-2)"}, {"red"}, {3}, 2},
        // Unpaired braces: no curve and the default height. The label shows the part as it is.
        LabelCase{"OpenBraceAfterDrawnPart",
                  "sin(x); {x",
                  {"sin(x)", " {x"},
                  {"red", "green4"},
                  {0.909297426825682, 3},
                  1},
        LabelCase{"ClosingBrace", "x}; x", {"x}", " x"}, {"red", "green4"}, {3, 2}, 1},
        LabelCase{"Backslash", "a\\b", {"a\\b"}, {"red"}, {3}, 0},
        // Finite at 2, but not on the canvas: the default height.
        LabelCase{"OverflowsWhenScaled", "10.0**307*x", {"10.0**307*x"}, {"red"}, {3}, 0}),
    [](const ::testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

TEST_F(DrawingTest, TypedTextCannotRunCommands) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "tavrelo-drawing-test";
    std::filesystem::create_directories(dir);
    std::filesystem::path touched = dir / "touched";
    std::filesystem::path opened = dir / "opened";
    draw("[exec touch " + touched.string() + "]; [open " + opened.string() + " w]; x");
    EXPECT_FALSE(std::filesystem::exists(touched));
    EXPECT_FALSE(std::filesystem::exists(opened));
    EXPECT_EQ(ofType(drawnItems(), "line").size(), 1u); // the third part still draws
    std::filesystem::remove_all(dir);
}

} // namespace
