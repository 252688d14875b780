// The database copy and the server dump.
#include "backoffice/backupdatabase.h"
#include "backoffice/frmbackoffice.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/globals.h"
#include "core/mariadbdatabase.h"
#include "core/mysql_backend.h"
#include "core/schema.h"
#include "core/sqlcipherdatabase.h"
#include "fixture.h"
#include "support/berkasditahan.h"
#include "support/diskpenuh.h"
#include "support/klienserver.h"
#include "support/processguard.h"
#include "support/serversementara.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using namespace kliniva;
using namespace kliniva::backoffice;

namespace {

int jumlahPasien(const QString& path, const QString& password)
{
    core::SqlCipherDatabase db;
    db.open(path, password);
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM MASTERPASIEN")).toInt();
}

QStringList teksPesan(const platform::testing::FakeMessages& m)
{
    QStringList t;
    for (const auto& s : m.shown)
        t << s.text;
    return t;
}

// Restores a dump with the server's own client into `login`'s database; empty when that went
// well, else what the client said.
QString pulihkan(const QString& dump, const core::ServerLogin& login, const QStringList& opsi = {})
{
    return testing::jalankanKlienServer(login, dump, opsi);
}

// Why a test of the real dump and restore against the throw-away server cannot run here
// (no server, or no dump and client programs); empty when it can.
QString tanpaDumpServer()
{
    if (!testing::serverUji())
        return QStringLiteral(TANPA_SERVER_UJI);
    if (QStandardPaths::findExecutable(QStringLiteral("mysqldump")).isEmpty()
        || testing::klienServer().isEmpty())
        return QStringLiteral("no mysqldump and mariadb client programs here");
    return {};
}

int mode(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 0777);
}

} // namespace

class TestBackup : public QObject {
    Q_OBJECT
private slots:
    void salinanTerenkripsiDanTigaPesan()
    {
        testing::BackOfficeFixture fx;
        fx.sql(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama) VALUES ('P1', 'Ani')"));
        QTemporaryDir tujuan;
        const QString target = tujuan.filePath(QStringLiteral("salin an.mdb"));
        fx.platform.files.script.push_back(target);
        bool selesai = false;
        BackupDatabase([&] { selesai = true; });
        QVERIFY(selesai);
        QCOMPARE(fx.platform.files.requests.size(), size_t(1));
        QCOMPARE(fx.platform.files.requests[0].fileName, QStringLiteral("2026-12-14-Database.mdb"));
        QCOMPARE(fx.platform.files.requests[0].filter, QStringLiteral("Backup Database|*.mdb;*.mdbx"));
        QCOMPARE(teksPesan(fx.platform.messages),
                 (QStringList{fx.db.path(), target, QStringLiteral("Database berhasil dibackup")}));
        QCOMPARE(fx.platform.messages.shown[2].style, int(platform::StyleInformation));
        QCOMPARE(jumlahPasien(target, fx.db.password()), 1);
        // The copy is encrypted: it does not open without the password.
        QVERIFY_THROWS_EXCEPTION(core::DatabaseError, jumlahPasien(target, QStringLiteral("salah")));
        // No temporary file is left beside it, and the connection still works.
        QCOMPARE(QDir(tujuan.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("salin an.mdb")});
        QCOMPARE(fx.nilai(QStringLiteral("SELECT COUNT(*) FROM MASTERPASIEN")).toInt(), 1);
    }

    void salinanKeduaMenggantikanPertama()
    {
        testing::BackOfficeFixture fx;
        QTemporaryDir tujuan;
        const QString target = tujuan.filePath(QStringLiteral("a.mdb"));
        QVERIFY(salinDatabaseKe(target));
        fx.sql(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama) VALUES ('P2', 'Budi')"));
        QVERIFY(salinDatabaseKe(target));
        QCOMPARE(jumlahPasien(target, fx.db.password()), 1);
    }

    void batalMenyalinKeNamaUsulan()
    {
        testing::BackOfficeFixture fx;
        QTemporaryDir kerja;
        const QString semula = QDir::currentPath();
        QDir::setCurrent(kerja.path());
        BackupDatabase();
        QDir::setCurrent(semula);
        QCOMPARE(fx.platform.messages.lastText(), QStringLiteral("Database berhasil dibackup"));
        QVERIFY(QFile::exists(kerja.filePath(QStringLiteral("2026-12-14-Database.mdb"))));
    }

