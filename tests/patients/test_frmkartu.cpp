// The patient card: placeholders, header lines, photograph and printout.

#include "controls/tombolkilau.h"
#include "desktop/qtprinter.h"
#include "fixture.h"
#include "patients/frmkartu.h"
#include "platform/filegambar.h"
#include "platform/fonts.h"
#include "support/pipatanpapenulis.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

using namespace kliniva;
using patients::FrmKartu;
using testing::PasienFixture;

namespace {

// Closes whatever card is still open and waits until it is destroyed, not just hidden. The
// QPointer turns null only when the widget is deleted, so the wait also covers a deletion that
// comes after close() returns. Without it, the next FrmKartu::tampilkan could hand back the old
// card with its old text.
void tutupKartu()
{
    if (FrmKartu* k = FrmKartu::terbuka()) {
        QPointer<FrmKartu> p(k);
        k->close();
        QTRY_VERIFY(!p);
    }
}

// Writes a 40 x 50 red JPEG named foto.jpg into the folder and returns its path. The tests compare
// the shown pixmap with QSize(40, 50) to tell this picture apart. A second call in the same folder
// overwrites the same file.
QString gambarUji(const QString& folder)
{
    QImage img(40, 50, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString path = folder + "/foto.jpg";
    img.save(path, "JPG");
    return path;
}

} // namespace

class TestFrmKartu : public QObject {
    Q_OBJECT
private slots:
    // Runs once before any test function, so the card is laid out with the installed fonts. The
    // band height check further down depends on those fonts.
    void initTestCase() { platform::pasangFont(); }
    // Runs after every test function and every data row. tampilkan reuses an open card, so one
    // test's card and text would otherwise leak into the next.
    void cleanup() { tutupKartu(); }

    // The header is given as three stored lines: padded, leading-space and empty. Each is trimmed
    // and they are joined with newlines, so the empty third line leaves only the trailing "\n" in
    // the expected text.
    void opensWithPlaceholdersAndTrimmedHeader()
    {
        PasienFixture f;
        f.header({"  Klinik Sehat  ", " Jl. Raya 1", ""}, {});
        FrmKartu* k = FrmKartu::tampilkan();
        QCOMPARE(k->windowTitle(), QStringLiteral("Kartu"));
        QCOMPARE(k->TxtHeader->toPlainText(), QStringLiteral("Klinik Sehat\nJl. Raya 1\n"));
        QCOMPARE(k->TxtKode->text(), QStringLiteral("NoRM"));
        QCOMPARE(k->TxtNama->text(), QStringLiteral("Nama"));
        QCOMPARE(k->TxtAlamat->text(), QStringLiteral("Alamat"));
        // A second show brings the same card with its content.
        k->TxtNama->setText("Budi");
        // Showing again returns the same pointer and keeps "Budi", so tampilkan neither builds a
        // new card nor resets the boxes.
        QCOMPARE(FrmKartu::tampilkan(), k);
        QCOMPARE(k->TxtNama->text(), QStringLiteral("Budi"));
    }

    // The stored header lines are shown as they are stored, markup and all; the card opens
    // white in the middle of the screen.
    void headerShownAsStored_data()
    {
        QTest::addColumn<QString>("baris");
        QTest::newRow("italics") << "<i>Klinik</i> Sehat";
        QTest::newRow("whole document") << "<html><b>Klinik</b></html>";
        QTest::newRow("entity") << "Klinik &amp; Apotek";
    }
    void headerShownAsStored()
    {
        QFETCH(QString, baris);
        PasienFixture f;
        f.header({baris, "Jl. <b>Raya</b> 1", ""}, {});
        FrmKartu* k = FrmKartu::tampilkan();
        QCOMPARE(k->TxtHeader->toPlainText(), baris + QStringLiteral("\nJl. <b>Raya</b> 1\n"));
        // Every label that has text must use plain text format, so no stored markup is rendered by
        // a label.
        for (QLabel* l : k->findChildren<QLabel*>())
            QVERIFY(l->text().isEmpty() || l->textFormat() == Qt::PlainText);
        QVERIFY(k->autoFillBackground());
        QCOMPARE(k->palette().color(QPalette::Window), QColor(Qt::white));
        // A card counts as centred when its frame centre is within 4 pixels, by Manhattan length,
        // of the available screen area's centre. The slack allows for rounding in window
        // placement.
        QVERIFY((k->frameGeometry().center() - k->screen()->availableGeometry().center()).manhattanLength() <= 4);
    }

