/*
 * Registers C++ callbacks as Tcl commands on one windowless helper element per thread, and binds
 * them with traced commands. Each binding builds a unique text, registers the callback under it
 * through createHelperCommand, ties the command's life to the bound widget, and only then
 * evaluates the bind through evalTraced. The widget path is the escaped argument. The event, tag
 * and command are joined into the format unchanged, so they must hold no "%", blank or brace.
 */
#include "tkhelp/command_helper.h"

#include "tkhelp/traced.h"

namespace quobel::tkhelp {

// Per thread, so each thread that registers gets its own helper with its own path.
thread_local std::shared_ptr<CreateCommandHelper> commandHelper;

std::string createHelperCommand(tk::Callback callback, std::string_view uniqueText) {
    if (!commandHelper) {
        commandHelper = std::make_shared<CreateCommandHelper>();
    }
    // The tests expect the name "command-" + crcName("command" + uniqueText + helper path), so
    // equal unique texts give equal names.
    return commandHelper->createCommand(std::move(callback), uniqueText);
}

void bindTraced(const tk::Element& widget, std::string_view event, tk::Callback callback) {
    std::string path = widget.path();
    // The unique text is path + event, so binding the same widget and event again yields the same
    // command name; the tests show that only the newer callback then runs.
    std::string command = createHelperCommand(std::move(callback), path + std::string(event));
    // The command is tied to the widget before the bind runs, so a destroyed widget takes the
    // command with it.
    widget.deleteCommandWithWindow(command);
    evalTraced("bind %s " + std::string(event) + " " + command, path);
}

void bindTagTraced(const tk::Element& textWidget, std::string_view tag, std::string_view event,
                   tk::Callback callback) {
    std::string path = textWidget.path();
    // The path is part of the unique text, so the same tag and event on two text widgets give two
    // commands instead of one shared one.
    std::string uniqueText = std::string(tag) + std::string(event) + path;
    std::string command = createHelperCommand(std::move(callback), uniqueText);
    textWidget.deleteCommandWithWindow(command);
    evalTraced("%s tag bind " + std::string(tag) + " " + std::string(event) + " " + command, path);
}

} // namespace quobel::tkhelp
