#include "platform/workbookreader.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>

#include <freexl.h>
#include <zip.h>

#include <cmath>

namespace kliniva::platform {

namespace {

// Makes every row as long as the widest one.
void squareUp(WorkbookSheet& sheet)
{
    qsizetype width = 0;
    for (const QVariantList& r : sheet.rows)
        width = std::max(width, r.size());
    for (QVariantList& r : sheet.rows)
        while (r.size() < width)
            r.append(QVariant());
}

void putCell(WorkbookSheet& sheet, int row, int col, const QVariant& value)
{
    if (row < 0 || col < 0)
        return;
    while (sheet.rows.size() <= row)
        sheet.rows.append(QVariantList());
    QVariantList& r = sheet.rows[row];
    while (r.size() <= col)
        r.append(QVariant());
    r[col] = value;
}

// ---- .xlsx -------------------------------------------------------------------------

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
    zip_t* handle() const { return zip_; }
    bool has(const QString& name) const { return zip_ && zip_name_locate(zip_, name.toUtf8().constData(), 0) >= 0; }
    QByteArray read(const QString& name) const
    {
        if (!zip_)
            return {};
        const QByteArray n = name.toUtf8();
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(zip_, n.constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            return {};
        zip_file_t* f = zip_fopen(zip_, n.constData(), 0);
        if (!f)
            return {};
        QByteArray data;
        data.resize(qsizetype(st.size));
        const zip_int64_t got = zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        if (got < 0)
            return {};
        data.resize(qsizetype(got));
        return data;
    }

private:
    zip_t* zip_ = nullptr;
};

// One entry of the archive read as it is inflated, so a large sheet is never held whole.
class ZipEntryDevice final : public QIODevice {
public:
    ZipEntryDevice(zip_t* zip, const QString& name)
    {
        if (zip)
            file_ = zip_fopen(zip, name.toUtf8().constData(), 0);
        if (file_)
            QIODevice::open(QIODevice::ReadOnly);
    }
    ~ZipEntryDevice() override
    {
        if (file_)
            zip_fclose(file_);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (!file_)
            return -1;
        const zip_int64_t got = zip_fread(file_, data, zip_uint64_t(maxSize));
        return got < 0 ? -1 : qint64(got);
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    zip_file_t* file_ = nullptr;
};

// "AB12" -> column 27 (0-based), row 11 (0-based).
bool parseRef(QStringView ref, int* row, int* col)
{
    int c = 0;
    int i = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        ++i;
    }
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (i == 0 || !ok)
        return false;
    *col = c - 1;
    *row = r - 1;
    return true;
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
    if (kind == NumberKind::Date) {
        const QDateTime dt = serialToDateTime(d, date1904);
        return dt.isValid() ? QVariant(dt) : QVariant(d);
    }
    if (kind == NumberKind::Time) {
        if (d < 1.0) {
            const qint64 ms = qRound64(d * 86400000.0);
            return QTime(0, 0).addMSecs(int(ms % 86400000));
        }
        const QDateTime dt = serialToDateTime(d, date1904);
        return dt.isValid() ? QVariant(dt) : QVariant(d);
    }
    return d;
}

void readSheetXml(QIODevice* data, const XlsxContext& ctx, WorkbookSink& sink)
{
    QXmlStreamReader xml(data);
    int rowIndex = -1;
    // How far each row reaches with cells holding a value, for a cell without position.
    std::vector<int> widths;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            bool ok = false;
            const int r = xml.attributes().value(QLatin1String("r")).toInt(&ok);
            rowIndex = ok ? r - 1 : rowIndex + 1;
            continue;
        }
        if (xml.name() != QLatin1String("c"))
            continue;
        const QXmlStreamAttributes attrs = xml.attributes();
        int row = rowIndex;
        int col = -1;
        if (!parseRef(attrs.value(QLatin1String("r")), &row, &col)) {
            row = rowIndex;
            col = (row >= 0 && row < int(widths.size())) ? widths[size_t(row)] : 0;
        }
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
        if (row >= 0 && int(widths.size()) <= row)
            widths.resize(size_t(row) + 1, 0);
        if (cell.isValid() && row >= 0 && col >= 0)
            widths[size_t(row)] = std::max(widths[size_t(row)], col + 1);
        sink.cell(row, col, cell);
    }
}

