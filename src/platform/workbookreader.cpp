#include "platform/workbookreader.h"

#include "platform/xlsextent.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIODevice>
#include <QLocale>
#include <QXmlStreamReader>

#include <freexl.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace kliniva::platform {

namespace {

namespace lim = workbookLimits;

// A reason to stop reading a workbook at once.
struct Refusal {
    QString message;
};

QString megabytes(qint64 bytes)
{
    return QString::number(bytes >> 20);
}

[[noreturn]] void refuseTooLarge()
{
    throw Refusal{QStringLiteral("Isi workbook ini lebih dari %1 MB setelah dibuka (berkas terkompresi yang "
                                 "terlalu besar); berkas ini tidak dibaca.")
                      .arg(megabytes(lim::maxUnpackedBytes))};
}

[[noreturn]] void refuseTooManyCells()
{
    throw Refusal{QStringLiteral("Workbook ini memuat lebih dari %1 sel; terlalu besar untuk dibaca.")
                      .arg(QLocale(QLocale::Indonesian).toString(lim::maxCells))};
}

// `sheet` may be empty when the sheet is not known by name yet.
[[noreturn]] void refuseBeyondSheet(const QString& sheet)
{
    const QString who = sheet.isEmpty() ? QStringLiteral("Workbook ini") : QStringLiteral("Sheet \"%1\"").arg(sheet);
    throw Refusal{QStringLiteral("%1 menyebut sel di luar batas sheet (%2 baris, %3 kolom); berkas ini tidak dibaca.")
                      .arg(who, QLocale(QLocale::Indonesian).toString(lim::maxRows))
                      .arg(lim::maxColumns)};
}

// What is read so far of the whole workbook.
struct Budget {
    qint64 unpacked = 0; // bytes unpacked from the archive
    qint64 cells = 0;    // cells holding a value
};

// A sheet as read: only the cells that hold a value, and how far they reach.
struct SparseSheet {
    struct Cell {
        int row;
        int col;
        QVariant value;
    };
    std::vector<Cell> cells;
    int rows = 0;
    int cols = 0;

    void put(int row, int col, QVariant value, Budget& budget)
    {
        if (++budget.cells > lim::maxCells)
            refuseTooManyCells();
        cells.push_back({row, col, std::move(value)});
        rows = std::max(rows, row + 1);
        cols = std::max(cols, col + 1);
    }
};

// The sheets' rows, every row as long as the widest one, once the used ranges of all sheets
// together are within the bounds.
void materialise(const QList<QPair<QString, SparseSheet>>& sparse, WorkbookContent& out)
{
    qint64 total = 0;
    for (const auto& [name, sheet] : sparse) {
        const qint64 range = qint64(sheet.rows) * qint64(sheet.cols);
        total += range;
        if (range > lim::maxCells || total > lim::maxCells) {
            const QLocale id(QLocale::Indonesian);
            throw Refusal{QStringLiteral("Sheet \"%1\" terbentang %2 baris × %3 kolom; seluruh workbook lebih dari "
                                         "%4 sel, terlalu besar untuk dibaca.")
                              .arg(name, id.toString(sheet.rows), id.toString(sheet.cols), id.toString(lim::maxCells))};
        }
    }
    for (const auto& [name, sparseSheet] : sparse) {
        WorkbookSheet sheet;
        sheet.name = name;
        sheet.rows.reserve(sparseSheet.rows);
        for (int r = 0; r < sparseSheet.rows; ++r)
            sheet.rows.append(QVariantList(sparseSheet.cols));
        for (const SparseSheet::Cell& c : sparseSheet.cells)
            sheet.rows[c.row][c.col] = c.value;
        out.sheets.append(std::move(sheet));
    }
}

// A date that cannot be told for sure.
QVariant unsureDate()
{
    return QVariant(QDate());
}

// ---- .xlsx -------------------------------------------------------------------------

// One part of the archive, unpacked as it is read, within the workbook's budget. It stops
// (and says why) when the part unpacks to more than the archive declares for it, or holds
// a run of text without markup longer than any cell or attribute can be: such a run would
// otherwise be gathered whole into one token by the XML reader.
class ZipEntry final : public QIODevice {
public:
    enum Fault { None, OverBudget, LargerThanDeclared, LongRun, Broken };

