// The real main window, built in-process, checked from Tk: widgets, packing, texts, traced lines,
// bindings, axes and zoom.
#include "fresh_application.h"

#include "testsupport/regex.h"
#include "testsupport/shared_interpreter.h"
#include "testsupport/stdout_capture.h"
#include "testsupport/tcl_list.h"
#include "tk/element.h"
#include "tkhelp/command_helper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using testsupport::MatchesRegex;

using testsupport::Evaluation;

// The fixture builds on a freshly built application. tcl records a test failure, with the script
// and Tcl's message, on any code other than TCL_OK, but still returns the result so the test can
// go on.
class MainWindow : public plotter_tests::FreshApplication {
  protected:
    static Evaluation evaluate(const std::string& script) { return testsupport::evaluate(script); }
    static std::string tcl(const std::string& script) {
        Evaluation evaluation = evaluate(script);
        EXPECT_EQ(evaluation.code, TCL_OK) << script << ": " << evaluation.result;
        return evaluation.result;
    }
    // The elements of a Tcl list.
    static std::vector<std::string> list(const std::string& text) {
        return testsupport::splitTclList(text);
    }
    // Each element is converted with strtod, so an element that is not a number becomes 0 instead
    // of failing.
    static std::vector<double> numbers(const std::string& text) {
        std::vector<double> result;
        for (const std::string& word : list(text)) {
            result.push_back(std::strtod(word.c_str(), nullptr));
        }
        return result;
    }
    // pack info returns an option and value list, which dict get reads as a dictionary. For a
    // widget that is not packed the script fails, and tcl records the failure.
    static std::string packOption(const std::string& widget, const std::string& option) {
        return tcl("dict get [pack info " + widget + "] " + option);
    }
    // The text a ttk widget shows through its text variable.
    static std::string shownText(const std::string& widget) {
        // This reads the variable named by -textvariable. A widget without one gives an empty
        // name, and the set fails.
        return tcl("set [" + widget + " cget -textvariable]");
    }

    // The paths come from the application's own accessors, so the tests identify these widgets
    // directly rather than by their place in the tree.
    std::string canvas() const { return app->getPlotCanvas()->path(); }
    std::string box() const { return app->getFunctionBox()->path(); }
    std::string slider() const { return app->getZoomScale()->path(); }
};

// The test walks the pack tree from the root: one outer frame, four rows in it, the tool row's
// widgets left to right, the hint label, and in the drawing area the two scrollbars and the
// canvas.
TEST_F(MainWindow, WidgetTreeAndPackingOrder) {
    auto top = list(tcl("pack slaves ."));
    ASSERT_EQ(top.size(), 1u);
    std::string outer = top[0];
    EXPECT_EQ(tcl("winfo class " + outer), "TFrame");
    EXPECT_EQ(tcl(outer + " cget -relief"), "sunken");
    EXPECT_EQ(packOption(outer, "-padx"), "10");
    EXPECT_EQ(packOption(outer, "-fill"), "both");
    EXPECT_EQ(packOption(outer, "-expand"), "1");

    auto rows = list(tcl("pack slaves " + outer));
    ASSERT_EQ(rows.size(), 4u);
    // The rows are taken in pack order. The first is an empty spacer that only adds vertical
    // padding.
    const std::string &spacer = rows[0], &toolRow = rows[1], &hintRow = rows[2],
                      &drawingArea = rows[3];
    EXPECT_EQ(tcl("winfo children " + spacer), "");
    EXPECT_EQ(packOption(spacer, "-pady"), "5");

    // The tool row, left to right: function box, draw button, slider, help button.
    auto tools = list(tcl("pack slaves " + toolRow));
    ASSERT_EQ(tools.size(), 4u);
    EXPECT_EQ(tools[0], box());
    EXPECT_EQ(tcl("winfo class " + tools[0]), "TCombobox");
    EXPECT_EQ(tcl("winfo class " + tools[1]), "TButton");
    EXPECT_EQ(shownText(tools[1]), "绘制");
    EXPECT_EQ(tools[2], slider());
    EXPECT_EQ(tcl("winfo class " + tools[2]), "TScale");
    EXPECT_EQ(tcl("winfo class " + tools[3]), "TButton");
    EXPECT_EQ(shownText(tools[3]), "帮助");
    for (const std::string& tool : tools) {
        EXPECT_EQ(packOption(tool, "-side"), "left") << tool;
    }
    EXPECT_EQ(packOption(box(), "-padx"), "10");
    EXPECT_EQ(packOption(box(), "-ipady"), "2");
    EXPECT_EQ(tcl(box() + " cget -width"), "80");
    EXPECT_EQ(tcl(box() + " cget -height"), "30");
    EXPECT_EQ(packOption(slider(), "-padx"), "5");
    EXPECT_EQ(packOption(slider(), "-fill"), "both");
    EXPECT_EQ(packOption(toolRow, "-side"), "top");
    EXPECT_EQ(packOption(toolRow, "-expand"), "0");

    // The hint label sits at the left; the anchor "left" that Tk rejects changed nothing.
    auto hints = list(tcl("pack slaves " + hintRow));
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(tcl("winfo class " + hints[0]), "TLabel");
    EXPECT_THAT(shownText(hints[0]),
                MatchesRegex("^多个函数用分号隔开, .*更多信息请点帮助按钮\\.$"));
    EXPECT_EQ(packOption(hints[0], "-side"), "left");
    EXPECT_EQ(packOption(hints[0], "-anchor"), "center");
    EXPECT_EQ(packOption(hintRow, "-anchor"), "center");

    // Drawing area: the horizontal bar under everything, the vertical one at the right, then the
    // canvas filling the rest.
    auto area = list(tcl("pack slaves " + drawingArea));
    // The scrollbars are packed before the canvas, so pack gives them their space first and they
    // stay visible when the window shrinks; the canvas, packed last, takes what remains.
    ASSERT_EQ(area.size(), 3u);
    EXPECT_EQ(tcl("winfo class " + area[0]), "TScrollbar");
    EXPECT_EQ(tcl(area[0] + " cget -orient"), "horizontal");
    EXPECT_EQ(packOption(area[0], "-side"), "bottom");
    EXPECT_EQ(tcl(area[0] + " cget -command"), canvas() + " xview");
    EXPECT_EQ(tcl(area[1] + " cget -orient"), "vertical");
    EXPECT_EQ(packOption(area[1], "-side"), "right");
    EXPECT_EQ(tcl(area[1] + " cget -command"), canvas() + " yview");
    EXPECT_EQ(area[2], canvas());
    // The wiring goes both ways: each scrollbar's command scrolls the canvas view, and the canvas
    // reports its view back through each bar's set.
    EXPECT_EQ(tcl(canvas() + " cget -xscrollcommand"), area[0] + " set");
    EXPECT_EQ(tcl(canvas() + " cget -yscrollcommand"), area[1] + " set");
    EXPECT_EQ(packOption(drawingArea, "-ipady"), "15");
    EXPECT_EQ(packOption(drawingArea, "-expand"), "1");
}

