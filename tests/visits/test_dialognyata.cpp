// The visit form, the new-patient dialog and the registration desk inside the main window
// with the real message boxes and file dialog.

#include "shell/frmutama.h"
#include "shell/modul.h"
#include "support/mainwindow.h"
#include "support/realdialogs.h"
#include "test_transaksi_fixture.h"
#include "visits/ccregistrasi.h"
#include "visits/cctransaksi.h"
#include "visits/cctransaksigambar.h"
#include "visits/modeldaftar.h"
#include "visits/pasienbaru.h"

#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace kliniva;
using testing::TransaksiFixture;

class TestDialogNyata : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { testing::closeMainWindow(); }

    // The visit form's photograph: a file that is no picture, chosen in the real file
    // dialog, is told over the main window; the slot stays empty.
    void photoThatIsNoPicture()
    {
        TransaksiFixture f;
        testing::RealDialogs real;
        QTemporaryDir dir;
        const QString palsu = testing::writeFile(dir.filePath(QStringLiteral("foto.jpg")), "bukan gambar");
        visits::pasangTransaksi();
        auto* w = testing::openModule<visits::CcTransaksi>(QStringLiteral("transaksilayanan"));
        QVERIFY(w);
        testing::klik(w->CmdFoto[0]);
        QFileDialog* pilih = testing::waitForFileDialog();
        QVERIFY(pilih);
        QCOMPARE(testing::ownerOf(pilih), shell::FrmUtama::instance());
        QVERIFY(testing::choose(pilih, palsu));
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("ErrorException"));
        QCOMPARE(box->text(), QStringLiteral("Err Number: 481\r\nErr Source: KLINIVA\r\nErr Description: "
                                             "Gambar tidak valid: ")
                                  + palsu + QStringLiteral("\r\n"));
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(testing::buttonTexts(box), (QStringList{"OK", "Cancel"}));
        QCOMPARE(testing::ownerOf(box), shell::FrmUtama::instance());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QVERIFY(w->slotFoto(0)->data().isEmpty());
    }

    // The visit form's own messages over the main window: the check of an empty form (the
    // focus then in the patient number), the save, and a receipt the printer refuses.
    void visitFormChecksSavesAndPrints()
    {
        TransaksiFixture f;
        testing::RealDialogs real;
        f.pasien(QStringLiteral("P001"), QStringLiteral("Budi"), QDate(2000, 12, 31), QDate(2026, 1, 5));
        visits::pasangTransaksi();
        auto* w = testing::openModule<visits::CcTransaksi>(QStringLiteral("transaksilayanan"));
        QVERIFY(w);
        QTRY_COMPARE(QApplication::activeWindow(), shell::FrmUtama::instance());
        w->CmdSimpan->setFocus();
        QTest::keyClick(w->CmdSimpan, Qt::Key_Return);
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("  Isikan Data Pasien    "));
        QCOMPARE(testing::ownerOf(box), shell::FrmUtama::instance());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QTRY_COMPARE(QApplication::focusWidget(), w->TxtKodePasien);

        w->TxtKodePasien->setText(QStringLiteral("P001"));
        w->TxtNamaBaris[0]->setPlainText(QStringLiteral("Tensi"));
        w->TxtNamaBaris[1]->setPlainText(QStringLiteral("Flu"));
        w->TxtNamaBaris[2]->setPlainText(QStringLiteral("Obat"));
        testing::klik(w->CmdSimpan);
        QCOMPARE(testing::answer(QStringLiteral("OK")), QStringLiteral(" Transaksi layanan berhasil disimpan    "));
        QCOMPARE(f.hitung("TRANSAKSILAYANAN"), 1);

        f.printer.fail = true;
        testing::klik(w->CmdCetak);
        QMessageBox* gagal = testing::waitForBox();
        QVERIFY(gagal);
        QCOMPARE(gagal->text(), QStringLiteral("  Struk tidak dapat dicetak.  \nPrinter tidak tersedia"));
        QCOMPARE(testing::ownerOf(gagal), shell::FrmUtama::instance());
        QVERIFY(testing::press(gagal, QStringLiteral("OK")));
        QVERIFY(testing::openBoxes().isEmpty());
    }

    // The new-patient dialog over the visit form: Alt+S with the birth date untouched is
    // refused by a box that takes the focus over the modeless dialog, and the fee keeps
    // its digits (no "s" behind them).
    void newPatientRefusedSaveKey()
    {
        TransaksiFixture f;
        testing::RealDialogs real;
        visits::pasangTransaksi();
        auto* w = testing::openModule<visits::CcTransaksi>(QStringLiteral("transaksilayanan"));
        QVERIFY(w);
        w->bukaPasienBaru();
        QPointer<visits::PasienBaru> d = testing::shownWindow<visits::PasienBaru>();
        QVERIFY(d);
        QTRY_COMPARE(QApplication::activeWindow(), d.data());
        d->TxtKode->setText(QStringLiteral("P9"));
        d->TxtNama->setText(QStringLiteral("Ani"));
        d->TxtBiayaRegistrasi->setText(QStringLiteral("75000"));
        d->TxtBiayaRegistrasi->setFocus();
        QTest::keyClick(d->TxtBiayaRegistrasi, Qt::Key_S, Qt::AltModifier);
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("     Tentukan tanggal lahir    "));
        QCOMPARE(testing::ownerOf(box), d.data());
        QTRY_VERIFY(box->isActiveWindow());
        QCOMPARE(QApplication::focusWidget()->window(), box);
        QCOMPARE(d->TxtBiayaRegistrasi->text(), QStringLiteral("75000"));
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QTRY_COMPARE(QApplication::activeWindow(), d.data());
        QCOMPARE(f.hitung("MASTERPASIEN"), 0);

        // With a birth date the same key saves, and the fee is stored whole.
        d->TxtLahirTanggal->setDate(QDate(1990, 5, 6));
        QTest::keyClick(d->TxtBiayaRegistrasi, Qt::Key_S, Qt::AltModifier);
        QCOMPARE(testing::answer(QStringLiteral("OK")), QStringLiteral(" Data berhasil disimpan    "));
        QCOMPARE(f.nilai("SELECT BiayaRegistrasi FROM MASTERPASIEN WHERE Kode = 'P9'").toString(),
                 QStringLiteral("75000"));
        QCOMPARE(d->TxtBiayaRegistrasi->text(), QStringLiteral("75000"));
    }

    // A queue row deleted at the registration desk: the question, then the outcome, both
    // over the main window; the list refills on the last answer.
    void deskDeleteAsksAndTells()
    {
        TransaksiFixture f;
        testing::RealDialogs real;
        const QDate hari = f.platform.clock.current.date();
        f.sql("INSERT INTO REGISTRASIPASIEN (TANGGAL, WAKTU, NomorRegistrasi, NomorRekamMedis, Nama, Alamat, "
              "StatusPanggil) VALUES (?, ?, '20261214-0001', 'P1', 'Ani', 'Jl. Anggrek 2', 'belum')",
              {hari, f.platform.clock.current});
        visits::pasangRegistrasi();
        auto* w = testing::openModule<visits::CcRegistrasi>(QStringLiteral("registrasi"));
        QVERIFY(w);
        QCOMPARE(w->modelLV1()->rowCount(), 1);
        w->LV1->selectRow(0);
        w->HapusLV1();
        QMessageBox* tanya = testing::waitForBox();
        QVERIFY(tanya);
        QCOMPARE(tanya->windowTitle(), QStringLiteral("Hapus"));
        QCOMPARE(tanya->text(), QStringLiteral("20261214-0001   P1   Ani   Jl. Anggrek 2"));
        QCOMPARE(testing::buttonTexts(tanya), (QStringList{"Yes", "No"}));
        QCOMPARE(testing::ownerOf(tanya), shell::FrmUtama::instance());
        QVERIFY(testing::press(tanya, QStringLiteral("Yes")));
        QMessageBox* hasil = testing::waitForBox();
        QVERIFY(hasil);
        QCOMPARE(hasil->text(), QStringLiteral("Data berhasil dihapus    "));
        QCOMPARE(testing::ownerOf(hasil), shell::FrmUtama::instance());
        QCOMPARE(f.hitung("REGISTRASIPASIEN"), 0);
        QVERIFY(testing::press(hasil, QStringLiteral("OK")));
        QCOMPARE(w->modelLV1()->rowCount(), 0);
    }
};

QTEST_MAIN(TestDialogNyata)
#include "test_dialognyata.moc"
