/*
 * Writes small .xlsx workbooks for tests and reads whole workbooks back into memory for them to
 * inspect. bacaWorkbook hands platform::readWorkbook a SheetRows sink bound to its result's sheet
 * list; the sink appends a sheet on each sheet() call and grows rows and cells only as far as
 * cells arrive. replaySheet goes the other way, feeding held cells back into any sink.
 * bagianWorkbook and salahXml let a test pull one stored part out of the archive and check that it
 * is well-formed XML.
 */
#include "support/workbookuji.h"

#include "platform/sharedstrings.h"
#include "platform/workbook.h"

#include <QFile>
#include <QHashFunctions>
#include <QXmlStreamReader>

#include <vector>
#include <zip.h>

namespace kliniva::testing {

QString tulisWorkbook(const QString& path, const QString& sheet, const QList<QVariantList>& rows)
{
    platform::WorkbookWriter w;
    if (!w.create(path, sheet))
        return {};
    // Rows and columns are zero-based here, so rows[0][0] lands in A1; whether the file is usable
    // is only known once close() succeeds.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            w.writeValue(r, c, rows.at(r).at(c));
    return w.close() ? path : QString();
}

QByteArray bagianWorkbook(const QString& path, const char* nama)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!z)
        return {};
    QByteArray isi;
    if (zip_file_t* f = zip_fopen(z, nama, 0)) {
        char buf[4096];
        zip_int64_t n;
        // The part is read in 4,096-byte pieces; a missing part leaves the result empty, and a
        // read error ends the loop with what was read so far.
        while ((n = zip_fread(f, buf, sizeof buf)) > 0)
            isi.append(buf, qsizetype(n));
        zip_fclose(f);
    }
    // The archive was opened read-only, so it is discarded rather than closed: nothing is written
    // back.
    zip_discard(z);
    return isi;
}

QString salahXml(const QByteArray& xml)
{
    QXmlStreamReader r(xml);
    // The reader stops at its first error and is then at its end, so this loop always finishes,
    // and the error reported is the first one.
    while (!r.atEnd())
        r.readNext();
    if (!r.hasError())
        return {};
    return QStringLiteral("%1 (line %2, column %3)").arg(r.errorString()).arg(r.lineNumber()).arg(r.columnNumber());
}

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

namespace {

// The cells as they come, into rows that reach no further than their cells.
class SheetRows final : public platform::WorkbookSink {
public:
    explicit SheetRows(QList<WorkbookSheet>& sheets)
        : sheets_(sheets)
    {
    }
    ~SheetRows() override { finishSheet(); }

    bool sheet(const QString& name) override
    {
        finishSheet();
        sheets_.append(WorkbookSheet{name, {}});
        return true;
    }

    // Needs sheet() to have been called first, since the cell goes into the last sheet. Skipped
    // rows and columns are filled with empty entries: a cell at A65536 makes 65,536 rows, 65,535
    // of them empty and holding no cells.
    void cell(int row, int col, const QVariant& value) override
    {
        QList<QVariantList>& rows = sheets_.last().rows;
        // Cells arrive row by row, so a change of row means the previous row is complete and its
        // spare capacity can be released; a row revisited later simply grows again.
        if (row != lastRow_ && lastRow_ >= 0 && lastRow_ < rows.size())
            rows[lastRow_].squeeze(); // the room a row grew into, given back once it is read
        lastRow_ = row;
        if (row >= rows.size())
            rows.resize(row + 1);
        QVariantList& cells = rows[row];
        if (col >= cells.size())
            cells.resize(col + 1);
        cells[col] = shared(value);
    }

private:
    // A short text that a cell read a little before holds already is held once: a sheet
    // names its few texts of a column again and again, each a copy of its own.
    QVariant shared(const QVariant& value)
    {
        if (value.metaType() != QMetaType::fromType<QString>())
            return value;
        const QString& text = *static_cast<const QString*>(value.constData());
        if (text.size() >= platform::SharedStrings::kLong)
            return value;
        // One slot of 65,536 per hash: a matching text reuses the held copy, and a different text
        // just takes over the slot, so a collision costs only the sharing, never a wrong value.
        QString& held = recent_[qHash(text) % recent_.size()];
        if (held != text)
            held = text;
        return QVariant(held);
    }

    // Runs on each new sheet and from the destructor, so the final row and row list of every sheet
    // get trimmed.
    void finishSheet()
    {
        if (sheets_.isEmpty())
            return;
        QList<QVariantList>& rows = sheets_.last().rows;
        if (lastRow_ >= 0 && lastRow_ < rows.size())
            rows[lastRow_].squeeze();
        rows.squeeze();
        lastRow_ = -1;
    }

    QList<WorkbookSheet>& sheets_;
    std::vector<QString> recent_ = std::vector<QString>(1 << 16);
    int lastRow_ = -1;
};

} // namespace

WorkbookContent bacaWorkbook(const QString& path)
{
    WorkbookContent out;
    {
        SheetRows rows(out.sheets);
        out.ok = platform::readWorkbook(path, rows, &out.error, &out.fault);
    }
    if (!out.ok)
        out.sheets.clear();
    return out;
}

void replaySheet(const WorkbookSheet& sheet, platform::WorkbookSink& sink)
{
    for (int r = 0; r < sheet.rows.size(); ++r) {
        const QVariantList& row = sheet.rows.at(r);
        for (int k = 0; k < row.size(); ++k)
            if (row.at(k).isValid())
                sink.cell(r, k, row.at(k));
    }
}

} // namespace kliniva::testing
