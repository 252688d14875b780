// A text cut to a number of characters (as a column counts them: code points) or of UTF-16
// units ends between two characters as the operator sees them: a flag, a family emoji, a
// letter with a combining accent and a CR LF stay whole or go whole. A cut never yields
// nothing where the text has something: a first character as seen longer than the limit is
// cut by its code points, never inside a pair of units.

#include "platform/karakter.h"
#include "support/hurufpanjang.h"

#include <QTest>

using namespace kliniva::platform;
using kliniva::testing::hurufPanjang;

namespace {

const QString kBendera = QStringLiteral("\U0001F1EE\U0001F1E9");                                 // 🇮🇩: 2 code points, 4 units
const QString kKeluarga = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");          // 5 code points, 8 units
const QString kAksen = QStringLiteral("e\u0301");                                                 // é as e + U+0301
const QString kCrLf = QStringLiteral("\r\n");
const QString kEmoji = QStringLiteral("\U0001F600");

} // namespace

class TestKarakter : public QObject {
    Q_OBJECT
private slots:
    void counting_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<qsizetype>("jumlah");
        QTest::newRow("letters") << QStringLiteral("Ani") << qsizetype(3);
        QTest::newRow("emoji is one") << QStringLiteral("a😀") << qsizetype(2);
        QTest::newRow("flag is two code points") << kBendera << qsizetype(2);
        QTest::newRow("family") << kKeluarga << qsizetype(5);
        QTest::newRow("accent apart") << kAksen << qsizetype(2);
        QTest::newRow("unpaired surrogate") << QString(QChar(0xD83D)) + QLatin1Char('a') << qsizetype(2);
    }
    void counting()
    {
        QFETCH(QString, teks);
        QFETCH(qsizetype, jumlah);
        QCOMPARE(jumlahKarakter(teks), jumlah);
    }

    // awalKarakter: at most n code points, never inside what is seen as one character.
    void cutByCharacters_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("awal");
        const QString ani = QStringLiteral("Ani");
        QTest::newRow("shorter") << ani << 5 << ani;
        QTest::newRow("exact") << ani << 3 << ani;
        QTest::newRow("letters") << ani << 2 << QStringLiteral("An");
        QTest::newRow("emoji whole") << QStringLiteral("a😀b") << 2 << QStringLiteral("a😀");
        QTest::newRow("flag fits") << ani + kBendera << 5 << ani + kBendera;
        QTest::newRow("flag one short") << ani + kBendera << 4 << ani;
        QTest::newRow("flag then more") << ani + kBendera + ani << 6 << ani + kBendera + QStringLiteral("A");
        QTest::newRow("two flags") << kBendera + kBendera << 3 << kBendera;
        // Qt's own finder breaks a flag that follows an emoji.
        QTest::newRow("flag after an emoji") << kEmoji + kBendera << 2 << kEmoji;
        QTest::newRow("flags after an emoji") << kEmoji + kBendera + kBendera << 4 << kEmoji + kBendera;
        QTest::newRow("flag after a family") << kKeluarga + kBendera << 6 << kKeluarga;
        QTest::newRow("family fits") << ani + kKeluarga << 8 << ani + kKeluarga;
        QTest::newRow("family one short") << ani + kKeluarga << 7 << ani;
        QTest::newRow("family at its first") << ani + kKeluarga << 4 << ani;
        QTest::newRow("accent fits") << ani + kAksen << 5 << ani + kAksen;
        QTest::newRow("accent one short") << ani + kAksen << 4 << ani;
        QTest::newRow("line break") << ani + kCrLf + ani << 4 << ani;
        QTest::newRow("line break fits") << ani + kCrLf + ani << 5 << ani + kCrLf;
        // A first character longer than the whole limit: cut by its code points.
        QTest::newRow("letter longer than the limit") << hurufPanjang(61) << 50 << hurufPanjang(50);
        QTest::newRow("its accents of two units")
            << hurufPanjang(61, U'\U0001D165') << 50 << hurufPanjang(50, U'\U0001D165');
        QTest::newRow("flag longer than the limit") << kBendera + ani << 1 << kBendera.left(2);
        QTest::newRow("letters before it") << ani + hurufPanjang(61) << 50 << ani;
        QTest::newRow("zero") << ani << 0 << QString();
        QTest::newRow("empty") << QString() << 3 << QString();
    }
    void cutByCharacters()
    {
        QFETCH(QString, teks);
        QFETCH(int, n);
        QFETCH(QString, awal);
        QCOMPARE(awalKarakter(teks, n), awal);
        QCOMPARE(panjangAwal(teks, n), awal.size());
    }

    // awalSatuan: at most n UTF-16 units (a spreadsheet's cell), never inside a character.
    void cutByUnits_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("awal");
        const QString ani = QStringLiteral("Ani");
        QTest::newRow("shorter") << ani << 5 << ani;
        QTest::newRow("emoji split") << ani + QStringLiteral("😀") << 4 << ani;
        QTest::newRow("emoji fits") << ani + QStringLiteral("😀") << 5 << ani + QStringLiteral("😀");
        QTest::newRow("flag's first") << ani + kBendera << 5 << ani;
        QTest::newRow("flag's three units") << ani + kBendera << 6 << ani;
        QTest::newRow("flag fits") << ani + kBendera << 7 << ani + kBendera;
        QTest::newRow("family short") << ani + kKeluarga << 10 << ani;
        QTest::newRow("flag after an emoji") << kEmoji + kBendera << 4 << kEmoji;
        QTest::newRow("accent") << ani + kAksen << 4 << ani;
        QTest::newRow("line break") << ani + kCrLf << 4 << ani;
        QTest::newRow("letter longer than the limit") << hurufPanjang(61) << 50 << hurufPanjang(50);
        // Accents of two units: the cut falls before the one whose first half is the 50th.
        QTest::newRow("its accents of two units")
            << hurufPanjang(61, U'\U0001D165') << 50 << hurufPanjang(25, U'\U0001D165');
        QTest::newRow("letters before it") << ani + hurufPanjang(61) << 50 << ani;
        QTest::newRow("emoji longer than the limit") << kEmoji << 1 << QString();
    }
    void cutByUnits()
    {
        QFETCH(QString, teks);
        QFETCH(int, n);
        QFETCH(QString, awal);
        QCOMPARE(awalSatuan(teks, n), awal);
    }

    // separuhSebelum: what before the cursor is there only as the first part of the character
    // a key would make with it.
    void halfBeforeTheCursor_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QString>("kunci");
        QTest::addColumn<qsizetype>("separuh");
        const QString ani = QStringLiteral("Ani");
        const QString zwj = QStringLiteral("\u200D");
        QTest::newRow("a flag's first half") << ani + kBendera.left(2) << kBendera.mid(2) << qsizetype(2);
        QTest::newRow("after a whole flag") << ani + kBendera << kBendera.mid(2) << qsizetype(0);
        QTest::newRow("a joiner after an emoji") << kKeluarga.left(3) << kKeluarga.mid(3, 2) << qsizetype(1);
        QTest::newRow("a letter before its accent") << ani + QStringLiteral("e") << QStringLiteral("\u0301") << qsizetype(0);
        QTest::newRow("a joiner before a letter") << ani + zwj << QStringLiteral("b") << qsizetype(0);
        QTest::newRow("nothing before") << QString() << kBendera.mid(2) << qsizetype(0);
    }
    void halfBeforeTheCursor()
    {
        QFETCH(QString, teks);
        QFETCH(QString, kunci);
        QFETCH(qsizetype, separuh);
        QCOMPARE(separuhSebelum(teks, teks.size(), kunci), separuh);
    }

    void boundaries()
    {
        QCOMPARE(batasGrafem(QString()), (QList<qsizetype>{0}));
        QCOMPARE(batasGrafem(QStringLiteral("a") + kBendera + kAksen + kCrLf), (QList<qsizetype>{0, 1, 5, 7, 9}));
        // A run of regional indicators read in pairs, also after an emoji; an odd one alone.
        QCOMPARE(batasGrafem(kEmoji + kBendera + kBendera + kBendera.left(2) + QStringLiteral("x")),
                 (QList<qsizetype>{0, 2, 6, 10, 12, 13}));
    }
};

QTEST_APPLESS_MAIN(TestKarakter)
#include "test_karakter.moc"
