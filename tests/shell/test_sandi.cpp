// Stored passwords: salted Argon2id hashes, checked, never decoded.

#include "fixture.h"
#include "shell/sandi.h"

#include <QtTest>

using namespace kliniva;

// Calls shell::Encrypt and shell::CocokSandi directly, with no shell or database.
class TestSandi : public QObject {
    Q_OBJECT
private slots:
    void hashIsSaltedArgon2id();
    void matches_data();
    void matches();
    void foreignStoredValuesNeverMatch_data();
    void foreignStoredValuesNeverMatch();
    void storedCostIsKeptAndNewCostIsSound();
};

void TestSandi::hashIsSaltedArgon2id()
{
    // Encrypt's result converts to bool and is dereferenced, so an empty result means failure.
    // Both results must be present.
    const auto a = shell::Encrypt(QStringLiteral("rahasia"));
    const auto b = shell::Encrypt(QStringLiteral("rahasia"));
    QVERIFY(a && b);
    QVERIFY(a->startsWith(QLatin1String("$argon2id$")));
    QVERIFY(shell::adalahHashSandi(*a));
    // The stored value must stay within 250 characters, the column limit these checks keep to.
    QVERIFY(a->size() <= 250);
    QVERIFY(!a->contains(QLatin1String("rahasia")));
    // A fresh salt each time: the same password is never stored the same way twice.
    QVERIFY(*a != *b);
    // Long passwords still fit the column.
    const auto panjang = shell::Encrypt(QString(5000, QLatin1Char('x')));
    QVERIFY(panjang && panjang->size() <= 250);
}

void TestSandi::matches_data()
{
    QTest::addColumn<QString>("sandi");
    QTest::addColumn<QString>("diketik");
    QTest::addColumn<bool>("cocok");
    QTest::newRow("same") << "rahasia" << "rahasia" << true;
    QTest::newRow("letter case differs") << "Rahasia" << "rahasia" << false;
    QTest::newRow("trailing blank") << "rahasia" << "rahasia " << false;
    // Blanks are neither trimmed nor refused: three blanks match three blanks.
    QTest::newRow("three blanks") << "   " << "   " << true;
    QTest::newRow("empty") << "" << "" << true;
    QTest::newRow("empty typed for a password") << "rahasia" << "" << false;
    QTest::newRow("tilde inside") << "ab~c" << "ab~c" << true;
    QTest::newRow("accented") << QString::fromUtf8("écrit") << QString::fromUtf8("écrit") << true;
    QTest::newRow("accented vs plain") << QString::fromUtf8("écrit") << "ecrit" << false;
}

void TestSandi::matches()
{
    QFETCH(QString, sandi);
    QFETCH(QString, diketik);
    QFETCH(bool, cocok);
    const auto hash = shell::Encrypt(sandi);
    QVERIFY(hash);
    QCOMPARE(shell::CocokSandi(diketik, *hash), cocok);
}

void TestSandi::foreignStoredValuesNeverMatch_data()
{
    // This is a real hash of "rahasia", so each row below differs from a valid stored value in a
    // single way.
    const QString hash = *shell::Encrypt(QStringLiteral("rahasia"));
    QTest::addColumn<QString>("tersimpan");
    QTest::addColumn<QString>("diketik");
    QTest::newRow("plain text") << "rahasia" << "rahasia";
    QTest::newRow("empty stored, empty typed") << "" << "";
    // Typing the stored hash itself never matches; only the password does.
    QTest::newRow("the hash typed as the password") << hash << hash;
    QTest::newRow("hash with changed letter case") << hash.toUpper() << "rahasia";
    QString rusak = hash;
    // The last character is flipped to 'A', or to 'B' if it already was 'A', so the hash always
    // changes.
    rusak[rusak.size() - 1] = rusak.at(rusak.size() - 1) == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    QTest::newRow("damaged hash") << rusak << "rahasia";
    QString argon2i = hash;
    // Swapping the prefix to argon2i is refused, even though the rest of the hash is intact.
    argon2i.replace(QLatin1String("$argon2id$"), QLatin1String("$argon2i$"));
    QTest::newRow("another algorithm's prefix") << argon2i << "rahasia";
}

void TestSandi::foreignStoredValuesNeverMatch()
{
    QFETCH(QString, tersimpan);
    QFETCH(QString, diketik);
    QVERIFY(!shell::CocokSandi(diketik, tersimpan));
}

// A hash stored with another cost is checked with its own; new hashes cost at least one of
// the equal minimum Argon2id settings for sign-in (memory in KiB times passes).
void TestSandi::storedCostIsKeptAndNewCostIsSound()
{
    // This stored hash carries m=19456,t=2. Its 38912 KiB-passes is at least the 35840 asked of
    // new hashes, yet it is checked with its own settings.
    const QString lama =
        QStringLiteral("$argon2id$v=19$m=19456,t=2,p=1$iVvU9cjM3bjmJG/Qz0Q/0Q$IK3FNU39Th/ziV8pWQrD+mAJ1jruX5XA/hPiw3CvdIc");
    QVERIFY(shell::CocokSandi(QStringLiteral("rahasia"), lama));
    QVERIFY(!shell::CocokSandi(QStringLiteral("rahasiA"), lama));

    const QString baru = *shell::Encrypt(QStringLiteral("rahasia"));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^\\$argon2id\\$v=19\\$m=(\\d+),t=(\\d+),p=1\\$")).match(baru);
    QVERIFY2(m.hasMatch(), qPrintable(baru));
    const qint64 memori = m.captured(1).toLongLong();
    const qint64 lintasan = m.captured(2).toLongLong();
    // New hashes need at least 7168 KiB of memory and at least 35840 for memory times passes. For
    // example, m=7168 requires t≥5, and m=19456 requires t≥2.
    QVERIFY(memori >= 7 * 1024);
    QVERIFY(memori * lintasan >= 7 * 1024 * 5);
}

QTEST_MAIN(TestSandi)
#include "test_sandi.moc"
