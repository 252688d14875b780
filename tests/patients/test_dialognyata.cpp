// The patient list, its dialogs and the patient card with the real message boxes and file
// dialog: what the operator is told appears over the window it concerns, once, and its
// answer goes on with the flow.

#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/database.h"
#include "core/gagalbaca.h"
#include "core/gagaltulis.h"
#include "fixture.h"
#include "listwindow/dialogentrimaster.h"
#include "patients/aapasien.h"
#include "patients/aapasieninput.h"
#include "patients/frmkartu.h"
#include "platform/services.h"
#include "platform/workbook.h"
#include "shell/dialog.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "support/mainwindow.h"
#include "support/pembukaskrip.h"
#include "support/realdialogs.h"
#include "support/berkasditahan.h"
#include "support/diskpenuh.h"
#include "support/ketikan.h"
#include "support/kotaksibuk.h"
#include "support/serversementara.h"
#include "support/testdb.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace kliniva;
using testing::PasienFixture;

namespace {

patients::AaPasien* bukaDaftar()
{
    patients::pasangPasien();
    return testing::openModule<patients::AaPasien>(QStringLiteral("pasien"));
}

QStringList kode(const patients::AaPasien& w)
{
    QStringList out;
    for (int r = 0; r < w.model()->rowCount(); ++r)
        out << w.model()->sel(r, 1);
    return out;
}

// Deletes the list's first row through the real delete dialog; the box that follows.
QMessageBox* hapusBarisPertama(patients::AaPasien* w)
{
    w->pilihBaris(0);
    w->hapus();
    return testing::pressDelete();
}

// The entry dialog of a new patient, active, with "P7" and "Citra" typed; nullptr when it did
// not come up.
patients::AaPasienInput* pasienBaruDiketik(patients::AaPasien* w)
{
    w->tambah();
    patients::AaPasienInput* d = w->dialogInput();
    if (!d || !testing::becomesActive(d))
        return nullptr;
    d->TxtKode->setText(QStringLiteral("P7"));
    d->TxtNama->setText(QStringLiteral("Citra"));
    return d;
}

// Presses a key whose text is `teks` in the window that holds `di`, as a keyboard (or the
// emoji picker behind it) hands it over.
void ketikSatu(QWidget* di, const QString& teks)
{
    QWindow* jendela = di->window()->windowHandle();
    QTest::sendKeyEvent(QTest::Press, jendela, Qt::Key_unknown, teks, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, jendela, Qt::Key_unknown, teks, Qt::NoModifier);
}

// The entry dialog of the list's selected patient, opened with Edit, active; nullptr when it did
// not come up.
patients::AaPasienInput* editAktif(patients::AaPasien* w)
{
    w->edit();
    patients::AaPasienInput* d = w->dialogInput();
    return d && testing::becomesActive(d) ? d : nullptr;
}

// The edit dialog of the list's one patient, active, its birth date given; nullptr when it
// did not come up.
patients::AaPasienInput* bukaEdit(patients::AaPasien* w)
{
    patients::AaPasienInput* d = editAktif(w);
    if (!d)
        return nullptr;
    d->TxtLahirTanggal->setDate(QDate(1990, 5, 6));
    return d;
}

// Saves the edit dialog `d` with Alt+S and answers the success box; empty when it went so.
// Eksport xls pressed in `w` for an export that fails: one box over the main window, `teks`
// under `judul`, answered with OK; nothing reaches the spreadsheet program, and the main
// window takes the operator's input again.
void eksporGagalDiberitahu(patients::AaPasien* w, const PasienFixture& f, const QString& teks, const QString& judul)
{
    QMetaObject::invokeMethod(w->tombol(QStringLiteral("CmdEksport")), "Click");
    QMessageBox* box = testing::waitForBox(30000);
    QCOMPARE(testing::differs(box, teks, judul, QMessageBox::Warning, shell::FrmUtama::instance()), QString());
    QCOMPARE(box->windowModality(), Qt::WindowModal);
    QVERIFY(testing::press(box, QStringLiteral("OK")));
    testing::settle();
    QVERIFY(testing::openBoxes().isEmpty());
    QVERIFY(f.opener.opened.isEmpty());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QVERIFY(shell::utamaMenerimaMasukan());
}

QString simpanEdit(QPointer<patients::AaPasienInput>& d)
{
    testing::tekan(d, Qt::Key_S, Qt::AltModifier);
    QMessageBox* box = testing::waitForBox();
    if (!box)
        return QStringLiteral("no box after the save");
    if (box->text() != QStringLiteral(" Data berhasil disimpan    "))
        return QStringLiteral("told: ") + box->text();
    testing::press(box, QStringLiteral("OK"));
    return QTest::qWaitFor([&d] { return !d; }, 5000) ? QString() : QStringLiteral("the dialog stayed");
}

} // namespace

