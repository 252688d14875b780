/*
 * Builds spreadsheet files for the workbook readers' tests. writeXlsx packs given parts, plus
 * default workbook, relationship, style and content-type parts, into a zip through libzip; parts
 * too big to hold are streamed by lazySource from a Lazy that libzip owns and frees.
 * falsifyUnpackedSize patches a written archive so that an entry declares a false unpacked size.
 * writeFormattedSheet renders formatted cells as xlsx or, through the BIFF helpers, as xls, and
 * makeHostileWorkbooks writes malformed and oversized files, each paired with text its error
 * should contain.
 */
#include "support/workbookfixtures.h"

#include "platform/eksporworkbook.h"
#include "platform/workbook.h"
#include "support/xlsfixtures.h"

#include <QFile>

#include <zip.h>

#include <algorithm>
#include <cstring>

namespace kliniva::testing {

namespace {

// Handed to libzip with zip_source_function, which then owns it and deletes it on ZIP_SOURCE_FREE.
// The middle is either count filler bytes or count pieces made by part.piece.
struct Lazy {
    LargePart part;
    int stage = 0;       // the head, the middle, the tail, done
    qint64 made = 0;     // pieces (or filler bytes) of the middle made so far
    QByteArray current;  // what is being handed out
    qsizetype at = 0;
    zip_error_t error;

    // Only filler has a size known in advance; pieces are made on demand, so their total is not.
    bool knownSize() const { return !part.piece; }
    qint64 total() const { return part.head.size() + part.count + part.tail.size(); }

