/*
 * Tests kerrow::readEntries and the XmlReader beneath it by table: each row feeds configuration
 * text in and compares the cmd and args collected, or the exception type and message raised. The
 * tables pin down the launcher's lenient reading rules: which App elements give entries, how
 * repeated and unmatched tags behave, how entities are decoded, and where reading stops. One test
 * drives XmlReader directly to check what an end-tag handler receives.
 */
#include "app.h"
#include "xml_reader.h"

#include "testsupport/expect_throw.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>; // cmd, args

// Flattens the shared App entries to (cmd, args) pairs so that EXPECT_EQ can compare and print
// whole lists.
Entries read(std::string_view text) {
    Entries entries;
    for (const auto& app : kerrow::readEntries(text)) {
        entries.emplace_back(app->cmd, app->args);
    }
    return entries;
}

// One table row: a label streamed into the failure output, the input text and the expected entries
// in order.
struct EntriesCase {
    const char* what;
    std::string text;
    Entries entries;
};

// Several rows follow from how XmlReader pairs tags: an end tag closes the latest start of its
// name and that start stays, so "<Cmd>a</Cmd>b</Cmd>" yields "a" and then "a</Cmd>b", and the
// later text wins. A nested App's end tag is the first "</App>" the outer entry's reader meets, so
// it ends that entry with cmd "b", and the following "<Cmd>c</Cmd>" belongs to no entry.
// References such as "&#55296;" stay because 55296 is 0xD800, outside isXmlCharacter's ranges.
const EntriesCase entriesCases[] = {
    {"worked example",
     "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
     "<Launch>\n"
     "  <App><Cmd>notepad.exe</Cmd><Args>C:\\notes\\list.txt</Args></App>\n"
     "  <App name=\"second\"><Cmd>echo one &amp;&amp; echo two</Cmd></App>\n"
     "  <Group><!-- more --><App><Cmd>calc.exe</Cmd><Args></Args></App></Group>\n"
     "</Launch>\n",
     {{"notepad.exe", "C:\\notes\\list.txt"}, {"echo one && echo two", ""}, {"calc.exe", ""}}},
    {"empty text", "", {}},
    {"only blanks and text", " \n\t some text ", {}},
    {"root without App", "<Launch><Cmd>x</Cmd></Launch>", {}},
    {"prolog before the root",
     "\xEF\xBB\xBF<?xml version=\"1.0\"?><!DOCTYPE Launch><!-- c --><![CDATA[<App>]]>"
     "<Launch><App><Cmd>a</Cmd></App></Launch>",
     {{"a", ""}}},
    {"root named App gives no entry, an App inside it does",
     "<App><Cmd>outer</Cmd><App><Cmd>inner</Cmd></App></App>",
     {{"inner", ""}}},
    {"App inside another element", "<L><Group><App><Cmd>a</Cmd></App></Group></L>", {{"a", ""}}},
    {"App after an empty-element root", "<L/><App><Cmd>a</Cmd></App>", {{"a", ""}}},
    {"App after a root written as an end tag", "</L><App><Cmd>a</Cmd></App>", {{"a", ""}}},
    {"empty-element App", "<L><App/><App name=\"x\" /></L>", {{"", ""}, {"", ""}}},
    {"empty-element Cmd empties cmd", "<L><App><Cmd>a</Cmd><Cmd/></App></L>", {{"", ""}}},
    {"later Cmd and Args win",
     "<L><App><Cmd>a</Cmd><Args>1</Args><Cmd>b</Cmd><Args>2</Args></App></L>",
     {{"b", "2"}}},
    {"Args without Cmd", "<L><App><Args>x</Args></App></L>", {{"", "x"}}},
    {"Cmd and Args at any depth inside App",
     "<L><App><Group><Cmd>a</Cmd><Deeper><Args>b</Args></Deeper></Group></App></L>",
     {{"a", "b"}}},
    {"Cmd and Args outside App are ignored",
     "<L><Cmd>a</Cmd><App><Args>b</Args></App></L>",
     {{"", "b"}}},
    {"names are case-sensitive",
     "<L><app><Cmd>a</Cmd></app><App><CMD>b</CMD></App></L>",
     {{"", ""}}},
    {"second Cmd end tag without a start tag",
     "<L><App><Cmd>a</Cmd>b</Cmd></App></L>",
     {{"a</Cmd>b", ""}}},
    {"comment inside Cmd stays",
     "<L><App><Cmd>notepad<!-- x --></Cmd></App></L>",
     {{"notepad<!-- x -->", ""}}},
    {"CDATA inside Cmd stays",
     "<L><App><Cmd><![CDATA[a</Cmd>&amp;]]></Cmd></App></L>",
     {{"<![CDATA[a</Cmd>&]]>", ""}}},
    {"inner tags stay",
     "<L><App><Cmd>a<b x=\"1\">c</b><br/></Cmd></App></L>",
     {{"a<b x=\"1\">c</b><br/>", ""}}},
    {"a<b> opens an element named b", "<L><App><Cmd>a<b></Cmd></App></L>", {{"a<b>", ""}}},
    {"predefined entities",
     "<L><App><Cmd>&amp;&amp; &quot;&apos;&lt;&gt;</Cmd></App></L>",
     {{"&& \"'<>", ""}}},
    {"each text decoded once", "<L><App><Cmd>&amp;lt;</Cmd></App></L>", {{"&lt;", ""}}},
    {"bare ampersand and unknown entities stay",
     "<L><App><Cmd>a & b &nbsp; &AMP; &</Cmd></App></L>",
     {{"a & b &nbsp; &AMP; &", ""}}},
    {"numeric references",
     "<L><App><Cmd>&#65;&#x42;&#x4a;&#233;&#x10FFFF;&#9;</Cmd></App></L>",
     {{"ABJ\xC3\xA9\xF4\x8F\xBF\xBF\t", ""}}},
    {"numeric references that stay as written",
     "<L><App><Cmd>&#X41; &#65 &#0; &#; &#x; &#xG; &#55296; &#65534; &#1114112; "
     "&#99999999999999999999999;</Cmd></App></L>",
     {{"&#X41; &#65 &#0; &#; &#x; &#xG; &#55296; &#65534; &#1114112; &#99999999999999999999999;",
       ""}}},
    {"leading and trailing blanks stay",
     "<L><App><Cmd> \t a \r\n</Cmd><Args>\n b </Args></App></L>",
     {{" \t a \r\n", "\n b "}}},
    {"double-quoted attributes are accepted",
     "<L a=\"1\" b = \"x&gt;y\" a=\"2\"><App id=\"one\"><Cmd c=\"'\">a</Cmd></App></L>",
     {{"a", ""}}},
    {"text after the root's end tag is not read",
     "<L><App><Cmd>a</Cmd></App></L><App><Cmd>b</Cmd></App></Stray><!-- open",
     {{"a", ""}}},
    {"a nested element named like the root ends the reading",
     "<L><Group><L></L><App><Cmd>a</Cmd></App></Group></L>",
     {}},
    {"the root's name inside App does not end the reading",
     "<L><App><L></L><Cmd>a</Cmd></App><App><Cmd>b</Cmd></App></L>",
     {{"a", ""}, {"b", ""}}},
    {"App inside App fills the outer entry and ends it",
     "<L><App><Cmd>a</Cmd><App><Cmd>b</Cmd></App><Cmd>c</Cmd></App><App><Args>d</Args></App></L>",
     {{"b", ""}, {"", "d"}}},
    {"file ends inside App after its Cmd", "<L><App><Cmd>a</Cmd><Args>b", {{"a", ""}}},
    {"file ends inside the root", "<L><App><Cmd>a</Cmd></App>", {{"a", ""}}},
    {"invalid UTF-8 is not looked at while reading",
     "<L><App><Cmd>\xFF\xFE</Cmd></App></L>",
     {{"\xFF\xFE", ""}}},
};

