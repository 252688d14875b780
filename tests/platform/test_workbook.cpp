// Writing workbooks and reading them back.

#include "platform/doubles.h"
#include "platform/eksporworkbook.h"
#include "platform/timeformat.h"
#include "platform/workbook.h"
#include "platform/workbookreader.h"
#include "platform/xlsbook.h"
#include "support/largeworkbooks.h"
#include "support/pembukaskrip.h"
#include "support/pipatanpapenulis.h"
#include "support/workbookfixtures.h"
#include "support/workbookuji.h"
#include "support/xlsfixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>
#include <functional>
#include <malloc.h>
#include <memory>
#include <sys/stat.h>

using namespace kliniva::platform;
using kliniva::testing::bacaWorkbook;
using kliniva::testing::replaySheet;
using kliniva::testing::WorkbookContent;
using kliniva::testing::WorkbookSheet;

namespace {

QString dataFile(const QString& name)
{
    return qEnvironmentVariable("KLINIVA_TEST_DATA") + QStringLiteral("/import/") + name;
}

// The cells handed to a sink, sheet by sheet, as the sheet held in memory would hand them.
class Cells final : public WorkbookSink {
public:
    bool sheet(const QString& name) override
    {
        names << name;
        cells << QStringList();
        return true;
    }
    void cell(int row, int col, const QVariant& value) override
    {
        cells.last() << QStringLiteral("%1,%2=%3").arg(row).arg(col).arg(value.toString());
    }
    static QStringList of(const WorkbookSheet& sheet)
    {
        Cells c;
        c.sheet(sheet.name);
        replaySheet(sheet, c);
        return c.cells.last();
    }
    QStringList names;
    QList<QStringList> cells;
};

// Counts the cells handed to it, and remembers the last one.
class Counter final : public WorkbookSink {
public:
    bool sheet(const QString&) override { return true; }
    void cell(int row, int col, const QVariant&) override
    {
        ++count;
        lastRow = row;
        lastCol = col;
    }
    qint64 count = 0;
    int lastRow = -1;
    int lastCol = -1;
};

QVariant error(const QString& text)
{
    return QVariant::fromValue(CellWithoutValue{text});
}

QDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// "B3" -> row 2, column 1.
QVariant cellAt(const WorkbookSheet& sheet, const char* ref)
{
    const int col = ref[0] - 'A';
    const int row = QByteArray(ref + 1).toInt() - 1;
    return sheet.rows.value(row).value(col);
}

// The bytes the process's heap holds in use now.
qint64 heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks + m.hblkhd);
}

// Whether two cells read hold the same: a time as its format shows it by its text (a
// spreadsheet program may save the number to 15 digits in one format, exactly in the other).
bool sameCell(const QVariant& a, const QVariant& b)
{
    if (a.metaType() != b.metaType())
        return false;
    if (a.metaType() == QMetaType::fromType<ShownTime>())
        return a.value<ShownTime>().text == b.value<ShownTime>().text;
    return a == b;
}

// A value of a format's table: as LibreOffice shows it, and what it reads as.
struct ShownCase {
    const char* shown;
    double value;
    QVariant expected; // a text: a ShownTime with that text
};
// The rows "code: shown" of the columns format, value and expected.
void format(const char* code, std::initializer_list<ShownCase> cases)
{
    for (const ShownCase& c : cases)
        QTest::addRow("%s: %s", code, c.shown) << QString::fromUtf8(code) << c.value << c.expected;
}

// Whether one number in its format reads as `expected` from an .xls and an .xlsx: a text
// stands for a ShownTime of that text.
bool shownAlike(const kliniva::testing::FormattedNumber& number, const QVariant& expected)
{
    const QVariant want = expected.metaType() == QMetaType::fromType<QString>()
        ? QVariant::fromValue(ShownTime{number.value, expected.toString()})
        : expected;
    QTemporaryDir dir;
    for (const bool xls : {true, false}) {
        const QString path = dir.filePath(xls ? QStringLiteral("waktu.xls") : QStringLiteral("waktu.xlsx"));
        if (!kliniva::testing::writeFormattedSheet(path, xls, {{number}})) {
            qWarning("%s not written", qPrintable(path));
            return false;
        }
        const WorkbookContent c = bacaWorkbook(path);
        const QVariant got = c.sheets.value(0).rows.value(0).value(0);
        if (!c.ok || got.metaType() != want.metaType() || got != want) {
            const QString text =
                got.metaType() == QMetaType::fromType<ShownTime>() ? got.value<ShownTime>().text : got.toString();
            qWarning("%s: %s (%s), expected %s", xls ? ".xls" : ".xlsx", qPrintable(text), got.typeName(),
                     qPrintable(expected.toString()));
            return false;
        }
    }
    return true;
}

// An .xls of one sheet whose records are given.
QString xlsOf(const QTemporaryDir& dir, const QString& name, const QByteArray& records, const QByteArray& globals = {})
{
    using namespace kliniva::testing;
    BiffBook book;
    book.globals = globals;
    book.sheets << BiffSheet{QStringLiteral("Data"), records};
    const QString path = dir.filePath(name);
    return writeXls(path, book) ? path : QString();
}

} // namespace

