// The visit store on both back-ends: what a visit keeps (photographs among it), the
// history's search and order, the report's days and the rows of one patient.

#include "core/connection.h"
#include "stores/kas.h"
#include "stores/kunjungan.h"
#include "support/bacasekaligus.h"
#include "support/databasefixture.h"
#include "support/tunggudaftar.h"

#include <QtTest>

using namespace kliniva;
namespace kunjungan = stores::kunjungan;

namespace {

// Builds a visit row in which only the number, date, patient code and diagnosis vary. The name is
// always "Ani" and the fee "65000". Fields set nowhere else stay as a default Baris has them,
// which is why the first test reads the procedure name back as NULL.
kunjungan::Baris visit(const QString& faktur, const QVariant& tanggal, const QString& pasien = QStringLiteral("P1"),
                       const QVariant& diagnosis = QStringLiteral("Flu"))
{
    kunjungan::Baris b;
    b.faktur = faktur;
    b.tanggal = tanggal;
    b.pasienKode = pasien;
    b.pasienNama = QStringLiteral("Ani");
    b.diagnosisNama = diagnosis;
    b.totalBiaya = QStringLiteral("65000");
    return b;
}

// Keeps column 0 of each row the read hands over. The callback answers true for every row.
QStringList fakturDari(const std::function<void(const kunjungan::PerBaris&)>& baca)
{
    QStringList out;
    baca([&](const QVariantList& baris) {
        out << baris.value(0).toString();
        return true;
    });
    return out;
}

} // namespace

class TestKunjungan : public QObject {
    Q_OBJECT
private slots:
    // The rows come from barisUjung with no columns of the test's own, so the same body runs for
    // each case it gives.
    void visitKeepsWhatWasWritten_data() { testing::barisUjung(); }
    void visitKeepsWhatWasWritten()
    {
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        QByteArray foto(200000, '\0'); // zero bytes and every other byte value
        // Multiplying by 31 (odd, so coprime with 256) walks every byte value once in each run of
        // 256 indexes. For example i=0 gives 0, i=1 gives 31, and i=9 gives 279 % 256 = 23.
        for (int i = 0; i < foto.size(); ++i)
            foto[i] = char((i * 31) % 256);
        kunjungan::Baris b = visit(QStringLiteral("TRS20261214-0001"), QDate(2026, 12, 14));
        b.catatan = QString(20000, QChar(0x0101)); // a long note (memo)
        b.keterangan = QString();                  // empty, not NULL
        b.pemeriksaanFisikBiaya = QStringLiteral("10.000,50");
        // Slots 0 and 2 get bytes and slot 1 is left unset, so the read-back can tell a missing
        // photograph from a short one.
        b.foto[0] = foto;
        b.foto[2] = QByteArray("\xff\xd8\xff", 3);
        kunjungan::tambah(b);

        const std::optional<kunjungan::Baris> r = kunjungan::cari(QStringLiteral("TRS20261214-0001"));
        QVERIFY(r);
        QCOMPARE(r->tanggal.toDate(), QDate(2026, 12, 14));
        QCOMPARE(r->catatan.toString(), b.catatan.toString());
        QVERIFY(!r->keterangan.isNull());
        QCOMPARE(r->keterangan.toString(), QString());
        QVERIFY(r->tindakanNama.isNull());
        QCOMPARE(r->pemeriksaanFisikBiaya.toString(), QStringLiteral("10.000,50"));
        const auto fotos = kunjungan::foto(QStringLiteral("TRS20261214-0001"));
        QVERIFY(fotos);
        QCOMPARE((*fotos)[0].toByteArray(), foto);
        QVERIFY((*fotos)[1].isNull());
        QCOMPARE((*fotos)[2].toByteArray(), QByteArray("\xff\xd8\xff", 3));
        // An unknown number gives an empty optional rather than a list of nulls.
        QVERIFY(!kunjungan::foto(QStringLiteral("TRS-none")));

        // An edit writes the fields given and keeps the others.
        kunjungan::Baris ubah;
        ubah.diagnosisNama = QStringLiteral("Demam");
        // A QVariant typed as QByteArray but holding nothing is distinct from the unset QVariants
        // of this edit's other fields. Slot 0 reads back as NULL afterwards, while the note, left
        // unset here, keeps what tambah wrote.
        ubah.foto[0] = QVariant(QMetaType::fromType<QByteArray>()); // a photograph taken out
        // The edit gets the row as read, through terbaca, together with the fields to change.
        QCOMPARE(kunjungan::ubah(QStringLiteral("TRS20261214-0001"), kunjungan::terbaca(*r), ubah),
                 kunjungan::HasilUbah::Berhasil);
        const std::optional<kunjungan::Baris> u = kunjungan::cari(QStringLiteral("TRS20261214-0001"));
        QCOMPARE(u->diagnosisNama.toString(), QStringLiteral("Demam"));
        QCOMPARE(u->catatan.toString(), b.catatan.toString());
        QVERIFY((*kunjungan::foto(QStringLiteral("TRS20261214-0001")))[0].isNull());
        QCOMPARE(kunjungan::ubah(QStringLiteral("TRS-none"), kunjungan::terbaca(*u), ubah),
                 kunjungan::HasilUbah::TidakDitemukan);
        // A number already stored is refused.
        QVERIFY_THROWS_EXCEPTION(core::DatabaseError, kunjungan::tambah(visit("TRS20261214-0001", QDate(2026, 1, 1))));
    }

