// The cash-book store on both back-ends: which rows a period and its filters hold, whole
// days included, and the deletion of one listed row among equal ones.

#include "core/connection.h"
#include "stores/kas.h"
#include "support/databasefixture.h"
#include "support/tunggudaftar.h"

#include <QtTest>

using namespace kliniva;
namespace kas = stores::kas;

namespace {

void tambah(const QString& faktur, const QVariant& tanggal, const QVariant& arah = QStringLiteral("Pemasukan"),
            const QVariant& operatorKas = QStringLiteral("ANI"), const QVariant& keterangan = QStringLiteral("ket"))
{
    kas::tambah({faktur, tanggal, QStringLiteral("1000"), QStringLiteral("0"), keterangan, operatorKas, arah});
}

QStringList faktur(const kas::Periode& p)
{
    QStringList out;
    kas::bacaPeriode(p, [&](const QVariantList& baris) {
        out << baris.value(kas::KFaktur).toString();
        return true;
    });
    out.sort();
    return out;
}

const QDate kHari(2026, 12, 14);

} // namespace

class TestKas : public QObject {
    Q_OBJECT
private slots:
    // The period holds its first and last day whole, whether a row was written with a
    // moment (the cash-book form, the new patient's fee) or with a day (the visit save).
    void periodHoldsWholeDays_data()
    {
        testing::kolomUjung();
        QTest::addColumn<QDate>("mulai");
        QTest::addColumn<QDate>("sampai");
        QTest::addColumn<QStringList>("faktur");
        for (const testing::Ujung u : testing::semuaUjung) {
            testing::barisUjung(u, "one day") << kHari << kHari << QStringList{"akhir", "hari", "pagi", "siang"};
            testing::barisUjung(u, "day before")
                << kHari.addDays(-1) << kHari.addDays(-1) << QStringList{"kemarin", "malam"};
            testing::barisUjung(u, "two days") << kHari.addDays(-1) << kHari
                                               << QStringList{"akhir", "hari", "kemarin", "malam", "pagi", "siang"};
            testing::barisUjung(u, "day after") << kHari.addDays(1) << kHari.addDays(1)
                                                << QStringList{"besok", "besokhari"};
            testing::barisUjung(u, "reversed") << kHari << kHari.addDays(-1) << QStringList{};
        }
    }
    void periodHoldsWholeDays()
    {
        QFETCH(QDate, mulai);
        QFETCH(QDate, sampai);
        QFETCH(QStringList, faktur);
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        tambah("kemarin", QDate(2026, 12, 13));
        tambah("malam", QDateTime(kHari.addDays(-1), QTime(23, 59, 59)));
        tambah("pagi", QDateTime(kHari, QTime(0, 0)));
        tambah("siang", QDateTime(kHari, QTime(12, 30)));
        tambah("hari", kHari);
        tambah("akhir", QDateTime(kHari, QTime(23, 59, 59)));
        tambah("besok", QDateTime(kHari.addDays(1), QTime(0, 0)));
        tambah("besokhari", kHari.addDays(1));
        QCOMPARE(::faktur({mulai, sampai, QStringLiteral("SEMUA"), QStringLiteral("SEMUA")}), faktur);
    }

    void filtersIgnoreCaseAndBlanks_data()
    {
        testing::kolomUjung();
        QTest::addColumn<QString>("arah");
        QTest::addColumn<QString>("operatorKas");
        QTest::addColumn<bool>("laporan");
        QTest::addColumn<QStringList>("faktur");
        for (const testing::Ujung u : testing::semuaUjung) {
            testing::barisUjung(u, "everything") << "SEMUA" << " semua " << false
                                                 << QStringList{"A1", "A2", "B1", "B2", "N1", "X1"};
            testing::barisUjung(u, "income") << " pemasukan" << "Semua" << false << QStringList{"A1", "B1"};
            // Spending on the form: every row but income (a row without direction too);
            // on the report: only rows that say spending.
            testing::barisUjung(u, "spending on the form") << "PENGELUARAN" << "SEMUA" << false
                                                           << QStringList{"A2", "B2", "X1"};
            testing::barisUjung(u, "spending on the report") << "Pengeluaran" << "SEMUA" << true
                                                             << QStringList{"A2", "B2"};
            testing::barisUjung(u, "one operator") << "SEMUA" << "budi" << false << QStringList{"B1", "B2"};
            testing::barisUjung(u, "direction and operator") << "pemasukan" << " ANI " << false
                                                             << QStringList{"A1"};
            testing::barisUjung(u, "apostrophe") << "SEMUA" << "o'neil" << false << QStringList{"X1"};
            testing::barisUjung(u, "part of a name") << "SEMUA" << "an" << false << QStringList{};
        }
    }
    void filtersIgnoreCaseAndBlanks()
    {
        QFETCH(QString, arah);
        QFETCH(QString, operatorKas);
        QFETCH(bool, laporan);
        QFETCH(QStringList, faktur);
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        tambah("A1", kHari, "Pemasukan", "ani");
        tambah("A2", kHari, "PENGELUARAN", "Ani");
        tambah("B1", kHari, "pemasukan", "BUDI");
        tambah("B2", kHari, "Pengeluaran", "Budi");
        tambah("N1", kHari, QVariant(), QVariant());
        tambah("X1", kHari, "lain", "O'Neil");
        kas::Periode p{kHari, kHari, arah, operatorKas};
        p.laporan = laporan;
        QCOMPARE(::faktur(p), faktur);
    }

