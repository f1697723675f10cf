// The plotter's application: its main window, the drawing of typed functions, axes and zoom.
#pragma once

#include "evaluator.h"

#include "tk/application.h"
#include "tk/canvas.h"
#include "tk/controls.h"

#include <chrono>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace tavrelo {

using tk::CallbackArgs;

class Application : public tk::Application {
  public:
    // Every drawing ends within this time, whatever is typed: samples that it does not reach are
    // missing, and parts that it does not reach are not drawn.
    static constexpr std::chrono::seconds drawingTimeLimit{3};

    Application() = default;

    void buildInterface() override;
    // Turns the slider's value into pixelsPerUnit. Raises a conversion error for a non-number.
    virtual void readZoom();
    // The two axes with their ticks and numbers, drawn once at start.
    virtual void drawAxes();
    // The slider's command: scales the whole picture to the new pixelsPerUnit.
    virtual void applyZoom(CallbackArgs args);

    // The Draw command: draws every part of the function box's text.
    void drawFunctions(CallbackArgs args);
    // Draws one part from the values that its evaluation reached.
    void drawExpression(const std::string& part, const FunctionValues& values);
    void onCanvasPress(CallbackArgs args);
    void onCanvasDrag(CallbackArgs args);

    // For tests and the benchmark.
    const std::shared_ptr<tk::Combobox>& getFunctionBox() const { return functionBox; }
    const std::shared_ptr<tk::Canvas>& getPlotCanvas() const { return plotCanvas; }
    const std::shared_ptr<tk::Scale>& getZoomScale() const { return zoomScale; }
    double getPixelsPerUnit() const { return pixelsPerUnit; }
    int getCurveIndex() const { return curveIndex; }
    FunctionEvaluator& getFunctionEvaluator() { return *functionEvaluator; }
    // Whether the last drawing's time ran out before it had every value of every part.
    bool lastDrawingWasCut() const { return drawingCut; }

  private:
    // The steps of buildInterface, in the order it takes them.
    void setUpMainWindow();
    std::shared_ptr<tk::Frame> buildToolRow(const std::shared_ptr<tk::Frame>& outerFrame);
    void buildHintRow(const std::shared_ptr<tk::Frame>& outerFrame);
    void buildPlotArea(const std::shared_ptr<tk::Frame>& outerFrame);
    void buildZoomSlider(const std::shared_ptr<tk::Frame>& toolRow);

    void onWindowConfigure(CallbackArgs args);
    void onPresetSelected(CallbackArgs args);

    std::shared_ptr<tk::Combobox> functionBox;
    std::shared_ptr<tk::Canvas> plotCanvas;
    // Evaluates the parts, each in a math interpreter of its own, in worker processes.
    std::unique_ptr<FunctionEvaluator> functionEvaluator;
    int curveIndex = 0;
    bool drawingCut = false;
    double pixelsPerUnit = std::numeric_limits<double>::quiet_NaN();
    std::shared_ptr<tk::Scale> zoomScale;
};

} // namespace tavrelo
