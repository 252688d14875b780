// The settings window inside the main window with the real message boxes and file
// dialog: Enter on a success box does not save again, an operator is deleted after the
// question, the operator dialog's success box closes the dialog on its answer, and the
// maintenance dialog's backup and restore run through their dialogs.

#include "fixture.h"

#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/database.h"
#include "core/gagalbaca.h"
#include "core/maintenance.h"
#include "platform/services.h"
#include "settings/frmoperator.h"
#include "settings/frmpengaturan.h"
#include "setup/frmpengaturandbhapus.h"
#include "shell/dialog.h"
#include "shell/frmutama.h"
#include "shell/hakakses.h"
#include "support/realdialogs.h"
#include "support/berkasditahan.h"
#include "support/ketikan.h"
#include "support/kotaksibuk.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace kliniva;
using testing::SettingsFixture;

namespace {

const QString kBerhasil =
    QStringLiteral("Pengaturan Header, Footer struk nota berhasil disimpan ke database pusat    ");

QStringList nama(settings::FrmPengaturan* w)
{
    QStringList out;
    for (int r = 0; r < w->LV1()->model()->rowCount(); ++r)
        out << w->LV1()->model()->index(r, settings::FrmPengaturan::kKolomNama).data().toString();
    return out;
}

// The operator dialog for a new operator over the settings window, once it has the
// keyboard; nullptr when it did not come.
settings::FrmOperator* bukaOperatorBaru(settings::FrmPengaturan* w)
{
    w->tambahOperator();
    settings::FrmOperator* d = w->dialogOperator();
    return testing::becomesActive(d) ? d : nullptr;
}

// The same with the name `nama` and the password "rahasia" typed twice.
settings::FrmOperator* bukaOperatorBaru(settings::FrmPengaturan* w, const QString& nama)
{
    settings::FrmOperator* d = bukaOperatorBaru(w);
    if (!d)
        return nullptr;
    d->TxtNama->setText(nama);
    d->TxtPassword1->setText(QStringLiteral("rahasia"));
    d->TxtPassword2->setText(QStringLiteral("rahasia"));
    return d;
}

// The maintenance dialog over the main window, once it has the keyboard; nullptr when it
// did not come.
setup::FrmPengaturanDBHapus* bukaPemeliharaan()
{
    auto* d = new setup::FrmPengaturanDBHapus(shell::FrmUtama::instance());
    shell::TampilkanDialog(d);
    return testing::becomesActive(d) ? d : nullptr;
}

} // namespace

