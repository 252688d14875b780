// The fee and diagnosis catalogues on both back-ends: the picker's search, the categories,
// a diagnosis list per category, and what an add and an edit write.

#include "core/connection.h"
#include "stores/daftar.h"
#include "stores/katalog.h"
#include "support/databasefixture.h"
#include "support/tunggudaftar.h"

#include <QtTest>

using namespace kliniva;
namespace katalog = stores::katalog;
using katalog::Jenis;

// Lets Jenis be used as a QTest column type, for addColumn and QFETCH.
Q_DECLARE_METATYPE(kliniva::stores::katalog::Jenis)

namespace {

// The helper's argument order differs from katalog::tambah's field order (code, name, note, fee,
// category). The fee defaults to the text "1000"; the category and note default to NULL.
void entri(Jenis jenis, const QString& kode, const QVariant& nama, const QVariant& biaya = QStringLiteral("1000"),
           const QVariant& kategori = QVariant(), const QVariant& keterangan = QVariant())
{
    katalog::tambah(jenis, {kode, nama, keterangan, biaya, kategori});
}

// The codes a picker's search finds, read two rows a part to its end.
QStringList kode(katalog::Jenis jenis, const QString& kata)
{
    // Set by bacaSemuaBagian; it stays false when a part overran or the list did not end.
    bool sesuai = false;
    QStringList out;
    // Adapts cariPemilih to the (posisi, batas, perBaris) shape that bacaSemuaBagian calls,
    // capturing the catalogue and the search word.
    const auto baca = [&](QVariantList& posisi, int batas, const stores::daftar::PerBaris& perBaris) {
        return katalog::cariPemilih(jenis, kata, posisi, batas, perBaris);
    };
    // Reads two rows a part, so the two-hit searches fill a whole part. Only the code in column 0
    // is kept.
    for (const QVariantList& b : testing::bacaSemuaBagian(baca, 2, 1, sesuai))
        out << b.at(0).toString();
    out.sort(); // the picker lists the table as a scan gives it
    // The marker joins the list itself, so the single QCOMPARE in the test fails and prints the
    // reason.
    if (!sesuai)
        out << QStringLiteral("(a part overran or the list did not end)");
    return out;
}

} // namespace

class TestKatalog : public QObject {
    Q_OBJECT
private slots:
    void pickerSearch_data()
    {
        testing::kolomUjung();
        QTest::addColumn<Jenis>("jenis");
        QTest::addColumn<QString>("kata");
        QTest::addColumn<QStringList>("kode");
        for (const testing::Ujung u : testing::semuaUjung) {
            testing::barisUjung(u, "fee: letter case") << Jenis::Tindakan << "SUNTIK" << QStringList{"T1", "T2"};
            testing::barisUjung(u, "fee: code") << Jenis::Tindakan << "t3" << QStringList{"T3"};
            // Only T3 may match: T6 ("axb 500") would also match if % and _ were taken as
            // wildcards.
            testing::barisUjung(u, "fee: percent literal") << Jenis::Tindakan << "50%" << QStringList{"T3"};
            testing::barisUjung(u, "fee: underscore literal") << Jenis::Tindakan << "a_b" << QStringList{"T4"};
            // T5 has a NULL name and is still found by its code.
            testing::barisUjung(u, "fee: NULL name") << Jenis::Tindakan << "T5" << QStringList{"T5"};
            // The same word that finds T1 and T2 finds nothing in another catalogue, so the search
            // keeps to the given jenis.
            testing::barisUjung(u, "fee: other catalogue") << Jenis::LayananTambahan << "suntik" << QStringList{};
            // D1 matches through its category and D2 through its note ("tidak menular"); D3
            // matches neither way.
            testing::barisUjung(u, "diagnosis: note and category")
                << Jenis::Diagnosis << "menular" << QStringList{"D1", "D2"};
            testing::barisUjung(u, "diagnosis: unicode") << Jenis::Diagnosis << "Ṡ" << QStringList{"D2"};
        }
    }
    void pickerSearch()
    {
        QFETCH(Jenis, jenis);
        QFETCH(QString, kata);
        QFETCH(QStringList, kode);
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        entri(Jenis::Tindakan, "T1", "Suntik");
        entri(Jenis::Tindakan, "T2", "suntik vitamin");
        entri(Jenis::Tindakan, "T3", "Diskon 50%");
        entri(Jenis::Tindakan, "T4", "Jahit a_b");
        entri(Jenis::Tindakan, "T5", QVariant());
        entri(Jenis::Tindakan, "T6", "axb 500"); // would match the wildcards taken as such
        entri(Jenis::Diagnosis, "D1", "Flu", "1000", "Menular");
        entri(Jenis::Diagnosis, "D2", "Ṡakit", "1000", QVariant(), "tidak menular");
        entri(Jenis::Diagnosis, "D3", "Patah", "1000", "Bedah");
        // The scope operator reaches the helper, because the local QStringList kode hides it.
        QCOMPARE(::kode(jenis, kata), kode);
    }

