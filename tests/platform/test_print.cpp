// The print layer: the page writer's columns and the printer seam.

#include "platform/print.h"

#include <QTest>

using namespace kliniva::platform;

namespace {

PrintFont verdana()
{
    PrintFont f;
    f.name = "Verdana";
    f.size = 8;
    return f;
}

} // namespace

class TestPrint : public QObject {
    Q_OBJECT
private slots:
    void pageWriterColumns()
    {
        PrintPage page;
        PageWriter w(page);
        w.setFont(verdana());
        const double avg = averageCharWidth(verdana());
        const double tinggi = lineHeight(verdana());
        w.tab(3);
        w.print("Nama");
        w.tab(15);
        w.print(":");
        w.tab(18);
        w.print("Ani\nBaris dua");
        w.newLine();
        w.tab(3);
        w.print("Lagi");
        w.tab(2); // left of the position: next line
        w.print("x");
        QCOMPARE(page.items.size(), 6);
        QCOMPARE(page.items[0].pos, QPointF(2 * avg, 0));
        QCOMPARE(page.items[1].pos, QPointF(14 * avg, 0));
        QCOMPARE(page.items[2].pos, QPointF(17 * avg, 0));
        QCOMPARE(page.items[3].text, QStringLiteral("Baris dua"));
        QCOMPARE(page.items[3].pos, QPointF(0, tinggi)); // a line break continues at the left edge
        QCOMPARE(page.items[4].pos, QPointF(2 * avg, 2 * tinggi));
        QCOMPARE(page.items[5].pos, QPointF(avg, 3 * tinggi));
        for (const PrintItem& i : page.items)
            QVERIFY(!i.text.contains('\n'));
    }

    void recordingPrinterAndTheSeam()
    {
        RecordingPrinter rec;
        setPrinter(&rec);
        PrintDocument doc;
        doc.pages.append(PrintPage());
        QVERIFY(printer().print(doc).ok);
        QCOMPARE(rec.documents.size(), 1);
        rec.fail = true;
        const PrintResult r = printer().print(doc);
        QVERIFY(!r.ok);
        QVERIFY(!r.error.isEmpty());
        setPrinter(nullptr);
        QVERIFY(&printer() != &rec);
    }

    // A program without the desktop has no default printer: a job fails and says why.
    void withoutTheDesktopPrintingFails()
    {
        PrintDocument doc;
        doc.pages.append(PrintPage());
        const PrintResult r = printer().print(doc);
        QVERIFY(!r.ok);
        QCOMPARE(r.error, QStringLiteral("Tidak ada printer default"));
    }
};

QTEST_MAIN(TestPrint)
#include "test_print.moc"