class TestWorkbook : public QObject {
    Q_OBJECT
private slots:
    void cellsReadBackWithTheirKinds_data()
    {
        QTest::addColumn<QVariant>("ditulis");
        QTest::addColumn<QVariant>("dibaca");
        QTest::newRow("formula-like text") << QVariant("=1+1") << QVariant("=1+1");
        QTest::newRow("number-like text") << QVariant("007") << QVariant("007");
        QTest::newRow("line breaks") << QVariant("a\r\nb\nc") << QVariant("a\r\nb\nc");
        QTest::newRow("tab and quote") << QVariant("x\t'\"<&>") << QVariant("x\t'\"<&>");
        QTest::newRow("unicode") << QVariant(QString::fromUtf8("Ma'ruf — ĀĒ 漢")) << QVariant(QString::fromUtf8("Ma'ruf — ĀĒ 漢"));
        QTest::newRow("number") << QVariant(12.5) << QVariant(12.5);
        QTest::newRow("integer") << QVariant(qlonglong(42)) << QVariant(42.0);
        QTest::newRow("date") << QVariant(QDate(2024, 2, 29)) << QVariant(QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
        QTest::newRow("date-time") << QVariant(QDateTime(QDate(2011, 5, 1), QTime(13, 45, 30)))
                                   << QVariant(QDateTime(QDate(2011, 5, 1), QTime(13, 45, 30)));
        QTest::newRow("before 1900 as text") << QVariant(QDate(1601, 1, 1)) << QVariant("1/1/1601");
        // Spreadsheet programs read the numbers of these days as different days.
        QTest::newRow("1 January 1900 as text") << QVariant(QDate(1900, 1, 1)) << QVariant("1/1/1900");
        QTest::newRow("28 February 1900 as text") << QVariant(QDateTime(QDate(1900, 2, 28), QTime(10, 0)))
                                                  << QVariant("2/28/1900");
        QTest::newRow("1 March 1900 as a date") << QVariant(QDate(1900, 3, 1))
                                                << QVariant(QDateTime(QDate(1900, 3, 1), QTime(0, 0)));
        QTest::newRow("null leaves empty") << QVariant() << QVariant();
    }

    void cellsReadBackWithTheirKinds()
    {
        QFETCH(QVariant, ditulis);
        QFETCH(QVariant, dibaca);
        QTemporaryDir dir;
        const QString path = dir.filePath("uji.xlsx");
        WorkbookWriter w;
        QVERIFY(w.create(path, "Data"));
        w.writeText(0, 0, "judul");
        w.writeValue(1, 1, ditulis);
        QVERIFY2(w.close(), qPrintable(w.error()));
        const WorkbookContent c = bacaWorkbook(path);
        QVERIFY2(c.ok, qPrintable(c.error));
        QCOMPARE(c.sheetNames(), QStringList{"Data"});
        const QVariant got = c.sheets[0].rows.value(1).value(1);
        if (dibaca.metaType().id() == QMetaType::QDateTime)
            QCOMPARE(got.toDateTime(), dibaca.toDateTime());
        else
            QCOMPARE(got, dibaca);
    }

    // Every text comes back unit for unit, whatever it holds: what XML cannot carry goes as
    // the format's escape, a text's own escape is kept from being read as one, and the sheet
    // stays well-formed XML, so that nothing after the cell is lost to any reader either.
    void everyTextReadBackWhole_data()
    {
        QTest::addColumn<QString>("teks");
        const auto units = [](std::initializer_list<char16_t> u) {
            return QString(reinterpret_cast<const QChar*>(std::data(u)), qsizetype(u.size()));
        };
        QString kendali;
        for (char16_t u = 0; u < 0x20; ++u)
            kendali += QChar(u);
        kendali += QChar(0x7F);
        QTest::newRow("NUL inside") << QStringLiteral("nul") + QChar(0) + QStringLiteral("sesudah");
        QTest::newRow("U+FFFE") << units({'a', 0xFFFE, 'b'});
        QTest::newRow("U+FFFF") << units({'a', 0xFFFF, 'b'});
        QTest::newRow("every control character") << kendali;
        QTest::newRow("line ends of every kind") << QStringLiteral("a\r\nb\rc\nd\r");
        QTest::newRow("an escape of its own") << QStringLiteral("a_x0041_b");
        QTest::newRow("a carriage return's escape of its own") << QStringLiteral("x_x000D_y");
        QTest::newRow("an escape in small letters") << QStringLiteral("_x00e9_");
        QTest::newRow("the underscore's own escape") << QStringLiteral("_x005F_x0041_");
        QTest::newRow("underscores before an escape") << QStringLiteral("__x0041__");
        QTest::newRow("an escape's start before NUL") << QStringLiteral("_x0041") + QChar(0);
        QTest::newRow("an escape's start before a carriage return") << QStringLiteral("_x0041\r");
        QTest::newRow("an escape's start before U+FFFF") << QStringLiteral("_x0041") + QChar(0xFFFF);
        QTest::newRow("an escape's start at the end") << QStringLiteral("a_x0041");
        QTest::newRow("not an escape") << QStringLiteral("_x12G4_ _x 41 _ _x+041_ _x0x41_");
        QTest::newRow("a lone first half") << units({'a', 0xD83D, 'b'});
        QTest::newRow("a lone second half") << units({'a', 0xDE00, 'b'});
        QTest::newRow("halves in the wrong order") << units({0xDE00, 0xD83D});
        QTest::newRow("a lone first half at the end") << units({'a', 0xD83D});
        QTest::newRow("a pair") << units({'a', 0xD83D, 0xDE00, 'b'});
        QTest::newRow("blanks at both ends") << QStringLiteral("  a\t ");
        QTest::newRow("XML's own characters") << QStringLiteral("<a href=\"x\">&amp;</a>]]>");
    }
    void everyTextReadBackWhole()
    {
        QFETCH(QString, teks);
        QTemporaryDir dir;
        // With cells after it in its row and below it.
        const QString path = kliniva::testing::tulisWorkbook(dir.filePath("teks.xlsx"), "Data",
                                                             {{teks, "sesudah"}, {teks}, {"akhir"}});
        QVERIFY(!path.isEmpty());
        const QString salah = kliniva::testing::salahXml(kliniva::testing::bagianWorkbook(path, "xl/worksheets/sheet1.xml"));
        QVERIFY2(salah.isEmpty(), qPrintable(salah));
        const WorkbookContent c = bacaWorkbook(path);
        QVERIFY2(c.ok, qPrintable(c.error));
        const QList<QVariantList>& rows = c.sheets.value(0).rows;
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].value(0).metaType(), QMetaType::fromType<QString>());
        QCOMPARE(rows[0].value(0).toString(), teks);
        QCOMPARE(rows[0].value(1).toString(), QStringLiteral("sesudah"));
        QCOMPARE(rows[1].value(0).toString(), teks);
        QCOMPARE(rows[2].value(0).toString(), QStringLiteral("akhir"));
    }

    // A cell holds 32,767 units, and the library refuses a text that takes more code points
    // with the escapes written for it (those it writes itself, of the control characters, are
    // not counted). A text that does not fit is cut between two of its characters as seen,
    // before it is escaped, so never inside an escape: what comes back is the longest start
    // of the text that fits.
    void longTextsCutBeforeTheirEscapes_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<int>("dibaca"); // the units of its start read back
        const QString bendera = QString::fromUtf8("\xF0\x9F\x87\xAE\xF0\x9F\x87\xA9"); // two code points
        QTest::newRow("longer than a cell") << QString(40000, QLatin1Char('b')) << 32767;
        QTest::newRow("a control character the library escapes")
            << QString(32766, QLatin1Char('a')) + QLatin1Char('\r') << 32767;
        QTest::newRow("an escape that just fits") << QString(32760, QLatin1Char('a')) + QChar(0xFFFE) << 32761;
        QTest::newRow("an escape one over") << QString(32761, QLatin1Char('a')) + QChar(0xFFFE) << 32761;
        QTest::newRow("NULs only") << QString(5000, QChar(0)) << 32767 / 7;
        // Each _x0041_ takes 13 (its underscore as _x005F_): 2,520 of them and one underscore
        // more, which is no escape's start any more once the text ends after it.
        QTest::newRow("escapes of its own") << QStringLiteral("_x0041_").repeated(5000) << 2520 * 7 + 1;
        // After the NUL's escape one code point more would fit, but only half of the flag.
        QTest::newRow("a flag whole or not at all") << QString(32759, QLatin1Char('a')) + QChar(0) + bendera << 32760;
    }
    void longTextsCutBeforeTheirEscapes()
    {
        QFETCH(QString, teks);
        QFETCH(int, dibaca);
        QTemporaryDir dir;
        // A cell the library refused leaves the workbook not written.
        const QString path = kliniva::testing::tulisWorkbook(dir.filePath("panjang.xlsx"), "Data", {{teks}, {"sesudah"}});
        QVERIFY(!path.isEmpty());
        const WorkbookContent c = bacaWorkbook(path);
        QVERIFY2(c.ok, qPrintable(c.error));
        const QString got = c.sheets.value(0).rows.value(0).value(0).toString();
        QCOMPARE(got.size(), qsizetype(dibaca));
        QVERIFY(got == teks.left(dibaca));
        QCOMPARE(c.sheets[0].rows.value(1).value(0).toString(), QStringLiteral("sesudah"));
    }

    void exportConvention()
    {
        RecordingSpreadsheetOpener opener;
        setSpreadsheetOpener(&opener);
        EksporWorkbook e({{"Kode"}, {"Tanggal", true}}, "Uji.xlsx");
        QVERIFY(e.mulai());
        e.tambahBaris({"A", QDate(2020, 1, 2)});
        e.tambahBaris({"B", "2021-03-04 00:00:00"});
        e.tambahBaris({QVariant(), QVariant()});
        e.tambahBaris({"C", "1900-01-01 00:00:00"});
        e.tambahBaris({"D", QDate(1900, 2, 28)});
        const HasilEkspor h = e.selesai();
        setSpreadsheetOpener(nullptr);
        QVERIFY(h.tertulis && h.terbuka);
        QCOMPARE(opener.opened, QStringList{h.path});
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(QFileInfo(h.path).absolutePath()).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0700);
        const WorkbookContent c = bacaWorkbook(h.path);
        const auto& rows = c.sheets.value(0).rows;
        QCOMPARE(rows.size(), 6); // a record without values leaves its row empty
        QCOMPARE(rows[0][1], QVariant("Tanggal"));
        QCOMPARE(rows[0][0], QVariant("Kode"));
        QCOMPARE(rows[1][1].toDateTime().date(), QDate(2020, 1, 2));
        QCOMPARE(rows[2][1].toDateTime().date(), QDate(2021, 3, 4));
        QCOMPARE(rows[3], QVariantList());
        // Days before 1 March 1900 as texts, read back as the days they are.
        QCOMPARE(rows[4][1], QVariant("1/1/1900"));
        QCOMPARE(rows[5][1], QVariant("2/28/1900"));
    }

    void serialDates_data()
    {
        QTest::addColumn<double>("serial");
        QTest::addColumn<bool>("d1904");
        QTest::addColumn<QDateTime>("expected");
        // Before 1 March 1900 one spreadsheet program counts a day that never was and the
        // other does not: those numbers name no sure date.
        QTest::newRow("first day") << 1.0 << false << QDateTime();
        QTest::newRow("before the false leap day") << 59.0 << false << QDateTime();
        QTest::newRow("the false leap day") << 60.0 << false << QDateTime();
        QTest::newRow("below zero") << -3530.0 << false << QDateTime();
        QTest::newRow("after it") << 61.0 << false << QDateTime(QDate(1900, 3, 1), QTime(0, 0));
        QTest::newRow("modern with time") << 45351.5 << false << QDateTime(QDate(2024, 2, 29), QTime(12, 0));
        QTest::newRow("1904 system") << 0.0 << true << QDateTime(QDate(1904, 1, 1), QTime(0, 0));
    }

    void serialDates()
    {
        QFETCH(double, serial);
        QFETCH(bool, d1904);
        QFETCH(QDateTime, expected);
        QCOMPARE(serialToDateTime(serial, d1904), expected);
    }

    // A serial number is a wall-clock date and time: on a day the clock is put forward, its
    // time of day stays what the sheet shows.
    void serialOnADayTheClockMoves()
    {
        if (!QFileInfo::exists(QStringLiteral("/usr/share/zoneinfo/America/New_York")))
            QSKIP("no time-zone data for a zone with daylight saving");
        const QByteArray tz = qgetenv("TZ");
        qputenv("TZ", "America/New_York");
        tzset();
        const QDateTime dt = serialToDateTime(45361.5); // 10 March 2024, noon; clocks went forward at 2:00
        const QDateTime sore = serialToDateTime(45361.75);
        if (tz.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", tz);
        tzset();
        QCOMPARE(dt.date(), QDate(2024, 3, 10));
        QCOMPARE(dt.time(), QTime(12, 0));
        QCOMPARE(sore.time(), QTime(18, 0));
    }

    // A file that cannot be read is told by what is wrong with it, whichever way it is
    // read: one that cannot be opened, one that is no workbook or a damaged one.
    void unreadableFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // empty: no such file
        QTest::addColumn<WorkbookFault>("fault");
        QTest::newRow("missing") << "tidak-ada.xlsx" << QByteArray() << WorkbookFault::NotOpened;
        QTest::newRow("a text under an .xls name")
            << "teks.xls" << QByteArray("ini bukan workbook") << WorkbookFault::Damaged;
        QTest::newRow("a broken archive") << "rusak.xlsx" << QByteArray("PK\x03\x04 rusak") << WorkbookFault::Damaged;
    }
    void unreadableFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(WorkbookFault, fault);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        if (!bytes.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        const WorkbookContent c = bacaWorkbook(path);
        QVERIFY(!c.ok);
        QCOMPARE(c.fault, fault);
        Counter cells;
        QString why;
        WorkbookFault read = WorkbookFault::None;
        QVERIFY(!readWorkbook(path, cells, &why, &read));
        QCOMPARE(read, fault);
        QCOMPARE(why, c.error);
    }

    // A chosen name that is no regular file is refused at once by every way of reading it:
    // a named pipe would hold the opening until someone writes to it, and a device such as
    // /dev/zero tells a size of 0 and never ends. (The pipe's watchdog lets a reader that
    // waits on it go on after a while, so such a fault fails the test instead of holding it.)
    void notARegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("a named pipe named .xls") << "pipe" << "pipa.xls";
        QTest::newRow("a named pipe named .xlsx") << "pipe" << "pipa.xlsx";
        QTest::newRow("a link named .xls to /dev/zero") << "zero" << "nol.xls";
        QTest::newRow("a link named .xlsx to /dev/zero") << "zero" << "nol.xlsx";
        QTest::newRow("a folder named .xls") << "folder" << "folder.xls";
    }
    void notARegularFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        std::unique_ptr<kliniva::testing::PipaTanpaPenulis> pipe;
        if (kind == QLatin1String("pipe")) {
            pipe = std::make_unique<kliniva::testing::PipaTanpaPenulis>(path);
            QVERIFY(pipe->ok());
        } else if (kind == QLatin1String("zero")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else {
            QVERIFY(QDir().mkpath(path));
        }
        const QString refused = QStringLiteral("Yang dipilih bukan berkas biasa (sebuah folder, perangkat atau pipa).");

        const WorkbookContent c = bacaWorkbook(path);
        QCOMPARE(c.error, refused);
        QCOMPARE(c.fault, WorkbookFault::NotOpened);
        Counter cells;
        QString why;
        WorkbookFault fault = WorkbookFault::None;
        QVERIFY(!readWorkbook(path, cells, &why, &fault));
        QCOMPARE(why, refused);
        QCOMPARE(fault, WorkbookFault::NotOpened);
        OpenedWorkbook book;
        why.clear();
        fault = WorkbookFault::None;
        QVERIFY(!book.open(path, &why, &fault));
        QCOMPARE(why, refused);
        QCOMPARE(fault, WorkbookFault::NotOpened);
        QVERIFY(book.sheetNames().isEmpty());
        QCOMPARE(cells.count, qint64(0));
        // The .xls reader itself, below the choice of the kind.
        XlsBook xls;
        why.clear();
        try {
            xls.open(path, why);
            QFAIL("not refused");
        } catch (const WorkbookRefusal& r) {
            QCOMPARE(r.message, refused);
            QCOMPARE(r.fault, WorkbookFault::NotOpened);
        }
        if (pipe)
            QVERIFY2(!pipe->menahan(), "the pipe held the reader");
    }

    // .xls files as a spreadsheet program saves them (made by tests/data/import/buat_xls.py
    // with python3-xlwt; the committed files are read, the script is not run by the tests).
    void xlsFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("workbook stream in sectors") << "pasien.xls";
        QTest::newRow("workbook stream in the mini stream") << "pasien-kecil.xls";
    }
    void xlsFiles()
    {
        QFETCH(QString, file);
        const WorkbookContent c = bacaWorkbook(dataFile(file));
        QVERIFY2(c.ok, qPrintable(c.error));
        QCOMPARE(c.sheetNames(), QStringList{"Pasien"});
        const QList<QVariantList>& rows = c.sheets[0].rows;
        QCOMPARE(rows[0].value(7), QVariant("LahirTanggal"));
        QCOMPARE(rows[1].value(0), QVariant("PSN0000001"));
        QCOMPARE(rows[1].value(7).toDateTime(), QDateTime(QDate(1990, 3, 1), QTime(0, 0)));
        if (file == QLatin1String("pasien-kecil.xls"))
            return;
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[1].value(4), QVariant(34.0));
        QCOMPARE(rows[2].value(4), QVariant(7.5));
        QCOMPARE(rows[2].value(14), QVariant(12500.5));
        QCOMPARE(rows[1].value(13).toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(8, 15)));
        QCOMPARE(rows[2].value(13).toDateTime(), QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59)));
        QCOMPARE(rows[3].value(1), QVariant(QString::fromUtf8("Ma'ruf — Ā")));
        QVERIFY(!rows[2].value(3).isValid()); // an empty cell
        QCOMPARE(rows[0].size(), 15);
    }

    // A workbook chosen once is read again as often as wanted with the same cells; an .xls
    // is held as it was opened, so a second read costs no second opening of the file.
    void openedWorkbookReadsAgain()
    {
        for (const QString& file : {QStringLiteral("pasien.xls"), QStringLiteral("pasien-kecil.xls")}) {
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("buku.xls"));
            QVERIFY(QFile::copy(dataFile(file), path));
            const WorkbookContent whole = bacaWorkbook(path);
            QVERIFY2(whole.ok, qPrintable(whole.error));

            OpenedWorkbook book;
            QString error;
            QVERIFY2(book.open(path, &error), qPrintable(error));
            QCOMPARE(book.sheetNames(), whole.sheetNames());
            QVERIFY(QFile::remove(path));
            for (int pass = 0; pass < 2; ++pass) {
                Cells cells;
                QVERIFY2(book.read(cells, &error), qPrintable(error));
                QCOMPARE(cells.names, whole.sheetNames());
                QCOMPARE(cells.cells.value(0), Cells::of(whole.sheets[0]));
            }
        }

        // An .xlsx is read again from its file.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("buku.xlsx"));
        WorkbookWriter w;
        QVERIFY(w.create(path, "Pasien"));
        w.writeText(0, 0, "Kode");
        w.writeText(0, 1, "Nama");
        w.writeText(1, 0, "PSN1");
        w.writeText(1, 1, "Siti");
        QVERIFY2(w.close(), qPrintable(w.error()));
        OpenedWorkbook book;
        QVERIFY(book.open(path));
        QCOMPARE(book.sheetNames(), QStringList{"Pasien"});
        Cells cells;
        QVERIFY(book.read(cells));
        QCOMPARE(cells.cells.value(0), (QStringList{"0,0=Kode", "0,1=Nama", "1,0=PSN1", "1,1=Siti"}));

        // A file that cannot be read lets the workbook held before go, and says why.
        QString error;
        QFile picture(dir.filePath(QStringLiteral("gambar.xls")));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(600, 'x'));
        picture.close();
        QVERIFY(!book.open(picture.fileName(), &error));
        QVERIFY2(error.contains(QStringLiteral("bukan workbook .xls")), qPrintable(error));
        QVERIFY(book.sheetNames().isEmpty());
        QVERIFY(!book.read(cells, &error));
    }

    // Dates before 1 March 1900 come back as dates that cannot be told, never as another day.
    void datesBeforeMarch1900()
    {
        const WorkbookContent xls = bacaWorkbook(dataFile("tanggal-lama.xls"));
        QVERIFY2(xls.ok, qPrintable(xls.error));
        const QList<QVariantList>& rows = xls.sheets[0].rows;
        for (int r = 1; r <= 3; ++r) { // 1890-05-01, 1900-01-01, 1900-02-28
            QCOMPARE(rows[r].value(7).metaType().id(), QMetaType::QDate);
            QVERIFY(!rows[r].value(7).toDate().isValid());
        }
        QCOMPARE(rows[4].value(7).toDateTime(), QDateTime(QDate(1900, 3, 1), QTime(0, 0)));
        QCOMPARE(rows[5].value(7).toDateTime(), QDateTime(QDate(1990, 3, 1), QTime(0, 0)));

        // The same in an .xlsx, with the serial numbers another program writes; a 1904
        // workbook's early numbers are sure dates.
        QTemporaryDir dir;
        const QString path = dir.filePath("tanggal.xlsx");
        QVERIFY(kliniva::testing::writeXlsx(
            path, {{"xl/worksheets/sheet1.xml",
                    kliniva::testing::sheetXml("<row r=\"1\"><c r=\"A1\" s=\"1\"><v>2</v></c><c r=\"B1\" s=\"1\"><v>60</v></c>"
                                               "<c r=\"C1\" s=\"1\"><v>-3530</v></c><c r=\"D1\" s=\"1\"><v>61</v></c>"
                                               "<c r=\"E1\"><v>2</v></c></row>")}}));
        const WorkbookContent c = bacaWorkbook(path);
        QVERIFY2(c.ok, qPrintable(c.error));
        const QVariantList& row = c.sheets[0].rows[0];
        for (int col = 0; col < 3; ++col) {
            QCOMPARE(row[col].metaType().id(), QMetaType::QDate);
            QVERIFY(!row[col].toDate().isValid());
        }
        QCOMPARE(row[3].toDateTime(), QDateTime(QDate(1900, 3, 1), QTime(0, 0)));
        QCOMPARE(row[4], QVariant(2.0)); // a plain number stays a number
        const QString path1904 = dir.filePath("1904.xlsx");
        QVERIFY(kliniva::testing::writeXlsx(
            path1904,
            {{"xl/workbook.xml",
              "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
              "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><workbookPr date1904=\"1\"/>"
              "<sheets><sheet name=\"Data\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
             {"xl/worksheets/sheet1.xml", kliniva::testing::sheetXml("<row r=\"1\"><c r=\"A1\" s=\"1\"><v>2</v></c></row>")}}));
        QCOMPARE(bacaWorkbook(path1904).sheets.value(0).rows.value(0).value(0).toDateTime(),
                 QDateTime(QDate(1904, 1, 3), QTime(0, 0)));
    }

    // A value far down and a sparse sheet are read into rows that reach their last value.
    void sparseSheet()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("jarang.xlsx");
        QVERIFY(kliniva::testing::writeXlsx(
            path, {{"xl/worksheets/sheet1.xml",
                    kliniva::testing::sheetXml("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Kode</t></is></c></row>"
                                               "<row r=\"3\"><c><v>7</v></c><c><v>8</v></c></row>"
                                               "<row r=\"5000\"><c r=\"C5000\"><v>9</v></c><c r=\"D5000\"/></row>")}}));
        const WorkbookContent c = bacaWorkbook(path);
        QVERIFY2(c.ok, qPrintable(c.error));
        const QList<QVariantList>& rows = c.sheets[0].rows;
        QCOMPARE(rows.size(), 5000);
        QCOMPARE(rows[0].size(), 1);
        QCOMPARE(rows[2].size(), 2);
        QCOMPARE(rows[4999].size(), 3); // the empty styled cell in D does not widen the row
        QCOMPARE(rows[2][0], QVariant(7.0));
        QCOMPARE(rows[2][1], QVariant(8.0));
        QCOMPARE(rows[4999][2], QVariant(9.0));
        QVERIFY(rows[1].isEmpty());
    }

    // What a sheet's XML may hold, as spreadsheet programs write it: the first row's values.
    void sheetXmlForms_data()
    {
        QTest::addColumn<QByteArray>("sheet");      // the whole worksheet part
        QTest::addColumn<QByteArray>("strings");    // the shared-strings part, if any
        QTest::addColumn<QVariantList>("expected"); // the first row
        using kliniva::testing::sheetXml;
        const auto row = [](const QByteArray& cells) { return sheetXml("<row r=\"1\">" + cells + "</row>"); };
        const QByteArray none;
        QTest::newRow("references in an inline text")
            << row("<c r=\"A1\" t=\"inlineStr\"><is><t>a&amp;b &#x41;&#66; &lt;&gt;&quot;&apos;</t></is></c>") << none
            << QVariantList{QStringLiteral("a&b AB <>\"'")};
        QTest::newRow("rich text runs, the phonetic run left out")
            << row("<c r=\"A1\" t=\"inlineStr\"><is><r><t>Ma</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\"> "
                   "ruf</t></r><rPh sb=\"0\" eb=\"1\"><t>x</t></rPh></is></c>")
            << none << QVariantList{QStringLiteral("Ma ruf")};
        QTest::newRow("a value in CDATA, a formula and a comment beside it")
            << row("<c r=\"A1\"><f>10+2.5</f><!-- sum --><v><![CDATA[12.5]]></v></c>") << none << QVariantList{12.5};
        QTest::newRow("prefixed elements")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/"
                          "spreadsheetml/2006/main\"><x:sheetData><x:row r=\"1\"><x:c r=\"A1\" t=\"str\"><x:v>hi</x:v></x:c>"
                          "</x:row></x:sheetData></x:worksheet>")
            << none << QVariantList{QStringLiteral("hi")};
        QTest::newRow("attributes in any order and quoting")
            << row("<c t='b' r='A1'><v>1</v></c><c s = \"1\" r=\"B1\"><v>45351</v></c><c t=\"e\" r='C1'><v>#N/A</v></c>")
            << none << QVariantList{true, QDateTime(QDate(2024, 2, 29), QTime(0, 0)), error(QStringLiteral("#N/A"))};
        QTest::newRow("formulas saved without their result")
            << row("<c r=\"A1\"><f>1+1</f></c><c r=\"B1\" t=\"str\"><f>A1&amp;\"x\"</f></c><c r=\"C1\" t=\"str\">"
                   "<f>\"\"</f><v></v></c><c r=\"D1\"><f>2+2</f><v>4</v></c>")
            << none << QVariantList{error(QString()), error(QString()), QString(), 4.0};
        QTest::newRow("self-closing cells, a cell without its place")
            << row("<c r=\"A1\"/><c r=\"B1\" s=\"1\"/><c><v>3</v></c>") << none << QVariantList{QVariant(), QVariant(), 3.0};
        QTest::newRow("line ends and escaped characters")
            << row("<c t=\"inlineStr\"><is><t>a&#13;&#10;b\r\nc_x000D_d</t></is></c>") << none
            << QVariantList{QStringLiteral("a\r\nb\nc\rd")};
        QTest::newRow("escapes as spreadsheet programs write them, and texts that only look like one")
            << row("<c t=\"inlineStr\"><is><t>_x005F_x0041_|_x00e9__x00E9_|_xD83D__xDE00_|_x 41 _|_x+041_|_x0x41_|"
                   "_x41_|_x0041</t></is></c>")
            << none
            << QVariantList{QString::fromUtf8("_x0041_|\xC3\xA9\xC3\xA9|\xF0\x9F\x98\x80|_x 41 _|_x+041_|_x0x41_|_x41_|"
                                              "_x0041")};
        QTest::newRow("shared strings with runs and references")
            << row("<c r=\"A1\" t=\"s\"><v>1</v></c><c r=\"B1\" t=\"s\"><v>0</v></c><c r=\"C1\" t=\"s\"><v>2</v></c>")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"http://schemas.openxmlformats.org/"
                          "spreadsheetml/2006/main\"><si><t>S&amp;P</t></si><si><r><t>a</t></r><r><t>&#x1F600;</t></r>"
                          "</si><si><t/></si></sst>")
            << QVariantList{QString::fromUtf8("a\xF0\x9F\x98\x80"), QStringLiteral("S&P"), QString()};
        const QString utf16 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><worksheet xmlns=\"http://"
                                             "schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData><row r=\"1\">"
                                             "<c t=\"inlineStr\"><is><t>\u0100&amp;b</t></is></c><c><v>7</v></c></row>"
                                             "</sheetData></worksheet>");
        QTest::newRow("a part in UTF-16 (read by the general XML reader)")
            << QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(utf16.utf16()), utf16.size() * 2)
            << none << QVariantList{QString::fromUtf8("\xC4\x80&b"), 7.0};
    }
    void sheetXmlForms()
    {
        QFETCH(QByteArray, sheet);
        QFETCH(QByteArray, strings);
        QFETCH(QVariantList, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("bentuk.xlsx");
        QMap<QString, QByteArray> parts{{"xl/worksheets/sheet1.xml", sheet}};
        if (!strings.isEmpty())
            parts.insert("xl/sharedStrings.xml", strings);
        QVERIFY(kliniva::testing::writeXlsx(path, parts));
        const WorkbookContent c = bacaWorkbook(path);
        QVERIFY2(c.ok, qPrintable(c.error));
        QCOMPARE(c.sheets.value(0).rows.value(0), expected);
    }

    // A sheet larger than the blocks it is read in: every value whole, wherever a block ends.
    void sheetAcrossBlocks()
    {
        QByteArray data;
        QList<QString> expected;
        for (int r = 1; r <= 4000; ++r) {
            const QString text = QString::fromUtf8("Ā%1 & <x> \xE6\xBC\xA2").arg(r);
            expected << text;
            data += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r)
                    + "\" t=\"inlineStr\"><is><t>" + text.toHtmlEscaped().toUtf8() + "</t></is></c><c r=\"B"
                    + QByteArray::number(r) + "\"><v>" + QByteArray::number(r * 1.5) + "</v></c></row>";
        }
        QTemporaryDir dir;
        const QString path = dir.filePath("besar.xlsx");
        QVERIFY(kliniva::testing::writeXlsx(path, {{"xl/worksheets/sheet1.xml", kliniva::testing::sheetXml(data)}}));
        const WorkbookContent c = bacaWorkbook(path);
        QVERIFY2(c.ok, qPrintable(c.error));
        QCOMPARE(c.sheets[0].rows.size(), 4000);
        for (int r = 0; r < 4000; ++r) {
            QCOMPARE(c.sheets[0].rows[r].value(0), QVariant(expected[r]));
            QCOMPARE(c.sheets[0].rows[r].value(1), QVariant((r + 1) * 1.5));
        }
    }

    // A malformed sheet refuses the workbook and says which part is broken, in Indonesian
    // only: what the XML scanner (or the general XML reader) found goes to the event log,
    // with the file and the part.
    void malformedSheets_data()
    {
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<QString>("logged"); // what the scanner said
        using kliniva::testing::sheetXml;
        QTest::newRow("a cell left open") << sheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></row>")
                                          << "Opening and ending tag mismatch.";
        QTest::newRow("an element inside a value") << sheetXml("<row r=\"1\"><c r=\"A1\"><v>1<b/></v></c></row>")
                                                   << "Expected character data.";
        QTest::newRow("an entity not declared")
            << sheetXml("<row r=\"1\"><c t=\"inlineStr\"><is><t>&nbsp;</t></is></c></row>") << "Entity not declared.";
        QTest::newRow("the part cut off") << sheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>").chopped(20)
                                          << "Premature end of document.";
        QTest::newRow("broken UTF-8") << sheetXml("<row r=\"1\"><c t=\"str\"><v>\xC3\x28</v></c></row>")
                                      << "Encountered incorrectly encoded content.";
        QTest::newRow("elements nested deeper than any workbook")
            << sheetXml(QByteArray("<x>").repeated(10001) + QByteArray("</x>").repeated(10001))
            << "Elements nested deeper than any workbook nests them.";
        const QString utf16 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><worksheet><sheetData><row>");
        QTest::newRow("a part in UTF-16 cut off (the general XML reader)")
            << QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(utf16.utf16()), utf16.size() * 2)
            << "Premature end of document.";
    }
    void malformedSheets()
    {
        QFETCH(QByteArray, sheet);
        QFETCH(QString, logged);
        kliniva::platform::testing::ScopedPlatform env;
        QTemporaryDir dir;
        const QString path = dir.filePath("rusak.xlsx");
        QVERIFY(kliniva::testing::writeXlsx(path, {{"xl/worksheets/sheet1.xml", sheet}}));
        const QString said =
            QStringLiteral("Bagian xl/worksheets/sheet1.xml workbook ini rusak atau tidak lengkap; berkas ini tidak dibaca.");
        const QString log = QStringLiteral("WorkbookReader: %1: xl/worksheets/sheet1.xml: %2").arg(path, logged);
        const WorkbookContent c = bacaWorkbook(path);
        QVERIFY(!c.ok);
        QCOMPARE(c.error, said);
        // The same through a workbook chosen once.
        OpenedWorkbook book;
        QString why;
        Counter cells;
        QVERIFY(book.open(path, &why));
        QVERIFY(!book.read(cells, &why));
        QCOMPARE(why, said);
        QCOMPARE(env.eventLog.entries.size(), size_t(2));
        for (const auto& [source, text] : env.eventLog.entries) {
            QCOMPARE(source, QStringLiteral("kliniva"));
            QCOMPARE(text, log);
        }
    }

    // Hostile workbooks are refused with a message that says why (the benchmark
    // bench_workbook prints how long each refusal takes and how much memory it uses).
    void hostileWorkbooksAreRefused()
    {
        QTemporaryDir dir;
        const QList<kliniva::testing::HostileWorkbook> files =
            kliniva::testing::makeHostileWorkbooks(dir.path(), workbookLimits::maxUnpackedBytes + (16 << 20));
        QCOMPARE(files.size(), 10);
        for (const auto& h : files) {
            const WorkbookContent c = bacaWorkbook(h.path);
            QVERIFY2(!c.ok, qPrintable(h.what));
            QVERIFY(c.sheets.isEmpty());
            QVERIFY2(c.error.contains(h.expected), qPrintable(h.what + QStringLiteral(": ") + c.error));
            QVERIFY2(c.fault == h.fault, qPrintable(h.what));
        }
    }

    void hostileXlsFilesAreRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("expected");
        static QTemporaryDir dir;
        const QList<kliniva::testing::HostileWorkbook> made =
            kliniva::testing::makeHostileXlsFiles(dir.path(), dataFile("pasien-rumus.xls"));
        QCOMPARE(made.size(), 8);
        for (const auto& h : made)
            QTest::newRow(qPrintable(h.what)) << h.path << h.expected;
    }
    void hostileXlsFilesAreRefused()
    {
        QFETCH(QString, file);
        QFETCH(QString, expected);
        const WorkbookContent c = bacaWorkbook(file);
        QVERIFY(!c.ok);
        QVERIFY(c.sheets.isEmpty());
        QVERIFY2(c.error.contains(expected), qPrintable(c.error));
        QCOMPARE(c.fault, WorkbookFault::Damaged);
        // The same through a workbook chosen once: refused at its choice or at its reading.
        OpenedWorkbook book;
        QString why;
        WorkbookFault fault = WorkbookFault::None;
        Counter cells;
        QVERIFY(!(book.open(file, &why, &fault) && book.read(cells, &why, &fault)));
        QVERIFY2(why.contains(expected), qPrintable(why));
        QCOMPARE(fault, WorkbookFault::Damaged);
    }


    // A shared string that runs out before its end makes the whole .xls broken, as a broken
    // text cell does: the cells of the strings after it would otherwise come in without
    // their texts. Made from pasien.xls, whose workbook stream lies in the file in one
    // piece: the table's first string "Kode" is found, and the length of a string
    // (`offset` bytes after it) made longer than what the table holds.
    void sharedStringsRunningOut_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("was");
        QTest::addColumn<QByteArray>("length");
        QTest::newRow("the first string") << 0 << QByteArray("\x04\0", 2) << QByteArray("\xFF\xFF");
        QTest::newRow("the third string") << 14 << QByteArray("\x06\0", 2) << QByteArray("\xFF\xFF");
        QTest::newRow("the last string, by one character") << 346 << QByteArray("\x0A\0", 2) << QByteArray("\x0B\0", 2);
    }
    void sharedStringsRunningOut()
    {
        QFETCH(int, offset);
        QFETCH(QByteArray, was);
        QFETCH(QByteArray, length);
        QFile sample(dataFile("pasien.xls"));
        QVERIFY(sample.open(QIODevice::ReadOnly));
        QByteArray file = sample.readAll();
        const qsizetype first = file.indexOf(QByteArrayView("\x04\0\0Kode", 7));
        QVERIFY(first >= 12);
        QCOMPARE(file.mid(first - 12, 2), QByteArray("\xFC\0", 2)); // the table's record
        QCOMPARE(file.mid(first + offset, 2), was);
        file.replace(first + offset, 2, length);
        QTemporaryDir dir;
        QFile cut(dir.filePath("sst.xls"));
        QVERIFY(cut.open(QIODevice::WriteOnly));
        cut.write(file);
        cut.close();

        const QString broken = QStringLiteral("Berkas .xls ini rusak atau tidak lengkap; berkas ini tidak dibaca.");
        const WorkbookContent c = bacaWorkbook(cut.fileName());
        QVERIFY(!c.ok);
        QVERIFY(c.sheets.isEmpty());
        QCOMPARE(c.error, broken);
        OpenedWorkbook book;
        QString why;
        QVERIFY(!book.open(cut.fileName(), &why));
        QCOMPARE(why, broken);
    }

    // The same two sheets typed into a spreadsheet program and saved by it as .xls and as
    // .xlsx (tests/data/import/buat_rumus.py): a formula gives the result saved with it, as
    // the spreadsheet shows it; an error value is a cell without value.
    void formulaCellsAsTheSpreadsheetShowsThem_data()
    {
        QTest::addColumn<QString>("ref");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("a key made by a formula") << "A2" << QVariant("0044444");
        QTest::newRow("a number formula") << "M2" << QVariant(2.0);
        QTest::newRow("another number formula") << "O2" << QVariant(3.0);
        QTest::newRow("a text formula") << "B3" << QVariant("BUDI SANTOSO");
        QTest::newRow("true") << "D3" << QVariant(true);
        QTest::newRow("false") << "F3" << QVariant(false);
        QTest::newRow("a formula of a date") << "H3" << QVariant(at(1985, 7, 17));
        QTest::newRow("a number typed as text") << "I3" << QVariant("0812");
        QTest::newRow("#DIV/0!") << "M3" << error("#DIV/0!");
        QTest::newRow("#N/A") << "C4" << error("#N/A");
        QTest::newRow("#VALUE!") << "E4" << error("#VALUE!");
        QTest::newRow("#NAME?") << "F4" << error("#NAME?");
        QTest::newRow("#REF!") << "G4" << error("#REF!");
        QTest::newRow("a formula of an empty text") << "M4" << QVariant(QString());
        QTest::newRow("a date-time") << "N2" << QVariant(at(2024, 2, 29, 8, 15));
        QTest::newRow("1 January 1900") << "H5" << QVariant(QDate());
        QTest::newRow("28 February 1900") << "N5" << QVariant(QDate());
        QTest::newRow("28 February 1900 again") << "H6" << QVariant(QDate());
        QTest::newRow("1 March 1900") << "N6" << QVariant(at(1900, 3, 1));
        QTest::newRow("a time of day") << "J7" << QVariant::fromValue(ShownTime{8.5 / 24, QStringLiteral("08:30")});
        QTest::newRow("a key that is an error") << "A8" << error("#DIV/0!");
        QTest::newRow("a key that is an empty text") << "A9" << QVariant(QString());
        QTest::newRow("a text formula of 9,600 characters") << "B10" << QVariant(QStringLiteral("panjang ").repeated(1200));
        QTest::newRow("a shared text of 4,900 characters beyond Latin-1")
            << "C10" << QVariant(QString::fromUtf8("Jl. \u0100\u6f22 ").repeated(700));
        QTest::newRow("a formula reading another sheet") << "B11" << QVariant("dari sheet lain");
        QTest::newRow("a number from another sheet") << "E11" << QVariant(246.0);
    }
    void formulaCellsAsTheSpreadsheetShowsThem()
    {
        QFETCH(QString, ref);
        QFETCH(QVariant, expected);
        for (const char* file : {"pasien-rumus.xls", "pasien-rumus.xlsx"}) {
            const WorkbookContent c = bacaWorkbook(dataFile(QString::fromLatin1(file)));
            QVERIFY2(c.ok, qPrintable(c.error));
            const WorkbookSheet* sheet = c.sheet(QStringLiteral("Pasien"));
            QVERIFY(sheet);
            const QVariant got = cellAt(*sheet, ref.toLatin1().constData());
            QVERIFY2(sameCell(got, expected),
                     qPrintable(
                         QStringLiteral("%1 of %2: %3").arg(ref, QString::fromLatin1(file), got.toString().left(40))));
        }
    }

    void xlsAndXlsxCellByCell()
    {
        const WorkbookContent xls = bacaWorkbook(dataFile("pasien-rumus.xls"));
        const WorkbookContent xlsx = bacaWorkbook(dataFile("pasien-rumus.xlsx"));
        QVERIFY2(xls.ok, qPrintable(xls.error));
        QVERIFY2(xlsx.ok, qPrintable(xlsx.error));
        QCOMPARE(xls.sheetNames(), (QStringList{"Pasien", "Lain"}));
        QCOMPARE(xlsx.sheetNames(), xls.sheetNames());
        int compared = 0;
        for (int s = 0; s < xls.sheets.size(); ++s) {
            const QList<QVariantList>& a = xls.sheets[s].rows;
            const QList<QVariantList>& b = xlsx.sheets[s].rows;
            QCOMPARE(a.size(), b.size());
            for (int r = 0; r < a.size(); ++r) {
                QCOMPARE(a[r].size(), b[r].size());
                for (int k = 0; k < a[r].size(); ++k) {
                    const QString where = QStringLiteral("%1!%2%3").arg(xls.sheets[s].name).arg(QChar('A' + k)).arg(r + 1);
                    QVERIFY2(sameCell(a[r][k], b[r][k]),
                             qPrintable(where + QStringLiteral(": ") + a[r][k].toString().left(30)
                                        + QStringLiteral(" / ") + b[r][k].toString().left(30)));
                    compared += a[r][k].isValid();
                }
            }
        }
        QCOMPARE(compared, 61);
    }

    // A text cell holding an empty text (as Python's xlwt, and spreadsheet programs after a
    // paste of values, write it) is read with the rest of the workbook.
    void emptyTextCellsOfAnXls()
    {
        const WorkbookContent c = bacaWorkbook(dataFile("teks-kosong.xls"));
        QVERIFY2(c.ok, qPrintable(c.error));
        const QVariantList row = c.sheets.value(0).rows.value(1);
        QCOMPARE(row.value(0), QVariant("PSN0000009"));
        QCOMPARE(row.value(1), QVariant("Tanpa Alamat"));
        QCOMPARE(row.value(2), QVariant(QString()));
    }

    // A workbook stream of a format older than Excel 5 asks for the workbook saved anew.
    void formatsBeforeExcel5_data()
    {
        QTest::addColumn<QByteArray>("stream");
        const QByteArray rest("\x00\x00\x10\x00", 4);
        QTest::newRow("Excel 2.1") << QByteArray("\x09\x00\x04\x00\x02\x00", 6) + rest;
        QTest::newRow("Excel 3") << QByteArray("\x09\x02\x06\x00\x00\x00", 6) + rest + QByteArray(2, '\0');
        QTest::newRow("Excel 4") << QByteArray("\x09\x04\x06\x00\x00\x00", 6) + rest + QByteArray(2, '\0');
        QTest::newRow("a beginning record of version 4")
            << QByteArray("\x09\x08\x08\x00\x00\x04", 6) + rest + QByteArray(2, '\0');
    }
    void formatsBeforeExcel5()
    {
        QFETCH(QByteArray, stream);
        QTemporaryDir dir;
        const QString path = dir.filePath("lama.xls");
        QVERIFY(kliniva::testing::writeCompoundFile(path, stream + QByteArray(64, '\0'), false));
        const WorkbookContent c = bacaWorkbook(path);
        QVERIFY(!c.ok);
        QCOMPARE(c.error, QStringLiteral("Berkas .xls ini berformat lama (Excel 4 atau sebelumnya). Simpanlah sebagai "
                                         "\"Excel 97-2003\" (.xls) atau .xlsx, lalu pilih lagi."));
    }

    // The records of Excel 5 and 95: texts in the workbook's code page, no shared strings.
    void excel95Records_data()
    {
        QTest::addColumn<int>("codePage");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("Western") << 1252 << QByteArray("Jos\xe9 \x80 \xfc") << QString::fromUtf8("José € ü");
        QTest::newRow("Cyrillic") << 1251 << QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2") << QString::fromUtf8("Привет");
    }
    void excel95Records()
    {
        QFETCH(int, codePage);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        using namespace kliniva::testing;
        BiffBook book;
        book.biff8 = false;
        book.codePage = quint16(codePage);
        book.sheets << BiffSheet{QStringLiteral("Pasien"),
                                 biffDimensions(2, 4, false) + biffLabel5(0, 0, "Kode") + biffLabel5(1, 0, bytes)
                                     + biffNumber(1, 1, 41) + biffFormulaText5(1, 2, bytes) + biffBoolErr(1, 3, 0x07, true)};
        QTemporaryDir dir;
        const QString path = dir.filePath("excel95.xls");
        QVERIFY(writeXls(path, book));
        const WorkbookContent c = bacaWorkbook(path);
        QVERIFY2(c.ok, qPrintable(c.error));
        QCOMPARE(c.sheetNames(), QStringList{"Pasien"});
        QCOMPARE(c.sheets[0].rows.value(1), (QVariantList{text, 41.0, text, error("#DIV/0!")}));
    }

    // A formula whose text result is missing reads as a cell without value, and the cells
    // after it as they are; a formula's STRING record may come after its shared formula.
    void xlsFormulaWithoutItsResult()
    {
        using namespace kliniva::testing;
        const auto noText = [](int row, int col) {
            QByteArray f = biffFormulaText8(row, col, QString());
            f.chop(7); // its STRING record
            return f;
        };
        QByteArray shared = biffFormulaText8(1, 0, QStringLiteral("bersama"));
        shared.insert(shared.indexOf(QByteArray("\x07\x02", 2)), biffRecord(0x04BC, QByteArray(10, '\0')));
        QTemporaryDir dir;
        // The last one at the sheet's end.
        const QString path = xlsOf(dir, "rumus.xls", biffDimensions(3, 2) + noText(0, 0) + biffNumber(0, 1, 5) + shared
                                                         + biffFormulaNumber(2, 0, 1.5) + noText(2, 1));
        QVERIFY(!path.isEmpty());
        const WorkbookContent c = bacaWorkbook(path);
        QVERIFY2(c.ok, qPrintable(c.error));
        const QList<QVariantList>& rows = c.sheets[0].rows;
        QCOMPARE(rows.value(0), (QVariantList{error(QString()), 5.0}));
        QCOMPARE(rows.value(1).value(0), QVariant("bersama"));
        QCOMPARE(rows.value(2), (QVariantList{1.5, error(QString())}));
    }

    // Each bound of the reader is reached exactly: the last cell within it is read, the
    // first beyond it refuses the workbook.

    // The cells holding a value are counted in each sheet read, as the file lists them,
    // whatever the sheets declare: a sheet of more cells than a reading takes (12,582,912) is
    // refused when it is read, with its own count and name, its last cell within the bound
    // handed on, while a small sheet beside it is read, also after it in the same reading.
    // The large sheet comes first in the file, its declared size (an .xls's DIMENSIONS)
    // one cell.
    void cellsCountedInTheSheetsRead_data()
    {
        QTest::addColumn<bool>("xls");
        QTest::newRow(".xlsx") << false;
        QTest::newRow(".xls") << true;
    }
    void cellsCountedInTheSheetsRead()
    {
        QFETCH(bool, xls);
        using namespace kliniva::testing;
        const qint64 cells = workbookLimits::maxCells + 1;
        QCOMPARE(workbookLimits::maxCells, qint64(12582912));
        QTemporaryDir dir;
        QString path;
        if (xls) {
            const int perRecord = 1369; // the most cells of one MULRK record
            QByteArray records = biffDimensions(1, 1);
            records.reserve(qsizetype(cells / perRecord + 1) * 8224);
            for (qint64 n = 0, row = 0; n < cells; ++row) {
                const int k = int(std::min<qint64>(perRecord, cells - n));
                records += biffMulRk(int(row), 0, k, 7);
                n += k;
            }
            BiffBook book;
            book.sheets << BiffSheet{QStringLiteral("Besar"), records}
                        << BiffSheet{QStringLiteral("Kecil"),
                                     biffDimensions(1, 3) + biffNumber(0, 0, 1) + biffNumber(0, 1, 2)
                                         + biffNumber(0, 2, 3)};
            path = dir.filePath("sel-banyak.xls");
            QVERIFY(writeXls(path, book));
        } else {
            // 16,384 cells a row, made as the archive is written.
            const QByteArray one = "<c><v>7</v></c>";
            LargePart big{QStringLiteral("xl/worksheets/sheet1.xml"),
                          sheetXml("").chopped(24),
                          (cells + 16383) / 16384,
                          ' ',
                          "</sheetData></worksheet>",
                          [&](qint64 row) {
                              return "<row>" + one.repeated(int(std::min<qint64>(16384, cells - row * 16384)))
                                  + "</row>";
                          }};
            path = dir.filePath("sel-banyak.xlsx");
            QVERIFY(writeXlsx(
                path,
                {{"xl/workbook.xml",
                  "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
                  "<sheet name=\"Besar\" r:id=\"rId1\"/><sheet name=\"Kecil\" r:id=\"rId2\"/></sheets></workbook>"},
                 {"xl/_rels/workbook.xml.rels",
                  "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
                  "<Relationship Id=\"rId2\" Target=\"worksheets/sheet2.xml\"/></Relationships>"},
                 {"xl/worksheets/sheet2.xml", sheetXml("<row><c><v>1</v></c><c><v>2</v></c><c><v>3</v></c></row>")}},
                {big}));
        }
        // Sheets wanted by name, the cells counted.
        class Wanted final : public WorkbookSink {
        public:
            explicit Wanted(QStringList names)
                : names_(std::move(names))
            {
            }
            bool sheet(const QString& name) override { return names_.contains(name); }
            void cell(int, int, const QVariant&) override { ++count; }
            qint64 count = 0;

        private:
            QStringList names_;
        };
        OpenedWorkbook book;
        QString why;
        QVERIFY2(book.open(path, &why), qPrintable(why));
        Wanted small({QStringLiteral("Kecil")});
        QVERIFY2(book.read(small, &why), qPrintable(why));
        QCOMPARE(small.count, 3);

        const QString refusal = QStringLiteral("Sheet \"Besar\" memuat lebih dari 12.582.912 sel berisi, lebih banyak "
                                               "daripada yang dapat dibaca sekaligus; sheet ini tidak dibaca.");
        Wanted large({QStringLiteral("Besar")});
        WorkbookFault fault = WorkbookFault::None;
        QVERIFY(!book.read(large, &why, &fault));
        QCOMPARE(why, refusal);
        QCOMPARE(fault, WorkbookFault::TooLarge);
        QCOMPARE(large.count, workbookLimits::maxCells);
        // The small sheet is read again after the refusal.
        Wanted again({QStringLiteral("Kecil")});
        QVERIFY2(book.read(again, &why), qPrintable(why));
        QCOMPARE(again.count, 3);
    }

    // What an .xls declares of its sheets' sizes (DIMENSIONS) or of its shared strings
    // refuses nothing: the cells and strings it holds are counted as they are read. A sheet
    // saved by a spreadsheet program with a note in its last column (IV) declares 256
    // columns for its 16,000 rows of three values; sheets may declare more than a sheet
    // holds, a table more strings than it has.
    void xlsDeclaredSizesRefuseNothing_data()
    {
        QTest::addColumn<quint32>("rows"); // declared
        QTest::addColumn<int>("columns");  // declared
        QTest::addColumn<int>("sheets");
        QTest::addColumn<qint64>("strings"); // declared, one held
        QTest::addColumn<int>("filled");     // rows of three values after row 1
        QTest::newRow("16,000 rows of three values and a note in IV1")
            << quint32(16000) << 256 << 1 << qint64(1) << 15999;
        QTest::newRow("1,048,577 rows declared") << quint32(1048577) << 1 << 1 << qint64(1) << 0;
        QTest::newRow("two sheets declaring 65,536 x 256 cells") << quint32(65536) << 256 << 2 << qint64(1) << 10;
        QTest::newRow("4,000,001 shared strings declared") << quint32(1) << 1 << 1 << qint64(4000001) << 0;
        QTest::newRow("4,294,967,295 shared strings declared") << quint32(1) << 1 << 1 << qint64(4294967295) << 0;
    }
    void xlsDeclaredSizesRefuseNothing()
    {
        QFETCH(quint32, rows);
        QFETCH(int, columns);
        QFETCH(int, sheets);
        QFETCH(qint64, strings);
        QFETCH(int, filled);
        using namespace kliniva::testing;
        BiffBook book;
        book.globals = biffSst({QStringLiteral("catatan")}, strings);
        for (int s = 0; s < sheets; ++s) {
            QByteArray records = biffDimensions(rows, quint16(columns)) + biffNumber(0, 0, 1) + biffNumber(0, 1, 2)
                + biffNumber(0, 2, 3) + biffLabelSst(0, 255, 0);
            for (int r = 1; r <= filled; ++r)
                records += biffNumber(r, 0, r) + biffNumber(r, 1, r * 2) + biffNumber(r, 2, r * 3);
            book.sheets << BiffSheet{QStringLiteral("S%1").arg(s), records};
        }
        QTemporaryDir dir;
        const QString path = dir.filePath("dinyatakan.xls");
        QVERIFY(writeXls(path, book));
        const WorkbookContent c = bacaWorkbook(path);
        QVERIFY2(c.ok, qPrintable(c.error));
        QCOMPARE(c.sheets.size(), sheets);
        const QList<QVariantList>& read = c.sheets.last().rows;
        QCOMPARE(read.size(), filled + 1);
        QCOMPARE(read.value(0).size(), 256);
        QCOMPARE(read.value(0).value(255), QVariant("catatan"));
        QCOMPARE(read.last().value(2), QVariant(double(filled ? filled * 3 : 3)));
        Counter counter;
        QString why;
        QVERIFY2(readWorkbook(path, counter, &why), qPrintable(why));
        QCOMPARE(counter.count, qint64(sheets) * (4 + 3 * filled));
    }

    // Sheets whose two cells lie in opposite corners of the largest .xls sheet (65,536 rows,
    // 256 columns; one workbook stream in sectors, one in the mini stream): a reading hands
    // on their cells, and the tests' whole reading holds them as two cells.
    void farCornersOfAnXls_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("sheets");
        QTest::newRow("three sheets") << dataFile("dimensi-besar.xls") << 3;
        QTest::newRow("one sheet in the mini stream") << dataFile("dimensi-besar-kecil.xls") << 1;
    }
    void farCornersOfAnXls()
    {
        QFETCH(QString, file);
        QFETCH(int, sheets);
        Cells cells;
        QString why;
        QVERIFY2(readWorkbook(file, cells, &why), qPrintable(why));
        QCOMPARE(cells.cells.size(), sheets);
        for (const QStringList& sheet : cells.cells)
            QCOMPARE(sheet, (QStringList{"0,0=Kode", "65535,255=z"}));
        const WorkbookContent whole = bacaWorkbook(file);
        QVERIFY2(whole.ok, qPrintable(whole.error));
        QCOMPARE(whole.sheets.size(), sheets);
        for (const WorkbookSheet& sheet : whole.sheets)
            QCOMPARE(Cells::of(sheet), (QStringList{"0,0=Kode", "65535,255=z"}));
    }

    // The tests' whole reading of a workbook holds what its sheets hold, not the range they
    // span: rows as far as their last cell, none after the last row. Before, it made every
    // sheet into rows as long as its widest and refused a note in IV1 beside a number in
    // A65536 as 65,536 rows of 256 columns (16.7 million cells); it now holds two cells and
    // 65,536 empty rows, in the memory of those rows.
    void wholeReadingHoldsTheCellsNotTheirRange_data()
    {
        QTest::addColumn<bool>("xls");
        QTest::addColumn<QByteArray>("cells"); // .xlsx: the sheet's rows; .xls: its records
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("rows");
        using namespace kliniva::testing;
        const QStringList noteAndNumber{"0,255=catatan", "65535,0=1"};
        QTest::newRow(".xls: a note in IV1, a number in A65536")
            << true
            << biffDimensions(65536, 256) + biffLabel8(0, 255, QStringLiteral("catatan")) + biffNumber(65535, 0, 1)
            << noteAndNumber << 65536;
        QTest::newRow(".xlsx: a note in IV1, a number in A65536")
            << false
            << QByteArray("<row r=\"1\"><c r=\"IV1\" t=\"inlineStr\"><is><t>catatan</t></is></c></row>"
                          "<row r=\"65536\"><c r=\"A65536\"><v>1</v></c></row>")
            << noteAndNumber << 65536;
        QTest::newRow(".xlsx: one value in the farthest cell (XFD1048576)")
            << false << QByteArray("<row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c></row>")
            << QStringList{"1048575,16383=1"} << 1048576;
        QTest::newRow(".xlsx: A1 and M1048576")
            << false
            << QByteArray("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"1048576\"><c r=\"M1048576\"><v>2</v>"
                          "</c></row>")
            << QStringList{"0,0=1", "1048575,12=2"} << 1048576;
    }
    void wholeReadingHoldsTheCellsNotTheirRange()
    {
        QFETCH(bool, xls);
        QFETCH(QByteArray, cells);
        QFETCH(QStringList, expected);
        QFETCH(int, rows);
        using namespace kliniva::testing;
        QTemporaryDir dir;
        const QString path = xls ? xlsOf(dir, "sudut.xls", cells) : dir.filePath("sudut.xlsx");
        if (!xls)
            QVERIFY(writeXlsx(path, {{"xl/worksheets/sheet1.xml", sheetXml(cells)}}));
        const qint64 before = heapInUse();
        const WorkbookContent whole = bacaWorkbook(path);
        const qint64 held = heapInUse() - before;
        QVERIFY2(whole.ok, qPrintable(whole.error));
        QCOMPARE(whole.sheets.size(), 1);
        const WorkbookSheet& sheet = whole.sheets.first();
        QCOMPARE(Cells::of(sheet), expected);
        QCOMPARE(sheet.rows.size(), rows);
        qsizetype places = 0;
        for (const QVariantList& row : sheet.rows)
            places += row.size();
        QVERIFY2(places <= 16384 + 13, qPrintable(QString::number(places)));
        // Empty rows, and the rows holding the cells: a few bytes a row, never a cell for
        // every place of the range (32 bytes each: 537 MB for 65,536 rows of 256).
        QVERIFY2(held < (qint64(rows) * 40 + (4 << 20)), qPrintable(QString::number(held)));
    }

    // A long text that many cells name (a shared string) is held once, however many cells
    // name it, and a reading hands it to them all, whatever the file's size: it costs no
    // more memory for them. The text a workbook holds (its shared strings, each once, and its
    // cells' own texts) is bounded by what an .xls of the largest file holds, however well
    // it compresses.
    void textHeldIsBounded_data()
    {
        QTest::addColumn<bool>("xls");
        QTest::addColumn<bool>("shared"); // the cells name shared strings; else each holds its own
        QTest::addColumn<int>("cells");
        QTest::addColumn<int>("texts");   // different shared strings, each `length` long
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("read");
        QTest::newRow(".xls, 200 cells naming one text of 65,535") << true << true << 200 << 1 << 65535 << true;
        QTest::newRow(".xls, 20,000 cells naming it") << true << true << 20000 << 1 << 65535 << true;
        QTest::newRow(".xlsx, 200 cells naming one text of 32,767") << false << true << 200 << 1 << 32767 << true;
        QTest::newRow(".xlsx, 20,000 cells naming it") << false << true << 20000 << 1 << 32767 << true;
        QTest::newRow(".xlsx, 600 cells of their own texts of 32,767") << false << false << 600 << 0 << 32767 << true;
        // 4,097 texts of 32,767 characters are 134,250,399 characters, beyond 134,217,728.
        QTest::newRow(".xlsx, 4,097 cells of their own texts of 32,767") << false << false << 4097 << 0 << 32767 << false;
        QTest::newRow(".xlsx, a table of 4,097 shared strings of 32,767") << false << true << 1 << 4097 << 32767 << false;
    }
    void textHeldIsBounded()
    {
        QFETCH(bool, xls);
        QFETCH(bool, shared);
        QFETCH(int, cells);
        QFETCH(int, texts);
        QFETCH(int, length);
        QFETCH(bool, read);
        using namespace kliniva::testing;
        QTemporaryDir dir;
        const QString text(length, QLatin1Char('x'));
        QString path;
        if (xls) {
            BiffBook book;
            book.globals = biffSst({text});
            book.sheets << BiffSheet{QStringLiteral("Data"), {}};
            for (int r = 0; r < cells; ++r)
                book.sheets[0].records += biffLabelSst(r, 0, 0);
            path = dir.filePath("teks-bersama.xls");
            QVERIFY(writeXls(path, book));
        } else {
            // Made as the archive is written: the largest are over a hundred megabytes unpacked.
            const QByteArray own = "<is><t>" + text.toLatin1() + "</t></is>";
            LargePart rows{QStringLiteral("xl/worksheets/sheet1.xml"), sheetXml("").chopped(24), cells, ' ',
                           "</sheetData></worksheet>", [&](qint64 i) {
                               const QByteArray n = QByteArray::number(i + 1);
                               return "<row r=\"" + n + "\"><c r=\"A" + n
                                      + (shared ? "\" t=\"s\"><v>0</v></c></row>" : "\" t=\"inlineStr\">" + own + "</c></row>");
                           }};
            LargePart table{QStringLiteral("xl/sharedStrings.xml"), "<sst>", texts, ' ', "</sst>",
                            [&](qint64) { return "<si><t>" + text.toLatin1() + "</t></si>"; }};
            path = dir.filePath("teks.xlsx");
            QVERIFY(writeXlsx(path, {}, {rows, table}));
        }
        const qint64 held = qint64(shared ? texts : cells) * length;
        QCOMPARE(held <= workbookLimits::maxTextChars, read);

        // The texts handed over, and the room they take: one buffer however many cells share it.
        class Texts final : public WorkbookSink {
        public:
            bool sheet(const QString&) override { return true; }
            void cell(int, int, const QVariant& value) override
            {
                const QString t = value.toString();
                handed += t.size();
                if (held.size() < 1000)
                    held.insert(t.constData(), t);
            }
            qint64 room() const
            {
                qint64 n = 0;
                for (const QString& t : held)
                    n += t.size();
                return n;
            }
            qint64 handed = 0;
            QHash<const QChar*, QString> held;
        } handed;
        QString why;
        QCOMPARE(readWorkbook(path, handed, &why), read);
        if (!read) {
            QCOMPARE(why, QStringLiteral("Workbook ini memuat lebih dari 134.217.728 karakter teks, lebih banyak "
                                         "daripada yang dapat dibaca; berkas ini tidak dibaca."));
            QVERIFY(handed.handed <= workbookLimits::maxTextChars);
            return;
        }
        QCOMPARE(handed.handed, qint64(cells) * length);
        QCOMPARE(handed.room(), shared ? qint64(length) : qint64(cells) * length);
        // The whole workbook in memory likewise.
        const WorkbookContent whole = bacaWorkbook(path);
        QVERIFY2(whole.ok, qPrintable(whole.error));
        Texts kept;
        kept.sheet(QString());
        replaySheet(whole.sheets.at(0), kept);
        QCOMPARE(kept.handed, qint64(cells) * length);
        QCOMPARE(kept.room(), shared ? qint64(length) : qint64(cells) * length);
    }

    // Short shared strings are held one after another in pieces of a million (2^20)
    // characters: every string comes back whole wherever a piece ends, an empty one too,
    // also when it is the last short string after a piece filled to its end.
    void sharedStringsWherePiecesEnd_data()
    {
        QTest::addColumn<QStringList>("strings");
        const auto filled = [](int count, int length) {
            QStringList s;
            for (int i = 0; i < count; ++i)
                s << QString::number(i).leftJustified(length, QLatin1Char('a' + i % 26));
            return s;
        };
        QTest::newRow("a piece filled to its end, then an empty text")
            << filled(8192, 128) + QStringList{QString(), QString(300, QLatin1Char('p'))};
        QTest::newRow("a piece filled to its end, then a short text") << filled(8192, 128) + QStringList{"x", ""};
        QStringList mixed;
        for (int i = 0; i < 9000; ++i)
            mixed << (i % 7 == 0 ? QString() : QString::number(i).leftJustified(i % 300, QLatin1Char('m')));
        QTest::newRow("texts of every length, empty ones among them") << mixed;
    }
    void sharedStringsWherePiecesEnd()
    {
        QFETCH(QStringList, strings);
        QByteArray table = "<sst>";
        QByteArray data;
        for (int i = 0; i < strings.size(); ++i) {
            table += "<si><t>" + strings[i].toUtf8() + "</t></si>";
            const QByteArray r = QByteArray::number(i + 1);
            data += "<row r=\"" + r + "\"><c r=\"A" + r + "\" t=\"s\"><v>" + QByteArray::number(i) + "</v></c></row>";
        }
        table += "</sst>";
        QTemporaryDir dir;
        const QString path = dir.filePath("potongan.xlsx");
        QVERIFY(kliniva::testing::writeXlsx(
            path, {{"xl/sharedStrings.xml", table}, {"xl/worksheets/sheet1.xml", kliniva::testing::sheetXml(data)}}));
        const WorkbookContent c = bacaWorkbook(path);
        QVERIFY2(c.ok, qPrintable(c.error));
        QCOMPARE(c.sheets.value(0).rows.size(), strings.size());
        for (int i = 0; i < strings.size(); ++i)
            QCOMPARE(c.sheets[0].rows[i].value(0).toString(), strings[i]);
    }

    // A workbook chosen once holds its shared strings from the first reading that wants a
    // sheet: a later reading hands over the very texts held since (no second reading of a
    // table that may hold millions of strings). An .xlsx whose file changed meanwhile is
    // read as it is now.
    void sharedStringsReadOncePerOpening()
    {
        using namespace kliniva::testing;
        QTemporaryDir dir;
        const auto xlsx = [&](const QString& name, const QString& text) {
            const QString path = dir.filePath(name);
            const QByteArray sheet = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>";
            return writeXlsx(path, {{"xl/sharedStrings.xml", "<sst><si><t>" + text.toUtf8() + "</t></si><si><t>pendek"
                                                                 "</t></si></sst>"},
                                    {"xl/worksheets/sheet1.xml", sheetXml(sheet)}})
                       ? path
                       : QString();
        };
        const QString panjang(400, QLatin1Char('p'));
        BiffBook book;
        book.globals = biffSst({panjang, QStringLiteral("pendek")});
        book.sheets << BiffSheet{QStringLiteral("Data"), biffLabelSst(0, 0, 0) + biffLabelSst(0, 1, 1)};
        const QString xls = dir.filePath(QStringLiteral("sekali.xls"));
        QVERIFY(writeXls(xls, book));
        for (const QString& path : {xlsx(QStringLiteral("sekali.xlsx"), panjang), xls}) {
            OpenedWorkbook opened;
            QString why;
            QVERIFY2(opened.open(path, &why), qPrintable(why));
            QList<QVariant> kept;
            class Keep final : public WorkbookSink {
            public:
                explicit Keep(QList<QVariant>& into)
                    : into_(into)
                {
                }
                bool sheet(const QString&) override { return true; }
                void cell(int, int, const QVariant& value) override { into_ << value; }

            private:
                QList<QVariant>& into_;
            };
            Keep one(kept), two(kept);
            QVERIFY2(opened.read(one, &why), qPrintable(why));
            QVERIFY2(opened.read(two, &why), qPrintable(why));
            QCOMPARE(kept.size(), 4);
            QCOMPARE(kept.at(0).toString(), panjang);
            QCOMPARE(kept.at(2).toString(), panjang);
            QCOMPARE(kept.at(2).toString().constData(), kept.at(0).toString().constData());
            QCOMPARE(kept.at(3).toString(), QStringLiteral("pendek"));
        }

        // The .xlsx written anew with other texts after its first reading.
        const QString path = xlsx(QStringLiteral("berubah.xlsx"), panjang);
        OpenedWorkbook opened;
        QVERIFY(opened.open(path));
        Cells before;
        QVERIFY(opened.read(before));
        QCOMPARE(before.cells.value(0).value(0), QStringLiteral("0,0=") + panjang);
        QCOMPARE(xlsx(QStringLiteral("berubah.xlsx"), QStringLiteral("lain")), path);
        Cells after;
        QString why;
        QVERIFY2(opened.read(after, &why), qPrintable(why));
        QCOMPARE(after.cells.value(0), (QStringList{"0,0=lain", "0,1=pendek"}));
    }

    // The shared strings of an .xls are held as those of an .xlsx, in one store: a million
    // different texts of 28 characters take their text in UTF-16 and a place each, little
    // more, in either format, once the workbook is chosen and its sheet read (the .xls held
    // before them a text object each, and its whole workbook stream besides).
    void sharedStringsHeldAlikeInBothFormats()
    {
        using namespace kliniva::testing;
        const SharedStringsBook b = distinctShortStrings(1000000, 28, 100);
        qint64 chars = 0;
        for (const QString& h : b.header)
            chars += h.size();
        chars += b.strings * 28;
        const qint64 strings = b.header.size() + b.strings;
        QTemporaryDir dir;
        QList<qint64> held;
        for (const char* name : {"teks.xls", "teks.xlsx"}) {
            const QString path = dir.filePath(QString::fromLatin1(name));
            QVERIFY(QByteArray(name).endsWith(".xls") ? writeSharedStringsXls(path, b)
                                                      : writeSharedStringsXlsx(path, b));
            const qint64 before = heapInUse();
            {
                OpenedWorkbook book;
                QString why;
                QVERIFY2(book.open(path, &why), qPrintable(why));
                Cells cells;
                QVERIFY2(book.read(cells, &why), qPrintable(why));
                QCOMPARE(cells.cells.value(0).size(), 15 + 200);
                QCOMPARE(cells.cells.value(0).last(), QStringLiteral("100,1=") + b.text(199));
                held << heapInUse() - before - (cells.cells.value(0).size() * 64);
            }
            QVERIFY2(held.last() >= chars * 2, qPrintable(QString::number(held.last())));
            QVERIFY2(held.last() < chars * 2 + strings * 8 + (4 << 20),
                     qPrintable(QStringLiteral("%1: %2 bytes held for %3 characters")
                                    .arg(QString::fromLatin1(name))
                                    .arg(held.last())
                                    .arg(chars)));
        }
        QVERIFY2(qAbs(held.at(0) - held.at(1)) < held.at(1) / 20,
                 qPrintable(QStringLiteral("%1 against %2").arg(held.at(0)).arg(held.at(1))));
    }

    // A shared-strings table holds at most as many strings as a sheet read may hold cells;
    // one more is refused as too large, in either format, however short the strings.
    void sharedStringsAtTheBound_data()
    {
        QTest::addColumn<bool>("xls");
        QTest::addColumn<qint64>("strings");
        for (const bool xls : {true, false}) {
            const char* kind = xls ? ".xls" : ".xlsx";
            QTest::addRow("%s, 12,582,912 strings", kind) << xls << workbookLimits::maxSharedStrings;
            QTest::addRow("%s, 12,582,913 strings", kind) << xls << workbookLimits::maxSharedStrings + 1;
        }
    }
    void sharedStringsAtTheBound()
    {
        QFETCH(bool, xls);
        QFETCH(qint64, strings);
        using namespace kliniva::testing;
        // Every string empty but the last, which the only cell names.
        const auto text = [strings](qint64 i) { return i == strings - 1 ? QStringLiteral("akhir") : QString(); };
        QTemporaryDir dir;
        QString path;
        if (xls) {
            BiffBook book;
            book.globals = biffSst(strings, text);
            book.sheets << BiffSheet{QStringLiteral("Data"), biffLabelSst(0, 0, quint32(strings - 1))};
            path = dir.filePath("teks.xls");
            QVERIFY(writeXls(path, book));
        } else {
            const QByteArray empty = QByteArray("<si><t/></si>").repeated(1024);
            LargePart table{QStringLiteral("xl/sharedStrings.xml"),
                            "<sst>",
                            (strings + 1023) / 1024,
                            ' ',
                            "</sst>",
                            [&](qint64 piece) {
                                if ((piece + 1) * 1024 < strings)
                                    return empty;
                                QByteArray out;
                                for (qint64 i = piece * 1024; i < strings; ++i)
                                    out += "<si><t>" + text(i).toLatin1() + "</t></si>";
                                return out;
                            }};
            path = dir.filePath("teks.xlsx");
            QVERIFY(writeXlsx(path,
                              {{"xl/worksheets/sheet1.xml",
                                sheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>" + QByteArray::number(strings - 1)
                                         + "</v></c></row>")}},
                              {table}));
        }
        Cells cells;
        QString why;
        WorkbookFault fault = WorkbookFault::None;
        const bool read = strings <= workbookLimits::maxSharedStrings;
        QCOMPARE(readWorkbook(path, cells, &why, &fault), read);
        if (read) {
            QCOMPARE(cells.cells.value(0), QStringList{"0,0=akhir"});
            return;
        }
        QCOMPARE(why,
                 QStringLiteral("Tabel teks (shared strings) workbook ini memuat lebih dari 12.582.912 teks, "
                                "lebih banyak daripada yang dapat dibaca sekaligus; berkas ini tidak dibaca."));
        QCOMPARE(fault, WorkbookFault::TooLarge);
    }

    // A number shown by an elapsed-time format is the span it shows, as the spreadsheet
    // program shows it (the texts are those LibreOffice shows for the same cells): the
    // bracketed unit counts the whole span, beyond a day too, after rounding to the
    // seconds or fractions the format shows; below zero with a minus, or by the format's
    // own second section. Read alike from both formats; formats that show no span (a
    // colour or a locale in brackets) keep their kinds.
    void elapsedTimeAsTheSpreadsheetShowsIt_data()
    {
        QTest::addColumn<QString>("format"); // empty: the built-in format 46 without its code
        QTest::addColumn<double>("value");
        QTest::addColumn<QVariant>("expected"); // a text: a ShownTime with that text
        const auto span = [](const char* text) { return QVariant(QString::fromUtf8(text)); };
        QTest::newRow("[hh]:mm, half a day") << "[hh]:mm" << 0.5 << span("12:00");
        QTest::newRow("[hh]:mm, a day and a half") << "[hh]:mm" << 1.5 << span("36:00");
        QTest::newRow("[HH]:MM, upper case") << "[HH]:MM" << 1.0 / 24 << span("01:00");
        QTest::newRow("[h]:mm, no padding") << "[h]:mm" << 2.75 << span("66:00");
        QTest::newRow("[h]:mm:ss") << "[h]:mm:ss" << 1.5 << span("36:00:00");
        QTest::newRow("[mm]:ss") << "[mm]:ss" << 0.5 << span("720:00");
        QTest::newRow("[ss]") << "[ss]" << 0.5 << span("43200");
        QTest::newRow("[m]") << "[m]" << 1.5 << span("2160");
        QTest::newRow("rounded to the second, then cut to minutes") << "[hh]:mm" << 100.123456 << span("2402:57");
        QTest::newRow("a second short of a day, to the second") << "[h]:mm:ss" << 0.999999 << span("24:00:00");
        QTest::newRow("the same to hundredths") << "[h]:mm:ss.00" << 0.999999 << span("23:59:59.91");
        QTest::newRow("tenths of a second") << "[mm]:ss.0" << 0.999999 << span("1439:59.9");
        QTest::newRow("half a second") << "[mm]:ss" << 0.0000058 << span("00:01");
        QTest::newRow("below zero") << "[h]:mm:ss" << -0.25 << span("-6:00:00");
        QTest::newRow("below zero, by its second section") << "[h]:mm;[Red]-[h]:mm" << -0.25 << span("-6:00");
        QTest::newRow("a colour before the span") << "[Red][h]:mm" << 1.5 << span("36:00");
        QTest::newRow("quoted words between") << "[h]\"j\" mm\"m\"" << 0.5 << span("12j 00m");
        QTest::newRow("the built-in [h]:mm:ss (46)") << QString() << 1.5 << span("36:00:00");
        QTest::newRow("a colour alone stays a number") << "[Red]0.00" << 1.5 << QVariant(1.5);
    }
    void elapsedTimeAsTheSpreadsheetShowsIt()
    {
        QFETCH(QString, format);
        QFETCH(double, value);
        QFETCH(QVariant, expected);
        QVERIFY(
            shownAlike(kliniva::testing::FormattedNumber{value, format, quint16(format.isEmpty() ? 46 : 0)}, expected));
    }

    // A number shown by a time-of-day format (no day, month or year, no bracketed span) is
    // the time of day it shows, whatever whole days stand before it, as the spreadsheet
    // program shows it (the texts are those LibreOffice shows for the same cells): the
    // clock never runs on to the next second, minute or hour for what the format does not
    // show; the fractions of a second it shows are rounded, never up to the next second.
    // Before, such a cell below serial 61 was a date that could not be told and above it a
    // date-time. Read alike from both formats; a date or a date-time keeps its kind.
    void timeOfDayAsTheSpreadsheetShowsIt_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("builtIn"); // the built-in format's number, without its code
        QTest::addColumn<double>("value");
        QTest::addColumn<QVariant>("expected"); // a text: a ShownTime with that text
        const auto shown = [](const char* text) { return QVariant(QString::fromUtf8(text)); };
        const auto row = [](const char* name, const char* format, double value, const QVariant& expected) {
            QTest::newRow(name) << QString::fromUtf8(format) << 0 << value << expected;
        };
        row("hh:mm, half a day", "hh:mm", 0.5, shown("12:00"));
        row("hh:mm, a day and a half", "hh:mm", 1.5, shown("12:00"));
        row("hh:mm, midnight", "hh:mm", 0, shown("00:00"));
        row("hh:mm, a date's morning", "hh:mm", 45641.25, shown("06:00"));
        row("hh:mm, before the false leap day (59)", "hh:mm", 59.75, shown("18:00"));
        row("hh:mm, on the false leap day (60)", "hh:mm", 60.5, shown("12:00"));
        row("hh:mm, 1 March 1900 (61)", "hh:mm", 61.25, shown("06:00"));
        row("h:mm, no padding", "h:mm", 45641.25, shown("6:00"));
        row("h:mm:ss", "h:mm:ss", 1.5, shown("12:00:00"));
        row("hh:mm:ss", "hh:mm:ss", 0.041666666666666664, shown("01:00:00"));
        row("a tenth of a second before midnight, to the minute", "hh:mm", 0.999999, shown("23:59"));
        row("the same to the second", "h:mm:ss", 0.999999, shown("23:59:59"));
        row("the same on a later day", "h:mm:ss", 1.9999999, shown("23:59:59"));
        row("a hair short of noon", "hh:mm", 0.4999999, shown("11:59"));
        row("a hair short of half a second", "h:mm:ss", 0.000005787, shown("0:00:00"));
        row("the same to hundredths", "h:mm:ss.00", 0.000005787, shown("0:00:00.50"));
        row("to hundredths before midnight", "h:mm:ss.00", 0.999999, shown("23:59:59.91"));
        row("hundredths never rounded up to the next second", "h:mm:ss.00", 0.99999999, shown("23:59:59.99"));
        row("tenths never rounded up to the next second", "mm:ss.0", 0.9999999, shown("59:59.9"));
        row("thousandths", "hh:mm:ss.000", 0.12345678, shown("02:57:46.666"));
        row("minutes and seconds", "m:ss", 0.12345678, shown("57:46"));
        row("seconds alone", "s.00", 0.12345678, shown("46.67"));
        row("15 digits: a hair short of a day is the next midnight", "h:mm:ss", 45641.99999999999, shown("0:00:00"));
        row("h:mm AM/PM, noon", "h:mm AM/PM", 1.5, shown("12:00 PM"));
        row("h:mm AM/PM, midnight", "h:mm AM/PM", 0, shown("12:00 AM"));
        row("h:mm:ss AM/PM, evening", "h:mm:ss AM/PM", 45641.75, shown("6:00:00 PM"));
        row("hh:mm AM/PM, morning", "hh:mm AM/PM", 0.25, shown("06:00 AM"));
        row("am/pm in small letters", "h:mm am/pm", 0.75, shown("6:00 PM"));
        row("A/P", "hh:mm A/P", 0.999999, shown("11:59 p"));
        row("AM/PM first", "AM/PM h:mm", 0.25, shown("AM 6:00"));
        row("a locale before the time", "[$-409]h:mm AM/PM", 0.5, shown("12:00 PM"));
        row("a colour before the time", "[Red]hh:mm", 1.5, shown("12:00"));
        row("quoted words between", "h \"jam\" mm \"menit\"", 0.999999, shown("23 jam 59 menit"));
        row("an escaped colon", "hh\\:mm", 0.75, shown("18:00"));
        row("below zero: the time of day it falls on", "hh:mm", -0.25, shown("18:00"));
        row("below zero by a day and a half", "h:mm:ss", -1.5, shown("12:00:00"));
        row("below zero, by its second section", "h:mm;-h:mm", -0.25, shown("-6:00"));
        row("below zero, by a second section without a minus", "hh:mm;[Red]hh:mm", -0.25, shown("06:00"));
        row("a text section is not for numbers below zero", "hh:mm;@", -0.25, shown("18:00"));
        row("the last day a date can be", "hh:mm:ss.000", 2958465.99999999, shown("23:59:59.999"));
        row("beyond the last date", "hh:mm", 3000000.25, shown("06:00"));
        row("ten thousand million days", "hh:mm", 1e10 + 0.75, shown("18:00"));
        const auto builtIn = [](const char* name, int id, double value, const QVariant& expected) {
            QTest::newRow(name) << QString() << id << value << expected;
        };
        builtIn("built-in h:mm AM/PM (18)", 18, 1.5, shown("12:00 PM"));
        builtIn("built-in h:mm:ss AM/PM (19)", 19, 45641.75, shown("6:00:00 PM"));
        builtIn("built-in h:mm (20)", 20, 59.75, shown("18:00"));
        builtIn("built-in h:mm:ss (21)", 21, 45641.999999, shown("23:59:59"));
        builtIn("built-in mm:ss (45)", 45, 0.12345678, shown("57:46"));
        builtIn("built-in mm:ss.0 (47)", 47, 0.12345678, shown("57:46.7"));
        // Days, months or years with the time: a date-time, as before.
        row("a date and a time", "m/d/yyyy h:mm", 45641.25, QVariant(at(2024, 12, 15, 6, 0)));
        row("a day with the time", "dd hh:mm", 45641.25, QVariant(at(2024, 12, 15, 6, 0)));
        builtIn("built-in m/d/yy h:mm (22)", 22, 45641.25, QVariant(at(2024, 12, 15, 6, 0)));
    }
    void timeOfDayAsTheSpreadsheetShowsIt()
    {
        QFETCH(QString, format);
        QFETCH(int, builtIn);
        QFETCH(double, value);
        QFETCH(QVariant, expected);
        QVERIFY(shownAlike(kliniva::testing::FormattedNumber{value, format, quint16(builtIn)}, expected));
    }

    // The section of a format that shows a number is the one the spreadsheet program
    // chooses, by the number's sign or by the format's conditions (the texts are those
    // LibreOffice shows for the same cells): without conditions, of two sections the first
    // for zero and above and the second below zero without its minus, of three the third for
    // zero; a condition on the first section, or on the first two, takes the numbers it holds
    // for and leaves the rest to the sections after it; the last section holding "@" (or the
    // fourth) is for texts. A section may show words alone, a date or digits. Before, the
    // first section showed every number and a condition was passed over (a format beginning
    // with words was no time format at all). Read alike from both formats.
    void sectionsAsTheSpreadsheetChoosesThem_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("value");
        QTest::addColumn<QVariant>("expected"); // a text: a ShownTime with that text
        const auto row = [](const char* name, const char* format, double value, const QVariant& expected) {
            QTest::newRow(name) << QString::fromUtf8(format) << value << expected;
        };
        const auto shown = [](const char* text) { return QVariant(QString::fromUtf8(text)); };
        // The sections by the number's sign.
        row("two sections: zero in the first", "hh:mm;\"neg \"hh:mm", 0, shown("00:00"));
        row("two sections: below zero in the second, without its minus", "hh:mm;\"neg \"hh:mm", -0.25,
            shown("neg 06:00"));
        row("three sections: zero in the third", "hh:mm;\"neg \"hh:mm;\"nol\"", 0, shown("nol"));
        row("three sections: below zero in the second", "hh:mm;\"neg \"hh:mm;\"nol\"", -0.25, shown("neg 06:00"));
        row("three sections: above zero in the first", "hh:mm;\"neg \"hh:mm;\"nol\"", 0.75, shown("18:00"));
        row("a span below zero by a second section of words", "[h]:mm;\"neg\"", -0.25, shown("neg"));
        row("a span below zero by a second section of digits", "[h]:mm;0.00", -0.25, QVariant(-0.25));
        // A condition on the first section.
        row("[<0.5]: a morning", "[<0.5]hh:mm \"pagi\";hh:mm \"siang\"", 0.25, shown("06:00 pagi"));
        row("[<0.5]: noon in the second", "[<0.5]hh:mm \"pagi\";hh:mm \"siang\"", 0.5, shown("12:00 siang"));
        row("[<0.5]: an evening", "[<0.5]hh:mm \"pagi\";hh:mm \"siang\"", 0.75, shown("18:00 siang"));
        row("[<0.5]: below zero, the time of day it falls on", "[<0.5]hh:mm \"pagi\";hh:mm \"siang\"", -0.25,
            shown("18:00 pagi"));
        row("[<0.5]: a later day's morning in the second", "[<0.5]hh:mm \"pagi\";hh:mm \"siang\"", 1.25,
            shown("06:00 siang"));
        row("[>=1]: words", "[>=1]\"lebih\";hh:mm", 1.5, shown("lebih"));
        row("[>=1]: at its limit", "[>=1]\"lebih\";hh:mm", 1, shown("lebih"));
        row("[>=1]: the time in the second", "[>=1]\"lebih\";hh:mm", 0.5, shown("12:00"));
        row("[>=1]: below zero in the second, as it is", "[>=1]\"lebih\";hh:mm", -0.25, shown("18:00"));
        row("[<1]: a span below zero keeps its minus in the first", "[<1][h]:mm \"kurang\";[h]:mm \"lebih\"", -0.5,
            shown("-12:00 kurang"));
        row("[<1]: a span in the second", "[<1][h]:mm \"kurang\";[h]:mm \"lebih\"", 1.5, shown("36:00 lebih"));
        row("[<0]: the first for below zero, without its minus", "[<0]hh:mm \"n\";hh:mm \"p\"", -0.25,
            shown("06:00 n"));
        row("[>0]: the second for the rest, below zero without its minus", "[>0]hh:mm \"a\";hh:mm \"b\"", -0.25,
            shown("06:00 b"));
        row("[>0]: zero in the first, as without a condition", "[>0]hh:mm \"a\";hh:mm \"b\"", 0, shown("00:00 a"));
        row("three sections, [>=0.5]: the third between", "[>=0.5]hh:mm \"siang\";hh:mm \"pagi\";\"nol\"", 0.25,
            shown("nol"));
        row("three sections, [>=0.5]: the second below zero, as it is",
            "[>=0.5]hh:mm \"siang\";hh:mm \"pagi\";\"nol\"", -0.25, shown("18:00 pagi"));
        row("three sections, [>=0.5]: the first", "[>=0.5]hh:mm \"siang\";hh:mm \"pagi\";\"nol\"", 0.75,
            shown("18:00 siang"));
        row("three sections, [<0]: a span keeps its minus", "[<0][h]:mm \"n\";[h]:mm \"p\";\"z\"", -0.25,
            shown("-6:00 n"));
        row("three sections, [<0]: above zero in the third", "[<0][h]:mm \"n\";[h]:mm \"p\";\"z\"", 0.25, shown("z"));
        row("one section, [>0.5]: the time", "[>0.5]hh:mm \"a\"", 0.75, shown("18:00 a"));
        // LibreOffice shows these two as the plain number, the second without its minus.
        row("one section, [>0.5]: a number it does not take is plain", "[>0.5]hh:mm \"a\"", 0.25, QVariant(0.25));
        row("one section, [>0.5]: below zero plain", "[>0.5]hh:mm \"a\"", -0.25, QVariant(-0.25));
        row("one section, [>0]: zero, as without a condition", "[>0]hh:mm", 0, shown("00:00"));
        row("one section, [>0]: below zero plain", "[>0]hh:mm", -0.25, QVariant(-0.25));
        row("[=0]: zero", "[=0]\"kosong\";hh:mm", 0, shown("kosong"));
        row("[=0]: another number", "[=0]\"kosong\";hh:mm", 0.5, shown("12:00"));
        row("[<>0.5]: at its limit", "[<>0.5]hh:mm \"p\";hh:mm \"s\"", 0.5, shown("12:00 s"));
        row("[<=0.5]: at its limit", "[<=0.5]hh:mm \"p\";hh:mm \"s\"", 0.5, shown("12:00 p"));
        row("[<0.5]: compared exactly", "[<0.5]hh:mm \"p\";hh:mm \"s\"", 0.49999999999999994, shown("12:00 p"));
        row("[=0.5]: compared exactly", "[=0.5]hh:mm \"p\";hh:mm \"s\"", 0.49999999999999994, shown("12:00 s"));
        row("[< .5]: a blank and no leading zero", "[< .5]hh:mm \"p\";hh:mm \"s\"", 0.25, shown("06:00 p"));
        row("[<5e-1]: an exponent", "[<5e-1]hh:mm \"p\";hh:mm \"s\"", 0.25, shown("06:00 p"));
        row("a colour before the condition", "[Red][<0.5]hh:mm \"p\";[Blue]hh:mm \"s\"", 0.25, shown("06:00 p"));
        row("a locale before the condition", "[$-409][<0.5]h:mm AM/PM \"p\";h:mm AM/PM \"s\"", 0.75,
            shown("6:00 PM s"));
        row("[<-0.5]: the first", "[<-0.5]hh:mm \"x\";hh:mm", -0.75, shown("06:00 x"));
        row("[<-0.5]: the second below zero, as it is", "[<-0.5]hh:mm \"x\";hh:mm", -0.25, shown("18:00"));
        row("an empty second section", "[<0.5]hh:mm \"pagi\";", 0.75, shown(""));
        // Conditions on both sections.
        row("both: the first", "[<0.5]hh:mm \"pagi\";[>=0.5]hh:mm \"siang\"", 0.25, shown("06:00 pagi"));
        row("both: the second", "[<0.5]hh:mm \"pagi\";[>=0.5]hh:mm \"siang\"", 0.75, shown("18:00 siang"));
        row("both: neither holds, plain", "[<0.25]hh:mm \"a\";[>0.75]hh:mm \"b\"", 0.5, QVariant(0.5));
        row("both and a third: the second", "[<0.25]hh:mm \"a\";[<0.5]hh:mm \"b\";hh:mm \"c\"", 0.3,
            shown("07:12 b"));
        row("both and a third: the third", "[<0.25]hh:mm \"a\";[<0.5]hh:mm \"b\";hh:mm \"c\"", 0.7,
            shown("16:48 c"));
        // Conditions the spreadsheet program takes for no format: every number plain.
        row("a condition on the second section alone", "hh:mm \"a\";[<0.5]hh:mm \"b\"", 0.25, QVariant(0.25));
        row("a condition on the third section", "[>0.5]hh:mm \"a\";hh:mm \"b\";[<0.25]hh:mm \"c\"", 0.1,
            QVariant(0.1));
        row("two conditions in one section", "[>0.5][>0.6]hh:mm \"a\";hh:mm \"b\"", 0.65, QVariant(0.65));
        // The text section, and "@" in a section for numbers.
        row("the last of three holding @: zero in the first", "hh:mm;hh:mm \"n\";@", 0, shown("00:00"));
        row("the last of three holding @: below zero in the second", "hh:mm;hh:mm \"n\";@", -0.25, shown("06:00 n"));
        row("the fourth for texts whatever it holds", "hh:mm;hh:mm;hh:mm;hh:mm \"t\"", 0, shown("00:00"));
        row("@ first: its words", "\"x\"@;hh:mm", 0.25, shown("x"));
        row("@ first alone: nothing", "@;hh:mm", 0.25, shown(""));
        row("@ second of three: nothing below zero", "hh:mm;@;hh:mm", -0.25, shown(""));
        row("an empty second section below zero", "hh:mm;;", -0.25, shown(""));
        // A section that shows a date or digits.
        row("a date in the second section", "[<1]hh:mm;d/m/yyyy", 45000.5, QVariant(at(2023, 3, 15, 12, 0)));
        row("digits in the first section", "[>=1]0.00;hh:mm", 1.5, QVariant(1.5));
    }
    void sectionsAsTheSpreadsheetChoosesThem()
    {
        QFETCH(QString, format);
        QFETCH(double, value);
        QFETCH(QVariant, expected);
        QVERIFY(shownAlike(kliniva::testing::FormattedNumber{value, format, 0}, expected));
    }

    // A date format chooses the section that shows a number as a time format does, by the
    // number's sign or the format's conditions (the texts are those LibreOffice shows for the
    // same cells): a number in a date's section is that date, in a section of words those
    // words (a section that hides an empty date shows nothing), in a section of digits the
    // number itself; a number that no section takes is plain. A date in a section for the
    // numbers below zero is the date of the number without its minus. Before, every number
    // was shown by the first section: 45000 after a first section of words or digits was a
    // number, not 15 March 2023, and 5 before a section of digits a date before 1900. Read
    // alike from both formats.
    void datesChooseTheirSection_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("value");
        QTest::addColumn<QVariant>("expected"); // a text: a ShownTime with that text
        const auto words = [](const char* text) { return QVariant(QString::fromUtf8(text)); };
        const QVariant march15 = at(2023, 3, 15);
        const QVariant unsure = QVariant(QDate());
        format("[=0]\"-\";dd/mm/yyyy",
               {{"15/03/2023", 45000, march15},
                {"-", 0, words("-")},
                {"25/12/1899", -5, unsure},
                {"15/03/2023 of 45000.5", 45000.5, at(2023, 3, 15, 12, 0)}});
        format("[<=0]\"\";dd/mm/yyyy",
               {{"15/03/2023", 45000, march15}, {"nothing", 0, words("")}, {"nothing below zero", -5, words("")}});
        format("[<100]0;dd/mm/yyyy",
               {{"15/03/2023", 45000, march15},
                {"5", 5, 5.0},
                {"-5", -5, -5.0},
                {"99", 99, 99.0},
                {"60", 59.5, 59.5},
                {"09/04/1900", 100, at(1900, 4, 9)}});
        format("[>=1000]dd/mm/yyyy;0",
               {{"5", 5, 5.0},
                {"999", 999, 999.0},
                {"26/09/1902", 1000, at(1902, 9, 26)},
                {"15/03/2023", 45000, march15},
                {"5, the number -5", -5, -5.0}});
        format("[>=1000]0;dd/mm/yyyy", {{"45000", 45000, 45000.0}, {"15/10/1776", -45000, unsure}});
        format("0;dd/mm/yyyy",
               {{"45000", 45000, 45000.0}, {"15/03/2023", -45000, march15}, {"04/01/1900", -5, unsure}});
        format("dd/mm/yyyy;dd/mm/yyyy", {{"15/03/2023", 45000, march15}, {"15/03/2023 below zero", -45000, march15}});
        format("dd/mm/yyyy;\"neg\";\"nol\"",
               {{"15/03/2023", 45000, march15}, {"neg", -5, words("neg")}, {"nol", 0, words("nol")}});
        format("[=0]\"-\";dd/mm/yyyy;\"x\"",
               {{"x", 45000, words("x")}, {"-", 0, words("-")}, {"15/10/1776", -45000, unsure}});
        format("[<0]\"neg\";dd/mm/yyyy",
               {{"neg", -5, words("neg")}, {"15/03/2023", 45000, march15}, {"30/12/1899", 0, unsure}});
        format("[>=60]dd/mm/yyyy;\"awal\"", {{"awal", 59.5, words("awal")}, {"01/03/1900", 61, at(1900, 3, 1)}});
        format("[<100]\"kecil\";[<1000]0;dd/mm/yyyy",
               {{"kecil", 5, words("kecil")}, {"100", 100, 100.0}, {"26/09/1902", 1000, at(1902, 9, 26)}});
        format("[>0]dd/mm/yyyy", {{"15/03/2023", 45000, march15}, {"30/12/1899", 0, unsure}, {"5, plain", -5, -5.0}});
        format("[<0]dd/mm/yyyy", {{"15/03/2023", -45000, march15}, {"5, plain", 5, 5.0}});
        format("[>0.5]dd/mm/yyyy", {{"15/03/2023", 45000, march15}, {"0.25, plain", 0.25, 0.25}});
        format("dd/mm/yyyy", {{"15/03/2023", 45000, march15}, {"25/12/1899", -5, unsure}});
        format("dd/mm/yyyy;@", {{"15/03/2023", 45000, march15}});
    }
    // Checked as the sections of any format are.
    void datesChooseTheirSection() { sectionsAsTheSpreadsheetChoosesThem(); }

    // AM/PM and A/P print nothing in a span of time or among words, and the format keeps
    // nothing of them once read: however many a section holds, it takes what the same
    // section takes with the blanks between them alone, and shows the same. Before, each was
    // kept and walked again for every cell shown (thousands of them made each cell up to 11
    // times dearer to read). Beside a time of day each still prints.
    void partsThatPrintNothingAreDropped_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("alike"); // the same without the parts that print nothing
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        const QString blanks(4000, QLatin1Char(' '));
        QTest::newRow("AM/PM in a span") << "[h]:mm" + QStringLiteral(" AM/PM").repeated(4000) << "[h]:mm" + blanks
                                         << 1.5 << "36:00" + blanks;
        QTest::newRow("A/P in a span") << "[h]:mm" + QStringLiteral(" A/P").repeated(4000) << "[h]:mm" + blanks << 1.5
                                       << "36:00" + blanks;
        QTest::newRow("between words in a span") << "[mm]\"m\"" + QStringLiteral("A/P\"x\"").repeated(4000)
                                                 << "[mm]\"m\"" + QStringLiteral("\"x\"").repeated(4000) << 0.5
                                                 << "720m" + QStringLiteral("x").repeated(4000);
        QTest::newRow("among words") << "[>=1]\"lebih\"" + QStringLiteral(" a/p").repeated(4000) + ";hh:mm"
                                     << "[>=1]\"lebih\"" + blanks + ";hh:mm" << 1.5 << "lebih" + blanks;
    }
    void partsThatPrintNothingAreDropped()
    {
        QFETCH(QString, format);
        QFETCH(QString, alike);
        QFETCH(double, value);
        QFETCH(QString, shown);
        const NumberFormat read = NumberFormat::of(0, format);
        const NumberFormat without = NumberFormat::of(0, alike);
        QCOMPARE(read.kind(), NumberFormat::Kind::BySection);
        QCOMPARE(read.show(value).text, shown);
        QCOMPARE(without.show(value).text, shown);
        QCOMPARE(read.heldBytes(), without.heldBytes());
        // Beside a time of day they print.
        const NumberFormat clock = NumberFormat::of(0, QStringLiteral("h:mm") + QStringLiteral(" AM/PM").repeated(3));
        QCOMPARE(clock.show(0.75).text, QStringLiteral("6:00 PM PM PM"));
    }

    // AM/PM, like A/P, tells no date: its "m" is no month. A section whose only letters beside
    // its words are AM/PM is words, which show as every section of words does, AM/PM printing
    // nothing there (LibreOffice 7.4 prints the half of the day beside them, "Jam PM" and
    // "lebih PM", as it prints "x p" for "\"x\" A/P"); a format of such sections alone shows
    // plain numbers. Before, each of them was read as a date: "\"Jam\" AM/PM" turned 0.75 into
    // 30 December 1899, 18:00. A date or a time beside AM/PM stays one, as LibreOffice shows
    // it. Read alike from both formats.
    void halfDayIsNoMonth_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("value");
        QTest::addColumn<QVariant>("expected"); // a text: a ShownTime with that text
        const auto words = [](const char* text) { return QVariant(QString::fromUtf8(text)); };
        // Words.
        format("\"Jam\" AM/PM", {{"Jam PM", 0.75, 0.75}, {"Jam AM", 45000, 45000.0}});
        format("\"Jam\" am/pm", {{"Jam AM", 0.25, 0.25}});
        format("AM/PM", {{"PM", 0.75, 0.75}});
        format("\"pagi\" AM/PM;\"neg\" AM/PM;\"nol\" AM/PM", {{"pagi AM", 0.25, 0.25}, {"neg AM", -0.25, -0.25}});
        format("[>=1]\"lebih\" AM/PM;hh:mm",
               {{"lebih PM", 1.5, words("lebih ")},
                {"lebih AM", 1, words("lebih ")},
                {"12:00", 0.5, words("12:00")},
                {"18:00", -0.25, words("18:00")}});
        format("[<1]\"kurang\" AM/PM;dd/mm/yyyy",
               {{"kurang PM", 0.5, words("kurang ")}, {"15/03/2023", 45000, at(2023, 3, 15)}});
        format("[>=1]\"lebih\" A/P;hh:mm", {{"lebih p", 1.5, words("lebih ")}, {"12:00", 0.5, words("12:00")}});
        // A date or a time beside AM/PM.
        format("h AM/PM", {{"6 PM", 0.75, words("6 PM")}});
        format("s AM/PM", {{"0 PM", 0.75, words("0 PM")}});
        format("dd/mm/yyyy AM/PM", {{"15/03/2023 PM", 45000.75, at(2023, 3, 15, 18, 0)}});
        format("mm AM/PM", {{"03 PM, the month", 45000.5, at(2023, 3, 15, 12, 0)}});
        format("AM/PM mm", {{"PM 03, the month", 45000.75, at(2023, 3, 15, 18, 0)}});
        format("[<1]\"kurang\" AM/PM;mmm AM/PM",
               {{"kurang PM", 0.5, words("kurang ")}, {"Mar PM", 45000.75, at(2023, 3, 15, 18, 0)}});
        // Digits beside AM/PM: a plain number.
        format("0 AM/PM", {{"5", 5, 5.0}});
    }
    // Checked as the sections of any format are.
    void halfDayIsNoMonth() { sectionsAsTheSpreadsheetChoosesThem(); }

    // A formula saved with an empty value (openpyxl writes `<f>1+1</f><v></v>`), or with
    // blanks, has no result: it reads as a cell without value, as one saved without any,
    // whatever type it declares, and is no longer passed over as an empty cell. Only a text
    // result can be empty or blank: in an .xlsx a formula giving "" (an empty value of type
    // "str") reads as an empty text, one giving " " as that text. In an .xls an empty text
    // result is the formula's own in a workbook that was calculated (it names the calculation,
    // or a formula of it holds another result, also after it); in one that was not, the empty
    // text stands in place of the result, as Python's xlwt writes every formula, and the
    // formula has none. The cells after each read as they are.
    void formulasWithAnEmptyResult_data()
    {
        QTest::addColumn<bool>("xls");
        QTest::addColumn<QByteArray>("cell");    // .xlsx: the cell A1; .xls: its records, and records after it
        QTest::addColumn<QByteArray>("globals"); // .xls: the workbook-wide records
        QTest::addColumn<QVariant>("expected");
        using namespace kliniva::testing;
        const QVariant none = error(QString());
        const auto xlsx = [](const char* name, const char* cell, const QVariant& expected) {
            QTest::newRow(name) << false << QByteArray(cell) << QByteArray() << expected;
        };
        xlsx(".xlsx: an empty value (as openpyxl saves it)", "<c r=\"A1\"><f>1+1</f><v></v></c>", none);
        xlsx(".xlsx: an empty value of a number, written short", "<c r=\"A1\" t=\"n\"><f>1+1</f><v/></c>", none);
        xlsx(".xlsx: an empty value in a date style", "<c r=\"A1\" s=\"1\"><f>TODAY()</f><v></v></c>", none);
        xlsx(".xlsx: an empty true or false", "<c r=\"A1\" t=\"b\"><f>B1=5</f><v></v></c>", none);
        xlsx(".xlsx: an empty date", "<c r=\"A1\" t=\"d\"><f>NOW()</f><v></v></c>", none);
        xlsx(".xlsx: an empty shared string", "<c r=\"A1\" t=\"s\"><f>B1</f><v></v></c>", none);
        xlsx(".xlsx: an empty error value", "<c r=\"A1\" t=\"e\"><f>1/0</f><v></v></c>", none);
        xlsx(".xlsx: no value at all", "<c r=\"A1\"><f>1+1</f></c>", none);
        xlsx(".xlsx: a blank value of a number", "<c r=\"A1\"><f>1+1</f><v> </v></c>", none);
        xlsx(".xlsx: a value of line breaks in a date style", "<c r=\"A1\" s=\"1\"><f>TODAY()</f><v>\n\t\r\n</v></c>",
             none);
        xlsx(".xlsx: a blank true or false", "<c r=\"A1\" t=\"b\"><f>B1=5</f><v> </v></c>", none);
        xlsx(".xlsx: a blank shared string", "<c r=\"A1\" t=\"s\"><f>B1</f><v> </v></c>", none);
        xlsx(".xlsx: a blank date", "<c r=\"A1\" t=\"d\"><f>NOW()</f><v> </v></c>", none);
        xlsx(".xlsx: a formula giving an empty text", "<c r=\"A1\" t=\"str\"><f>\"\"</f><v></v></c>",
             QVariant(QString()));
        xlsx(".xlsx: a formula giving a blank", "<c r=\"A1\" t=\"str\"><f>\" \"</f><v> </v></c>", QVariant(" "));
        xlsx(".xlsx: a formula with its result", "<c r=\"A1\"><f>2+2</f><v>4</v></c>", QVariant(4.0));
        xlsx(".xlsx: an empty value without a formula is an empty cell", "<c r=\"A1\"><v></v></c>", QVariant());
        const auto xls = [](const char* name, const QByteArray& cell, const QVariant& expected,
                            const QByteArray& globals = {}) {
            QTest::newRow(name) << true << cell << globals << expected;
        };
        QByteArray missing = biffFormulaText8(0, 0, QString());
        missing.chop(7); // its STRING record
        // As spreadsheet programs write it, with the number of the engine that calculated it.
        const QByteArray calculation = biffRecord(0x01C1, QByteArray("\xC1\x01\0\0\x80\x38\x01\0", 8));
        const QByteArray empty = biffFormulaEmptyText(0, 0);
        xls(".xls: a text result whose STRING record is missing", missing, none);
        xls(".xls: a text result of no characters", biffFormulaText8(0, 0, QString()), QVariant(QString()));
        xls(".xls: an empty text result, never calculated (as xlwt writes every formula)", empty, none);
        xls(".xls: the same beside other such formulas",
            empty + biffFormulaEmptyText(1, 0) + biffFormulaEmptyText(1, 1), none);
        xls(".xls: an empty text result in a workbook naming its calculation", empty, QVariant(QString()), calculation);
        xls(".xls: an empty text result before a number result", empty + biffFormulaNumber(1, 0, 4),
            QVariant(QString()));
        xls(".xls: an empty text result before a text result", empty + biffFormulaText8(1, 0, QStringLiteral("x")),
            QVariant(QString()));
        xls(".xls: a formula with its result", biffFormulaNumber(0, 0, 4), QVariant(4.0));
    }
    void formulasWithAnEmptyResult()
    {
        QFETCH(bool, xls);
        QFETCH(QByteArray, cell);
        QFETCH(QByteArray, globals);
        QFETCH(QVariant, expected);
        using namespace kliniva::testing;
        QTemporaryDir dir;
        QString path;
        if (xls) {
            path = xlsOf(dir, "rumus.xls", biffDimensions(2, 2) + cell + biffNumber(0, 1, 5), globals);
        } else {
            path = dir.filePath("rumus.xlsx");
            QVERIFY(writeXlsx(path, {{"xl/worksheets/sheet1.xml",
                                      sheetXml("<row r=\"1\">" + cell + "<c r=\"B1\"><v>5</v></c></row>")}}));
        }
        QVERIFY(!path.isEmpty());
        const WorkbookContent c = bacaWorkbook(path);
        QVERIFY2(c.ok, qPrintable(c.error));
        QCOMPARE(c.sheets.value(0).rows.value(0), (QVariantList{expected, 5.0}));
    }

    // The number formats' codes are text the reading holds, counted with the rest of it from
    // the first code on, whatever styles name them: formats that pass the bound alone are
    // refused as a workbook of too much text (before, 15,000 formats of 65,535 characters,
    // 1.7 MB as .xlsx, took 1.99 GB). Each format is read once, and a reading keeps of it only
    // what its sections that show numbers need: a thousand formats of 65,535 characters whose
    // length is their text section take little once the styles are read (before, each style
    // kept its whole code). A cell's text as its format shows it is counted as a cell's own
    // text is: cells showing long words of their format pass the bound as cells of long
    // texts do.
    void numberFormatsHeldWithinTheText_data()
    {
        QTest::addColumn<bool>("xls");
        QTest::addColumn<int>("formats"); // each of 65,535 characters, each a style's with a cell
        QTest::addColumn<int>("cells");   // naming one format that shows 30,000 characters of words
        QTest::addColumn<bool>("read");
        for (const bool xls : {false, true}) {
            const char* kind = xls ? ".xls" : ".xlsx";
            QTest::addRow("%s: 2,049 formats of 65,535 characters", kind) << xls << 2049 << 0 << false;
            QTest::addRow("%s: 1,000 formats of 65,535 characters", kind) << xls << 1000 << 0 << true;
            QTest::addRow("%s: 4,500 cells showing 30,000 characters", kind) << xls << 0 << 4500 << false;
            QTest::addRow("%s: 4,000 cells showing 30,000 characters", kind) << xls << 0 << 4000 << true;
        }
    }
    void numberFormatsHeldWithinTheText()
    {
        QFETCH(bool, xls);
        QFETCH(int, formats);
        QFETCH(int, cells);
        QFETCH(bool, read);
        using namespace kliniva::testing;
        constexpr int kCode = 65535;
        // Format `i`: a time of day for numbers, then its length in the section for texts.
        const auto longCode = [](int i) {
            const QString head = QStringLiteral("hh:mm;hh:mm;hh:mm;\"%1 ").arg(i);
            return head + QString(kCode - head.size() - 2, QLatin1Char('x')) + QStringLiteral("\"@");
        };
        // The format of the cells that show long words.
        const QString words = QStringLiteral("[>=1]\"") + QString(30000, QLatin1Char('w')) + QStringLiteral("\";hh:mm");
        QTemporaryDir dir;
        QString path;
        const int rows = formats > 0 ? formats : cells;
        if (xls) {
            // Let go before the reading: the largest is 134 MB.
            BiffBook book;
            QByteArray xfs = biffXf(0);
            for (int i = 0; i < std::max(formats, 1); ++i) {
                book.globals += biffFormat(quint16(164 + i), formats > 0 ? longCode(i) : words);
                xfs += biffXf(quint16(164 + i));
            }
            book.globals += xfs;
            QByteArray records;
            for (int r = 0; r < rows; ++r)
                records += biffNumber(r, 0, formats > 0 ? 0.25 : 1.5, quint16(formats > 0 ? r + 1 : 1));
            book.sheets << BiffSheet{QStringLiteral("Data"), records};
            path = dir.filePath("format.xls");
            QVERIFY(writeXls(path, book));
        } else {
            const int count = std::max(formats, 1);
            QByteArray xfs = "<xf numFmtId=\"0\"/>";
            for (int i = 0; i < count; ++i)
                xfs += "<xf numFmtId=\"" + QByteArray::number(164 + i) + "\"/>";
            LargePart styles{QStringLiteral("xl/styles.xml"), "<styleSheet><numFmts>", count, ' ',
                             "</numFmts><cellXfs>" + xfs + "</cellXfs></styleSheet>", [&](qint64 i) {
                                 const QString code = formats > 0 ? longCode(int(i)) : words;
                                 return "<numFmt numFmtId=\"" + QByteArray::number(164 + i) + "\" formatCode=\""
                                        + code.toHtmlEscaped().toUtf8() + "\"/>";
                             }};
            LargePart sheet{QStringLiteral("xl/worksheets/sheet1.xml"), sheetXml("").chopped(24), rows, ' ',
                            "</sheetData></worksheet>", [&](qint64 r) {
                                const QByteArray n = QByteArray::number(r + 1);
                                return "<row r=\"" + n + "\"><c r=\"A" + n + "\" s=\""
                                       + QByteArray::number(formats > 0 ? r + 1 : 1) + "\"><v>"
                                       + (formats > 0 ? "0.25" : "1.5") + "</v></c></row>";
                            }};
            path = dir.filePath("format.xlsx");
            QVERIFY(writeXlsx(path, {}, {styles, sheet}));
        }
        QCOMPARE(qint64(formats) * kCode + qint64(cells) * 30000 <= workbookLimits::maxTextChars, read);

        const qint64 before = heapInUse();
        OpenedWorkbook book;
        QString why;
        WorkbookFault fault = WorkbookFault::None;
        Counter counter;
        QCOMPARE(book.open(path, &why, &fault) && book.read(counter, &why, &fault), read);
        if (!read) {
            QCOMPARE(why, QStringLiteral("Workbook ini memuat lebih dari 134.217.728 karakter teks, lebih banyak "
                                         "daripada yang dapat dibaca; berkas ini tidak dibaca."));
            QCOMPARE(fault, WorkbookFault::TooLarge);
            return;
        }
        QCOMPARE(counter.count, qint64(rows));
        // What the opened workbook keeps of its formats, its cells handed on: no code whole.
        const qint64 held = heapInUse() - before;
        QVERIFY2(held < (4 << 20), qPrintable(QString::number(held)));
        // The first and the last cell as their formats show them.
        class Ends final : public WorkbookSink {
        public:
            bool sheet(const QString&) override { return true; }
            void cell(int, int, const QVariant& value) override
            {
                if (!first.isValid())
                    first = value;
                last = value;
            }
            QVariant first, last;
        } ends;
        QVERIFY2(book.read(ends, &why), qPrintable(why));
        const QString text = formats > 0 ? QStringLiteral("06:00") : QString(30000, QLatin1Char('w'));
        QCOMPARE(ends.first.value<ShownTime>().text, text);
        QCOMPARE(ends.last.value<ShownTime>().text, text);
    }

    void rowsAndColumnsAtTheBounds_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<bool>("read");
        QTest::newRow("row 1,048,576") << QByteArray("<row r=\"1048576\"><c r=\"A1048576\"><v>1</v></c></row>") << true;
        QTest::newRow("row 1,048,577") << QByteArray("<row r=\"1048577\"><c><v>1</v></c></row>") << false;
        QTest::newRow("column XFD") << QByteArray("<row r=\"1\"><c r=\"XFD1\"><v>1</v></c></row>") << true;
        QTest::newRow("column XFE") << QByteArray("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>") << false;
    }
    void rowsAndColumnsAtTheBounds()
    {
        QFETCH(QByteArray, row);
        QFETCH(bool, read);
        QTemporaryDir dir;
        const QString path = dir.filePath("batas.xlsx");
        QVERIFY(kliniva::testing::writeXlsx(path, {{"xl/worksheets/sheet1.xml", kliniva::testing::sheetXml(row)}}));
        Counter counter;
        QString why;
        QCOMPARE(readWorkbook(path, counter, &why), read);
        if (!read)
            QVERIFY2(why.contains(QStringLiteral("di luar batas sheet (1.048.576 baris, 16384 kolom)")), qPrintable(why));
        else
            QCOMPARE(counter.count, 1);

        // The same columns in an .xls.
        using namespace kliniva::testing;
        const int col = row.contains("XF") ? (read ? 16383 : 16384) : 0;
        if (col == 0)
            return;
        const QString xls = xlsOf(dir, "batas.xls", biffDimensions(1, 1) + biffNumber(0, col, 1));
        Counter xlsCounter;
        QCOMPARE(readWorkbook(xls, xlsCounter, &why), read);
        if (!read)
            QVERIFY2(why.contains(QStringLiteral("di luar batas sheet")), qPrintable(why));
    }

    // The file bound is that of an .xls holding the most text a reading takes, every
    // character in two bytes, with the most cells: about 528 MB. A file beyond it is refused
    // as too large before anything of it is read, whatever its kind.
    void fileSizeAtTheBound_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("refused");
        QTest::newRow("the bound") << workbookLimits::maxFileBytes << false;
        QTest::newRow("the bound and one byte") << workbookLimits::maxFileBytes + 1 << true;
    }
    void fileSizeAtTheBound()
    {
        QFETCH(qint64, size);
        QFETCH(bool, refused);
        QVERIFY(workbookLimits::maxFileBytes >= 2 * workbookLimits::maxTextChars + 18 * workbookLimits::maxCells);
        QCOMPARE(workbookLimits::maxFileBytes >> 20, qint64(528));
        QTemporaryDir dir;
        for (const char* name : {"besar.xls", "besar.xlsx"}) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(name).endsWith("x") ? "PK\x03\x04" : "\xD0\xCF\x11\xE0");
            QVERIFY(f.resize(size)); // a sparse file: no disk is used
            f.close();
            const WorkbookContent c = bacaWorkbook(f.fileName());
            QVERIFY(!c.ok);
            QCOMPARE(c.error == QStringLiteral("Berkas ini lebih dari 528 MB; terlalu besar untuk dibaca."), refused);
            QCOMPARE(c.fault, refused ? WorkbookFault::TooLarge : WorkbookFault::Damaged);
        }
    }

    // The desktop's opener (here a script in its place) is run with the workbook as its only
    // argument, and its exit status is the desktop's answer. Nothing waits for it: the answer
    // comes from the event loop after the workbook was handed on, and only a "no" tells the
    // operator where the file is (the opener's reason in the event log).
    void pembukaDesktop_data()
    {
        QTest::addColumn<QString>("skrip"); // the opener's body; empty: no such program
        QTest::addColumn<bool>("terbuka");
        QTest::addColumn<QString>("alasan"); // in the event log when not opened
        QTest::newRow("opened") << "exit 0" << true << QString();
        QTest::newRow("opened once the spreadsheet program ends") << "sleep 1; exit 0" << true << QString();
        QTest::newRow("no program for the file")
            << "echo \"xdg-open: no method available for opening '$1'\" >&2; exit 3" << false
            << "it ended with exit status 3";
        QTest::newRow("no program for the file, after a while") << "sleep 1; exit 3" << false
                                                                << "it ended with exit status 3";
        QTest::newRow("killed") << "kill -9 $$" << false << "it was killed";
        QTest::newRow("no opener at that path") << QString() << false << "";
        QTest::newRow("no opener on the search path") << "?" << false << "not found on the search path";
    }
    void pembukaDesktop()
    {
        QFETCH(QString, skrip);
        QFETCH(bool, terbuka);
        QFETCH(QString, alasan);
        testing::ScopedPlatform platform;
        QTemporaryDir dir;
        const kliniva::testing::PembukaSkrip skripPembuka(skrip);
        QVERIFY(skripPembuka.ok());
        QString program = skripPembuka.program();
        if (skrip == QLatin1String("?"))
            program = QStringLiteral("kliniva-pembuka-yang-tidak-ada");
        else if (skrip.isEmpty())
            program = dir.filePath(QStringLiteral("tidak ada"));
        const QString workbook = dir.filePath(QStringLiteral("Data Pasien 'baru'.xlsx"));
        DesktopSpreadsheetOpener pembuka(program);
        setSpreadsheetOpener(&pembuka);
        const auto kembalikan = qScopeGuard([] { setSpreadsheetOpener(nullptr); });
        bukaWorkbook(workbook);
        if (!skrip.isEmpty() && skrip != QLatin1String("?"))
            QVERIFY(platform.messages.shown.empty()); // handed on: nothing is told while the opener runs
        QTRY_VERIFY_WITH_TIMEOUT(
            QCoreApplication::instance()->findChildren<QProcess*>(Qt::FindDirectChildrenOnly).isEmpty(), 10000);
        if (!skrip.isEmpty() && skrip != QLatin1String("?"))
            QCOMPARE(skripPembuka.diberi(), QStringLiteral("1|") + workbook);
        if (terbuka) {
            QVERIFY(platform.messages.shown.empty());
            QVERIFY(platform.eventLog.entries.empty());
            return;
        }
        QCOMPARE(platform.messages.shown.size(), size_t(1));
        QCOMPARE(platform.messages.shown[0].text,
                 QStringLiteral("Program spreadsheet tidak dapat dibuka. File tersimpan di:\r\n") + workbook);
        QCOMPARE(platform.messages.shown[0].title, QStringLiteral("Eksport xls"));
        QCOMPARE(platform.messages.shown[0].style, int(StyleInformation));
        QCOMPARE(platform.eventLog.entries.size(), size_t(1));
        QVERIFY2(platform.eventLog.entries[0].second.contains(alasan), qPrintable(platform.eventLog.entries[0].second));
    }
};

QTEST_MAIN(TestWorkbook)
#include "test_workbook.moc"
