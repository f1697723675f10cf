// Reading the default browser on Linux, from the desktop's associations standing in for the
// classes root: the program found, and the messages of missing keys and values.
#include "browser.h"

#include "testsupport/xdg_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Runs the action and returns the message of a BrowserLookupError. Any other exception passes
// through, and success gives "(no error)".
std::string lookupErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const tavrelo::BrowserLookupError& error) {
        return error.what();
    }
    return "(no error)";
}

class BrowserLookup : public ::testing::Test {
  protected:
    testsupport::XdgFolders xdg;
};

TEST_F(BrowserLookup, FindsTheProgramOfTheDefaultApplication) {
    // The Exec line quotes a path that contains a blank. The lookup returns just the unquoted
    // program, while the command value keeps the quotes and shows %u as a quoted "%1".
    xdg.writeDesktopEntry("share1", "web.desktop", "\"/opt/web browser/web\" --new-tab %u");
    xdg.write("config/mimeapps.list", "[Default Applications]\ntext/html=web.desktop\n");
    EXPECT_EQ(tavrelo::findDefaultBrowser(), "/opt/web browser/web");

    EXPECT_EQ(tavrelo::readDefaultValueAsText("web.desktop\\shell\\open\\command"),
              "\"/opt/web browser/web\" --new-tab \"%1\"");
}

TEST_F(BrowserLookup, MissingKeysAndValuesGiveTheirMessages) {
    // With empty folders there is no association, so the first key, ".html", is reported with code
    // 2.
    EXPECT_EQ(lookupErrorOf([] { tavrelo::findDefaultBrowser(); }),
              "Failed to open requested key: \".html\" (2)");

    xdg.write("config/mimeapps.list", "[Default Applications]\ntext/html=noexec.desktop\n");
    xdg.write("data/applications/noexec.desktop", "[Desktop Entry]\nType=Application\n");
    // An entry without an Exec line gives the value error, with an empty name in the message.
    EXPECT_EQ(lookupErrorOf([] { tavrelo::findDefaultBrowser(); }),
              "Value cannot be opened: \"\" (2)");

    // A key path that starts with a backslash names no desktop entry, and the whole path is
    // reported.
    EXPECT_EQ(lookupErrorOf([] { tavrelo::readDefaultValueAsText("\\shell\\open\\command"); }),
              "Failed to open requested key: \"\\shell\\open\\command\" (2)");
}

} // namespace
