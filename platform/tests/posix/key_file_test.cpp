// The reader of files in the Desktop Entry format: groups, keys, escapes and lists, behind the
// Linux stand-in of the classes root.
#include "posix/key_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using platform::xdg::KeyFile;

// One parse case for key k in group G, where nullopt means the key is absent.
struct ValueCase {
    const char* what;
    std::string content;
    std::optional<std::string> raw;  // of [G] k
    std::optional<std::string> text; // the same with escapes resolved
};

// Blanks around key and value and a trailing CR are trimmed, but blanks inside the value are kept.
// Only the first of a repeated key counts. Unknown escapes and a final lone backslash survive
// stringValue as written.
const ValueCase valueCases[] = {
    {"plain", "[G]\nk=v\n", "v", "v"},
    {"blanks around key and value", "[G]\n \tk \t= \tv w \t\r\n", "v w", "v w"},
    {"CRLF line ends", "[G]\r\nk=v\r\n", "v", "v"},
    {"no line end at the end", "[G]\nk=v", "v", "v"},
    {"first of repeated keys counts", "[G]\nk=1\nk=2\n", "1", "1"},
    {"equals sign in the value", "[G]\nk=a=b\n", "a=b", "a=b"},
    {"empty value", "[G]\nk=\n", "", ""},
    {"escapes", "[G]\nk=a\\sb\\nc\\td\\re\\\\f\n", "a\\sb\\nc\\td\\re\\\\f", "a b\nc\td\re\\f"},
    {"unknown escape kept", "[G]\nk=a\\qb\n", "a\\qb", "a\\qb"},
    {"backslash at the end kept", "[G]\nk=a\\\n", "a\\", "a\\"},
    {"comment lines skipped", "[G]\n# k=x\nk=v\n", "v", "v"},
    {"key outside a group ignored", "k=x\n[G]\n", std::nullopt, std::nullopt},
    {"line without equals ignored", "[G]\nk\n", std::nullopt, std::nullopt},
    {"key in another group", "[H]\nk=v\n[G]\n", std::nullopt, std::nullopt},
    {"group opened twice collects both", "[G]\nj=1\n[H]\n[G]\nk=v\n", "v", "v"},
    {"keys are case-sensitive", "[G]\nK=v\n", std::nullopt, std::nullopt},
    {"empty file", "", std::nullopt, std::nullopt},
};

// Both readings come from one parse, so each case shows that only stringValue resolves escapes.
TEST(KeyFileTest, ValuesOfATableOfFiles) {
    for (const ValueCase& c : valueCases) {
        KeyFile file = KeyFile::parse(c.content);
        EXPECT_EQ(file.rawValue("G", "k"), c.raw) << c.what;
        EXPECT_EQ(file.stringValue("G", "k"), c.text) << c.what;
    }
}

// A group is named by exactly the text between the brackets, blanks included. A header with no
// closing bracket opens no group under either spelling.
TEST(KeyFileTest, GroupsAreKnownByTheirWholeName) {
    KeyFile file = KeyFile::parse("[Desktop Entry]\n[ spaced ]\n[broken\n");
    EXPECT_TRUE(file.hasGroup("Desktop Entry"));
    EXPECT_TRUE(file.hasGroup(" spaced "));
    EXPECT_FALSE(file.hasGroup("broken"));
    EXPECT_FALSE(file.hasGroup("[broken"));
}

struct ListCase {
    const char* value;
    std::vector<std::string> items;
};

// Empty items are dropped, so ;;a;;b;; gives a and b. An escaped semicolon stays inside its item.
// In c\\;d the backslash pair is one escaped backslash, so the semicolon still splits.
const ListCase listCases[] = {
    {"a;b;c;", {"a", "b", "c"}},
    {"a;b", {"a", "b"}},
    {";;a;;b;;", {"a", "b"}},
    {"a\\;b;c", {"a;b", "c"}},
    {"a\\sb;c\\\\;d", {"a b", "c\\", "d"}},
    {"", {}},
};

TEST(KeyFileTest, ListsSplitAtUnescapedSemicolons) {
    for (const ListCase& c : listCases) {
        KeyFile file = KeyFile::parse(std::string("[G]\nk=") + c.value + "\n");
        EXPECT_EQ(file.listValue("G", "k"), c.items) << c.value;
    }
    // A missing key gives an empty list, like an empty value.
    EXPECT_TRUE(KeyFile::parse("[G]\n").listValue("G", "k").empty());
}

// load of a nonexistent path must give an empty KeyFile rather than throw, since a throw would
// fail the test.
TEST(KeyFileTest, AMissingFileReadsAsEmpty) {
    KeyFile file = KeyFile::load("/no/such/folder/file.desktop");
    EXPECT_FALSE(file.hasGroup("Desktop Entry"));
}

} // namespace