    void historySearch_data()
    {
        testing::kolomUjung();
        QTest::addColumn<QString>("kata");
        QTest::addColumn<QStringList>("faktur"); // newest first
        // Each case is added once for every entry of semuaUjung, and the expected numbers are
        // newest visit first. "FLU" matches "flu" and "Influenza" regardless of case. "100%"
        // reaches "axb 1000" because % stands for any run of characters. "a_b" reaches "axb"
        // because _ stands for one character. The unsearched list holds T0 as well, which the test
        // drops before comparing.
        for (const testing::Ujung u : testing::semuaUjung) {
            testing::barisUjung(u, "everything") << "" << QStringList{"T4", "T3", "T2", "T1"};
            testing::barisUjung(u, "letter case") << "FLU" << QStringList{"T3", "T1"};
            testing::barisUjung(u, "number") << "t2" << QStringList{"T2"};
            testing::barisUjung(u, "percent as a wildcard") << "100%" << QStringList{"T4", "T0"};
            testing::barisUjung(u, "percent alone") << "%" << QStringList{"T4", "T3", "T2", "T1", "T0"};
            testing::barisUjung(u, "underscore as a wildcard") << "a_b" << QStringList{"T2", "T0"};
            testing::barisUjung(u, "nothing") << "zzz" << QStringList{};
        }
    }
    void historySearch()
    {
        QFETCH(QString, kata);
        QFETCH(QStringList, faktur);
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        // Added out of date order (T3 before T2), so the expected order can only come from the
        // dates.
        kunjungan::tambah(visit("T1", QDate(2026, 1, 1), "P1", "flu"));
        kunjungan::tambah(visit("T3", QDate(2026, 3, 1), "P1", "Influenza"));
        kunjungan::tambah(visit("T2", QDate(2026, 2, 1), "P1", "sakit a_b"));
        kunjungan::tambah(visit("T4", QDate(2026, 4, 1), "P2", "100% sehat"));
        // Found through the wildcards only.
        kunjungan::tambah(visit("T0", QDate(2025, 1, 1), "P3", "axb 1000"));
        // The whole list in one part or a row a part: the same rows in the same order.
        for (const int batas : {1000, 1}) {
            bool sesuai = false;
            const QList<QVariantList> baris = testing::bacaSemuaBagian(
                [&](QVariantList& posisi, int n, const kunjungan::PerBaris& p) {
                    return kata.isEmpty() ? kunjungan::riwayatSebagian(posisi, n, p)
                                          : kunjungan::cariRiwayatSebagian(kata, posisi, n, p);
                },
                batas, 13, sesuai);
            // bacaSemuaBagian sets sesuai itself, and the rows are compared only after it is
            // checked.
            QVERIFY(sesuai);
            QStringList ada;
            for (const QVariantList& b : baris)
                ada << b.at(0).toString();
            if (kata.isEmpty())
                ada.removeAll(QStringLiteral("T0"));
            QCOMPARE(ada, faktur);
        }
    }

    // The report holds its days whole and the visits of several days; visits of one
    // patient come in date order.
    void reportDaysAndOnePatient_data() { testing::barisUjung(); }
    void reportDaysAndOnePatient()
    {
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        const QDate hari(2026, 12, 14);
        kunjungan::tambah(visit("TRS20261213-0001", hari.addDays(-1), "P2"));
        // The two visits of the same day are added in reverse number order. The report is sorted
        // before comparing, so only which rows appear is checked, not their order.
        kunjungan::tambah(visit("TRS20261214-0002", hari, "P1"));
        kunjungan::tambah(visit("TRS20261214-0001", hari, "P1"));
        kunjungan::tambah(visit("TRS20261215-0001", hari.addDays(1), "P1"));
        auto laporan = [](const QDate& a, const QDate& b) {
            QStringList out =
                fakturDari([&](const kunjungan::PerBaris& p) { testing::laporanSekaligus(a, b, "SEMUA", p); });
            out.sort();
            return out;
        };
        // The visit of the 15th lies outside a one-day report, and the visit of the 13th is
        // outside too.
        QCOMPARE(laporan(hari, hari), (QStringList{"TRS20261214-0001", "TRS20261214-0002"}));
        QCOMPARE(laporan(hari.addDays(-1), hari),
                 (QStringList{"TRS20261213-0001", "TRS20261214-0001", "TRS20261214-0002"}));
        // Days 16 to 23 hold no visit, so the report is empty.
        QCOMPARE(laporan(hari.addDays(2), hari.addDays(9)), QStringList{});
        QCOMPARE(kunjungan::hitungUntukPasien(QStringLiteral("P1")), 3);
        QCOMPARE(kunjungan::hitungUntukPasien(QStringLiteral("P9")), 0);
        QStringList p1;
        for (const kunjungan::Baris& b : kunjungan::untukPasien(QStringLiteral("P1")))
            p1 << b.tanggal.toDate().toString(Qt::ISODate);
        // P1 has three visits, the 14th twice and then the 15th; P2's visit of the 13th is not
        // among them.
        QCOMPARE(p1, (QStringList{"2026-12-14", "2026-12-14", "2026-12-15"}));
        // Every visit with a number, by number.
        for (const int batas : {1000, 1}) {
            bool sesuai = false;
            QStringList semua;
            for (const QVariantList& b : testing::bacaSemuaBagian(&kunjungan::semuaSebagian, batas, 23, sesuai))
                semua << b.at(0).toString() + QLatin1Char('/') + b.at(2).toString();
            QVERIFY(sesuai);
            QCOMPARE(semua, (QStringList{"TRS20261213-0001/P2", "TRS20261214-0001/P1", "TRS20261214-0002/P1",
                                         "TRS20261215-0001/P1"}));
        }
    }

