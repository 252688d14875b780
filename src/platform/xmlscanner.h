#pragma once
// A streaming reader of XML documents in UTF-8, for the large parts of a workbook: the bytes
// come in blocks of any size (as they are unpacked) and are handed on as elements and text,
// without the document being held. It checks what makes a document well formed (tags that
// match, one root element, attribute syntax, declared namespace prefixes, references, the
// characters XML allows, proper UTF-8) and stops at the first fault. A document type
// definition stops it as well (it is never read). A document in another encoding is left to
// the general XML reader (see isUtf8Document).
//
// Names are handed on as UTF-8 bytes, elements by their local name (the prefix dropped),
// attributes by their qualified name; text with references resolved and line ends made
// into "\n", possibly in several pieces.

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kliniva::platform {

// The attributes of a start tag.
// The attributes of a start tag (namespace declarations left out), values with their
// references resolved.
class XmlAttributes {
public:
    virtual ~XmlAttributes() = default;
    virtual int count() const = 0;
    virtual std::string_view qualifiedName(int i) const = 0;
    virtual void valueAt(int i, std::string& out) const = 0;
    // The value of the attribute of that qualified name; false when the tag has none.
    bool value(std::string_view qualifiedName, std::string& out) const
    {
        for (int i = 0, n = count(); i < n; ++i) {
            if (this->qualifiedName(i) == qualifiedName) {
                valueAt(i, out);
                return true;
            }
        }
        return false;
    }
};


class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    virtual void startElement(std::string_view name, const XmlAttributes& attributes) = 0;
    virtual void endElement(std::string_view name) = 0;
    virtual void text(std::string_view piece) = 0;
};

class XmlScanner {
public:
    enum class Stop { None, Malformed, DocumentType };

    // Bounds of what a document may hold, far beyond any workbook; beyond them it is taken
    // as a fault, so that neither memory nor time grows without bound with hostile input.
    // A start or end tag, comment, CDATA section or processing instruction, in bytes:
    static constexpr std::size_t kLongestTag = 1 << 20;
    // A reference between '&' and ';':
    static constexpr std::size_t kLongestReference = 1024;
    // Elements open inside one another:
    static constexpr std::size_t kDeepest = 10000;
    // Namespace prefixes declared at once:
    static constexpr std::size_t kMostPrefixes = 1024;

    explicit XmlScanner(XmlHandler& handler);

    // The next bytes of the document. False once it has stopped (stop() says why).
    bool feed(const char* data, std::size_t size);
    // The document has ended. False when it stopped or is incomplete.
    bool finish();

    Stop stop() const { return stop_; }
    QString errorString() const { return error_; }

    // Whether the document begins as one this scanner reads: no byte-order mark other than
    // UTF-8's, and an XML declaration, if any, naming no encoding other than UTF-8. False too
    // when `head` (the first bytes) ends before this can be told.
    static bool isUtf8Document(std::string_view head);

private:
    struct Attribute {
        std::size_t name, nameLength, value, valueLength;
        bool plain; // the value holds no reference and no white space to normalise
    };
    class Attributes;
    friend class Attributes;

    enum class Wait { Nothing, TagEnd, More };

    bool fail(const char* why);
    bool validate(const char* data, std::size_t size);
    void parse(bool atEnd);
    bool parseDeclaration(bool atEnd);
    Wait text(bool atEnd);
    Wait markup();
    // The bytes from pos_ on.
    std::string_view rest() const;
    // The first position from i on that holds no blank.
    std::size_t skipSpace(std::size_t i) const;
    Wait startTag();
    Wait endTag();
    Wait comment();
    Wait cdata();
    Wait processingInstruction();
    // A reference at pos_ ('&'): its text appended to `out`, its length in `used`.
    Wait reference(std::size_t at, std::string& out, std::size_t& used, bool atEnd);
    bool prefixDeclared(std::string_view prefix) const;
    void decodeValue(const Attribute& a, std::string& out) const;

    XmlHandler& handler_;
    std::string buf_;
    std::size_t pos_ = 0;
    std::size_t tagRetry_ = 0; // a tag waits for a '>' after this position of buf_
    Stop stop_ = Stop::None;
    QString error_;

    // Validation of the bytes as UTF-8 characters that XML allows.
    std::uint32_t partial_ = 0; // the character begun so far
    int pending_ = 0;           // continuation bytes still to come
    std::uint32_t lowest_ = 0;  // the least code point the sequence may stand for

    bool begun_ = false;      // past the byte-order mark and declaration
    bool rootSeen_ = false;
    bool rootClosed_ = false;
    std::string open_;                     // the qualified names of the open elements, each ended by '\0'
    std::vector<std::size_t> openStart_;   // where each begins in open_
    std::vector<std::pair<std::string, std::size_t>> prefixes_; // declared prefix, depth it was declared at
    std::vector<Attribute> attributes_;
    std::string piece_;
};

// How the reading of a whole document ended.
struct XmlResult {
    XmlScanner::Stop stop = XmlScanner::Stop::None;
    QString error;
};

} // namespace kliniva::platform
