#include "platform/workbook.h"

#include "platform/cellescape.h"
#include "platform/karakter.h"
#include "platform/services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QVector>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <xlsxwriter.h>

namespace kliniva::platform {

namespace {

// The most a cell holds, in UTF-16 units as the spreadsheet counts them.
constexpr int kMaxCellText = 32767;
constexpr double kMaxColumnWidth = 255.0;

SpreadsheetOpener* g_opener = nullptr;

lxw_color_t toLxw(const QColor& c)
{
    return lxw_color_t((c.red() << 16) | (c.green() << 8) | c.blue());
}

// The longest line of a text, in characters.
int longestLine(const QString& text)
{
    int best = 0;
    int current = 0;
    for (QChar ch : text) {
        if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r')) {
            best = std::max(best, current);
            current = 0;
        } else {
            ++current;
        }
    }
    return std::max(best, current);
}

// libxlsxwriter writes a control character below 0x20 (but tab and line feed) as _xHHHH_
// itself, after it has measured the text against a cell's length. NUL would end its C string,
// and it passes U+FFFE, U+FFFF, lone surrogates and a text's own _xHHHH_ as they are: those
// are escaped here (platform/cellescape.h).
bool libraryEscapes(char16_t unit)
{
    return unit > 0 && unit < 0x20;
}

// The code points that the unit of `text` at `i` adds to the text handed to libxlsxwriter.
qsizetype handedSize(QStringView text, qsizetype i)
{
    const char16_t u = text[i].unicode();
    if (writtenEscaped(text, i))
        return libraryEscapes(u) ? 1 : 7;
    if (underscoreEscaped(text, i))
        return 7;
    return QChar::isLowSurrogate(u) ? 0 : 1; // the second half of a pair: one code point with the first
}

struct CellText {
    QString text;       // what the cell holds, as a reading gives it back
    QByteArray handed;  // that text for libxlsxwriter, in UTF-8, with the escapes it does not write
};

// A text as a cell takes it: a cell holds 32,767 UTF-16 units as the spreadsheet counts them,
// and libxlsxwriter refuses a text of more code points than that, counted with the escapes
// written here. The text is cut, where it must be, at one of its places of a cut (never
// inside a character, so never inside an escape), before it is escaped.
CellText cellText(const QString& text)
{
    QString t = awalSatuan(text, kMaxCellText);
    // Most texts hold nothing that is escaped, no underscore and no pair of surrogates: they
    // are handed on as they are, one code point a unit, so within the cell's length.
    const auto plain = [](char16_t u) {
        return (u >= 0x20 || u == '\t' || u == '\n') && u != '_' && !QChar::isSurrogate(u) && u < 0xFFFE;
    };
    if (std::all_of(t.cbegin(), t.cend(), [&](QChar c) { return plain(c.unicode()); })) {
        CellText cell;
        cell.handed = t.toUtf8();
        cell.text = std::move(t);
        return cell;
    }
    qsizetype handed = 0;
    for (qsizetype i = 0; i < t.size(); ++i)
        handed += handedSize(t, i);
    if (handed > kMaxCellText) {
        qsizetype end = 0;
        qsizetype counted = 0;
        handed = 0;
        for (const qsizetype p : tempatPotong(t)) {
            for (; counted < p; ++counted)
                handed += handedSize(t, counted);
            if (handed > kMaxCellText)
                break;
            end = p;
        }
        // A shorter text has no more escapes than its start had in the longer one.
        t.truncate(end);
    }
    CellText cell;
    cell.handed.reserve(t.size());
    qsizetype from = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t u = t[i].unicode();
        const bool escaped = writtenEscaped(t, i) && !libraryEscapes(u);
        if (!escaped && !underscoreEscaped(t, i))
            continue;
        cell.handed += QStringView(t).mid(from, i - from).toUtf8();
        cell.handed += escapeOf(u); // the underscore as _x005F_
        from = i + 1;
    }
    cell.handed += QStringView(t).mid(from).toUtf8();
    cell.text = std::move(t);
    return cell;
}

} // namespace

