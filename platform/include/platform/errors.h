// The two kinds of error of the whole system.
//
// Ordinary errors (bad input, failed conversions, failed writes, failed system calls) derive from
// platform::Error; guards that recover take these only. Fatal errors (failed internal checks)
// derive from platform::FatalError, and exhausted memory arrives as std::bad_alloc; nothing but the
// callback layer and the top-level report catches those.
#pragma once

#include <cstddef>
#include <exception>
#include <source_location>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

// Where an error was raised and the call stack at that moment.
class ErrorOrigin {
  public:
    explicit ErrorOrigin(std::source_location where);
    const std::source_location& where() const noexcept { return where_; }
    // The call stack captured when the error was made, one frame a line.
    std::string stackTrace() const;

  private:
    std::source_location where_;
    std::vector<void*> frames_;
};

class Error : public std::runtime_error, public ErrorOrigin {
  public:
    explicit Error(const std::string& message,
                   std::source_location where = std::source_location::current());
    // The whole message; what() ends at its first NUL byte.
    const std::string& message() const noexcept { return message_; }

  private:
    std::string message_;
};

class FatalError : public std::logic_error, public ErrorOrigin {
  public:
    explicit FatalError(const std::string& message,
                        std::source_location where = std::source_location::current());
    const std::string& message() const noexcept { return message_; }

  private:
    std::string message_;
};

// Ordinary errors with a kind of their own, so that reports name what failed.
class FileError : public Error {
  public:
    using Error::Error;
};
class ProcessError : public Error {
  public:
    using Error::Error;
};
class StreamError : public Error {
  public:
    using Error::Error;
};
class OutputError : public Error {
  public:
    using Error::Error;
};
class ConversionError : public Error {
  public:
    using Error::Error;
};

// The demangled C++ type name of the error object, e.g. "platform::FileError".
std::string errorTypeName(const std::exception& error);

// The error's whole message, NUL bytes included where our own errors hold them; what() for others.
std::string errorMessage(const std::exception& error);

// The full text of an error as the top-level report shows it: type name, place, message and, where
// one was captured, the stack trace.
std::string describeError(const std::exception& error);

} // namespace platform
