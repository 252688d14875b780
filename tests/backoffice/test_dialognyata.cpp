// The back office's database copy and server dump inside the main window of the second
// layout, with the real save dialog and message boxes: once a name is chosen, the messages
// follow over the main window one after the other and the work is done.

#include "fixture.h"

#include "backoffice/backoffice.h"
#include "backoffice/backupdatabase.h"
#include "backoffice/frmbackoffice.h"
#include "backoffice/frmbarcode.h"
#include "backoffice/frmkartuanggota.h"
#include "backoffice/frmkatalog.h"
#include "controls/tombolkilau.h"
#include "core/globals.h"
#include "core/sqlcipherdatabase.h"
#include "shell/dialog.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "support/berkasditahan.h"
#include "support/diskpenuh.h"
#include "support/ketikan.h"
#include "support/kotaksibuk.h"
#include "support/mainwindow.h"
#include "support/realdialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace kliniva;
using testing::BackOfficeFixture;

namespace {

backoffice::FrmBackOffice* bukaBackOffice()
{
    backoffice::pasangBackOffice();
    return testing::openModule<backoffice::FrmBackOffice>(QStringLiteral("backoffice"), true);
}

// Answers the boxes that come one after the other with OK: their texts, and whether each
// stood over the main window.
QStringList jawabSemua(int jumlah)
{
    QStringList teks;
    for (int i = 0; i < jumlah; ++i) {
        QMessageBox* box = testing::waitForBox();
        if (!box)
            break;
        teks << box->text();
        if (testing::ownerOf(box) != shell::FrmUtama::instance())
            teks << QStringLiteral("<not over the main window>");
        testing::press(box, QStringLiteral("OK"));
    }
    return teks;
}

// The member card inside the main window of the second layout, its header box with the
// keyboard; nullptr when it did not open.
backoffice::FrmKartuAnggota* bukaKartu()
{
    backoffice::pasangBackOffice();
    auto* w = testing::openModule<backoffice::FrmKartuAnggota>(backoffice::kunciKartu(), true);
    if (!w)
        return nullptr;
    w->txtHeader()->setFocus();
    return QTest::qWaitFor([w] { return QApplication::focusWidget() == w->txtHeader(); }) ? w : nullptr;
}

// The member card open in the main window, "S" typed into its header while another desk held
// the file, and the real busy box over the main window answered with OK: the header is not
// stored. `salah` is empty when it went so, else what did not.
struct KartuTidakTersimpan {
    testing::BerkasDitahan lain;
    BackOfficeFixture f;
    testing::RealDialogs real;
    QPointer<backoffice::FrmKartuAnggota> jendela = bukaKartu();
    QString salah = ketikSaatDitahan();

private:
    QString ketikSaatDitahan()
    {
        if (!jendela)
            return QStringLiteral("the member card did not open");
        lain.tahan(f.db);
        lain.aksiBaru();
        testing::ketikTanpaPutaran(jendela->txtHeader(), QStringLiteral("S"));
        QMessageBox* box = nullptr;
        if (QString kotak = testing::kotakSibuk(lain, shell::FrmUtama::instance(), box, testing::Sibuk::Tulis);
            !kotak.isEmpty())
            return kotak;
        return testing::jawabKotakSibuk(lain, box, testing::JawabDengan::KlikOk);
    }
};

} // namespace

