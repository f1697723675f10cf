/*
 * Reads configuration text through a tree of readers that share one offset. document passes over
 * text and markup up to the first tag and makes the root reader; run then walks from the shared
 * offset, skipping comments and similar markup, reading each tag with readTag and dispatching by
 * kind. A start tag becomes the latest start of its name and, when a handler is registered for it,
 * gets a child reader that the handler may run. An end tag pairs with the latest start of its
 * name, hands the raw text between them to its handler, and ends the run when it names the
 * reader's own element.
 */
#include "xml_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace kerrow {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\r' || c == '\n' || c == '\f';
}

// One-based line of offset: one plus the newlines before it, so any offset on the first line gives
// 1. It is only counted when an error is raised.
std::size_t lineOf(std::string_view text, std::size_t offset) {
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + offset, '\n'));
}

// Markup that is skipped as a whole, with the sequence that closes it.
struct SkippedMarkup {
    std::string_view opening;
    std::string_view closing;
    const char* what;
};

// Tried in this order: "<!--" and "<![CDATA[" before the plain "<!" of a declaration.
constexpr std::array<SkippedMarkup, 4> skippedMarkup{{
    {"<!--", "-->", "comment"},
    {"<![CDATA[", "]]>", "CDATA section"},
    {"<!", ">", "declaration"},
    {"<?", "?>", "processing instruction"},
}};

// Skips a comment, CDATA section, declaration or processing instruction at the offset. Returns
// false when none starts there.
bool skipMarkup(std::string_view text, std::size_t& offset) {
    std::string_view rest = text.substr(offset);
    if (rest.size() < 2 || (rest[1] != '!' && rest[1] != '?')) {
        return false; // a tag: the common case, settled without comparing every opening
    }
    for (const SkippedMarkup& markup : skippedMarkup) {
        if (!rest.starts_with(markup.opening)) {
            continue;
        }
        // The search starts behind the opening, so "<!-->" is not closed by its own dashes and
        // "<?>" needs a later "?>".
        std::size_t close = text.find(markup.closing, offset + markup.opening.size());
        if (close == std::string_view::npos) {
            throw MalformedXmlError("Malformed XML: " + std::string(markup.what) + " on line " +
                                    std::to_string(lineOf(text, offset)) +
                                    " is not closed before the end of the file");
        }
        offset = close + markup.closing.size();
        return true;
    }
    return false;
}

enum class TagKind { start, end, empty };

struct Tag {
    TagKind kind = TagKind::start;
    std::string_view name;
    XmlAttributes attributes;
};

// Reads the tag whose "<" is at the offset and leaves the offset behind its ">".
Tag readTag(std::string_view text, std::size_t& offset) {
    // The error message spans from this "<" to the stopping point; offset itself is only moved
    // once the whole tag has been read.
    const std::size_t begin = offset;
    std::size_t at = offset + 1;
    auto fail = [&](std::size_t stop) -> TagError {
        return TagError(std::string(text.substr(begin, stop - begin)));
    };
    auto skipBlanks = [&] {
        while (at < text.size() && isBlank(text[at])) {
            ++at;
        }
    };

    Tag tag;
    if (at < text.size() && text[at] == '/') {
        tag.kind = TagKind::end;
        ++at;
    }
    const std::size_t nameBegin = at;
    // The name ends at "/", ">" or a blank and may be empty, as in "< b", which then goes on to
    // attribute reading.
    while (at < text.size() && text[at] != '/' && text[at] != '>' && !isBlank(text[at])) {
        ++at;
    }
    tag.name = text.substr(nameBegin, at - nameBegin);
    skipBlanks();

    while (at < text.size() && text[at] != '>' && text[at] != '/') {
        const std::size_t attributeBegin = at;
        // An attribute name ends only at "=" or a blank, so in "<a b>" it runs through ">" to the
        // end of the text, which the error then carries.
        while (at < text.size() && text[at] != '=' && !isBlank(text[at])) {
            ++at;
        }
        std::string attribute(text.substr(attributeBegin, at - attributeBegin));
        skipBlanks();
        if (at >= text.size() || text[at] != '=') {
            throw fail(at);
        }
        ++at;
        skipBlanks();
        if (at >= text.size() || text[at] != '"') {
            throw fail(at);
        }
        ++at;
        std::size_t close = text.find('"', at);
        if (close == std::string_view::npos) {
            throw fail(text.size());
        }
        // Values are decoded at once; a repeated attribute name keeps the last value.
        tag.attributes[std::move(attribute)] = decodeXmlText(text.substr(at, close - at));
        at = close + 1;
        skipBlanks();
    }

    if (at < text.size() && text[at] == '/') {
        if (tag.kind == TagKind::end) {
            throw fail(at);
        }
        tag.kind = TagKind::empty;
        ++at;
    }
    if (at >= text.size() || text[at] != '>') {
        throw fail(at);
    }
    offset = at + 1;
    return tag;
}