// Several preset names are padded with U+3000 ideographic spaces. The initial text is the last
// preset without that padding before its first semicolon, and the text variable holds the same
// string.
TEST_F(MainWindow, FunctionBoxHoldsThePresetsAndTheInitialText) {
    EXPECT_THAT(list(tcl(box() + " cget -values")),
                ElementsAre("三角函数\u3000; sin(x); tg(x)", "三角函数２; sin(x*x); tg(x*x)",
                            "一次函数\u3000; x-2; 2x;", "二三次函数; x*x+5x+5; x*x*x-3x*x+x",
                            "倒数函数\u3000; 1/x; 1/(2x)",
                            "圆\u3000\u3000\u3000\u3000; pow(10-x*x,1/2);-pow(10-x*x,1/2)",
                            "椭圆\u3000\u3000\u3000; pow(10-2*x*x,1/2);-pow(10-2*x*x,1/2)",
                            "幂函数\u3000\u3000; powb(x,3,5); powb(x,8,3)",
                            "对数函数\u3000; logb(3,x); log10(x);",
                            "各种组合\u3000; sin(x); sin(x)+x; 0.5x*x-3x+3; powb(x,3,5); "
                            "-1/(x*x*x)"));
    EXPECT_EQ(tcl(box() + " get"),
              "各种组合; sin(x); sin(x)+x; 0.5x*x-3x+3; powb(x,3,5); -1/(x*x*x)");
    EXPECT_EQ(shownText(box()), tcl(box() + " get"));
    EXPECT_EQ(tcl(box() + " cget -state"), "normal");
}

TEST_F(MainWindow, SliderCanvasAndRootWindow) {
    // The slider runs from 10 down to 1. expr compares the values as numbers, because cget may
    // return "10.0" rather than "10".
    EXPECT_EQ(tcl("expr {[" + slider() + " cget -from] == 10}"), "1");
    EXPECT_EQ(tcl("expr {[" + slider() + " cget -to] == 1}"), "1");
    EXPECT_EQ(tcl(slider() + " cget -orient"), "horizontal");
    // At the start value 5 the application reports 100 pixels per unit, and the zoom test shows
    // 200 at 10; both points fit 20 pixels per slider unit.
    EXPECT_EQ(tcl("set [" + slider() + " cget -variable]"), "5");
    EXPECT_EQ(app->getPixelsPerUnit(), 100);

    EXPECT_EQ(tcl("winfo class " + canvas()), "Canvas");
    EXPECT_EQ(tcl(canvas() + " cget -background"), "gray83");
    EXPECT_EQ(tcl(canvas() + " cget -relief"), "sunken");
    // The scroll region is 1600 pixels square around the origin, while the axes reach ±8000, so
    // scrolling stops long before the axis ends.
    EXPECT_THAT(numbers(tcl(canvas() + " cget -scrollregion")), ElementsAre(-800, -800, 800, 800));

    EXPECT_EQ(tcl("wm title ."), "Tavrelo");
    EXPECT_EQ(tcl("wm minsize ."), "1024 700");
    // Maximised: in the "zoomed" state, or where the window system has no such state (X11),
    // through the attribute.
    tcl("update");
    // The update lets the window system apply the maximise request before the state or the
    // attribute is read.
    EXPECT_TRUE(stateAfterStartUp == "zoomed" || tcl("wm attributes . -zoomed") == "1")
        << stateAfterStartUp;
}