    // A listed row is found and deleted by all its values, NULL ones too; of equal rows one
    // goes, the others stay.
    void deleteOneOfEqualRows_data() { testing::barisUjung(); }
    void deleteOneOfEqualRows()
    {
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        const QDateTime t(kHari, QTime(9, 15));
        for (int i = 0; i < 3; ++i)
            tambah("SAMA", t);
        tambah("KOSONG", t, "Pengeluaran", "ANI", QVariant());
        tambah("LAIN", t, "Pemasukan", "ANI", "ket 2");
        QList<QVariantList> daftar;
        kas::bacaPeriode({kHari, kHari, QStringLiteral("SEMUA"), QStringLiteral("SEMUA")}, [&](const QVariantList& b) {
            daftar << b;
            return true;
        });
        QCOMPARE(daftar.size(), 5);
        auto barisFaktur = [&](const QString& nama) {
            for (const QVariantList& b : daftar)
                if (b.value(kas::KFaktur).toString() == nama)
                    return b;
            return QVariantList();
        };
        const QVariantList sama = barisFaktur(QStringLiteral("SAMA"));
        QVERIFY(kas::cariSama(sama));
        QCOMPARE(kas::cariSama(sama)->pemasukan.toString(), QStringLiteral("1000"));
        QCOMPARE(kas::hapusSatu(sama), 1);
        QCOMPARE(f.hitung(QStringLiteral("KAS")), 4);
        QCOMPARE(kas::hapusSatu(sama), 1);
        QCOMPARE(kas::hapusSatu(sama), 1);
        QCOMPARE(kas::hapusSatu(sama), 0);
        QVERIFY(!kas::cariSama(sama));

        const QVariantList kosong = barisFaktur(QStringLiteral("KOSONG"));
        QVERIFY(kosong.value(kas::KKeterangan).isNull());
        QVERIFY(kas::cariSama(kosong));
        QCOMPARE(kas::hapusSatu(kosong), 1);
        QCOMPARE(f.hitung(QStringLiteral("KAS")), 1);
        QVERIFY(kas::fakturTerpakai(QStringLiteral("LAIN")));
        QVERIFY(!kas::fakturTerpakai(QStringLiteral("SAMA")));
        QVERIFY(!kas::fakturTerpakai(QStringLiteral("LAI")));
    }

    // The cash book lists a day's rows in the order they were written, whatever the time
    // between them (on the server the moment of each insert is set for the session, over
    // hours of one day, across the seven-minute wrap of a bare UUID's leading digits).
    void rowsListInTheOrderWritten_data() { testing::barisUjung(); }
    void rowsListInTheOrderWritten()
    {
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        const QDateTime awal(kHari, QTime(8, 0), Qt::UTC);
        QStringList ditulis;
        for (int i = 0; i < 12; ++i) {
            const QDateTime saat = awal.addSecs(qint64(i) * 1931);
            if (f.ujung() == testing::Ujung::Server)
                f.sql(QStringLiteral("SET TIMESTAMP = ?"), {saat.toSecsSinceEpoch()});
            // The earlier rows of the list are written later in the day's text order.
            const QString nama = QStringLiteral("F%1").arg(99 - i);
            tambah(nama, QDateTime(kHari, QTime(9, 0)));
            ditulis << nama;
            if (f.ujung() == testing::Ujung::Server) {
                // The key the server drew follows that moment.
                const QString kunci = f.nilai(QStringLiteral("SELECT kode FROM KAS WHERE Faktur = ?"), {nama}).toString();
                QVERIFY2(kunci.startsWith(saat.toString(QStringLiteral("yyyyMMddHHmmss"))), qPrintable(kunci));
            }
        }
        if (f.ujung() == testing::Ujung::Server)
            f.sql(QStringLiteral("SET TIMESTAMP = DEFAULT"));
        QStringList dibaca;
        kas::bacaPeriode({kHari, kHari, QStringLiteral("SEMUA"), QStringLiteral("SEMUA")}, [&](const QVariantList& b) {
            dibaca << b.value(kas::KFaktur).toString();
            return true;
        });
        QCOMPARE(dibaca, ditulis);
    }

