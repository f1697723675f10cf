// Reading the default browser on Windows, from HKEY_CLASSES_ROOT as reg.exe wrote it: the program
// found, each type of value read as text, and the messages of missing keys and values.
#include "browser.h"

#include "default_browser.h"

#include "testsupport/expect_throw.h"
#include "testsupport/windows/registry_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tavrelo::BrowserLookupError;

// The registered command is "\"<folder>\\web.exe\" --new-window \"%1\"", and only the quoted
// program comes back; the records folder lies beside it, so its parent holds web.exe.
TEST(BrowserLookup, FindsTheProgramOfTheDefaultApplication) {
    help_window::TestBrowsers browsers;
    const std::filesystem::path records = browsers.install("web");
    EXPECT_EQ(tavrelo::findDefaultBrowser(), (records.parent_path() / "web.exe").string());
}

// Each registry type set with reg.exe must come back as the text a user would read.
TEST(BrowserLookup, ValuesReadAsText) {
    testsupport::ClassesRootKeys keys;
    const struct {
        const char* type;
        std::string data;
        std::string text;
    } cases[] = {
        {"REG_SZ", "\"C:\\Program Files\\Web\\web.exe\" \"%1\"",
         "\"C:\\Program Files\\Web\\web.exe\" \"%1\""},
        {"REG_SZ", "浏览器", "浏览器"},
        {"REG_SZ", "", ""},
        // Left unexpanded.
        {"REG_EXPAND_SZ", "%ProgramFiles%\\web.exe", "%ProgramFiles%\\web.exe"},
        {"REG_DWORD", "305419896", "305419896"},
        {"REG_QWORD", "0x8000000000000001", "9223372036854775809"},
    };
    // Each case gets a key of its own, so no value left by an earlier case is read.
    int index = 0;
    for (const auto& each : cases) {
        const std::string key = keys.name(std::to_string(index++));
        // Of these, REG_DWORD prints in decimal and REG_QWORD as unsigned: 0x8000000000000001 is
        // 2^63 + 1 = 9223372036854775809, not a negative number.
        keys.setDefault(key, each.type, each.data);
        EXPECT_EQ(tavrelo::readDefaultValueAsText(key), each.text) << each.type;
    }
}

// Missing keys and values each give their own message; 2 is the error code read from the system.
TEST(BrowserLookup, MissingKeysAndValuesGiveTheirMessages) {
    testsupport::ClassesRootKeys keys;
    const std::string missing = keys.name("missing");
    EXPECT_THROW_MSG(tavrelo::readDefaultValueAsText(missing), BrowserLookupError,
                     "Failed to open requested key: \"" + missing + "\" (2)");
    // An empty program id: the key "\shell\open\command" alone.
    EXPECT_THROW_MSG(tavrelo::readDefaultValueAsText("\\shell\\open\\command"), BrowserLookupError,
                     testing::StartsWith("Failed to open requested key: "
                                         "\"\\shell\\open\\command\" ("));

    // The key exists but holds only the named value "other", so opening its default value fails
    // with an empty value name.
    const std::string named = keys.name("named");
    keys.setNamed(named, "other", "x");
    EXPECT_THROW_MSG(tavrelo::readDefaultValueAsText(named), BrowserLookupError,
                     "Value cannot be opened: \"\" (2)");

    // Binary and multi-string data are refused even though "01" could be shown as text.
    for (const char* type : {"REG_BINARY", "REG_MULTI_SZ"}) {
        const std::string key = keys.name(type);
        keys.setDefault(key, type, "01");
        EXPECT_THROW_MSG(tavrelo::readDefaultValueAsText(key), BrowserLookupError,
                         "Cannot read the given value as a string")
            << type;
    }

    // The destructor of TestBrowsers puts back what ".html" held, so removing it here touches no
    // other test.
    help_window::TestBrowsers browsers;
    // With ".html" gone, the lookup fails at its first key, before any program id is read.
    browsers.removeDefault();
    EXPECT_THROW_MSG(tavrelo::findDefaultBrowser(), BrowserLookupError,
                     "Failed to open requested key: \".html\" (2)");
}

} // namespace
