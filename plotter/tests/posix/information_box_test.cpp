// The drawing-error box on X11, where Tk draws the box itself: a timer reads it and presses OK.
#include "drawing_fixture.h"

#include <gtest/gtest.h>

namespace {

using drawing::DrawingTest;

TEST_F(DrawingTest, TextThatIsNotUtf8ShowsTheInformationBox) {
    // The box waits for the user: a timer reads it and presses its OK button.
    eval("after 300 {"
         "  set ::boxTitle [wm title .__tk__messagebox];"
         "  set ::boxText [.__tk__messagebox.msg cget -text];"
         "  .__tk__messagebox.ok invoke"
         "}");
    draw("sin(x); \xff");
    EXPECT_EQ(eval("set ::boxTitle"), "Information");
    EXPECT_EQ(eval("set ::boxText"),
              "绘制过程中出现错误, 请检查输入是否有误? 支持的函数列表是否包含了你输入的函数?");
    // The previous drawing is gone and nothing was drawn.
    EXPECT_TRUE(drawnItems().empty());
}

} // namespace
