// The stand-in of the classes root on Linux: the desktop's MIME associations and desktop entries.
#include "platform/registry.h"

#include "testsupport/xdg_fixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

namespace {

using platform::ClassesRootKey;
using platform::RegistryError;
using platform::RegistryValueType;

// The text of REG_SZ data, checked to be UTF-16LE with exactly one closing NUL.
std::u16string stringData(const platform::RegistryValue& value) {
    EXPECT_EQ(value.type, RegistryValueType::string);
    EXPECT_EQ(value.data.size() % 2, 0u);
    std::u16string text;
    for (std::size_t i = 0; i + 1 < value.data.size(); i += 2) {
        text += static_cast<char16_t>(value.data[i] | (value.data[i + 1] << 8));
    }
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.back(), u'\0');
    text.pop_back();
    return text;
}

std::u16string defaultText(const std::string& key) {
    return stringData(ClassesRootKey(key).readDefaultValue());
}

int errorCodeOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const RegistryError& error) {
        return error.code();
    }
    return 0;
}

class Registry : public ::testing::Test {
  protected:
    testsupport::XdgFolders xdg;

    void install(const std::string& id) { xdg.writeDesktopEntry("share2", id, "browser %u"); }
    void associate(const std::string& listPath, const std::string& group, const std::string& ids) {
        xdg.write(listPath, "[" + group + "]\ntext/plain=other.desktop\ntext/html=" + ids + "\n");
    }
};

TEST_F(Registry, HtmlKeyHoldsTheFirstInstalledDefaultInFolderOrder) {
    for (const char* id : {"home.desktop", "etc1.desktop", "etc2.desktop", "data.desktop",
                           "share1.desktop", "share2.desktop", "added.desktop"}) {
        install(id);
    }
    associate("share2/applications/mimeapps.list", "Default Applications", "share2.desktop");
    associate("share1/applications/mimeapps.list", "Default Applications", "share1.desktop");
    associate("data/applications/mimeapps.list", "Default Applications", "data.desktop");
    associate("etc2/mimeapps.list", "Default Applications", "etc2.desktop");
    associate("etc1/mimeapps.list", "Default Applications", "etc1.desktop");
    associate("config/mimeapps.list", "Added Associations", "added.desktop");
    EXPECT_EQ(defaultText(".html"), u"etc1.desktop");

    // A listed entry that is not installed is passed over, within a list and across lists.
    associate("config/mimeapps.list", "Default Applications", "missing.desktop;home.desktop");
    EXPECT_EQ(defaultText(".html"), u"home.desktop");
    associate("config/mimeapps.list", "Default Applications", "missing.desktop");
    EXPECT_EQ(defaultText(".html"), u"etc1.desktop");

    // The current desktop's own list comes before the general one of the same folder.
    associate("config/gnome-mimeapps.list", "Default Applications", "share1.desktop");
    xdg.set("XDG_CURRENT_DESKTOP", "X-Cinnamon:GNOME");
    EXPECT_EQ(defaultText(".HTML"), u"share1.desktop");
}

TEST_F(Registry, WithoutDefaultsAddedAssociationsThenTheCacheDecide) {
    for (const char* id : {"added.desktop", "cached.desktop", "later.desktop"}) {
        install(id);
    }
    xdg.write("share2/applications/mimeinfo.cache",
              "[MIME Cache]\ntext/html=gone.desktop;cached.desktop;\n");
    EXPECT_EQ(defaultText(".html"), u"cached.desktop");

    associate("share1/applications/mimeapps.list", "Added Associations", "later.desktop");
    EXPECT_EQ(defaultText(".html"), u"later.desktop");

    associate("etc2/mimeapps.list", "Added Associations", "added.desktop");
    EXPECT_EQ(defaultText(".html"), u"added.desktop");

    // A removal hides the association in every list read after it, not before it.
    xdg.write("etc1/mimeapps.list",
              "[Removed Associations]\ntext/html=added.desktop;later.desktop\n");
    EXPECT_EQ(defaultText(".html"), u"cached.desktop");
    xdg.write("etc1/mimeapps.list", "[Added Associations]\ntext/html=later.desktop\n"
                                    "[Removed Associations]\ntext/html=later.desktop\n");
    EXPECT_EQ(defaultText(".html"), u"later.desktop");
}