    // Read a part at a time, the report gives the rows of the whole read in its order, each
    // part at most its size: visits of other days written between, a day written late, the
    // operator filter (the operator of the visit's cash row).
    void reportPartsGiveTheWholeRead_data()
    {
        testing::kolomUjung();
        QTest::addColumn<int>("hariMulai");
        QTest::addColumn<int>("hariSampai");
        QTest::addColumn<QString>("operatorKas");
        QTest::addColumn<int>("batas");
        QTest::addColumn<int>("jumlah");
        for (const testing::Ujung u : testing::semuaUjung) {
            testing::barisUjung(u, "two days, one a part") << -1 << 0 << "SEMUA" << 1 << 8;
            testing::barisUjung(u, "two days, three a part") << -1 << 0 << "semua" << 3 << 8;
            testing::barisUjung(u, "one day in one part") << 0 << 0 << "SEMUA" << 50 << 4;
            testing::barisUjung(u, "one operator") << -1 << 0 << " budi " << 2 << 3;
            testing::barisUjung(u, "operator without visits") << -1 << 0 << "nobody" << 2 << 0;
            testing::barisUjung(u, "days without visits") << 5 << 9 << "SEMUA" << 2 << 0;
        }
    }
    void reportPartsGiveTheWholeRead()
    {
        QFETCH(int, hariMulai);
        QFETCH(int, hariSampai);
        QFETCH(QString, operatorKas);
        QFETCH(int, batas);
        QFETCH(int, jumlah);
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        const QDate hari(2026, 12, 14);
        int n = 0;
        const auto kunjungi = [&](const QDate& d, const char* op) {
            // The counter runs across all days, so one day's numbers are not consecutive. The
            // first call, dated 2026-11-14, gives "TRS20261114-0001".
            const QString faktur = QStringLiteral("TRS%1-%2").arg(d.toString(QStringLiteral("yyyyMMdd"))).arg(++n, 4, 10, QLatin1Char('0'));
            kunjungan::tambah(visit(faktur, d, "P1"));
            // A null operator writes no cash row, and such a visit still counts under "SEMUA". Of
            // the four visits on day 0, two have no cash row.
            if (op)
                stores::kas::tambah({faktur, QDateTime(d, QTime(9, 0)), QStringLiteral("1000"), QStringLiteral("0"),
                                     QStringLiteral("ket"), QString::fromLatin1(op), QStringLiteral("Pemasukan")});
        };
        // Counting the calls gives four visits on day -1 (three from the loop plus "budi") and
        // four on day 0 (three plus "ani"), so two days hold 8. " budi " matches "Budi", "BUDI"
        // and "budi", which is 3 rows; case and the surrounding blanks do not count, and "semua"
        // works like "SEMUA". The visit on day +1 lies outside every case's range.
        kunjungi(hari.addDays(-30), "ANI");
        for (int i = 0; i < 3; ++i) {
            kunjungi(hari.addDays(-1), i == 1 ? "Budi" : "ANI");
            kunjungi(hari.addDays(-40), "ANI");
            kunjungi(hari, i == 2 ? "BUDI" : nullptr);
        }
        kunjungi(hari, "ani");
        kunjungi(hari.addDays(-1), "budi");
        kunjungi(hari.addDays(1), "ANI");
        const QDate mulai = hari.addDays(hariMulai);
        const QDate sampai = hari.addDays(hariSampai);

        QList<QVariantList> semua;
        // The single-call read is the reference. The parts must match it row for row and in the
        // same order, not just in number.
        testing::laporanSekaligus(mulai, sampai, operatorKas, [&](const QVariantList& b) {
            semua << b;
            return true;
        });
        bool sesuai = false;
        const QList<QVariantList> bagian = testing::bacaSemuaBagian(
            [&](QVariantList& posisi, int n, const auto& perBaris) {
                return kunjungan::laporanSebagian(mulai, sampai, operatorKas, posisi, n, perBaris);
            },
            batas, 10, sesuai);
        QVERIFY(sesuai);
        QCOMPARE(bagian, semua);
        QCOMPARE(int(semua.size()), jumlah);
    }
};

QTEST_MAIN(TestKunjungan)
#include "test_kunjungan.moc"