    // No header call is made here, so the fixture has no header row to read.
    void noHeaderRowLeavesHeaderEmpty()
    {
        PasienFixture f;
        FrmKartu* k = FrmKartu::tampilkan();
        QCOMPARE(k->TxtHeader->toPlainText(), QString());
    }

    void placeholdersClearOnFocus_data()
    {
        QTest::addColumn<QString>("kotak");
        QTest::addColumn<QString>("isi");
        QTest::addColumn<QString>("sesudah");
        QTest::newRow("number placeholder") << "TxtKode" << "NoRM" << "";
        QTest::newRow("name placeholder") << "TxtNama" << "Nama" << "";
        QTest::newRow("address placeholder") << "TxtAlamat" << "Alamat" << "";
        // The placeholder is cleared only on an exact, case-sensitive match: "norm" is not "NoRM",
        // so it stays.
        QTest::newRow("other case stays") << "TxtKode" << "norm" << "norm";
        QTest::newRow("typed text stays") << "TxtNama" << "Ani" << "Ani";
    }

    void placeholdersClearOnFocus()
    {
        QFETCH(QString, kotak);
        QFETCH(QString, isi);
        QFETCH(QString, sesudah);
        PasienFixture f;
        FrmKartu* k = FrmKartu::tampilkan();
        // The window must be active before setFocus, or the focus-in that clears the placeholder
        // is never delivered. QTRY_COMPARE then waits for that clearing.
        QVERIFY(QTest::qWaitForWindowActive(k));
        auto* box = k->findChild<QLineEdit*>(kotak);
        box->setText(isi);
        box->setFocus();
        QTRY_COMPARE(box->text(), sesudah);
    }

    void photograph()
    {
        PasienFixture f;
        FrmKartu* k = FrmKartu::tampilkan();
        // Cancel: nothing changes.
        f.platform.files.script.push_back(std::nullopt);
        QMetaObject::invokeMethod(k->CmdFoto, "Click");
        QVERIFY(k->ImgFoto1->pixmap().isNull());
        QCOMPARE(f.platform.files.requests.back().filter, QStringLiteral("File Gambar format JPG (*.jpg)|*.jpg"));
        // A picture.
        f.platform.files.script.push_back(gambarUji(f.platform.folder.folder));
        QMetaObject::invokeMethod(k->CmdFoto, "Click");
        QCOMPARE(k->ImgFoto1->pixmap().size(), QSize(40, 50));
        // Not a picture: the error box, and the picture stays.
        const QString rusak = f.platform.folder.folder + "/rusak.jpg";
        QFile file(rusak);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("bukan gambar");
        file.close();
        f.platform.files.script.push_back(rusak);
        QMetaObject::invokeMethod(k->CmdFoto, "Click");
        // The unreadable file gives exactly one message, with title "ErrorException" and style 17.
        // Its text begins with "Err Number: " and ends in CRLF, and the 40 x 50 picture from
        // before is still shown.
        QCOMPARE(f.platform.messages.shown.size(), size_t(1));
        QCOMPARE(f.platform.messages.shown[0].title, QStringLiteral("ErrorException"));
        QCOMPARE(f.platform.messages.shown[0].style, 17);
        QVERIFY(f.platform.messages.shown[0].text.startsWith(QStringLiteral("Err Number: ")));
        QVERIFY(f.platform.messages.shown[0].text.endsWith(QStringLiteral("\r\n")));
        QCOMPARE(k->ImgFoto1->pixmap().size(), QSize(40, 50));
    }