    ZipEntry(zip_file_t* file, qint64 declared, Budget& budget)
        : file_(file)
        , declared_(declared)
        , budget_(budget)
    {
        open(QIODevice::ReadOnly);
    }
    ~ZipEntry() override { zip_fclose(file_); }
    bool isSequential() const override { return true; }
    Fault fault() const { return fault_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (done_)
            return -1;
        if (maxSize <= 0)
            return 0;
        const qint64 room = lim::maxUnpackedBytes - budget_.unpacked;
        const zip_int64_t got = zip_fread(file_, data, zip_uint64_t(std::min(maxSize, room + 1)));
        if (got < 0)
            return stop(Broken);
        if (got == 0) {
            done_ = true;
            return -1;
        }
        budget_.unpacked += got;
        read_ += got;
        if (budget_.unpacked > lim::maxUnpackedBytes)
            return stop(OverBudget);
        if (declared_ >= 0 && read_ > declared_)
            return stop(LargerThanDeclared);
        for (zip_int64_t i = 0; i < got; ++i) {
            if (data[i] == '<' || data[i] == '>')
                run_ = 0;
            else if (++run_ > kLongestRun)
                return stop(LongRun);
        }
        return got;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    // Far more than the longest text a cell holds (32,767 characters of up to 4 bytes each).
    static constexpr qint64 kLongestRun = 1 << 20;

    qint64 stop(Fault f)
    {
        fault_ = f;
        done_ = true;
        return -1;
    }

    zip_file_t* file_;
    qint64 declared_;
    Budget& budget_;
    qint64 read_ = 0;
    qint64 run_ = 0;
    bool done_ = false;
    Fault fault_ = None;
};

class ZipArchive {
public:
    explicit ZipArchive(const QString& path)
    {
        int err = 0;
        zip_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    }
    ~ZipArchive()
    {
        if (zip_)
            zip_discard(zip_);
    }
    bool ok() const { return zip_ != nullptr; }

