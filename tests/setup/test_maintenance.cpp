// The maintenance dialog: clearing whole tables, and the hidden backup and restore.

#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/dbfiles.h"
#include "core/globals.h"
#include "core/maintenance.h"
#include "core/sqlcipherdatabase.h"
#include "platform/doubles.h"
#include "setup/frmpengaturandbhapus.h"
#include "support/berkasditahan.h"
#include "support/databasefixture.h"
#include "support/diskpenuh.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>

#include <optional>

using namespace kliniva;
using setup::FrmPengaturanDBHapus;
using core::Pembersihan;

namespace {

// Returns the row count of a table through whatever core::Koneksi() gives at the time, so after a
// restore or reopen it reads the new connection. The table name is joined into the SQL text, not
// bound.
int count(const QString& table)
{
    return core::Koneksi().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

// Puts three rows into each of the five tables that the clearing tests look at, so each starts at
// 3 and all five together at 15. Clearing one table therefore leaves 12 in the others.
void fill()
{
    core::Database& db = core::Koneksi();
    for (int i = 1; i <= 3; ++i) {
        db.execute(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama) VALUES (?, ?)"),
                   {QStringLiteral("PSN%1").arg(i), QStringLiteral("Pasien %1").arg(i)});
        // Visits point at patients PSN1 to PSN3 and share their TRS numbers with the cash rows
        // below.
        db.execute(QStringLiteral("INSERT INTO TRANSAKSILAYANAN (Faktur, PasienKode) VALUES (?, ?)"),
                   {QStringLiteral("TRS%1").arg(i), QStringLiteral("PSN%1").arg(i)});
        db.execute(QStringLiteral("INSERT INTO MASTERDIAGNOSIS (Kode, Nama) VALUES (?, ?)"),
                   {QStringLiteral("D%1").arg(i), QStringLiteral("Diagnosis %1").arg(i)});
        db.execute(QStringLiteral("INSERT INTO KAS (Faktur, Pemasukan) VALUES (?, '1000')"), {QStringLiteral("TRS%1").arg(i)});
        // The same name goes in three times, and count() expects three rows, so this table takes
        // repeated names.
        db.execute(QStringLiteral("INSERT INTO LOGLOGIN (NAMA) VALUES (?)"), {QStringLiteral("admin")});
    }
}

} // namespace

// Each slot runs on a fresh temporary database: init builds, opens and fills it, and cleanup drops
// the global connection before the file goes.
class TestMaintenance : public QObject {
    Q_OBJECT

private:
    // Owns one test's database file. cleanup resets it only after the global connection is gone,
    // so that connection never points at a removed file.
    std::unique_ptr<testing::TempDatabase> file_;

private slots:
    void init()
    {
        file_ = std::make_unique<testing::TempDatabase>();
        file_->createSchema();
        // BukaKoneksi takes no arguments and reads these two globals, so both are set before it is
        // called.
        core::identitas.JenisDatabase = QStringLiteral("access");
        core::LokasiDatabase = file_->path();
        core::BukaKoneksi();
        // fill writes through core::Koneksi(), so it has to follow BukaKoneksi.
        fill();
    }
    void cleanup()
    {
        // Drops the connection first; resetting file_ then removes a file that nothing holds open.
        core::gantiKoneksi(nullptr);
        file_.reset();
    }

    void layout()
    {
        FrmPengaturanDBHapus d;
        QVERIFY(!d.windowTitle().isEmpty() && d.windowTitle().trimmed().isEmpty()); // shown empty
        // The dialog has a fixed size.
        QCOMPARE(d.size(), QSize(443, 299));
        QCOMPARE(d.Label1->text(), QStringLiteral("Pengaturan Database"));
        QCOMPARE(d.Label5->text(), QStringLiteral("Clear Database"));
        QCOMPARE(d.CmdClose->Caption(), QStringLiteral("Close"));
        const QList<QPair<controls::LabelTautan*, QString>> links{
            {d.A1, "Hapus Data PASIEN"},           {d.A2, "Hapus Data TRANSAKSI LAYANAN"}, {d.A3, "Hapus Data Diagnosis"},
            {d.A4, "Hapus Data Pendapatan DENDA"}, {d.A5, "Hapus Data KAS"},               {d.A6, "Hapus Data LogLogin"}};
        for (const auto& l : links) {
            QCOMPARE(l.first->text(), l.second);
            // Every link, hidden or not, shows the pointing-hand cursor.
            QCOMPARE(l.first->cursor().shape(), Qt::PointingHandCursor);
        }
        // isVisible is false for any widget whose window is not shown, so the visibility checks
        // below need show().
        d.show();
        QVERIFY(d.A1->isVisible() && d.A2->isVisible() && d.A3->isVisible());
        // The last three links and both buttons stay hidden. The backup and restore tests below
        // reach those functions by calling them directly.
        QVERIFY(!d.A4->isVisible() && !d.A5->isVisible() && !d.A6->isVisible());
        QVERIFY(!d.CmdBackup->isVisible() && !d.Command2->isVisible());
    }