struct WorkbookWriter::Impl {
    lxw_workbook* book = nullptr;
    lxw_worksheet* sheet = nullptr;
    QByteArray tmpdir;
    QString error;
    bool diskFull = false; // the failure was a full disk
    QHash<QString, lxw_format*> formats; // by style key
    QVector<double> widths;          // fitted widths by column
    QHash<int, double> fixedWidths;
    lxw_format* format(const CellStyle& s, bool date);
    void note(int col, double width)
    {
        if (col >= widths.size())
            widths.resize(col + 1, 0.0);
        widths[col] = std::max(widths[col], width);
    }
    // Notes the first failure. One of writing a file is a full disk when the system said
    // so (libxlsxwriter leaves its errno in place); `errno` is cleared before each call
    // that may write.
    void check(lxw_error rc)
    {
        const int err = errno;
        if (rc == LXW_NO_ERROR || !error.isEmpty())
            return;
        error = QString::fromUtf8(lxw_strerror(rc));
        switch (rc) {
        case LXW_ERROR_CREATING_XLSX_FILE:
        case LXW_ERROR_CREATING_TMPFILE:
        case LXW_ERROR_READING_TMPFILE:
        case LXW_ERROR_ZIP_FILE_OPERATION:
        case LXW_ERROR_ZIP_FILE_ADD:
        case LXW_ERROR_ZIP_CLOSE:
            diskFull = err == ENOSPC || err == EDQUOT;
            break;
        default:
            break;
        }
    }
};

lxw_format* WorkbookWriter::Impl::format(const CellStyle& s, bool date)
{
    if (!date && !s.bold && !s.fontColor.isValid() && !s.fill.isValid())
        return nullptr;
    const QString key = QStringLiteral("%1|%2|%3|%4")
                            .arg(s.bold ? 1 : 0)
                            .arg(date ? 1 : 0)
                            .arg(s.fontColor.isValid() ? s.fontColor.name() : QString())
                            .arg(s.fill.isValid() ? s.fill.name() : QString());
    if (auto it = formats.constFind(key); it != formats.constEnd())
        return it.value();
    lxw_format* f = workbook_add_format(book);
    if (s.bold)
        format_set_bold(f);
    if (s.fontColor.isValid())
        format_set_font_color(f, toLxw(s.fontColor));
    if (s.fill.isValid()) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, toLxw(s.fill));
    }
    if (date)
        format_set_num_format_index(f, 14); // the short date of the spreadsheet's locale
    formats.insert(key, f);
    return f;
}

WorkbookWriter::WorkbookWriter()
    : d(std::make_unique<Impl>())
{
}

WorkbookWriter::~WorkbookWriter()
{
    if (d->book)
        close();
}

bool WorkbookWriter::create(const QString& path, const QString& sheetName)
{
    if (d->book)
        close();
    d->error.clear();
    d->diskFull = false;
    d->formats.clear();
    d->widths.clear();
    d->fixedWidths.clear();
    // Row data waits in temporary files beside the workbook, not in a shared folder.
    d->tmpdir = QFile::encodeName(QFileInfo(path).absolutePath());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = d->tmpdir.data();
    d->book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (!d->book) {
        d->error = QStringLiteral("Workbook tidak dapat dibuat");
        return false;
    }
    // The sheet's rows wait in a temporary file made here.
    errno = 0;
    d->sheet = workbook_add_worksheet(d->book, sheetName.toUtf8().constData());
    if (!d->sheet) {
        d->error = QStringLiteral("Sheet tidak dapat dibuat");
        d->diskFull = errno == ENOSPC || errno == EDQUOT;
        workbook_close(d->book);
        d->book = nullptr;
        return false;
    }
    return true;
}

bool WorkbookWriter::isOpen() const
{
    return d->book != nullptr;
}

void WorkbookWriter::writeText(int row, int col, const QString& text, const CellStyle& style)
{
    if (!d->sheet)
        return;
    const CellText cell = cellText(text);
    if (cell.text.isEmpty()) {
        if (lxw_format* f = d->format(style, false))
            d->check(worksheet_write_blank(d->sheet, lxw_row_t(row), lxw_col_t(col), f));
        return;
    }
    d->check(worksheet_write_string(d->sheet, lxw_row_t(row), lxw_col_t(col), cell.handed.constData(),
                                    d->format(style, false)));
    d->note(col, longestLine(cell.text) * (style.bold ? 1.1 : 1.0));
}

void WorkbookWriter::writeNumber(int row, int col, double value, const CellStyle& style)
{
    if (!d->sheet)
        return;
    d->check(worksheet_write_number(d->sheet, lxw_row_t(row), lxw_col_t(col), value, d->format(style, false)));
    d->note(col, QString::number(value, 'g', 15).size());
}

void WorkbookWriter::writeDate(int row, int col, const QDateTime& value, const CellStyle& style)
{
    if (!d->sheet || !value.isValid())
        return;
    const QDate date = value.date();
    if (date < QDate(1900, 3, 1)) {
        // The spreadsheet has no date value before 1900, and spreadsheet programs read the
        // numbers of the days before 1 March 1900 as different days (one counts a 29 February
        // 1900 that never was): such a date is written as its text.
        writeText(row, col, QLocale::c().toString(date, QStringLiteral("M/d/yyyy")), style);
        return;
    }
    const QTime time = value.time();
    lxw_datetime dt{date.year(), date.month(), date.day(), time.hour(), time.minute(),
                    time.second() + time.msec() / 1000.0};
    d->check(worksheet_write_datetime(d->sheet, lxw_row_t(row), lxw_col_t(col), &dt, d->format(style, true)));
    d->note(col, 10);
}

