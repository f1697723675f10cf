#include "platform/errors.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace platform {

namespace {

constexpr int maxFrames = 64;

std::string demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

} // namespace

ErrorOrigin::ErrorOrigin(std::source_location where) : where_(where), frames_(maxFrames) {
    int count = backtrace(frames_.data(), maxFrames);
    frames_.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
}

std::string ErrorOrigin::stackTrace() const {
    std::string trace;
    if (frames_.empty()) {
        return trace;
    }
    std::unique_ptr<char*, decltype(&std::free)> symbols(
        backtrace_symbols(frames_.data(), static_cast<int>(frames_.size())), &std::free);
    if (!symbols) {
        return trace;
    }
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        trace += "    ";
        trace += symbols.get()[i];
        trace += '\n';
    }
    return trace;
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
