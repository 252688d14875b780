// The settings rows on both back-ends: the receipt header lines, the card text and the
// automatic-number mode, each a row of its kind, written whole and read back.

#include "core/connection.h"
#include "stores/pengaturan.h"
#include "support/databasefixture.h"

#include <QtTest>

using namespace kliniva;
namespace pengaturan = stores::pengaturan;

class TestPengaturan : public QObject {
    Q_OBJECT
private slots:
    void linesAreRowsOfTheirKind_data() { testing::barisUjung(); }
    void linesAreRowsOfTheirKind()
    {
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        QVERIFY(!pengaturan::bacaHeader().ada);
        QCOMPARE(pengaturan::bacaKartu(), QString());
        QCOMPARE(pengaturan::bacaAutoKode(), std::nullopt);

        const QString panjang = QString(250, QChar(0x4e2d)); // a full line of three-byte characters
        QCOMPARE(pengaturan::simpanHeader(
                     {}, {QStringLiteral("Klinik dr. Ṡiti"), QString(), panjang},
                     {QStringLiteral("Terima kasih"), QStringLiteral("O'Neil 50%"), QStringLiteral(" ")}),
                 stores::HasilUbah::Berhasil);
        QCOMPARE(pengaturan::simpanKartu(QString(), QStringLiteral("Kartu\nBaris dua")), stores::HasilUbah::Berhasil);
        pengaturan::Header h = pengaturan::bacaHeader();
        QVERIFY(h.ada);
        QCOMPARE(h.nilai[0], QStringLiteral("Klinik dr. Ṡiti"));
        QCOMPARE(h.nilai[1], QString());
        QCOMPARE(h.nilai[2], panjang);
        QCOMPARE(h.kaki[1], QStringLiteral("O'Neil 50%"));
        QCOMPARE(h.kaki[2], QStringLiteral(" ")); // a blank kept as written
        QCOMPARE(pengaturan::bacaKartu(), QStringLiteral("Kartu\nBaris dua"));

        // Written again: the same row, the lines given new, the lines not given as stored; the
        // other kinds untouched.
        QCOMPARE(pengaturan::simpanHeader(h, {QStringLiteral("Baru"), QVariant(), QString()}, {}),
                 stores::HasilUbah::Berhasil);
        h = pengaturan::bacaHeader();
        QCOMPARE(h.nilai[0], QStringLiteral("Baru"));
        QCOMPARE(h.nilai[2], QString());
        QCOMPARE(h.kaki[1], QStringLiteral("O'Neil 50%"));
        QCOMPARE(f.hitung(QStringLiteral("PENGATURAN")), 2);
        QCOMPARE(pengaturan::bacaKartu(), QStringLiteral("Kartu\nBaris dua"));

        // The automatic-number mode: a row without its value is no mode.
        f.sql(QStringLiteral("INSERT INTO PENGATURAN (Jenis) VALUES ('AutoKode')"));
        QCOMPARE(pengaturan::bacaAutoKode(), std::nullopt);
        f.sql(QStringLiteral("UPDATE PENGATURAN SET Nilai1 = '' WHERE Jenis = 'AutoKode'"));
        QCOMPARE(pengaturan::bacaAutoKode(), QString());
        f.sql(QStringLiteral("UPDATE PENGATURAN SET Nilai1 = 'Otomatis' WHERE Jenis = 'AutoKode'"));
        QCOMPARE(pengaturan::bacaAutoKode(), QStringLiteral("Otomatis"));
    }
};

QTEST_MAIN(TestPengaturan)
#include "test_pengaturan.moc"
