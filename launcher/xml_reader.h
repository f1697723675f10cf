// A small XML reader for the launcher's configuration file.
//
// It reads what the launcher has always accepted, which a strict XML parser would reject: comments,
// CDATA sections and inner tags inside an element are kept in its text, a bare "&" stays as it is,
// and whatever follows the root's end tag is never looked at. Readers share one position in the
// text: a start-tag handler gets a reader for its element and runs it, and the calling reader goes
// on behind the end tag where that run stopped.
#pragma once

#include "platform/errors.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kerrow {

// A tag that cannot be read; the message is the tag's text from its "<" up to where reading
// stopped.
class TagError : public platform::Error {
  public:
    using Error::Error;
};

// A stray end tag, or a comment, CDATA section, declaration or processing instruction that the text
// ends inside.
class MalformedXmlError : public platform::Error {
  public:
    using Error::Error;
};

using XmlAttributes = std::map<std::string, std::string, std::less<>>;

// Replaces the predefined entities and valid numeric character references; every other "&" stays.
std::string decodeXmlText(std::string_view raw);

// An element as an end-tag handler receives it, valid for the length of the call. Nothing is
// copied or decoded unless the handler asks: an end tag may come again and again for one start
// tag, and the text between them grows with every one.
struct XmlElement {
    std::string_view name;
    const XmlAttributes& attributes;
    std::string_view rawText; // everything between the start tag and the end tag, tags included

    std::string text() const { return decodeXmlText(rawText); }
};

class XmlReader {
  public:
    using StartHandler = std::function<void(XmlReader&)>;
    using EndHandler = std::function<void(const XmlElement&)>;

    // A reader for the whole text, positioned behind its first tag, the root. A text without a tag
    // gives a reader whose run does nothing. The text must outlive the reader.
    static XmlReader document(std::string_view text);

    void onStart(std::string name, StartHandler handler);
    void onEnd(std::string name, EndHandler handler);

    // Scans from the shared position up to the end tag that closes this reader's own element, or
    // to the end of the text, calling the handlers as their tags are met.
    void run();

  private:
    struct Position {
        std::string_view text;
        std::size_t offset = 0;
    };
    struct StartTag {
        std::string_view name;
        XmlAttributes attributes;
        std::size_t contentBegin = 0;
    };

    XmlReader(std::shared_ptr<Position> position, std::optional<StartTag> own, bool hasContent);

    void startElement(std::string_view name, XmlAttributes attributes);
    bool endElement(std::string_view name, std::size_t tagBegin); // true when the run ends
    void emptyElement(std::string_view name, XmlAttributes attributes);

    std::shared_ptr<Position> position_;
    std::optional<StartTag> own_;
    bool hasContent_;
    std::map<std::string_view, StartTag, std::less<>> recentStarts_;
    std::map<std::string, StartHandler, std::less<>> startHandlers_;
    std::map<std::string, EndHandler, std::less<>> endHandlers_;
};

} // namespace kerrow
