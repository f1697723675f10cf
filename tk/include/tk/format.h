// How values become words of Tcl commands.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace tk {

// Doubles every backslash, then puts a backslash before every "}" and every "{", so that a string
// can stand inside a braced Tcl word.
std::string escape(std::string_view text);

// General floating-point notation with six significant digits: 5.0 gives "5", 0.25 gives "0.25".
std::string formatNumber(double value);

// A value for a "%s" placeholder: strings are escaped, numbers and truth values printed.
class Arg {
  public:
    Arg(std::string_view text) : text_(escape(text)) {}
    Arg(const std::string& text) : text_(escape(text)) {}
    Arg(const char* text) : text_(escape(text)) {}
    Arg(double value) : text_(formatNumber(value)) {}
    Arg(int value) : text_(std::to_string(value)) {}
    Arg(bool value) : text_(value ? "true" : "false") {}

    // A text that is already a Tcl word or list, such as a font "{Times New Roman} 11", put into
    // the command as it stands.
    static Arg verbatim(std::string text) {
        Arg arg("");
        arg.text_ = std::move(text);
        return arg;
    }

    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

// Puts the texts into the "%s" placeholders of the format in order; "%%" writes one "%".
std::string formatCommand(std::string_view format, std::span<const std::string_view> texts);
std::string formatCommand(std::string_view format, std::initializer_list<Arg> args);

} // namespace tk
