/*
 * Finds the default browser by reading two default values under the classes root: ".html" gives a
 * program id, and "<id>\shell\open\command" gives an open command, from which the program path is
 * cut. Registry data becomes text according to its type, UTF-16 strings as UTF-8 and numbers as
 * decimal digits. Every failure along the way surfaces as a BrowserLookupError. startBrowser
 * spawns the browser detached, and the first start on a thread arms a repeating Tcl timer that
 * collects browsers that have ended.
 */
#include "browser.h"

#include "common/utf.h"

#include "platform/command_line.h"
#include "platform/process.h"

#include <tcl.h>

#include <algorithm>
#include <optional>

namespace tavrelo {

namespace {

using platform::RegistryValueType;

// Shared by unknown value types and by numbers of the wrong size.
constexpr const char* notAString = "Cannot read the given value as a string";

std::string quotedKeyError(const std::string& prefix, const std::string& name, int code) {
    // E.g. prefix "Failed to open requested key: ", name ".html" and code 2 give `Failed to open
    // requested key: ".html" (2)`.
    return prefix + "\"" + name + "\" (" + std::to_string(code) + ")";
}

// A little-endian number of exactly sizeof(Number) bytes.
template <class Number> Number littleEndian(std::span<const std::uint8_t> data) {
    if (data.size() != sizeof(Number)) {
        throw BrowserLookupError(notAString);
    }
    Number value = 0;
    // Counts down from the last byte so that each earlier byte is shifted in below it: bytes 01 02
    // 00 00 give 0x0201, which is 513.
    for (std::size_t i = sizeof(Number); i-- > 0;) {
        value = static_cast<Number>((value << 8) | data[i]);
    }
    return value;
}

std::string utf16Text(std::span<const std::uint8_t> data) {
    std::u16string text;
    // Each pair of bytes is one little-endian UTF-16 unit; an odd trailing byte is ignored.
    for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
        text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    }
    // Only one closing NUL is removed.
    if (!text.empty() && text.back() == u'\0') {
        text.pop_back();
    }
    return quobel::common::utf16ToUtf8(text);
}

// Browsers run on after the press that started them; a timer collects those that have ended, so
// that none stays behind as a zombie.
void reapPeriodically(ClientData) {
    platform::reapFinishedChildren();
    // A Tcl timer fires once, so the handler re-arms itself each time and keeps reaping every
    // second.
    Tcl_CreateTimerHandler(1000, reapPeriodically, nullptr);
}

} // namespace

std::string registryValueAsText(RegistryValueType type, std::span<const std::uint8_t> data) {
    switch (type) {
    case RegistryValueType::string:
    case RegistryValueType::expandString:
        return utf16Text(data);
    case RegistryValueType::dword:
        return std::to_string(littleEndian<std::uint32_t>(data));
    case RegistryValueType::dwordBigEndian: {
        // Reversing the four bytes lets the little-endian reader decode them: 00 00 02 01 becomes
        // 01 02 00 00, which is 513.
        std::uint8_t reversed[4];
        if (data.size() != sizeof reversed) {
            throw BrowserLookupError(notAString);
        }
        std::copy(data.rbegin(), data.rend(), reversed);
        return std::to_string(littleEndian<std::uint32_t>(reversed));
    }
    case RegistryValueType::qword:
        return std::to_string(littleEndian<std::uint64_t>(data));
    default:
        throw BrowserLookupError(notAString);
    }
}

std::string readDefaultValueAsText(const std::string& keyName) {
    std::optional<platform::ClassesRootKey> key;
    try {
        // The optional lets the key be constructed inside the try and still be used after it.
        key.emplace(keyName);
    } catch (const platform::RegistryError& error) {
        throw BrowserLookupError(
            quotedKeyError("Failed to open requested key: ", keyName, error.code()));
    }
    RegistryValueType type;
    try {
        type = key->defaultValueType();
    } catch (const platform::RegistryError& error) {
        // The empty name shows as "" in this message.
        throw BrowserLookupError(quotedKeyError("Value cannot be opened: ", "", error.code()));
    }
    platform::RegistryValue value;
    try {
        value = key->readDefaultValue();
    } catch (const platform::RegistryError& error) {
        throw BrowserLookupError("Cannot read the requested value (" +
                                 std::to_string(error.code()) + ")");
    }
    // The type is read separately from the data, so a mismatch means the value changed between the
    // two reads.
    if (value.type != type) {
        throw BrowserLookupError("Value type has been changed since the value was acquired");
    }
    return registryValueAsText(value.type, value.data);
}

std::string browserPathFromOpenCommand(std::string_view openCommand) {
    if (!openCommand.starts_with('"')) {
        return std::string(openCommand);
    }
    std::string_view rest = openCommand.substr(1);
    // For `"C:\b.exe" %1` this gives C:\b.exe. With no closing quote, find returns npos and all of
    // the rest is taken.
    return std::string(rest.substr(0, rest.find('"')));
}

std::string findDefaultBrowser() {
    std::string programId = readDefaultValueAsText(".html");
    std::string openCommand = readDefaultValueAsText(programId + "\\shell\\open\\command");
    return browserPathFromOpenCommand(openCommand);
}

void startBrowser(const std::string& browserPath, const std::string& pageAddress) {
    // Makes sure the timer is armed only once per thread, however many browsers are started.
    thread_local bool reaping = false;
    platform::makeStandardStreamsInheritable();
    // Finished children are also collected at each start, not only when the timer fires.
    platform::reapFinishedChildren();
    platform::startCommandLineDetached(platform::joinCommandLine({browserPath, pageAddress}));
    if (!reaping) {
        reaping = true;
        Tcl_CreateTimerHandler(1000, reapPeriodically, nullptr);
    }
}

} // namespace tavrelo