    // The part of that name, or nullptr when the archive has none. A part that declares
    // more than the budget has left is refused before anything of it is unpacked.
    std::unique_ptr<ZipEntry> open(const QString& name, Budget& budget) const
    {
        const QByteArray n = name.toUtf8();
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(zip_, n.constData(), 0, &st) != 0)
            return nullptr;
        if ((st.valid & ZIP_STAT_SIZE) && qint64(st.size) > lim::maxUnpackedBytes - budget.unpacked)
            refuseTooLarge();
        zip_file_t* f = zip_fopen(zip_, n.constData(), 0);
        if (!f)
            throw Refusal{QStringLiteral("Bagian %1 workbook ini rusak atau tidak lengkap.").arg(name)};
        return std::make_unique<ZipEntry>(f, (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : -1, budget);
    }

private:
    zip_t* zip_ = nullptr;
};

// Reads the part `name` token by token; `token` is called at every token and may read on
// inside an element. Any fault of the part refuses the workbook.
void readPart(const ZipArchive& zip, const QString& name, Budget& budget, bool required,
              const std::function<void(QXmlStreamReader&)>& token)
{
    const std::unique_ptr<ZipEntry> entry = zip.open(name, budget);
    if (!entry) {
        if (required)
            throw Refusal{QStringLiteral("Workbook tidak memuat daftar sheet")};
        return;
    }
    QXmlStreamReader xml(entry.get());
    while (!xml.atEnd()) {
        xml.readNext();
        // A document type definition has no place in a workbook; with it come entity
        // expansion and entities from outside.
        if (xml.tokenType() == QXmlStreamReader::DTD)
            throw Refusal{QStringLiteral("Bagian %1 workbook ini memuat definisi dokumen (DTD) yang tidak dipakai "
                                         "workbook biasa; berkas ini tidak dibaca.")
                              .arg(name)};
        if (xml.hasError())
            break;
        token(xml);
    }
    switch (entry->fault()) {
    case ZipEntry::OverBudget: refuseTooLarge();
    case ZipEntry::LargerThanDeclared:
        throw Refusal{QStringLiteral("Bagian %1 workbook ini rusak: isinya lebih besar daripada yang dinyatakan "
                                     "arsipnya; berkas ini tidak dibaca.")
                          .arg(name)};
    case ZipEntry::LongRun:
        throw Refusal{QStringLiteral("Bagian %1 workbook ini memuat teks tanpa tanda yang lebih panjang daripada "
                                     "isi sel mana pun; berkas ini tidak dibaca.")
                          .arg(name)};
    case ZipEntry::Broken:
        throw Refusal{QStringLiteral("Bagian %1 workbook ini rusak atau tidak lengkap (isi terkompresi rusak).").arg(name)};
    case ZipEntry::None: break;
    }
    if (xml.hasError())
        throw Refusal{QStringLiteral("Bagian %1 workbook ini rusak atau tidak lengkap (%2).").arg(name, xml.errorString())};
}

enum class Ref { Missing, Inside, Beyond };

// "AB12" -> column 27 (0-based), row 11 (0-based). Beyond: a place outside the largest sheet.
Ref parseRef(QStringView ref, int* row, int* col)
{
    if (ref.isEmpty())
        return Ref::Missing;
    qint64 c = 0;
    qsizetype i = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (c > lim::maxColumns)
            return Ref::Beyond;
        ++i;
    }
    const QStringView digits = ref.mid(i);
    if (i == 0 || digits.isEmpty())
        return Ref::Missing;
    qint64 r = 0;
    for (const QChar d : digits) {
        if (!d.isDigit() || d.unicode() >= 128)
            return Ref::Missing;
        r = r * 10 + (d.unicode() - '0');
        if (r > lim::maxRows)
            return Ref::Beyond;
    }
    if (r < 1)
        return Ref::Missing;
    *col = int(c - 1);
    *row = int(r - 1);
    return Ref::Inside;
}

enum class NumberKind { Plain, Date, Time };

NumberKind kindOfFormat(int id, const QString& code)
{
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58))
        return NumberKind::Date;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47))
        return NumberKind::Time;
    if (code.isEmpty())
        return NumberKind::Plain;
    // Drop quoted texts, escaped characters and bracketed parts (colours, locales).
    QString plain;
    bool quoted = false;
    bool bracket = false;
    for (int i = 0; i < code.size(); ++i) {
        const QChar ch = code[i];
        if (quoted) {
            quoted = ch != QLatin1Char('"');
            continue;
        }
        if (bracket) {
            bracket = ch != QLatin1Char(']');
            continue;
        }
        if (ch == QLatin1Char('"')) {
            quoted = true;
        } else if (ch == QLatin1Char('[')) {
            bracket = true;
        } else if (ch == QLatin1Char('\\') || ch == QLatin1Char('_') || ch == QLatin1Char('*')) {
            ++i;
        } else if (ch == QLatin1Char(';')) {
            break; // the first section decides
        } else {
            plain.append(ch.toLower());
        }
    }
    if (plain.contains(QLatin1String("general")))
        return NumberKind::Plain;
    if (plain.contains(QLatin1Char('d')) || plain.contains(QLatin1Char('y')))
        return NumberKind::Date;
    if (plain.contains(QLatin1Char('h')) || plain.contains(QLatin1Char('s')))
        return NumberKind::Time;
    if (plain.contains(QLatin1Char('m')) && !plain.contains(QLatin1Char('0')) && !plain.contains(QLatin1Char('#')))
        return NumberKind::Date;
    return NumberKind::Plain;
}

QString resolveTarget(const QString& target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    QString t = target;
    QString base = QStringLiteral("xl/");
    while (t.startsWith(QLatin1String("../"))) {
        t = t.mid(3);
        base.clear();
    }
    return base + t;
}

// Characters that XML cannot carry are written as _xHHHH_.
QString decodeEscapes(const QString& t)
{
    if (!t.contains(QLatin1String("_x")))
        return t;
    QString out;
    out.reserve(t.size());
    for (int i = 0; i < t.size(); ++i) {
        if (t.at(i) == QLatin1Char('_') && i + 6 < t.size() && t.at(i + 1) == QLatin1Char('x')
            && t.at(i + 6) == QLatin1Char('_')) {
            bool ok = false;
            const ushort code = t.mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                out.append(QChar(code));
                i += 6;
                continue;
            }
        }
        out.append(t.at(i));
    }
    return out;
}

// The text of an <si> or <is> element: every <t> that is not inside phonetic runs.
QString readRichText(QXmlStreamReader& xml)
{
    const QString endName = xml.name().toString();
    QString text;
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0)
                text += decodeEscapes(xml.readElementText(QXmlStreamReader::IncludeChildElements));
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
            else if (xml.name() == endName)
                break;
        }
    }
    return text;
}

struct XlsxContext {
    QStringList sharedStrings;
    QList<NumberKind> styleKinds; // by cellXfs index
    bool date1904 = false;
};

