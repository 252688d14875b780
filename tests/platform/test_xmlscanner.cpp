// The workbook reader's XML scanner against the general XML reader (QXmlStreamReader) on the
// same documents: the same elements, attributes and texts for a well-formed document, and a
// refusal for a malformed one, whatever sizes of blocks the bytes come in.

#include "platform/xmlscanner.h"

#include <QRandomGenerator>
#include <QTest>
#include <QXmlStreamReader>

using kliniva::platform::XmlAttributes;
using kliniva::platform::XmlHandler;
using kliniva::platform::XmlScanner;

namespace {

// The events of a document as lines: start tags with their attributes in order, end tags,
// and the texts between tags joined.
class Recorder final : public XmlHandler {
public:
    // Flushes any gathered text first, so text before a tag becomes its own line ahead of it. Then
    // builds one line of the name and each attribute in the order the scanner reports it, using
    // qualified names so that prefixes are compared too: `<c t='s' r="A1">` gives "<c t=[s]
    // r=[A1]".
    void startElement(std::string_view name, const XmlAttributes& attrs) override
    {
        flushText();
        QString line = QStringLiteral("<") + QString::fromUtf8(name.data(), qsizetype(name.size()));
        std::string v;
        for (int i = 0; i < attrs.count(); ++i) {
            // valueAt writes the decoded value into `v`, which is reused for every attribute of
            // the tag.
            attrs.valueAt(i, v);
            const std::string_view q = attrs.qualifiedName(i);
            line += QStringLiteral(" %1=[%2]").arg(QString::fromUtf8(q.data(), qsizetype(q.size())),
                                                 QString::fromStdString(v));
        }
        events << line;
    }
    void endElement(std::string_view name) override
    {
        flushText();
        events << QStringLiteral("</") + QString::fromUtf8(name.data(), qsizetype(name.size()));
    }
    // Text can arrive in any number of pieces: split at block ends, at references or around CDATA.
    // The pieces are appended here, so the recorded line does not depend on where the splits fell.
    void text(std::string_view piece) override { text_.append(piece.data(), qsizetype(piece.size())); }
    // Emits one "T[...]" line only when something was gathered. All text between two tags
    // therefore becomes a single line, and an empty run gives no line at all.
    void flushText()
    {
        if (!text_.isEmpty())
            events << QStringLiteral("T[") + QString::fromUtf8(text_) + QStringLiteral("]");
        text_.clear();
    }
    QStringList events;

private:
    // Raw UTF-8 bytes, decoded only at flush, so a multi-byte character split across two pieces is
    // decoded whole.
    QByteArray text_;
};

// `ok` is whether the whole document was accepted; `documentType` is whether a document type
// definition was met on the way.
struct Outcome {
    QStringList events;
    bool ok = false;
    bool documentType = false;
};

// Walks QXmlStreamReader token by token and formats its tokens through the same Recorder, so both
// readers' lines come out in one format and can be compared as strings.
Outcome byXmlReader(const QByteArray& doc)
{
    Outcome o;
    Recorder r;
    QXmlStreamReader xml(doc);
    // Counts open elements, so that characters outside the root element (such as the newline after
    // the declaration or after the root) are not recorded as text.
    int depth = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.tokenType() == QXmlStreamReader::DTD)
            o.documentType = true;
        if (xml.isStartElement()) {
            ++depth;
            // For elements the reader side uses the local name, for attributes the qualified name.
            // The scanner's lines must match this for the namespace rows to compare equal.
            QString line = QStringLiteral("<") + xml.name().toString();
            for (const QXmlStreamAttribute& a : xml.attributes())
                line += QStringLiteral(" %1=[%2]").arg(a.qualifiedName().toString(), a.value().toString());
            // Flushed here by hand, because this branch writes the start line directly instead of
            // going through startElement.
            r.flushText();
            r.events << line;
        } else if (xml.isEndElement()) {
            --depth;
            const QByteArray name = xml.name().toUtf8();
            r.endElement(std::string_view(name.constData(), size_t(name.size())));
        } else if (xml.isCharacters() && depth > 0) {
            const QByteArray t = xml.text().toUtf8();
            r.text(std::string_view(t.constData(), size_t(t.size())));
        }
    }
    r.flushText();
    o.events = r.events;
    // Any reader error makes the outcome a refusal, including a premature end such as an empty
    // document or an element left open.
    o.ok = !xml.hasError();
    return o;
}