// The sink of readWorkbook: every sheet whole, every row as long as the widest one.
class Collector final : public WorkbookSink {
public:
    explicit Collector(WorkbookContent& out)
        : out_(out)
    {
    }
    ~Collector() override { finish(); }
    bool sheet(const QString& name) override
    {
        finish();
        out_.sheets.append(WorkbookSheet{name, {}});
        return true;
    }
    void cell(int row, int col, const QVariant& value) override
    {
        WorkbookSheet& sheet = out_.sheets.last();
        if (value.isValid())
            putCell(sheet, row, col, value);
        else if (row >= 0)
            while (sheet.rows.size() <= row)
                sheet.rows.append(QVariantList());
    }
    void finish()
    {
        if (!out_.sheets.isEmpty())
            squareUp(out_.sheets.last());
    }

private:
    WorkbookContent& out_;
};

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
    QDate base = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    double s = serial;
    // The 1900 system counts a 29 February 1900 that never was.
    if (!date1904 && serial < 61)
        s += 1;
    qint64 days = qint64(std::floor(s));
    qint64 ms = qRound64((s - double(days)) * 86400000.0);
    if (ms >= 86400000) {
        ++days;
        ms -= 86400000;
    }
    // The wall-clock day and time the number stands for, made at once: one local-time
    // conversion, and no shift on a day whose clock is put forward or back.
    return QDateTime(base.addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

namespace {

// The shared strings and the number formats of the cell styles.
void readContext(const ZipArchive& zip, XlsxContext& ctx)
{
    // Shared strings.
    if (const QByteArray sst = zip.read(QStringLiteral("xl/sharedStrings.xml")); !sst.isEmpty()) {
        QXmlStreamReader xml(sst);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("si"))
                ctx.sharedStrings.append(readRichText(xml));
        }
    }

    // Number formats of the cell styles.
    if (const QByteArray styles = zip.read(QStringLiteral("xl/styles.xml")); !styles.isEmpty()) {
        QHash<int, QString> codes;
        QXmlStreamReader xml(styles);
        bool inCellXfs = false;
        while (!xml.atEnd()) {
            xml.readNext();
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
        }
    }
}

bool readXlsxInto(const QString& path, WorkbookSink& sink, QString* error)
{
    ZipArchive zip(path);
    if (!zip.ok()) {
        if (error)
            *error = QStringLiteral("Berkas bukan workbook yang dapat dibaca");
        return false;
    }
    const QByteArray workbook = zip.read(QStringLiteral("xl/workbook.xml"));
    if (workbook.isEmpty()) {
        if (error)
            *error = QStringLiteral("Workbook tidak memuat daftar sheet");
        return false;
    }

    XlsxContext ctx;

    // Relationships: id -> part name.
    QHash<QString, QString> targets;
    {
        QXmlStreamReader xml(zip.read(QStringLiteral("xl/_rels/workbook.xml.rels")));
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("Relationship"))
                targets.insert(xml.attributes().value(QLatin1String("Id")).toString(),
                               resolveTarget(xml.attributes().value(QLatin1String("Target")).toString()));
        }
    }

    // Sheets in workbook order.
    QList<QPair<QString, QString>> sheets; // name, part
    {
        QXmlStreamReader xml(workbook);
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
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
        }
    }

    // The shared strings and the cell styles, read once a sheet's cells are wanted.
    bool contextRead = false;

    for (const auto& [name, part] : sheets) {
        if (!sink.sheet(name) || part.isEmpty())
            continue;
        if (!contextRead) {
            readContext(zip, ctx);
            contextRead = true;
        }
        ZipEntryDevice data(zip.handle(), part);
        if (data.isOpen())
            readSheetXml(&data, ctx, sink);
    }
    return true;
}

} // namespace

