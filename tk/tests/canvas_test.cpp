// Canvas items: creation, a refused creation, and the typed option setters.
#include "tk/canvas.h"
#include "tk/windows.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Each test gets a fresh white canvas on the shared root window, and the canvas is destroyed after
// the test.
class CanvasItems : public ::testing::Test {
  protected:
    void TearDown() override { canvas->eval("destroy %s"); }

    std::string option(const std::string& id, const std::string& name) {
        return canvas->eval("%s itemcget %s %s", {id, name});
    }

    std::shared_ptr<tk::Canvas> canvas = tk::make<tk::Canvas>(tk::RootWindow::shared(), "white");
};

TEST_F(CanvasItems, SettersGiveTkEachOption) {
    std::optional<std::string> line = canvas->createItem("line", {0, 0, 10, 10});
    ASSERT_TRUE(line);
    canvas->setItemTags(*line, "a{b myFunc");
    canvas->setItemFill(*line, "green4");
    canvas->setItemWidth(*line, 3);
    canvas->setItemArrow(*line, "last");
    // Tags read back as a Tcl list, so the brace in a{b comes back escaped, and the text splits
    // into two tags.
    EXPECT_EQ(option(*line, "-tags"), "a\\{b myFunc");
    EXPECT_EQ(option(*line, "-fill"), "green4");
    // Tk reports a line width as a float, so 3 reads back as 3.0.
    EXPECT_EQ(option(*line, "-width"), "3.0");
    EXPECT_EQ(option(*line, "-arrow"), "last");

    std::optional<std::string> text = canvas->createItem("text", {5, 5});
    ASSERT_TRUE(text);
    canvas->setItemAnchor(*text, "nw");
    canvas->setItemFont(*text, "{Times New Roman} 12 bold");
    canvas->setItemText(*text, "{x} \\ [y]");
    EXPECT_EQ(option(*text, "-anchor"), "nw");
    EXPECT_EQ(option(*text, "-font"), "{Times New Roman} 12 bold");
    // The braces, backslash and brackets come back unchanged, so Tcl neither substitutes nor
    // evaluates any of them on the way.
    EXPECT_EQ(option(*text, "-text"), "{x} \\ [y]");
}

TEST_F(CanvasItems, RefusedCreationGivesNoIdAndLeavesTheCanvasAsItWas) {
    const std::pair<std::string, std::vector<double>> cases[] = {
        {"line", {0, 0}},    // too few coordinates for a line
        {"line", {0, 0, 1}}, // an odd count
        {"text", {0}},       // a text item stands at one point, two coordinates
        {"nosuchtype", {0, 0}},
    };
    for (const auto& [type, coordinates] : cases) {
        EXPECT_FALSE(canvas->createItem(type, coordinates)) << type << " " << coordinates.size();
    }
    // No refused case may leave an item behind, and a valid line is still accepted afterwards.
    EXPECT_EQ(canvas->eval("%s find all"), "");
    EXPECT_TRUE(canvas->createItem("line", {0, 0, 1, 1}));
}

} // namespace