// The document fed in blocks of the sizes `next` gives.
template <typename Next>
Outcome byScanner(const QByteArray& doc, Next next)
{
    Outcome o;
    Recorder r;
    XmlScanner s(r);
    bool going = true;
    // Feeding stops at the first block the scanner refuses; the rest of the document is never fed.
    // An empty document feeds nothing and relies on finish alone to refuse it.
    for (qsizetype at = 0; going && at < doc.size();) {
        // The block size is clamped to what remains. For a 10-byte document with blocks of 4, the
        // feeds are 4, 4 and 2.
        const qsizetype n = std::min<qsizetype>(next(), doc.size() - at);
        going = s.feed(doc.constData() + at, size_t(n));
        at += n;
    }
    // finish is called only when every feed was accepted, because of the short-circuit.
    o.ok = going && s.finish();
    // The stop reason is read whether the scan succeeded or not, so a refusal at a document type
    // definition can be told apart from other refusals.
    o.documentType = s.stop() == XmlScanner::Stop::DocumentType;
    // Text after the last tag is gathered but not yet emitted; flushing makes it visible to the
    // comparison.
    r.flushText();
    o.events = r.events;
    return o;
}

} // namespace

class TestXmlScanner : public QObject {
    Q_OBJECT
private slots:
    void sameAsTheXmlReader_data()
    {
        QTest::addColumn<QByteArray>("doc");
        QTest::addColumn<bool>("wellFormed");
        // Each row carries the document and whether the general reader must accept it;
        // sameAsTheXmlReader checks that claim before comparing.
        const auto good = [](const char* name, const QByteArray& doc) { QTest::newRow(name) << doc << true; };
        const auto bad = [](const char* name, const QByteArray& doc) { QTest::newRow(name) << doc << false; };

        good("declaration, attributes in any order and quoting",
             "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<sheetData><row r=\"1\" spans='1:3'>"
             "<c t='s' r=\"A1\" s = \"2\" ><v>7</v></c><c r='B1' t=\"inlineStr\"><is><t>a</t></is></c>"
             "<c  s=\"1\"  r=\"C1\"/></row></sheetData>");
        good("no declaration, single quotes holding double ones", "<a b='say \"hi\"' c=\"it's\"/>");
        good("byte-order mark", "\xEF\xBB\xBF<?xml version='1.0'?><a>x</a>");
        good("predefined entities in text and attributes",
             "<a v=\"&lt;&gt;&amp;&apos;&quot;\">&lt;b&gt; &amp; &apos;&quot;</a>");
        // Includes leading zeros (`&#0000065;` is 65) and both hex letter cases. Every one of
        // these must decode to the same characters the general reader gives.
        good("numeric character references",
             "<a v=\"&#65;&#x42;&#x1F600;\">&#65;&#x41;&#xe9;&#xE9;&#233;&#x1F600;&#10;&#13;&#9;&#0000065;</a>");
        good("line ends in text become \\n, references stay", "<a>one\r\ntwo\rthree\nfour&#13;&#10;</a>");
        good("line ends and tabs in attributes become blanks", "<a v=\"x\r\ny\tz\nw\rv&#9;&#10;\"/>");
        // The section ends at the first "]]>". Here that is the last three characters of "]]]>",
        // so the text line is T[a<b>&amp; ]] ] ]z], with `&amp;` kept literally.
        good("CDATA", "<t>a<![CDATA[<b>&amp; ]] ] ]]]>z</t>");
        good("CDATA with line ends", "<t><![CDATA[a\r\nb\rc]]></t>");
        good("comments and instructions anywhere",
             "<!-- before --><?pi some data?>\n<a><!-- in <b> & --><?x?>t<!---->u</a><!-- after -->\n<?y z?>\n");
        // A lone '>' is allowed in text. Only the exact run "]]>" is refused, as the bad row for
        // it shows.
        good("text with ] and > but no ]]>", "<a>x] y]] z&gt; ]&gt; >]</a>");
        good("> inside attribute values", "<a v=\"1 > 0\" w='>'/>");
        good("namespace prefixes", "<x:worksheet xmlns:x=\"urn:main\" xmlns=\"urn:other\"><x:row x:r=\"1\" r=\"2\">"
                                   "<c xml:space=\"preserve\"> a </c></x:row><y:c xmlns:y=\"urn:main\"/></x:worksheet>");
        // Redeclaring `p` on the inner element is valid, and its scope must end with that element
        // so that p:c is still bound.
        good("a prefix declared again inside", "<p:a xmlns:p=\"u1\"><p:b xmlns:p=\"u2\"/><p:c/></p:a>");
        good("UTF-8 text", QByteArray("<t>Ma'ruf \xE2\x80\x94 \xC4\x80\xC4\x92 \xE6\xBC\xA2 \xF0\x9F\x98\x80</t>"));
        good("blanks inside tags", "<a\n  b = \"1\"\t\r\n c='2'  ></a   >");
        good("self-closing and empty", "<a><b/><c></c><d /></a>");
        good("names with dots, dashes, digits", "<a-b.c_d1 e-f.g=\"1\"><_x/></a-b.c_d1>");

        bad("tags that do not match", "<a><b></a></b>");
        bad("an element left open", "<a><b></b>");
        bad("two root elements", "<a/><b/>");
        bad("text before the root", "x<a/>");
        bad("text after the root", "<a/>x");
        bad("nothing at all", "");
        bad("only a declaration", "<?xml version=\"1.0\"?>");
        bad("an entity not declared", "<a>&nbsp;</a>");
        bad("an entity not declared in an attribute", "<a v=\"&copy;\"/>");
        bad("character reference to nothing", "<a>&#0;</a>");
        bad("character reference to a surrogate", "<a>&#xD800;</a>");
        bad("character reference beyond Unicode", "<a>&#x110000;</a>");
        // The digits exceed any integer type, so the reference must be refused rather than read
        // with a wrapped value.
        bad("character reference of huge digits", "<a>&#99999999999999999999;</a>");
        bad("character reference without digits", "<a>&#;</a>");
        bad("hex reference without digits", "<a>&#x;</a>");
        bad("decimal reference with a letter", "<a>&#12a;</a>");
        bad("a reference without its end", "<a>&amp</a>");
        bad("an ampersand alone", "<a>a & b</a>");
        bad("< in an attribute value", "<a v=\"<\"/>");
        bad("a value without quotes", "<a v=1/>");
        bad("an attribute given twice", "<a v=\"1\" v=\"2\"/>");
        bad("attributes without a blank between", "<a v=\"1\"w=\"2\"/>");
        bad("an attribute without a value", "<a v/>");
        bad("a prefix not declared", "<x:a/>");
        bad("an attribute prefix not declared", "<a x:v=\"1\"/>");
        bad("]]> in text", "<a>x]]>y</a>");
        bad("a control character", "<a>\x01</a>");
        bad("a control character in an attribute", "<a v=\"\x02\"/>");
        bad("broken UTF-8", "<a>\xC3\x28</a>");
        bad("overlong UTF-8", "<a>\xC0\xAF</a>");
        bad("a surrogate in UTF-8", "<a>\xED\xA0\x80</a>");
        bad("UTF-8 cut short", "<a>\xE6\xBC</a>");
        // Valid UTF-8 encoding a code point that XML's character range excludes, so the decoder
        // alone cannot refuse it.
        bad("a character XML does not allow (U+FFFE)", "<a>\xEF\xBF\xBE</a>");
        bad("-- inside a comment", "<a><!-- a -- b --></a>");
        // A single blank before it means the declaration no longer starts the document.
        bad("a declaration not at the start", " <?xml version=\"1.0\"?><a/>");
        bad("a declaration inside", "<a><?xml version=\"1.0\"?></a>");
        bad("a start tag cut off", "<a><b c=\"1");
        bad("an end tag cut off", "<a></a");
        bad("CDATA outside the root", "<![CDATA[x]]><a/>");
        bad("CDATA not ended", "<a><![CDATA[x</a>");
        bad("a comment not ended", "<a/><!-- x");
        bad("a name starting with a digit", "<1a/>");
        bad("a blank before the name", "< a/>");
        bad("an end tag with attributes", "<a></a b=\"1\">");
        bad("an end tag without a start", "</a>");
        bad("unknown markup", "<a><!ELEMENT x></a>");
        bad("a declaration without a version", "<?xml encoding=\"UTF-8\"?><a/>");
    }