// Building the window traces four commands: maximising the root, binding the root's Configure
// event to a command whose name ends in eight hex digits, enabling the function box, and the first
// drawing, which begins by deleting the items tagged myFunc.
TEST_F(MainWindow, TracesThreeLinesThenTheFirstDrawing) {
    ASSERT_EQ(traced.size(), 4u);
    EXPECT_EQ(traced[0], "wm state . zoomed");
    EXPECT_THAT(traced[1], MatchesRegex("bind \\. <Configure> command-[0-9A-F]{8}"));
    EXPECT_EQ(traced[2], box() + " configure -state normal");
    EXPECT_EQ(traced[3], canvas() + " delete myFunc");
}

TEST_F(MainWindow, CallbackCommandsAreBound) {
    ASSERT_NE(quobel::tkhelp::commandHelper, nullptr);
    // A command name is "command-" followed by crcName of a key. For the root's Configure binding
    // the key is "command.<Configure>" plus the command helper's path, so the name depends on the
    // helper window.
    std::string configure =
        "command-" + tk::crcName("command.<Configure>" + quobel::tkhelp::commandHelper->path());
    EXPECT_EQ(traced.at(1), "bind . <Configure> " + configure);
    EXPECT_EQ(tcl("bind . <Configure>"), configure);

    // Bindings receive Tk's percent fields appended after the command name: button, keycode, x, y,
    // delta, keysym, root x and root y. The slider command gets none, because ttk::scale appends
    // its value itself.
    const std::string fields = " %b %k %x %y %D %K %X %Y";
    EXPECT_EQ(tcl("bind " + box()), "<<ComboboxSelected>>");
    EXPECT_EQ(tcl("bind " + box() + " <<ComboboxSelected>>"),
              "command-" + tk::crcName("command<<ComboboxSelected>>" + box()) + fields);
    // bind lists sequences in Tk's canonical form, so the ButtonPress-1 binding shows up as
    // "<Button-1>" but can still be queried by its longer name.
    EXPECT_THAT(list(tcl("bind " + canvas())),
                ::testing::UnorderedElementsAre("<B1-Motion>", "<Button-1>"));
    EXPECT_EQ(tcl("bind " + canvas() + " <ButtonPress-1>"),
              "command-" + tk::crcName("command<ButtonPress-1>" + canvas()) + fields);
    EXPECT_EQ(tcl("bind " + canvas() + " <B1-Motion>"),
              "command-" + tk::crcName("command<B1-Motion>" + canvas()) + fields);
    EXPECT_EQ(tcl(slider() + " cget -command"), "command-" + tk::crcName("command" + slider()));

    // Choosing a preset draws (and no longer clears the selection): its command traces a drawing.
    testsupport::StdoutCapture capture;
    // event generate runs the binding at once, and the captured output shows that selecting a
    // preset starts a drawing.
    tcl("event generate " + box() + " <<ComboboxSelected>>");
    EXPECT_THAT(capture.lines(), ElementsAre(canvas() + " delete myFunc"));
}

// Canvas items that are no part of a drawing, in the order of their creation.
struct Item {
    // The Tk item type, such as "line" or "text".
    std::string type;
    std::vector<double> coordinates;
    // Filled only for text items; empty for every other type.
    std::string text;
};

class Axes : public MainWindow {
  protected:
    // Every canvas item not tagged myFunc is listed in the order find all returns, which is the
    // stacking order. Each item records its type, its coordinates and, for text items, its label.
    std::vector<Item> axisItems() {
        std::vector<Item> items;
        for (const std::string& id : list(tcl(canvas() + " find all"))) {
            // lsearch returns -1 when myFunc is not among the item's tags, so only items without
            // it are kept.
            if (tcl("lsearch [" + canvas() + " gettags " + id + "] myFunc") != "-1") {
                continue;
            }
            Item item{tcl(canvas() + " type " + id), numbers(tcl(canvas() + " coords " + id)), ""};
            if (item.type == "text") {
                item.text = tcl(canvas() + " itemcget " + id + " -text");
            }
            items.push_back(item);
        }
        return items;
    }
    std::vector<Item> itemsOfType(const std::string& type) {
        std::vector<Item> result;
        for (const Item& item : axisItems()) {
            if (item.type == type) {
                result.push_back(item);
            }
        }
        return result;
    }
    std::vector<double> axisCoordinates(const std::string& tag) {
        return numbers(tcl(canvas() + " coords " + tag));
    }
};

