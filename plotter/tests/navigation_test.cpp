// Dragging the picture, the view's return on any change of size, and redrawing on a preset.
#include "fresh_application.h"

#include "testsupport/tcl_list.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class NavigationTest : public plotter_tests::FreshApplication {
  protected:
    void SetUp() override {
        FreshApplication::SetUp();
        eval("update");
    }

    std::string canvas() { return app->getPlotCanvas()->path(); }
    double viewLeft() { return std::stod(eval(canvas() + " canvasx 0")); }
    double viewTop() { return std::stod(eval(canvas() + " canvasy 0")); }
    void drag(int fromX, int fromY, int toX, int toY) {
        eval("event generate " + canvas() + " <ButtonPress-1> -x " + std::to_string(fromX) +
             " -y " + std::to_string(fromY));
        eval("event generate " + canvas() + " <B1-Motion> -x " + std::to_string(toX) + " -y " +
             std::to_string(toY));
        eval("event generate " + canvas() + " <ButtonRelease-1> -x " + std::to_string(toX) +
             " -y " + std::to_string(toY));
    }
};

TEST_F(NavigationTest, DragMovesThePicturePixelForPixel) {
    double left = viewLeft();
    double top = viewTop();
    drag(100, 50, 150, 80);
    EXPECT_EQ(viewLeft(), left - 50);
    EXPECT_EQ(viewTop(), top - 30);

    // Motion left of and above the window gives negative positions; the drag goes on.
    drag(100, 100, -20, -10);
    EXPECT_EQ(viewLeft(), left - 50 + 120);
    EXPECT_EQ(viewTop(), top - 30 + 110);
}

TEST_F(NavigationTest, AnyChangeOfSizePutsTheViewBack) {
    std::string start = eval(canvas() + " xview") + " " + eval(canvas() + " yview");
    drag(100, 50, 160, 90);
    ASSERT_NE(eval(canvas() + " xview") + " " + eval(canvas() + " yview"), start);

    // The binding sits on ".", which every widget of the main window carries.
    eval("event generate " + app->getFunctionBox()->path() + " <Configure>");
    EXPECT_EQ(eval(canvas() + " xview") + " " + eval(canvas() + " yview"), start);
    EXPECT_EQ(testsupport::splitTclList(eval(canvas() + " xview")).front(), "0.25");
}

TEST_F(NavigationTest, ChoosingAPresetDrawsIt) {
    std::string box = app->getFunctionBox()->path();
    eval(box + " current 4");
    eval("event generate " + box + " <<ComboboxSelected>>");
    EXPECT_EQ(app->getCurveIndex(), 3); // group name, 1/x and 1/(2x)
    std::string labels;
    for (const std::string& id :
         testsupport::splitTclList(eval(canvas() + " find withtag myFunc"))) {
        if (eval(canvas() + " type " + id) == "text") {
            // Appended piece by piece: GCC 12 at -O3 warns wrongly (-Wrestrict) on "[" + text.
            labels.append("[").append(eval(canvas() + " itemcget " + id + " -text")).append("]");
        }
    }
    EXPECT_EQ(labels, "[倒数函数 ][ 1/x][ 1/(2x)]");
}

} // namespace
