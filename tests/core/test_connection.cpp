// database.ini, the password setting and the rules of the shared connection.

#include "core/connection.h"
#include "core/globals.h"
#include "core/sqlcipherdatabase.h"
#include "platform/doubles.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace kliniva;
using core::DatabaseError;

namespace {

void writeIni(const QByteArray& bytes)
{
    QFile f(core::lokasiIniPath());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray iniBytes()
{
    QFile f(core::lokasiIniPath());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace

class TestConnection : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        core::TutupKoneksi();
        core::LokasiDatabase.clear();
    }

    void readIni_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one line") << QByteArray("/data/klinik.mdb\r\n") << "/data/klinik.mdb";
        QTest::newRow("no line break") << QByteArray("/data/klinik.mdb") << "/data/klinik.mdb";
        QTest::newRow("second line wins") << QByteArray("/a.mdb\r\n/b.mdb\r\n") << "/b.mdb";
        QTest::newRow("ends with an empty line") << QByteArray("/a.mdb\r\n\r\n") << "";
        QTest::newRow("blanks trimmed") << QByteArray("   /x y/klinik.mdb  \r\n") << "/x y/klinik.mdb";
        QTest::newRow("comma kept") << QByteArray("/data/a,b;c.mdb\r\n") << "/data/a,b;c.mdb";
        QTest::newRow("unix line breaks") << QByteArray("/a.mdb\n/b.mdb\n") << "/b.mdb";
        QTest::newRow("empty file changes nothing") << QByteArray() << "sebelumnya";
        QTest::newRow("latin-1 path") << QByteArray("/data/kl\xEDnik.mdb\r\n") << QString::fromUtf8("/data/klínik.mdb");
        QTest::newRow("utf-8 path") << QByteArray("/data/kl\xC3\xADnik.mdb\r\n") << QString::fromUtf8("/data/klínik.mdb");
    }

    void readIni()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        platform::testing::ScopedPlatform env;
        writeIni(content);
        core::LokasiDatabase = QStringLiteral("sebelumnya");
        core::BacaLokasiDatabase();
        QCOMPARE(core::LokasiDatabase, expected);
    }

    void readIniMissingOrOdd()
    {
        platform::testing::ScopedPlatform env;
        core::LokasiDatabase = QStringLiteral("tetap");
        core::BacaLokasiDatabase(); // missing
        QCOMPARE(core::LokasiDatabase, QStringLiteral("tetap"));
        QVERIFY(QDir().mkpath(core::lokasiIniPath())); // a folder named database.ini
        core::BacaLokasiDatabase();
        QCOMPARE(core::LokasiDatabase, QStringLiteral("tetap"));
    }

    void readIniGarbage()
    {
        platform::testing::ScopedPlatform env;
        QByteArray junk;
        for (int i = 0; i < 5000; ++i)
            junk.append(char((i * 37) & 0xFF));
        writeIni(junk);
        core::BacaLokasiDatabase(); // no crash; whatever it reads fails to open later
        QVERIFY_THROWS_EXCEPTION(DatabaseError, core::BukaKoneksi());
    }

    void saveIni()
    {
        platform::testing::ScopedPlatform env;
        core::LokasiDatabase = QStringLiteral("/data/klinik baru, 2026.mdb");
        core::SimpanLokasiDatabase();
        QCOMPARE(iniBytes(), QByteArray("/data/klinik baru, 2026.mdb\r\n"));
        core::LokasiDatabase.clear();
        core::BacaLokasiDatabase();
        QCOMPARE(core::LokasiDatabase, QStringLiteral("/data/klinik baru, 2026.mdb"));

        // A program folder that cannot be written: ignored without a message.
        env.folder.folder = env.folder.folder + QStringLiteral("/tidak-ada");
        core::SimpanLokasiDatabase();
        QVERIFY(!QFile::exists(core::lokasiIniPath()));
        QVERIFY(env.messages.shown.empty());
    }

    void passwordSetting()
    {
        platform::testing::ScopedPlatform env;
        QCOMPARE(core::configuredPassword(), QStringLiteral("mango rabbit"));
        core::saveConfiguredPassword(QStringLiteral("kunci baru"));
        QCOMPARE(core::configuredPassword(), QStringLiteral("kunci baru"));
        // Only its owner may read the setting.
        QCOMPARE(QFile::permissions(core::passwordSettingPath()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
    }

    void reuseAndReplace()
    {
        platform::testing::ScopedPlatform env;
        testing::TempDatabase a;
        testing::TempDatabase b;
        core::LokasiDatabase = a.path();
        const int start = core::opensCount();
        core::BukaKoneksi();
        core::BukaKoneksi();
        core::BukaKoneksi();
        QCOMPARE(core::opensCount() - start, 1); // a live connection to the same file is kept
        QCOMPARE(core::UserDatabase, QStringLiteral("admin"));

        // A changed location takes effect at the next call.
        core::LokasiDatabase = b.path();
        core::BukaKoneksi();
        QCOMPARE(core::opensCount() - start, 2);
        QCOMPARE(core::Koneksi().target(), QFileInfo(b.path()).absoluteFilePath());

        // A changed password setting too: here it is wrong, so the open fails and the
        // connection left behind refuses every statement.
        core::saveConfiguredPassword(QStringLiteral("salah"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, core::BukaKoneksi());
        QVERIFY(!core::Koneksi().isOpen());
        try {
            core::Koneksi().query(QStringLiteral("SELECT 1"));
            QFAIL("statement on a failed connection");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.kind(), DatabaseError::NotOpen);
        }
        core::saveConfiguredPassword(QStringLiteral("mango rabbit"));
        core::BukaKoneksi();
        QVERIFY(core::Koneksi().isOpen());
    }

    // Another desk holding the file locked just now does not cost this desk its connection:
    // it is kept as it is.
    void connectionKeptWhileAnotherDeskHoldsTheFile()
    {
        platform::testing::ScopedPlatform env;
        testing::TempDatabase a;
        core::LokasiDatabase = a.path();
        core::BukaKoneksi();
        const int opens = core::opensCount();
        core::SqlCipherDatabase other;
        other.open(a.path(), a.password());
        other.execute(QStringLiteral("BEGIN EXCLUSIVE"));
        other.execute(QStringLiteral("CREATE TABLE tanda (x TEXT)"));
        core::BukaKoneksi();
        QCOMPARE(core::opensCount(), opens);
        QVERIFY(core::Koneksi().isOpen());
        other.execute(QStringLiteral("COMMIT"));
        QVERIFY(!core::Koneksi().findTable(QStringLiteral("tanda")).isEmpty());
    }

    void replacedFileIsReopened()
    {
        platform::testing::ScopedPlatform env;
        testing::TempDatabase a;
        testing::TempDatabase other;
        {
            core::SqlCipherDatabase db;
            db.open(other.path(), other.password());
            db.execute(QStringLiteral("CREATE TABLE tanda (x TEXT)"));
        }
        core::LokasiDatabase = a.path();
        core::BukaKoneksi();
        QVERIFY(core::Koneksi().findTable(QStringLiteral("tanda")).isEmpty());
        // Another file is put in place of the first under the same name.
        QVERIFY(QFile::remove(a.path()));
        QVERIFY(QFile::copy(other.path(), a.path()));
        core::BukaKoneksi();
        QVERIFY(!core::Koneksi().findTable(QStringLiteral("tanda")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestConnection)
#include "test_connection.moc"