    // Rewinds to the head, so each open by libzip reads the part from its start.
    void start()
    {
        stage = 0;
        made = 0;
        current = part.head;
        at = 0;
    }
    // The next bytes into `current`; false once all is handed out.
    bool next()
    {
        // Loops past anything empty, an empty head or piece included. Filler comes in runs of at
        // most 1 MiB: a count of 2,500,000 gives runs of 1,048,576, 1,048,576 and 402,848 bytes,
        // and a run of the same size reuses the buffer it already holds.
        while (at >= current.size()) {
            at = 0;
            if (stage == 0) {
                stage = 1;
                current.clear();
            } else if (stage == 1 && made < part.count) {
                if (part.piece) {
                    current = part.piece(made++);
                } else {
                    const qint64 n = std::min<qint64>(part.count - made, 1 << 20);
                    if (current.size() != n)
                        current = QByteArray(n, part.filler);
                    made += n;
                }
            } else if (stage == 1) {
                stage = 2;
                current = part.tail;
            } else {
                stage = 3;
                current.clear();
                return false;
            }
        }
        return true;
    }
};

zip_int64_t lazySource(void* userdata, void* data, zip_uint64_t len, zip_source_cmd_t cmd)
{
    auto* l = static_cast<Lazy*>(userdata);
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        l->start();
        return 0;
    case ZIP_SOURCE_READ: {
        // Fills up to len bytes, crossing from one stretch to the next, and returns fewer only
        // once everything is handed out; a return of 0 tells libzip the data has ended.
        auto* out = static_cast<char*>(data);
        zip_uint64_t n = 0;
        while (n < len && l->next()) {
            const qsizetype k = std::min<qsizetype>(l->current.size() - l->at, qsizetype(len - n));
            memcpy(out + n, l->current.constData() + l->at, size_t(k));
            n += zip_uint64_t(k);
            l->at += k;
        }
        return zip_int64_t(n);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        // The size is marked valid only for filler parts; with pieces it is left unset.
        if (l->knownSize()) {
            st->size = zip_uint64_t(l->total());
            st->valid |= ZIP_STAT_SIZE;
        }
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&l->error, data, len);
    case ZIP_SOURCE_FREE:
        zip_error_fini(&l->error);
        delete l;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        // Any other command is refused with ZIP_ER_OPNOTSUPP, which ZIP_SOURCE_ERROR then reports.
        zip_error_set(&l->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

quint32 le32(const uchar* p)
{
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

void putLe32(uchar* p, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uchar(v >> (8 * i));
}

// Each entity repeats the one before it ten times, from a at 10 characters through b at 100 up to
// i at 10^9; the cell names i, so expanding it would make a billion characters.
const QByteArray kBillionLaughs =
    "<?xml version=\"1.0\"?>\n<!DOCTYPE worksheet [\n<!ENTITY a \"aaaaaaaaaa\">\n"
    "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
    "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">\n<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">\n"
    "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">\n<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">\n"
    "<!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">\n<!ENTITY i \"&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;\">\n]>\n"
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
    "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&i;</t></is></c></row></sheetData></worksheet>";

// Declares an external entity read from a local file and uses it in cell A1.
const QByteArray kOutsideEntity =
    "<?xml version=\"1.0\"?>\n<!DOCTYPE worksheet [<!ENTITY rahasia SYSTEM \"file:///etc/passwd\">]>\n"
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
    "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&rahasia;</t></is></c></row></sheetData></worksheet>";

} // namespace

QByteArray sheetXml(const QByteArray& sheetData)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
           + sheetData + "</sheetData></worksheet>";
}

bool writeXlsx(const QString& path, const QMap<QString, QByteArray>& given, const QList<LargePart>& large)
{
    QMap<QString, QByteArray> parts = given;
    // A default goes in only when its name is neither given nor streamed, so a caller replaces a
    // default by giving or streaming a part of that name.
    const auto fill = [&](const char* name, const QByteArray& content) {
        const bool large_ = std::any_of(large.begin(), large.end(),
                                        [name](const LargePart& l) { return l.name == QLatin1String(name); });
        if (!parts.contains(QLatin1String(name)) && !large_)
            parts.insert(QLatin1String(name), content);
    };
    fill("xl/workbook.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
         "<sheets><sheet name=\"Data\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    fill("xl/_rels/workbook.xml.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
         "worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>");
    fill("xl/styles.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>");
    // No worksheet part has a default; the content-type list defaults to an empty Types element.
    fill("[Content_Types].xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>");
    // ZIP_EXCL refuses an existing file, so any earlier file is removed first.
    QFile::remove(path);
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_EXCL, &err);
    if (!z)
        return false;
    for (auto it = parts.cbegin(); it != parts.cend(); ++it) {
        zip_source_t* src = zip_source_buffer(z, it.value().constData(), zip_uint64_t(it.value().size()), 0);
        // libzip leaves a source that failed to be added with the caller, so it is freed here;
        // zip_discard then writes nothing.
        if (!src || zip_file_add(z, it.key().toUtf8().constData(), src, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(src);
            zip_discard(z);
            return false;
        }
    }
    for (const LargePart& part : large) {
        auto* lazy = new Lazy{part, 0, 0, {}, 0, {}};
        zip_error_init(&lazy->error);
        zip_source_t* src = zip_source_function(z, lazySource, lazy);
        const zip_int64_t index = src ? zip_file_add(z, part.name.toUtf8().constData(), src, ZIP_FL_OVERWRITE) : -1;
        // Freeing the source frees the Lazy through ZIP_SOURCE_FREE; only when no source was made
        // is the Lazy deleted directly.
        if (index < 0) {
            if (src)
                zip_source_free(src);
            else
                delete lazy;
            zip_discard(z);
            return false;
        }
        // Streamed parts are deflated at level 1, the fastest setting.
        zip_set_file_compression(z, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
    }
    // The buffers stay alive until the archive is written here.
    return zip_close(z) == 0;
}

// Walks each central directory record (signature PK 1 2): the name length is at offset 28, the
// name at 46, the unpacked size at 24 and the local header's offset at 42; in the local header the
// unpacked size is at 22. Both copies are set to declared, while the compressed size and CRC are
// left alone. Each entry with that name is patched, and the file is rewritten in place at its old
// length.
bool falsifyUnpackedSize(const QString& path, const QString& name, quint32 declared)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = f.readAll();
    auto* p = reinterpret_cast<uchar*>(bytes.data());
    const QByteArray wanted = name.toUtf8();
    bool done = false;
    for (qsizetype at = bytes.indexOf("PK\x01\x02"); at >= 0 && at + 46 <= bytes.size();
         at = bytes.indexOf("PK\x01\x02", at + 4)) {
        const int nameLength = p[at + 28] | (p[at + 29] << 8);
        if (bytes.mid(at + 46, nameLength) != wanted)
            continue;
        putLe32(p + at + 24, declared);
        const quint32 local = le32(p + at + 42);
        // A local header offset that points past the end returns false before anything is written
        // back.
        if (qsizetype(local) + 26 > bytes.size())
            return false;
        putLe32(p + local + 22, declared);
        done = true;
    }
    if (!done)
        return false;
    f.seek(0);
    return f.write(bytes) == bytes.size();
}

bool writeFormattedSheet(const QString& path, bool xls, const QList<QList<FormattedCell>>& rows)
{
    // The formats in their order of first use, each with its number and a cell style (the
    // style of general numbers first).
    QList<QPair<quint16, QString>> formats;
    const auto style = [&formats](const FormattedNumber& n) {
        // Built-in formats are matched by number, custom ones by code; a new custom code gets 164
        // plus the number of formats so far. The style returned is the list index plus one, since
        // style 0 is for general numbers: a custom "0.00", then built-in 14, then "0.00" again
        // give styles 1, 2 and 1, with format ids 164 and 14.
        const quint16 id = n.code.isEmpty() ? n.builtIn : quint16(164 + formats.size());
        for (qsizetype i = 0; i < formats.size(); ++i)
            if (n.code.isEmpty() ? formats[i].first == id : formats[i].second == n.code)
                return quint16(i + 1);
        formats.append({id, n.code});
        return quint16(formats.size());
    };
    QByteArray records;
    QByteArray sheetData;
    for (int r = 0; r < rows.size(); ++r) {
        const QByteArray row = QByteArray::number(r + 1);
        sheetData += "<row r=\"" + row + "\">";
        for (int c = 0; c < rows[r].size(); ++c) {
            const QByteArray ref = QByteArray(1, char('A' + c)) + row;
            if (const auto* text = std::get_if<QString>(&rows[r][c])) {
                // Empty text cells are left out of both the BIFF records and the XML.
                if (text->isEmpty())
                    continue;
                records += biffLabel8(r, c, *text);
                sheetData +=
                    "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + text->toHtmlEscaped().toUtf8() + "</t></is></c>";
            } else {
                const FormattedNumber& n = std::get<FormattedNumber>(rows[r][c]);
                const quint16 xf = style(n);
                records += biffNumber(r, c, n.value, xf);
                // 17 significant digits let any double read back unchanged.
                sheetData += "<c r=\"" + ref + "\" s=\"" + QByteArray::number(xf) + "\"><v>"
                    + QByteArray::number(n.value, 'g', 17) + "</v></c>";
            }
        }
        sheetData += "</row>";
    }
    if (xls) {
        BiffBook book;
        // Style 0 with format 0 comes first and the rest follow in list order, so each number the
        // style lambda gave is the index of its record; the custom format records go in ahead of
        // all styles.
        QByteArray xfs = biffXf(0);
        for (const auto& [id, code] : formats) {
            if (!code.isEmpty())
                book.globals += biffFormat(id, code);
            xfs += biffXf(id);
        }
        book.globals += xfs;
        book.sheets << BiffSheet{QStringLiteral("Data"), records};
        return writeXls(path, book);
    }
    QByteArray numFmts;
    QByteArray cellXfs = "<xf numFmtId=\"0\"/>";
    for (const auto& [id, code] : formats) {
        if (!code.isEmpty())
            numFmts += "<numFmt numFmtId=\"" + QByteArray::number(id) + "\" formatCode=\""
                + code.toHtmlEscaped().toUtf8() + "\"/>";
        cellXfs += "<xf numFmtId=\"" + QByteArray::number(id) + "\"/>";
    }
    // This replaces writeXlsx's default styles; numFmts is written only when there is a custom
    // code.
    const QByteArray styles = "<styleSheet>" + (numFmts.isEmpty() ? QByteArray() : "<numFmts>" + numFmts + "</numFmts>")
        + "<cellXfs>" + cellXfs + "</cellXfs></styleSheet>";
    return writeXlsx(
        path,
        {{QStringLiteral("xl/styles.xml"), styles}, {QStringLiteral("xl/worksheets/sheet1.xml"), sheetXml(sheetData)}});
}

// A case is listed only when its file was written, with a description, its path and text its error
// is expected to contain.
QList<HostileWorkbook> makeHostileWorkbooks(const QString& folder, qint64 bombBytes)
{
    QList<HostileWorkbook> out;
    const QString sheet = QStringLiteral("xl/worksheets/sheet1.xml");
    auto add = [&](const QString& what, const QString& file, const QMap<QString, QByteArray>& parts,
                   const QString& expected, const LargePart& large = {}) {
        const QString path = folder + QLatin1Char('/') + file;
        if (writeXlsx(path, parts, large.name.isEmpty() ? QList<LargePart>{} : QList<LargePart>{large}))
            out.append({what, path, expected});
        return path;
    };
    // Marks the entry appended last, so it is called straight after the add it belongs to.
    const auto tooLarge = [&out] { out.last().fault = platform::WorkbookFault::TooLarge; };
    add(QStringLiteral("a row numbered 2000000000"), QStringLiteral("baris-besar.xlsx"),
        {{sheet, sheetXml("<row r=\"2000000000\"><c t=\"inlineStr\"><is><t>x</t></is></c></row>")}},
        QStringLiteral("di luar batas sheet"));
    add(QStringLiteral("a column beyond XFD"), QStringLiteral("kolom-lebih.xlsx"),
        {{sheet, sheetXml("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>")}}, QStringLiteral("di luar batas sheet"));
    add(QStringLiteral("a cell reference of forty letters"), QStringLiteral("rujukan-panjang.xlsx"),
        {{sheet, sheetXml("<row r=\"1\"><c r=\"" + QByteArray(40, 'Z') + "1\"><v>1</v></c></row>")}},
        QStringLiteral("di luar batas sheet"));
    // 1,048,577 empty rows, one more than a sheet can hold.
    add(QStringLiteral("more rows without numbers than a sheet has"), QStringLiteral("baris-tanpa-nomor.xlsx"),
        {{sheet, sheetXml(QByteArray("<row/>").repeated(1048577))}}, QStringLiteral("di luar batas sheet"));
    // bombBytes of spaces between a worksheet head and tail; with the size known, the archive
    // declares the true unpacked size.
    const LargePart bomb{sheet, "<?xml version=\"1.0\"?><worksheet><sheetData>", bombBytes, ' ',
                         "</sheetData></worksheet>", {}};
    add(QStringLiteral("a compressed bomb (its unpacked size declared)"), QStringLiteral("bom.xlsx"), {},
        QStringLiteral("setelah dibuka"), bomb);
    tooLarge();
    const QString liar = add(QStringLiteral("a compressed bomb declaring a small size"), QStringLiteral("bom-bohong.xlsx"),
                             {}, QStringLiteral("lebih besar daripada yang dinyatakan"), bomb);
    // The same bomb with its declared unpacked size rewritten to 1,000 bytes; the case is dropped
    // if the patch fails.
    if (!falsifyUnpackedSize(liar, sheet, 1000))
        out.removeLast();
    // Within the bounds and honest about its size, but one run of blanks of 100 MB: the XML
    // reader would gather it whole.
    add(QStringLiteral("a part of one 100 MB run without markup"), QStringLiteral("bom-satu-teks.xlsx"), {},
        QStringLiteral("teks tanpa tanda"), {sheet, bomb.head, 100 << 20, ' ', bomb.tail, {}});
    add(QStringLiteral("entity expansion (billion laughs)"), QStringLiteral("entitas.xlsx"), {{sheet, kBillionLaughs}},
        QStringLiteral("DTD"));
    add(QStringLiteral("an entity from outside (a local file)"), QStringLiteral("entitas-luar.xlsx"),
        {{sheet, kOutsideEntity}}, QStringLiteral("DTD"));
    {
        // A real 200-row workbook cut to its first 60 percent: 10,000 bytes become 6,000, losing
        // the central directory that a zip keeps at its end.
        const QString whole = folder + QStringLiteral("/utuh.xlsx");
        platform::WorkbookWriter w;
        w.create(whole, QStringLiteral("Data"));
        for (int r = 0; r < 200; ++r)
            w.writeText(r, 0, QStringLiteral("baris %1").arg(r));
        w.close();
        QFile f(whole);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = f.readAll();
            QFile cut(folder + QStringLiteral("/terpotong.xlsx"));
            if (cut.open(QIODevice::WriteOnly) && cut.write(bytes.left(bytes.size() * 6 / 10)) > 0)
                out.append({QStringLiteral("a truncated archive"), cut.fileName(), QStringLiteral("bukan workbook")});
        }
    }
    return out;
}

} // namespace kliniva::testing
