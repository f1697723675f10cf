#include "tk/canvas.h"

#include "tk/controls.h"

#include <cstdio>

namespace tk {

Canvas::Canvas(std::shared_ptr<Element> parent, std::string_view background)
    : Widget("canvas", std::move(parent)) {
    eval("canvas %s");
    setBorderWidth(1);
    setRelief("sunken");
    eval("%s configure -background {%s}", {background});
}

void Canvas::setXScrollBar(const Scrollbar& bar) {
    eval("%s configure -xscrollcommand [list %s set]", {bar.path()});
}

void Canvas::setYScrollBar(const Scrollbar& bar) {
    eval("%s configure -yscrollcommand [list %s set]", {bar.path()});
}

std::string Canvas::createItem(std::string_view type, std::span<const double> coordinates) {
    std::string numbers;
    numbers.reserve(coordinates.size() * 12);
    char buffer[32];
    for (double coordinate : coordinates) {
        int length = std::snprintf(buffer, sizeof buffer, "%g", coordinate);
        if (!numbers.empty()) {
            numbers += ' ';
        }
        numbers.append(buffer, static_cast<std::size_t>(length));
    }
    return eval("%s create %s [list %s]", {type, numbers});
}

void Canvas::configureItem(const std::string& id, std::string_view format,
                           std::initializer_list<Arg> values) {
    std::vector<std::string_view> texts;
    std::string canvasPath = escape(path());
    std::string itemId = escape(id);
    texts.push_back(canvasPath);
    texts.push_back(itemId);
    for (const Arg& value : values) {
        texts.push_back(value.text());
    }
    interpreter().eval(formatCommand(format, texts));
}

} // namespace tk