TEST_F(Registry, DesktopEntriesAreFoundByTheirIdInTheFirstFolderThatHasThem) {
    xdg.writeDesktopEntry("share2", "vendor/web.desktop", "/opt/vendor/web %U");
    EXPECT_EQ(defaultText("vendor-web.desktop\\shell\\open\\command"),
              u"\"/opt/vendor/web\" \"%1\"");

    xdg.writeDesktopEntry("share1", "vendor-web.desktop", "/usr/bin/nearer %u");
    EXPECT_EQ(defaultText("vendor-web.desktop\\Shell\\Open\\Command"),
              u"\"/usr/bin/nearer\" \"%1\"");

    // An entry hidden in a nearer folder deletes the farther ones.
    xdg.writeDesktopEntry("data", "vendor-web.desktop", "/usr/bin/hidden %u", "Hidden=true\n");
    EXPECT_EQ(errorCodeOf([] { ClassesRootKey("vendor-web.desktop\\shell\\open\\command"); }),
              ENOENT);
}

TEST_F(Registry, LinkedFoldersAreWalkedOnceSoLinkLoopsEnd) {
    namespace fs = std::filesystem;
    const fs::path applications = xdg.root() / "share1/applications";
    xdg.writeDesktopEntry("share1", "vendor/web.desktop", "/usr/bin/web %u");
    // Links back to the top and to the folder itself, several of each, so that a walk that
    // followed them would branch without end.
    for (int i = 0; i < 4; ++i) {
        fs::create_directory_symlink(applications,
                                     applications / "vendor" / ("up" + std::to_string(i)));
        fs::create_directory_symlink(applications / "vendor",
                                     applications / "vendor" / ("self" + std::to_string(i)));
    }
    // A folder from elsewhere, linked in: its entries are named after the link.
    xdg.write("elsewhere/tool.desktop", "[Desktop Entry]\nExec=/usr/bin/tool %u\n");
    fs::create_directory_symlink(xdg.root() / "elsewhere", applications / "linked");
    // A link to nothing, named like an entry, is passed over.
    fs::create_symlink(xdg.root() / "nowhere", applications / "aaa.desktop");
    xdg.writeDesktopEntry("share2", "later.desktop", "/usr/bin/later %u");

    const std::pair<std::string, std::u16string> found[] = {
        {"vendor-web.desktop", uR"("/usr/bin/web" "%1")"},
        {"linked-tool.desktop", uR"("/usr/bin/tool" "%1")"},
        {"later.desktop", uR"("/usr/bin/later" "%1")"},
    };
    for (const auto& [id, openCommand] : found) {
        EXPECT_EQ(defaultText(id + "\\shell\\open\\command"), openCommand) << id;
    }
    // The folders behind the loops were entered once, by their first way in.
    for (const char* id :
         {"vendor-up0-vendor-web.desktop", "vendor-self1-web.desktop", "aaa.desktop"}) {
        EXPECT_EQ(errorCodeOf([id] { ClassesRootKey(std::string(id) + "\\shell\\open\\command"); }),
                  ENOENT)
            << id;
    }

    associate("config/mimeapps.list", "Default Applications",
              "vendor-up1-vendor-web.desktop;unknown.desktop;later.desktop");
    EXPECT_EQ(defaultText(".html"), u"later.desktop");
}

TEST_F(Registry, ExecLinesBecomeWindowsOpenCommands) {
    const struct {
        std::string exec;
        std::u16string openCommand;
    } cases[] = {
        {"firefox %u", uR"("firefox" "%1")"},
        {"/usr/bin/browser --new-window %U", uR"("/usr/bin/browser" --new-window "%1")"},
        {"\"/opt/my browser/run\" %f", uR"("/opt/my browser/run" "%1")"},
        {"\"/opt/my\\sbrowser/run\" %F", uR"("/opt/my browser/run" "%1")"},
        {"/opt/my\\sbrowser %F", uR"("/opt/my" browser "%1")"},
        {"browser %i %c %k --url=%u", uR"("browser" --url=%1)"},
        {"browser \"say \\\\\"hi\\\\\"\" 100%%", uR"("browser" "say \"hi\"" 100%)"},
        {"browser", uR"("browser")"},
        {"  spaced   %u  ", uR"("spaced" "%1")"},
        {"браузер %u", u"\"браузер\" \"%1\""},
        {"/opt/a\\\\b\\\\c %u", uR"("/opt/a\b\c" "%1")"},
        {"\"/opt/a\\\\\\\\b\" %u", uR"("/opt/a\b" "%1")"},
    };
    for (const auto& each : cases) {
        xdg.writeDesktopEntry("share2", "case.desktop", each.exec);
        EXPECT_EQ(defaultText("case.desktop\\shell\\open\\command"), each.openCommand) << each.exec;
    }
}

