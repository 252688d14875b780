// The database file's key derived by the program: the derivation itself, and opens that use
// it or fall back to the passphrase with the same outcome as before.

#include "core/kunciberkas.h"
#include "core/sqlcipherdatabase.h"
#include "support/testdb.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <openssl/evp.h>

#include <vector>

using namespace kliniva;
using core::DatabaseError;
using core::SqlCipherDatabase;

namespace {

QByteArray derive(const QByteArray& password, const QByteArray& salt, int iterations, int length)
{
    std::vector<unsigned char> out(std::size_t(length), 0);
    core::pbkdf2HmacSha1(password, salt, iterations, out);
    return QByteArray(reinterpret_cast<const char*>(out.data()), length);
}

QByteArray reference(const QByteArray& password, const QByteArray& salt, int iterations, int length)
{
    QByteArray out(length, '\0');
    PKCS5_PBKDF2_HMAC_SHA1(password.constData(), int(password.size()),
                           reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()), iterations,
                           length, reinterpret_cast<unsigned char*>(out.data()));
    return out;
}

QByteArray saltOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(core::kSaltBerkas);
}

// A new encrypted file holding one table `t` with the rows `rows`.
void makeDatabase(const QString& path, const QString& password, const QStringList& rows)
{
    SqlCipherDatabase::create(path, password);
    SqlCipherDatabase db;
    db.open(path, password);
    db.execute(QStringLiteral("CREATE TABLE t (a TEXT)"));
    for (const QString& r : rows)
        db.execute(QStringLiteral("INSERT INTO t VALUES (?)"), {r});
}

QStringList rowsOf(SqlCipherDatabase& db)
{
    QStringList out;
    db.forEach(QStringLiteral("SELECT a FROM t ORDER BY rowid"), {}, [&](const QVariantList& r) {
        out << r.value(0).toString();
        return true;
    });
    return out;
}

// What the test's hook puts in place of the file between the salt's read and the open.
QString g_replacement;

void replaceFile(const QString& path)
{
    QFile::remove(path);
    QVERIFY(QFile::rename(g_replacement, path));
}

struct HookReset {
    ~HookReset() { SqlCipherDatabase::afterSaltRead = nullptr; }
};

} // namespace

class TestKunciBerkas : public QObject {
    Q_OBJECT
private slots:
    void derivation_data()
    {
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QByteArray>("salt");
        QTest::addColumn<int>("iterations");
        QTest::addColumn<int>("length");
        QTest::addColumn<QByteArray>("expected"); // hex; empty: OpenSSL's own PBKDF2

        // The published PBKDF2-HMAC-SHA1 test vectors (all but the one of 16,777,216 rounds).
        QTest::newRow("published, 1 round") << QByteArray("password") << QByteArray("salt") << 1 << 20
                                            << QByteArray("0c60c80f961f0e71f3a9b524af6012062fe037a6");
        QTest::newRow("published, 2 rounds") << QByteArray("password") << QByteArray("salt") << 2 << 20
                                             << QByteArray("ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957");
        QTest::newRow("published, 4096 rounds") << QByteArray("password") << QByteArray("salt") << 4096 << 20
                                                << QByteArray("4b007901b765489abead49d926f721d065a429c1");
        QTest::newRow("published, two blocks")
            << QByteArray("passwordPASSWORDpassword") << QByteArray("saltSALTsaltSALTsaltSALTsaltSALTsalt") << 4096
            << 25 << QByteArray("3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038");
        QTest::newRow("published, zero bytes inside") << QByteArray("pass\0word", 9) << QByteArray("sa\0lt", 5)
                                                      << 4096 << 16 << QByteArray("56fa6aa75548099dcc37d7f03425e0c3");

        // The database file's key: 64,000 rounds, 32 bytes, a 16-byte salt.
        const QByteArray salt = QByteArray::fromHex("9c1f0e5a77d3b2400186e4f5a3c2d1e0");
        const QByteArray binarySalt = QByteArray::fromHex("00ff00ff80817f7e0000000000000001");
        auto key = [&](const char* name, const QByteArray& password, const QByteArray& s) {
            QTest::newRow(name) << password << s << core::kPutaranKunci << core::kPanjangKunci << QByteArray();
        };
        key("file key, default password", QByteArray("mango rabbit"), salt);
        key("file key, empty password", QByteArray(), salt);
        key("file key, 64-byte password", QByteArray(64, 'k'), salt);
        key("file key, password over 64 bytes", QByteArray("rahasia klinik dokter umum ").repeated(4), salt);
        key("file key, non-ASCII password", QStringLiteral("sandi Dr. Ñoño – 医生 ✓").toUtf8(), binarySalt);
        // More than two blocks, and a length that ends inside a block.
        QTest::newRow("three blocks") << QByteArray("mango rabbit") << salt << 1000 << 41 << QByteArray();
    }

