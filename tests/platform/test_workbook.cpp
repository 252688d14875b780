// Writing workbooks and reading them back.

#include "platform/eksporworkbook.h"
#include "platform/workbook.h"
#include "platform/workbookreader.h"
#include "support/workbookfixtures.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <ctime>

using namespace kliniva::platform;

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
        const WorkbookContent c = readWorkbook(path);
        QVERIFY2(c.ok, qPrintable(c.error));
        QCOMPARE(c.sheetNames(), QStringList{"Data"});
        const QVariant got = c.sheets[0].rows.value(1).value(1);
        if (dibaca.metaType().id() == QMetaType::QDateTime)
            QCOMPARE(got.toDateTime(), dibaca.toDateTime());
        else
            QCOMPARE(got, dibaca);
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
        const HasilEkspor h = e.selesai();
        setSpreadsheetOpener(nullptr);
        QVERIFY(h.tertulis && h.terbuka);
        QCOMPARE(opener.opened, QStringList{h.path});
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(QFileInfo(h.path).absolutePath()).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0700);
        const WorkbookContent c = readWorkbook(h.path);
        const auto& rows = c.sheets.value(0).rows;
        QCOMPARE(rows.size(), 3); // a record without values leaves no row behind
        QCOMPARE(rows[0][1], QVariant("Tanggal"));
        QCOMPARE(rows[0][0], QVariant("Kode"));
        QCOMPARE(rows[1][1].toDateTime().date(), QDate(2020, 1, 2));
        QCOMPARE(rows[2][1].toDateTime().date(), QDate(2021, 3, 4));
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

    void unreadableFiles()
    {
        QTemporaryDir dir;
        QVERIFY(!readWorkbook(dir.filePath("tidak-ada.xlsx")).ok);
        QFile f(dir.filePath("teks.xls"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("ini bukan workbook");
        f.close();
        QVERIFY(!readWorkbook(f.fileName()).ok);
        QFile z(dir.filePath("rusak.xlsx"));
        QVERIFY(z.open(QIODevice::WriteOnly));
        z.write("PK\x03\x04 rusak");
        z.close();
        QVERIFY(!readWorkbook(z.fileName()).ok);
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
        const WorkbookContent c = readWorkbook(dataFile(file));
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
        for (const QVariantList& r : rows)
            QCOMPARE(r.size(), 15);
    }

    // A workbook chosen once is read again as often as wanted with the same cells; an .xls
    // is held as it was opened, so a second read costs no second opening of the file.
    void openedWorkbookReadsAgain()
    {
        for (const QString& file : {QStringLiteral("pasien.xls"), QStringLiteral("pasien-kecil.xls")}) {
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("buku.xls"));
            QVERIFY(QFile::copy(dataFile(file), path));
            const WorkbookContent whole = readWorkbook(path);
            QVERIFY2(whole.ok, qPrintable(whole.error));

            OpenedWorkbook book;
            QString error;
            QVERIFY2(book.open(path, &error), qPrintable(error));
            QCOMPARE(book.sheetNames(), whole.sheetNames());
            QCOMPARE(book.path(), path);
            QVERIFY(QFile::remove(path));
            for (int pass = 0; pass < 2; ++pass) {
                Cells cells;
                QVERIFY2(book.read(cells, &error), qPrintable(error));
                QCOMPARE(cells.names, whole.sheetNames());
                QCOMPARE(cells.cells.value(0), Cells::of(whole.sheets[0]));
            }
        }

        // An .xlsx is read from its file each time.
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
        QVERIFY(!book.open(dataFile(QStringLiteral("teks-kosong.xls")), &error));
        QVERIFY2(error.contains(QStringLiteral("teks kosong")), qPrintable(error));
        QVERIFY(book.sheetNames().isEmpty());
        QVERIFY(!book.read(cells, &error));
    }

    // Dates before 1 March 1900 come back as dates that cannot be told, never as another day.
    void datesBeforeMarch1900()
    {
        const WorkbookContent xls = readWorkbook(dataFile("tanggal-lama.xls"));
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
        const WorkbookContent c = readWorkbook(path);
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
        QCOMPARE(readWorkbook(path1904).sheets.value(0).rows.value(0).value(0).toDateTime(),
                 QDateTime(QDate(1904, 1, 3), QTime(0, 0)));
    }

    // A value far down and a sparse sheet are read into rows as wide as the widest one.
    void sparseSheet()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("jarang.xlsx");
        QVERIFY(kliniva::testing::writeXlsx(
            path, {{"xl/worksheets/sheet1.xml",
                    kliniva::testing::sheetXml("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Kode</t></is></c></row>"
                                               "<row r=\"3\"><c><v>7</v></c><c><v>8</v></c></row>"
                                               "<row r=\"5000\"><c r=\"C5000\"><v>9</v></c><c r=\"D5000\"/></row>")}}));
        const WorkbookContent c = readWorkbook(path);
        QVERIFY2(c.ok, qPrintable(c.error));
        const QList<QVariantList>& rows = c.sheets[0].rows;
        QCOMPARE(rows.size(), 5000);
        for (const QVariantList& r : rows)
            QCOMPARE(r.size(), 3); // the empty styled cell in D does not widen the sheet
        QCOMPARE(rows[2][0], QVariant(7.0));
        QCOMPARE(rows[2][1], QVariant(8.0));
        QCOMPARE(rows[4999][2], QVariant(9.0));
        QVERIFY(!rows[1][0].isValid());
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
            << none << QVariantList{true, QDateTime(QDate(2024, 2, 29), QTime(0, 0)), QStringLiteral("#N/A")};
        QTest::newRow("self-closing cells, a cell without its place")
            << row("<c r=\"A1\"/><c r=\"B1\" s=\"1\"/><c><v>3</v></c>") << none << QVariantList{QVariant(), QVariant(), 3.0};
        QTest::newRow("line ends and escaped characters")
            << row("<c t=\"inlineStr\"><is><t>a&#13;&#10;b\r\nc_x000D_d</t></is></c>") << none
            << QVariantList{QStringLiteral("a\r\nb\nc\rd")};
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
        const WorkbookContent c = readWorkbook(path);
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
        const WorkbookContent c = readWorkbook(path);
        QVERIFY2(c.ok, qPrintable(c.error));
        QCOMPARE(c.sheets[0].rows.size(), 4000);
        for (int r = 0; r < 4000; ++r) {
            QCOMPARE(c.sheets[0].rows[r].value(0), QVariant(expected[r]));
            QCOMPARE(c.sheets[0].rows[r].value(1), QVariant((r + 1) * 1.5));
        }
    }

    // A malformed sheet refuses the workbook and says which part is broken.
    void malformedSheets_data()
    {
        QTest::addColumn<QByteArray>("sheet");
        using kliniva::testing::sheetXml;
        QTest::newRow("a cell left open") << sheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></row>");
        QTest::newRow("an element inside a value") << sheetXml("<row r=\"1\"><c r=\"A1\"><v>1<b/></v></c></row>");
        QTest::newRow("an entity not declared") << sheetXml("<row r=\"1\"><c t=\"inlineStr\"><is><t>&nbsp;</t></is></c></row>");
        QTest::newRow("the part cut off") << sheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>").chopped(20);
        QTest::newRow("broken UTF-8") << sheetXml("<row r=\"1\"><c t=\"str\"><v>\xC3\x28</v></c></row>");
    }
    void malformedSheets()
    {
        QFETCH(QByteArray, sheet);
        QTemporaryDir dir;
        const QString path = dir.filePath("rusak.xlsx");
        QVERIFY(kliniva::testing::writeXlsx(path, {{"xl/worksheets/sheet1.xml", sheet}}));
        const WorkbookContent c = readWorkbook(path);
        QVERIFY(!c.ok);
        QVERIFY2(c.error.contains(QStringLiteral("xl/worksheets/sheet1.xml workbook ini rusak atau tidak lengkap")),
                 qPrintable(c.error));
    }

    // Hostile workbooks are refused with a message that says why (the benchmark
    // bench_workbook prints how long each refusal takes and how much memory it uses).
    void hostileWorkbooksAreRefused()
    {
        QTemporaryDir dir;
        const QList<kliniva::testing::HostileWorkbook> files =
            kliniva::testing::makeHostileWorkbooks(dir.path(), workbookLimits::maxUnpackedBytes + (16 << 20));
        QCOMPARE(files.size(), 12);
        for (const auto& h : files) {
            const WorkbookContent c = readWorkbook(h.path);
            QVERIFY2(!c.ok, qPrintable(h.what));
            QVERIFY(c.sheets.isEmpty());
            QVERIFY2(c.error.contains(h.expected), qPrintable(h.what + QStringLiteral(": ") + c.error));
        }
    }

    void hostileXlsFilesAreRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a text cell holding an empty text") << "teks-kosong.xls" << "teks kosong";
        QTest::newRow("sheets declaring the largest size") << "dimensi-besar.xls" << "lebih dari 4.000.000 sel";
        QTest::newRow("the same in the mini stream") << "dimensi-besar-kecil.xls" << "lebih dari 4.000.000 sel";
    }
    void hostileXlsFilesAreRefused()
    {
        QFETCH(QString, file);
        QFETCH(QString, expected);
        const WorkbookContent c = readWorkbook(dataFile(file));
        QVERIFY(!c.ok);
        QVERIFY(c.sheets.isEmpty());
        QVERIFY2(c.error.contains(expected), qPrintable(c.error));
    }
};

QTEST_MAIN(TestWorkbook)
#include "test_workbook.moc"
