// The import window inside the main window with the real file dialog and message boxes:
// a file that is no workbook, or larger than is read at once, is told as such once the file
// dialog has closed, and the workbook held before stays readable; Enter on the completion
// box brings no second question.

#include "fixture.h"

#include "controls/tombolkilau.h"
#include "import/importxls.h"
#include "import/jendelaimport.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "support/mainwindow.h"
#include "support/realdialogs.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace kliniva;
using import_::JendelaImport;
using testing::ImportFixture;

namespace {

JendelaImport* bukaImport()
{
    import_::pasangImport();
    return testing::openModule<JendelaImport>(import_::definisiDiagnosis().namaJendela);
}

// The operator's file choice through the real dialog.
void pilihFile(JendelaImport* w, const QString& path)
{
    QMetaObject::invokeMethod(w->cmdCari(), "Click");
    QVERIFY(testing::choose(testing::waitForFileDialog(), path));
}

void pilihSheet(JendelaImport* w, const QString& nama)
{
    const int i = w->cmbSheets()->findText(nama);
    QVERIFY(i >= 0);
    w->cmbSheets()->setCurrentIndex(i);
    emit w->cmbSheets()->activated(i);
}

QString bukuDiagnosis(ImportFixture& f)
{
    return f.workbook("diag.xlsx", "Data",
                      {{"Kode", "Nama", "Keterangan", "Harga", "Kategori"},
                       {"B1", "Batuk", QVariant(), 150000, "Umum"},
                       {"B2", "Pilek", QVariant(), 90000, "Umum"}});
}

} // namespace