    void derivation()
    {
        QFETCH(QByteArray, password);
        QFETCH(QByteArray, salt);
        QFETCH(int, iterations);
        QFETCH(int, length);
        QFETCH(QByteArray, expected);
        const QByteArray got = derive(password, salt, iterations, length);
        if (!expected.isEmpty())
            QCOMPARE(got.toHex(), expected);
        QCOMPARE(got, reference(password, salt, iterations, length));
    }

    // The raw-key text is the engine's form: x' then the key's 64 hex digits then '.
    void rawKeyText()
    {
        const QByteArray salt = QByteArray::fromHex("0102030405060708090a0b0c0d0e0f10");
        const core::KunciMentah key("mango rabbit", salt);
        const QByteArray text = key.teks().toByteArray();
        QCOMPARE(text.size(), 67);
        QVERIFY(text.startsWith("x'") && text.endsWith("'"));
        QCOMPARE(text.mid(2, 64),
                 reference("mango rabbit", salt, core::kPutaranKunci, core::kPanjangKunci).toHex().toUpper());
    }

    // A file made with the passphrase opens with the key derived here, and both a new
    // connection and the engine's own passphrase read what was written through it.
    void opensWithDerivedKey_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("default") << QStringLiteral("mango rabbit");
        QTest::newRow("long, non-ASCII") << QStringLiteral("kata sandi praktik dr. Ayu – ñ 医 ").repeated(3);
    }

    void opensWithDerivedKey()
    {
        QFETCH(QString, password);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("klinik.mdb"));
        makeDatabase(path, password, {QStringLiteral("satu"), QStringLiteral("dua")});
        {
            SqlCipherDatabase db;
            db.open(path, password);
            QVERIFY(db.keyedWithRawKey());
            QCOMPARE(rowsOf(db), (QStringList{QStringLiteral("satu"), QStringLiteral("dua")}));
            db.execute(QStringLiteral("INSERT INTO t VALUES ('tiga')"));
        }
        QCOMPARE(testing::engineOpenFailure(path, password), QString());
        SqlCipherDatabase again;
        again.open(path, password);
        QVERIFY(again.keyedWithRawKey());
        QCOMPARE(rowsOf(again).size(), 3);
        QCOMPARE(again.integrityCheck(), QStringLiteral("ok"));
    }

    // The file is replaced after its salt was read: the key made from the old salt does not
    // open the new file, and the open goes on with the passphrase, as before.
    void fileReplacedAfterSaltRead_data()
    {
        QTest::addColumn<QString>("replacementPassword");
        QTest::addColumn<bool>("opens");
        QTest::newRow("same password") << QStringLiteral("mango rabbit") << true;
        QTest::newRow("another password") << QStringLiteral("pisang") << false;
    }

    void fileReplacedAfterSaltRead()
    {
        QFETCH(QString, replacementPassword);
        QFETCH(bool, opens);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("klinik.mdb"));
        g_replacement = dir.filePath(QStringLiteral("baru.mdb"));
        makeDatabase(path, QStringLiteral("mango rabbit"), {QStringLiteral("lama")});
        makeDatabase(g_replacement, replacementPassword, {QStringLiteral("baru")});
        QVERIFY(saltOf(path) != saltOf(g_replacement));

        HookReset reset;
        SqlCipherDatabase::afterSaltRead = replaceFile;
        SqlCipherDatabase db;
        try {
            db.open(path, QStringLiteral("mango rabbit"));
            QVERIFY(opens);
        } catch (const DatabaseError& e) {
            QVERIFY2(!opens, qPrintable(e.message()));
            QCOMPARE(e.kind(), DatabaseError::OpenFailed);
            SqlCipherDatabase::afterSaltRead = nullptr;
            QCOMPARE(e.detail(), QStringLiteral("Cannot open %1: %2")
                                      .arg(path, testing::engineOpenFailure(path, QStringLiteral("mango rabbit"))));
            return;
        }
        QVERIFY(!db.keyedWithRawKey());
        QCOMPARE(rowsOf(db), QStringList{QStringLiteral("baru")});
        // The file opened is not the one the path named at the start.
        QCOMPARE(db.fileIdentity(), quint64(0));
    }
};

QTEST_GUILESS_MAIN(TestKunciBerkas)
#include "test_kunciberkas.moc"
