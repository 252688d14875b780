// The queue store on both back-ends: the day's waiting and called lists in order of
// arrival, calling one of equal numbers, and deleting one of equal rows.

#include "core/connection.h"
#include "stores/antrian.h"
#include "support/databasefixture.h"

#include <QtTest>

using namespace kliniva;
namespace antrian = stores::antrian;

namespace {

const QDate kHari(2026, 12, 14);

void datang(const QString& nomor, const QDate& hari, const QTime& jam, const QString& status = QStringLiteral("belum"),
            const QString& nama = QStringLiteral("Ani"))
{
    antrian::tambah({hari, QDateTime(hari, jam), nomor, QStringLiteral("PSN") + nomor, nama, QVariant(), status});
}

QStringList nomor(const QVector<antrian::Ringkas>& daftar)
{
    QStringList out;
    for (const antrian::Ringkas& r : daftar)
        out << r.nomorRegistrasi;
    return out;
}

} // namespace

class TestAntrian : public QObject {
    Q_OBJECT
private slots:
    void dayListsInOrderOfArrival_data() { testing::barisUjung(); }
    void dayListsInOrderOfArrival()
    {
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        datang("3", kHari, QTime(10, 0));
        datang("1", kHari, QTime(8, 0));
        datang("10", kHari, QTime(9, 0));
        datang("2", kHari, QTime(8, 30), QStringLiteral("sudah"));
        datang("1", kHari.addDays(-1), QTime(23, 59, 59));
        datang("1", kHari.addDays(1), QTime(0, 0));
        QCOMPARE(nomor(antrian::bacaHari(kHari, QStringLiteral("belum"))), (QStringList{"1", "10", "3"}));
        QCOMPARE(nomor(antrian::bacaHari(kHari, QStringLiteral("sudah"))), QStringList{"2"});
        const QVector<antrian::Ringkas> r = antrian::bacaHari(kHari, QStringLiteral("belum"));
        QCOMPARE(r[0].nomorRekamMedis, QStringLiteral("PSN1"));
        QCOMPARE(r[0].alamat, QString()); // NULL shown empty
    }

    // Of two waiting rows with one number, the one that came first is called; a number
    // of another day or already called is not.
    void callTakesTheEarliestOfEqualNumbers_data() { testing::barisUjung(); }
    void callTakesTheEarliestOfEqualNumbers()
    {
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        datang("5", kHari, QTime(11, 0), QStringLiteral("belum"), QStringLiteral("Kedua"));
        datang("5", kHari, QTime(9, 0), QStringLiteral("belum"), QStringLiteral("Pertama"));
        datang("6", kHari.addDays(-1), QTime(9, 0));
        const std::optional<antrian::Ringkas> a = antrian::panggil(kHari, QStringLiteral("5"));
        QVERIFY(a);
        QCOMPARE(a->nama, QStringLiteral("Pertama"));
        QCOMPARE(antrian::bacaHari(kHari, QStringLiteral("belum")).value(0).nama, QStringLiteral("Kedua"));
        QCOMPARE(antrian::panggil(kHari, QStringLiteral("5"))->nama, QStringLiteral("Kedua"));
        QVERIFY(!antrian::panggil(kHari, QStringLiteral("5")));
        QVERIFY(!antrian::panggil(kHari, QStringLiteral("6")));
        QCOMPARE(antrian::bacaHari(kHari, QStringLiteral("sudah")).size(), 2);

        // Deleting takes one row of the number at a time.
        QCOMPARE(antrian::hapusSatu(QStringLiteral("5")), 1);
        QCOMPARE(f.hitung(QStringLiteral("REGISTRASIPASIEN")), 2);
        QCOMPARE(antrian::hapusSatu(QStringLiteral("5")), 1);
        QCOMPARE(antrian::hapusSatu(QStringLiteral("5")), 0);
        QCOMPARE(f.hitung(QStringLiteral("REGISTRASIPASIEN")), 1);
    }
};

QTEST_MAIN(TestAntrian)
#include "test_antrian.moc"
