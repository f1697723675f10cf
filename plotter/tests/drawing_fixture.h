// The plotter's real window, built afresh for each test, with the items of the last drawing read
// back from its canvas under X.
#pragma once

#include "app.h"
#include "fresh_application.h"

#include "testsupport/tcl_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drawing {

using tavrelo::Application;
using testsupport::splitTclList;

struct Item {
    std::string type;
    std::vector<double> coords;
    std::string fill;
    std::string text;
    std::vector<std::string> tags;
};

class DrawingTest : public plotter_tests::FreshApplication {
  protected:
    void draw(const std::string& boxText) {
        app->getFunctionBox()->setValue(boxText);
        app->drawFunctions({});
    }

    // The items of the last drawing, in the order they were made.
    std::vector<Item> drawnItems() {
        std::string canvas = app->getPlotCanvas()->path();
        std::vector<Item> items;
        for (const std::string& id : splitTclList(eval(canvas + " find withtag myFunc"))) {
            Item item;
            item.type = eval(canvas + " type " + id);
            for (const std::string& c : splitTclList(eval(canvas + " coords " + id))) {
                item.coords.push_back(std::stod(c));
            }
            item.fill = eval(canvas + " itemcget " + id + " -fill");
            if (item.type == "text") {
                item.text = eval(canvas + " itemcget " + id + " -text");
            }
            item.tags = splitTclList(eval(canvas + " gettags " + id));
            items.push_back(item);
        }
        return items;
    }

    static std::vector<Item> ofType(const std::vector<Item>& items, const std::string& type) {
        std::vector<Item> result;
        for (const Item& item : items) {
            if (item.type == type) {
                result.push_back(item);
            }
        }
        return result;
    }
};

} // namespace drawing
