/*
 * Builds the plotter's main window and binds its widgets to the Application's callbacks.
 * buildInterface starts the function evaluator, maximises the main window, and packs an outer
 * frame holding the tool row (function box and Draw button), the hint row and the canvas with its
 * scroll bars. It then adds the zoom slider to the tool row. Zoom is read and the axes drawn
 * before it waits for the workers and draws the first functions. The callbacks reach the widgets
 * through the functionBox, plotCanvas and zoomScale fields.
 */
#include "app.h"

#include "Info.h"
#include "look.h"
#include "texts.h"

#include "tkhelp/command_helper.h"
#include "tkhelp/traced.h"

namespace tavrelo {

using quobel::tkhelp::evalTraced;
using tk::Frame;

void Application::buildInterface() {
    // The workers start while the window is built, ready for the first picture.
    functionEvaluator = std::make_unique<FunctionEvaluator>();

    // The widgets are made in this order, which Tk's packing and the traced lines follow.
    setUpMainWindow();
    auto outerFrame = tk::make<Frame>(mainWindow, 1, "sunken");
    outerFrame->packPadding(10, 10);
    outerFrame->packFill("both");
    outerFrame->packExpand(true);
    auto toolRow = buildToolRow(outerFrame);
    buildHintRow(outerFrame);
    buildPlotArea(outerFrame);
    // The slider is made after the plot area although it lives in the tool row. Being packed to
    // the left, it lands right of the Draw button, and the Help button made last lands right of
    // it.
    buildZoomSlider(toolRow);

    // This needs zoomScale, which buildZoomSlider sets with the value 5. It replaces
    // pixelsPerUnit's starting NaN.
    readZoom();
    drawAxes();
    // A worker program that cannot start ends the program here.
    functionEvaluator->waitForWorkers();
    // Draws the box's initial functions with empty callback arguments, as if Draw had been
    // pressed.
    drawFunctions(CallbackArgs{});

    auto helpButton = tk::make<tk::Button>(toolRow, std::string(texts::helpButton));
    // Each press opens one more help window.
    helpButton->setCommand(onHelp);
    helpButton->packSide("left");
}

// Callbacks made below reach the application through `this`; it lives for the whole run.

void Application::setUpMainWindow() {
    mainWindow->setTitle(texts::title);
    mainWindow->setMinSize(1024, 700);
    evalTraced("wm state %s zoomed", mainWindow->path());
    // A window system without the "zoomed" state (X11) refuses the command above; the attribute
    // maximises the window there.
    if (tk.eval("wm state %s", {mainWindow->path()}) != "zoomed") {
        tk.eval("wm attributes %s -zoomed 1", {mainWindow->path()});
    }

    // This binding exists before buildPlotArea makes the canvas, which is why onWindowConfigure
    // checks plotCanvas for null.
    quobel::tkhelp::bindTraced(*mainWindow, "<Configure>",
                               [this](CallbackArgs args) { onWindowConfigure(args); });
}

std::shared_ptr<Frame> Application::buildToolRow(const std::shared_ptr<Frame>& outerFrame) {
    auto spacerFrame = tk::make<Frame>(outerFrame, 0, "flat");
    spacerFrame->packPadY(5);

    auto toolRow = tk::make<Frame>(outerFrame, 0, "flat");
    toolRow->packPadX(10);
    toolRow->packPadY(0);
    toolRow->packIPadY(0);
    toolRow->packFill("both");
    toolRow->packSide("top");
    toolRow->packExpand(false);

    functionBox = tk::make<tk::Combobox>(toolRow);
    functionBox->setValues({texts::presets.begin(), texts::presets.end()});
    functionBox->setValue(std::string(texts::initialFunctions));
    // Keeps the box editable, so a function can be typed as well as picked from the presets.
    evalTraced("%s configure -state normal", functionBox->path());
    functionBox->packSide("left");
    functionBox->packPadX(10);
    functionBox->packIPadY(2);
    functionBox->setWidth(80);
    functionBox->setHeight(30);
    functionBox->bind("<<ComboboxSelected>>",
                      [this](CallbackArgs args) { onPresetSelected(args); });

    auto drawButton = tk::make<tk::Button>(toolRow, std::string(texts::drawButton));
    drawButton->setCommand([this](CallbackArgs args) { drawFunctions(args); });
    drawButton->packSide("left");
    return toolRow;
}

void Application::buildHintRow(const std::shared_ptr<Frame>& outerFrame) {
    auto hintRow = tk::make<Frame>(outerFrame, 0, "flat");
    hintRow->packAnchor("left"); // not an anchor Tk knows: fails and changes nothing
    hintRow->packPadX(10);
    hintRow->packPadY(0);
    hintRow->packSide("top");
    hintRow->packFill("both");

    auto hintLabel = tk::make<tk::Label>(hintRow, std::string(texts::hint));
    hintLabel->packAnchor("left"); // fails as above
    hintLabel->packPadX(10);
    hintLabel->packPadY(0);
    hintLabel->packSide("left");
}

void Application::buildPlotArea(const std::shared_ptr<Frame>& outerFrame) {
    auto drawingArea = tk::make<Frame>(outerFrame, 0, "flat");
    drawingArea->packPadding(10, 10);
    drawingArea->packIPadY(15);
    drawingArea->packFill("both");
    drawingArea->packSide("top");
    drawingArea->packExpand(true);

    plotCanvas = tk::make<tk::Canvas>(drawingArea, look::canvasBackground);
    // The region is 1600 pixels wide and high. A view fraction of 0.25 starts the view at -800 +
    // 0.25 × 1600 = -400, so canvas point 0 is 400 pixels in from the view's left and top edges.
    plotCanvas->setScrollRegion(-800, -800, 800, 800);

    auto xScrollBar = tk::make<tk::Scrollbar>(drawingArea, tk::Scrollbar::Orientation::horizontal);
    xScrollBar->drive(*plotCanvas);
    xScrollBar->packSide("bottom");
    xScrollBar->packFill("x");

    auto yScrollBar = tk::make<tk::Scrollbar>(drawingArea, tk::Scrollbar::Orientation::vertical);
    yScrollBar->drive(*plotCanvas);
    yScrollBar->packSide("right");
    yScrollBar->packFill("y");

    plotCanvas->setXScrollBar(*xScrollBar);
    plotCanvas->setYScrollBar(*yScrollBar);
    plotCanvas->packFill("both");
    plotCanvas->packExpand(true);
    plotCanvas->xviewMoveTo(0.25);
    plotCanvas->yviewMoveTo(0.25);
    plotCanvas->bind("<ButtonPress-1>", [this](CallbackArgs args) { onCanvasPress(args); });
    plotCanvas->bind("<B1-Motion>", [this](CallbackArgs args) { onCanvasDrag(args); });
}

void Application::buildZoomSlider(const std::shared_ptr<Frame>& toolRow) {
    auto slider = tk::make<tk::Scale>(toolRow, "horizontal");
    slider->setFrom(10);
    // The range runs downwards, so 10 sits at the slider's left end and 1 at its right.
    slider->setTo(1);
    slider->setCommand([this](CallbackArgs args) { applyZoom(args); });
    slider->setValue(5);
    slider->pack(5, 5, 0, 0, "top", "none", "center", false);
    slider->packSide("left");
    slider->packFill("both");
    slider->packExpand(false);
    zoomScale = slider;
}

void Application::onWindowConfigure(CallbackArgs) {
    if (!plotCanvas) {
        return;
    }
    // Every Configure event moves the view back to the same place, discarding any scrolling done
    // by dragging.
    plotCanvas->xviewMoveTo(0.25);
    plotCanvas->yviewMoveTo(0.25);
}

void Application::onPresetSelected(CallbackArgs args) {
    drawFunctions(args);
}

void Application::onCanvasPress(CallbackArgs args) {
    // Records the press position as the start point for scanDragTo.
    plotCanvas->scanMark(args.x, args.y);
}

void Application::onCanvasDrag(CallbackArgs args) {
    // A gain of 1 scrolls the canvas exactly as far as the mouse has moved since the press.
    plotCanvas->scanDragTo(args.x, args.y, 1);
}

} // namespace tavrelo