    // Every block size, including one byte at a time and random sizes, gives what the general
    // reader gives.
    void sameAsTheXmlReader()
    {
        QFETCH(QByteArray, doc);
        QFETCH(bool, wellFormed);
        const Outcome expected = byXmlReader(doc);
        // Guards the data itself: a row marked good that the general reader refuses would
        // otherwise silently test the wrong thing.
        QCOMPARE(expected.ok, wellFormed); // the case itself is what it says
        const auto check = [&](const Outcome& got, const char* how) {
            QVERIFY2(got.ok == expected.ok, how);
            // None of these documents holds a document type definition.
            QVERIFY2(!got.documentType, how);
            // Events are compared only for accepted documents; on a refusal the two readers may
            // stop at different points.
            if (expected.ok)
                QCOMPARE(got.events, expected.events);
        };
        // 1 << 30 is more than any document here, so the whole document goes in one feed.
        check(byScanner(doc, [] { return qsizetype(1) << 30; }), "whole");
        check(byScanner(doc, [] { return qsizetype(1); }), "a byte at a time");
        // Seeded from the document, so a failing row repeats the same block sizes on every run.
        // bounded(1, 9) gives sizes from 1 to 8.
        QRandomGenerator random(quint32(qHash(doc)));
        for (int round = 0; round < 20; ++round)
            check(byScanner(doc, [&] { return qsizetype(random.bounded(1, 9)); }), "random blocks");
    }