// Allowed XML character codes: tab, line feed, carriage return and ranges that leave out the other
// control codes, the surrogates 0xD800 to 0xDFFF, and 0xFFFE and 0xFFFF.
bool isXmlCharacter(std::uint32_t code) {
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// Encodes code, which must not exceed 0x10FFFF, in one to four UTF-8 bytes; for 0xE9 the bytes are
// 0xC0|3 = 0xC3 and 0x80|0x29 = 0xA9.
void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

int digitValue(char c, bool hexadecimal) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (hexadecimal && c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (hexadecimal && c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Reads "&#...;" at the start of the text. Returns the length of the reference, or 0 when it does
// not count as one.
std::size_t readCharacterReference(std::string_view text, std::uint32_t& code) {
    if (!text.starts_with("&#")) {
        return 0;
    }
    std::size_t at = 2;
    const bool hexadecimal = at < text.size() && text[at] == 'x';
    if (hexadecimal) {
        ++at;
    }
    const std::uint32_t base = hexadecimal ? 16 : 10;
    const std::size_t digitsBegin = at;
    std::uint32_t value = 0;
    bool tooLarge = false;
    for (int digit; at < text.size() && (digit = digitValue(text[at], hexadecimal)) >= 0; ++at) {
        value = value * base + static_cast<std::uint32_t>(digit);
        // Once past 0x10FFFF the value is pinned at 0x110000, so the next step is at most 0x110000
        // * 16 + 15, well inside 32 bits.
        if (value > 0x10FFFF) {
            tooLarge = true;
            value = 0x110000; // keeps the arithmetic bounded however many digits follow
        }
    }
    // Rejected without digits, without the closing ";", above 0x10FFFF or outside isXmlCharacter;
    // "&#x42;" passes, giving code 0x42 and length 6.
    if (at == digitsBegin || at >= text.size() || text[at] != ';' || tooLarge ||
        !isXmlCharacter(value)) {
        return 0;
    }
    code = value;
    return at + 1;
}

struct NamedEntity {
    std::string_view written;
    char character;
};

constexpr std::array<NamedEntity, 5> namedEntities{{
    {"&amp;", '&'},
    {"&quot;", '"'},
    {"&apos;", '\''},
    {"&lt;", '<'},
    {"&gt;", '>'},
}};

} // namespace

std::string decodeXmlText(std::string_view raw) {
    std::size_t ampersand = raw.find('&');
    if (ampersand == std::string_view::npos) {
        return std::string(raw);
    }
    std::string out(raw.substr(0, ampersand));
    out.reserve(raw.size());
    std::size_t at = ampersand;
    // Scans left to right once and never rescans its output, so "&amp;lt;" gives "&lt;"; runs
    // without "&" are appended whole.
    while (at < raw.size()) {
        if (raw[at] != '&') {
            std::size_t next = std::min(raw.find('&', at), raw.size());
            out.append(raw.substr(at, next - at));
            at = next;
            continue;
        }
        std::string_view rest = raw.substr(at);
        auto named =
            std::find_if(namedEntities.begin(), namedEntities.end(),
                         [&](const NamedEntity& e) { return rest.starts_with(e.written); });
        std::uint32_t code = 0;
        if (named != namedEntities.end()) {
            out += named->character;
            at += named->written.size();
        } else if (std::size_t length = readCharacterReference(rest, code); length > 0) {
            appendUtf8(out, code);
            at += length;
        } else {
            // An unrecognised "&" is kept and scanning resumes at the next character, so "&&amp;"
            // gives "&&".
            out += '&';
            ++at;
        }
    }
    return out;
}

XmlReader::XmlReader(std::shared_ptr<Position> position, std::optional<StartTag> own,
                     bool hasContent)
    : position_(std::move(position)), own_(std::move(own)), hasContent_(hasContent) {
    if (own_) {
        recentStarts_.emplace(own_->name, *own_);
    }
}

XmlReader XmlReader::document(std::string_view text) {
    auto position = std::make_shared<Position>(Position{text, 0});
    std::size_t& at = position->offset;
    // Text and skipped markup before the first tag are passed over; the first tag of any kind,
    // even an end or empty-element tag, becomes the root, and its content begins right behind it.
    while (at < text.size()) {
        if (text[at] != '<') {
            at = std::min(text.find('<', at), text.size());
        } else if (!skipMarkup(text, at)) {
            Tag root = readTag(text, at);
            StartTag own{root.name, std::move(root.attributes), at};
            return XmlReader(std::move(position), std::move(own), true);
        }
    }
    return XmlReader(std::move(position), std::nullopt, false);
}

void XmlReader::onStart(std::string name, StartHandler handler) {
    startHandlers_[std::move(name)] = std::move(handler);
}

void XmlReader::onEnd(std::string name, EndHandler handler) {
    endHandlers_[std::move(name)] = std::move(handler);
}

void XmlReader::run() {
    if (!hasContent_) {
        return;
    }
    const std::string_view text = position_->text;
    std::size_t& at = position_->offset;
    // Reaching the end of the text ends the run without error, even with elements still open.
    while (at < text.size()) {
        if (text[at] != '<') {
            at = std::min(text.find('<', at), text.size());
            continue;
        }
        if (skipMarkup(text, at)) {
            continue;
        }
        const std::size_t tagBegin = at;
        Tag tag = readTag(text, at);
        switch (tag.kind) {
        case TagKind::start:
            startElement(tag.name, std::move(tag.attributes));
            break;
        case TagKind::end:
            if (endElement(tag.name, tagBegin)) {
                return;
            }
            break;
        case TagKind::empty:
            emptyElement(tag.name, std::move(tag.attributes));
            break;
        }
    }
}

void XmlReader::startElement(std::string_view name, XmlAttributes attributes) {
    StartTag start{name, std::move(attributes), position_->offset};
    // Replaces any earlier start of the same name, so end tags pair with the latest one; the entry
    // is never removed, so every later end tag of the name pairs with it again.
    recentStarts_.insert_or_assign(name, start);
    if (auto handler = startHandlers_.find(name); handler != startHandlers_.end()) {
        // The inner reader moves the shared offset; when the handler returns, this reader goes on
        // from wherever the inner run stopped, or from behind the start tag if the handler did not
        // run it.
        XmlReader inner(position_, std::move(start), true);
        handler->second(inner);
    }
}

bool XmlReader::endElement(std::string_view name, std::size_t tagBegin) {
    // Only starts seen by this reader count, so an end tag of an element opened by an outer reader
    // raises here.
    auto start = recentStarts_.find(name);
    if (start == recentStarts_.end()) {
        throw MalformedXmlError("Malformed XML: end tag </" + std::string(name) + "> on line " +
                                std::to_string(lineOf(position_->text, tagBegin)) +
                                " has no start tag");
    }
    if (auto handler = endHandlers_.find(name); handler != endHandlers_.end()) {
        const std::size_t contentBegin = start->second.contentBegin;
        // Text runs from behind the start tag to this end tag's "<"; for "<Cmd>a</Cmd>b</Cmd>" the
        // two end tags give "a" and then "a</Cmd>b".
        handler->second(XmlElement{name, start->second.attributes,
                                   position_->text.substr(contentBegin, tagBegin - contentBegin)});
    }
    // Only the reader's own name ends the run, so a nested element of that name stops it too.
    return own_ && name == own_->name;
}

void XmlReader::emptyElement(std::string_view name, XmlAttributes attributes) {
    // An empty element is not recorded as a start, so an end tag after "<X/>" with no "<X>" still
    // raises; its inner reader has no content, so running it does nothing, and the end handler
    // gets empty text.
    if (auto handler = startHandlers_.find(name); handler != startHandlers_.end()) {
        XmlReader inner(position_, StartTag{name, attributes, position_->offset}, false);
        handler->second(inner);
    }
    if (auto handler = endHandlers_.find(name); handler != endHandlers_.end()) {
        handler->second(XmlElement{name, attributes, std::string_view()});
    }
}

} // namespace kerrow