    void categoriesAndListPerCategory_data() { testing::barisUjung(); }
    void categoriesAndListPerCategory()
    {
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        entri(Jenis::Diagnosis, "D3", "Patah", "1000", "Bedah");
        entri(Jenis::Diagnosis, "D1", "Flu", "1000", "Menular");
        entri(Jenis::Diagnosis, "D2", "Batuk", "1000", "Menular");
        entri(Jenis::Diagnosis, "D4", "Lain", "1000", QVariant());
        // This entry has an empty code. It is absent from every expected list below, including the
        // Menular one.
        entri(Jenis::Diagnosis, "", "Tanpa kode", "1000", "Menular");
        // D4's NULL category adds no entry. The list is sorted here because its order is not part
        // of what is checked.
        QStringList k = katalog::kategori();
        k.sort();
        QCOMPARE(k, (QStringList{"Bedah", "Menular"}));
        auto perKategori = [](const QString& nama) {
            QStringList out;
            bool sesuai = false;
            const auto baca = [&nama](QVariantList& posisi, int batas, const std::function<bool(const QVariantList&)>& p) {
                return katalog::diagnosisPerKategoriSebagian(nama, posisi, batas, p);
            };
            // A row a part: the rows of one whole read.
            for (const QVariantList& b : testing::bacaSemuaBagian(baca, 1, 5, sesuai))
                out << b.at(0).toString() + QLatin1Char('/') + stores::teks(b.at(3));
            if (!sesuai)
                out << QStringLiteral("parts did not match");
            return out;
        };
        // " Semua ", with blanks and mixed case, means every category, including NULL. The rows
        // come back D1 to D4 by code, although D3 was added first.
        QCOMPARE(perKategori(QStringLiteral(" Semua ")), (QStringList{"D1/Menular", "D2/Menular", "D3/Bedah", "D4/"}));
        QCOMPARE(perKategori(QStringLiteral("Menular")), (QStringList{"D1/Menular", "D2/Menular"}));
        // A category no entry has gives an empty list.
        QCOMPARE(perKategori(QStringLiteral("Jantung")), QStringList{});
    }

    void addAndEdit_data() { testing::barisUjung(); }
    void addAndEdit()
    {
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        const QString panjang = QString(4000, QChar(0x00e9)); // a diagnosis name is a long text
        // The fee "15,000" is stored as text and read back with the comma unchanged.
        entri(Jenis::Diagnosis, "D1", panjang, "15,000", "Umum", "catatan");
        // An empty QVariant fee is stored as NULL; this is checked on fisik below.
        entri(Jenis::PemeriksaanFisik, "F1", "Tensi", QVariant());
        std::optional<katalog::Baris> d = katalog::cari(Jenis::Diagnosis, QStringLiteral("D1"));
        QVERIFY(d);
        QCOMPARE(d->nama.toString(), panjang);
        QCOMPARE(d->biaya.toString(), QStringLiteral("15,000"));
        QCOMPARE(d->keterangan.toString(), QStringLiteral("catatan"));
        const std::optional<katalog::Baris> fisik = katalog::cari(Jenis::PemeriksaanFisik, QStringLiteral("F1"));
        QVERIFY(fisik && fisik->biaya.isNull());
        // The same code under another catalogue finds nothing, so cari keeps to the given jenis.
        QVERIFY(!katalog::cari(Jenis::Tindakan, QStringLiteral("F1")));

        // An edit may give the entry a new code; the old one is gone. A field left out keeps
        // its stored value.
        QCOMPARE(katalog::ubah(Jenis::Diagnosis, QStringLiteral("D1"), *d, {"D9", "Flu", QVariant(), "0", "Umum"}),
                 katalog::HasilUbah::Berhasil);
        QVERIFY(!katalog::cari(Jenis::Diagnosis, QStringLiteral("D1")));
        d = katalog::cari(Jenis::Diagnosis, QStringLiteral("D9"));
        QVERIFY(d);
        // The edit passed an empty QVariant for the note, and the stored "catatan" stayed.
        QCOMPARE(d->keterangan.toString(), QStringLiteral("catatan"));
        // D1 no longer exists after it was renamed to D9, so this edit finds no row.
        QCOMPARE(katalog::ubah(Jenis::Diagnosis, QStringLiteral("D1"), *d, {"D1", "x", {}, {}, {}}),
                 katalog::HasilUbah::TidakDitemukan);
        // A code already stored is refused, by an add and by an edit.
        entri(Jenis::Diagnosis, "D2", "Batuk");
        // Adding a second D2 throws.
        QVERIFY_THROWS_EXCEPTION(core::DatabaseError, entri(Jenis::Diagnosis, "D2", "Lagi"));
        // Renaming D9 to the stored code D2 also throws.
        QVERIFY_THROWS_EXCEPTION(core::DatabaseError,
                                 katalog::ubah(Jenis::Diagnosis, QStringLiteral("D9"), *d, {"D2", "x", {}, {}, {}}));
        // Two rows, D9 and D2: the refused add wrote nothing.
        QCOMPARE(f.hitung(QStringLiteral("MASTERDIAGNOSIS")), 2);
        // D9 is still named "Flu", so the refused edit changed nothing.
        QCOMPARE(katalog::cari(Jenis::Diagnosis, QStringLiteral("D9"))->nama.toString(), QStringLiteral("Flu"));
    }
};

QTEST_MAIN(TestKatalog)
#include "test_katalog.moc"
