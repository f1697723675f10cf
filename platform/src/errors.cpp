// The error classes and the texts of the top-level report. Only code that holds on every system
// stands here; capturing and naming the call stack comes from posix/errors.inc or
// windows/errors.inc.
#include "platform/errors.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace platform {

namespace {

// Supplied by the system's file, with the constructor of ErrorOrigin, which captures the stack.
std::string describeFrames(const std::vector<void*>& frames); // one frame a line

constexpr int maxFrames = 64;

// The name as written in C++, or as given. The compiler's own ABI library reads its names on
// every system we build for.
std::string demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

} // namespace

std::string ErrorOrigin::stackTrace() const {
    return frames_.empty() ? std::string() : describeFrames(frames_);
}

Error::Error(const std::string& message, std::source_location where)
    : std::runtime_error(message), ErrorOrigin(where), message_(message) {}

FatalError::FatalError(const std::string& message, std::source_location where)
    : std::logic_error(message), ErrorOrigin(where), message_(message) {}

std::string errorTypeName(const std::exception& error) {
    return demangle(typeid(error).name());
}

std::string errorMessage(const std::exception& error) {
    if (const auto* ordinary = dynamic_cast<const Error*>(&error)) {
        return ordinary->message();
    }
    if (const auto* fatal = dynamic_cast<const FatalError*>(&error)) {
        return fatal->message();
    }
    return error.what();
}

std::string describeError(const std::exception& error) {
    std::string text = errorTypeName(error) + ": " + errorMessage(error) + "\n";
    if (const auto* origin = dynamic_cast<const ErrorOrigin*>(&error)) {
        const std::source_location& where = origin->where();
        text += "  raised at " + std::string(where.file_name()) + ":" +
                std::to_string(where.line()) + " in " + where.function_name() + "\n";
        std::string trace = origin->stackTrace();
        if (!trace.empty()) {
            text += "  stack trace:\n" + trace;
        }
    }
    return text;
}

} // namespace platform

#ifdef _WIN32
#include "windows/errors.inc"
#else
#include "posix/errors.inc"
#endif
