// The drawing-error box on Windows, where Tk shows the system's message box: a thread of the test
// finds it by its caption, reads it and presses OK.
#include "drawing_fixture.h"

#include "testsupport/windows/message_box.h"

#include <gtest/gtest.h>

namespace {

using drawing::DrawingTest;

TEST_F(DrawingTest, TextThatIsNotUtf8ShowsTheInformationBox) {
    std::future<testsupport::AnsweredMessageBox> answer =
        testsupport::answerMessageBox(u"Information");
    draw("sin(x); \xff");
    const testsupport::AnsweredMessageBox box = answer.get();
    ASSERT_TRUE(box.found);
    EXPECT_EQ(box.text,
              "绘制过程中出现错误, 请检查输入是否有误? 支持的函数列表是否包含了你输入的函数?");
    // The previous drawing is gone and nothing was drawn.
    EXPECT_TRUE(drawnItems().empty());
}

} // namespace