    // A document type definition is never read: the scanner stops at it, whether or not it
    // declares entities.
    void documentTypeStops_data()
    {
        QTest::addColumn<QByteArray>("doc");
        QTest::newRow("plain") << QByteArray("<!DOCTYPE a><a/>");
        QTest::newRow("after the declaration") << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>");
        QTest::newRow("an outside entity")
            << QByteArray("<!DOCTYPE a [<!ENTITY s SYSTEM \"file:///etc/passwd\">]><a>&s;</a>");
    }
    void documentTypeStops()
    {
        QFETCH(QByteArray, doc);
        // Confirms the general reader really sees a document type definition in the row.
        QVERIFY(byXmlReader(doc).documentType);
        // Block sizes of one byte, three bytes and the whole document.
        for (const qsizetype block : {qsizetype(1), qsizetype(3), doc.size()}) {
            const Outcome o = byScanner(doc, [block] { return block; });
            QVERIFY(!o.ok);
            QVERIFY(o.documentType);
            // Nothing is reported, not even for the row whose declaration comes before the
            // definition.
            QVERIFY(o.events.isEmpty());
        }
    }

    // Only documents in UTF-8 are taken; any other encoding is left to the general reader.
    void encodings_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("no declaration") << QByteArray("<a/>") << true;
        QTest::newRow("declared UTF-8") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>") << true;
        QTest::newRow("declared utf-8, single quotes") << QByteArray("<?xml version='1.0' encoding='utf-8'?><a/>") << true;
        QTest::newRow("no encoding declared") << QByteArray("<?xml version=\"1.0\"?><a/>") << true;
        QTest::newRow("UTF-8 byte-order mark") << QByteArray("\xEF\xBB\xBF<a/>") << true;
        QTest::newRow("Latin-1 declared") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>") << false;
        QTest::newRow("UTF-16 declared") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>") << false;
        // The length is given explicitly because the bytes hold NULs, which would end a plain C
        // string early.
        QTest::newRow("UTF-16 byte-order mark, little end") << QByteArray("\xFF\xFE<\0a\0/\0>\0", 10) << false;
        QTest::newRow("UTF-16 byte-order mark, big end") << QByteArray("\xFE\xFF\0<\0a\0/\0>", 10) << false;
        QTest::newRow("UTF-16 without a mark") << QByteArray("<\0?\0x\0m\0l\0", 10) << false;
        // The encoding cannot be known from a declaration cut off before it, and that head counts
        // as not UTF-8.
        QTest::newRow("declaration cut off") << QByteArray("<?xml version=\"1.0\" enco") << false;
    }
    void encodings()
    {
        QFETCH(QByteArray, head);
        QFETCH(bool, utf8);
        // Only the head bytes are checked, with no scanner instance, so this can decide which
        // reader to use before any parsing.
        QCOMPARE(XmlScanner::isUtf8Document(std::string_view(head.constData(), size_t(head.size()))), utf8);
    }

    // What no workbook holds stops the scanner before memory or time grows with it, also when
    // it comes in many blocks (with '>' inside, which the text-run bound of the archive does
    // not catch).
    void boundsStop_data()
    {
        QTest::addColumn<QByteArray>("doc");
        QTest::newRow("a tag longer than the bound")
            << "<a v=\"" + QByteArray(int(2 * XmlScanner::kLongestTag), '>') + "\"/>";
        QTest::newRow("a comment longer than the bound")
            << "<a><!--" + QByteArray(int(2 * XmlScanner::kLongestTag), '>') + "--></a>";
        QTest::newRow("a reference longer than the bound")
            << "<a>&#" + QByteArray(int(XmlScanner::kLongestReference), '0') + "65;</a>";
        // 200,000 bytes of "b>" between "&a" and ';'.
        QTest::newRow("a reference holding '>'") << "<a>&a" + QByteArray("b>").repeated(100000) + ";</a>";
        QTest::newRow("elements nested deeper than the bound") << QByteArray("<a>").repeated(int(XmlScanner::kDeepest) + 1);
        QByteArray prefixes = "<a";
        // Runs from 0 through kMostPrefixes inclusive, which is one declaration more than the
        // bound. With a bound of 3 this makes p0 to p3, four in all.
        for (int i = 0; i <= int(XmlScanner::kMostPrefixes); ++i)
            prefixes += " xmlns:p" + QByteArray::number(i) + "=\"u\"";
        QTest::newRow("more namespace prefixes than the bound") << prefixes + "/>";
    }
    void boundsStop()
    {
        QFETCH(QByteArray, doc);
        // 64 << 10 is 65,536-byte blocks, so the large rows arrive in many feeds; the second size
        // feeds everything at once.
        for (const qsizetype block : {qsizetype(64 << 10), doc.size()}) {
            const Outcome o = byScanner(doc, [block] { return block; });
            QVERIFY(!o.ok);
            // None of these documents declares a type, so the refusal must come from a bound or
            // another check, not from the document-type stop.
            QVERIFY(!o.documentType);
        }
    }
};

QTEST_MAIN(TestXmlScanner)
#include "test_xmlscanner.moc"