class TestDialogNyata : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        testing::closeMainWindow();
        backoffice::cariProgramDump = nullptr;
    }

    // The member card's header typed while another desk holds the file: the keys typed
    // during the first key's wait reach the header box before the one busy box (over the
    // main window); the box's text is marked as not stored until the save tried every second
    // stores it, once the file is free.
    void cardHeaderTypedOnAHeldFile()
    {
        testing::BerkasDitahan lain;
        BackOfficeFixture f;
        testing::RealDialogs real;
        auto* w = bukaKartu();
        QVERIFY(w);
        lain.tahan(f.db);
        lain.aksiBaru();
        testing::ketikTanpaPutaran(w->txtHeader(), QStringLiteral("S"));
        // The event loop's next round: first what was posted meanwhile, then the keys that the
        // window system kept while the program waited.
        QCoreApplication::sendPostedEvents();
        testing::ketikTanpaPutaran(w->txtHeader(), QStringLiteral("MA"));
        QMessageBox* box = nullptr;
        QCOMPARE(testing::kotakSibuk(lain, shell::FrmUtama::instance(), box, testing::Sibuk::Tulis), QString());
        QCOMPARE(w->txtHeader()->toPlainText(), QStringLiteral("SMA"));
        QVERIFY(w->keteranganHeader()->isVisible());
        QCOMPARE(testing::jawabKotakSibuk(lain, box, testing::JawabDengan::KlikOk), QString());
        lain.lepas();
        QTRY_VERIFY(!w->keteranganHeader()->isVisible());
        QCOMPARE(f.nilai(QStringLiteral("SELECT Nilai1 FROM PENGATURAN WHERE Jenis = 'Kartu'")).toString(),
                 QStringLiteral("SMA"));
        QVERIFY(testing::openBoxes().isEmpty());
    }

    // "Keluar" of the member card with its header not stored while another desk holds the
    // file: after the press's one wait the real question stands over the main window, No its
    // default and Esc's answer; Esc keeps the window open with its text, which "Keluar"
    // stores once the file is free.
    void cardExitWithTheHeaderNotStored()
    {
        KartuTidakTersimpan kartu;
        QCOMPARE(kartu.salah, QString());
        auto& [lain, f, real, jendela, salah] = kartu;
        backoffice::FrmKartuAnggota* w = jendela;

        lain.jamBaru();
        QTest::mouseClick(w->cmdKeluar(), Qt::LeftButton);
        QMessageBox* tanya = testing::waitForBox(std::max(4 * lain.tungguMs(), 30000));
        QVERIFY(tanya);
        QCOMPARE(lain.tungguHabis(), quint64(1));
        QCOMPARE(testing::differs(tanya,
                                  QStringLiteral("Header kartu belum tersimpan:\r\n")
                                      + core::DatabaseError(core::DatabaseError::Busy, {}).message()
                                      + QStringLiteral("\r\n\r\nKeluar tanpa menyimpan header kartu ?"),
                                  QStringLiteral("Konfirmasi"), QMessageBox::Question, shell::FrmUtama::instance(),
                                  {"Yes", "No"}),
                 QString());
        QCOMPARE(tanya->defaultButton()->text().remove('&'), QStringLiteral("No"));
        QTest::keyClick(tanya, Qt::Key_Escape);
        QTRY_VERIFY(testing::openBoxes().isEmpty());
        QVERIFY(jendela && jendela->isVisible());
        QCOMPARE(w->txtHeader()->toPlainText(), QStringLiteral("S"));
        QVERIFY(w->keteranganHeader()->isVisible());
        lain.lepas();
        QCOMPARE(f.hitung(QStringLiteral("PENGATURAN")), 0);

        lain.jamBaru();
        QTest::mouseClick(w->cmdKeluar(), Qt::LeftButton);
        QTRY_VERIFY(!jendela || !jendela->isVisible());
        QCOMPARE(f.nilai(QStringLiteral("SELECT Nilai1 FROM PENGATURAN WHERE Jenis = 'Kartu'")).toString(),
                 QStringLiteral("S"));
        QVERIFY(testing::openBoxes().isEmpty());
    }

    // "Keluar" of the member card with its header not stored, another desk having stored a
    // header of its own since: the real question over the main window says that the header
    // was changed there, naming the field; Yes closes the window, and that desk's header stays.
    void cardExitAfterTheHeaderChangedElsewhere()
    {
        KartuTidakTersimpan kartu;
        QCOMPARE(kartu.salah, QString());
        auto& [lain, f, real, jendela, salah] = kartu;
        backoffice::FrmKartuAnggota* w = jendela;
        lain.lepas();
        f.sambunganLain()->execute(QStringLiteral("INSERT INTO PENGATURAN (Jenis, Nilai1) VALUES ('Kartu', 'SMA 9')"));

        lain.aksiBaru();
        QTest::mouseClick(w->cmdKeluar(), Qt::LeftButton);
        QMessageBox* tanya = testing::waitForBox();
        QVERIFY(tanya);
        QCOMPARE(testing::differs(tanya,
                                  QStringLiteral("Header kartu belum tersimpan:\r\nHeader kartu ini sudah diubah di "
                                                 "tempat lain sejak dibuka. Tutup lalu buka kembali untuk mengedit.\n"
                                                 "Isian yang diubah di tempat lain: \"Header kartu\".\r\n\r\nKeluar "
                                                 "tanpa menyimpan header kartu ?"),
                                  QStringLiteral("Konfirmasi"), QMessageBox::Question, shell::FrmUtama::instance(),
                                  {"Yes", "No"}),
                 QString());
        QVERIFY(testing::press(tanya, QStringLiteral("Yes")));
        QTRY_VERIFY(!jendela || !jendela->isVisible());
        QCOMPARE(f.nilai(QStringLiteral("SELECT Nilai1 FROM PENGATURAN WHERE Jenis = 'Kartu'")).toString(),
                 QStringLiteral("SMA 9"));
        QVERIFY(testing::openBoxes().isEmpty());
    }

    // The catalogue searched while another desk holds the file: one box over the main window
    // says busy, besides the note above the list; answered, nothing more waits or tells.
    void catalogueSearchOnAHeldFile()
    {
        testing::BerkasDitahan lain;
        BackOfficeFixture f;
        testing::RealDialogs real;
        f.sql(QStringLiteral("CREATE TABLE MASTERBARANG (Kode TEXT, Judul TEXT, Pengarang TEXT, Penerbit TEXT, DDC TEXT, "
                             "ISBN TEXT, Rak TEXT, Keterangan TEXT, Jumlah TEXT)"));
        backoffice::pasangBackOffice();
        auto* w = testing::openModule<backoffice::FrmKatalog>(QStringLiteral("katalog"), true);
        QVERIFY(w);
        lain.tahan(f.db);
        lain.aksiBaru();
        emit w->cmdSemua()->Click();
        QMessageBox* box = nullptr;
        QCOMPARE(testing::kotakSibuk(lain, shell::FrmUtama::instance(), box), QString());
        QCOMPARE(testing::jawabKotakSibuk(lain, box), QString());
        QVERIFY(!w->keteranganTabel()->isHidden());
        lain.lepas();
    }

    void databaseCopyWithAChosenName()
    {
        BackOfficeFixture f;
        testing::RealDialogs real;
        f.sql(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama) VALUES ('P1', 'Ani')"));
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("salinan.mdb"));
        backoffice::FrmBackOffice* w = bukaBackOffice();
        QVERIFY(w);
        QMetaObject::invokeMethod(w->tombol(QStringLiteral("CmdBackUpDatabase")), "Click");
        QFileDialog* simpan = testing::waitForFileDialog();
        QVERIFY(simpan);
        QCOMPARE(simpan->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(testing::ownerOf(simpan), shell::FrmUtama::instance());
        QVERIFY(testing::choose(simpan, target));

        QMessageBox* pertama = testing::waitForBox();
        QVERIFY(pertama);
        QCOMPARE(pertama->windowTitle(), core::identitas.JudulProgram);
        QCOMPARE(jawabSemua(3), (QStringList{core::LokasiDatabase, target, "Database berhasil dibackup"}));
        QVERIFY(testing::openBoxes().isEmpty());
        core::SqlCipherDatabase salinan;
        salinan.open(target, f.db.password());
        QCOMPARE(salinan.scalar(QStringLiteral("SELECT Nama FROM MASTERPASIEN")).toString(), QStringLiteral("Ani"));
    }

    // "Backup Database" onto a full disk: after the two boxes that name the database and the
    // target, the failure with its cause, as a write on a full disk tells it, over the main
    // window; nothing is left at the target.
    void databaseCopyOntoAFullDisk()
    {
        testing::DiskPenuh disk;
        if (!disk.ok())
            QSKIP(qPrintable(disk.alasan()));
        BackOfficeFixture f;
        testing::RealDialogs real;
        const QStringList sebelum = QDir(disk.folder()).entryList(QDir::Files | QDir::Hidden);
        const QString target = disk.folder() + QStringLiteral("/salinan.mdb");
        backoffice::FrmBackOffice* w = bukaBackOffice();
        QVERIFY(w);
        QMetaObject::invokeMethod(w->tombol(QStringLiteral("CmdBackUpDatabase")), "Click");
        QVERIFY(testing::choose(testing::waitForFileDialog(), target));
        QCOMPARE(jawabSemua(3),
                 (QStringList{core::LokasiDatabase, target,
                              "Backup belum berhasil dikerjakan\r\nsalinan gagal dibuat: Tempat "
                              "penyimpanan database sudah penuh."}));
        QVERIFY(testing::openBoxes().isEmpty());
        QCOMPARE(QDir(disk.folder()).entryList(QDir::Files | QDir::Hidden), sebelum);
    }

    // "Backup Database" while another desk holds the file: Enter on the box that names the
    // target starts the copy, which waits for the file. The failure, with its reason, comes
    // only after the keys typed during that wait (an Enter among them would answer a box
    // that came first unread), over the main window; nothing is left at the target. The
    // button pressed again during the wait (Enter and Space on it, a click) starts no second
    // backup: no file dialog comes before the failure, nor after it.
    void databaseCopyOfAHeldFile()
    {
        testing::BerkasDitahan lain;
        BackOfficeFixture f;
        testing::RealDialogs real;
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("salinan.mdb"));
        backoffice::FrmBackOffice* w = bukaBackOffice();
        QVERIFY(w);
        controls::TombolKilau* backup = w->tombol(QStringLiteral("CmdBackUpDatabase"));
        QTest::mouseClick(backup, Qt::LeftButton);
        QVERIFY(testing::choose(testing::waitForFileDialog(), target));
        QCOMPARE(jawabSemua(1), QStringList{core::LokasiDatabase});
        QMessageBox* tujuan = testing::waitForBox();
        QVERIFY(tujuan);
        QCOMPARE(tujuan->text(), target);
        lain.tahan(f.db);
        QCOMPARE(testing::tekanSelamaDitahan(lain, tujuan, Qt::Key_Return), QString());
        // Typed during the wait: a key, and the button pressed again.
        testing::tekanTanpaPutaran(w, Qt::Key_X);
        testing::tekanLagi(backup);
        QMessageBox* gagal = nullptr;
        QCOMPARE(testing::kotakBackupSibuk(shell::FrmUtama::instance(), gagal), QString());
        lain.lepas();
        QVERIFY(testing::press(gagal, QStringLiteral("OK")));
        testing::settle();
        QVERIFY(testing::openBoxes().isEmpty());
        QVERIFY(testing::openFileDialogs().isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // The outcome of a dump whose largest statement the server takes, and of one holding a
    // row larger than that, which is told in the same box with the size a restore needs.
    void serverDumpWithAChosenName_data()
    {
        QTest::addColumn<qint64>("baris"); // the packet of the dump's row statement
        QTest::addColumn<QString>("hasil");
        QTest::newRow("rows the server takes") << qint64(1000) << "berhasil";
        QTest::newRow("a row larger than the server takes")
            << qint64(20 * 1024 * 1024)
            << "berhasil\n\nPerhatian: dump ini memuat baris sebesar 20,0 MB, lebih besar dari yang diterima server "
               "ini (max_allowed_packet 16,0 MB). Untuk memulihkannya, server tujuan harus diatur dengan "
               "max_allowed_packet=20M atau lebih, dan program pemulihannya dijalankan dengan batas yang sama "
               "(mariadb --max-allowed-packet=20M).";
    }
    void serverDumpWithAChosenName()
    {
        QFETCH(qint64, baris);
        QFETCH(QString, hasil);
        BackOfficeFixture f;
        testing::RealDialogs real;
        backoffice::cariProgramDump = [] { return QStringLiteral("/usr/bin/mysqldump"); };
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("dump.sql"));
        backoffice::FrmBackOffice* w = bukaBackOffice();
        QVERIFY(w);
        QMetaObject::invokeMethod(w->tombol(QStringLiteral("TombolKilau1")), "Click");
        QVERIFY(testing::choose(testing::waitForFileDialog(), target));
        // The program and the command are shown before the dump runs; its outcome after it ended.
        const QStringList teks = jawabSemua(2);
        QCOMPARE(teks.size(), 2);
        QCOMPARE(teks.at(0), QStringLiteral("/usr/bin/mysqldump"));
        QVERIFY2(teks.at(1).contains(QStringLiteral("> ")) && teks.at(1).contains(target), qPrintable(teks.at(1)));
        QCOMPARE(f.platform.launcher.started, QStringList{"/usr/bin/mysqldump"});
        QCOMPARE(f.platform.launcher.runs.size(), size_t(1));
        auto& dump = f.platform.launcher.runs.front();
        const QByteArray kepala = "INSERT INTO x VALUES ('";
        dump.output("CREATE TABLE x (k LONGBLOB);\n" + kepala + QByteArray(baris - kepala.size() - 3, 'x')
                    + "');\n-- Dump completed on 2026-12-14  9:30:01\n");
        platform::Launcher::Ended akhir;
        akhir.started = true;
        akhir.exitCode = 0;
        dump.finished(akhir);
        QCOMPARE(jawabSemua(1), QStringList{hasil});
        QVERIFY(QFile::exists(target));
        QVERIFY(testing::openBoxes().isEmpty());
        backoffice::cariProgramDump = nullptr;
    }

    // The member card's and the barcode sheet's printouts the printer refuses: told over
    // the main window they are in, which takes input again after the answer.
    void printRefused_data()
    {
        QTest::addColumn<bool>("kartu");
        QTest::newRow("member card") << true;
        QTest::newRow("barcode") << false;
    }
    void printRefused()
    {
        QFETCH(bool, kartu);
        BackOfficeFixture f;
        testing::RealDialogs real;
        f.printer.fail = true;
        QVERIFY(bukaBackOffice());
        QWidget* w = shell::bukaModul(kartu ? backoffice::kunciKartu() : backoffice::kunciBarcode());
        QVERIFY(w);
        testing::settle();
        if (kartu)
            qobject_cast<backoffice::FrmKartuAnggota*>(w)->cetak();
        else
            QMetaObject::invokeMethod(qobject_cast<backoffice::FrmBarcode*>(w)->cmdCetak(1), "Click");
        QMessageBox* box = testing::waitForBox();
        QCOMPARE(testing::differs(box, QStringLiteral("Gagal mencetak: ") + f.printer.failReason,
                                  QStringLiteral("Cetak"), QMessageBox::Warning, shell::FrmUtama::instance()),
                 QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QVERIFY(testing::openBoxes().isEmpty());
        QVERIFY(shell::utamaMenerimaMasukan());
    }

    // The member card's header stored at another desk since the window read it: the
    // keystroke's save is refused over the main window, once; that desk's header stays.
    void cardHeaderChangedElsewhere()
    {
        BackOfficeFixture f;
        testing::RealDialogs real;
        f.sql(QStringLiteral("INSERT INTO PENGATURAN (Jenis, Nilai1) VALUES ('Kartu', 'SMA 1')"));
        QVERIFY(bukaBackOffice());
        auto* w = qobject_cast<backoffice::FrmKartuAnggota*>(shell::bukaModul(backoffice::kunciKartu()));
        QVERIFY(w);
        testing::settle();
        QCOMPARE(w->txtHeader()->toPlainText(), QStringLiteral("SMA 1"));
        f.sambunganLain()->execute(QStringLiteral("UPDATE PENGATURAN SET Nilai1 = 'SMA 2' WHERE Jenis = 'Kartu'"));
        w->txtHeader()->setFocus();
        QTest::keyClick(w->txtHeader(), Qt::Key_X);
        QMessageBox* box = testing::waitForBox();
        QCOMPARE(
            testing::differs(box,
                             QStringLiteral("Header kartu ini sudah diubah di tempat lain sejak dibuka. Tutup lalu "
                                            "buka kembali untuk mengedit.\nIsian yang diubah di tempat lain: "
                                            "\"Header kartu\"."),
                             QStringLiteral("Gagal"), QMessageBox::Warning, shell::FrmUtama::instance()),
            QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QTest::keyClick(w->txtHeader(), Qt::Key_Y);
        testing::settle();
        QVERIFY(testing::openBoxes().isEmpty());
        QCOMPARE(f.nilai(QStringLiteral("SELECT Nilai1 FROM PENGATURAN WHERE Jenis = 'Kartu'")).toString(),
                 QStringLiteral("SMA 2"));
        QVERIFY(shell::utamaMenerimaMasukan());
    }

    // "Ubah Walpaper": the picture chosen in the real file dialog over the main window
    // replaces the wallpaper in the program folder.
    void wallpaperFromTheRealFileDialog()
    {
        BackOfficeFixture f;
        testing::RealDialogs real;
        QTemporaryDir dir;
        const QString png = testing::writePicture(dir.filePath(QStringLiteral("taman.png")));
        QVERIFY(!testing::readFile(png).isEmpty());
        backoffice::FrmBackOffice* w = bukaBackOffice();
        QVERIFY(w);
        QMetaObject::invokeMethod(w->tombol(QStringLiteral("CmdWallpaper")), "Click");
        QFileDialog* pilih = testing::waitForFileDialog();
        QVERIFY(pilih);
        QCOMPARE(testing::ownerOf(pilih), shell::FrmUtama::instance());
        QVERIFY(testing::choose(pilih, png));
        QCOMPARE(testing::readFile(f.platform.folder.file(QStringLiteral("wallpaper.jpg"))), testing::readFile(png));
        QVERIFY(testing::openBoxes().isEmpty());
    }
};

QTEST_MAIN(TestDialogNyata)
#include "test_dialognyata.moc"