void WorkbookWriter::writeBlank(int row, int col, const CellStyle& style)
{
    if (!d->sheet)
        return;
    if (lxw_format* f = d->format(style, false))
        d->check(worksheet_write_blank(d->sheet, lxw_row_t(row), lxw_col_t(col), f));
}

void WorkbookWriter::writeValue(int row, int col, const QVariant& value, const CellStyle& style)
{
    if (value.isNull() || !value.isValid())
        return;
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        writeDate(row, col, value.toDateTime(), style);
        break;
    case QMetaType::QDate:
        writeDate(row, col, QDateTime(value.toDate(), QTime(0, 0)), style);
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        writeNumber(row, col, value.toDouble(), style);
        break;
    default:
        writeText(row, col, value.toString(), style);
        break;
    }
}

void WorkbookWriter::fitColumns()
{
    for (int c = 0; c < d->widths.size(); ++c) {
        if (d->widths[c] > 0 && !d->fixedWidths.contains(c))
            d->fixedWidths.insert(c, std::min(kMaxColumnWidth, d->widths[c] + 2.0));
    }
}

bool WorkbookWriter::close()
{
    if (!d->book)
        return d->error.isEmpty();
    for (auto it = d->fixedWidths.constBegin(); it != d->fixedWidths.constEnd(); ++it)
        worksheet_set_column(d->sheet, lxw_col_t(it.key()), lxw_col_t(it.key()), it.value(), nullptr);
    errno = 0;
    const lxw_error rc = workbook_close(d->book);
    d->book = nullptr;
    d->sheet = nullptr;
    d->check(rc);
    return d->error.isEmpty();
}

QString WorkbookWriter::error() const
{
    return d->error;
}

bool WorkbookWriter::diskFull() const
{
    return d->diskFull;
}

QString exportFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    return base.isEmpty() ? QDir::tempPath() : base;
}

QString newExportPath(const QString& baseName)
{
    QByteArray templ = QFile::encodeName(QDir(exportFolder()).filePath(QStringLiteral("kliniva-XXXXXX")));
    // mkdtemp makes the folder readable by its owner only (0700).
    if (!mkdtemp(templ.data()))
        return {};
    ::chmod(templ.constData(), S_IRWXU);
    return QDir(QFile::decodeName(templ)).filePath(baseName);
}

DesktopSpreadsheetOpener::DesktopSpreadsheetOpener(QString program)
    : program_(std::move(program))
{
}

void DesktopSpreadsheetOpener::open(const QString& path, Answered answered)
{
    // Each answer no is written to the event log with the opener's reason.
    auto jawab = [program = program_, path, answered](bool opened, const QString& why) {
        if (!opened)
            eventLog().write(QStringLiteral("DesktopSpreadsheetOpener"),
                             QStringLiteral("%1 did not open %2: %3").arg(program, path, why));
        if (answered)
            answered(opened);
    };
    const QString program = QFileInfo(program_).isAbsolute() ? program_ : QStandardPaths::findExecutable(program_);
    if (program.isEmpty() || !QCoreApplication::instance()) {
        jawab(false, program.isEmpty() ? QStringLiteral("not found on the search path")
                                       : QStringLiteral("no application object"));
        return;
    }
    auto* p = new QProcess(QCoreApplication::instance());
    p->setProgram(program);
    p->setArguments({path});
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    p->setStandardInputFile(QProcess::nullDevice());
    auto sekali = [p, jawab, done = std::make_shared<bool>(false)](bool opened, const QString& why) {
        if (*done)
            return;
        *done = true;
        p->deleteLater();
        // An opener whose object goes with the application (the opener is then killed; the
        // spreadsheet program it started goes on) answers nobody: the windows are gone.
        if (!QCoreApplication::closingDown())
            jawab(opened, why);
    };
    QObject::connect(p, &QProcess::finished, p, [sekali](int code, QProcess::ExitStatus status) {
        if (status == QProcess::CrashExit)
            sekali(false, QStringLiteral("it was killed"));
        else
            sekali(code == 0, QStringLiteral("it ended with exit status %1").arg(code));
    });
    QObject::connect(p, &QProcess::errorOccurred, p, [p, sekali](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            sekali(false, p->errorString());
    });
    p->start();
}

SpreadsheetOpener& spreadsheetOpener()
{
    static DesktopSpreadsheetOpener real;
    return g_opener ? *g_opener : real;
}

void setSpreadsheetOpener(SpreadsheetOpener* o)
{
    g_opener = o;
}

} // namespace kliniva::platform
