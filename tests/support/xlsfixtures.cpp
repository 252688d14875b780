/*
 * Builds BIFF .xls workbooks byte by byte for tests: helpers turn cells, formats, styles and
 * shared strings into little-endian records, biffPieces assembles a workbook stream from a
 * BiffBook with every sheet's position written into its sheet entry, and writeCompoundPieces
 * stores that stream in a compound file through libgsf. makeHostileXlsFiles combines these with a
 * sample .xls that it damages in place to write workbooks the reader must refuse, each paired with
 * a piece of the expected refusal message. Long format codes and string tables are split across
 * continuation records of at most 8,224 bytes.
 */
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-output.h>
#include <gsf/gsf-utils.h>

#include "support/xlsfixtures.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <functional>

namespace kliniva::testing {

namespace {

// Low byte first: 0x1234 is written as 34 12, the byte order of every field in these records.
void put16(QByteArray& b, quint16 v)
{
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}

void put32(QByteArray& b, quint32 v)
{
    put16(b, quint16(v & 0xFFFF));
    put16(b, quint16(v >> 16));
}

// The double's bit pattern is copied unchanged and written as two 32-bit halves, the low half
// first.
void putDouble(QByteArray& b, double d)
{
    quint64 bits;
    std::memcpy(&bits, &d, sizeof bits);
    put32(b, quint32(bits & 0xFFFFFFFFu));
    put32(b, quint32(bits >> 32));
}

// Row, column and cell style as 16-bit fields; rows and columns wider than 16 bits are cut to
// their low 16 bits.
QByteArray cellStart(int row, int col, quint16 xf)
{
    QByteArray b;
    put16(b, quint16(row));
    put16(b, quint16(col));
    put16(b, xf);
    return b;
}

// A text of BIFF8 records: its length, an option byte, then one byte per character when
// every character fits, else two.
QByteArray unicode8(const QString& text, bool shortLength = false)
{
    // The length counts UTF-16 units and is one byte when shortLength, else two; for example "Ab"
    // becomes 02 00 00 41 42.
    QByteArray b;
    if (shortLength)
        b.append(char(text.size()));
    else
        put16(b, quint16(text.size()));
    bool narrow = true;
    for (QChar c : text)
        narrow = narrow && c.unicode() < 0x100;
    b.append(char(narrow ? 0 : 1));
    for (QChar c : text) {
        if (narrow)
            b.append(char(c.unicode()));
        else
            put16(b, c.unicode());
    }
    return b;
}

QByteArray bof(bool biff8, quint16 type)
{
    QByteArray b;
    put16(b, biff8 ? 0x0600 : 0x0500);
    put16(b, type);
    put16(b, 0x0DBB);
    put16(b, 0x07CC);
    if (biff8) {
        put32(b, 0);
        put32(b, 0x0006);
    }
    // BIFF8 writes the longer form with its two extra 32-bit fields; the other form stops after
    // the four 16-bit ones.
    return biffRecord(0x0809, b);
}

QByteArray formulaTail()
{
    QByteArray b;
    put16(b, 0); // options
    put32(b, 0); // chain
    put16(b, 0); // no tokens
    return b;
}

int find(const QByteArray& bytes, const QByteArray& what)
{
    return int(bytes.indexOf(what));
}

HostileWorkbook saved(const QString& folder, const QString& file, const QByteArray& bytes, const QString& what,
                      const QString& expected, bool* ok)
{
    // The entry's fault is left at its default, so every workbook saved this way is expected to be
    // refused as damaged.
    const QString path = folder + QLatin1Char('/') + file;
    QFile f(path);
    *ok = f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    return {what, path, expected};
}

} // namespace

QByteArray biffRecord(quint16 id, const QByteArray& data)
{
    QByteArray b;
    put16(b, id);
    // The length field is 16 bits, so data longer than 65,535 bytes gets a truncated length;
    // biffFormat and biffSst keep their records to 8,224 bytes.
    put16(b, quint16(data.size()));
    return b + data;
}

QByteArray biffNumber(int row, int col, double value, quint16 xf)
{
    QByteArray b = cellStart(row, col, xf);
    putDouble(b, value);
    return biffRecord(0x0203, b);
}

QByteArray biffMulRk(int row, int firstCol, int count, qint32 value)
{
    QByteArray b;
    put16(b, quint16(row));
    put16(b, quint16(firstCol));
    for (int k = 0; k < count; ++k) {
        put16(b, 0);
        // Each value carries a zero cell style and the integer shifted up two bits with the
        // second-lowest bit set: 5 is stored as 22.
        put32(b, (quint32(value) << 2) | 2);
    }
    // The record ends with its last column, so count cells from firstCol end at firstCol + count -
    // 1.
    put16(b, quint16(firstCol + count - 1));
    return biffRecord(0x00BD, b);
}

QByteArray biffLabel8(int row, int col, const QString& text)
{
    return biffRecord(0x0204, cellStart(row, col, 0) + unicode8(text));
}

QByteArray biffLabel5(int row, int col, const QByteArray& codePageText)
{
    QByteArray b = cellStart(row, col, 0);
    // The text is written as given, bytes in the file's code page behind a 16-bit length, with no
    // option byte.
    put16(b, quint16(codePageText.size()));
    return biffRecord(0x0204, b + codePageText);
}

QByteArray biffLabelSst(int row, int col, quint32 index)
{
    QByteArray b = cellStart(row, col, 0);
    put32(b, index);
    return biffRecord(0x00FD, b);
}

QByteArray biffBoolErr(int row, int col, quint8 value, bool error)
{
    QByteArray b = cellStart(row, col, 0);
    b.append(char(value));
    b.append(char(error ? 1 : 0));
    return biffRecord(0x0205, b);
}

QByteArray biffFormulaNumber(int row, int col, double value, quint16 xf)
{
    QByteArray b = cellStart(row, col, xf);
    putDouble(b, value);
    return biffRecord(0x0006, b + formulaTail());
}

namespace {

QByteArray formulaTextResult(int row, int col)
{
    QByteArray b = cellStart(row, col, 0);
    b.append(QByteArray("\x00\x00\x00\x00\x00\x00\xFF\xFF", 8));
    return biffRecord(0x0006, b + formulaTail());
}

} // namespace

QByteArray biffFormulaEmptyText(int row, int col)
{
    QByteArray b = cellStart(row, col, 0);
    b.append(QByteArray("\x03\x00\x00\x00\x00\x00\xFF\xFF", 8));
    return biffRecord(0x0006, b + formulaTail());
}

QByteArray biffFormulaText8(int row, int col, const QString& text)
{
    // A formula whose result is text is written as the formula record followed by a separate
    // record holding the text itself.
    return formulaTextResult(row, col) + biffRecord(0x0207, unicode8(text));
}

QByteArray biffFormulaText5(int row, int col, const QByteArray& codePageText)
{
    QByteArray s;
    put16(s, quint16(codePageText.size()));
    return formulaTextResult(row, col) + biffRecord(0x0207, s + codePageText);
}

QByteArray biffDimensions(quint32 rows, quint16 columns, bool biff8)
{
    QByteArray b;
    // BIFF8 keeps the row bounds in 32-bit fields, older BIFF in 16-bit ones; the first row and
    // first column are zero, followed by a trailing zero field.
    if (biff8) {
        put32(b, 0);
        put32(b, rows);
    } else {
        put16(b, 0);
        put16(b, quint16(rows));
    }
    put16(b, 0);
    put16(b, columns);
    put16(b, 0);
    return biffRecord(0x0200, b);
}

QByteArray biffFormat(quint16 id, const QString& code)
{
    // As a spreadsheet program writes a long one: records of at most 8,224 bytes, the code
    // carried on into CONTINUE records, each starting with its option byte again.
    constexpr qsizetype kRecord = 8224;
    QByteArray b;
    put16(b, id);
    const QByteArray text = unicode8(code);
    // The option byte sits at index 2, after the two length bytes that unicode8 writes.
    const char options = text.at(2);
    const int width = options ? 2 : 1;
    b += text.left(3);
    QByteArray out;
    qsizetype at = 3;
    for (;;) {
        // Only whole characters fit: the first record holds the 2-byte id and 3 text header bytes,
        // so 10,000 narrow characters put 8,219 in it and 1,781 in one continuation, and two-byte
        // characters take (8,224 - 5) / 2 * 2 = 8,218 bytes, so no character is split.
        const qsizetype take = std::min<qsizetype>(text.size() - at, (kRecord - b.size()) / width * width);
        b += text.mid(at, take);
        at += take;
        out += biffRecord(out.isEmpty() ? 0x041E : 0x003C, b);
        if (at >= text.size())
            return out;
        // Every continuation record starts over with just the option byte.
        b = QByteArray(1, options);
    }
}

QByteArray biffXf(quint16 format)
{
    QByteArray b;
    put16(b, 0); // font
    put16(b, format);
    // Every style uses font 0 and leaves the remaining 16 bytes zero.
    b += QByteArray(16, '\0');
    return biffRecord(0x00E0, b);
}

QByteArray biffSst(const QStringList& strings, qint64 declared)
{
    return biffSst(
        strings.size(), [&strings](qint64 i) { return strings.at(i); }, declared);
}

QByteArray biffSst(qint64 count, const std::function<QString(qint64)>& string, qint64 declared)
{
    // As a spreadsheet program writes it: records of at most 8,224 bytes, a string's length
    // and option byte never split, and a string carried on into the next record starting it
    // with its option byte again.
    constexpr qsizetype kRecord = 8224;
    QByteArray out;
    QByteArray b;
    const auto next = [&] {
        out += biffRecord(out.isEmpty() ? 0x00FC : 0x003C, b);
        b.clear();
    };
    put32(b, quint32(count));
    // A negative declared writes the true count into both header fields; any other value lets a
    // test declare a figure of its own.
    put32(b, quint32(declared < 0 ? count : declared));
    for (qint64 i = 0; i < count; ++i) {
        const QByteArray text = unicode8(string(i));
        const char options = text.at(2);
        const int width = options ? 2 : 1;
        // A string needs its 3 header bytes and at least one character to start in a record;
        // otherwise the record is closed first, so its length and option byte are never split.
        if (b.size() + 3 + width > kRecord)
            next();
        b += text.left(3);
        qsizetype at = 3;
        while (at < text.size()) {
            // When no whole character fits any more, the record is closed and the next one starts
            // with the string's option byte before its characters continue.
            if (b.size() + width > kRecord) {
                next();
                b.append(options);
            }
            const qsizetype take = std::min<qsizetype>(text.size() - at, (kRecord - b.size()) / width * width);
            b += text.mid(at, take);
            at += take;
        }
    }
    // The last record is always written, even when it holds only the header of an empty list.
    next();
    return out;
}

namespace {

// The workbook stream in pieces, the sheets' places filled in: the workbook's own records
// (the given ones shared, not copied), then each sheet's.
QList<QByteArray> biffPieces(const BiffBook& book)
{
    QByteArray head = bof(book.biff8, 0x0005);
    QByteArray cp;
    // BIFF8 always writes 1200 here; older BIFF writes the book's own code page.
    put16(cp, book.biff8 ? 1200 : book.codePage);
    head += biffRecord(0x0042, cp);
    const auto tail = [&book](const QList<quint32>& offsets) {
        QByteArray g;
        for (int i = 0; i < book.sheets.size(); ++i) {
            QByteArray b;
            // With too few offsets value() gives 0, which lets the list be measured before any
            // offset is known.
            put32(b, offsets.value(i));
            put16(b, 0); // visible worksheet
            if (book.biff8) {
                b += unicode8(book.sheets[i].name, true);
            } else {
                const QByteArray name = book.sheets[i].name.toLatin1();
                b.append(char(name.size()));
                b += name;
            }
            g += biffRecord(0x0085, b);
        }
        return g + biffRecord(0x000A, {});
    };
    QList<quint32> offsets;
    // The sheet entries are a fixed size whatever their offsets, so building them with zeros first
    // gives their size, and with it where the first sheet starts.
    quint32 at = quint32(head.size() + book.globals.size() + tail(QList<quint32>(book.sheets.size())).size());
    QList<QByteArray> sheets;
    for (const BiffSheet& s : book.sheets) {
        offsets << at;
        sheets << bof(book.biff8, 0x0010) + s.records + biffRecord(0x000A, {});
        // Each later sheet starts where the previous one ends: with two sheets of 30 and 40 bytes,
        // the second begins 30 bytes after the first.
        at += quint32(sheets.last().size());
    }
    return QList<QByteArray>{head, book.globals, tail(offsets)} + sheets;
}

bool writeCompoundPieces(const QString& path, const QList<QByteArray>& pieces, bool biff8)
{
    gsf_init();
    // An existing file is removed first, so it never survives under the new compound file.
    QFile::remove(path);
    GsfOutput* out = gsf_output_stdio_new(QFile::encodeName(path).constData(), nullptr);
    if (!out)
        return false;
    GsfOutfile* ole = gsf_outfile_msole_new(out);
    bool ok = ole != nullptr;
    if (ok) {
        GsfOutput* child = gsf_outfile_new_child(ole, biff8 ? "Workbook" : "Book", FALSE);
        // The stream is named "Workbook" for BIFF8 and "Book" otherwise; empty pieces are skipped,
        // and once one write fails the rest are not tried.
        ok = child;
        for (const QByteArray& piece : pieces)
            ok = ok
                && (piece.isEmpty()
                    || gsf_output_write(child, size_t(piece.size()),
                                        reinterpret_cast<const guint8*>(piece.constData())));
        if (child) {
            // Closing comes before && ok so the child and then the outer file are closed even when
            // a write has already failed.
            ok = gsf_output_close(child) && ok;
            g_object_unref(child);
        }
        ok = gsf_output_close(GSF_OUTPUT(ole)) && ok;
        g_object_unref(ole);
    }
    g_object_unref(out);
    return ok;
}

} // namespace

QByteArray biffStream(const BiffBook& book)
{
    QByteArray out;
    for (const QByteArray& piece : biffPieces(book))
        out += piece;
    return out;
}

bool writeCompoundFile(const QString& path, const QByteArray& stream, bool biff8)
{
    return writeCompoundPieces(path, {stream}, biff8);
}

bool writeXls(const QString& path, const BiffBook& book)
{
    return writeCompoundPieces(path, biffPieces(book), book.biff8);
}

QList<HostileWorkbook> makeHostileXlsFiles(const QString& folder, const QString& sample)
{
    QList<HostileWorkbook> out;
    QFile f(sample);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QByteArray bytes = f.readAll();
    bool ok = false;
    // saved() has already set ok by the time keep runs, so only entries whose file was fully
    // written are listed.
    const auto keep = [&](const HostileWorkbook& h) {
        if (ok)
            out << h;
    };

    // Keeps the first 60% of the sample: 10,000 bytes become 6,000.
    keep(saved(folder, QStringLiteral("terpotong.xls"), bytes.left(bytes.size() * 6 / 10),
               QStringLiteral("an .xls cut short"), QStringLiteral("rusak atau tidak lengkap"), &ok));
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + QByteArray(4000, '\x11');
    keep(saved(folder, QStringLiteral("gambar.xls"), png, QStringLiteral("a picture under an .xls name"),
               QStringLiteral("bukan workbook .xls"), &ok));

    // The directory entry of the workbook stream: its name in UTF-16, its size 120 bytes on.
    const QByteArray name = QByteArray("W\0o\0r\0k\0b\0o\0o\0k\0", 16);
    const int entry = find(bytes, name);
    if (entry >= 0) {
        QByteArray lie = bytes;
        const quint32 huge = 0x7FFFFF00u;
        std::memcpy(lie.data() + entry + 120, &huge, 4);
        // libgsf leaves such a stream out of the directory: the file has no workbook.
        keep(saved(folder, QStringLiteral("aliran-2gb.xls"), lie, QStringLiteral("a workbook stream declaring 2 GB"),
                   QStringLiteral("bukan workbook .xls"), &ok));
    }
    {
        QByteArray lie = bytes;
        const quint32 huge = 0x7FFFFFFFu;
        std::memcpy(lie.data() + 0x2C, &huge, 4); // the count of sectors of the allocation table
        keep(saved(folder, QStringLiteral("fat-besar.xls"), lie,
                   QStringLiteral("a compound file declaring 2^31 allocation sectors"),
                   QStringLiteral("rusak atau tidak lengkap"), &ok));
    }

    const auto built = [&](const QString& file, const QString& what, const BiffBook& book, const QString& expected,
                           const QByteArray& tail = {}) {
        const QString path = folder + QLatin1Char('/') + file;
        // Unlike saved(), this builds the stream from records and lists the entry only when the
        // compound file could be written.
        if (writeCompoundFile(path, biffStream(book) + tail, book.biff8))
            out << HostileWorkbook{what, path, expected};
    };
    BiffBook plain;
    plain.sheets << BiffSheet{QStringLiteral("Data"), biffDimensions(1, 1) + biffNumber(0, 0, 1)};
    {
        // A record after the workbook's end claiming 8,000 bytes that are not there.
        BiffBook book = plain;
        book.sheets[0].records += QByteArray("\x03\x02\x40\x1F", 4) + QByteArray(10, '\0');
        built(QStringLiteral("rekaman-lewat.xls"), QStringLiteral("a record running past the end of its stream"), book,
              QStringLiteral("rusak atau tidak lengkap"));
    }
    {
        BiffBook book = plain;
        book.globals = biffRecord(0x002F, QByteArray(54, '\x01'));
        built(QStringLiteral("sandi.xls"), QStringLiteral("a workbook with a password"), book,
              QStringLiteral("kata sandi"));
    }
    {
        // Many sheets naming the same records: each would read all of them again.
        BiffBook book;
        for (int i = 0; i < 2000; ++i)
            book.sheets << BiffSheet{QStringLiteral("S%1").arg(i), biffDimensions(1, 1) + biffNumber(0, 0, i)};
        QByteArray stream = biffStream(book);
        quint32 first = 0;
        // Walks the records up to the end of the workbook's own part, copying the first sheet
        // entry's offset into every later one so that all 2,000 entries point at the first sheet's
        // records.
        for (qsizetype pos = 0; pos + 8 <= stream.size();) {
            const auto* p = reinterpret_cast<const uchar*>(stream.constData() + pos);
            const int id = p[0] | (p[1] << 8);
            const int size = p[2] | (p[3] << 8);
            if (id == 0x0085) {
                if (first == 0)
                    std::memcpy(&first, p + 4, 4);
                else
                    std::memcpy(stream.data() + pos + 4, &first, 4);
            }
            if (id == 0x000A)
                break;
            pos += 4 + size;
        }
        const QString path = folder + QStringLiteral("/sheet-sama.xls");
        if (writeCompoundFile(path, stream))
            out << HostileWorkbook{QStringLiteral("2,000 sheets naming the same records"), path,
                                   QStringLiteral("rusak atau tidak lengkap")};
    }
    {
        BiffBook book = plain;
        // Column 16,384 counted from zero is the 16,385th, one past the widest sheet.
        book.sheets[0].records += biffNumber(0, 16384, 2);
        built(QStringLiteral("kolom-lebih.xls"), QStringLiteral("a cell in column 16,385"), book,
              QStringLiteral("di luar batas sheet"));
    }
    return out;
}

} // namespace kliniva::testing