class TestDialogNyata : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { testing::closeMainWindow(); }

    void deleteIsToldOverTheMainWindow()
    {
        PasienFixture f;
        testing::RealDialogs real;
        f.pasien("P1", "Ani", {}, QDate(2024, 1, 2));
        f.pasien("P2", "Budi", {}, QDate(2024, 1, 1));
        patients::AaPasien* w = bukaDaftar();
        QVERIFY(w);
        QMessageBox* box = hapusBarisPertama(w);
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Data berhasil dihapus    "));
        QCOMPARE(box->windowTitle(), QStringLiteral(" "));
        QCOMPARE(testing::ownerOf(box), shell::FrmUtama::instance());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QCOMPARE(kode(*w), QStringList{"P2"});
        QVERIFY(shell::utamaMenerimaMasukan());
    }

    // Alt+S on an empty number: the box over the dialog takes the focus, no letter is
    // typed, and the answer puts the focus back into the number box. Then Enter on the
    // save button and Enter on the success box: the dialog closes, the list refills, and
    // the release of that second Enter saves nothing again.
    void entryDialogAsTheOperatorGoes()
    {
        PasienFixture f;
        testing::RealDialogs real;
        patients::AaPasien* w = bukaDaftar();
        w->tambah();
        QPointer<patients::AaPasienInput> d = w->dialogInput();
        QVERIFY(d);
        QTRY_COMPARE(QApplication::activeWindow(), d.data());
        d->TxtNama->setText(QStringLiteral("Citra"));
        d->TxtKode->setFocus();
        QTest::keyClick(d->TxtKode, Qt::Key_S, Qt::AltModifier);
        QMessageBox* tolak = testing::waitForBox();
        QVERIFY(tolak);
        QCOMPARE(tolak->text(), QStringLiteral("     No Rekam Medis harus diisi    "));
        QCOMPARE(testing::ownerOf(tolak), d.data());
        QTRY_VERIFY(tolak->isActiveWindow());
        QCOMPARE(d->TxtKode->text(), QString());
        QVERIFY(testing::press(tolak, QStringLiteral("OK")));
        QTRY_COMPARE(QApplication::focusWidget(), d->TxtKode);
        QCOMPARE(f.nilai("SELECT COUNT(*) FROM MASTERPASIEN").toInt(), 0);

        d->TxtKode->setText(QStringLiteral("P7"));
        d->CmdSimpan->setFocus();
        QTest::keyClick(d->CmdSimpan, Qt::Key_Return);
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral(" Data berhasil disimpan    "));
        QCOMPARE(testing::ownerOf(box), d.data());
        testing::enterOn(box);
        QTRY_VERIFY(!d);
        QVERIFY(testing::openBoxes().isEmpty());
        QCOMPARE(kode(*w), QStringList{"P7"});
        QCOMPARE(f.nilai("SELECT COUNT(*) FROM MASTERPASIEN").toInt(), 1);
    }

    // A file that is no picture, chosen in the real file dialog of the patient card.
    void cardPhotoThatIsNoPicture()
    {
        PasienFixture f;
        testing::RealDialogs real;
        QTemporaryDir dir;
        const QString palsu = testing::writeFile(dir.filePath(QStringLiteral("foto.jpg")), "bukan gambar");
        patients::pasangPasien();
        testing::openMainWindow();
        QPointer<patients::FrmKartu> kartu = patients::FrmKartu::tampilkan();
        QTRY_COMPARE(QApplication::activeWindow(), kartu.data());
        kartu->MuatFoto();
        QFileDialog* pilih = testing::waitForFileDialog();
        QVERIFY(pilih);
        QCOMPARE(testing::ownerOf(pilih), kartu.data());
        QVERIFY(testing::choose(pilih, palsu));
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("ErrorException"));
        QCOMPARE(box->text(), QStringLiteral("Err Number: 481\r\nErr Source: KLINIVA\r\nErr Description: Gambar tidak "
                                             "valid: %1\r\n")
                                  .arg(palsu));
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(testing::buttonTexts(box), (QStringList{"OK", "Cancel"}));
        QCOMPARE(testing::ownerOf(box), kartu.data());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QVERIFY(kartu);
        kartu->close();
    }

    // A printout the printer refuses: told over the window that printed it, which stays
    // open and gets the keyboard back.
    void printRefusedIsToldOverItsWindow_data()
    {
        QTest::addColumn<QString>("tombol");
        QTest::newRow("card") << "kartu";
        QTest::newRow("entry, the window") << "CmdPrint";
        QTest::newRow("entry, the data sheet") << "CmdCetak";
    }
    void printRefusedIsToldOverItsWindow()
    {
        QFETCH(QString, tombol);
        PasienFixture f;
        testing::RealDialogs real;
        f.printer.fail = true;
        patients::AaPasien* w = bukaDaftar();
        QVERIFY(w);
        QPointer<QWidget> jendela;
        controls::TombolKilau* cetak = nullptr;
        if (tombol == QLatin1String("kartu")) {
            patients::FrmKartu* kartu = patients::FrmKartu::tampilkan();
            jendela = kartu;
            cetak = kartu->CmdCetak;
        } else {
            w->tambah();
            patients::AaPasienInput* d = w->dialogInput();
            QVERIFY(d);
            d->TxtKode->setText(QStringLiteral("P1"));
            jendela = d;
            cetak = tombol == QLatin1String("CmdPrint") ? d->CmdPrint : d->CmdCetak;
        }
        QTRY_COMPARE(QApplication::activeWindow(), jendela.data());
        QMetaObject::invokeMethod(cetak, "Click");
        QMessageBox* box = testing::waitForBox();
        QCOMPARE(testing::differs(box, QStringLiteral("Gagal mencetak: ") + f.printer.failReason,
                                  QStringLiteral("Cetak"), QMessageBox::Warning, jendela),
                 QString());
        QCOMPARE(testing::openBoxes().size(), 1);
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QVERIFY(jendela && jendela->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), jendela.data());
        jendela->close();
    }

    // What the database refuses: a deletion (told over the main window once the delete
    // dialog has gone, the row still listed) and a save of a number already taken (told
    // over the entry dialog, which stays open with what was typed).
    void refusedByTheDatabase()
    {
        PasienFixture f;
        testing::RealDialogs real;
        f.pasien("P1", "Ani", {}, QDate(2024, 1, 2));
        f.sql("CREATE TRIGGER tolak BEFORE DELETE ON MASTERPASIEN BEGIN SELECT RAISE(ABORT, 'dikunci'); END");
        patients::AaPasien* w = bukaDaftar();
        QVERIFY(w);
        QMessageBox* box = hapusBarisPertama(w);
        QVERIFY(box);
        // The program's words for the operator; the database's own ("dikunci") for the event log.
        QCOMPARE(box->text(), QStringLiteral("Data gagal dihapus!\nPerintah database tidak dapat dijalankan."));
        QVERIFY(!f.platform.eventLog.entries.empty());
        QVERIFY(f.platform.eventLog.entries.back().second.contains(QLatin1String("dikunci")));
        QCOMPARE(testing::differs(box, box->text(), QStringLiteral("Gagal"), QMessageBox::Warning,
                                  shell::FrmUtama::instance()),
                 QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QCOMPARE(kode(*w), QStringList{"P1"});
        QVERIFY(shell::utamaMenerimaMasukan());

        w->tambah();
        QPointer<patients::AaPasienInput> d = w->dialogInput();
        QVERIFY(d);
        QTRY_COMPARE(QApplication::activeWindow(), d.data());
        d->TxtKode->setText(QStringLiteral("P1"));
        d->TxtNama->setText(QStringLiteral("Budi"));
        QMetaObject::invokeMethod(d->CmdSimpan, "Click");
        QMessageBox* gagal = testing::waitForBox();
        QCOMPARE(testing::differs(gagal, QStringLiteral("Data dengan kode yang sama sudah ada dalam daftar!"),
                                  QStringLiteral("Gagal"), QMessageBox::Warning, d),
                 QString());
        QVERIFY(testing::press(gagal, QStringLiteral("OK")));
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->TxtNama->text(), QStringLiteral("Budi"));
        QCOMPARE(f.nilai("SELECT Nama FROM MASTERPASIEN WHERE Kode = 'P1'").toString(), QStringLiteral("Ani"));
        d->close();
    }

    // The export handed to the desktop's opener (a script in xdg-open's place): when it says
    // it could not open the workbook, the operator is told where the file is, over the main
    // window; when it opened it, nothing is told.
    void exportNotOpenedIsTold_data()
    {
        QTest::addColumn<QString>("pembuka");
        QTest::addColumn<bool>("terbuka");
        QTest::newRow("no program for the file") << "echo 'xdg-open: no method available' >&2; exit 3" << false;
        QTest::newRow("opened") << "exit 0" << true;
    }
    void exportNotOpenedIsTold()
    {
        QFETCH(QString, pembuka);
        QFETCH(bool, terbuka);
        PasienFixture f;
        testing::RealDialogs real;
        f.pasien("P1", "Ani");
        const testing::PembukaSkrip skrip(pembuka);
        QVERIFY(skrip.ok());
        platform::DesktopSpreadsheetOpener desktop(skrip.program());
        platform::setSpreadsheetOpener(&desktop);
        patients::AaPasien* w = bukaDaftar();
        QVERIFY(w);
        QMetaObject::invokeMethod(w->tombol(QStringLiteral("CmdEksport")), "Click");
        QTRY_VERIFY_WITH_TIMEOUT(!skrip.diberi().isEmpty(), 30000);
        const QString workbook = skrip.diberi().mid(2);
        QVERIFY(QFileInfo(workbook).isFile());
        if (terbuka) {
            QTRY_VERIFY(qApp->findChildren<QProcess*>(Qt::FindDirectChildrenOnly).isEmpty());
            testing::settle();
            QVERIFY(testing::openBoxes().isEmpty());
            QVERIFY(shell::utamaMenerimaMasukan());
            return;
        }
        QMessageBox* box = testing::waitForBox();
        QCOMPARE(testing::differs(box, QStringLiteral("Program spreadsheet tidak dapat dibuka. File tersimpan di:\r\n") + workbook,
                                  QStringLiteral("Eksport xls"), QMessageBox::Information, shell::FrmUtama::instance()),
                 QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QVERIFY(testing::openBoxes().isEmpty());
        QVERIFY(shell::utamaMenerimaMasukan());
    }

    // The export whose rows cannot be read (the file damaged after the list was filled): one
    // box over the main window says so, and no workbook reaches the spreadsheet program.
    void exportThatCannotReadIsTold()
    {
        PasienFixture f;
        testing::RealDialogs real;
        f.pasien("P1", "Ani");
        patients::AaPasien* w = bukaDaftar();
        QVERIFY(w);
        testing::settle();
        QVERIFY(testing::openBoxes().isEmpty());
        f.rusakkan({"MASTERPASIEN"});
        eksporGagalDiberitahu(w, f,
                              core::pesanGagalBaca({core::DatabaseError::Damaged,
                                                    core::DatabaseError::summaryOf(core::DatabaseError::Damaged)}),
                              QStringLiteral("Data Tidak Dapat Dibaca"));
    }

    // The export onto a full disk: one box over the main window in the words of a write on a
    // full disk, naming the folder whose disk it is; nothing reaches the spreadsheet program.
    void exportOntoAFullDiskIsTold()
    {
        testing::DiskPenuh disk;
        if (!disk.ok())
            QSKIP(qPrintable(disk.alasan()));
        PasienFixture f;
        testing::RealDialogs real;
        f.pasien("P1", "Ani");
        const testing::FolderSementara sementara(disk.folder());
        patients::AaPasien* w = bukaDaftar();
        QVERIFY(w);
        eksporGagalDiberitahu(w, f,
                              QStringLiteral("Eksport gagal: Tempat penyimpanan sudah penuh.\r\nBeri ruang kosong pada "
                                             "disk yang penuh (%1), lalu coba lagi.")
                                  .arg(QDir(disk.folder()).canonicalPath()),
                              QStringLiteral("Gagal"));
    }

    // Edit while another program holds the file: one box over the main window says the
    // database is busy, and no patient dialog opens that could be typed into and saved over
    // the stored patient. Once the file is free, Edit opens the dialog on the patient.
    // The patient list on a server of the test's own that is halted, started again and
    // halted again while the list stays open, as a practice's server may be: each refresh
    // while it is halted empties the list and gets its box ("Server database tidak dapat
    // dihubungi"), over the main window, answered; started again, the refresh fills the list
    // without a box.
    void eachRefreshWhileTheServerIsHaltedIsTold()
    {
        auto server = std::make_unique<testing::ServerSementara>();
        const QString tanpa = server->mulaiBilaAdaServerUji();
        if (!tanpa.isEmpty())
            QSKIP(qPrintable(tanpa));
        // The fixtures' tables are made anew on this server, and dropped while it runs.
        testing::hapusSkemaServerUji();
        server->jadikanServerUji();
        {
            PasienFixture f(testing::Ujung::Server);
            QVERIFY(f.siap());
            for (const char* k : {"P1", "P2", "P3"})
                f.pasien(QString::fromLatin1(k), QStringLiteral("Pasien ") + QLatin1String(k));
            testing::RealDialogs nyata;
            patients::AaPasien* w = bukaDaftar();
            QVERIFY(w);
            testing::settle();
            QCOMPARE(w->model()->rowCount(), 3);
            controls::TombolKilau* refresh = w->tombol(QStringLiteral("CmdRefresh"));
            QVERIFY(refresh);
            for (int kali = 1; kali <= 2; ++kali) {
                QVERIFY(server->henti());
                emit refresh->Click();
                QMessageBox* box = testing::waitForBox();
                QVERIFY2(box, qPrintable(QStringLiteral("halt %1: no box").arg(kali)));
                QVERIFY2(box->text().startsWith(
                             QStringLiteral("Data tidak dapat dibaca.\r\n\r\nServer database tidak dapat dihubungi.")),
                         qPrintable(box->text()));
                QCOMPARE(testing::differs(box, box->text(), QStringLiteral("Data Tidak Dapat Dibaca"),
                                          QMessageBox::Warning, shell::FrmUtama::instance()),
                         QString());
                QCOMPARE(w->model()->rowCount(), 0);
                QVERIFY(testing::press(box, QStringLiteral("OK")));
                testing::settle();
                QVERIFY(testing::openBoxes().isEmpty());

                QVERIFY(server->lanjut());
                emit refresh->Click();
                testing::settle();
                QVERIFY(testing::openBoxes().isEmpty());
                QCOMPARE(w->model()->rowCount(), 3);
            }
            testing::closeMainWindow();
        }
        server.reset();
    }

    void editOnAHeldFileOpensNothing()
    {
        testing::BerkasDitahan tahan(300);
        PasienFixture f;
        testing::RealDialogs real;
        f.sql("INSERT INTO MASTERPASIEN (Kode, Nama, Alamat, Alergi, BiayaRegistrasi) "
              "VALUES ('P1', 'Ani', 'Jl. Mawar', 'Penisilin', '50000')");
        patients::AaPasien* w = bukaDaftar();
        QVERIFY(w);
        testing::settle();
        tahan.tahan(f.db);
        tahan.aksiBaru();
        w->edit();
        QMessageBox* box = nullptr;
        QCOMPARE(testing::kotakSibuk(tahan, shell::FrmUtama::instance(), box), QString());
        QCOMPARE(testing::openBoxes().size(), 1);
        QVERIFY(!w->dialogInput());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        testing::settle();
        QVERIFY(testing::openBoxes().isEmpty());
        QVERIFY(!w->dialogInput());
        QVERIFY(shell::utamaMenerimaMasukan());

        tahan.lepas();
        platform::beginAction();
        w->edit();
        QPointer<patients::AaPasienInput> d = w->dialogInput();
        QVERIFY(d);
        QCOMPARE(d->TxtNama->text(), QStringLiteral("Ani"));
        QCOMPARE(listwindow::teksMultibaris(d->TxtAlamat), QStringLiteral("Jl. Mawar"));
        QVERIFY(testing::openBoxes().isEmpty());
        d->close();
        QCOMPARE(f.nilai("SELECT Alergi FROM MASTERPASIEN").toString(), QStringLiteral("Penisilin"));
    }

    // Ctrl+E on the list while another desk holds the file, the operator typing on during the
    // wait (the window system hands those keys over at once after it). Typed into the search
    // box, they are all there, and then the one busy box comes over the main window, none of
    // them taken by it; no dialog opens. Ctrl+K closing the list during the wait: no box comes,
    // the operator has left what was to be read.
    void ctrlEOnAHeldFileKeepsTheKeysTyped_data()
    {
        QTest::addColumn<bool>("tutup");
        QTest::newRow("keys typed into the search box") << false;
        QTest::newRow("Ctrl+K closes the list") << true;
    }
    void ctrlEOnAHeldFileKeepsTheKeysTyped()
    {
        QFETCH(bool, tutup);
        testing::BerkasDitahan tahan(300);
        PasienFixture f;
        testing::RealDialogs real;
        f.sql("INSERT INTO MASTERPASIEN (Kode, Nama) VALUES ('P1', 'Ani')");
        QPointer<patients::AaPasien> w = bukaDaftar();
        QVERIFY(w);
        testing::settle();
        QLineEdit* cari = w->TxtCari();
        w->activateWindow();
        cari->setFocus();
        QTRY_VERIFY(cari->hasFocus());
        tahan.tahan(f.db);
        QCOMPARE(testing::tekanSelamaDitahan(tahan, cari, Qt::Key_E, Qt::ControlModifier), QString());
        if (tutup) {
            testing::tekanTanpaPutaran(cari, Qt::Key_K, Qt::ControlModifier);
            testing::settle();
            QVERIFY(testing::openBoxes().isEmpty());
            QVERIFY(!shell::modulTerbuka(QStringLiteral("pasien")));
            QCOMPARE(tahan.tungguHabis(), quint64(1));
            tahan.lepas();
            return;
        }
        testing::ketikTanpaPutaran(cari, QStringLiteral("ab"));
        QCOMPARE(cari->text(), QStringLiteral("ab"));
        QMessageBox* box = nullptr;
        QCOMPARE(testing::kotakSibuk(tahan, shell::FrmUtama::instance(), box), QString());
        QCOMPARE(testing::openBoxes().size(), 1);
        QCOMPARE(cari->text(), QStringLiteral("ab"));
        QVERIFY(!w->dialogInput());
        QCOMPARE(testing::jawabKotakSibuk(tahan, box), QString());
        QVERIFY(!w->dialogInput());
        QCOMPARE(cari->text(), QStringLiteral("ab"));
        tahan.lepas();
    }

    // Enter on "Simpan" of a new patient while another desk holds the file, and Enter again
    // during the wait, handed over at once after it: that Enter is the same press typed
    // again, which waits no more and tells nothing of its own, and never the answer to the
    // busy box, which comes only after it. One wait, one box; the dialog stays with what was
    // typed.
    void entrySaveWithEnterTypedDuringTheWait()
    {
        testing::BerkasDitahan tahan(300);
        PasienFixture f;
        testing::RealDialogs real;
        patients::AaPasien* w = bukaDaftar();
        QVERIFY(w);
        QPointer<patients::AaPasienInput> d = pasienBaruDiketik(w);
        QVERIFY(d);
        d->CmdSimpan->setFocus();
        QTRY_VERIFY(d->CmdSimpan->hasFocus());
        tahan.tahan(f.db);
        QCOMPARE(testing::tekanSelamaDitahan(tahan, d->CmdSimpan, Qt::Key_Return), QString());
        QVERIFY(testing::openBoxes().isEmpty());
        testing::tekanTanpaPutaran(d->CmdSimpan, Qt::Key_Return);
        QCOMPARE(tahan.tungguHabis(), quint64(1));
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QCOMPARE(testing::openBoxes().size(), 1);
        QCOMPARE(box->text(), core::pesanTulisSibuk());
        QCOMPARE(box->windowTitle(), QStringLiteral("Data Tidak Tersimpan"));
        QCOMPARE(testing::ownerOf(box), d.data());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        testing::settle();
        QVERIFY(testing::openBoxes().isEmpty());
        QCOMPARE(tahan.tungguHabis(), quint64(1));
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->TxtKode->text(), QStringLiteral("P7"));
        QCOMPARE(d->TxtNama->text(), QStringLiteral("Citra"));
        tahan.lepas();
        QCOMPARE(f.nilai("SELECT COUNT(*) FROM MASTERPASIEN").toInt(), 0);
    }

    // On a server whose patient table is an older database's (the place of birth in utf8mb3),
    // a place of birth typed with an emoji: the real box over the dialog says the data was not
    // saved and that the field the operator knows as "TTL" cannot hold that character, never
    // that a command could not run; the dialog keeps what was typed, and nothing is stored.
    void entryCharacterItsColumnCannotHold()
    {
        PasienFixture f(testing::Ujung::Server);
        if (!f.siap())
            QSKIP(TANPA_SERVER_UJI);
        f.sql("ALTER TABLE MASTERPASIEN MODIFY LahirTempat VARCHAR(250) CHARACTER SET utf8mb3");
        testing::RealDialogs real;
        patients::AaPasien* w = bukaDaftar();
        QVERIFY(w);
        QPointer<patients::AaPasienInput> d = pasienBaruDiketik(w);
        QVERIFY(d);
        d->TxtLahirTempat->setText(QStringLiteral("Solo \U0001F3E0"));
        QTest::mouseClick(d->CmdSimpan, Qt::LeftButton, {}, QPoint(5, 5));
        QMessageBox* box = testing::waitForBox();
        QCOMPARE(testing::differs(box,
                                  QStringLiteral("Data gagal disimpan!\nIsian \"TTL\" memuat karakter yang tidak dapat "
                                                 "disimpan oleh kolomnya di database ini (misalnya emoji)."),
                                  QStringLiteral("Gagal"), QMessageBox::Warning, d),
                 QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QTRY_COMPARE(QApplication::activeWindow(), d.data());
        QCOMPARE(d->TxtLahirTempat->text(), QStringLiteral("Solo \U0001F3E0"));
        QCOMPARE(f.hitung("MASTERPASIEN"), 0);
        d->close();
    }

    // A new patient saved while another desk holds the file: after the click's one wait the
    // real busy box stands over the entry dialog, never the box of a number taken; the
    // dialog stays with what was typed, and saves once the file is free.
    void entrySaveOnAHeldFile()
    {
        testing::BerkasDitahan tahan(300);
        PasienFixture f;
        testing::RealDialogs real;
        patients::AaPasien* w = bukaDaftar();
        QVERIFY(w);
        QPointer<patients::AaPasienInput> d = pasienBaruDiketik(w);
        QVERIFY(d);
        tahan.tahan(f.db);
        tahan.jamBaru();
        QTest::mouseClick(d->CmdSimpan, Qt::LeftButton, {}, QPoint(5, 5));
        QMessageBox* box = nullptr;
        QCOMPARE(testing::kotakSibuk(tahan, d, box, testing::Sibuk::Tulis), QString());
        QCOMPARE(testing::jawabKotakSibuk(tahan, box), QString());
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->TxtKode->text(), QStringLiteral("P7"));
        QCOMPARE(d->TxtNama->text(), QStringLiteral("Citra"));
        tahan.lepas();
        QCOMPARE(f.nilai("SELECT COUNT(*) FROM MASTERPASIEN").toInt(), 0);

        QTRY_COMPARE(QApplication::activeWindow(), d.data());
        QTest::mouseClick(d->CmdSimpan, Qt::LeftButton, {}, QPoint(5, 5));
        QMessageBox* berhasil = testing::waitForBox();
        QVERIFY(berhasil);
        QCOMPARE(berhasil->text(), QStringLiteral(" Data berhasil disimpan    "));
        QVERIFY(testing::press(berhasil, QStringLiteral("OK")));
        QTRY_VERIFY(!d);
        QCOMPARE(kode(*w), QStringList{"P7"});
    }

    // A stored allergy longer than the box's limit (the file's column takes any length; the
    // server's 250), its lines broken as another program left them (a bare LF) or as the
    // desktop does (CR LF): it shows whole, Enter and "N" typed at the end of its first line
    // are refused (each would lengthen it, a line break by as much as it will be stored), and
    // the save keeps it whole. Three characters taken away: the text, shortened, is stored
    // whole; only where that brings it within the limit (the server's, stored at exactly its
    // limit) the keys come in, the break stored in the text's own form. The file's text, still
    // past the limit, takes nothing new.
    void allergyLongerThanItsLimitStaysWhole_data() { testing::barisUjung(); }
    void allergyLongerThanItsLimitStaysWhole()
    {
        FIXTURE_UJUNG(PasienFixture, f);
        testing::RealDialogs real;
        const bool server = core::Koneksi().backend() == core::Backend::MariaDB;
        const QString pemisah = server ? QStringLiteral("\r\n") : QStringLiteral("\n");
        const int panjang = server ? 250 : 406;
        QString alergi = QStringLiteral("Penisilin");
        for (int i = 0; alergi.size() < panjang; ++i) {
            if (i % 40 == 0 && alergi.size() + pemisah.size() < panjang)
                alergi += pemisah;
            alergi += QChar(u'a' + i % 26);
        }
        f.pasien("P1", "Ani", {}, QDate(2024, 1, 2));
        f.sql("UPDATE MASTERPASIEN SET Alergi = ?", {alergi});
        patients::AaPasien* w = bukaDaftar();
        QVERIFY(w);
        QPointer<patients::AaPasienInput> d = bukaEdit(w);
        QVERIFY(d);
        const QString tampil = QString(alergi).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QCOMPARE(d->TxtAlergi->toPlainText(), tampil);

        // The cursor at the end of the allergy's first line.
        const auto diAkhirBarisPertama = [&d] {
            d->TxtAlergi->setFocus();
            QTextCursor c = d->TxtAlergi->textCursor();
            c.setPosition(int(QStringLiteral("Penisilin").size()));
            d->TxtAlergi->setTextCursor(c);
            return QTest::qWaitFor([&d] { return d->TxtAlergi->hasFocus(); });
        };
        QVERIFY(diAkhirBarisPertama());
        testing::ketik(d->TxtAlergi, QStringLiteral("\nN"));
        QCOMPARE(d->TxtAlergi->toPlainText(), tampil);
        QCOMPARE(simpanEdit(d), QString());
        QCOMPARE(f.nilai("SELECT Alergi FROM MASTERPASIEN").toString(), alergi);

        d = bukaEdit(w);
        QVERIFY(d);
        QVERIFY(diAkhirBarisPertama());
        for (int i = 0; i < 3; ++i)
            testing::tekan(d->TxtAlergi, Qt::Key_Backspace);
        testing::ketik(d->TxtAlergi, QStringLiteral("\nN"));
        QCOMPARE(simpanEdit(d), QString());
        QCOMPARE(f.nilai("SELECT Alergi FROM MASTERPASIEN").toString(),
                 QStringLiteral("Penisi") + (server ? pemisah + QStringLiteral("N") : QString()) + alergi.mid(9));
    }

    // The name at its limit. Filled by typing, two keys more refused: Ctrl+Z gives back the
    // name as it was before the typing. A flag typed or pasted where only one of its two code
    // points fits is refused whole: the name is never stored with half a flag.
    void nameAtItsLimit()
    {
        PasienFixture f;
        testing::RealDialogs real;
        f.pasien("P1", "Ani", {}, QDate(2024, 1, 2));
        patients::AaPasien* w = bukaDaftar();
        QVERIFY(w);
        QPointer<patients::AaPasienInput> d = bukaEdit(w);
        QVERIFY(d);
        d->TxtNama->setFocus();
        QTRY_VERIFY(d->TxtNama->hasFocus());
        d->TxtNama->end(false);
        QString huruf;
        for (int i = 0; i < 247; ++i)
            huruf += QChar(u'a' + i % 26);
        testing::ketik(d->TxtNama, huruf);
        QCOMPARE(d->TxtNama->text(), QStringLiteral("Ani") + huruf);
        testing::ketik(d->TxtNama, QStringLiteral("xy"));
        QCOMPARE(d->TxtNama->text(), QStringLiteral("Ani") + huruf);
        testing::tekan(d->TxtNama, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(d->TxtNama->text(), QStringLiteral("Ani"));

        const QString nama = QStringLiteral("Ani") + huruf.left(246);
        testing::ketik(d->TxtNama, huruf.left(246));
        const QString bendera = QStringLiteral("\U0001F1EE\U0001F1E9");
        ketikSatu(d->TxtNama, bendera);
        QCOMPARE(d->TxtNama->text(), nama);
        QGuiApplication::clipboard()->setText(bendera);
        testing::tekan(d->TxtNama, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(d->TxtNama->text(), nama);
        testing::ketik(d->TxtNama, QStringLiteral("b"));
        QCOMPARE(simpanEdit(d), QString());
        QCOMPARE(f.nilai("SELECT Nama FROM MASTERPASIEN").toString(), nama + QStringLiteral("b"));
    }

    // A patient whose name and address were changed at another desk since the dialog opened:
    // the save that changes them is refused over the dialog, naming both fields by their
    // captions, and the dialog stays open with what was typed; the other desk's change stays.
    void editOfAPatientChangedMeanwhile()
    {
        PasienFixture f;
        testing::RealDialogs real;
        f.pasien("P1", "Ani", "Jl. Mawar", QDate(2024, 1, 2));
        patients::AaPasien* w = bukaDaftar();
        QVERIFY(w);
        QPointer<patients::AaPasienInput> d = editAktif(w);
        QVERIFY(d);
        f.sambunganLain()->execute(
            QStringLiteral("UPDATE MASTERPASIEN SET Nama = 'Ani Rahayu', Alamat = 'Jl. Melati', Kode = 'p1'"));
        d->TxtNama->setText(QStringLiteral("Ani Lestari"));
        d->TxtAlamat->setPlainText(QStringLiteral("Jl. Mawar 5"));
        d->TxtLahirTanggal->setDate(QDate(1990, 5, 6));
        QMetaObject::invokeMethod(d->CmdSimpanEdit, "Click");
        QMessageBox* box = testing::waitForBox();
        QCOMPARE(testing::differs(box,
                                  QStringLiteral("Data pasien ini sudah diubah di tempat lain sejak dibuka. Tutup lalu "
                                                 "buka kembali untuk mengedit.\nIsian yang diubah di tempat lain: "
                                                 "\"Nama\", \"Alamat\"."),
                                  QStringLiteral("Gagal"), QMessageBox::Warning, d),
                 QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->TxtNama->text(), QStringLiteral("Ani Lestari"));
        QCOMPARE(d->TxtAlamat->toPlainText(), QStringLiteral("Jl. Mawar 5"));
        QCOMPARE(f.nilai("SELECT Nama FROM MASTERPASIEN").toString(), QStringLiteral("Ani Rahayu"));
        QCOMPARE(f.nilai("SELECT Alamat FROM MASTERPASIEN").toString(), QStringLiteral("Jl. Melati"));
        QVERIFY(f.nilai("SELECT LahirTanggal FROM MASTERPASIEN").isNull());
        d->close();
    }

    // Two desks on one patient: desk 1 saves a note while desk 2's dialog is open, then desk 2
    // adds to the address with the keys and saves. The save goes through, told over the
    // dialog, and both desks' changes stay.
    void editOfAPatientAtTwoDesks()
    {
        PasienFixture f;
        testing::RealDialogs real;
        f.pasien("P1", "Ani", "Jl. Mawar", QDate(2024, 1, 2));
        f.sql(QStringLiteral("UPDATE MASTERPASIEN SET LahirTanggal = ?"), {QDate(1990, 5, 6)});
        patients::AaPasien* w = bukaDaftar();
        QVERIFY(w);
        QPointer<patients::AaPasienInput> d = editAktif(w);
        QVERIFY(d);
        f.sambunganLain()->execute(
            QStringLiteral("UPDATE MASTERPASIEN SET Keterangan = 'alergi debu' WHERE Kode = 'P1'"));
        d->TxtAlamat->setFocus();
        QTest::keyClick(d->TxtAlamat, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(d->TxtAlamat, QStringLiteral(" no. 5"));
        QMetaObject::invokeMethod(d->CmdSimpanEdit, "Click");
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral(" Data berhasil disimpan    "));
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QTRY_VERIFY(!d);
        QCOMPARE(f.nilai("SELECT Alamat FROM MASTERPASIEN").toString(), QStringLiteral("Jl. Mawar no. 5"));
        QCOMPARE(f.nilai("SELECT Keterangan FROM MASTERPASIEN").toString(), QStringLiteral("alergi debu"));
        QCOMPARE(f.nilai("SELECT Nama FROM MASTERPASIEN").toString(), QStringLiteral("Ani"));
    }
};

QTEST_MAIN(TestDialogNyata)
#include "test_dialognyata.moc"