class TestDialogNyata : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { SettingsFixture::bersihkan(); }

    // Enter on "Save", Enter on the success box: the box closes, the focus is back on
    // "Save", and the release of that Enter saves nothing more.
    void enterOnTheSuccessBoxSavesOnce()
    {
        SettingsFixture f(true);
        testing::RealDialogs real;
        settings::FrmPengaturan* w = f.buka();
        QVERIFY(w);
        testing::settle();
        QTRY_COMPARE(QApplication::activeWindow(), shell::FrmUtama::instance());
        w->TxtHeader1->setText(QStringLiteral("Klinik Sehat"));
        w->CmdHeader->setFocus();
        QTest::keyClick(w->CmdHeader, Qt::Key_Return);
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QCOMPARE(box->text(), kBerhasil);
        QCOMPARE(testing::ownerOf(box), shell::FrmUtama::instance());
        QTRY_VERIFY(box->isActiveWindow());

        // The press closes the box, the focus is back on "Save" for the release.
        testing::enterOn(box);
        QCOMPARE(QApplication::focusWidget(), w->CmdHeader);
        QTest::qWait(50);
        QVERIFY(testing::openBoxes().isEmpty());
        QCOMPARE(core::Koneksi().scalar("SELECT Nilai1 FROM PENGATURAN WHERE Jenis = 'Header'").toString(),
                 QStringLiteral("Klinik Sehat"));
    }

    void operatorDeleteAsksFirst()
    {
        SettingsFixture f(true);
        testing::RealDialogs real;
        f.tambahOperator("ana", "1");
        f.tambahOperator("budi", "2");
        settings::FrmPengaturan* w = f.buka();
        testing::settle();
        QCOMPARE(nama(w), (QStringList{"ana", "budi"}));

        w->pilihBaris(0);
        w->hapusOperator();
        QMessageBox* tanya = testing::waitForBox();
        QVERIFY(tanya);
        QCOMPARE(tanya->text(), QStringLiteral("Yakin hapus:    ana   ??"));
        QCOMPARE(testing::buttonTexts(tanya), (QStringList{"Yes", "No"}));
        QCOMPARE(testing::ownerOf(tanya), shell::FrmUtama::instance());
        QVERIFY(testing::press(tanya, QStringLiteral("No")));
        QCOMPARE(f.hitung("MASTERUSER"), 2);

        w->pilihBaris(0);
        w->hapusOperator();
        QCOMPARE(testing::answer(QStringLiteral("Yes")), QStringLiteral("Yakin hapus:    ana   ??"));
        QCOMPARE(f.hitung("MASTERUSER"), 1);
        QCOMPARE(nama(w), QStringList{"budi"});
        QVERIFY(testing::openBoxes().isEmpty());
    }

    // A new operator saved: the success box over the operator dialog; its answer closes
    // the dialog and refills the list, and the main window takes input again. The first
    // operator saved while another desk holds the file: after the click's one wait the real
    // busy box stands over the operator dialog, never the box of a name taken; the dialog
    // stays with what was typed, and saves once the file is free.
    void operatorSavedThenDialogCloses_data()
    {
        QTest::addColumn<bool>("ditahan");
        QTest::newRow("file free") << false;
        QTest::newRow("file held at the first click") << true;
    }
    void operatorSavedThenDialogCloses()
    {
        QFETCH(bool, ditahan);
        testing::BerkasDitahan tahan(300);
        SettingsFixture f(true);
        testing::RealDialogs real;
        settings::FrmPengaturan* w = f.buka();
        testing::settle();
        QPointer<settings::FrmOperator> d = bukaOperatorBaru(w, QStringLiteral("citra"));
        QVERIFY(d);
        if (ditahan) {
            tahan.tahan(f.db);
            tahan.jamBaru();
            QTest::mouseClick(d->CmdSimpan, Qt::LeftButton, {}, QPoint(5, 5));
            QMessageBox* box = nullptr;
            QCOMPARE(testing::kotakSibuk(tahan, d, box, testing::Sibuk::Tulis), QString());
            QCOMPARE(testing::jawabKotakSibuk(tahan, box, testing::JawabDengan::KlikOk), QString());
            QVERIFY(d && d->isVisible());
            QCOMPARE(d->TxtNama->text(), QStringLiteral("citra"));
            tahan.lepas();
            QCOMPARE(f.hitung("MASTERUSER"), 0);
            QTRY_COMPARE(QApplication::activeWindow(), d.data());
        }
        QTest::mouseClick(d->CmdSimpan, Qt::LeftButton, {}, QPoint(5, 5));
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("     Data operator baru berhasil disimpan        "));
        QCOMPARE(testing::ownerOf(box), d.data());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QTRY_VERIFY(!d);
        QCOMPARE(nama(w), QStringList{"citra"});
        QVERIFY(shell::utamaMenerimaMasukan());
    }
    // "Simpan" of a new operator pressed with Enter while another desk holds the file, and
    // during the wait the operator goes on with the keyboard: Tab to "Keluar" and Enter,
    // handed over at once after the wait. The dialog closes as he asked, and the busy box
    // still comes, once, after those keys, over the window the dialog served: what he saved
    // is not stored, and he is to know it. Never the words of a name taken.
    void operatorSaveOnAHeldFileClosedDuringTheWait()
    {
        testing::BerkasDitahan tahan(300);
        SettingsFixture f(true);
        testing::RealDialogs real;
        settings::FrmPengaturan* w = f.buka();
        testing::settle();
        QPointer<settings::FrmOperator> d = bukaOperatorBaru(w, QStringLiteral("citra"));
        QVERIFY(d);
        d->CmdSimpan->setFocus();
        QTRY_VERIFY(d->CmdSimpan->hasFocus());
        tahan.tahan(f.db);
        QCOMPARE(testing::tekanSelamaDitahan(tahan, d->CmdSimpan, Qt::Key_Return), QString());
        testing::tekanTanpaPutaran(d->CmdSimpan, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), d->CmdKeluar);
        testing::tekanTanpaPutaran(d->CmdKeluar, Qt::Key_Return);
        QVERIFY(testing::openBoxes().isEmpty());
        QTRY_VERIFY(!d);
        QMessageBox* box = nullptr;
        // The settings window sits in the main window.
        QCOMPARE(testing::kotakSibuk(tahan, w->window(), box, testing::Sibuk::Tulis), QString());
        QCOMPARE(testing::jawabKotakSibuk(tahan, box), QString());
        tahan.lepas();
        QCOMPARE(f.hitung("MASTERUSER"), 0);
        QCOMPARE(nama(w), QStringList());
    }

    // "Manage Database": two questions, the maintenance dialog over the main window, its
    // backup into a new file typed in the real save dialog, and the restore of that copy.
    void maintenanceBackupAndRestore()
    {
        SettingsFixture f(true);
        testing::RealDialogs real;
        f.tambahOperator("ana", "1");
        settings::FrmPengaturan* w = f.buka();
        testing::settle();
        w->manageDatabase();
        QCOMPARE(testing::answer(QStringLiteral("Yes")),
                 QStringLiteral("Masuk ke manage database ? Untuk melanjutkan klik Yes !   "));
        QMessageBox* kedua = testing::waitForBox();
        QVERIFY(kedua);
        QCOMPARE(testing::ownerOf(kedua), shell::FrmUtama::instance());
        QVERIFY(testing::press(kedua, QStringLiteral("Yes")));
        QPointer<setup::FrmPengaturanDBHapus> d = testing::shownWindow<setup::FrmPengaturanDBHapus>();
        QVERIFY(d);
        QTRY_COMPARE(QApplication::activeWindow(), d.data());

        QTemporaryDir dir;
        const QString salinan = dir.filePath(QStringLiteral("cadangan.mdb"));
        d->FungsiBackUpDatabase();
        QFileDialog* simpan = testing::waitForFileDialog();
        QVERIFY(simpan);
        QCOMPARE(testing::ownerOf(simpan), d.data());
        QVERIFY(testing::choose(simpan, salinan));
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Database berhasil dibackup"));
        QCOMPARE(testing::ownerOf(box), d.data());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QVERIFY(QFileInfo::exists(salinan));

        // The operator added after the copy goes with the restore.
        f.tambahOperator("budi", "2");
        d->FungsiRestoreDatabase();
        QVERIFY(testing::choose(testing::waitForFileDialog(), salinan));
        QMessageBox* peringatan = testing::waitForBox();
        QVERIFY(peringatan);
        QCOMPARE(peringatan->windowTitle(), QStringLiteral("PERINGATAN !!!"));
        QCOMPARE(testing::ownerOf(peringatan), d.data());
        QVERIFY(testing::press(peringatan, QStringLiteral("Yes")));
        QMessageBox* ulang = testing::waitForBox();
        QVERIFY(ulang);
        QCOMPARE(ulang->windowTitle(), QStringLiteral("Konfirmasi Ulang"));
        QCOMPARE(testing::buttonTexts(ulang), (QStringList{"OK", "Cancel"}));
        QVERIFY(testing::press(ulang, QStringLiteral("OK")));
        QMessageBox* hasil = testing::waitForBox();
        QVERIFY(hasil);
        QCOMPARE(hasil->text(), QStringLiteral("Database berhasil di-Restore  "));
        QCOMPARE(hasil->windowTitle(), QStringLiteral("Berhasil"));
        QCOMPARE(testing::ownerOf(hasil), d.data());
        QVERIFY(testing::press(hasil, QStringLiteral("OK")));
        QCOMPARE(f.hitung("MASTERUSER"), 1);
        d->close();
        testing::settle();
        QVERIFY(shell::utamaMenerimaMasukan());
    }

    // The header lines refused, over the main window with the critical icon: a line longer
    // than the store holds, and a store that refuses the write.
    void headerRefused_data()
    {
        QTest::addColumn<bool>("terlaluPanjang");
        QTest::addColumn<QString>("teks");
        QTest::newRow("line too long")
            << true
            << "Pengaturan Header, Footer struk nota gagal disimpan: setiap baris paling banyak 250 karakter.";
        QTest::newRow("store refuses") << false
                                       << "Pengaturan Header, Footer struk nota gagal disimpan ke database pusat.\n"
                                          "Perintah database tidak dapat dijalankan.";
    }
    void headerRefused()
    {
        QFETCH(bool, terlaluPanjang);
        QFETCH(QString, teks);
        SettingsFixture f(true);
        testing::RealDialogs real;
        settings::FrmPengaturan* w = f.buka();
        testing::settle();
        if (!terlaluPanjang) {
            for (const char* saat : {"INSERT", "UPDATE", "DELETE"})
                f.sql(QStringLiteral("CREATE TRIGGER tolak_%1 BEFORE %1 ON PENGATURAN BEGIN SELECT RAISE(ABORT, 'x'); END")
                          .arg(QLatin1String(saat)));
        }
        w->TxtHeader1->setText(terlaluPanjang ? QString(251, QLatin1Char('a')) : QStringLiteral("Klinik Sehat"));
        QMetaObject::invokeMethod(w->CmdHeader, "Click");
        QMessageBox* box = testing::waitForBox();
        QCOMPARE(testing::differs(box, teks, QString(), QMessageBox::Critical, shell::FrmUtama::instance()), QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QVERIFY(testing::openBoxes().isEmpty());
        QCOMPARE(f.nilai("SELECT COUNT(*) FROM PENGATURAN WHERE Jenis = 'Header'").toInt(), 0);
    }

    // A line stored at another desk since the window read it: the save that changes that line
    // is refused over the main window with the critical icon, naming the line, and that desk's
    // lines stay.
    void headerChangedElsewhere()
    {
        SettingsFixture f(true);
        testing::RealDialogs real;
        f.sql("INSERT INTO PENGATURAN (Jenis, Nilai1) VALUES ('Header', 'Klinik Sehat')");
        settings::FrmPengaturan* w = f.buka();
        testing::settle();
        f.sambunganLain()->execute(QStringLiteral("UPDATE PENGATURAN SET Nilai1 = 'Klinik Sejahtera'"));
        w->TxtHeader1->setText(QStringLiteral("Klinik Sehat Selalu"));
        w->TxtHeader2->setText(QStringLiteral("Jl. Melati 1"));
        QMetaObject::invokeMethod(w->CmdHeader, "Click");
        QMessageBox* box = testing::waitForBox();
        QCOMPARE(testing::differs(box,
                                  QStringLiteral("Pengaturan Header, Footer struk nota ini sudah diubah di tempat lain "
                                                 "sejak dibuka. Tutup lalu buka kembali untuk mengedit.\nIsian yang "
                                                 "diubah di tempat lain: \"Header baris 1\"."),
                                  QString(), QMessageBox::Critical, shell::FrmUtama::instance()),
                 QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QVERIFY(testing::openBoxes().isEmpty());
        QCOMPARE(f.nilai("SELECT Nilai1 FROM PENGATURAN WHERE Jenis = 'Header'").toString(),
                 QStringLiteral("Klinik Sejahtera"));
        QVERIFY(f.nilai("SELECT Nilai2 FROM PENGATURAN WHERE Jenis = 'Header'").isNull());
    }

    // The window opened while another program holds the file: one box over the main window
    // says it is busy, and "Save" stays off, so the empty boxes cannot be saved over the
    // lines that were not read.
    void headerNotReadCannotBeSaved()
    {
        testing::BerkasDitahan tahan(300);
        SettingsFixture f(true);
        testing::RealDialogs real;
        f.sql("INSERT INTO PENGATURAN (Jenis, Nilai1) VALUES ('Header', 'Klinik Sehat')");
        testing::settle();
        tahan.tahan(f.db);
        tahan.aksiBaru();
        settings::FrmPengaturan* w = f.buka();
        QMessageBox* box = nullptr;
        QCOMPARE(testing::kotakSibuk(tahan, shell::FrmUtama::instance(), box), QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        testing::settle();
        QVERIFY(testing::openBoxes().isEmpty());
        QCOMPARE(w->TxtHeader1->text(), QString());
        QVERIFY(!w->CmdHeader->isEnabled());
        tahan.lepas();
        QTest::mouseClick(w->CmdHeader, Qt::LeftButton, {}, QPoint(5, 5));
        testing::settle();
        QVERIFY(testing::openBoxes().isEmpty());
        QCOMPARE(f.nilai("SELECT Nilai1 FROM PENGATURAN WHERE Jenis = 'Header'").toString(),
                 QStringLiteral("Klinik Sehat"));
    }

    // An operator changed at another desk since Edit read it: the save that changes the name,
    // which that desk changed too, is refused over the operator dialog, naming the field by its
    // caption, and the dialog stays open; that desk's change stays. A right that desk took away
    // in another form (no value) and the dialog unticks is no change against the save, and is
    // not named.
    void operatorChangedElsewhere()
    {
        SettingsFixture f(true);
        testing::RealDialogs real;
        f.tambahOperator("ana", "1", {"Pasien"});
        settings::FrmPengaturan* w = f.buka();
        testing::settle();
        w->pilihBaris(0);
        w->editOperator();
        QPointer<settings::FrmOperator> d = w->dialogOperator();
        QVERIFY(d && testing::becomesActive(d));
        f.sambunganLain()->execute(QStringLiteral("UPDATE MASTERUSER SET Nama = 'ANA', Pasien = NULL"));
        d->TxtNama->setText(QStringLiteral("ana baru"));
        d->kotak(QStringLiteral("Pasien"))->setChecked(false);
        d->kotak(QStringLiteral("RM"))->setChecked(true);
        QMetaObject::invokeMethod(d->CmdSimpanEdit, "Click");
        QMessageBox* box = testing::waitForBox();
        QCOMPARE(
            testing::differs(box,
                             QStringLiteral("Data operator ini sudah diubah di tempat lain sejak dibuka. Tutup lalu "
                                            "buka kembali untuk mengedit.\nIsian yang diubah di tempat lain: "
                                            "\"Nama\"."),
                             QString(), QMessageBox::Critical, d),
            QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QVERIFY(d && d->isVisible());
        const QVariantMap baris = f.baris("ANA");
        QCOMPARE(baris.value("nama").toString(), QStringLiteral("ANA"));
        QVERIFY(baris.value("pasien").isNull());
        QVERIFY(!shell::HakBenar(baris.value("rm")));
        d->close();
    }

    // The operator dialog's refusals stand over it, and it stays open: an empty name or one
    // longer than its column (the focus then in the name box), passwords that differ, a
    // name already taken.
    void operatorDialogRefusals_data()
    {
        QTest::addColumn<QString>("namaBaru");
        QTest::addColumn<QString>("sandi2");
        QTest::addColumn<QString>("teks");
        QTest::addColumn<int>("ikon");
        QTest::newRow("no name") << "" << "rahasia" << "        Isikan nama operator      " << int(QMessageBox::NoIcon);
        QTest::newRow("passwords differ") << "citra" << "lain" << "    Password harus diketik 2 kali yang sama      "
                                          << int(QMessageBox::NoIcon);
        QTest::newRow("name taken")
            << "ana" << "rahasia" << "Nama operator yang sama sudah ada dalam daftar, coba dengan nama yang lain     "
            << int(QMessageBox::Critical);
        QTest::newRow("name longer than the column") << QString(251, QLatin1Char('n')) << "rahasia"
                                                     << "Nama operator terlalu panjang: paling banyak 250 karakter."
                                                     << int(QMessageBox::NoIcon);
    }
    void operatorDialogRefusals()
    {
        QFETCH(QString, namaBaru);
        QFETCH(QString, sandi2);
        QFETCH(QString, teks);
        QFETCH(int, ikon);
        SettingsFixture f(true);
        testing::RealDialogs real;
        f.tambahOperator("ana", "1");
        settings::FrmPengaturan* w = f.buka();
        testing::settle();
        QPointer<settings::FrmOperator> d = bukaOperatorBaru(w);
        QVERIFY(d);
        d->TxtNama->setText(namaBaru);
        d->TxtPassword1->setText(QStringLiteral("rahasia"));
        d->TxtPassword2->setText(sandi2);
        QMetaObject::invokeMethod(d->CmdSimpan, "Click");
        QMessageBox* box = testing::waitForBox();
        QCOMPARE(testing::differs(box, teks, QString(), ikon, d), QString());
        QTRY_VERIFY(box->isActiveWindow());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QVERIFY(d && d->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), d.data());
        if (namaBaru.isEmpty() || namaBaru.size() > 250)
            QTRY_COMPARE(QApplication::focusWidget(), d->TxtNama);
        QCOMPARE(f.hitung("MASTERUSER"), 1);
        d->close();
    }

    // A deletion that cannot run, said over the main window: no row chosen, or the
    // operator deleted by another desk before the click or between the question and its
    // answer.
    void operatorDeleteThatCannotRun_data()
    {
        QTest::addColumn<QString>("saat");
        QTest::newRow("no row chosen") << "tanpa pilihan";
        QTest::newRow("gone before the question") << "sebelum tanya";
        QTest::newRow("gone before the answer") << "sebelum jawab";
    }
    void operatorDeleteThatCannotRun()
    {
        QFETCH(QString, saat);
        SettingsFixture f(true);
        testing::RealDialogs real;
        f.tambahOperator("ana", "1");
        settings::FrmPengaturan* w = f.buka();
        testing::settle();
        if (saat == QLatin1String("tanpa pilihan"))
            w->LV1()->clearSelection();
        else
            w->pilihBaris(0);
        if (saat == QLatin1String("sebelum tanya"))
            f.sql("DELETE FROM MASTERUSER");
        w->hapusOperator();
        if (saat == QLatin1String("sebelum jawab")) {
            QMessageBox* tanya = testing::waitForBox();
            QVERIFY(tanya);
            f.sql("DELETE FROM MASTERUSER");
            QVERIFY(testing::press(tanya, QStringLiteral("Yes")));
        }
        QMessageBox* box = testing::waitForBox();
        QCOMPARE(testing::differs(box, QStringLiteral("Eksekusi tidak dapat dijalankan.."), QString(),
                                  QMessageBox::NoIcon, shell::FrmUtama::instance()),
                 QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QVERIFY(testing::openBoxes().isEmpty());
        QCOMPARE(f.hitung("MASTERUSER"), saat == QLatin1String("tanpa pilihan") ? 1 : 0);
    }

    // The operator list on a file damaged inside: the real box over the main window says the
    // rows could not be read and why; the list stays empty.
    void operatorListOnADamagedFile()
    {
        SettingsFixture f(true);
        testing::RealDialogs real;
        f.tambahOperator("ana", "1");
        f.rusakkan({"MASTERUSER"});
        settings::FrmPengaturan* w = f.buka();
        QMessageBox* box = testing::waitForBox();
        QCOMPARE(testing::differs(box,
                                  core::pesanGagalBaca({core::DatabaseError::Damaged,
                                                        core::DatabaseError::summaryOf(core::DatabaseError::Damaged)}),
                                  QStringLiteral("Data Tidak Dapat Dibaca"), QMessageBox::Warning,
                                  shell::FrmUtama::instance()),
                 QString());
        QVERIFY(box->text().contains(QStringLiteral("Hubungi pengelola komputer")));
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        testing::settle();
        QVERIFY(testing::openBoxes().isEmpty());
        QCOMPARE(w->model()->rowCount(), 0);
    }

    // The wallpaper chosen in the real file dialog over the main window: the picture is
    // copied into the program folder.
    void wallpaperFromTheRealFileDialog()
    {
        SettingsFixture f(true);
        testing::RealDialogs real;
        settings::FrmPengaturan* w = f.buka();
        testing::settle();
        QTemporaryDir dir;
        const QString jpg = testing::writePicture(dir.filePath(QStringLiteral("taman.jpg")));
        QVERIFY(!testing::readFile(jpg).isEmpty());
        w->gantiWallpaper();
        QFileDialog* pilih = testing::waitForFileDialog();
        QVERIFY(pilih);
        QCOMPARE(testing::ownerOf(pilih), shell::FrmUtama::instance());
        QCOMPARE(pilih->acceptMode(), QFileDialog::AcceptOpen);
        QVERIFY(testing::choose(pilih, jpg));
        QCOMPARE(testing::readFile(f.platform.folder.file(QStringLiteral("wallpaper.jpg"))), testing::readFile(jpg));
        QVERIFY(testing::openBoxes().isEmpty());
    }

    // "Lokasi Database" asks first, over the main window: No leaves everything as it was.
    void databaseLocationAsksFirst()
    {
        SettingsFixture f(true);
        testing::RealDialogs real;
        settings::FrmPengaturan* w = f.buka();
        testing::settle();
        w->pilihLokasiDatabase();
        QMessageBox* box = testing::waitForBox();
        QCOMPARE(testing::differs(box, QStringLiteral("    Apakah Anda yakin akan menentukan lokasi database ?        "),
                                  QStringLiteral("Konfirmasi"), QMessageBox::Question, shell::FrmUtama::instance(),
                                  {"Yes", "No"}),
                 QString());
        QVERIFY(testing::press(box, QStringLiteral("No")));
        QVERIFY(shell::FrmUtama::instance() && shell::FrmUtama::instance()->isVisible());
        QCOMPARE(testing::shownWindowsExcept({shell::FrmUtama::instance()}), QList<QWidget*>{});
    }

    // A clearing of the maintenance dialog: the warning over the dialog; on Yes the table
    // is emptied and that is said, or, when the store refuses, the operator is told and
    // asked the same question again on the answer.
    void maintenanceClearing_data()
    {
        QTest::addColumn<bool>("ditolak");
        QTest::newRow("cleared") << false;
        QTest::newRow("refused, asked again") << true;
    }
    void maintenanceClearing()
    {
        QFETCH(bool, ditolak);
        SettingsFixture f(true);
        testing::RealDialogs real;
        f.sql("INSERT INTO MASTERPASIEN (Kode, Nama) VALUES ('P1', 'Ani')");
        if (ditolak)
            f.sql("CREATE TRIGGER tolak BEFORE DELETE ON MASTERPASIEN BEGIN SELECT RAISE(ABORT, 'x'); END");
        f.buka();
        testing::settle();
        QPointer<setup::FrmPengaturanDBHapus> d = bukaPemeliharaan();
        QVERIFY(d);
        const core::TeksPembersihan& t = core::teksPembersihan(core::Pembersihan::Pasien);
        d->hapus(core::Pembersihan::Pasien);
        QMessageBox* tanya = testing::waitForBox();
        QCOMPARE(testing::differs(tanya, t.question, QStringLiteral("Peringatan"), QMessageBox::Warning, d,
                                  {"Yes", "No"}),
                 QString());
        QCOMPARE(tanya->defaultButton()->text().remove('&'), QStringLiteral("No"));
        QVERIFY(testing::press(tanya, QStringLiteral("Yes")));
        QMessageBox* hasil = testing::waitForBox();
        if (!ditolak) {
            QCOMPARE(testing::differs(hasil, t.success, t.successTitle, QMessageBox::Information, d), QString());
            QVERIFY(testing::press(hasil, QStringLiteral("OK")));
            QCOMPARE(f.hitung("MASTERPASIEN"), 0);
        } else {
            QCOMPARE(testing::differs(hasil,
                                      QStringLiteral("Proses hapus berhasil dikerjakan sebagian (belum selesai "
                                                     "seluruhnya), silakan diulangi  \nPerintah database tidak "
                                                     "dapat dijalankan."),
                                      QStringLiteral("Ulangi"), QMessageBox::NoIcon, d),
                     QString());
            QVERIFY(testing::press(hasil, QStringLiteral("OK")));
            QMessageBox* lagi = testing::waitForBox();
            QVERIFY(lagi);
            QCOMPARE(lagi->text(), t.question);
            QCOMPARE(testing::ownerOf(lagi), d.data());
            QVERIFY(testing::press(lagi, QStringLiteral("No")));
            QCOMPARE(f.hitung("MASTERPASIEN"), 1);
        }
        QVERIFY(testing::openBoxes().isEmpty());
        QVERIFY(d && d->isVisible());
        d->close();
    }

    // The maintenance dialog's backup while another desk holds the file: the copy waits once,
    // and its failure, with the reason, comes after the keys typed during that wait, over the
    // dialog; nothing is left at the target.
    void maintenanceBackupOfAHeldFile()
    {
        testing::BerkasDitahan lain(300);
        SettingsFixture f(true);
        testing::RealDialogs real;
        f.tambahOperator("ana", "1");
        f.buka();
        testing::settle();
        QTemporaryDir dir;
        QPointer<setup::FrmPengaturanDBHapus> d = bukaPemeliharaan();
        QVERIFY(d);
        d->FungsiBackUpDatabase();
        QFileDialog* simpan = testing::waitForFileDialog();
        QVERIFY(simpan);
        auto* nama = simpan->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(nama);
        nama->setText(dir.filePath(QStringLiteral("cadangan.mdb")));
        lain.tahan(f.db);
        QCOMPARE(testing::tekanSelamaDitahan(lain, nama, Qt::Key_Return), QString()); // the copy waits for the file
        testing::tekanTanpaPutaran(d, Qt::Key_X); // typed during the wait
        QMessageBox* gagal = nullptr;
        QCOMPARE(testing::kotakBackupSibuk(d.data(), gagal), QString());
        QVERIFY(testing::press(gagal, QStringLiteral("OK")));
        lain.lepas();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(d && d->isVisible());
        d->close();
    }

    // A restore from a file that is no database: after both questions the refusal stands
    // over the maintenance dialog and the database is as it was.
    void maintenanceRestoreOfANonDatabase()
    {
        SettingsFixture f(true);
        testing::RealDialogs real;
        f.tambahOperator("ana", "1");
        f.buka();
        testing::settle();
        QPointer<setup::FrmPengaturanDBHapus> d = bukaPemeliharaan();
        QVERIFY(d);
        QTemporaryDir dir;
        const QString palsu = testing::writeFile(dir.filePath(QStringLiteral("palsu.mdb")), "bukan database");
        d->FungsiRestoreDatabase();
        QVERIFY(testing::choose(testing::waitForFileDialog(), palsu));
        QVERIFY(testing::press(testing::waitForBox(), QStringLiteral("Yes")));
        QVERIFY(testing::press(testing::waitForBox(), QStringLiteral("OK")));
        QMessageBox* gagal = testing::waitForBox();
        QCOMPARE(testing::differs(gagal,
                                  QStringLiteral("File yang dipilih bukan database program ini atau tidak bisa dibuka. "
                                                 "Database yang ada tidak diubah."),
                                  QStringLiteral("Restore Gagal"), QMessageBox::Warning, d),
                 QString());
        QVERIFY(testing::press(gagal, QStringLiteral("OK")));
        QCOMPARE(f.hitung("MASTERUSER"), 1);
        d->close();
    }
    // A restore while another desk holds the file in a save: after the wait the refusal
    // stands over the maintenance dialog, and the database keeps that desk's row.
    void maintenanceRestoreWhileAnotherDeskSaves()
    {
        testing::BerkasDitahan mejaLain(300);
        SettingsFixture f(true);
        testing::RealDialogs real;
        f.tambahOperator("ana", "1");
        f.buka();
        testing::settle();
        QTemporaryDir dir;
        const QString salinan = dir.filePath(QStringLiteral("cadangan.mdb"));
        QVERIFY(core::cadangkanDatabase(salinan));

        mejaLain.tahan(f.db, testing::BerkasDitahan::SedangMenyimpan);
        mejaLain.jalankan(QStringLiteral("INSERT INTO MASTERUSER (Nama) VALUES ('budi')"));

        QPointer<setup::FrmPengaturanDBHapus> d = bukaPemeliharaan();
        QVERIFY(d);
        d->FungsiRestoreDatabase();
        QVERIFY(testing::choose(testing::waitForFileDialog(), salinan));
        QVERIFY(testing::press(testing::waitForBox(), QStringLiteral("Yes")));
        QVERIFY(testing::press(testing::waitForBox(), QStringLiteral("OK")));
        QMessageBox* sibuk = testing::waitForBox();
        QCOMPARE(testing::differs(sibuk,
                                  QStringLiteral("Database sedang dipakai komputer lain. Database yang ada tidak "
                                                 "diubah; ulangi restore sebentar lagi."),
                                  QStringLiteral("Restore Gagal"), QMessageBox::Warning, d),
                 QString());
        QVERIFY(testing::press(sibuk, QStringLiteral("OK")));
        mejaLain.simpan();
        QCOMPARE(f.hitung("MASTERUSER"), 2);
        d->close();
    }
};

QTEST_MAIN(TestDialogNyata)
#include "test_dialognyata.moc"
