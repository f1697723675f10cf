// Elements: objects named by Tk path names, on which program callbacks become Tcl commands.
#pragma once

#include "tk/interpreter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tk {

class Element;
struct CallbackArgs;

using Callback = std::function<void(CallbackArgs)>;

// What a callback command hands to its callback. The event fields are 0 or empty unless the
// binding passes them (the element's own bindings do; the button and scale commands do not).
struct CallbackArgs {
    std::shared_ptr<Element> sender; // the element on which the command was created
    std::string uniqueText;
    Callback callback;
    int32_t button = 0;     // %b
    int32_t keyCode = 0;    // %k
    int32_t x = 0;          // %x
    int32_t y = 0;          // %y
    int32_t wheelDelta = 0; // %D
    std::string keySym;     // %K
    int32_t rootX = 0;      // %X
    int32_t rootY = 0;      // %Y
    std::string argument;   // the one word Tk appends, such as a scale's new value
};

// 8 upper-case hexadecimal digits of the CRC-32 of the text, least significant byte first.
std::string crcName(std::string_view text);

class Element : public std::enable_shared_from_this<Element> {
  public:
    // A new element below the parent (none for a top-level name), named by its word and a random
    // hash: parent path, ".", word, "-", hash.
    Element(std::string_view word, std::shared_ptr<Element> parent);
    virtual ~Element() = default;
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    std::string path() const;
    void setManualPath(std::string path) { manualPath_ = std::move(path); }

    Interpreter& interpreter() const { return interp_; }

    // Registers the callback as the Tcl command "command-" + crcName("command" + uniqueText +
    // path) and returns its name. The same element and text always give the same name, and a new
    // registration replaces the old command.
    std::string createCommand(Callback callback, std::string_view uniqueText);

    // What belongs to this element's Tk window goes with it: once the window is destroyed (by the
    // program or by the window manager) the command is deleted, which releases its record and the
    // callback with what it holds, and the global variable is unset. An element without a Tk
    // window keeps them until the interpreter goes.
    void deleteCommandWithWindow(const std::string& command) const;
    void unsetVariableWithWindow(const std::string& variable) const;

    // Second construction phase, run by make() once the object is owned by a shared pointer.
    virtual void afterCreate() {}

    // Evaluates the format with this element's path as the first value and the given values after
    // it; a failure is dropped. Returns the result text.
    std::string eval(std::string_view format, std::initializer_list<Arg> values = {});

  protected:
    // The same with further values between the path and the given ones (a canvas item's id).
    std::string eval(std::string_view format, std::initializer_list<std::string_view> leading,
                     std::initializer_list<Arg> values);

  private:
    // Runs the action once, when this element's Tk window is destroyed; not while the interpreter
    // itself is being deleted, which takes every command and variable with it.
    void whenWindowDestroyed(std::function<void(Tcl_Interp*)> action) const;

    Interpreter& interp_;
    std::shared_ptr<Element> parent_;
    std::optional<std::string> manualPath_;
    std::string word_;
    std::string hash_;
};

// Makes an element object and runs its second construction phase, for work that needs the object
// to be owned already (registering commands on it).
template <class T, class... Args> std::shared_ptr<T> make(Args&&... args) {
    auto element = std::make_shared<T>(std::forward<Args>(args)...);
    element->afterCreate();
    return element;
}

} // namespace tk