QVariant numberCell(const QString& v, NumberKind kind, bool date1904)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return v;
    if (kind == NumberKind::Time && d >= 0 && d < 1.0) {
        const qint64 ms = qRound64(d * 86400000.0);
        return QTime(0, 0).addMSecs(int(ms % 86400000));
    }
    if (kind == NumberKind::Date || kind == NumberKind::Time) {
        const QDateTime dt = serialToDateTime(d, date1904);
        if (dt.isValid())
            return dt;
        // Before 1 March 1900 (also below zero, as some programs write older dates) the
        // number means different days to different programs.
        if (!date1904 && std::isfinite(d) && d < 61)
            return unsureDate();
        return d;
    }
    return d;
}

// One worksheet part: every cell that holds a value, with the place it names.
void readSheet(const ZipArchive& zip, const QString& part, const QString& name, const XlsxContext& ctx,
               Budget& budget, SparseSheet& sheet)
{
    int rowIndex = -1;
    int nextCol = 0;
    readPart(zip, part, budget, false, [&](QXmlStreamReader& xml) {
        if (!xml.isStartElement())
            return;
        if (xml.name() == QLatin1String("row")) {
            const QStringView r = xml.attributes().value(QLatin1String("r"));
            bool ok = false;
            const qint64 n = r.toLongLong(&ok);
            if (ok && (n < 1 || n > lim::maxRows))
                refuseBeyondSheet(name);
            rowIndex = ok ? int(n - 1) : rowIndex + 1;
            if (rowIndex >= lim::maxRows)
                refuseBeyondSheet(name);
            nextCol = 0;
            return;
        }
        if (xml.name() != QLatin1String("c"))
            return;
        const QXmlStreamAttributes attrs = xml.attributes();
        int row = rowIndex;
        int col = nextCol;
        switch (parseRef(attrs.value(QLatin1String("r")), &row, &col)) {
        case Ref::Beyond: refuseBeyondSheet(name);
        case Ref::Missing:
            row = rowIndex;
            col = nextCol;
            break;
        case Ref::Inside: break;
        }
        if (col >= lim::maxColumns)
            refuseBeyondSheet(name);
        nextCol = col + 1;
        const QString type = attrs.value(QLatin1String("t")).toString();
        const int style = attrs.value(QLatin1String("s")).toInt();
        QString value;
        QString inlineText;
        bool hasInline = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                if (xml.name() == QLatin1String("v")) {
                    value = xml.readElementText();
                } else if (xml.name() == QLatin1String("is")) {
                    inlineText = readRichText(xml);
                    hasInline = true;
                } else {
                    xml.skipCurrentElement();
                }
            } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
                break;
            }
        }
        QVariant cell;
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int idx = value.toInt(&ok);
            if (ok && idx >= 0 && idx < ctx.sharedStrings.size())
                cell = ctx.sharedStrings.at(idx);
        } else if (type == QLatin1String("inlineStr")) {
            if (hasInline)
                cell = inlineText;
        } else if (type == QLatin1String("str") || type == QLatin1String("e")) {
            cell = value;
        } else if (type == QLatin1String("b")) {
            cell = value.trimmed() == QLatin1String("1");
        } else if (type == QLatin1String("d")) {
            QDateTime dt = QDateTime::fromString(value, Qt::ISODate);
            cell = dt.isValid() ? QVariant(dt) : QVariant(value);
        } else if (!value.isEmpty()) {
            const NumberKind kind = style >= 0 && style < ctx.styleKinds.size() ? ctx.styleKinds.at(style)
                                                                                : NumberKind::Plain;
            cell = numberCell(value, kind, ctx.date1904);
        }
        if (cell.isValid() && row >= 0)
            sheet.put(row, col, std::move(cell), budget);
    });
}