    // A copy that cannot be made says so and, on a second line, why: the same words as the
    // clinical layout's copy.
    void salinanGagal_data()
    {
        QTest::addColumn<int>("kasus");
        QTest::addColumn<QString>("alasan");
        QTest::newRow("onto the database file") << 0 << "file tujuan adalah file database itu sendiri";
        QTest::newRow("folder not writable") << 1 << "salinan";
        QTest::newRow("target is a folder") << 2 << "tujuan adalah sebuah folder";
        QTest::newRow("folder missing") << 3 << "folder tujuan tidak ada";
        QTest::newRow("file held by another desk")
            << 4 << "salinan gagal dibuat: Database sedang dipakai komputer lain; coba lagi sebentar lagi.";
    }
    void salinanGagal()
    {
        QFETCH(int, kasus);
        QFETCH(QString, alasan);
        testing::BerkasDitahan lain(200);
        testing::BackOfficeFixture fx;
        fx.sql(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama) VALUES ('P1', 'Ani')"));
        QTemporaryDir tujuan;
        QString target;
        if (kasus == 0) {
            target = fx.db.path();
        } else if (kasus == 1) {
            QDir(tujuan.path()).mkdir(QStringLiteral("ro"));
            QFile::setPermissions(tujuan.filePath(QStringLiteral("ro")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            target = tujuan.filePath(QStringLiteral("ro/x.mdb"));
            if (::access(QFile::encodeName(tujuan.filePath(QStringLiteral("ro"))).constData(), W_OK) == 0)
                QSKIP("running with rights that write anywhere");
        } else if (kasus == 2) {
            target = tujuan.path();
        } else if (kasus == 3) {
            target = tujuan.filePath(QStringLiteral("tidak/ada.mdb"));
        } else {
            target = tujuan.filePath(QStringLiteral("b.mdb"));
            lain.tahan(fx.db);
        }
        fx.platform.files.script.push_back(target);
        BackupDatabase();
        testing::prosesAcara(); // a copy that waited for a held file is told after the keys typed meanwhile
        lain.lepas();
        QCOMPARE(fx.platform.messages.shown.size(), size_t(3));
        const QString pesan = fx.platform.messages.lastText();
        QVERIFY2(pesan.startsWith(QStringLiteral("Backup belum berhasil dikerjakan\r\n") + alasan), qPrintable(pesan));
        QCOMPARE(fx.platform.messages.shown[2].style, int(platform::StyleExclamation));
        QVERIFY(!QFile::exists(tujuan.filePath(QStringLiteral("b.mdb"))));
        // The database and its connection are as before.
        QCOMPARE(fx.nilai(QStringLiteral("SELECT COUNT(*) FROM MASTERPASIEN")).toInt(), 1);
        QCOMPARE(jumlahPasien(fx.db.path(), fx.db.password()), 1);
    }

    // A copy onto a disk that is full says so in the words of any write on a full disk, and
    // leaves nothing of itself there. Before, it said "Perintah database tidak dapat
    // dijalankan.".
    void salinanKeDiskPenuh()
    {
        testing::DiskPenuh disk;
        if (!disk.ok())
            QSKIP(qPrintable(disk.alasan()));
        testing::BackOfficeFixture fx;
        fx.sql(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama) VALUES ('P1', 'Ani')"));
        const QStringList sebelum = QDir(disk.folder()).entryList(QDir::Files | QDir::Hidden);
        fx.platform.files.script.push_back(disk.folder() + QStringLiteral("/salinan.mdb"));
        BackupDatabase();
        testing::prosesAcara();
        QCOMPARE(fx.platform.messages.shown.size(), size_t(3));
        QCOMPARE(fx.platform.messages.lastText(),
                 QStringLiteral("Backup belum berhasil dikerjakan\r\nsalinan gagal "
                                "dibuat: Tempat penyimpanan database sudah penuh."));
        QCOMPARE(fx.platform.messages.shown[2].style, int(platform::StyleExclamation));
        QCOMPARE(QDir(disk.folder()).entryList(QDir::Files | QDir::Hidden), sebelum);
        // The database and its connection are as before; with room again the copy is made.
        QCOMPARE(fx.nilai(QStringLiteral("SELECT COUNT(*) FROM MASTERPASIEN")).toInt(), 1);
        disk.kosongkan();
        QVERIFY(salinDatabaseKe(disk.folder() + QStringLiteral("/salinan.mdb")));
        QCOMPARE(jumlahPasien(disk.folder() + QStringLiteral("/salinan.mdb"), fx.db.password()), 1);
    }

    void salinanTanpaKoneksiDibukaLagi()
    {
        testing::BackOfficeFixture fx;
        core::TutupKoneksi();
        QTemporaryDir tujuan;
        QVERIFY(salinDatabaseKe(tujuan.filePath(QStringLiteral("b.mdb"))));
        QVERIFY(core::Koneksi().isOpen());
    }

    // "Backup Database" of the back office copies the database file; on the server back-end,
    // which has no file to copy, it dumps the server database (the real dump program against
    // the throw-away server) instead of showing an empty path and a failure.
    void tombolBackupDatabase_data() { testing::barisUjung(); }
    void tombolBackupDatabase()
    {
        FIXTURE_UJUNG(testing::BackOfficeFixture, fx);
        const bool server = fx.ujung() == testing::Ujung::Server;
        if (server && QStandardPaths::findExecutable(QStringLiteral("mysqldump")).isEmpty())
            QSKIP("no mysqldump program here");
        platform::setLauncher(nullptr); // the real dump program
        fx.sql(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama) VALUES ('P1', 'Ani')"));
        QTemporaryDir tujuan;
        const QString target = tujuan.filePath(server ? QStringLiteral("cadangan server.sql") : QStringLiteral("salinan.mdb"));
        fx.platform.files.script.push_back(target);
        FrmBackOffice w;
        QMetaObject::invokeMethod(w.tombol(QStringLiteral("CmdBackUpDatabase")), "Click");
        const QStringList pesan = teksPesan(fx.platform.messages);
        QCOMPARE(fx.platform.files.requests.size(), size_t(1));
        if (!server) {
            QCOMPARE(fx.platform.files.requests[0].fileName, QStringLiteral("2026-12-14-Database.mdb"));
            QCOMPARE(pesan, (QStringList{fx.db.path(), target, QStringLiteral("Database berhasil dibackup")}));
            QCOMPARE(jumlahPasien(target, fx.db.password()), 1);
            return;
        }
        QCOMPARE(fx.platform.files.requests[0].fileName,
                 QStringLiteral("2026-12-14-09-30-00-%1.sql").arg(fx.server->nama()));
        QCOMPARE(fx.platform.files.requests[0].filter, QString());
        QTRY_COMPARE_WITH_TIMEOUT(fx.platform.messages.shown.size(), size_t(3), 60000);
        QCOMPARE(fx.platform.messages.lastText(), QStringLiteral("berhasil"));
        QCOMPARE(fx.platform.messages.shown[0].text, QStandardPaths::findExecutable(QStringLiteral("mysqldump")));
        QVERIFY(fx.platform.messages.shown[1].text.contains(QStringLiteral("--port=%1").arg(fx.server->login().port)));
        QVERIFY(!fx.platform.messages.shown[1].text.contains(fx.server->login().password));
        QFile dump(target);
        QVERIFY(dump.open(QIODevice::ReadOnly));
        const QByteArray isi = dump.readAll();
        QVERIFY(isi.contains("'Ani'"));
        QVERIFY(isi.contains("-- Dump completed"));
    }

    // The dump reaches the configured server: host and port on the command line, user and
    // password only in the option file the dump program reads on its standard input, which
    // is never written anywhere (not while the two messages before the dump are open, not
    // while it runs). The dump file replaces its target only once it is complete.
    void dumpKeServerYangDiatur()
    {
        testing::BackOfficeFixture fx;
        testing::NilaiServer server(QStringLiteral("db.klinik.lan"), QStringLiteral("3307"), QStringLiteral("klinik"),
                           QStringLiteral("r4h\"sia $(rm -rf)"), QStringLiteral("klinik_uji"));
        cariProgramDump = [] { return QStringLiteral("/usr/bin/mysqldump"); };
        QTemporaryDir tujuan;
        const QString hasil = tujuan.filePath(QStringLiteral("dump dengan spasi.sql"));
        fx.platform.files.script.push_back(hasil);
        fx.platform.messages.holdAnswers = true;
        const QStringList opsiSebelum = QDir(folderBerkasOpsi()).entryList(QDir::Files | QDir::Hidden);
        bool selesai = false;
        BackupServer([&] { selesai = true; });
        QCOMPARE(fx.platform.files.requests[0].fileName, QStringLiteral("2026-12-14-09-30-00-klinik_uji.sql"));
        // Each message waits for its OK with no password anywhere on disk.
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(fx.platform.messages.shown.size(), size_t(i + 1));
            QCOMPARE(QDir(folderBerkasOpsi()).entryList(QDir::Files | QDir::Hidden), opsiSebelum);
            QCOMPARE(QDir(tujuan.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
            QVERIFY(fx.platform.launcher.runs.empty());
            fx.platform.messages.answerPending(platform::AnswerOk);
        }
        QCOMPARE(fx.platform.launcher.started, QStringList{QStringLiteral("/usr/bin/mysqldump")});
        const QStringList arg = fx.platform.launcher.arguments.value(0);
        QCOMPARE(arg, (QStringList{"--defaults-file=/dev/stdin", "--single-transaction", "--skip-lock-tables", "--quick",
                                   "--no-tablespaces", "--max-allowed-packet=1G",
                                   "--host=db.klinik.lan", "--port=3307", "-u", "klinik", "klinik_uji"}));
        for (const QString& t : arg + teksPesan(fx.platform.messages))
            QVERIFY(!t.contains(QStringLiteral("r4h")));
        QCOMPARE(teksPesan(fx.platform.messages),
                 (QStringList{QStringLiteral("/usr/bin/mysqldump"),
                              QStringLiteral("/usr/bin/mysqldump --defaults-file=/dev/stdin --single-transaction "
                                             "--skip-lock-tables --quick --no-tablespaces --max-allowed-packet=1G --host=db.klinik.lan --port=3307 -u klinik "
                                             "klinik_uji > \"%1\"")
                                  .arg(hasil)}));
        QCOMPARE(fx.platform.launcher.runs.size(), size_t(1));
        auto& dump = fx.platform.launcher.runs.front();
        QCOMPARE(dump.input, QByteArray("[client]\nuser=\"klinik\"\npassword=\"r4h\\\"sia $(rm -rf)\"\n"));
        QCOMPARE(QDir(folderBerkasOpsi()).entryList(QDir::Files | QDir::Hidden), opsiSebelum);

        // Nothing is reported while the dump runs.
        QVERIFY(!selesai);
        QCOMPARE(fx.platform.messages.shown.size(), size_t(2));
        dump.output("-- MariaDB dump 10.19\n");
        QVERIFY(!QFile::exists(hasil));
        dump.output("CREATE TABLE x (k INT);\n-- Dump completed on 2026-12-14  9:30:01\n");
        platform::Launcher::Ended akhir;
        akhir.started = true;
        akhir.exitCode = 0;
        dump.finished(akhir);
        fx.platform.messages.answerPending(platform::AnswerOk);
        QVERIFY(selesai);
        QCOMPARE(fx.platform.messages.lastText(), QStringLiteral("berhasil"));
        QFile dumpFile(hasil);
        QVERIFY(dumpFile.open(QIODevice::ReadOnly));
        QVERIFY(dumpFile.readAll().endsWith("-- Dump completed on 2026-12-14  9:30:01\n"));
        QCOMPARE(mode(hasil), 0600);
        QCOMPARE(QDir(tujuan.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(hasil).fileName()});
        cariProgramDump = nullptr;
    }

    // A dump that fails says why; no option file, no temporary file is left, and a file
    // already at the target is kept.
    void dumpGagal_data()
    {
        QTest::addColumn<int>("kasus");
        QTest::addColumn<QString>("pesan");
        QTest::newRow("no dump program") << 0 << "gagal\nprogram mysqldump tidak ditemukan";
        QTest::newRow("cannot start") << 1 << "gagal\nprogram dump tidak dapat dijalankan:\ncannot be started";
        QTest::newRow("server not reached")
            << 2
            << "gagal\nprogram dump berhenti dengan kode 2:\nmysqldump: Got error: 2002: \"Can't connect to server\"";
        QTest::newRow("ended well but incomplete") << 3 << "gagal\nhasil dump tidak lengkap";
        QTest::newRow("killed") << 4 << "gagal\nprogram dump berhenti di tengah jalan";
    }
    void dumpGagal()
    {
        QFETCH(int, kasus);
        QFETCH(QString, pesan);
        testing::BackOfficeFixture fx;
        testing::NilaiServer server(QStringLiteral("127.0.0.1"), QStringLiteral("3306"), QStringLiteral("root"),
                           QStringLiteral("rahasia"), QStringLiteral("klinik_uji"));
        cariProgramDump = [kasus] { return kasus == 0 ? QString() : QStringLiteral("/opt/x/mysqldump"); };
        if (kasus == 1)
            fx.platform.launcher.failing << QStringLiteral("/opt/x/mysqldump");
        QTemporaryDir tujuan;
        const QString hasil = tujuan.filePath(QStringLiteral("lama.sql"));
        {
            QFile lama(hasil);
            QVERIFY(lama.open(QIODevice::WriteOnly));
            lama.write("dump kemarin");
        }
        const QStringList sebelum = QDir(folderBerkasOpsi()).entryList({QStringLiteral("kliniva-dump-*")});
        BackupMySQL(hasil);
        if (kasus >= 2) {
            QCOMPARE(fx.platform.launcher.runs.size(), size_t(1));
            auto& dump = fx.platform.launcher.runs.front();
            platform::Launcher::Ended akhir;
            akhir.started = true;
            akhir.exitCode = kasus == 2 ? 2 : 0;
            akhir.crashed = kasus == 4;
            if (kasus == 2)
                akhir.errors = QStringLiteral("mysqldump: Got error: 2002: \"Can't connect to server\"\n");
            else
                dump.output("-- MariaDB dump 10.19\nINSERT INTO x VALUES (1);\n");
            dump.finished(akhir);
        }
        QCOMPARE(fx.platform.messages.lastText(), pesan);
        QCOMPARE(QDir(folderBerkasOpsi()).entryList({QStringLiteral("kliniva-dump-*")}), sebelum);
        QCOMPARE(QDir(tujuan.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("lama.sql")});
        QFile lama(hasil);
        QVERIFY(lama.open(QIODevice::ReadOnly));
        QCOMPARE(lama.readAll(), QByteArray("dump kemarin"));
        cariProgramDump = nullptr;
    }

    // The largest statement of a dump is measured as its output comes, in pieces that end
    // anywhere: a statement of its lines (what a restore sends in one packet, the closing ";"
    // standing for the packet's command byte), without the comments and blank lines before
    // it. Only one larger than the server takes (here the default 16 MiB: the file back-end
    // has no server to ask) is told, with the size a restore needs.
    void dumpMengukurPernyataanTerbesar_data()
    {
        QTest::addColumn<QList<qint64>>("paket"); // the statements' packets, in order
        QTest::addColumn<int>("potongan");       // the size of the output's pieces
        QTest::addColumn<QString>("catatan");    // empty: "berhasil" alone
        constexpr qint64 mb = 1024 * 1024;
        const QString lebihSatu = QStringLiteral(
            "Perhatian: dump ini memuat baris sebesar 16.777.217 byte, lebih besar dari yang diterima server ini "
            "(max_allowed_packet 16.777.216 byte). Untuk memulihkannya, server tujuan harus diatur dengan "
            "max_allowed_packet=17M atau lebih, dan program pemulihannya dijalankan dengan batas yang sama "
            "(mariadb --max-allowed-packet=17M).");
        QTest::newRow("exactly the limit") << QList<qint64>{200, 16 * mb, 300} << 65536 << QString();
        QTest::newRow("one byte more") << QList<qint64>{200, 16 * mb + 1, 300} << 65536 << lebihSatu;
        QTest::newRow("one byte more, in odd pieces") << QList<qint64>{16 * mb + 1} << 4093 << lebihSatu;
        QTest::newRow("one byte more, a byte at a time at its ends") << QList<qint64>{16 * mb + 1} << 1 << lebihSatu;
        QTest::newRow("small statements that together pass it")
            << QList<qint64>(40, mb) << 65536 << QString();
        QTest::newRow("far over it") << QList<qint64>{300, qint64(24.6 * mb)} << 65536
                                    << QStringLiteral(
                                           "Perhatian: dump ini memuat baris sebesar 24,6 MB, lebih besar dari yang "
                                           "diterima server ini (max_allowed_packet 16,0 MB). Untuk memulihkannya, "
                                           "server tujuan harus diatur dengan max_allowed_packet=25M atau lebih, dan "
                                           "program pemulihannya dijalankan dengan batas yang sama "
                                           "(mariadb --max-allowed-packet=25M).");
    }
    void dumpMengukurPernyataanTerbesar()
    {
        QFETCH(QList<qint64>, paket);
        QFETCH(int, potongan);
        QFETCH(QString, catatan);
        testing::BackOfficeFixture fx;
        testing::NilaiServer server(QStringLiteral("127.0.0.1"), QStringLiteral("3306"), QStringLiteral("root"),
                                    QStringLiteral("rahasia"), QStringLiteral("klinik_uji"));
        cariProgramDump = [] { return QStringLiteral("/usr/bin/mysqldump"); };
        const auto kembalikan = qScopeGuard([] { cariProgramDump = nullptr; });
        // A statement as the dump program writes a table's rows: the statement's head on a
        // line of its own, a row on each line after it.
        QByteArray keluaran = "/*M!999999\\- enable the sandbox mode */ \n-- MariaDB dump 10.19\n--\n\n";
        for (const qint64 p : paket) {
            keluaran += "--\n-- Dumping data for table `t`\n--\n\n";
            const QByteArray kepala = "INSERT INTO `t` VALUES\n(1,'a'),\n(2,'";
            const QByteArray ekor = "');";
            keluaran += kepala + QByteArray(p - kepala.size() - ekor.size(), 'x') + ekor + "\n";
        }
        keluaran += "/*!40101 SET SQL_MODE=@OLD_SQL_MODE */;\n\n-- Dump completed on 2026-12-14  9:30:01\n";
        QTemporaryDir tujuan;
        const QString hasil = tujuan.filePath(QStringLiteral("dump.sql"));
        BackupMySQL(hasil);
        QCOMPARE(fx.platform.launcher.runs.size(), size_t(1));
        auto& dump = fx.platform.launcher.runs.front();
        // The first and the last bytes of a large statement in pieces of their own.
        for (qsizetype i = 0; i < keluaran.size();) {
            const qsizetype n = i < 64 * 1024 || keluaran.size() - i < 64 * 1024 ? potongan : 65536;
            dump.output(keluaran.mid(i, n));
            i += n;
        }
        platform::Launcher::Ended akhir;
        akhir.started = true;
        akhir.exitCode = 0;
        dump.finished(akhir);
        QCOMPARE(fx.platform.messages.lastText(),
                 catatan.isEmpty() ? QStringLiteral("berhasil") : QStringLiteral("berhasil\n\n") + catatan);
        QCOMPARE(QFileInfo(hasil).size(), keluaran.size());
    }

    // The restore note of a dump by its largest statement and the limit of the server the
    // program uses: a statement is named when a server with its default settings (16 MiB)
    // or this server refuses it, with the size a restore needs; a server set above its
    // default does not hide what a default server refuses, one set below it is named.
    void catatanPemulihanMenurutBatas_data()
    {
        QTest::addColumn<qint64>("terbesar");
        QTest::addColumn<qint64>("batasServer");
        QTest::addColumn<QString>("catatan");
        constexpr qint64 mb = 1024 * 1024;
        auto bawaan = [](const QString& ukuran, const QString& batas, const QString& perlu) {
            return QStringLiteral("Perhatian: dump ini memuat baris sebesar %1, lebih besar dari yang diterima server "
                                  "dengan pengaturan bawaan (max_allowed_packet %2), walaupun server ini menerimanya. "
                                  "Untuk memulihkannya, server tujuan harus diatur dengan max_allowed_packet=%3 atau "
                                  "lebih, dan program pemulihannya dijalankan dengan batas yang sama "
                                  "(mariadb --max-allowed-packet=%3).")
                .arg(ukuran, batas, perlu);
        };
        auto serverIni = [](const QString& ukuran, const QString& batas, const QString& perlu) {
            return QStringLiteral("Perhatian: dump ini memuat baris sebesar %1, lebih besar dari yang diterima server "
                                  "ini (max_allowed_packet %2). Untuk memulihkannya, server tujuan harus diatur dengan "
                                  "max_allowed_packet=%3 atau lebih, dan program pemulihannya dijalankan dengan batas "
                                  "yang sama (mariadb --max-allowed-packet=%3).")
                .arg(ukuran, batas, perlu);
        };
        QTest::newRow("default server, at its limit") << 16 * mb << 16 * mb << QString();
        QTest::newRow("default server, a byte over")
            << 16 * mb + 1 << 16 * mb << serverIni("16.777.217 byte", "16.777.216 byte", "17M");
        QTest::newRow("server at 64M, at the default") << 16 * mb << 64 * mb << QString();
        QTest::newRow("server at 64M, a byte over the default")
            << 16 * mb + 1 << 64 * mb << bawaan("16.777.217 byte", "16.777.216 byte", "17M");
        QTest::newRow("server at 64M, four photographs of 13.5 MB")
            << qint64(53.1 * mb) << 64 * mb << bawaan("53,1 MB", "16,0 MB", "54M");
        QTest::newRow("server at 64M, at its own limit") << 64 * mb << 64 * mb << bawaan("64,0 MB", "16,0 MB", "64M");
        QTest::newRow("server at 64M, over its own limit")
            << 70 * mb << 64 * mb << serverIni("70,0 MB", "64,0 MB", "70M");
        QTest::newRow("server at 4M, over its own limit only")
            << 10 * mb << 4 * mb << serverIni("10,0 MB", "4,0 MB", "10M");
        QTest::newRow("server's limit not known") << 20 * mb << qint64(0) << serverIni("20,0 MB", "16,0 MB", "20M");
    }
    void catatanPemulihanMenurutBatas()
    {
        QFETCH(qint64, terbesar);
        QFETCH(qint64, batasServer);
        QFETCH(QString, catatan);
        QCOMPARE(catatanPemulihan(terbesar, batasServer), catatan);
    }

    // An option file left behind by a program that crashed goes at the next dump or start;
    // those of running programs stay.
    void berkasOpsiSisaDihapus()
    {
        const QDir folder(folderBerkasOpsi());
        const QString mati = folder.filePath(QStringLiteral("kliniva-dump-2147483646-aB3dEf.cnf"));
        const QString hidup =
            folder.filePath(QStringLiteral("kliniva-dump-%1-aB3dEf.cnf").arg(QCoreApplication::applicationPid()));
        const QString lain = folder.filePath(QStringLiteral("catatan-2147483646.cnf"));
        for (const QString& p : {mati, hidup, lain}) {
            QFile f(p);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        hapusBerkasOpsiLama();
        QVERIFY(!QFile::exists(mati));
        QVERIFY(QFile::exists(hidup));
        QVERIFY(QFile::exists(lain));
        QFile::remove(hidup);
        QFile::remove(lain);
    }

    // The real dump program against the throw-away server: a dump restored into a fresh
    // database gives the same rows (counts and checksums of every table); a wrong password
    // gives "gagal" with the program's own reason and no file.
    void dumpDanPulihkanDiServer()
    {
        const std::optional<core::ServerLogin> server = testing::serverUji();
        if (!server)
            QSKIP(TANPA_SERVER_UJI);
        if (QStandardPaths::findExecutable(QStringLiteral("mysqldump")).isEmpty() || testing::klienServer().isEmpty())
            QSKIP("no mysqldump and mariadb client programs here");
        const core::ServerLogin login = *server;
        core::MariaDbDatabase admin;
        admin.open(login);
        const testing::TempServerDatabase asal;
        const testing::TempServerDatabase pulihan(false);
        const QString nama = asal.nama();
        const std::unique_ptr<core::Database> sumber = asal.connect();
        QByteArray foto(70000, '\0');
        for (int i = 0; i < foto.size(); ++i)
            foto[i] = char(i * 7);
        for (int i = 0; i < 50; ++i)
            sumber->execute(QStringLiteral("INSERT INTO TRANSAKSILAYANAN (Faktur, Tanggal, PasienNama, Catatan, Foto1) "
                                          "VALUES (?, ?, ?, ?, ?)"),
                           {QStringLiteral("F%1").arg(i), QDateTime(QDate(2026, 12, 14), QTime(8, i)),
                            QStringLiteral("O'Brien \"%1\" ü 日本 😀").arg(i), QStringLiteral("baris 1\nbaris 2\\"),
                            i % 10 == 0 ? QVariant(foto) : QVariant()});
        sumber->execute(QStringLiteral("INSERT INTO KAS (Faktur, Pemasukan) VALUES ('F1', '60000')"));
        sumber->execute(QStringLiteral("INSERT INTO MASTERBARANG (Kode, Judul) VALUES ('B1', 'Anatomi')"));

        testing::BackOfficeFixture fx;
        platform::setLauncher(nullptr); // the real dump program
        testing::NilaiServer nilaiServer(login.host, QString::number(login.port), login.user, login.password, nama);
        QTemporaryDir tujuan;
        const QString hasil = tujuan.filePath(QStringLiteral("dump server.sql"));
        bool selesai = false;
        BackupMySQL(hasil, [&] { selesai = true; });
        QTRY_VERIFY_WITH_TIMEOUT(selesai, 60000);
        QCOMPARE(fx.platform.messages.lastText(), QStringLiteral("berhasil"));
        QCOMPARE(QDir(folderBerkasOpsi()).entryList({QStringLiteral("kliniva-dump-%1-*").arg(QCoreApplication::applicationPid())}),
                 QStringList());

        // Restored with the server's own client into the fresh database.
        QCOMPARE(pulihkan(hasil, pulihan.login()), QString());

        const QStringList tabel = sumber->tables();
        QCOMPARE(tabel.size(), 26);
        for (const QString& t : tabel) {
            for (const QString& q : {QStringLiteral("SELECT COUNT(*) FROM %1.`%2`"), QStringLiteral("CHECKSUM TABLE %1.`%2`")}) {
                const core::Rows a = admin.query(q.arg(nama, t));
                const core::Rows b = admin.query(q.arg(pulihan.nama(), t));
                QCOMPARE(b.value(0, b.columns.size() - 1), a.value(0, a.columns.size() - 1));
            }
        }
        QCOMPARE(admin.scalar(QStringLiteral("SELECT COUNT(*) FROM %1.TRANSAKSILAYANAN").arg(pulihan.nama())).toInt(), 50);

        // A wrong password: the program's own reason, and no file.
        core::PasswordMySQL = QStringLiteral("salah");
        const QString gagal = tujuan.filePath(QStringLiteral("gagal.sql"));
        selesai = false;
        BackupMySQL(gagal, [&] { selesai = true; });
        QTRY_VERIFY_WITH_TIMEOUT(selesai, 60000);
        QVERIFY2(fx.platform.messages.lastText().startsWith(QLatin1String("gagal\nprogram dump berhenti dengan kode 2:\n")),
                 qPrintable(fx.platform.messages.lastText()));
        QVERIFY(fx.platform.messages.lastText().contains(QLatin1String("Access denied")));
        QVERIFY(!QFile::exists(gagal));
    }

    // The rights the README names: an operator account that may only read and write
    // (SELECT, INSERT, UPDATE, DELETE) makes the dump, and an account with CREATE, DROP,
    // ALTER, INSERT, SELECT and LOCK TABLES restores it whole into an empty database, and
    // again over the tables of that restore; with any one of them less that is refused, over
    // the tables of a restore only after the dump has dropped one.
    void hakDumpDanPulihkan()
    {
        if (const QString alasan = tanpaDumpServer(); !alasan.isEmpty())
            QSKIP(qPrintable(alasan));
        const std::optional<core::ServerLogin> server = testing::serverUji();
        core::MariaDbDatabase admin;
        admin.open(*server);
        const testing::TempServerDatabase asal;
        const testing::TempServerDatabase pulihan(false);
        const std::unique_ptr<core::Database> sumber = asal.connect();
        sumber->execute(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama) VALUES ('P1', 'Ani')"));
        sumber->execute(QStringLiteral("INSERT INTO KAS (Faktur, Pemasukan) VALUES ('F1', '60000')"));
        sumber->execute(QStringLiteral("INSERT INTO FAKTURTRANSAKSI (TANGGAL, Nilai) VALUES ('2026-12-14', '3')"));
        auto hapusUser = [&admin] {
            for (const char* u : {"kliniva_kerja", "kliniva_pulih"})
                admin.execute(QStringLiteral("DROP USER IF EXISTS '%1'@'127.0.0.1'").arg(QLatin1String(u)));
        };
        hapusUser();
        auto selesaiUser = qScopeGuard(hapusUser);
        admin.execute(QStringLiteral("CREATE USER 'kliniva_kerja'@'127.0.0.1' IDENTIFIED BY 'sandi'"));
        admin.execute(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON `%1`.* TO 'kliniva_kerja'@'127.0.0.1'")
                          .arg(asal.nama()));

        testing::BackOfficeFixture fx;
        platform::setLauncher(nullptr); // the real dump program
        testing::NilaiServer nilaiServer(server->host, QString::number(server->port), QStringLiteral("kliniva_kerja"),
                                         QStringLiteral("sandi"), asal.nama());
        QTemporaryDir tujuan;
        const QString hasil = tujuan.filePath(QStringLiteral("dump.sql"));
        bool selesai = false;
        BackupMySQL(hasil, [&] { selesai = true; });
        QTRY_VERIFY_WITH_TIMEOUT(selesai, 60000);
        QCOMPARE(fx.platform.messages.lastText(), QStringLiteral("berhasil"));

        core::ServerLogin pulih{server->host, server->port, QStringLiteral("kliniva_pulih"), QStringLiteral("sandi"),
                                pulihan.nama()};
        const QStringList hak{QStringLiteral("CREATE"), QStringLiteral("DROP"), QStringLiteral("ALTER"),
                              QStringLiteral("INSERT"), QStringLiteral("SELECT"), QStringLiteral("LOCK TABLES")};
        // The restoring account anew, with exactly `daftar` on the empty database.
        auto beri = [&](const QStringList& daftar) {
            admin.execute(QStringLiteral("DROP USER IF EXISTS 'kliniva_pulih'@'127.0.0.1'"));
            admin.execute(QStringLiteral("CREATE USER 'kliniva_pulih'@'127.0.0.1' IDENTIFIED BY 'sandi'"));
            admin.execute(QStringLiteral("GRANT %1 ON `%2`.* TO 'kliniva_pulih'@'127.0.0.1'")
                              .arg(daftar.join(QStringLiteral(", ")), pulihan.nama()));
        };
        auto kosongkan = [&] {
            admin.execute(QStringLiteral("DROP DATABASE `%1`").arg(pulihan.nama()));
            admin.execute(QStringLiteral("CREATE DATABASE `%1`").arg(pulihan.nama()));
        };
        kosongkan();
        beri(hak);
        for (int kali = 0; kali < 2; ++kali) {
            QCOMPARE(pulihkan(hasil, pulih), QString());
            QCOMPARE(admin.query(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = ?"),
                                 {pulihan.nama()})
                         .value(0, 0)
                         .toInt(),
                     sumber->tables().size());
            QCOMPARE(admin.scalar(QStringLiteral("SELECT Nama FROM `%1`.MASTERPASIEN").arg(pulihan.nama())).toString(),
                     QStringLiteral("Ani"));
            QCOMPARE(admin.scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.KAS").arg(pulihan.nama())).toInt(), 1);
        }
        for (const QString& kurang : hak) {
            QStringList daftar = hak;
            daftar.removeAll(kurang);
            beri(daftar);
            QVERIFY2(!pulihkan(hasil, pulih).isEmpty(), qPrintable(QStringLiteral("restored without ") + kurang));
        }
        // Over a database that holds the rows already, a restore with one of them less is
        // refused only after the dump has dropped its first table (DATASEWA, holding a row
        // here that the dump lacks) and made it anew, empty, or, without CREATE, left it
        // dropped; without DROP nothing is touched. Without INSERT the dump goes on to the
        // first table it holds rows of, FAKTURTRANSAKSI, whose row is lost: the README says to
        // restore into a new, empty database, or to check the rights first.
        struct Sisa {
            const char* kurang;
            int tabel;
            int sewa; // -1: the table is gone
            int faktur;
        };
        for (const Sisa& sisa : {Sisa{"CREATE", 25, -1, 1}, Sisa{"DROP", 26, 1, 1}, Sisa{"ALTER", 26, 0, 1},
                                 Sisa{"INSERT", 26, 0, 0}, Sisa{"SELECT", 26, 0, 1}, Sisa{"LOCK TABLES", 26, 0, 1}}) {
            const QString kurang = QLatin1String(sisa.kurang);
            beri(hak);
            QCOMPARE(pulihkan(hasil, pulih), QString());
            admin.execute(QStringLiteral("INSERT INTO `%1`.DATASEWA (kode) VALUES ('S1')").arg(pulihan.nama()));
            QStringList daftar = hak;
            daftar.removeAll(kurang);
            beri(daftar);
            QVERIFY2(!pulihkan(hasil, pulih).isEmpty(), qPrintable(QStringLiteral("restored without ") + kurang));
            QStringList tabel;
            admin.forEach(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = ?"),
                          {pulihan.nama()}, [&](const QVariantList& r) {
                              tabel << r.value(0).toString();
                              return true;
                          });
            const auto baris = [&](const QString& t) {
                return tabel.contains(t) ? admin.scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.%2").arg(pulihan.nama(), t)).toInt()
                                         : -1;
            };
            QCOMPARE(tabel.size(), sisa.tabel);
            QCOMPARE(baris(QStringLiteral("DATASEWA")), sisa.sewa);
            QCOMPARE(baris(QStringLiteral("FAKTURTRANSAKSI")), sisa.faktur);
            QCOMPARE(baris(QStringLiteral("MASTERPASIEN")), 1);
            QCOMPARE(baris(QStringLiteral("KAS")), 1);
        }
    }

    // A visit whose four photographs together pass the server's packet limit (16 MiB, its
    // default) is stored one value at a time, and its row is dumped whole, as one statement
    // that a server with its default settings refuses to take. "berhasil" says so, naming the
    // max_allowed_packet a restore needs: a server with its default settings refuses the
    // restore ("Server has gone away"), one set a MB below the size named refuses it too, one
    // set to it (with its client) restores the row.
    void dumpBarisBesar()
    {
        if (const QString alasan = tanpaDumpServer(); !alasan.isEmpty())
            QSKIP(qPrintable(alasan));
        testing::BackOfficeFixture fx(testing::Ujung::Server);
        QVERIFY(fx.siap());
        QCOMPARE(core::Koneksi().maxValueBytes(), qint64(16 * 1024 * 1024));
        QList<QVariant> foto;
        for (int k = 0; k < 4; ++k) {
            QByteArray b(6 * 1024 * 1024, '\0');
            for (int i = 0; i < b.size(); ++i)
                b[i] = char(i * (k + 3));
            foto << b;
        }
        fx.sql(QStringLiteral("INSERT INTO TRANSAKSILAYANAN (Faktur, Tanggal, Foto1, Foto2, Foto3, Foto4) "
                              "VALUES ('BESAR', ?, ?, ?, ?, ?)"),
               {QDateTime(QDate(2026, 12, 14), QTime(8, 0)), foto.at(0), foto.at(1), foto.at(2), foto.at(3)});
        fx.sql(QStringLiteral("INSERT INTO TRANSAKSILAYANAN (Faktur, Tanggal) VALUES ('KECIL', ?)"),
               {QDateTime(QDate(2026, 12, 14), QTime(9, 0))});
        platform::setLauncher(nullptr); // the real dump program
        QTemporaryDir tujuan;
        const QString hasil = tujuan.filePath(QStringLiteral("besar.sql"));
        bool selesai = false;
        BackupMySQL(hasil, [&] { selesai = true; });
        QTRY_VERIFY_WITH_TIMEOUT(selesai, 120000);
        const QString pesan = fx.platform.messages.lastText();
        static const QRegularExpression catatan(QStringLiteral(
            "^berhasil\n\nPerhatian: dump ini memuat baris sebesar (24,\\d) MB, lebih besar dari yang diterima "
            "server ini \\(max_allowed_packet 16,0 MB\\)\\. Untuk memulihkannya, server tujuan harus diatur dengan "
            "max_allowed_packet=(\\d+)M atau lebih, dan program pemulihannya dijalankan dengan batas yang sama "
            "\\(mariadb --max-allowed-packet=\\2M\\)\\.$"));
        const QRegularExpressionMatch m = catatan.match(pesan);
        QVERIFY2(m.hasMatch(), qPrintable(pesan));
        const qint64 perlu = m.captured(2).toLongLong() * 1024 * 1024;
        QVERIFY2(perlu > 4 * 6 * 1024 * 1024, qPrintable(pesan));
        const QByteArray checksum =
            fx.nilai(QStringLiteral("SELECT MD5(CONCAT_WS('|', Faktur, MD5(Foto1), MD5(Foto2), MD5(Foto3), MD5(Foto4))) "
                                    "FROM TRANSAKSILAYANAN WHERE Faktur = 'BESAR'"))
                .toByteArray();

        // The restore into a server of the test's own, with its default settings.
        testing::ServerSementara server;
        QString why;
        if (!server.mulai(&why))
            QSKIP(qPrintable(QStringLiteral("no server of the test's own: ") + why));
        core::MariaDbDatabase admin;
        admin.open(server.login());
        QCOMPARE(admin.scalar(QStringLiteral("SELECT @@GLOBAL.max_allowed_packet")).toLongLong(), qint64(16 * 1024 * 1024));
        admin.execute(QStringLiteral("CREATE DATABASE kliniva_pulihan"));
        core::ServerLogin pulihan = server.login();
        pulihan.database = QStringLiteral("kliniva_pulihan");
        const QString bawaan = pulihkan(hasil, pulihan);
        QVERIFY2(bawaan.contains(QLatin1String("Server has gone away")), qPrintable(bawaan));
        auto aturBatas = [&](qint64 batas) {
            admin.execute(QStringLiteral("SET GLOBAL max_allowed_packet = %1").arg(batas));
            return QStringLiteral("--max-allowed-packet=%1").arg(batas);
        };
        const QString kurang = pulihkan(hasil, pulihan, {aturBatas(perlu - 1024 * 1024)});
        QVERIFY2(!kurang.isEmpty(), "a MB less than the size named restored the dump");
        QCOMPARE(pulihkan(hasil, pulihan, {aturBatas(perlu)}), QString());
        QCOMPARE(admin.scalar(QStringLiteral("SELECT MD5(CONCAT_WS('|', Faktur, MD5(Foto1), MD5(Foto2), MD5(Foto3), "
                                             "MD5(Foto4))) FROM kliniva_pulihan.TRANSAKSILAYANAN WHERE Faktur = 'BESAR'"))
                     .toByteArray(),
                 checksum);
        QCOMPARE(admin.scalar(QStringLiteral("SELECT COUNT(*) FROM kliniva_pulihan.TRANSAKSILAYANAN")).toInt(), 2);

        // That server set to take far larger rows, as a practice keeping large photographs sets
        // it: the dump of the restored row still names the setting, since a server with its
        // default settings refuses to restore it, and one set to the size named restores it.
        aturBatas(64 * 1024 * 1024);
        core::gantiKoneksi(std::make_unique<core::MariaDbDatabase>());
        const auto tanpaKoneksi = qScopeGuard([] { core::gantiKoneksi(nullptr); });
        static_cast<core::MariaDbDatabase&>(core::Koneksi()).open(pulihan);
        QCOMPARE(core::Koneksi().maxValueBytes(), qint64(64 * 1024 * 1024));
        testing::NilaiServer nilaiPulihan(pulihan);
        const QString dumpLagi = tujuan.filePath(QStringLiteral("pulihan.sql"));
        selesai = false;
        BackupMySQL(dumpLagi, [&] { selesai = true; });
        QTRY_VERIFY_WITH_TIMEOUT(selesai, 120000);
        static const QRegularExpression catatanBawaan(QStringLiteral(
            "^berhasil\n\nPerhatian: dump ini memuat baris sebesar (24,\\d) MB, lebih besar dari yang diterima "
            "server dengan pengaturan bawaan \\(max_allowed_packet 16,0 MB\\), walaupun server ini menerimanya\\. "
            "Untuk memulihkannya, server tujuan harus diatur dengan max_allowed_packet=(\\d+)M atau lebih, dan program "
            "pemulihannya dijalankan dengan batas yang sama \\(mariadb --max-allowed-packet=\\2M\\)\\.$"));
        const QRegularExpressionMatch lagi = catatanBawaan.match(fx.platform.messages.lastText());
        QVERIFY2(lagi.hasMatch(), qPrintable(fx.platform.messages.lastText()));
        QCOMPARE(lagi.captured(1), m.captured(1));
        QCOMPARE(lagi.captured(2), m.captured(2));

        aturBatas(16 * 1024 * 1024);
        admin.execute(QStringLiteral("CREATE DATABASE kliniva_pulihan_lagi"));
        core::ServerLogin pulihanLagi = server.login();
        pulihanLagi.database = QStringLiteral("kliniva_pulihan_lagi");
        const QString bawaanLagi = pulihkan(dumpLagi, pulihanLagi);
        QVERIFY2(bawaanLagi.contains(QLatin1String("Server has gone away")), qPrintable(bawaanLagi));
        QCOMPARE(pulihkan(dumpLagi, pulihanLagi, {aturBatas(perlu)}), QString());
        QCOMPARE(admin.scalar(QStringLiteral("SELECT MD5(CONCAT_WS('|', Faktur, MD5(Foto1), MD5(Foto2), MD5(Foto3), "
                                             "MD5(Foto4))) FROM kliniva_pulihan_lagi.TRANSAKSILAYANAN WHERE Faktur = 'BESAR'"))
                     .toByteArray(),
                 checksum);
    }

    // Another desk saves while a dump of a large database runs: its save completes while
    // the dump is still in the middle of the photographs (held there: nothing of its output
    // is read while the save runs, so it cannot get past a full pipe), and the dump then
    // completes as one snapshot, without the row saved meanwhile. Every table of the
    // program is one the snapshot covers.
    void dumpTidakMenahanMejaLain()
    {
        const std::optional<core::ServerLogin> server = testing::serverUji();
        if (!server)
            QSKIP(TANPA_SERVER_UJI);
        if (QStandardPaths::findExecutable(QStringLiteral("mysqldump")).isEmpty())
            QSKIP("no mysqldump program here");
        const testing::TempServerDatabase asal;
        const std::unique_ptr<core::Database> sumber = asal.connect();
        QCOMPARE(sumber->scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = ? "
                                               "AND ENGINE <> 'InnoDB'"),
                                {asal.nama()})
                     .toInt(),
                 0);
        QByteArray foto(8 * 1024 * 1024, Qt::Uninitialized);
        for (qsizetype i = 0; i < foto.size(); ++i)
            foto[i] = char((i * 2654435761u) >> 13);
        for (int i = 0; i < 8; ++i)
            sumber->execute(QStringLiteral("INSERT INTO TRANSAKSILAYANAN (Faktur, Foto1, Foto2) VALUES (?, ?, ?)"),
                            {QStringLiteral("LAMA%1").arg(i), foto, foto});
        // A table the dump reaches only after the photographs: a row written to it while the
        // dump is held is left out only when the dump reads one snapshot taken at its start.
        sumber->execute(QStringLiteral("CREATE TABLE zz_sesudah (Kode VARCHAR(20)) ENGINE=InnoDB"));

        testing::BackOfficeFixture fx;
        platform::setLauncher(nullptr); // the real dump program
        testing::NilaiServer nilaiServer(server->host, QString::number(server->port), server->user, server->password,
                                         asal.nama());
        QTemporaryDir tujuan;
        const QString hasil = tujuan.filePath(QStringLiteral("dump.sql"));
        bool selesai = false;
        BackupMySQL(hasil, [&] { selesai = true; });
        // A check that fails while the dump is held ends the dump first: its transaction would
        // keep the temporary database from being dropped, and the test would wait for ever.
        // The launcher's processes are children of the application.
        const auto dumpBerakhir = qScopeGuard([] {
            for (QProcess* p : QCoreApplication::instance()->findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
                if (p->state() != QProcess::NotRunning) {
                    p->kill();
                    p->waitForFinished(10000);
                }
            }
        });
        // Until the photographs are being written.
        auto sementara = [&] {
            const QStringList f = QDir(tujuan.path()).entryList({QStringLiteral(".dump.sql.*.tmp")}, QDir::Files | QDir::Hidden);
            return f.isEmpty() ? QString() : tujuan.filePath(f.first());
        };
        QTRY_VERIFY_WITH_TIMEOUT(!sementara().isEmpty() && QFileInfo(sementara()).size() > 4 * 1024 * 1024, 60000);
        QVERIFY(!selesai);

        // The other desk's save, with the event loop held: the dump cannot go on meanwhile.
        const std::unique_ptr<core::Database> lain = asal.connect();
        lain->execute(QStringLiteral("SET SESSION lock_wait_timeout = 5"));
        lain->execute(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 5"));
        try {
            core::Transaction t(*lain);
            lain->execute(QStringLiteral("INSERT INTO TRANSAKSILAYANAN (Faktur, Foto1) VALUES ('BARU', ?)"), {QByteArray(70000, 'b')});
            lain->execute(QStringLiteral("INSERT INTO KAS (Faktur, Pemasukan) VALUES ('BARU', '1000')"));
            lain->execute(QStringLiteral("INSERT INTO zz_sesudah (Kode) VALUES ('SESUDAH')"));
            t.commit();
        } catch (const core::DatabaseError& e) {
            QFAIL(qPrintable(QStringLiteral("the save waited for the dump: ") + e.message()));
        }
        QVERIFY(!selesai);
        {
            QFile f(sementara());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(!f.readAll().contains("-- Dump completed"));
        }

        QTRY_VERIFY_WITH_TIMEOUT(selesai, 120000);
        // (Its rows of two photographs pass the server's packet limit: the outcome says so.)
        QCOMPARE(fx.platform.messages.lastText().section(QLatin1Char('\n'), 0, 0), QStringLiteral("berhasil"));
        QFile dump(hasil);
        QVERIFY(dump.open(QIODevice::ReadOnly));
        const QByteArray isi = dump.readAll();
        QVERIFY(isi.contains("'LAMA7'"));
        QVERIFY(!isi.contains("'BARU'"));
        QVERIFY(isi.contains("CREATE TABLE `zz_sesudah`"));
        QVERIFY(!isi.contains("'SESUDAH'"));
    }
};

QTEST_MAIN(TestBackup)
#include "test_backup.moc"
