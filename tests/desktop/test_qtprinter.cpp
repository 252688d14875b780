// The desktop's printing: window images, the PDF back end and the missing default printer.

#include "desktop/qtprinter.h"
#include "platform/print.h"

#include <QFile>
#include <QLabel>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace kliniva::platform;

class TestQtPrinter : public QObject {
    Q_OBJECT
private slots:
    void windowImageAtItsOwnSize()
    {
        QLabel l("Kartu");
        l.resize(120, 80);
        const PrintDocument doc = windowImageDocument(&l, "Kartu");
        QCOMPARE(doc.pages.size(), 1);
        const PrintItem& item = doc.pages[0].items.value(0);
        QCOMPARE(item.kind, PrintItem::Image);
        QCOMPARE(item.image.size(), QSize(120, 80));
        // The image's rectangle is in points, the pixel size times 72 over the label's logical
        // DPI: at 96 DPI, 120 by 80 pixels gives 90 by 60 points at the page's origin.
        const double dpi = l.logicalDpiX();
        QCOMPARE(item.rect, QRectF(0, 0, 120 * 72.0 / dpi, 80 * 72.0 / dpi));
    }

    void pdfBackEnd()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("lembar.pdf");
        PrintDocument doc;
        doc.title = "Uji";
        PrintPage halaman;
        PageWriter w(halaman);
        w.tab(3);
        w.print("REGISTRASI PASIEN");
        // The text page goes first; the image page taken from imageDocument follows, so the file
        // has two pages of different kinds.
        doc.pages.append(halaman);
        QImage img(50, 30, QImage::Format_RGB32);
        img.fill(Qt::blue);
        doc.pages.append(imageDocument(img, 96).pages[0]);
        const PrintResult r = QtPrinter(path).print(doc);
        // On failure the result's error text becomes the failure message.
        QVERIFY2(r.ok, qPrintable(r.error));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Every PDF file begins with "%PDF", so the first bytes show the PDF back end wrote the
        // file.
        QVERIFY(f.read(5).startsWith("%PDF"));
    }

    void noDefaultPrinterFails()
    {
        // A machine with a default printer would print for real, so the test runs only where none
        // exists.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a default printer");
        PrintDocument doc;
        doc.pages.append(PrintPage());
        // With no path given there is no file to fall back to, so the print must report failure
        // with an error.
        const PrintResult r = QtPrinter().print(doc);
        QVERIFY(!r.ok);
        QVERIFY(!r.error.isEmpty());
    }
};

QTEST_MAIN(TestQtPrinter)
#include "test_qtprinter.moc"
