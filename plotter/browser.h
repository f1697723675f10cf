// The desktop's default web browser: found under the classes root, and started with a page.
//
// The route crosses two layers: this file, and in platform/src the classes root and command lines
// with their Linux stand-ins in posix/. The lookup runs when a help window is built (Info.cpp calls
// findDefaultBrowser), the start when one of its links is pressed (startBrowser).
//   ".html" -> desktop file id: posix/registry.inc (lookUp) asks posix/mime_associations.cpp
//     (defaultApplicationFor).
//   Exec line -> open command: for the key "<id>\shell\open\command", lookUp finds the entry
//     (posix/desktop_entry.cpp, DesktopEntries::find) and renders its Exec line
//     (openCommandFromExec, same file).
//   open command -> UTF-16 value: posix/registry.inc (stringValue) makes it REG_SZ data, read by
//     ClassesRootKey::readDefaultValue (registry.cpp).
//   UTF-16 value -> program path: readDefaultValueAsText, registryValueAsText and
//     browserPathFromOpenCommand (browser.cpp).
//   program path -> command line: startBrowser with joinCommandLine (command_line.cpp).
//   command line -> arguments: startCommandLine (posix/command_line.inc) with splitCommandLine
//     (command_line.cpp).
//   arguments -> spawn: startProcess (process.cpp) and spawnProcess (posix/process.inc,
//     posix_spawnp); startBrowser's timer collects the browsers that have ended.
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
