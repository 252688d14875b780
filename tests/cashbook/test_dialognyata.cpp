// The cash book inside the main window of the second layout with the real message boxes:
// a deletion asks and tells over the main window, a saved entry is told over its dialog.

#include "fixture.h"

#include "cashbook/frmkas.h"
#include "cashbook/frmkasinput.h"
#include "cashbook/kas.h"
#include "cashbook/kasumum.h"
#include "controls/tombolkilau.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "support/mainwindow.h"
#include "support/realdialogs.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace kliniva;
using testing::KasFixture;

namespace {

cashbook::FrmKas* bukaKas()
{
    cashbook::pasangKas();
    return testing::openModule<cashbook::FrmKas>(QStringLiteral("kas"), true);
}

} // namespace

class TestDialogNyata : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { testing::closeMainWindow(); }

    void deleteAsksThenTells()
    {
        KasFixture f;
        testing::RealDialogs real;
        f.kas("F1", QDateTime(f.hariIni(), QTime(8, 0)), "100", "0", "parkir");
        f.kas("F2", QDateTime(f.hariIni(), QTime(9, 0)), "200", "0", "sewa");
        cashbook::FrmKas* w = bukaKas();
        QVERIFY(w);
        QCOMPARE(w->model()->rowCount(), 2);
        w->pilihBaris(0);
        w->hapus();
        QMessageBox* tanya = testing::waitForBox();
        QVERIFY(tanya);
        QCOMPARE(tanya->windowTitle(), QStringLiteral("Konfirmasi hapus kas"));
        QVERIFY(tanya->text().startsWith(QStringLiteral("Hapus Data Kas Sebagai Berikut ?")));
        QCOMPARE(tanya->defaultButton()->text().remove('&'), QStringLiteral("No"));
        QCOMPARE(testing::ownerOf(tanya), shell::FrmUtama::instance());
        QVERIFY(testing::press(tanya, QStringLiteral("Yes")));
        QMessageBox* hasil = testing::waitForBox();
        QVERIFY(hasil);
        QCOMPARE(hasil->text(), QStringLiteral("Data kas terpilih berhasil dihapus"));
        QCOMPARE(testing::ownerOf(hasil), shell::FrmUtama::instance());
        QVERIFY(testing::press(hasil, QStringLiteral("OK")));
        QCOMPARE(w->model()->rowCount(), 1);
        QCOMPARE(f.nilai("SELECT COUNT(*) FROM KAS").toInt(), 1);
    }

    void printAsksFirst()
    {
        KasFixture f;
        testing::RealDialogs real;
        f.kas("F1", QDateTime(f.hariIni(), QTime(8, 0)), "100", "0", "parkir");
        cashbook::FrmKas* w = bukaKas();
        QVERIFY(w);
        w->cetak();
        QMessageBox* tanya = testing::waitForBox();
        QVERIFY(tanya);
        QCOMPARE(tanya->text(), QStringLiteral("Cetak Laporan ke printer ?         "));
        QCOMPARE(tanya->windowTitle(), QStringLiteral("Konfirmasi"));
        QCOMPARE(testing::ownerOf(tanya), shell::FrmUtama::instance());
        QVERIFY(testing::press(tanya, QStringLiteral("Yes")));
        QCOMPARE(f.printer.documents.size(), 1);
        QVERIFY(testing::openBoxes().isEmpty());
    }

    // The entry dialog stays open after a save ("Selesai"); the box belongs to it, and Enter
    // on the box saves nothing again.
    void savedEntryIsToldOverItsDialog()
    {
        KasFixture f;
        testing::RealDialogs real;
        cashbook::FrmKas* w = bukaKas();
        QVERIFY(w);
        w->bukaPemasukan();
        QPointer<cashbook::FrmKasInput> d = w->dialogInput();
        QVERIFY(d);
        QTRY_COMPARE(QApplication::activeWindow(), d.data());
        d->TxtJumlah()->setText(QStringLiteral("750"));
        d->TxtKeterangan()->setText(QStringLiteral("parkir"));
        d->CmdSimpan()->setFocus();
        QTest::keyClick(d->CmdSimpan(), Qt::Key_Return);
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Data pemasukan KAS berhasil disimpan      "));
        QCOMPARE(testing::ownerOf(box), d.data());
        testing::enterOn(box);
        QVERIFY(testing::openBoxes().isEmpty());
        QVERIFY(d);
        QCOMPARE(f.nilai("SELECT COUNT(*) FROM KAS").toInt(), 1);
        d->close();
    }
};

QTEST_MAIN(TestDialogNyata)
#include "test_dialognyata.moc"