    // Each row gives the choice, its table, and the exact question and success texts. The texts
    // are compared whole, so their trailing spaces count.
    void clearing_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("success");
        QTest::newRow("patients") << int(Pembersihan::Pasien) << "MASTERPASIEN" << "Hapus seluruh Data PASIEN ?   "
                                  << "Proses hapus Data PASIEN berhasil dilaksanakan    ";
        QTest::newRow("visits") << int(Pembersihan::TransaksiLayanan) << "TRANSAKSILAYANAN"
                                << "Hapus seluruh Data TRANSAKSI LAYANAN ?   "
                                << "Proses hapus Data TRANSAKSI LAYANAN berhasil dilaksanakan    ";
        // For diagnoses the success text leaves out the table name.
        QTest::newRow("diagnoses, no name") << int(Pembersihan::Diagnosis) << "MASTERDIAGNOSIS"
                                            << "Hapus seluruh Data Diagnosis ?   "
                                            << "Proses hapus Data berhasil dilaksanakan    ";
        QTest::newRow("cash book") << int(Pembersihan::Kas) << "KAS" << "Hapus seluruh Data KAS ?   "
                                   << "Proses hapus Data KAS berhasil dilaksanakan    ";
        QTest::newRow("log") << int(Pembersihan::LogLogin) << "LOGLOGIN" << "Hapus seluruh Data LOG LOGIN ?   "
                             << "Proses hapus Data LOG LOGIN berhasil dilaksanakan    ";
    }
    // Runs three passes on one dialog: declined, accepted on a full table, and accepted on the
    // table that is now empty.
    void clearing()
    {
        QFETCH(int, which);
        QFETCH(QString, table);
        QFETCH(QString, question);
        QFETCH(QString, success);
        // The scoped platform records every message box and answers from messages.script in order.
        // An unscripted question gets the default answer.
        platform::testing::ScopedPlatform platform;
        FrmPengaturanDBHapus d;

        // No (the default) changes nothing and shows nothing more.
        d.hapus(Pembersihan(which));
        // A declined question is the only message, and the table keeps its three rows.
        QCOMPARE(platform.messages.shown.size(), size_t(1));
        QCOMPARE(platform.messages.shown[0].text, question);
        QCOMPARE(platform.messages.shown[0].style, 308);
        QCOMPARE(platform.messages.shown[0].title, QStringLiteral("Peringatan"));
        QCOMPARE(count(table), 3);

        platform.messages.shown.clear();
        // A single Yes covers the question. The success message needs no scripted answer.
        platform.messages.script = {platform::AnswerYes};
        d.hapus(Pembersihan(which));
        QCOMPARE(count(table), 0);
        QCOMPARE(platform.messages.shown.size(), size_t(2));
        QCOMPARE(platform.messages.shown[1].text, success);
        QCOMPARE(platform.messages.shown[1].style, 64);
        QCOMPARE(platform.messages.shown[1].title, QStringLiteral("Berhasil"));
        // Nothing else changes.
        const int others = count(QStringLiteral("MASTERPASIEN")) + count(QStringLiteral("TRANSAKSILAYANAN"))
                         + count(QStringLiteral("MASTERDIAGNOSIS")) + count(QStringLiteral("KAS"))
                         + count(QStringLiteral("LOGLOGIN"));
        // Twelve is 15 minus the 3 just cleared, so every other table still has its three rows.
        QCOMPARE(others, 12);

        // An empty table: the question, then at once the success message.
        platform.messages.shown.clear();
        platform.messages.script = {platform::AnswerYes};
        // Clearing a table with no rows counts as success, not as a failure that asks again.
        d.hapus(Pembersihan(which));
        QCOMPARE(platform.messages.shown.size(), size_t(2));
        QCOMPARE(platform.messages.shown[1].text, success);
    }

    void linkClickAsks()
    {
        platform::testing::ScopedPlatform platform;
        FrmPengaturanDBHapus d;
        d.show();
        // A real click on a shown link reaches the same question as hapus(Diagnosis). With no
        // script, the answer is the default.
        QTest::mouseClick(d.A3, Qt::LeftButton);
        QCOMPARE(platform.messages.lastText(), QStringLiteral("Hapus seluruh Data Diagnosis ?   "));
    }

    // A clearing that fails deletes nothing, says so, and asks again until the operator says No.
    void failureIsAllOrNothingAndAsksAgain()
    {
        // The trigger aborts only the delete of PSN2. Three rows still being there afterwards
        // shows that any rows deleted before it were undone with it.
        core::Koneksi().execute(QStringLiteral(
            "CREATE TRIGGER keep_psn2 BEFORE DELETE ON MASTERPASIEN WHEN old.Kode = 'PSN2' BEGIN SELECT RAISE(ABORT, 'kept'); END"));
        platform::testing::ScopedPlatform platform;
        // Two rounds of Yes to the question and Ok to the retry notice. The third question has no
        // scripted answer, gets the default No, and ends the loop.
        platform.messages.script = {platform::AnswerYes, platform::AnswerOk, platform::AnswerYes, platform::AnswerOk};
        FrmPengaturanDBHapus d;
        d.hapus(Pembersihan::Pasien);
        QCOMPARE(count(QStringLiteral("MASTERPASIEN")), 3);
        QStringList texts;
        for (const auto& m : platform.messages.shown)
            texts << m.text;
        const QString ask = QStringLiteral("Hapus seluruh Data PASIEN ?   ");
        // The window's own words, and why on a second line.
        const QString again = QStringLiteral("Proses hapus berhasil dikerjakan sebagian (belum selesai seluruhnya), "
                                             "silakan diulangi  \nPerintah database tidak dapat dijalankan.");
        // Five messages in all: three questions with a retry notice between each pair.
        QCOMPARE(texts, (QStringList{ask, again, ask, again, ask}));
        // The retry notice uses its own style and title, unlike the success message.
        QCOMPARE(platform.messages.shown[1].style, 0);
        QCOMPARE(platform.messages.shown[1].title, QStringLiteral("Ulangi"));
    }

    void tablesOutsideTheSchemaFail_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("fines") << int(Pembersihan::PendapatanDenda);
        QTest::newRow("sales detail") << int(Pembersihan::PenjualanDetail);
    }
    // For these two choices the delete fails, so there is one question, one retry notice, and a
    // second question answered by default, which makes three messages.
    void tablesOutsideTheSchemaFail()
    {
        QFETCH(int, which);
        platform::testing::ScopedPlatform platform;
        platform.messages.script = {platform::AnswerYes, platform::AnswerOk};
        FrmPengaturanDBHapus d;
        d.hapus(Pembersihan(which));
        QCOMPARE(platform.messages.shown.size(), size_t(3));
        QCOMPARE(platform.messages.shown[1].title, QStringLiteral("Ulangi"));
    }

    void unopenedConnectionFails()
    {
        core::gantiKoneksi(nullptr);
        // kosongkanTabel is called without the dialog. With no connection it throws
        // core::DatabaseError instead of returning.
        QVERIFY_THROWS_EXCEPTION(core::DatabaseError, core::kosongkanTabel(Pembersihan::Pasien));
    }

    void closeDeletesTheDialog()
    {
        // Created on the heap because the close button is expected to delete it. The QPointer
        // turns null once that happens.
        auto* d = new FrmPengaturanDBHapus;
        QPointer<FrmPengaturanDBHapus> guard(d);
        d->show();
        emit d->CmdClose->Click();
        // Deleting the dialog goes through a posted deferred-delete event. It is gone only after
        // these events are sent.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
    }

    void backup()
    {
        platform::testing::ScopedPlatform platform;
        // The fixed clock sets the date that starts the file name the save dialog suggests.
        platform.clock.current = QDateTime(QDate(2016, 1, 16), QTime(8, 0));
        const QString target = file_->folder() + QStringLiteral("/copy.mdb");
        {
            // An older file at the target shows that the backup replaces it. Opening it with the
            // password below and finding three patients proves the content is new.
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("an older file of that name");
        }
        // The file dialog returns this path as the chosen name.
        platform.files.script = {target};
        FrmPengaturanDBHapus d;
        d.FungsiBackUpDatabase();
        QCOMPARE(platform.files.requests.at(0).fileName, QStringLiteral("2016-01-16-DatabaseDagavi.mdb"));
        QCOMPARE(platform.files.requests.at(0).filter, QStringLiteral("Back up Database|*.mdb"));
        QVERIFY(platform.files.requests.at(0).save); // a new file name can be typed
        QCOMPARE(platform.messages.lastText(), QStringLiteral("Database berhasil dibackup"));
        QCOMPARE(platform.messages.shown.back().style, 64);
        // An encrypted copy: it opens with the password only.
        core::SqlCipherDatabase copy;
        copy.open(target, file_->password());
        QCOMPARE(copy.scalar(QStringLiteral("SELECT COUNT(*) FROM MASTERPASIEN")).toInt(), 3);
        core::SqlCipherDatabase wrong;
        // Opening with any other password throws, so the copy is encrypted and not a plain
        // database.
        QVERIFY_THROWS_EXCEPTION(core::DatabaseError, wrong.open(target, QStringLiteral("other")));
        // No temporary file is left behind, and the connection still works.
        QCOMPARE(QDir(file_->folder()).entryList(QDir::Files | QDir::Hidden).size(), 2);
        QCOMPARE(count(QStringLiteral("MASTERPASIEN")), 3);
    }

    // A backup onto a disk that is full says so in the words of any write on a full disk,
    // and leaves nothing of itself there.
    void backupOntoAFullDisk()
    {
        testing::DiskPenuh disk;
        // Skipped where no full disk can be set up, with the reason given.
        if (!disk.ok())
            QSKIP(qPrintable(disk.alasan()));
        platform::testing::ScopedPlatform platform;
        const QStringList before = QDir(disk.folder()).entryList(QDir::Files | QDir::Hidden);
        platform.files.script = {disk.folder() + QStringLiteral("/copy.mdb")};
        FrmPengaturanDBHapus d;
        d.FungsiBackUpDatabase();
        // Pending events run before the check, so a message posted through the event loop is
        // counted too.
        QCoreApplication::processEvents();
        QCOMPARE(platform.messages.shown.size(), size_t(1));
        QCOMPARE(platform.messages.lastText(),
                 QStringLiteral("Backup belum berhasil dikerjakan\r\nsalinan gagal dibuat: "
                                "Tempat penyimpanan database sudah penuh."));
        QCOMPARE(platform.messages.shown.back().style, 48);
        // The folder lists exactly as before, so neither the copy nor any hidden temporary file of
        // it is left.
        QCOMPARE(QDir(disk.folder()).entryList(QDir::Files | QDir::Hidden), before);
        QCOMPARE(count(QStringLiteral("MASTERPASIEN")), 3);
    }

    void backupRefusals_data()
    {
        // "<cancel>" leaves the file script empty, which stands for a cancelled dialog.
        QTest::addColumn<QString>("target"); // relative to the folder; "<live>" for the database file
        QTest::newRow("the database file itself") << "<live>";
        QTest::newRow("a missing folder") << "missing/copy.mdb";
        // "." names the folder itself, not a file.
        QTest::newRow("a folder") << ".";
        QTest::newRow("cancel") << "<cancel>";
    }
    void backupRefusals()
    {
        QFETCH(QString, target);
        platform::testing::ScopedPlatform platform;
        if (target == QLatin1String("<live>"))
            platform.files.script = {file_->path()};
        else if (target != QLatin1String("<cancel>"))
            platform.files.script = {file_->folder() + QLatin1Char('/') + target};
        // The database's bytes are read first and compared at the end. Even when the live file is
        // chosen as the target, it must stay byte for byte the same.
        const QByteArray before = [&] {
            QFile f(file_->path());
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        FrmPengaturanDBHapus d;
        d.FungsiBackUpDatabase();
        // A cancelled dialog says nothing; a backup that could not be made says so.
        if (target == QLatin1String("<cancel>")) {
            QVERIFY(platform.messages.shown.empty());
        } else {
            QCOMPARE(platform.messages.shown.size(), size_t(1));
            QVERIFY(platform.messages.lastText().startsWith(QStringLiteral("Backup belum berhasil dikerjakan\r\n")));
            QCOMPARE(platform.messages.shown.back().style, 48);
        }
        QFile f(file_->path());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        QCOMPARE(count(QStringLiteral("MASTERPASIEN")), 3);
    }

    void restore()
    {
        // A backup with one patient only.
        const QString backupPath = file_->folder() + QStringLiteral("/backup.mdb");
        {
            // exportTo exists only on SqlCipherDatabase, so the live connection must be one.
            auto* live = dynamic_cast<core::SqlCipherDatabase*>(&core::Koneksi());
            QVERIFY(live);
            // The copy uses the live password and is then cut down to PSN1. A count of 1 after the
            // restore shows the restore took effect.
            live->exportTo(backupPath, file_->password());
            core::SqlCipherDatabase b;
            b.open(backupPath, file_->password());
            // The block ends here, closing the copy before the restore reads it.
            b.execute(QStringLiteral("DELETE FROM MASTERPASIEN WHERE Kode <> 'PSN1'"));
        }
        platform::testing::ScopedPlatform platform;
        // The clock's date and time, as eight digits, a dash and six digits, end the name under
        // which the former content is kept, checked below.
        platform.clock.current = QDateTime(QDate(2026, 12, 14), QTime(9, 30));
        platform.files.script = {backupPath};
        // Yes at the warning and Ok at the second question. The success message then needs no
        // answer.
        platform.messages.script = {platform::AnswerYes, platform::AnswerOk};
        FrmPengaturanDBHapus d;
        d.FungsiRestoreDatabase();
        QCOMPARE(platform.files.requests.at(0).filter, QStringLiteral("File Backup (.mdb)|*.mdb"));
        QCOMPARE(platform.messages.shown.size(), size_t(3));
        QCOMPARE(platform.messages.shown[0].title, QStringLiteral("PERINGATAN !!!"));
        QCOMPARE(platform.messages.shown[0].style, 308);
        QCOMPARE(platform.messages.shown[1].text, QStringLiteral("Tekan OK untuk melanjutkan, tekan CANCEL untuk membatalkan   "));
        QCOMPARE(platform.messages.shown[1].title, QStringLiteral("Konfirmasi Ulang"));
        QCOMPARE(platform.messages.shown[2].text, QStringLiteral("Database berhasil di-Restore  "));
        QCOMPARE(platform.messages.shown[2].title, QStringLiteral("Berhasil"));
        // The connection is open again, on the restored content; the old file is kept.
        QVERIFY(core::Koneksi().isOpen());
        QCOMPARE(count(QStringLiteral("MASTERPASIEN")), 1);
        // The former content is kept next to the database, under its name plus the restore suffix.
        const QString kept = file_->path() + QStringLiteral(".sebelum-restore-20261214-093000");
        core::SqlCipherDatabase old;
        old.open(kept, file_->password());
        QCOMPARE(old.scalar(QStringLiteral("SELECT COUNT(*) FROM MASTERPASIEN")).toInt(), 3);
        // The restore reads the backup and leaves it where it was.
        QVERIFY(QFile::exists(backupPath));
    }

    void restoreRefusals_data()
    {
        // answers holds the raw answer values, fed in order. notADatabase marks the rows where the
        // chosen file is opened and rejected, which adds one failure message.
        QTest::addColumn<QByteArray>("content"); // the chosen file's bytes; "<wrong>" another password
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("notADatabase");
        // An encrypted file in place of a database, a text file, an empty file and a database with
        // another password are all refused the same way.
        QTest::newRow("not a database") << QByteArray("just some text, not a database") << QList<int>{6, 1} << true;
        QTest::newRow("empty file") << QByteArray() << QList<int>{6, 1} << true;
        QTest::newRow("another password") << QByteArray("<wrong>") << QList<int>{6, 1} << true;
        // In these two rows the questions end the restore before the file is opened, so only the
        // questions are shown.
        QTest::newRow("no at the warning") << QByteArray("<wrong>") << QList<int>{7} << false;
        QTest::newRow("cancel at the second question") << QByteArray("<wrong>") << QList<int>{6, 2} << false;
    }
    void restoreRefusals()
    {
        QFETCH(QByteArray, content);
        QFETCH(QList<int>, answers);
        QFETCH(bool, notADatabase);
        const QString chosen = file_->folder() + QStringLiteral("/chosen.mdb");
        if (content == "<wrong>") {
            // An actual encrypted database that the live password cannot open.
            core::SqlCipherDatabase::create(chosen, QStringLiteral("another password"));
        } else {
            QFile f(chosen);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        platform::testing::ScopedPlatform platform;
        platform.files.script = {chosen};
        for (int a : answers)
            platform.messages.script.push_back(a);
        FrmPengaturanDBHapus d;
        d.FungsiRestoreDatabase();
        // The count is the questions answered, plus one failure message when the file was opened
        // and refused.
        QCOMPARE(platform.messages.shown.size(), size_t(answers.size() + (notADatabase ? 1 : 0)));
        if (notADatabase) {
            QCOMPARE(platform.messages.shown.back().title, QStringLiteral("Restore Gagal"));
            QCOMPARE(platform.messages.shown.back().style, 48);
        }
        QVERIFY(core::Koneksi().isOpen());
        QCOMPARE(count(QStringLiteral("MASTERPASIEN")), 3);
        // Only the database and the chosen file remain: no kept copy and no temporary file.
        QCOMPARE(QDir(file_->folder()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    // A copy is readable by its owner only; hidden files of copies that were cut off
    // earlier are gone after the next backup into that folder.
    void backupIsOwnerOnlyAndClearsLeftovers()
    {
        platform::testing::ScopedPlatform platform;
        const QString folder = file_->folder() + QStringLiteral("/cadangan");
        QVERIFY(QDir().mkpath(folder));
        // Claims the hidden temporary name that a copy to copy.mdb in this folder would use.
        // Writing to it and then releasing the claim without deleting the file leaves what a copy
        // that was cut off would.
        const QString leftover = core::claimTempName(folder, QStringLiteral("copy.mdb"));
        QFile f(leftover);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        f.close();
        core::releaseTempName(leftover); // its copy ended without removing it
        const QString target = folder + QStringLiteral("/copy.mdb");
        platform.files.script = {target};
        FrmPengaturanDBHapus d;
        d.FungsiBackUpDatabase();
        QCOMPARE(platform.messages.lastText(), QStringLiteral("Database berhasil dibackup"));
        // The copy is owner read and write only.
        QCOMPARE(testing::fileMode(target), 0600);
        // The leftover is gone and only the new copy remains.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("copy.mdb")});
    }

    // The database file stays the same file: name, inode and mode; the kept content is owner-only.
    void restoreKeepsTheFile()
    {
        const QString backupPath = file_->folder() + QStringLiteral("/backup.mdb");
        auto* live = dynamic_cast<core::SqlCipherDatabase*>(&core::Koneksi());
        QVERIFY(live);
        live->exportTo(backupPath, file_->password());
        // Added after the export, so the live database has four patients and the backup three.
        live->execute(QStringLiteral("INSERT INTO MASTERPASIEN (Kode) VALUES ('PSN9')"));
        // A mode other than the owner-only one, so keeping it is visible.
        QVERIFY(QFile::setPermissions(file_->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                         | QFileDevice::ReadGroup));
        // Taken before the restore. An equal value afterwards shows the content was replaced
        // inside the same file, not by swapping in another.
        const quint64 identity = core::SqlCipherDatabase::identityOf(file_->path());
        platform::testing::ScopedPlatform platform;
        QString kept;
        // Called without the dialog. It returns the result and writes the kept file's path.
        QCOMPARE(core::pulihkanDatabase(backupPath, &kept), core::HasilRestore::Berhasil);
        QCOMPARE(core::SqlCipherDatabase::identityOf(file_->path()), identity);
        QCOMPARE(testing::fileMode(file_->path()), 0640);
        // The kept content is owner-only even though the database was group readable.
        QCOMPARE(testing::fileMode(kept), 0600);
        QCOMPARE(count(QStringLiteral("MASTERPASIEN")), 3);
        core::SqlCipherDatabase old;
        old.open(kept, file_->password());
        // The kept file holds the four patients from before the restore.
        QCOMPARE(old.scalar(QStringLiteral("SELECT COUNT(*) FROM MASTERPASIEN")).toInt(), 4);
    }

    // The list of journals that a restore over several files writes just before its commit,
    // left by a program killed while it wrote or used it: it goes once nothing can need it,
    // also when the kill cut it off while it was written (empty, or its last name without its
    // end mark). It stays while a journal it names is there, and a list cut off stays while the
    // database's own journal is there (another desk may be writing it).
    void journalListsLeftByAKilledRestore_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("databaseJournal");
        QTest::addColumn<bool>("namedJournal");
        QTest::addColumn<bool>("stays");
        // Rows use QByteArrayLiteral so the embedded NULs survive; a QByteArray built from the
        // same const char* would stop at the first one.
        QTest::newRow("empty") << QByteArray() << false << false << false;
        // A name ends with a NUL. This row stops inside a name, as a list cut off mid-write would.
        QTest::newRow("cut off in a name") << QByteArrayLiteral("NAMED\0/tmp/x.mdb-jour") << false << false << false;
        QTest::newRow("whole, its journals gone") << QByteArrayLiteral("NAMED\0") << false << false << false;
        QTest::newRow("whole, a journal it names there") << QByteArrayLiteral("NAMED\0") << false << true << true;
        QTest::newRow("empty, the database's journal there") << QByteArray() << true << false << true;
        // A list cut off while the database's own journal exists stays.
        QTest::newRow("cut off, the database's journal there") << QByteArrayLiteral("NAMED\0/tmp/x") << true << false << true;
    }
    void journalListsLeftByAKilledRestore()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, databaseJournal);
        QFETCH(bool, namedJournal);
        QFETCH(bool, stays);
        const QString folder = file_->folder();
        const QString journal = folder + QStringLiteral("/.kliniva-other.mdb-journal");
        // The placeholder becomes the journal's encoded path, so a whole list names that journal.
        content.replace("NAMED", QFile::encodeName(journal));
        const QString list = file_->path() + QStringLiteral("-mjA1B2C39D4");
        const QString databaseJournalPath = file_->path() + QStringLiteral("-journal");
        // Removes all three files on every way out, including an early return from a failed
        // QVERIFY.
        const auto removeAll = qScopeGuard([&] {
            for (const QString& p : {list, journal, databaseJournalPath})
                QFile::remove(p);
        });
        auto write = [](const QString& path, const QByteArray& bytes) {
            QFile f(path);
            // True only when every byte is written. For empty content, zero bytes written equals
            // zero and counts as success.
            return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
        };
        QVERIFY(write(list, content));
        if (namedJournal)
            QVERIFY(write(journal, QByteArray(512, '\0')));
        if (databaseJournal)
            QVERIFY(write(databaseJournalPath, QByteArray(512, '\0')));
        // Called directly on the folder with the password, without any restore.
        core::bereskanSisa(folder, file_->password());
        QCOMPARE(QFileInfo::exists(list), stays);
    }

    // A restore settles first what an earlier one that was cut off left beside the database:
    // partial content goes, content whose restore had committed gets its name. Its own kept
    // content takes the next free name when two restores fall in the same second.
    void restoreSettlesWhatAnEarlierOneLeft()
    {
        const QString backupPath = file_->folder() + QStringLiteral("/backup.mdb");
        auto* live = dynamic_cast<core::SqlCipherDatabase*>(&core::Koneksi());
        QVERIFY(live);
        live->exportTo(backupPath, file_->password());
        const QString folder = file_->folder();
        // A claimed name for content from a restore that was cut off: an empty file with a journal
        // beside it stands for partial content.
        const QString partial = core::claimTempName(folder, QStringLiteral("klinik.mdb.sebelum-restore-20261214-080000"));
        {
            QFile f(partial);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QFile j(partial + QStringLiteral("-journal"));
            QVERIFY(j.open(QIODevice::WriteOnly));
        }
        const QString done = core::claimTempName(folder, QStringLiteral("klinik.mdb.sebelum-restore-20261214-090000"));
        // A complete export with no journal stands for former content whose restore had committed.
        live->exportTo(done, file_->password());
        // Both claims are released without removing the files, as a killed program would leave
        // them.
        core::releaseTempName(partial);
        core::releaseTempName(done);

        platform::testing::ScopedPlatform platform;
        platform.clock.current = QDateTime(QDate(2026, 12, 14), QTime(9, 30));
        QString first;
        QString second;
        // The two restores share one clock second. The first kept file takes the plain name and
        // the second adds "-2".
        QCOMPARE(core::pulihkanDatabase(backupPath, &first), core::HasilRestore::Berhasil);
        QCOMPARE(core::pulihkanDatabase(backupPath, &second), core::HasilRestore::Berhasil);
        const QString base = file_->path() + QStringLiteral(".sebelum-restore-");
        QCOMPARE(first, base + QStringLiteral("20261214-093000"));
        QCOMPARE(second, base + QStringLiteral("20261214-093000-2"));
        // The exact sorted listing: the partial file and its journal are gone, the committed one
        // has its real name, and no hidden temporary name is left.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{"backup.mdb", "klinik.mdb", "klinik.mdb.sebelum-restore-20261214-090000",
                              "klinik.mdb.sebelum-restore-20261214-093000", "klinik.mdb.sebelum-restore-20261214-093000-2"}));
        core::SqlCipherDatabase kept;
        kept.open(base + QStringLiteral("20261214-090000"), file_->password());
        // The renamed file still opens with the password and holds the three patients.
        QCOMPARE(kept.scalar(QStringLiteral("SELECT COUNT(*) FROM MASTERPASIEN")).toInt(), 3);
    }

    // A backup into the database's folder settles what a cut-off restore left there the way a
    // restore does: the former content of a restore that had committed is never thrown away
    // with the copies' leftovers, it takes its name.
    void backupKeepsWhatARestoreKept()
    {
        auto* live = dynamic_cast<core::SqlCipherDatabase*>(&core::Koneksi());
        QVERIFY(live);
        const QString folder = file_->folder();
        const QString done = core::claimTempName(folder, QStringLiteral("klinik.mdb.sebelum-restore-20261214-090000"));
        live->exportTo(done, file_->password());
        // Released without a rename, as a restore that ended before naming its kept content would
        // leave it.
        core::releaseTempName(done); // its restore ended before naming it
        // A hidden leftover of an earlier copy to salinan.mdb, filled with bytes that are not a
        // database.
        const QString copyLeftover = core::claimTempName(folder, QStringLiteral("salinan.mdb"));
        {
            QFile f(copyLeftover);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'x'));
        }
        core::releaseTempName(copyLeftover);

        platform::testing::ScopedPlatform platform;
        // Called without the dialog. It returns true on success.
        QVERIFY(core::cadangkanDatabase(folder + QStringLiteral("/salinan.mdb")));
        // The copy's leftover is gone, while the restore's kept content has taken its name and is
        // not deleted with it.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{"klinik.mdb", "klinik.mdb.sebelum-restore-20261214-090000", "salinan.mdb"}));
        core::SqlCipherDatabase kept;
        kept.open(file_->path() + QStringLiteral(".sebelum-restore-20261214-090000"), file_->password());
        QCOMPARE(kept.scalar(QStringLiteral("SELECT COUNT(*) FROM MASTERPASIEN")).toInt(), 3);
    }

    // Every failure of a restore says what happened; the database stays as it was.
    void restoreFailuresAreTold()
    {
        const QString backupPath = file_->folder() + QStringLiteral("/backup.mdb");
        // The cast throws std::bad_cast if the connection is not a SqlCipherDatabase.
        dynamic_cast<core::SqlCipherDatabase&>(core::Koneksi()).exportTo(backupPath, file_->password());
        {
            // Another desk holds the database longer than the wait.
            testing::BerkasDitahan other(200);
            other.tahan(*file_);
            // The other holder's change never shows: the final count is still 3.
            other.jalankan(QStringLiteral("DELETE FROM MASTERPASIEN"));
            core::gantiKoneksi(nullptr); // the wait is set when a connection opens
            platform::testing::ScopedPlatform platform;
            platform.files.script = {backupPath};
            platform.messages.script = {platform::AnswerYes, platform::AnswerOk};
            FrmPengaturanDBHapus d;
            d.FungsiRestoreDatabase();
            // After the two questions no failure has been shown yet.
            QCOMPARE(platform.messages.shown.size(), size_t(2)); // the two questions
            testing::prosesAcara(); // a held file is told after the keys typed during the wait
            QCOMPARE(platform.messages.shown.size(), size_t(3));
            QCOMPARE(platform.messages.shown.back().title, QStringLiteral("Restore Gagal"));
            QVERIFY(platform.messages.lastText().contains(QStringLiteral("sedang dipakai")));
        }
        {
            // The database file is gone from under the program.
            platform::testing::ScopedPlatform platform;
            // The connection is dropped before the file is moved.
            core::gantiKoneksi(nullptr);
            const QString moved = file_->path() + QStringLiteral(".pindah");
            QVERIFY(QFile::rename(file_->path(), moved));
            platform.files.script = {backupPath};
            platform.messages.script = {platform::AnswerYes, platform::AnswerOk};
            FrmPengaturanDBHapus d;
            d.FungsiRestoreDatabase();
            QCOMPARE(platform.messages.shown.size(), size_t(3));
            QCOMPARE(platform.messages.shown.back().title, QStringLiteral("Restore Gagal"));
            QVERIFY(platform.messages.lastText().startsWith(QStringLiteral("Restore tidak berhasil.")));
            // A failed restore does not create a file where the database was.
            QVERIFY(!QFile::exists(file_->path()));
            // The file is moved back and the connection reopened, so the checks below run on the
            // original database.
            QVERIFY(QFile::rename(moved, file_->path()));
            core::BukaKoneksi();
        }
        QCOMPARE(count(QStringLiteral("MASTERPASIEN")), 3);
        // The database and the backup are the only files, so the failures kept and left nothing.
        QCOMPARE(QDir(file_->folder()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    // Choosing the database file itself leaves it unchanged, told as done only when the file
    // opens: held by another desk past the wait (the connection had been closed), it is told
    // as in use, never as restored.
    void restoreFromTheLiveFile_data()
    {
        QTest::addColumn<bool>("held");
        QTest::newRow("the file free") << false;
        QTest::newRow("the file held by another desk") << true;
    }
    void restoreFromTheLiveFile()
    {
        QFETCH(bool, held);
        // Holds the file only in the held row. reset() releases it before the connection is
        // reopened.
        std::optional<testing::BerkasDitahan> other;
        if (held) {
            other.emplace(200);
            other->tahan(*file_);
            other->jalankan(QStringLiteral("DELETE FROM MASTERPASIEN"));
            core::gantiKoneksi(nullptr);
        }
        platform::testing::ScopedPlatform platform;
        // The chosen backup is the live database file itself.
        platform.files.script = {file_->path()};
        platform.messages.script = {platform::AnswerYes, platform::AnswerOk};
        FrmPengaturanDBHapus d;
        d.FungsiRestoreDatabase();
        if (held) {
            testing::prosesAcara(); // a held file is told after the keys typed during the wait
            QCOMPARE(platform.messages.shown.back().title, QStringLiteral("Restore Gagal"));
            QVERIFY2(platform.messages.lastText().contains(QStringLiteral("sedang dipakai")),
                     qPrintable(platform.messages.lastText()));
            other.reset();
            core::BukaKoneksi();
        } else {
            QCOMPARE(platform.messages.lastText(), QStringLiteral("Database berhasil di-Restore  "));
        }
        QCOMPARE(count(QStringLiteral("MASTERPASIEN")), 3);
        // Only the database is in the folder, so restoring from itself keeps no former copy.
        QCOMPARE(QDir(file_->folder()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
};

// Creates the application object that the widgets need and runs every slot above in order.
QTEST_MAIN(TestMaintenance)
#include "test_maintenance.moc"
