// The patient store on both back-ends: what a row keeps, the picker's search and order,
// the count of a number, the export's rows and an edit against a row changed meanwhile.

#include "core/connection.h"
#include "stores/pasien.h"
#include "support/databasefixture.h"
#include "support/tunggudaftar.h"

#include <QtTest>

using namespace kliniva;
namespace pasien = stores::pasien;

namespace {

pasien::Baris baru(const QString& kode, const QVariant& nama, const QVariant& alamat = {}, const QVariant& reg = {})
{
    pasien::Baris b;
    b.kode = kode;
    b.nama = nama;
    b.alamat = alamat;
    b.tanggalRegistrasi = reg;
    return b;
}

} // namespace

class TestPasien : public QObject {
    Q_OBJECT
private slots:
    void rowKeepsWhatWasWritten_data() { testing::barisUjung(); }
    void rowKeepsWhatWasWritten()
    {
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        pasien::Baris b;
        b.kode = QStringLiteral("PSN0000001");
        b.nama = QStringLiteral("Ṡiti Nur'aini Ñáñez 王小明 👶");
        b.alamat = QString(5000, QLatin1Char('a')) + QStringLiteral("ž"); // a long address (memo)
        b.alergi = QString();                                            // empty, not NULL
        b.umur = QStringLiteral("007");                                  // a number kept as text
        b.lahirTanggal = QDate(1999, 12, 31);
        b.tanggalRegistrasi = QDate(2026, 12, 14);
        b.biayaRegistrasi = QStringLiteral("15,000.50");
        b.keterangan = QString(250, QChar(0x00e9)); // the full width of a text column, two bytes each
        pasien::tambah(b);

        const std::optional<pasien::Baris> r = pasien::cari(QStringLiteral("PSN0000001"));
        QVERIFY(r);
        QCOMPARE(r->nama.toString(), b.nama.toString());
        QCOMPARE(r->alamat.toString(), b.alamat.toString());
        QVERIFY(!r->alergi.isNull());
        QCOMPARE(r->alergi.toString(), QString());
        QVERIFY(r->telpon.isNull()); // not written: NULL
        QCOMPARE(r->umur.toString(), QStringLiteral("007"));
        QCOMPARE(r->lahirTanggal.toDate(), QDate(1999, 12, 31));
        QCOMPARE(r->tanggalRegistrasi.toDate(), QDate(2026, 12, 14));
        QCOMPARE(r->biayaRegistrasi.toString(), QStringLiteral("15,000.50"));
        QCOMPARE(r->keterangan.toString(), b.keterangan.toString());

        // The row read back is the row an edit compares against: equal on both back-ends.
        pasien::Baris ubah = *r;
        ubah.nama = QStringLiteral("Siti");
        QCOMPARE(pasien::ubah(QStringLiteral("PSN0000001"), *r, ubah), pasien::HasilUbah::Berhasil);
        QCOMPARE(pasien::cari(QStringLiteral("PSN0000001"))->nama.toString(), QStringLiteral("Siti"));
        // The same edit again finds what it writes stored already: no change against it. Another
        // name over the name changed since the row was read is refused, naming its column.
        QCOMPARE(pasien::ubah(QStringLiteral("PSN0000001"), *r, ubah), pasien::HasilUbah::Berhasil);
        ubah.nama = QStringLiteral("Sita");
        const pasien::HasilUbah lagi = pasien::ubah(QStringLiteral("PSN0000001"), *r, ubah);
        QCOMPARE(lagi, pasien::HasilUbah::Berubah);
        QCOMPARE(lagi.kolomBerubah, QStringList{QStringLiteral("Nama")});
        QCOMPARE(pasien::cari(QStringLiteral("PSN0000001"))->nama.toString(), QStringLiteral("Siti"));
        QCOMPARE(pasien::ubah(QStringLiteral("PSN0000099"), *r, ubah), pasien::HasilUbah::TidakDitemukan);
        // A number already stored is refused.
        QVERIFY_THROWS_EXCEPTION(core::DatabaseError, pasien::tambah(baru(QStringLiteral("PSN0000001"), "X")));
    }

