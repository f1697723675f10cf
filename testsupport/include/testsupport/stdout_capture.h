// Test support: collects what the process writes to standard output while the object lives.
#pragma once

#include "platform/output.h"

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

class StdoutCapture {
  public:
    StdoutCapture() : file_(std::tmpfile()) {
        if (file_ == nullptr) {
            throw std::runtime_error("cannot make a file for standard output");
        }
        redirection_.emplace(file_);
    }
    ~StdoutCapture() {
        redirection_.reset();
        std::fclose(file_);
    }
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    // Everything written so far, byte for byte as it reached the output: on a system whose
    // standard output is a text-mode stream, line breaks as that stream writes them.
    std::string bytes() {
        std::fflush(stdout);
        std::string all;
        std::rewind(file_);
        char buffer[4096];
        std::size_t count;
        while ((count = std::fread(buffer, 1, sizeof buffer, file_)) > 0) {
            all.append(buffer, count);
        }
        std::fseek(file_, 0, SEEK_END);
        return all;
    }

    // Everything written so far, each line break as "\n"; standard output keeps going to the
    // capture.
    std::string text() {
        std::string all = bytes();
        const std::string_view lineBreak = platform::standardOutputLineBreak;
        if (lineBreak == "\n") {
            return all;
        }
        std::string text;
        for (std::size_t start = 0;;) {
            std::size_t end = all.find(lineBreak, start);
            if (end == std::string::npos) {
                return text + all.substr(start);
            }
            text += all.substr(start, end - start) + "\n";
            start = end + lineBreak.size();
        }
    }

    // Everything written, with standard output sent back where it went before.
    std::string finish() {
        std::string all = text();
        redirection_->restore();
        return all;
    }

    // The text split at its line breaks (the last line's break included).
    std::vector<std::string> lines() {
        std::vector<std::string> result;
        std::string all = text();
        std::size_t start = 0;
        for (std::size_t end; (end = all.find('\n', start)) != std::string::npos; start = end + 1) {
            result.push_back(all.substr(start, end - start));
        }
        if (start < all.size()) {
            result.push_back(all.substr(start) + " <no line break>");
        }
        return result;
    }

  private:
    std::FILE* file_;
    std::optional<platform::StandardOutputRedirection> redirection_;
};

} // namespace testsupport