TEST_F(Axes, AxesTicksAndLabelsAtStart) {
    auto items = axisItems();
    // 162 items are 80 labels, 40 per axis for -20 to 20 without 0, and 82 other items, the two
    // axes among them.
    ASSERT_EQ(items.size(), 162u);
    EXPECT_THAT(axisCoordinates("x-axis"), ElementsAre(-8000, 0, 8000, 0));
    // The y axis is drawn from +8000 to -8000 because canvas y grows downwards, so its far end is
    // the positive direction.
    EXPECT_THAT(axisCoordinates("y-axis"), ElementsAre(0, 8000, 0, -8000));
    EXPECT_EQ(tcl(canvas() + " itemcget x-axis -arrow"), "last");

    auto labels = itemsOfType("text");
    ASSERT_EQ(labels.size(), 80u);
    EXPECT_EQ(labels.front().text, "-20");
    // At 100 pixels per unit the x label for -20 sits at -2000, shifted 3 pixels left. On the y
    // axis -20 lands at +2000 and 20 at -2000, both shifted 8 pixels up, giving 1992 and -2008.
    EXPECT_THAT(labels.front().coordinates, ElementsAre(-2003, 0));
    EXPECT_EQ(labels[39].text, "20");
    EXPECT_THAT(labels[39].coordinates, ElementsAre(1997, 0));
    EXPECT_EQ(labels[40].text, "-20");
    EXPECT_THAT(labels[40].coordinates, ElementsAre(0, 1992));
    EXPECT_EQ(labels.back().text, "20");
    EXPECT_THAT(labels.back().coordinates, ElementsAre(0, -2008));

    for (const Item& label : labels) {
        // No label reads "0": the origin is unlabelled on both axes.
        EXPECT_NE(label.text, "0");
    }
    for (const Item& line : itemsOfType("line")) {
        // Every tick starts on an axis, away from the origin.
        ASSERT_EQ(line.coordinates.size(), 4u);
        // A tick starting at the origin would be a tick for 0, which neither axis draws.
        EXPECT_FALSE(line.coordinates[0] == 0 && line.coordinates[1] == 0);
    }
}

// The slider move is done by setting its variable and then calling its command with the value, as
// ttk::scale does on a drag; setting the variable alone does not run the command.
TEST_F(Axes, ZoomFromFiveToTenDoublesEverything) {
    std::string variable = tcl(slider() + " cget -variable");
    tcl("set " + variable + " 10");
    ASSERT_EQ(evaluate("[" + slider() + " cget -command] 10").code, TCL_OK);

    EXPECT_EQ(app->getPixelsPerUnit(), 200);
    EXPECT_THAT(axisCoordinates("x-axis"), ElementsAre(-16000, 0, 16000, 0));
    auto lines = itemsOfType("line");
    bool tickOfOne = false;
    for (const Item& line : lines) {
        // At 200 pixels per unit, the tick for 1 on the x axis runs from (200, 0) up to (200,
        // -20). Finding it shows the ticks were redrawn at the new scale, while the scroll region
        // stays the same.
        tickOfOne = tickOfOne || line.coordinates == std::vector<double>{200, 0, 200, -20};
    }
    EXPECT_TRUE(tickOfOne);
    EXPECT_THAT(numbers(tcl(canvas() + " cget -scrollregion")), ElementsAre(-800, -800, 800, 800));
}

// The command gets "abc", and the callback's error comes back as a Tcl error naming the slider.
// Pixels per unit, the axes and the item count stay as they were at the start.
TEST_F(Axes, ANonNumberInTheSliderGivesTheCallbackErrorAndChangesNothing) {
    std::string variable = tcl(slider() + " cget -variable");
    tcl("set " + variable + " abc");
    Evaluation evaluation = evaluate("[" + slider() + " cget -command] abc");

    EXPECT_EQ(evaluation.code, TCL_ERROR);
    EXPECT_THAT(evaluation.result, MatchesRegex("Error occurred in command callback\\. .+\n"
                                                "Element: " +
                                                slider() + "\n"));
    EXPECT_EQ(app->getPixelsPerUnit(), 100);
    EXPECT_THAT(axisCoordinates("x-axis"), ElementsAre(-8000, 0, 8000, 0));
    EXPECT_EQ(axisItems().size(), 162u);
}

} // namespace