// The reader of an open command takes the program as the text between its first two double
// quotes, and Windows splits the command the same way only when no backslash comes before the
// closing quote. A program that cannot stand there as it is gives no open command.
TEST_F(Registry, AProgramHoldingAQuoteOrEndingInABackslashIsAMissingValue) {
    // Exec values as the desktop file holds them, and the program that each one names.
    const std::pair<std::string, std::string> cases[] = {
        {R"("/tmp/a\"b" %u)", R"(/tmp/a"b)"}, // the key file keeps \", the Exec quoting resolves it
        {R"("/tmp/a\\"b" %u)", R"(/tmp/a"b)"},   {R"("/tmp/a\\\\\\"b" %u)", R"(/tmp/a\"b)"},
        {R"("\\"quoted\\"" %u)", R"("quoted")"}, {R"("/tmp/dir\\\\" %u)", R"(/tmp/dir\)"},
        {R"(/tmp/dir\\ %u)", R"(/tmp/dir\)"},    {R"(\\)", R"(\)"},
    };
    for (const auto& [exec, program] : cases) {
        xdg.writeDesktopEntry("share2", "case.desktop", exec);
        ClassesRootKey key("case.desktop\\shell\\open\\command");
        EXPECT_EQ(errorCodeOf([&] { key.defaultValueType(); }), ENOENT) << program;
        EXPECT_EQ(errorCodeOf([&] { key.readDefaultValue(); }), ENOENT) << program;
    }
}

TEST_F(Registry, MissingKeysAndValuesFailWithNotFound) {
    EXPECT_EQ(errorCodeOf([] { ClassesRootKey(".html"); }), ENOENT);
    EXPECT_EQ(errorCodeOf([] { ClassesRootKey("\\shell\\open\\command"); }), ENOENT);
    EXPECT_EQ(errorCodeOf([] { ClassesRootKey("absent.desktop\\shell\\open\\command"); }), ENOENT);
    EXPECT_EQ(errorCodeOf([] { ClassesRootKey(".txt"); }), ENOENT);

    // Associated with an entry that is not installed: the key is missing.
    associate("config/mimeapps.list", "Default Applications", "absent.desktop");
    EXPECT_EQ(errorCodeOf([] { ClassesRootKey(".html"); }), ENOENT);

    // An entry without an Exec line has the key but no default value.
    xdg.write("data/applications/noexec.desktop", "[Desktop Entry]\nType=Application\n");
    ClassesRootKey key("noexec.desktop\\shell\\open\\command");
    EXPECT_EQ(errorCodeOf([&] { key.defaultValueType(); }), ENOENT);
    EXPECT_EQ(errorCodeOf([&] { key.readDefaultValue(); }), ENOENT);

    // A file that is no desktop entry is not installed.
    xdg.write("data/applications/broken.desktop", "Exec=browser %u\n");
    EXPECT_EQ(errorCodeOf([] { ClassesRootKey("broken.desktop\\shell\\open\\command"); }), ENOENT);
}

TEST_F(Registry, UnsetOrRelativeFoldersFallBackToTheDefaultsBelowHome) {
    xdg.unset("XDG_CONFIG_HOME");
    xdg.set("XDG_DATA_HOME", "relative/data");
    xdg.writeDesktopEntry("home/.local/share", "local.desktop", "local %u");
    xdg.write("home/.config/mimeapps.list", "[Default Applications]\ntext/html=local.desktop\n");
    EXPECT_EQ(defaultText(".html"), u"local.desktop");
    EXPECT_EQ(defaultText("local.desktop\\shell\\open\\command"), uR"("local" "%1")");
}

} // namespace
