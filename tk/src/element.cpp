/*
 * Names elements by Tk paths and routes Tcl commands to program callbacks. createCommand gives Tcl
 * a heap record as a command's client data. handleCommand copies that record, fills in the event
 * words, runs the callback and turns any exception into a Tcl error; deleteCommand frees the
 * record when Tcl drops the command. whenWindowDestroyed hangs a one-shot action on a Tk window's
 * destruction.
 */
#include "tk/element.h"

#include <tk.h>
#include <zlib.h>

#include <charconv>
#include <cstdio>
#include <random>

namespace tk {

namespace {

std::string randomHash() {
    thread_local std::mt19937 generator{std::random_device{}()};
    // There is one generator per thread, seeded once, and its 32-bit draw goes through crcName so
    // that every hash is 8 hex digits.
    return crcName(std::to_string(static_cast<uint32_t>(generator())));
}

// Reads an integer event field; Tk passes "??" for a field the event does not have.
int32_t integerField(const char* word) {
    std::string_view text(word);
    if (text == "??") {
        return 0;
    }
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Partial reads such as "12x" are rejected, and the exception becomes a Tcl error in
    // handleCommand.
    if (error != std::errc() || end != text.data() + text.size()) {
        throw platform::ConversionError("not a decimal integer: \"" + std::string(text) + "\"");
    }
    return value;
}

std::string textField(const char* word) {
    std::string_view text(word);
    return text == "??" ? std::string() : std::string(text);
}

void fillEventFields(CallbackArgs& args, int wordCount, const char* words[]) {
    // Nine words are the command name and the eight fields of a binding, and two are the name and
    // one appended word; any other count leaves the defaults.
    if (wordCount == 9) {
        args.button = integerField(words[1]);
        args.keyCode = integerField(words[2]);
        args.x = integerField(words[3]);
        args.y = integerField(words[4]);
        args.wheelDelta = integerField(words[5]);
        args.keySym = textField(words[6]);
        args.rootX = integerField(words[7]);
        args.rootY = integerField(words[8]);
    } else if (wordCount == 2) {
        args.argument = textField(words[1]);
    }
}

void setCallbackError(Tcl_Interp* interp, const std::string& message, const Element& sender) {
    std::string result =
        "Error occurred in command callback. " + message + "\nElement: " + sender.path() + "\n";
    Tcl_SetObjResult(interp, Tcl_NewStringObj(result.c_str(), static_cast<int>(result.size())));
}

int handleCommand(ClientData data, Tcl_Interp* interp, int wordCount, const char* words[]) {
    // The call works on a copy, so the fields of one call never stay in the stored record, and the
    // callback and sender live on if the call ends with the command and its record deleted.
    CallbackArgs args = *static_cast<const CallbackArgs*>(data);
    try {
        fillEventFields(args, wordCount, words);
        args.callback(args);
        return TCL_OK;
    } catch (const std::exception& error) {
        setCallbackError(interp, error.what(), *args.sender);
    } catch (...) {
        setCallbackError(interp, "unknown error", *args.sender);
    }
    return TCL_ERROR;
}

void deleteCommand(ClientData data) {
    delete static_cast<CallbackArgs*>(data);
}

// What to do when a window is destroyed, held by Tk as the client data of an event handler.
struct DestroyAction {
    Tcl_Interp* interp;
    std::function<void(Tcl_Interp*)> action;
};

void handleWindowEvent(ClientData data, XEvent* event) {
    // StructureNotifyMask also delivers configure, map and unmap events, which are ignored here.
    if (event->type != DestroyNotify) {
        return;
    }
    // Tk drops the window's handlers after this event; the action is needed only once.
    std::unique_ptr<DestroyAction> destroyed(static_cast<DestroyAction*>(data));
    if (!Tcl_InterpDeleted(destroyed->interp)) {
        destroyed->action(destroyed->interp);
    }
}

} // namespace

std::string crcName(std::string_view text) {
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
    char digits[9];
    // The low byte comes first, so a CRC of 0x12345678 gives "78563412".
    std::snprintf(digits, sizeof digits, "%02X%02X%02X%02X", static_cast<unsigned>(crc & 0xFF),
                  static_cast<unsigned>((crc >> 8) & 0xFF),
                  static_cast<unsigned>((crc >> 16) & 0xFF),
                  static_cast<unsigned>((crc >> 24) & 0xFF));
    return std::string(digits, 8);
}

Element::Element(std::string_view word, std::shared_ptr<Element> parent)
    : interp_(Interpreter::shared()), parent_(std::move(parent)), word_(word), hash_(randomHash()) {
}

std::string Element::path() const {
    if (manualPath_) {
        return *manualPath_;
    }
    std::string parentPart;
    if (parent_) {
        parentPart = parent_->path();
        // The root is ".", so its child becomes ".frame-<hash>" rather than "..frame-<hash>".
        if (parentPart == ".") {
            parentPart.clear();
        }
    }
    return parentPart + "." + word_ + "-" + hash_;
}

std::string Element::createCommand(Callback callback, std::string_view uniqueText) {
    auto* record = new CallbackArgs;
    record->sender = shared_from_this();
    record->uniqueText = std::string(uniqueText);
    record->callback = std::move(callback);
    std::string name = "command-" + crcName("command" + record->uniqueText + path());
    // Tcl owns the record from here and frees it through deleteCommand when the command is deleted
    // or replaced; until then its shared pointer keeps the element alive.
    Tcl_CreateCommand(interp_.raw(), name.c_str(), handleCommand, record, deleteCommand);
    return name;
}

void Element::whenWindowDestroyed(std::function<void(Tcl_Interp*)> action) const {
    Tcl_Interp* interp = interp_.raw();
    Tk_Window mainWindow = Tk_MainWindow(interp);
    if (mainWindow == nullptr) {
        Tcl_ResetResult(interp); // no Tk main window any more: nothing will be destroyed
        return;
    }
    // When no window has this path yet, nothing is attached and the action never runs.
    Tk_Window window = Tk_NameToWindow(nullptr, path().c_str(), mainWindow);
    if (window == nullptr) {
        return;
    }
    Tk_CreateEventHandler(window, StructureNotifyMask, handleWindowEvent,
                          new DestroyAction{interp, std::move(action)});
}

void Element::deleteCommandWithWindow(const std::string& command) const {
    whenWindowDestroyed(
        [command](Tcl_Interp* interp) { Tcl_DeleteCommand(interp, command.c_str()); });
}

void Element::unsetVariableWithWindow(const std::string& variable) const {
    whenWindowDestroyed([variable](Tcl_Interp* interp) {
        Tcl_UnsetVar(interp, variable.c_str(), TCL_GLOBAL_ONLY);
    });
}

std::string Element::eval(std::string_view format, std::initializer_list<Arg> values) {
    return eval(format, {}, values);
}

std::string Element::eval(std::string_view format, std::initializer_list<std::string_view> leading,
                          std::initializer_list<Arg> values) {
    // The path and the leading words are escaped here, Arg values arrive already escaped, and all
    // of them fill the placeholders in order.
    std::vector<std::string> escaped{escape(path())};
    for (std::string_view text : leading) {
        escaped.push_back(escape(text));
    }
    std::vector<std::string_view> texts(escaped.begin(), escaped.end());
    for (const Arg& value : values) {
        texts.push_back(value.text());
    }
    return interp_.eval(formatCommand(format, texts));
}

} // namespace tk
