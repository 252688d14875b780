// The database copy and the server dump.
#include "backoffice/backupdatabase.h"
#include "core/connection.h"
#include "core/globals.h"
#include "core/mysql_backend.h"
#include "core/sqlcipher_database.h"
#include "fixture.h"

#include <QDir>
#include <QFile>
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

    void salinanGagal_data()
    {
        QTest::addColumn<int>("kasus");
        QTest::newRow("onto the database file") << 0;
        QTest::newRow("folder not writable") << 1;
        QTest::newRow("target is a folder") << 2;
        QTest::newRow("folder missing") << 3;
    }
    void salinanGagal()
    {
        QFETCH(int, kasus);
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
        } else {
            target = tujuan.filePath(QStringLiteral("tidak/ada.mdb"));
        }
        fx.platform.files.script.push_back(target);
        BackupDatabase();
        QCOMPARE(fx.platform.messages.shown.size(), size_t(3));
        QCOMPARE(fx.platform.messages.lastText(), QStringLiteral("Backup belum berhasil dikerjakan"));
        QCOMPARE(fx.platform.messages.shown[2].style, int(platform::StyleExclamation));
        // The database and its connection are as before.
        QCOMPARE(fx.nilai(QStringLiteral("SELECT COUNT(*) FROM MASTERPASIEN")).toInt(), 1);
        QCOMPARE(jumlahPasien(fx.db.path(), fx.db.password()), 1);
    }

    void salinanTanpaKoneksiDibukaLagi()
    {
        testing::BackOfficeFixture fx;
        core::TutupKoneksi();
        QTemporaryDir tujuan;
        QVERIFY(salinDatabaseKe(tujuan.filePath(QStringLiteral("b.mdb"))));
        QVERIFY(core::Koneksi().isOpen());
    }

    void dumpTanpaSandiDiBarisPerintah()
    {
        testing::BackOfficeFixture fx;
        core::UserMySQL = QStringLiteral("klinik");
        core::PasswordMySQL = QStringLiteral("r4h\"sia $(rm -rf)");
        core::NamaDatabaseMySQL = QStringLiteral("NamaDatabase");
        cariProgramDump = [] { return QStringLiteral("/usr/bin/mysqldump"); };
        masaBerkasOpsiMs = 0;
        QTemporaryDir tujuan;
        const QString hasil = tujuan.filePath(QStringLiteral("dump dengan spasi.sql"));
        fx.platform.files.script.push_back(hasil);
        BackupServer();
        QCOMPARE(fx.platform.files.requests[0].fileName, QStringLiteral("2026-12-14-09-30-00-NamaDatabase.sql"));
        QCOMPARE(fx.platform.launcher.started, QStringList{QStringLiteral("/usr/bin/mysqldump")});
        const QStringList arg = fx.platform.launcher.arguments.value(0);
        QVERIFY(arg.contains(QStringLiteral("--result-file=") + hasil));
        QVERIFY(arg.contains(QStringLiteral("-u")));
        QCOMPARE(arg.last(), QStringLiteral("NamaDatabase"));
        QVERIFY(arg.first().startsWith(QStringLiteral("--defaults-extra-file=")));
        for (const QString& a : arg)
            QVERIFY(!a.contains(QStringLiteral("r4h")));
        for (const QString& t : teksPesan(fx.platform.messages))
            QVERIFY(!t.contains(QStringLiteral("r4h")));
        QCOMPARE(fx.platform.messages.lastText(), QStringLiteral("berhasil"));
        const QString opsi = arg.first().mid(QStringLiteral("--defaults-extra-file=").size());
        QCOMPARE(mode(opsi), 0600);
        QFile f(opsi);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains("password=\"r4h\\\"sia $(rm -rf)\""));
        f.close();
        // Gone once the dump program has had its time.
        QTRY_VERIFY(!QFile::exists(opsi));
        cariProgramDump = nullptr;
        core::PasswordMySQL.clear();
        core::UserMySQL.clear();
        core::NamaDatabaseMySQL.clear();
    }

    void dumpGagal_data()
    {
        QTest::addColumn<bool>("adaProgram");
        QTest::newRow("no dump program") << false;
        QTest::newRow("start fails") << true;
    }
    void dumpGagal()
    {
        QFETCH(bool, adaProgram);
        testing::BackOfficeFixture fx;
        core::PasswordMySQL = QStringLiteral("rahasia");
        cariProgramDump = [adaProgram] { return adaProgram ? QStringLiteral("/opt/x/mysqldump") : QString(); };
        fx.platform.launcher.failing << QStringLiteral("/opt/x/mysqldump");
        const QStringList sebelum = QDir::temp().entryList({QStringLiteral("kliniva-dump-*")});
        BackupMySQL(QStringLiteral("/tmp/x.sql"));
        QCOMPARE(fx.platform.messages.lastText(), QStringLiteral("gagal"));
        QCOMPARE(QDir::temp().entryList({QStringLiteral("kliniva-dump-*")}), sebelum);
        cariProgramDump = nullptr;
        core::PasswordMySQL.clear();
    }
};

QTEST_MAIN(TestBackup)
#include "test_backup.moc"
