// Test support: collects what the process writes to standard output while the object lives.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

class StdoutCapture {
  public:
    StdoutCapture() : file_(std::tmpfile()) {
        std::fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        if (file_ == nullptr || saved_ < 0 || dup2(fileno(file_), STDOUT_FILENO) < 0) {
            throw std::runtime_error("cannot redirect standard output");
        }
    }
    ~StdoutCapture() {
        restore();
        std::fclose(file_);
    }
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    // Everything written so far; standard output keeps going to the capture.
    std::string text() {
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

    // Everything written, with standard output sent back where it went before.
    std::string finish() {
        std::string all = text();
        restore();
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
    void restore() {
        if (saved_ >= 0) {
            std::fflush(stdout);
            dup2(saved_, STDOUT_FILENO);
            close(saved_);
            saved_ = -1;
        }
    }

    std::FILE* file_;
    int saved_ = -1;
};

} // namespace testsupport