class TestDialogNyata : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { testing::closeMainWindow(); }

    // The box's first line says what is wrong with the file: no workbook, or a workbook
    // larger than the program reads at once.
    void unreadableFileIsToldAndTheHeldOneStays_data()
    {
        QTest::addColumn<bool>("besar");
        QTest::addColumn<QString>("awal");
        QTest::newRow("no workbook") << false << QStringLiteral("File ini tidak dapat dibaca sebagai file Excel:\r\n");
        QTest::newRow("larger than is read")
            << true << QStringLiteral("Workbook ini lebih besar daripada yang dapat dibaca program sekaligus:\r\n");
    }
    void unreadableFileIsToldAndTheHeldOneStays()
    {
        QFETCH(bool, besar);
        QFETCH(QString, awal);
        ImportFixture f;
        testing::RealDialogs real;
        const QString baik = bukuDiagnosis(f);
        const QString palsu = testing::writeFile(f.folder.filePath("palsu.xls"), "bukan workbook\n");
        if (besar) {
            QFile file(palsu);
            QVERIFY(file.resize(platform::workbookLimits::maxFileBytes + 1)); // sparse: no disk is used
        }
        JendelaImport* w = bukaImport();
        QVERIFY(w);
        pilihFile(w, baik);
        QVERIFY(testing::openBoxes().isEmpty());
        QCOMPARE(w->cmbSheets()->count(), 1);

        pilihFile(w, palsu);
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Import xls"));
        QVERIFY2(box->text().startsWith(awal + palsu), qPrintable(box->text()));
        QCOMPARE(box->icon(), QMessageBox::Warning);
        QCOMPARE(testing::ownerOf(box), shell::FrmUtama::instance());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QCOMPARE(w->txtExcelFile()->text(), palsu);
        QCOMPARE(import_::FileExcel(), baik);

        pilihSheet(w, "Data");
        QVERIFY(testing::openBoxes().isEmpty());
        QCOMPARE(w->lv1()->model()->rowCount(), 2);
    }

    // Enter on "PROSES", Yes, then Enter on the completion box: its release lands on
    // "PROSES" again and must not ask a second time.
    void enterOnTheCompletionBoxAsksNoMore()
    {
        ImportFixture f;
        testing::RealDialogs real;
        JendelaImport* w = bukaImport();
        pilihFile(w, bukuDiagnosis(f));
        pilihSheet(w, "Data");
        QTRY_COMPARE(QApplication::activeWindow(), shell::FrmUtama::instance());
        w->cmdProses()->setFocus();
        QTest::keyClick(w->cmdProses(), Qt::Key_Return);
        QMessageBox* tanya = testing::waitForBox();
        QVERIFY(tanya);
        QCOMPARE(tanya->text(), QStringLiteral("Apakah anda yakin akan melakukan proses import data ?  "));
        QCOMPARE(tanya->defaultButton()->text().remove('&'), QStringLiteral("No"));
        QVERIFY(testing::press(tanya, QStringLiteral("Yes")));
        QMessageBox* selesai = testing::waitForBox();
        QVERIFY(selesai);
        QCOMPARE(selesai->text(), QStringLiteral("Import sudah dilakukan    "));
        QCOMPARE(selesai->windowTitle(), QStringLiteral("Status Import"));
        QCOMPARE(f.hitung(QStringLiteral("MASTERDIAGNOSIS")), qint64(2));

        testing::enterOn(selesai);
        QCOMPARE(QApplication::focusWidget(), w->cmdProses());
        QTest::qWait(50);
        QVERIFY(testing::openBoxes().isEmpty());
    }

    // The chosen workbook changed on disk before its sheet is picked: the operator is told
    // over the main window, and the preview stays empty.
    void workbookChangedBeforeTheSheet_data()
    {
        QTest::addColumn<QString>("ubah");
        QTest::addColumn<QString>("awal");
        QTest::newRow("removed") << "hapus" << QStringLiteral("File ini tidak dapat dibuka:\r\n");
        QTest::newRow("no longer a workbook")
            << "rusak" << QStringLiteral("File ini tidak dapat dibaca sebagai file Excel:\r\n");
        QTest::newRow("more text than an import takes")
            << "teks" << QStringLiteral("Workbook ini lebih besar daripada yang dapat dibaca program sekaligus:\r\n");
        QTest::newRow("the sheet renamed")
            << "ganti" << "Sheet \"Data\" tidak ada pada file Excel yang dipilih terakhir:\r\n";
    }
    void workbookChangedBeforeTheSheet()
    {
        QFETCH(QString, ubah);
        QFETCH(QString, awal);
        ImportFixture f;
        testing::RealDialogs real;
        const QString buku = bukuDiagnosis(f);
        JendelaImport* w = bukaImport();
        QVERIFY(w);
        pilihFile(w, buku);
        QVERIFY(testing::openBoxes().isEmpty());
        if (ubah == QLatin1String("hapus"))
            QVERIFY(QFile::remove(buku));
        else if (ubah == QLatin1String("rusak"))
            testing::writeFile(buku, "bukan workbook lagi\n");
        else if (ubah == QLatin1String("teks"))
            QVERIFY(QFile::remove(buku)
                    && QFile::copy(f.workbookTeksBersama(false, 20000, 30000, QStringLiteral("Keterangan")), buku));
        else
            QCOMPARE(f.workbook("diag.xlsx", "Lain", {{"Kode", "Nama"}, {"B1", "Batuk"}}), buku);
        pilihSheet(w, "Data");
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QVERIFY2(box->text().startsWith(awal + buku), qPrintable(box->text()));
        if (ubah == QLatin1String("teks"))
            QVERIFY2(box->text().contains(QStringLiteral("karakter teks, lebih banyak daripada yang dapat diimpor")),
                     qPrintable(box->text()));
        QCOMPARE(testing::differs(box, box->text(), QStringLiteral("Import xls"), QMessageBox::Warning,
                                  shell::FrmUtama::instance()),
                 QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QCOMPARE(w->lv1()->model()->rowCount(), 0);
        QVERIFY(testing::openBoxes().isEmpty());
    }

    // A mode the import does not know: said over the main window before anything is asked.
    void unknownMode()
    {
        ImportFixture f;
        testing::RealDialogs real;
        JendelaImport* w = bukaImport();
        QVERIFY(w);
        pilihFile(w, bukuDiagnosis(f));
        pilihSheet(w, "Data");
        w->txtMode()->setEditText(QStringLiteral("semua"));
        QMetaObject::invokeMethod(w->cmdProses(), "Click");
        QMessageBox* box = testing::waitForBox();
        QCOMPARE(testing::differs(box,
                                  QStringLiteral("Mode \"semua\" tidak dikenal. Pilih NORMAL, UPDATE COLOM 1 BASED atau "
                                                 "UPDATE COLOM 2 BASED."),
                                  QStringLiteral("Status Import"), QMessageBox::Warning, shell::FrmUtama::instance()),
                 QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QVERIFY(testing::openBoxes().isEmpty());
        QCOMPARE(f.hitung(QStringLiteral("MASTERDIAGNOSIS")), qint64(0));
    }
};

QTEST_MAIN(TestDialogNyata)
#include "test_dialognyata.moc"