WorkbookContent readXlsxParts(const QString& path)
{
    WorkbookContent out;
    ZipArchive zip(path);
    if (!zip.ok()) {
        out.error = QStringLiteral("Berkas bukan workbook yang dapat dibaca");
        return out;
    }
    Budget budget;
    XlsxContext ctx;

    // Relationships: id -> part name.
    QHash<QString, QString> targets;
    readPart(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), budget, false, [&](QXmlStreamReader& xml) {
        if (xml.isStartElement() && xml.name() == QLatin1String("Relationship"))
            targets.insert(xml.attributes().value(QLatin1String("Id")).toString(),
                           resolveTarget(xml.attributes().value(QLatin1String("Target")).toString()));
    });

    // Sheets in workbook order.
    QList<QPair<QString, QString>> sheets; // name, part
    readPart(zip, QStringLiteral("xl/workbook.xml"), budget, true, [&](QXmlStreamReader& xml) {
        if (!xml.isStartElement())
            return;
        if (xml.name() == QLatin1String("workbookPr")) {
            const QString v = xml.attributes().value(QLatin1String("date1904")).toString().toLower();
            ctx.date1904 = v == QLatin1String("1") || v == QLatin1String("true");
        } else if (xml.name() == QLatin1String("sheet")) {
            QString rid;
            for (const QXmlStreamAttribute& a : xml.attributes())
                if (a.name() == QLatin1String("id"))
                    rid = a.value().toString();
            sheets.append({xml.attributes().value(QLatin1String("name")).toString(), targets.value(rid)});
        }
    });

    // Shared strings: never more of them than cells a workbook may hold.
    readPart(zip, QStringLiteral("xl/sharedStrings.xml"), budget, false, [&](QXmlStreamReader& xml) {
        if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
            if (ctx.sharedStrings.size() >= lim::maxCells)
                refuseTooManyCells();
            ctx.sharedStrings.append(readRichText(xml));
        }
    });

    // Number formats of the cell styles.
    QHash<int, QString> codes;
    bool inCellXfs = false;
    readPart(zip, QStringLiteral("xl/styles.xml"), budget, false, [&](QXmlStreamReader& xml) {
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("numFmt")) {
                codes.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                             xml.attributes().value(QLatin1String("formatCode")).toString());
            } else if (xml.name() == QLatin1String("cellXfs")) {
                inCellXfs = true;
            } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
                const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
                ctx.styleKinds.append(kindOfFormat(id, codes.value(id)));
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        }
    });

    QList<QPair<QString, SparseSheet>> sparse;
    for (const auto& [name, part] : sheets) {
        SparseSheet sheet;
        if (!part.isEmpty())
            readSheet(zip, part, name, ctx, budget, sheet);
        sparse.append({name, std::move(sheet)});
    }
    materialise(sparse, out);
    out.ok = true;
    return out;
}

// ---- .xls --------------------------------------------------------------------------

QString xlsUnreadable(int code)
{
    // The reading library refuses some files that spreadsheet programs write, for example
    // one with a text cell holding an empty text.
    return QStringLiteral("Berkas bukan workbook .xls yang dapat dibaca (kode FreeXL %1). Hal ini terjadi antara "
                          "lain bila ada sel teks yang berisi teks kosong.")
        .arg(code);
}

