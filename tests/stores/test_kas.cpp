// The cash-book store on both back-ends: which rows a period and its filters hold, whole
// days included, and the deletion of one listed row among equal ones.

#include "core/connection.h"
#include "stores/kas.h"
#include "support/bacasekaligus.h"
#include "support/databasefixture.h"
#include "support/tunggudaftar.h"

#include <QRegularExpression>
#include <QtTest>

#include <memory>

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
    testing::periodeSekaligus(p, [&](const QVariantList& baris) {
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
        testing::periodeSekaligus({kHari, kHari, QStringLiteral("SEMUA"), QStringLiteral("SEMUA")},
                                  [&](const QVariantList& b) {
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

    // The cash book lists a day's rows in the order they were written, from two desks (two
    // connections) with real time passing between the writes: a second and more, and a few
    // milliseconds. The document numbers run against that order, so an order by anything
    // else shows. On the server each row's key is the moment of its insert (UTC, to the
    // microsecond), then a random part.
    void rowsListInTheOrderWritten_data() { testing::barisUjung(); }
    void rowsListInTheOrderWritten()
    {
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        const bool server = f.ujung() == testing::Ujung::Server;
        const std::unique_ptr<core::Database> mejaLain = f.sambunganLain();
        QStringList ditulis;
        if (server) {
            // Another client adds a row without a key, from a session in another character
            // set: the server then evaluates the moment of the key's default once and reuses
            // it for every later row keyed by the default. The program's keys do not depend
            // on it.
            mejaLain->execute(QStringLiteral("SET NAMES utf8mb3"));
            mejaLain->execute(QStringLiteral("INSERT INTO KAS (Faktur, Tanggal) VALUES ('LAIN', ?)"),
                              {QDateTime(kHari, QTime(9, 0))});
            mejaLain->execute(QStringLiteral("SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci"));
            ditulis << QStringLiteral("LAIN");
            QTest::qSleep(15);
        }
        QString kunciSebelumnya;
        const int jeda[] = {1100, 15, 1100, 15, 0};
        for (int i = 0; i < 5; ++i) {
            const QString nama = QStringLiteral("F%1").arg(99 - i);
            core::Database& meja = i % 2 ? *mejaLain : core::Koneksi();
            const QDateTime sebelum = QDateTime::currentDateTimeUtc();
            kas::tambahPada(meja, {nama, QDateTime(kHari, QTime(9, 0)), QStringLiteral("1000"), QStringLiteral("0"),
                                   QStringLiteral("ket"), QStringLiteral("ANI"), QStringLiteral("Pemasukan")});
            const QDateTime sesudah = QDateTime::currentDateTimeUtc();
            ditulis << nama;
            if (server) {
                const QString kunci = f.nilai(QStringLiteral("SELECT kode FROM KAS WHERE Faktur = ?"), {nama}).toString();
                static const QRegularExpression bentuk(QStringLiteral("^\\d{20}-[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
                QVERIFY2(bentuk.match(kunci).hasMatch(), qPrintable(kunci));
                const QString saat = kunci.left(17); // to the millisecond
                QVERIFY2(saat >= sebelum.toString(QStringLiteral("yyyyMMddHHmmsszzz"))
                             && saat <= sesudah.toString(QStringLiteral("yyyyMMddHHmmsszzz")),
                         qPrintable(kunci));
                QVERIFY2(kunci > kunciSebelumnya, qPrintable(kunci + QStringLiteral(" after ") + kunciSebelumnya));
                kunciSebelumnya = kunci;
            }
            QTest::qSleep(jeda[i]);
        }
        QStringList dibaca;
        testing::periodeSekaligus({kHari, kHari, QStringLiteral("SEMUA"), QStringLiteral("SEMUA")},
                                  [&](const QVariantList& b) {
                                      dibaca << b.value(kas::KFaktur).toString();
                                      return true;
                                  });
        QCOMPARE(dibaca, ditulis);
    }

    // Rows stored before the program gave the keys itself keep their place: those the
    // server's default keyed (the same form, an earlier moment) list before the new ones, and
    // a statement that names no key still gets one.
    void earlierRowsKeepTheirPlace()
    {
        testing::DatabaseFixture f(testing::Ujung::Server);
        if (!f.siap())
            QSKIP(TANPA_SERVER_UJI);
        f.sql(QStringLiteral("INSERT INTO KAS (kode, Faktur, Tanggal, Pemasukan) VALUES "
                             "('20200101080000000000-0f0e0d0c-0b0a-1909-8807-060504030201', 'LAMA2', ?, '1'), "
                             "('20200101080000000000-ff0e0d0c-0b0a-1909-8807-060504030201', 'LAMA1', ?, '1')"),
              {QDateTime(kHari, QTime(8, 0)), QDateTime(kHari, QTime(8, 0))});
        tambah("BARU", QDateTime(kHari, QTime(9, 0)));
        f.sql(QStringLiteral("INSERT INTO KAS (Faktur, Tanggal, Pemasukan) VALUES ('TANPAKUNCI', ?, '1')"),
              {QDateTime(kHari, QTime(10, 0))});
        QStringList dibaca;
        testing::periodeSekaligus({kHari, kHari, QStringLiteral("SEMUA"), QStringLiteral("SEMUA")},
                                  [&](const QVariantList& b) {
                                      dibaca << b.value(kas::KFaktur).toString();
                                      return true;
                                  });
        QCOMPARE(dibaca.mid(0, 3), (QStringList{"LAMA2", "LAMA1", "BARU"}));
        QCOMPARE(dibaca.size(), 4);
        QVERIFY(!f.nilai(QStringLiteral("SELECT kode FROM KAS WHERE Faktur = 'TANPAKUNCI'")).toString().isEmpty());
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
        testing::periodeSekaligus(p, [&](const QVariantList& b) {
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
