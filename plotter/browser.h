// The desktop's default web browser: found under the classes root, and started with a page.
#pragma once

#include "platform/errors.h"
#include "platform/registry.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tavrelo {

// The default browser could not be found: a key or value that is missing, cannot be read, or
// cannot be read as text.
class BrowserLookupError : public platform::Error {
  public:
    using platform::Error::Error;
};

// A default value's data as text: REG_SZ and REG_EXPAND_SZ (left unexpanded) as UTF-8 without
// their closing NUL, REG_DWORD, REG_DWORD_BIG_ENDIAN and REG_QWORD in decimal digits. Other types,
// and numbers of the wrong size, raise BrowserLookupError "Cannot read the given value as a
// string".
std::string registryValueAsText(platform::RegistryValueType type,
                                std::span<const std::uint8_t> data);

// Opens the key under the classes root and reads its default value as text.
std::string readDefaultValueAsText(const std::string& keyName);

// The program of an open command: between the first two double quotes when it starts with one
// (all after the first when there is no second), otherwise the whole command.
std::string browserPathFromOpenCommand(std::string_view openCommand);

// The program of the default application for ".html" pages.
std::string findDefaultBrowser();

// Starts the browser with the page as its one argument and does not wait for it; browsers that
// have ended are collected. Raises platform::StreamError or platform::ProcessError.
void startBrowser(const std::string& browserPath, const std::string& pageAddress);

} // namespace tavrelo