    void pickerSearch_data()
    {
        testing::kolomUjung();
        QTest::addColumn<QString>("kata");
        QTest::addColumn<QStringList>("kode"); // newest registration first
        for (const testing::Ujung u : testing::semuaUjung) {
            testing::barisUjung(u, "everything") << "" << QStringList{"P4", "P3", "P2", "P1", "P5", "P6"};
            testing::barisUjung(u, "letter case") << "aNi" << QStringList{"P2", "P1"};
            testing::barisUjung(u, "number") << "p3" << QStringList{"P3"};
            testing::barisUjung(u, "address") << "MAWAR" << QStringList{"P4", "P5"};
            testing::barisUjung(u, "across columns") << "P1Ani" << QStringList{"P1"};
            testing::barisUjung(u, "percent literal") << "50%" << QStringList{"P3"};
            testing::barisUjung(u, "underscore literal") << "a_b" << QStringList{"P4"};
            testing::barisUjung(u, "escape character") << "!x" << QStringList{"P6"};
            testing::barisUjung(u, "apostrophe") << "d'ar" << QStringList{"P5"};
            testing::barisUjung(u, "unicode") << "王" << QStringList{"P6"};
            testing::barisUjung(u, "nothing") << "zzz" << QStringList{};
        }
    }
    void pickerSearch()
    {
        QFETCH(QString, kata);
        QFETCH(QStringList, kode);
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        pasien::tambah(baru("P1", "Ani", QVariant(), QDate(2026, 1, 1)));
        pasien::tambah(baru("P2", "Mariani", "Jl. Melati azb", QDate(2026, 2, 1)));
        pasien::tambah(baru("P3", "Budi 50%", "x", QDate(2026, 3, 1)));
        pasien::tambah(baru("P4", "Ca_bi", "Jl. Mawar a_b", QDate(2026, 4, 1)));
        pasien::tambah(baru("P5", "Dedi d'Arc", "mawar 502", QVariant())); // no date: last
        pasien::tambah(baru("P6", QVariant(), "王 !x", QVariant()));
        // The whole list in one part or a row a part: the same rows in the same order.
        for (const int batas : {1000, 1}) {
            bool sesuai = false;
            const QList<QVariantList> hasil = testing::bacaSemuaBagian(
                [&](QVariantList& posisi, int n, const stores::daftar::PerBaris& p) {
                    return kata.isEmpty() ? pasien::pemilihSebagian(posisi, n, p)
                                          : pasien::cariPemilihSebagian(kata, posisi, n, p);
                },
                batas, 3, sesuai);
            QVERIFY(sesuai);
            QStringList ada;
            for (const QVariantList& b : hasil)
                ada << b.at(0).toString();
            // Rows without a date come last, in no fixed order between them.
            if (ada.size() > 4 && kata.isEmpty())
                std::sort(ada.begin() + 4, ada.end());
            QCOMPARE(ada, kode);
            for (const QVariantList& b : hasil)
                if (b.at(0).toString() == QLatin1String("P6"))
                    QCOMPARE(stores::teks(b.at(1)), QString()); // NULL name shown empty
        }
    }

    void numberIgnoresCaseAndBlanks_data() { testing::barisUjung(); }
    void numberIgnoresCaseAndBlanks()
    {
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        pasien::tambah(baru("PSN1", "A"));
        pasien::tambah(baru(" psn1", "B"));
        pasien::tambah(baru("PSN10", "C"));
        QCOMPARE(pasien::hitungNomor(QStringLiteral("PSN1")), 2);
        QCOMPARE(pasien::hitungNomor(QStringLiteral("PSN10")), 1);
        QCOMPARE(pasien::hitungNomor(QStringLiteral("PSN2")), 0);
        QVERIFY(pasien::ada(QStringLiteral("PSN10")));
        QVERIFY(!pasien::ada(QStringLiteral("PSN2")));
        // A number is one number in any letter case: found so, and refused as a second patient.
        QVERIFY(pasien::ada(QStringLiteral("psn10")));
        QCOMPARE(pasien::cari(QStringLiteral("Psn10"))->nama.toString(), QStringLiteral("C"));
        QVERIFY_THROWS_EXCEPTION(core::DatabaseError, pasien::tambah(baru("psn10", "D")));
        QCOMPARE(f.hitung(QStringLiteral("MASTERPASIEN")), 3);
    }

    void exportRowsSkipEmptyNumbers_data() { testing::barisUjung(); }
    void exportRowsSkipEmptyNumbers()
    {
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        for (const char* k : {"PSN0000010", "PSN0000002", "", "PSN0000001"})
            pasien::tambah(baru(QString::fromLatin1(k), QStringLiteral("n") + QLatin1String(k)));
        // One part or a row a part: the same rows in the same order, every column in order.
        for (const int batas : {1000, 1}) {
            bool sesuai = false;
            QStringList urut;
            for (const QVariantList& b : testing::bacaSemuaBagian(&pasien::semuaSebagian, batas, 15, sesuai)) {
                urut << b.at(0).toString();
                QCOMPARE(b.at(1).toString(), QStringLiteral("n") + b.at(0).toString());
            }
            QVERIFY(sesuai);
            QCOMPARE(urut, (QStringList{"PSN0000001", "PSN0000002", "PSN0000010"}));
        }
    }
};

QTEST_MAIN(TestPasien)
#include "test_pasien.moc"