WorkbookContent readXlsx(const QString& path)
{
    WorkbookContent out;
    {
        Collector collector(out);
        out.ok = readXlsxInto(path, collector, &out.error);
    }
    if (!out.ok)
        out.sheets.clear();
    return out;
}

WorkbookContent readXls(const QString& path)
{
    WorkbookContent out;
    const void* handle = nullptr;
    const int rc = freexl_open(QFile::encodeName(path).constData(), &handle);
    if (rc != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        out.error = QStringLiteral("Berkas bukan workbook .xls yang dapat dibaca");
        return out;
    }
    unsigned int count = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count);
    for (unsigned short i = 0; i < count; ++i) {
        WorkbookSheet sheet;
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle, i, &name) == FREEXL_OK && name)
            sheet.name = QString::fromUtf8(name);
        if (freexl_select_active_worksheet(handle, i) == FREEXL_OK) {
            unsigned int rows = 0;
            unsigned short cols = 0;
            if (freexl_worksheet_dimensions(handle, &rows, &cols) == FREEXL_OK) {
                for (unsigned int r = 0; r < rows; ++r) {
                    QVariantList row;
                    row.reserve(cols);
                    for (unsigned short c = 0; c < cols; ++c) {
                        FreeXL_CellValue v;
                        QVariant cell;
                        if (freexl_get_cell_value(handle, r, c, &v) == FREEXL_OK) {
                            switch (v.type) {
                            case FREEXL_CELL_INT: cell = double(v.value.int_value); break;
                            case FREEXL_CELL_DOUBLE: cell = v.value.double_value; break;
                            case FREEXL_CELL_TEXT:
                            case FREEXL_CELL_SST_TEXT: cell = QString::fromUtf8(v.value.text_value); break;
                            case FREEXL_CELL_DATE:
                                cell = QDateTime(QDate::fromString(QString::fromLatin1(v.value.text_value),
                                                                   QStringLiteral("yyyy-MM-dd")),
                                                 QTime(0, 0));
                                break;
                            case FREEXL_CELL_DATETIME:
                                cell = QDateTime::fromString(QString::fromLatin1(v.value.text_value),
                                                             QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                                break;
                            case FREEXL_CELL_TIME:
                                cell = QTime::fromString(QString::fromLatin1(v.value.text_value),
                                                         QStringLiteral("HH:mm:ss"));
                                break;
                            default: break;
                            }
                        }
                        row.append(cell);
                    }
                    sheet.rows.append(row);
                }
            }
        }
        squareUp(sheet);
        out.sheets.append(sheet);
    }
    freexl_close(handle);
    out.ok = true;
    return out;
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

bool readWorkbook(const QString& path, WorkbookSink& sink, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Berkas tidak dapat dibuka");
        return false;
    }
    const QByteArray magic = f.read(8);
    f.close();
    if (magic.startsWith("PK"))
        return readXlsxInto(path, sink, error);
    // freexl reads a whole .xls at its opening anyway: the sheets are read, then handed on.
    const WorkbookContent c = readXls(path);
    if (!c.ok) {
        if (error)
            *error = c.error;
        return false;
    }
    for (const WorkbookSheet& sheet : c.sheets)
        if (sink.sheet(sheet.name))
            replaySheet(sheet, sink);
    return true;
}

void replaySheet(const WorkbookSheet& sheet, WorkbookSink& sink)
{
    for (int r = 0; r < sheet.rows.size(); ++r) {
        const QVariantList& row = sheet.rows.at(r);
        if (row.isEmpty())
            sink.cell(r, 0, QVariant());
        for (int k = 0; k < row.size(); ++k)
            sink.cell(r, k, row.at(k));
    }
}

} // namespace kliniva::platform