QVariant xlsDate(const char* text, bool withTime, bool date1904)
{
    const QString t = QString::fromLatin1(text);
    const QDateTime dt = withTime ? QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                  : QDateTime(QDate::fromString(t, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    // The library turns days before 1 March 1900 into 1900-01-01, or into a 29 February
    // 1900 that never was: such a date cannot be told.
    if (!dt.isValid() || (!date1904 && dt.date() < QDate(1900, 3, 1)))
        return unsureDate();
    return dt;
}

WorkbookContent readXlsSheets(const QString& path)
{
    WorkbookContent out;
    // What the file declares decides what the library sets aside for it; that is checked first.
    const XlsExtent extent = scanXlsExtent(path);
    if (!extent.ok) {
        out.error = QStringLiteral("Berkas bukan workbook .xls yang dapat dibaca");
        return out;
    }
    if (extent.maxRows > quint32(lim::maxRows) || extent.maxColumns > quint32(lim::maxColumns))
        refuseBeyondSheet(QString());
    if (extent.cells > lim::maxCells || extent.strings > lim::maxCells)
        refuseTooManyCells();

    const void* handle = nullptr;
    int rc = freexl_open(QFile::encodeName(path).constData(), &handle);
    // The library can report success and still give no workbook.
    if (rc != FREEXL_OK || !handle) {
        if (handle)
            freexl_close(handle);
        out.error = xlsUnreadable(rc != FREEXL_OK ? rc : FREEXL_NULL_HANDLE);
        return out;
    }
    std::unique_ptr<const void, void (*)(const void*)> closer(handle, [](const void* h) { freexl_close(h); });
    unsigned int count = 0;
    unsigned int dateMode = 0;
    if ((rc = freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count)) != FREEXL_OK
        || (rc = freexl_get_info(handle, FREEXL_BIFF_DATEMODE, &dateMode)) != FREEXL_OK) {
        out.error = xlsUnreadable(rc);
        return out;
    }
    const bool date1904 = dateMode == FREEXL_BIFF_DATEMODE_1904;
    qint64 cells = 0;
    for (unsigned int i = 0; i < count; ++i) {
        WorkbookSheet sheet;
        const char* name = nullptr;
        unsigned int rows = 0;
        unsigned short cols = 0;
        if ((rc = freexl_get_worksheet_name(handle, (unsigned short)i, &name)) != FREEXL_OK
            || (rc = freexl_select_active_worksheet(handle, (unsigned short)i)) != FREEXL_OK
            || (rc = freexl_worksheet_dimensions(handle, &rows, &cols)) != FREEXL_OK) {
            out.error = xlsUnreadable(rc);
            return out;
        }
        sheet.name = name ? QString::fromUtf8(name) : QString();
        cells += qint64(rows) * cols;
        if (rows > quint32(lim::maxRows) || cols > lim::maxColumns)
            refuseBeyondSheet(sheet.name);
        if (cells > lim::maxCells)
            refuseTooManyCells();
        sheet.rows.reserve(qsizetype(rows));
        for (unsigned int r = 0; r < rows; ++r) {
            QVariantList row;
            row.reserve(cols);
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                if ((rc = freexl_get_cell_value(handle, r, c, &v)) != FREEXL_OK) {
                    out.error = xlsUnreadable(rc);
                    return out;
                }
                QVariant cell;
                switch (v.type) {
                case FREEXL_CELL_INT: cell = double(v.value.int_value); break;
                case FREEXL_CELL_DOUBLE: cell = v.value.double_value; break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT: cell = QString::fromUtf8(v.value.text_value); break;
                case FREEXL_CELL_DATE: cell = xlsDate(v.value.text_value, false, date1904); break;
                case FREEXL_CELL_DATETIME: cell = xlsDate(v.value.text_value, true, date1904); break;
                case FREEXL_CELL_TIME:
                    cell = QTime::fromString(QString::fromLatin1(v.value.text_value), QStringLiteral("HH:mm:ss"));
                    break;
                default: break;
                }
                row.append(cell);
            }
            sheet.rows.append(row);
        }
        out.sheets.append(sheet);
    }
    out.ok = true;
    return out;
}

// A file too large to be a workbook that a practice fills by hand is not read at all.
bool tooLargeFile(const QString& path, WorkbookContent& out)
{
    if (QFileInfo(path).size() <= lim::maxFileBytes)
        return false;
    out.error = QStringLiteral("Berkas ini lebih dari %1 MB; terlalu besar untuk dibaca.").arg(megabytes(lim::maxFileBytes));
    return true;
}

template <typename Read>
WorkbookContent refusingWith(const QString& path, Read read)
{
    WorkbookContent out;
    if (tooLargeFile(path, out))
        return out;
    try {
        return read(path);
    } catch (const Refusal& r) {
        out = {};
        out.error = r.message;
        return out;
    }
}

} // namespace

QStringList WorkbookContent::sheetNames() const
{
    QStringList names;
    for (const WorkbookSheet& s : sheets)
        names.append(s.name);
    return names;
}

const WorkbookSheet* WorkbookContent::sheet(const QString& name) const
{
    for (const WorkbookSheet& s : sheets)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

QDateTime serialToDateTime(double serial, bool date1904)
{
    if (!std::isfinite(serial) || serial < 0 || serial > 2958466.0)
        return {};
    // The 1900 system counts a 29 February 1900 that never was; before it, spreadsheet
    // programs disagree by a day, so those numbers name no sure date.
    if (!date1904 && serial < 61)
        return {};
    const QDate base = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    const double s = serial;
    const qint64 days = qint64(std::floor(s));
    const qint64 ms = qRound64((s - double(days)) * 86400000.0);
    QDateTime dt(base.addDays(days), QTime(0, 0));
    return dt.addMSecs(ms);
}

WorkbookContent readXlsx(const QString& path)
{
    return refusingWith(path, readXlsxParts);
}

WorkbookContent readXls(const QString& path)
{
    return refusingWith(path, readXlsSheets);
}

WorkbookContent readWorkbook(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        WorkbookContent out;
        out.error = QStringLiteral("Berkas tidak dapat dibuka");
        return out;
    }
    const QByteArray magic = f.read(8);
    f.close();
    if (magic.startsWith("PK"))
        return readXlsx(path);
    return readXls(path);
}

} // namespace kliniva::platform
