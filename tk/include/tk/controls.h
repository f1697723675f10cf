// The themed and classic widgets of the program's windows.
#pragma once

#include "tk/widget.h"

#include <vector>

namespace tk {

// "ttk::frame" with a border width and relief.
class Frame : public Widget {
  public:
    Frame(std::shared_ptr<Element> parent, double borderWidth, std::string_view relief);
};

// A widget whose shown text lives in a global Tcl variable ("-textvariable"), unset when the widget
// is destroyed.
class TextVariableWidget : public Widget {
  public:
    using Widget::Widget;

    const std::string& variableName() const { return variable_; }
    std::string value() const { return interpreter().getVar(variable_); }
    void setValue(const std::string& text) { interpreter().setVar(variable_, text); }

  private:
    std::string variable_ = newVariableName();
};

// "ttk::button" with a text.
class Button : public TextVariableWidget {
  public:
    Button(std::shared_ptr<Element> parent, const std::string& text);
};

// "ttk::label" with a text.
class Label : public TextVariableWidget {
  public:
    Label(std::shared_ptr<Element> parent, const std::string& text);
};

// Editable-or-not drop-down list ("ttk::combobox"), made read-only. Choosing an entry clears the
// selection, until another binding replaces that.
class Combobox : public TextVariableWidget {
  public:
    explicit Combobox(std::shared_ptr<Element> parent);
    void afterCreate() override;

    // The drop-down entries, as a Tcl list of double-quoted elements.
    void setValues(const std::vector<std::string>& values);
};

// "ttk::scale" whose value lives in a global Tcl variable ("-variable"), unset with the widget.
class Scale : public Widget {
  public:
    Scale(std::shared_ptr<Element> parent, std::string_view orientation);

    void setFrom(double from) { eval("%s configure -from %s", {from}); }
    void setTo(double to) { eval("%s configure -to %s", {to}); }
    const std::string& variableName() const { return variable_; }
    std::string value() const { return interpreter().getVar(variable_); }
    void setValue(double value) { interpreter().setVar(variable_, formatNumber(value)); }

  private:
    std::string variable_ = newVariableName();
};

class Canvas;

// "ttk::scrollbar" driving a canvas view.
class Scrollbar : public Widget {
  public:
    enum class Orientation { horizontal, vertical };

    Scrollbar(std::shared_ptr<Element> parent, Orientation orientation);

    // The scroll bar moves the canvas's x view ("xview") or y view ("yview").
    void drive(const Canvas& canvas);

  private:
    Orientation orientation_;
};

// The classic "text" widget.
class Text : public Widget {
  public:
    explicit Text(std::shared_ptr<Element> parent);

    void insertAtEnd(std::string_view text) { eval("%s insert end {%s}", {text}); }
    void setReadOnly() { eval("%s configure -state disabled"); }
};

} // namespace tk
