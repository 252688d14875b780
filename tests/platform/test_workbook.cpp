// Writing workbooks and reading them back.

#include "platform/workbook.h"
#include "platform/workbookexport.h"
#include "platform/workbookreader.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <ctime>

using namespace kliniva::platform;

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
        QTest::newRow("first day") << 1.0 << false << QDateTime(QDate(1900, 1, 1), QTime(0, 0));
        QTest::newRow("before the false leap day") << 59.0 << false << QDateTime(QDate(1900, 2, 28), QTime(0, 0));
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

    void xlsSample()
    {
        const QString path = qEnvironmentVariable("KLINIVA_TEST_DATA") + "/import/pasien.xls";
        if (!QFileInfo::exists(path))
            QSKIP("no .xls sample in the test data");
        const WorkbookContent c = readWorkbook(path);
        QVERIFY2(c.ok, qPrintable(c.error));
        QVERIFY(!c.sheets.isEmpty());
    }
};

QTEST_MAIN(TestWorkbook)
#include "test_workbook.moc"
