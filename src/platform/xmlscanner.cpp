/*
 * Checks and parses an XML document that arrives in blocks, and reports elements and text to an
 * XmlHandler as they complete. Each call to feed first validates the new bytes as UTF-8 characters
 * that XML allows, carrying a split character over to the next block. It then drops the bytes
 * already consumed, appends the new ones and runs parse. Parse reads the declaration once, then
 * steps through markup and text; each step either consumes bytes from pos_ or returns a Wait
 * saying it needs more. The open-element stack (open_, openStart_), the namespace prefixes and the
 * stop state persist between calls. Finish must follow the last feed; after any stop, every later
 * call returns false.
 */
#include "platform/xmlscanner.h"

#include <algorithm>
#include <cstring>

namespace kliniva::platform {

namespace {

// The four XML blank characters; other control characters are not blanks.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Any byte with the high bit counts as a name start, so every multibyte UTF-8 character is
// accepted in a name without checking its code point.
bool isNameStart(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
}

bool isNameChar(unsigned char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// A character that XML allows.
bool isXmlChar(std::uint32_t c)
{
    // Leaves out the surrogates 0xD800–0xDFFF and the two code points 0xFFFE and 0xFFFF.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// Encodes a code point as one to four bytes. For example, 0xE9 becomes 0xC3 0xA9. Callers pass
// only values up to 0x10FFFF.
void appendUtf8(std::string& out, std::uint32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

bool startsWith(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i]))
            return false;
    return true;
}

// The part after the first colon, so "x:row" gives "row". A name without a colon is returned
// whole.
std::string_view localName(std::string_view qualified)
{
    const std::size_t colon = qualified.find(':');
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

// The pseudo-attributes of an XML declaration's text (between "<?xml" and "?>"), in order;
// false when they are not well formed.
bool declarationAttributes(std::string_view d, std::vector<std::pair<std::string_view, std::string_view>>& out)
{
    // Each pseudo-attribute must be preceded by at least one blank, so text such as
    // version="1.0"encoding="x" fails at the second name. Reaching the end after blanks ends the
    // list successfully.
    std::size_t i = 0;
    while (true) {
        const std::size_t before = i;
        while (i < d.size() && isSpace(d[i]))
            ++i;
        if (i == d.size())
            return true;
        if (i == before)
            return false;
        const std::size_t name = i;
        while (i < d.size() && isNameChar((unsigned char)d[i]))
            ++i;
        const std::string_view n = d.substr(name, i - name);
        while (i < d.size() && isSpace(d[i]))
            ++i;
        if (n.empty() || i == d.size() || d[i] != '=')
            return false;
        ++i;
        while (i < d.size() && isSpace(d[i]))
            ++i;
        if (i == d.size() || (d[i] != '"' && d[i] != '\''))
            return false;
        const char quote = d[i++];
        // A value runs to the next quote of the same kind; there is no escaping inside it.
        const std::size_t close = d.find(quote, i);
        if (close == std::string_view::npos)
            return false;
        // The views point into `d`, so they live only as long as the text they came from.
        out.emplace_back(n, d.substr(i, close - i));
        i = close + 1;
    }
}

// The text of the reference `name` (between '&' and ';') appended to `out`; false for a
// reference XML does not know without a document type definition.
bool resolveReference(std::string_view name, std::string& out)
{
    // A character reference such as "#x41" or "#65" gives 'A'. An uppercase "#X41" is read as
    // decimal and fails on the 'X'.
    if (startsWith(name, "#")) {
        const bool hex = startsWith(name, "#x");
        const std::string_view digits = name.substr(hex ? 2 : 1);
        if (digits.empty())
            return false;
        std::uint32_t c = 0;
        for (const char d : digits) {
            int v = -1;
            if (d >= '0' && d <= '9')
                v = d - '0';
            else if (hex && d >= 'a' && d <= 'f')
                v = d - 'a' + 10;
            else if (hex && d >= 'A' && d <= 'F')
                v = d - 'A' + 10;
            if (v < 0)
                return false;
            c = c * (hex ? 16 : 10) + std::uint32_t(v);
            // The check after every digit keeps the running value below 0x10FFFF × 16 + 16, so the
            // unsigned value cannot wrap.
            if (c > 0x10FFFF)
                return false;
        }
        // Rejects references such as "#0" or "#xD800" that name a character XML forbids.
        if (!isXmlChar(c))
            return false;
        appendUtf8(out, c);
        return true;
    }
    // Only the five predefined entities are known.
    if (name == "lt")
        out += '<';
    else if (name == "gt")
        out += '>';
    else if (name == "amp")
        out += '&';
    else if (name == "apos")
        out += '\'';
    else if (name == "quot")
        out += '"';
    else
        return false;
    return true;
}

} // namespace

// Presents the current tag's attributes to the handler as offsets into buf_. It is good only
// during the startElement call, because the next tag clears attributes_ and the next feed erases
// consumed bytes from buf_.
class XmlScanner::Attributes final : public XmlAttributes {
public:
    explicit Attributes(const XmlScanner& s)
        : s_(s)
    {
    }
    int count() const override { return int(s_.attributes_.size()); }
    std::string_view qualifiedName(int i) const override
    {
        // The index is not range-checked; it must lie in [0, count()).
        const Attribute& a = s_.attributes_[std::size_t(i)];
        return std::string_view(s_.buf_.data() + a.name, a.nameLength);
    }
    // Gives the value with references resolved and blanks normalised, as decodeValue does it.
    void valueAt(int i, std::string& out) const override { s_.decodeValue(s_.attributes_[std::size_t(i)], out); }

private:
    const XmlScanner& s_;
};

// Keeps a reference to the handler, which must outlive the scanner.
XmlScanner::XmlScanner(XmlHandler& handler)
    : handler_(handler)
{
}

// Decides from the first bytes whether the document can be read as UTF-8. It returns false for
// UTF-16 marks, zero bytes, a declared encoding other than UTF-8, or a head that is still too
// short to tell. For example, "<?x" returns false, while "<a" and an empty head return true.
bool XmlScanner::isUtf8Document(std::string_view head)
{
    if (startsWith(head, "\xEF\xBB\xBF"))
        head.remove_prefix(3);
    if (head.size() >= 2) {
        const auto b0 = (unsigned char)head[0];
        const auto b1 = (unsigned char)head[1];
        // A zero among the first two bytes points to a UTF-16 or UTF-32 text without a mark, such
        // as "<\0?\0".
        if ((b0 == 0xFE && b1 == 0xFF) || (b0 == 0xFF && b1 == 0xFE) || b0 == 0 || b1 == 0)
            return false;
    }
    // The head does not start with "<?xml". It is refused only while it is a proper prefix of it.
    if (!startsWith(head, "<?xml"))
        return !startsWith(std::string_view("<?xml"), head) || head.empty();
    if (head.size() < 6)
        return false;
    if (!isSpace(head[5]))
        return true; // not a declaration; the scanner says what is wrong
    const std::size_t end = head.find("?>");
    if (end == std::string_view::npos)
        return false;
    std::vector<std::pair<std::string_view, std::string_view>> attrs;
    if (!declarationAttributes(head.substr(5, end - 5), attrs))
        return true; // malformed: the scanner refuses it
    // The first encoding pseudo-attribute decides, compared without case, so "utf-8" passes too. A
    // declaration without one means UTF-8.
    for (const auto& [name, value] : attrs)
        if (name == "encoding")
            return equalsNoCase(value, "UTF-8");
    return true;
}

// Keeps only the first reason: a later fail leaves stop_ and error_ as they are. It always returns
// false so that callers can return it directly.
bool XmlScanner::fail(const char* why)
{
    if (stop_ == Stop::None) {
        stop_ = Stop::Malformed;
        error_ = QString::fromLatin1(why);
    }
    return false;
}

// Checks the bytes as UTF-8 characters that XML allows, also where a character is split
// between two blocks.
bool XmlScanner::validate(const char* data, std::size_t size)
{
    // pending_, partial_ and lowest_ hold a multibyte character that a block boundary split, so
    // the next call resumes it.
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    std::size_t i = 0;
    while (i < size) {
        if (pending_ == 0) {
            // Eight plain characters at a time: no byte with the high bit, none below a blank.
            while (i + 8 <= size) {
                std::uint64_t w;
                std::memcpy(&w, p + i, 8);
                // Subtracting 0x20 from each byte sets its high bit when the byte is below 0x20
                // (for example, 0x0A becomes 0xEA). The mask with ~w ignores bytes that were
                // already high. Tabs and line ends also break out here and are then judged one
                // byte at a time below.
                const std::uint64_t high = w & 0x8080808080808080ULL;
                const std::uint64_t low = (w - 0x2020202020202020ULL) & ~w & 0x8080808080808080ULL;
                if (high | low)
                    break;
                i += 8;
            }
            if (i == size)
                break;
        }
        const unsigned char b = p[i++];
        // A continuation byte must have the form 10xxxxxx; each one adds six bits.
        if (pending_ > 0) {
            if ((b & 0xC0) != 0x80)
                return fail("Encountered incorrectly encoded content.");
            partial_ = (partial_ << 6) | (b & 0x3F);
            if (--pending_ == 0) {
                // Rejects overlong forms, where the value is below the least for its length (0xC0
                // 0x80 gives 0, below 0x80), and rejects surrogates. Values above 0x10FFFF, such
                // as 0xF4 0x90 0x80 0x80, fail the character check next.
                if (partial_ < lowest_ || (partial_ >= 0xD800 && partial_ <= 0xDFFF))
                    return fail("Encountered incorrectly encoded content.");
                if (!isXmlChar(partial_))
                    return fail("Invalid XML character.");
            }
        } else if (b < 0x80) {
            // Control characters other than tab, LF and CR are not XML characters.
            if (b < 0x20 && b != 0x9 && b != 0xA && b != 0xD)
                return fail("Invalid XML character.");
        } else if ((b & 0xE0) == 0xC0) {
            partial_ = b & 0x1F;
            pending_ = 1;
            lowest_ = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            partial_ = b & 0x0F;
            pending_ = 2;
            lowest_ = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            partial_ = b & 0x07;
            pending_ = 3;
            lowest_ = 0x10000;
        } else {
            return fail("Encountered incorrectly encoded content.");
        }
    }
    return true;
}

bool XmlScanner::feed(const char* data, std::size_t size)
{
    // A stopped scanner takes no more input.
    if (stop_ != Stop::None)
        return false;
    // Validating before appending keeps bytes that fail from ever reaching the buffer.
    if (!validate(data, size))
        return false;
    // Consumed bytes are dropped so that buf_ holds only unparsed input. tagRetry_ is shifted by
    // the same amount and clamped at zero.
    if (pos_ > 0) {
        buf_.erase(0, pos_);
        tagRetry_ = tagRetry_ > pos_ ? tagRetry_ - pos_ : 0;
        pos_ = 0;
    }
    buf_.append(data, size);
    // A tag that waits for its end is read again only once a '>' has come.
    if (tagRetry_ > 0) {
        // Only the bytes that came after the last attempt are searched. A long unfinished tag is
        // therefore not rescanned on every block, and cost stays linear.
        if (!std::memchr(buf_.data() + tagRetry_, '>', buf_.size() - tagRetry_)) {
            tagRetry_ = buf_.size();
            // An unfinished tag that already exceeds the bound fails without being parsed again.
            if (buf_.size() - pos_ > kLongestTag)
                return fail("A tag is longer than any workbook writes.");
            return true;
        }
        tagRetry_ = 0;
    }
    parse(false);
    // A document type definition also makes this false, since stop_ is then DocumentType.
    return stop_ == Stop::None;
}

// With atEnd set, parse flushes a held-back '\r' or ']' and reports references without a ';'.
// Afterwards, unconsumed bytes (an unfinished tag), no root element or still-open elements mean
// the document ended early. An empty document fails on the missing root.
bool XmlScanner::finish()
{
    if (stop_ != Stop::None)
        return false;
    // A multibyte character cut off by the end of the input.
    if (pending_ > 0)
        return fail("Encountered incorrectly encoded content.");
    parse(true);
    if (stop_ != Stop::None)
        return false;
    if (pos_ < buf_.size() || !rootSeen_ || !open_.empty())
        return fail("Premature end of document.");
    return true;
}

void XmlScanner::parse(bool atEnd)
{
    // More means the step needs more bytes; TagEnd means an unfinished tag is parked until a '>'
    // arrives; Nothing means it consumed bytes or stopped.
    while (stop_ == Stop::None && pos_ < buf_.size()) {
        if (!begun_) {
            if (!parseDeclaration(atEnd))
                return;
            continue;
        }
        const std::size_t start = pos_;
        const bool isMarkup = buf_[pos_] == '<';
        const Wait w = isMarkup ? markup() : text(atEnd);
        // The same bound whether the markup came in one block or in many.
        if (isMarkup && pos_ - start > kLongestTag) {
            fail("A tag is longer than any workbook writes.");
            return;
        }
        if (w == Wait::TagEnd) {
            // Counted from pos_, which still sits at the tag's '<', so this is the unfinished
            // tag's length so far.
            if (buf_.size() - pos_ > kLongestTag) {
                fail("A tag is longer than any workbook writes.");
                return;
            }
            tagRetry_ = buf_.size();
        }
        if (w != Wait::Nothing)
            return;
    }
}

// The byte-order mark and the XML declaration, at the very beginning. False while the
// bytes so far cannot tell.
bool XmlScanner::parseDeclaration(bool atEnd)
{
    const std::string_view rest(buf_.data() + pos_, buf_.size() - pos_);
    // One or two bytes that could still grow into a byte-order mark: wait, unless the input has
    // ended.
    if (pos_ == 0 && startsWith(std::string_view("\xEF\xBB\xBF"), rest.substr(0, 3)) && !atEnd) {
        if (rest.size() < 3)
            return false;
    }
    std::size_t at = pos_;
    if (startsWith(rest, "\xEF\xBB\xBF"))
        at += 3;
    const std::string_view doc(buf_.data() + at, buf_.size() - at);
    // Text that could still grow into "<?xml " (including nothing at all after a mark): wait for
    // more.
    if (doc.size() < 6 && startsWith(std::string_view("<?xml "), doc) && !atEnd)
        return false;
    // "<?xml" must be followed by a blank to be a declaration. Anything else, such as
    // "<?xml-stylesheet", is left for markup to read as a processing instruction.
    if (startsWith(doc, "<?xml") && doc.size() >= 6 && isSpace(doc[5])) {
        const std::size_t end = doc.find("?>");
        // The declaration is unfinished. It waits unless the input has ended or the text has
        // outgrown the tag bound; both of those cases stop through fail.
        if (end == std::string_view::npos) {
            if (atEnd)
                fail("Premature end of document.");
            else if (doc.size() > kLongestTag)
                fail("A tag is longer than any workbook writes.");
            return false;
        }
        std::vector<std::pair<std::string_view, std::string_view>> attrs;
        if (!declarationAttributes(doc.substr(5, end - 5), attrs))
            return fail("Invalid XML declaration.");
        // version, then encoding, then standalone; only the version is required.
        std::size_t k = 0;
        // The version must come first and be exactly "1.0". The encoding's value is not examined
        // here.
        if (attrs.empty() || attrs[0].first != "version" || attrs[0].second != "1.0")
            return fail("Invalid XML version string.");
        ++k;
        if (k < attrs.size() && attrs[k].first == "encoding")
            ++k;
        if (k < attrs.size() && attrs[k].first == "standalone") {
            if (attrs[k].second != "yes" && attrs[k].second != "no")
                return fail("Standalone accepts only yes or no.");
            ++k;
        }
        if (k != attrs.size())
            return fail("Invalid XML declaration.");
        // `end` is relative to doc, so this steps past the "?>".
        at += end + 2;
    }
    pos_ = at;
    // The declaration is looked for only once; a later "<?xml " is a processing instruction and is
    // refused there.
    begun_ = true;
    return true;
}

// Reads from the '&' at `at` to the ';'. For "&amp;", the scan stops at at + 4, so used is 5 and
// the name is "amp". The resolved text is appended to `out`.
XmlScanner::Wait XmlScanner::reference(std::size_t at, std::string& out, std::size_t& used, bool atEnd)
{
    // A name, or '#' and digits, up to the ';'.
    std::size_t j = at + 1;
    while (j < buf_.size() && buf_[j] != ';') {
        const auto c = (unsigned char)buf_[j];
        // Any character other than a name character or '#' (a blank, or '<') ends the reference as
        // invalid. The length bound keeps a stray '&' from scanning far.
        if ((!isNameChar(c) && c != '#') || j - at > kLongestReference) {
            fail("Invalid entity reference.");
            return Wait::Nothing;
        }
        ++j;
    }
    // No ';' yet. The caller resumes from the '&' once more bytes arrive.
    if (j == buf_.size()) {
        if (atEnd)
            fail("Premature end of document.");
        return Wait::More;
    }
    used = j + 1 - at;
    if (!resolveReference(std::string_view(buf_.data() + at + 1, j - at - 1), out))
        fail(buf_[at + 1] == '#' ? "Invalid character reference." : "Entity not declared.");
    return Wait::Nothing;
}

XmlScanner::Wait XmlScanner::text(bool atEnd)
{
    const char* base = buf_.data();
    const std::size_t size = buf_.size();
    const void* lt = std::memchr(base + pos_, '<', size - pos_);
    const std::size_t end = lt ? std::size_t(static_cast<const char*>(lt) - base) : size;
    const bool last = end == size && !atEnd; // more of this text may follow

    // Before and after the root, blanks are skipped without reaching the handler; anything else
    // stops.
    if (open_.empty()) {
        // Outside the root element only blanks.
        for (std::size_t i = pos_; i < end; ++i)
            if (!isSpace(base[i]))
                return fail(rootClosed_ ? "Extra content at end of document." : "Start tag expected."), Wait::Nothing;
        pos_ = end;
        return Wait::Nothing;
    }
    std::size_t i = pos_;
    std::size_t run = pos_;
    // Passes the pending plain run as a view into buf_. The view is good only during the call,
    // since the next feed erases and may reallocate the buffer.
    const auto flush = [&](std::size_t upTo) {
        if (upTo > run)
            handler_.text(std::string_view(base + run, upTo - run));
    };
    while (i < end) {
        const char c = base[i];
        // Only '&', '\r' and ']' need attention; every other byte stays in the plain run.
        if (c != '&' && c != '\r' && c != ']') {
            ++i;
            continue;
        }
        if (c == ']') {
            // With two more bytes inside this text, "]]>" can be checked at once. Otherwise, at
            // the buffer's end, a ']' or "]]" that could still become "]]>" is held back. For
            // example, "a]" at the end emits "a" and waits at the ']'.
            if (i + 2 < end) {
                if (base[i + 1] == ']' && base[i + 2] == '>')
                    return fail("Sequence ']]>' not allowed in content."), Wait::Nothing;
            } else if (last && (i + 1 == end || base[i + 1] == ']')) {
                // "]]>" may be completed by the next bytes.
                flush(i);
                pos_ = i;
                return Wait::More;
            }
            ++i;
            continue;
        }
        flush(i);
        // Both "\r\n" and a lone '\r' become one "\n". A '\r' that is the buffer's last byte waits
        // to see whether '\n' follows.
        if (c == '\r') {
            if (i + 1 < size) {
                i += base[i + 1] == '\n' ? 2 : 1;
            } else if (atEnd) {
                ++i;
            } else {
                pos_ = i;
                return Wait::More;
            }
            handler_.text("\n");
        } else {
            // piece_ is reused across references to avoid an allocation for each one.
            piece_.clear();
            std::size_t used = 0;
            const Wait w = reference(i, piece_, used, atEnd);
            if (stop_ != Stop::None)
                return Wait::Nothing;
            // The reference is unfinished; parsing resumes at its '&' with the run before it
            // already flushed.
            if (w != Wait::Nothing) {
                pos_ = i;
                return w;
            }
            // Inside a text a reference ends before the next '<'.
            if (i + used > end)
                return fail("Invalid entity reference."), Wait::Nothing;
            handler_.text(piece_);
            i += used;
        }
        // The next plain run starts after the '\r' or the reference.
        run = i;
    }
    flush(end);
    pos_ = end;
    return Wait::Nothing;
}

XmlScanner::Wait XmlScanner::markup()
{
    const std::string_view rest = this->rest();
    // A lone '<' cannot yet tell which markup follows.
    if (rest.size() < 2)
        return Wait::More;
    switch (rest[1]) {
    case '/': return endTag();
    case '?': return processingInstruction();
    case '!':
        if (startsWith(rest, "<!--"))
            return comment();
        if (startsWith(rest, "<![CDATA["))
            return cdata();
        // A document type definition stops with its own Stop value instead of fail, so it can be
        // told apart from malformed input.
        if (startsWith(rest, "<!DOCTYPE")) {
            stop_ = Stop::DocumentType;
            error_ = QStringLiteral("A document type definition.");
            return Wait::Nothing;
        }
        // Too few bytes to tell, such as "<![CD": wait. These return More, not TagEnd, so they are
        // retried on every block, which is cheap at this length.
        if (startsWith(std::string_view("<![CDATA["), rest) || startsWith(std::string_view("<!DOCTYPE"), rest)
            || startsWith(std::string_view("<!--"), rest))
            return Wait::More;
        fail("Unexpected markup.");
        return Wait::Nothing;
    // Everything else is treated as a start tag, and startTag reports a bad first character.
    default: return startTag();
    }
}

std::size_t XmlScanner::skipSpace(std::size_t i) const
{
    while (i < buf_.size() && isSpace(buf_[i]))
        ++i;
    return i;
}

std::string_view XmlScanner::rest() const
{
    return std::string_view(buf_.data() + pos_, buf_.size() - pos_);
}

// Searching from offset 4 lets "<!---->" end at its own dashes. A "--" before the end fails, which
// also refuses an ending of "--->". The comment is dropped without reaching the handler.
XmlScanner::Wait XmlScanner::comment()
{
    const std::size_t end = rest().find("-->", 4);
    if (end == std::string_view::npos)
        return Wait::TagEnd;
    const std::size_t dashes = rest().find("--", 4);
    if (dashes < end)
        return fail("Invalid comment."), Wait::Nothing;
    pos_ += end + 3;
    return Wait::Nothing;
}

XmlScanner::Wait XmlScanner::cdata()
{
    // Searched after "<![CDATA[". The content reaches the handler as written, with no references
    // resolved.
    const std::size_t end = rest().find("]]>", 9);
    if (end == std::string_view::npos)
        return Wait::TagEnd;
    if (open_.empty())
        return fail("Start tag expected."), Wait::Nothing;
    // Line ends become "\n" here as well.
    const std::string_view content = rest().substr(9, end - 9);
    std::size_t run = 0;
    for (std::size_t i = 0; i < content.size(); ++i) {
        if (content[i] != '\r')
            continue;
        if (i > run)
            handler_.text(content.substr(run, i - run));
        handler_.text("\n");
        if (i + 1 < content.size() && content[i + 1] == '\n')
            ++i;
        run = i + 1;
    }
    if (content.size() > run)
        handler_.text(content.substr(run));
    pos_ += end + 3;
    return Wait::Nothing;
}

// Processing instructions are checked and skipped; the handler never sees them.
XmlScanner::Wait XmlScanner::processingInstruction()
{
    const std::string_view rest = this->rest();
    const std::size_t end = rest.find("?>", 2);
    if (end == std::string_view::npos)
        return Wait::TagEnd;
    std::size_t i = 2;
    // A target is a name without a colon.
    if (i < end && isNameStart((unsigned char)rest[i]) && rest[i] != ':')
        while (i < end && isNameChar((unsigned char)rest[i]) && rest[i] != ':')
            ++i;
    const std::string_view target = rest.substr(2, i - 2);
    if (target.empty() || (i < end && !isSpace(rest[i])))
        return fail("Invalid processing instruction."), Wait::Nothing;
    // Any case of "xml" is reserved, and the real declaration was already consumed by
    // parseDeclaration.
    if (equalsNoCase(target, "xml"))
        return fail("XML declaration not at start of document."), Wait::Nothing;
    pos_ += end + 2;
    return Wait::Nothing;
}

// The "xml" prefix is always bound. prefixes_ holds (prefix, depth) pairs, searched from the
// newest.
bool XmlScanner::prefixDeclared(std::string_view prefix) const
{
    if (prefix == "xml")
        return true;
    for (auto it = prefixes_.rbegin(); it != prefixes_.rend(); ++it)
        if (it->first == prefix)
            return true;
    return false;
}

XmlScanner::Wait XmlScanner::startTag()
{
    const char* base = buf_.data();
    const std::size_t size = buf_.size();
    // A qualified name at i: its end, or `size` when the bytes end first; 0 when none.
    const auto name = [&](std::size_t i) -> std::size_t {
        if (i >= size)
            return size;
        if (!isNameStart((unsigned char)base[i]))
            return 0;
        while (i < size && isNameChar((unsigned char)base[i]))
            ++i;
        return i;
    };
    // At most one colon, neither first nor last, and the local part must begin with a name start.
    // For example, "x:row" passes, while ":row", "x:", "a:b:c" and "x:1" fail.
    const auto qualifiedNameOk = [](std::string_view q) {
        const std::size_t colon = q.find(':');
        return colon == std::string_view::npos
            || (colon > 0 && colon + 1 < q.size() && q.find(':', colon + 1) == std::string_view::npos
                && isNameStart((unsigned char)q[colon + 1]));
    };

    const std::size_t nameStart = pos_ + 1;
    const std::size_t nameEnd = name(nameStart);
    if (nameEnd == 0)
        return fail("Expected element name."), Wait::Nothing;
    if (nameEnd == size)
        return Wait::TagEnd;
    const std::string_view qname(base + nameStart, nameEnd - nameStart);
    if (!qualifiedNameOk(qname))
        return fail("Invalid qualified name."), Wait::Nothing;

    // Attributes are kept as offsets into buf_, not pointers, and the vector is reused for each
    // tag.
    attributes_.clear();
    std::size_t i = nameEnd;
    bool selfClosing = false;
    while (true) {
        // Recording where the blanks began lets the code insist on a blank before each attribute,
        // including the first one after the element name.
        const std::size_t before = i;
        i = skipSpace(i);
        if (i >= size)
            return Wait::TagEnd;
        if (base[i] == '>') {
            ++i;
            break;
        }
        if (base[i] == '/') {
            if (i + 1 >= size)
                return Wait::TagEnd;
            if (base[i + 1] != '>')
                return fail("Expected '>'."), Wait::Nothing;
            selfClosing = true;
            i += 2;
            break;
        }
        if (i == before)
            return fail("Expected white space between attributes."), Wait::Nothing;
        const std::size_t an = i;
        const std::size_t anEnd = name(an);
        if (anEnd == 0)
            return fail("Expected attribute name."), Wait::Nothing;
        if (anEnd == size)
            return Wait::TagEnd;
        if (!qualifiedNameOk(std::string_view(base + an, anEnd - an)))
            return fail("Invalid qualified name."), Wait::Nothing;
        i = anEnd;
        i = skipSpace(i);
        if (i >= size)
            return Wait::TagEnd;
        if (base[i] != '=')
            return fail("Expected '='."), Wait::Nothing;
        ++i;
        i = skipSpace(i);
        if (i >= size)
            return Wait::TagEnd;
        const char quote = base[i];
        if (quote != '"' && quote != '\'')
            return fail("Expected a quoted value."), Wait::Nothing;
        // References are checked here so that decodeValue can rely on them. An unfinished
        // reference returns TagEnd, and the whole tag is parsed again from its '<'. A value
        // without references, tabs or line ends is marked plain and later copied as is.
        const std::size_t value = ++i;
        bool plain = true;
        while (i < size && base[i] != quote) {
            const char c = base[i];
            if (c == '<')
                return fail("'<' in an attribute value."), Wait::Nothing;
            if (c == '&') {
                piece_.clear();
                std::size_t used = 0;
                const Wait w = reference(i, piece_, used, false);
                if (stop_ != Stop::None)
                    return Wait::Nothing;
                if (w != Wait::Nothing)
                    return Wait::TagEnd;
                plain = false;
                i += used;
                continue;
            }
            if (c == '\t' || c == '\n' || c == '\r')
                plain = false;
            ++i;
        }
        if (i >= size)
            return Wait::TagEnd;
        attributes_.push_back({an, anEnd - an, value, i - value, plain});
        ++i;
    }

    // No attribute twice.
    const auto attrName = [&](const Attribute& a) { return std::string_view(base + a.name, a.nameLength); };
    // Pairwise comparison for a few attributes, sorting for many. The names are compared as
    // written, so "a:x" and "b:x" never clash here, even if both prefixes are bound to the same
    // namespace.
    if (attributes_.size() <= 16) {
        for (std::size_t a = 1; a < attributes_.size(); ++a)
            for (std::size_t b = 0; b < a; ++b)
                if (attrName(attributes_[a]) == attrName(attributes_[b]))
                    return fail("Attribute redefined."), Wait::Nothing;
    } else {
        std::vector<std::string_view> names;
        names.reserve(attributes_.size());
        for (const Attribute& a : attributes_)
            names.push_back(attrName(a));
        std::sort(names.begin(), names.end());
        if (std::adjacent_find(names.begin(), names.end()) != names.end())
            return fail("Attribute redefined."), Wait::Nothing;
    }

    // A second root element.
    if (open_.empty() && rootClosed_)
        return fail("Extra content at end of document."), Wait::Nothing;
    if (openStart_.size() >= kDeepest)
        return fail("Elements nested deeper than any workbook nests them."), Wait::Nothing;

    // Prefixes declared here count for this element and inside it.
    const std::size_t depth = openStart_.size() + 1;
    for (const Attribute& a : attributes_) {
        const std::string_view n = attrName(a);
        if (startsWith(n, "xmlns:")) {
            const std::string_view prefix = n.substr(6);
            // Binding the prefix "xmlns" and undeclaring a prefix with an empty value are both
            // illegal.
            if (prefix == "xmlns" || a.valueLength == 0)
                return fail("Illegal namespace declaration."), Wait::Nothing;
            if (prefixes_.size() >= kMostPrefixes)
                return fail("More namespace prefixes than any workbook declares."), Wait::Nothing;
            // Pushed before the prefix checks below, so an element may use a prefix it declares
            // itself, as in <x:a xmlns:x="u">.
            prefixes_.emplace_back(std::string(prefix), depth);
        }
    }
    const auto prefixOf = [](std::string_view q) {
        const std::size_t colon = q.find(':');
        return colon == std::string_view::npos ? std::string_view() : q.substr(0, colon);
    };
    // A self-closing element gets no end tag, so its own declarations are popped right after it is
    // reported.
    const auto popPrefixes = [&] {
        while (!prefixes_.empty() && prefixes_.back().second >= depth)
            prefixes_.pop_back();
    };
    // Default-namespace declarations are not tracked, and unprefixed names are never checked.
    if (const std::string_view p = prefixOf(qname); !p.empty() && !prefixDeclared(p))
        return fail("Namespace prefix not declared."), Wait::Nothing;
    for (const Attribute& a : attributes_) {
        const std::string_view p = prefixOf(attrName(a));
        // The prefix of an xmlns:p declaration is "xmlns" itself, which needs no binding.
        if (!p.empty() && p != "xmlns" && !prefixDeclared(p))
            return fail("Namespace prefix not declared."), Wait::Nothing;
    }

    // Namespace declarations are no attributes to the handler.
    attributes_.erase(std::remove_if(attributes_.begin(), attributes_.end(),
                                     [&](const Attribute& a) {
                                         const std::string_view n = attrName(a);
                                         return n == "xmlns" || startsWith(n, "xmlns:");
                                     }),
                      attributes_.end());
    rootSeen_ = true;
    const std::string_view local = localName(qname);
    // The handler gets only the local name. The prefix is dropped and no namespace URI is
    // resolved.
    handler_.startElement(local, Attributes(*this));
    if (selfClosing) {
        handler_.endElement(local);
        popPrefixes();
        if (open_.empty())
            rootClosed_ = true;
    } else {
        // open_ holds each open qualified name followed by '\0', and openStart_ holds their
        // offsets. For example, after <a><x:b>, open_ is "a\0x:b\0" and openStart_ is {0, 2}.
        openStart_.push_back(open_.size());
        open_.append(qname);
        open_ += '\0';
    }
    pos_ = i;
    return Wait::Nothing;
}

XmlScanner::Wait XmlScanner::endTag()
{
    const char* base = buf_.data();
    const std::size_t size = buf_.size();
    // Skips "</".
    std::size_t i = pos_ + 2;
    if (i >= size)
        return Wait::TagEnd;
    if (!isNameStart((unsigned char)base[i]))
        return fail("Expected element name."), Wait::Nothing;
    while (i < size && isNameChar((unsigned char)base[i]))
        ++i;
    const std::string_view qname(base + pos_ + 2, i - pos_ - 2);
    i = skipSpace(i);
    if (i >= size)
        return Wait::TagEnd;
    if (base[i] != '>')
        return fail("Expected '>'."), Wait::Nothing;
    if (openStart_.empty())
        return fail("Unexpected end tag."), Wait::Nothing;
    const std::size_t top = openStart_.back();
    // The name must match the innermost open one exactly as written, prefix included; the '\0'
    // after it is left out of the comparison.
    if (std::string_view(open_.data() + top, open_.size() - top - 1) != qname)
        return fail("Opening and ending tag mismatch."), Wait::Nothing;
    const std::size_t depth = openStart_.size();
    openStart_.pop_back();
    open_.resize(top);
    // Drops the prefixes declared by the element that closes here.
    while (!prefixes_.empty() && prefixes_.back().second >= depth)
        prefixes_.pop_back();
    if (open_.empty())
        rootClosed_ = true;
    pos_ = i + 1;
    handler_.endElement(localName(qname));
    return Wait::Nothing;
}

// Normalises as XML does for attribute values. A '\r\n' pair, a lone '\r', '\n' and tab each
// become one space, so "a\r\nb" gives "a b". A character reference such as "&#10;" still gives a
// real newline, since its text is appended directly.
void XmlScanner::decodeValue(const Attribute& a, std::string& out) const
{
    out.clear();
    const char* v = buf_.data() + a.value;
    // Plain values have no reference or line end, so a straight copy is enough.
    if (a.plain) {
        out.assign(v, a.valueLength);
        return;
    }
    for (std::size_t i = 0; i < a.valueLength; ++i) {
        const char c = v[i];
        if (c == '&') {
            // Checked when the tag was read.
            const std::size_t semicolon = std::string_view(v, a.valueLength).find(';', i);
            resolveReference(std::string_view(v + i + 1, semicolon - i - 1), out);
            i = semicolon;
        } else if (c == '\r') {
            out += ' ';
            if (i + 1 < a.valueLength && v[i + 1] == '\n')
                ++i;
        } else if (c == '\t' || c == '\n') {
            out += ' ';
        } else {
            out += c;
        }
    }
}

} // namespace kliniva::platform