    // Read a part at a time, a period gives the rows of the whole read, in its order, each
    // part at most its size: rows of other days written between them, a day written late
    // (before the period's first stored row), equal rows and every filter; the period's
    // stretch found a few index entries a part, fewer than the rows of one date among them.
    void partsGiveTheWholeRead_data()
    {
        testing::kolomUjung();
        QTest::addColumn<QDate>("mulai");
        QTest::addColumn<QString>("arah");
        QTest::addColumn<QString>("operatorKas");
        QTest::addColumn<bool>("laporan");
        QTest::addColumn<int>("batas");
        QTest::addColumn<int>("entri");
        const int semua = stores::daftar::kEntriCariRentang;
        for (const testing::Ujung u : testing::semuaUjung) {
            testing::barisUjung(u, "two days, one row a part") << kHari.addDays(-1) << "SEMUA" << "SEMUA" << false << 1 << semua;
            testing::barisUjung(u, "two days, three a part") << kHari.addDays(-1) << "SEMUA" << "SEMUA" << false << 3 << semua;
            testing::barisUjung(u, "one day, all in one part") << kHari << "SEMUA" << "SEMUA" << false << 100 << semua;
            testing::barisUjung(u, "spending on the form") << kHari.addDays(-1) << "pengeluaran" << "SEMUA" << false << 2 << semua;
            testing::barisUjung(u, "spending on the report") << kHari.addDays(-1) << "PENGELUARAN" << "semua" << true << 2 << semua;
            testing::barisUjung(u, "one operator") << kHari.addDays(-1) << "SEMUA" << "budi" << false << 2 << semua;
            testing::barisUjung(u, "income of one operator") << kHari.addDays(-1) << "Pemasukan" << "ANI" << false << 1 << semua;
            testing::barisUjung(u, "no operator of that name") << kHari.addDays(-1) << "SEMUA" << "nobody" << false << 2 << semua;
            testing::barisUjung(u, "a day without rows") << kHari.addDays(5) << "SEMUA" << "SEMUA" << false << 2 << semua;
            testing::barisUjung(u, "stretch one entry a part") << kHari.addDays(-1) << "SEMUA" << "SEMUA" << false << 4 << 1;
            testing::barisUjung(u, "stretch two entries a part") << kHari.addDays(-1) << "SEMUA" << "SEMUA" << false << 100 << 2;
            testing::barisUjung(u, "stretch of one day, one a part") << kHari << "SEMUA" << "budi" << false << 2 << 1;
            testing::barisUjung(u, "no stretch, one a part") << kHari.addDays(5) << "SEMUA" << "SEMUA" << false << 2 << 1;
        }
    }
    void partsGiveTheWholeRead()
    {
        QFETCH(QDate, mulai);
        QFETCH(QString, arah);
        QFETCH(QString, operatorKas);
        QFETCH(bool, laporan);
        QFETCH(int, batas);
        QFETCH(int, entri);
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        const QDate sampai = mulai == kHari.addDays(5) ? mulai : kHari;
        tambah("LAMA", kHari.addDays(-9));
        for (int i = 0; i < 4; ++i) {
            tambah(QStringLiteral("K%1").arg(i), QDateTime(kHari.addDays(-1), QTime(8, i)), i % 2 ? "Pengeluaran" : "Pemasukan",
                   i < 2 ? "ANI" : "BUDI");
            tambah("LAIN", kHari.addDays(-20));
            tambah(QStringLiteral("H%1").arg(i), QDateTime(kHari, QTime(9, i)), i % 2 ? "lain" : "pemasukan",
                   i < 3 ? "Budi" : "ani");
        }
        for (int i = 0; i < 3; ++i)
            tambah("SAMA", QDateTime(kHari, QTime(10, 0)));
        tambah("TANPA", kHari, QVariant(), QVariant());
        tambah("SUSULAN", kHari.addDays(-1), "Pengeluaran", "budi");
        tambah("BESOK", kHari.addDays(1));

        kas::Periode p{mulai, sampai, arah, operatorKas};
        p.laporan = laporan;
        QList<QVariantList> semua;
        kas::bacaPeriode(p, [&](const QVariantList& b) {
            semua << b;
            return true;
        });
        bool sesuai = false;
        const QList<QVariantList> bagian = testing::bacaSemuaBagian(
            [&](QVariantList& posisi, int n, const auto& perBaris) {
                return kas::bacaPeriodeSebagian(p, posisi, n, perBaris, entri);
            },
            batas, kas::KJumlahKolom, sesuai);
        QVERIFY(sesuai);
        QCOMPARE(bagian, semua);
        if (mulai == kHari.addDays(5))
            QVERIFY(semua.isEmpty());
        else
            QVERIFY(!semua.isEmpty() || operatorKas == QStringLiteral("nobody"));
    }
};

QTEST_MAIN(TestKas)
#include "test_kas.moc"