// Each row is checked on its own; the label names the failing row in the output.
TEST(ConfigReadingTest, CollectsEntries) {
    for (const EntriesCase& c : entriesCases) {
        EXPECT_EQ(read(c.text), c.entries) << c.what;
    }
}

// Concatenates text times times, reserving the full size first; every call here passes a positive
// count.
std::string repeated(std::string_view text, int times) {
    std::string result;
    result.reserve(text.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

// Each end tag of an element ends it again, and its text then reaches back to the last start tag
// of its name: the entries are those of the last end tag.
TEST(ConfigReadingTest, ManyEndTagsForOneStartTag) {
    // With count end tags after one start tag, the last end tag's text holds the count - 1 before
    // it; for count 3 the cmd would be "</Cmd></Cmd>".
    constexpr int count = 200000;
    const std::string endTags = repeated("</Cmd>", count);
    const std::string cmdText = repeated("</Cmd>", count - 1);
    // The leading "&amp;" decodes once to "&" while the end tags stay raw, and the root is never
    // closed, so the second case stops at the end of the text. In the third, Args and Cmd each
    // keep count - 1 end tags, and the entry after them is still read.
    const EntriesCase cases[] = {
        {"plain", "<R><App><Cmd>" + endTags, {{cmdText, ""}}},
        {"attributes and entities",
         "<R><App><Cmd a=\"&amp;\" b=\"2\">&amp;" + endTags + "<Args>x&lt;</Args></App>",
         {{"&" + cmdText, "x<"}}},
        {"Args as well, and an entry after them",
         "<R><App><Args>" + repeated("</Args>", count) + "<Cmd>c" + endTags +
             "</App><App><Cmd>next</Cmd></App></R>",
         {{"c" + cmdText, repeated("</Args>", count - 1)}, {"next", ""}}},
    };
    for (const EntriesCase& c : cases) {
        EXPECT_EQ(read(c.text), c.entries) << c.what;
    }
}

struct TagErrorCase {
    const char* what;
    std::string text;
    std::string message;
};

// readTag reads an attribute name up to "=" or a blank, so it runs through ">" and later tags: in
// "a < b" and the NUL case the name reaches the end of the text, and the message holds everything
// from the "<" on. A missing closing quote also carries the rest of the text; other failures stop
// just before the offending character, so "<App name >" gives "<App name " and name='x' stops
// before the quote.
const TagErrorCase tagErrorCases[] = {
    {"single-quoted attribute", "<L><App name='x'><Cmd>a</Cmd></App></L>", "<App name="},
    {"attribute without =", "<L><App name ><Cmd>a</Cmd></App></L>", "<App name "},
    {"value without closing quote", "<L><App name=\"x><Cmd>a</Cmd></App></L>",
     "<App name=\"x><Cmd>a</Cmd></App></L>"},
    {"/ in an end tag", "<L><App></App/></L>", "</App"},
    {"no > after /", "<L><App/ ></L>", "<App/"},
    {"a < b in a command", "<L><App><Cmd>a < b</Cmd></App></L>", "< b</Cmd></App></L>"},
    {"text ends inside a tag", "<L><App", "<App"},
    {"text ends inside the root tag", "<Launch", "<Launch"},
    {"NUL bytes are kept", std::string("<L><a b\0c>", 10), std::string("<a b\0c>", 7)},
};

TEST(ConfigReadingTest, TagErrorsCarryTheTagUpToTheFailure) {
    for (const TagErrorCase& c : tagErrorCases) {
        EXPECT_THROW_MSG(read(c.text), kerrow::TagError, c.message) << c.what;
    }
}

struct MalformedCase {
    const char* what;
    std::string text;
    std::string message;
};

const MalformedCase malformedCases[] = {
    {"stray end tag", "<L>\n</Group><App><Cmd>a</Cmd></App></L>",
     "Malformed XML: end tag </Group> on line 2 has no start tag"},
    {"App left open before the root's end tag", "<L><App><Cmd>a</Cmd></L>",
     "Malformed XML: end tag </L> on line 1 has no start tag"},
    {"end tag of an element opened outside App", "<L><Group><App></Group></App></L>",
     "Malformed XML: end tag </Group> on line 1 has no start tag"},
    {"comment left open", "<L><App><Cmd>a<!-- b</Cmd></App></L>",
     "Malformed XML: comment on line 1 is not closed before the end of the file"},
    {"comment left open before the root", "\n\n<!-- <L></L>",
     "Malformed XML: comment on line 3 is not closed before the end of the file"},
    {"CDATA left open", "<L><![CDATA[ </L>",
     "Malformed XML: CDATA section on line 1 is not closed before the end of the file"},
    {"declaration left open", "<!DOCTYPE L",
     "Malformed XML: declaration on line 1 is not closed before the end of the file"},
    {"processing instruction left open", "<L><?pi x>",
     "Malformed XML: processing instruction on line 1 is not closed before the end of the file"},
};

TEST(ConfigReadingTest, MalformedFilesAreErrors) {
    for (const MalformedCase& c : malformedCases) {
        EXPECT_THROW_MSG(read(c.text), kerrow::MalformedXmlError, c.message) << c.what;
    }
}

// An end handler gets the element's name, its attributes with values already decoded, and text()
// decoded on request; the empty element "<Item b="3"/>" arrives with empty text.
TEST(XmlReaderTest, EndHandlerGetsNameAttributesAndText) {
    std::string text = "<L><Item a=\"1&amp;2\">x &lt; y</Item><Item b=\"3\"/></L>";
    kerrow::XmlReader document = kerrow::XmlReader::document(text);
    std::vector<std::string> seen;
    document.onEnd("Item", [&](const kerrow::XmlElement& element) {
        std::string attributes;
        for (const auto& [name, value] : element.attributes) {
            attributes += name + "=" + value + ";";
        }
        seen.push_back(std::string(element.name) + "|" + attributes + "|" + element.text());
    });
    document.run();
    EXPECT_EQ(seen, (std::vector<std::string>{"Item|a=1&2;|x < y", "Item|b=3;|"}));
}

} // namespace