    // The card takes its photograph through the same reading as the visit photographs: a
    // choice that is no plain picture file is refused with the reason, at once, and the
    // earlier photograph stays.
    void photographRefused_data()
    {
        QTest::addColumn<QString>("jenis");
        QTest::addColumn<QString>("uraian");
        QTest::newRow("a named pipe nobody writes") << "pipa" << "Bukan file gambar biasa (folder, perangkat atau pipa)";
        QTest::newRow("a folder") << "folder" << "Bukan file gambar biasa (folder, perangkat atau pipa)";
        QTest::newRow("a file over the size limit") << "besar" << "File foto terlalu besar (300,0 MB); batasnya 20,0 MB";
        QTest::newRow("a picture over the pixel limit") << "piksel" << "Gambar terlalu besar (9000 x 9000 piksel)";
    }
    void photographRefused()
    {
        QFETCH(QString, jenis);
        QFETCH(QString, uraian);
        PasienFixture f;
        QTemporaryDir dir;
        FrmKartu* k = FrmKartu::tampilkan();
        // A good photograph is loaded first, so the final check can show that the refused choice
        // left it in place.
        f.platform.files.script.push_back(gambarUji(dir.path()));
        QMetaObject::invokeMethod(k->CmdFoto, "Click");
        QCOMPARE(k->ImgFoto1->pixmap().size(), QSize(40, 50));

        QString path = dir.filePath("pilihan.jpg");
        std::unique_ptr<testing::PipaTanpaPenulis> pipa;
        if (jenis == "pipa") {
            // A pipe with no writer would block any read that waits for data. menahan() below
            // reports whether the card stayed waiting on it.
            pipa = std::make_unique<testing::PipaTanpaPenulis>(path);
            QVERIFY(pipa->ok());
        } else if (jenis == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else if (jenis == "besar") {
            // A real picture followed by 300 MB (a sparse file: no disk is used).
            QVERIFY(QFile::copy(gambarUji(dir.path()), path));
            QVERIFY(QFile::resize(path, 300LL * 1024 * 1024));
        } else {
            // A one-bit 9000 x 9000 PNG filled with zero is small on disk. It therefore trips only
            // the pixel limit, not the size limit.
            QImage g(9000, 9000, QImage::Format_Mono);
            g.fill(0);
            QVERIFY(g.save(path, "PNG"));
        }
        f.platform.files.script.push_back(path);
        QMetaObject::invokeMethod(k->CmdFoto, "Click");
        if (pipa)
            QVERIFY2(!pipa->menahan(), "the card waited on the pipe");
        QCOMPARE(f.platform.messages.shown.size(), size_t(1));
        QCOMPARE(f.platform.messages.shown[0].title, QStringLiteral("ErrorException"));
        QCOMPARE(f.platform.messages.shown[0].style, 17);
        QVERIFY2(f.platform.messages.shown[0].text.contains(uraian), qPrintable(f.platform.messages.shown[0].text));
        QVERIFY(f.platform.messages.shown[0].text.contains(path));
        QCOMPARE(k->ImgFoto1->pixmap().size(), QSize(40, 50));
        // The refusal must not leave the wait cursor behind, even though the check ends early.
        QVERIFY(!QApplication::overrideCursor()); // the wait cursor is gone again
    }

    void printoutWithoutButtons()
    {
        PasienFixture f;
        FrmKartu* k = FrmKartu::tampilkan();
        QVERIFY(QTest::qWaitForWindowExposed(k));
        k->TxtHeader->setPlainText("Diubah di kartu");
        // The header is edited first, so the reopened card below can show that edits made on the
        // card are not stored.
        QMetaObject::invokeMethod(k->CmdCetak, "Click");
        QCOMPARE(f.printer.documents.size(), 1);
        const platform::PrintItem item = f.printer.documents[0].pages.value(0).items.value(0);
        QCOMPARE(item.kind, platform::PrintItem::Image);
        QCOMPARE(item.image.size(), k->size());
        // Only when KLINIVA_PDF_DIR is set, the captured document is also printed to a PDF for
        // looking at by eye.
        if (const QString pdf = qEnvironmentVariable("KLINIVA_PDF_DIR"); !pdf.isEmpty())
            QVERIFY(platform::QtPrinter(pdf + "/kartu-pasien.pdf").print(f.printer.documents[0]).ok);
        // The button area on the image shows the card's colour, not a button.
        const QPoint tengah = k->CmdCetak->geometry().center();
        // The pixel under the print button's centre shows the card colour. So the buttons are left
        // out of the captured image, yet they are visible again afterwards.
        QCOMPARE(item.image.pixelColor(tengah), QColor(0xE6, 0xF5, 0xFA));
        QVERIFY(!k->CmdCetak->isHidden());
        QVERIFY(!k->CmdFoto->isHidden());
        // Header edits are not stored: the next opening shows the stored lines again.
        tutupKartu();
        QCOMPARE(FrmKartu::tampilkan()->TxtHeader->toPlainText(), QString());
    }

    // Three full header lines must fit inside the band's viewport: the first caret top is at 0 or
    // below, and the end caret's bottom is above the viewport height.
    void headerBandHoldsThreeLines()
    {
        PasienFixture f;
        f.header({"KLINIK SEHAT SENTOSA", "Jl. Merdeka 45, Bandung", "Telp. (022) 555 0145"}, {});
        FrmKartu* k = FrmKartu::tampilkan();
        QVERIFY(QTest::qWaitForWindowExposed(k));
        QPlainTextEdit* band = k->TxtHeader;
        QTextCursor akhir(band->document());
        akhir.movePosition(QTextCursor::End);
        QTextCursor awal(band->document());
        QVERIFY(band->cursorRect(awal).top() >= 0);
        QVERIFY2(band->cursorRect(akhir).bottom() < band->viewport()->height(),
                 qPrintable(QStringLiteral("third line ends at %1 in a band of %2")
                                .arg(band->cursorRect(akhir).bottom() + 1)
                                .arg(band->viewport()->height())));
        // The band and the colour strip behind it stay above the photograph.
        QVERIFY(band->geometry().bottom() < k->ImgFoto1->geometry().top());
        // Text1 has the band's height, so the colour strip behind the band is no taller than the
        // band itself.
        QCOMPARE(k->Text1->height(), band->height());
    }

    void printoutWithoutTextCursor()
    {
        PasienFixture f;
        f.header({"KLINIK", "Jl. Merdeka 45", "Bandung"}, {});
        FrmKartu* k = FrmKartu::tampilkan();
        QVERIFY(QTest::qWaitForWindowActive(k));
        k->TxtHeader->setFocus();
        k->TxtHeader->moveCursor(QTextCursor::End);
        QTRY_VERIFY(k->TxtHeader->hasFocus());
        // The caret rectangle is in viewport coordinates. It is mapped to card coordinates because
        // the printed image is the whole card.
        const QRect kursor(k->TxtHeader->viewport()->mapTo(k, k->TxtHeader->cursorRect().topLeft()),
                           k->TxtHeader->cursorRect().size());
        QMetaObject::invokeMethod(k->CmdCetak, "Click");
        QCOMPARE(f.printer.documents.size(), 1);
        const QImage gambar = f.printer.documents[0].pages.value(0).items.value(0).image;
        // Every pixel where the caret stood must be the band colour (200, 226, 255), which shows
        // the caret was not drawn into the printout.
        for (int y = kursor.top(); y <= kursor.bottom(); ++y)
            for (int x = kursor.left(); x <= kursor.right(); ++x)
                QCOMPARE(gambar.pixelColor(x, y), QColor(200, 226, 255));
        // The focus is back where it was, and no placeholder box was emptied on the way.
        QVERIFY(k->TxtHeader->hasFocus());
        // The printout must not pass focus through TxtKode in a way that clears its "NoRM"
        // placeholder.
        QCOMPARE(k->TxtKode->text(), QStringLiteral("NoRM"));
    }

    void failedPrintIsReported()
    {
        PasienFixture f;
        // The fake printer fails every job. The card must report it with one message and bring its
        // print button back.
        f.printer.fail = true;
        FrmKartu* k = FrmKartu::tampilkan();
        QMetaObject::invokeMethod(k->CmdCetak, "Click");
        QCOMPARE(f.platform.messages.shown.size(), size_t(1));
        QVERIFY(!k->CmdCetak->isHidden());
    }
};

// Builds the QApplication and runs every private slot. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestFrmKartu)
#include "test_frmkartu.moc"
