// The print layer: the page writer's columns, window images, and the back ends.

#include "platform/print.h"

#include <QFile>
#include <QLabel>
#include <QPrinterInfo>
#include <QTemporaryDir>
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

    void windowImageAtItsOwnSize()
    {
        QLabel l("Kartu");
        l.resize(120, 80);
        const PrintDocument doc = windowImageDocument(&l, "Kartu");
        QCOMPARE(doc.pages.size(), 1);
        const PrintItem& item = doc.pages[0].items.value(0);
        QCOMPARE(item.kind, PrintItem::Image);
        QCOMPARE(item.image.size(), QSize(120, 80));
        const double dpi = l.logicalDpiX();
        QCOMPARE(item.rect, QRectF(0, 0, 120 * 72.0 / dpi, 80 * 72.0 / dpi));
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

    void pdfBackEnd()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("lembar.pdf");
        PrintDocument doc;
        doc.title = "Uji";
        PrintPage halaman;
        PageWriter w(halaman);
        w.setFont(verdana());
        w.tab(3);
        w.print("REGISTRASI PASIEN");
        doc.pages.append(halaman);
        QImage img(50, 30, QImage::Format_RGB32);
        img.fill(Qt::blue);
        doc.pages.append(imageDocument(img, 96).pages[0]);
        const PrintResult r = QtPrinter(path).print(doc);
        QVERIFY2(r.ok, qPrintable(r.error));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(5).startsWith("%PDF"));
    }

    void noDefaultPrinterFails()
    {
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a default printer");
        PrintDocument doc;
        doc.pages.append(PrintPage());
        const PrintResult r = QtPrinter().print(doc);
        QVERIFY(!r.ok);
        QVERIFY(!r.error.isEmpty());
    }
};

QTEST_MAIN(TestPrint)
#include "test_print.moc"
