// The import store on both back-ends: the three lookups of a workbook row (its key as
// written, a name without regard to case, a visit's day) and what an add and a change write.

#include "core/connection.h"
#include "stores/impor.h"
#include "support/databasefixture.h"

#include <QtTest>

using namespace kliniva;
namespace impor = stores::impor;

namespace {

// Each table is given with the column the tests treat as its key; kunciSama and ubah take no
// column name of their own and match on this one.
const impor::Tabel kPasien{QStringLiteral("MASTERPASIEN"), QStringLiteral("Kode")};
const impor::Tabel kKunjungan{QStringLiteral("TRANSAKSILAYANAN"), QStringLiteral("Faktur")};
const impor::Tabel kDiagnosis{QStringLiteral("MASTERDIAGNOSIS"), QStringLiteral("Kode")};

// Keeps the order the lookup returned, with no sort, so the expected lists also fix the order: the
// "two equal names" case wants D5 before D6 although D6 was added first.
QStringList teks(const QVariantList& v)
{
    QStringList out;
    for (const QVariant& x : v)
        out << x.toString();
    return out;
}

} // namespace

class TestImpor : public QObject {
    Q_OBJECT
private slots:
    // Each case runs once per back-end in semuaUjung, pairing the searched name with the codes the
    // name lookup must return.
    void nameLookup_data()
    {
        testing::kolomUjung();
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QStringList>("kode");
        for (const testing::Ujung u : testing::semuaUjung) {
            testing::barisUjung(u, "as written") << "Demam Berdarah" << QStringList{"D1"};
            testing::barisUjung(u, "other case") << "DEMAM berdarah" << QStringList{"D1"};
            // A name that is only the start of a stored name finds nothing, so the lookup compares
            // whole values.
            testing::barisUjung(u, "part of a name") << "Demam" << QStringList{};
            // Only D3 may come back: D2 is "1000", which "100%" would also match if the percent
            // sign acted as a wildcard.
            testing::barisUjung(u, "percent literal") << "100%" << QStringList{"D3"};
            testing::barisUjung(u, "underscore literal") << "a_b" << QStringList{"D4"};
            testing::barisUjung(u, "two equal names") << "flu" << QStringList{"D5", "D6"};
            testing::barisUjung(u, "apostrophe") << "d'arc" << QStringList{"D7"};
            // The stored value differs only in letter case. D11 ("c:data") must not come back, so
            // the backslashes are compared as plain characters.
            testing::barisUjung(u, "backslash") << "C:\\DATA\\" << QStringList{"D10"};
            // 3000 lowercase letters against the 3000 uppercase ones stored for D8, so the
            // case-blind comparison must also hold on a long text.
            testing::barisUjung(u, "long text") << QString(3000, QLatin1Char('x')) << QStringList{"D8"};
        }
    }
    void nameLookup()
    {
        QFETCH(QString, nama);
        QFETCH(QStringList, kode);
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        const QStringList kolom{QStringLiteral("Kode"), QStringLiteral("Nama")};
        impor::tambah(kDiagnosis, kolom, {"D1", "Demam berdarah"});
        impor::tambah(kDiagnosis, kolom, {"D2", "1000"}); // would match "100%" taken as a wildcard
        impor::tambah(kDiagnosis, kolom, {"D3", "100%"});
        impor::tambah(kDiagnosis, kolom, {"D4", "a_b"});
        impor::tambah(kDiagnosis, kolom, {"D9", "axb"}); // would match "a_b" taken as a wildcard
        impor::tambah(kDiagnosis, kolom, {"D6", "Flu"});
        impor::tambah(kDiagnosis, kolom, {"D5", "FLU"});
        impor::tambah(kDiagnosis, kolom, {"D7", "D'Arc"});
        impor::tambah(kDiagnosis, kolom, {"D8", QString(3000, QLatin1Char('X'))});
        impor::tambah(kDiagnosis, kolom, {"D10", "c:\\data\\"});
        impor::tambah(kDiagnosis, kolom, {"D11", "c:data"}); // would match with the backslashes as escapes
        // The name column is passed by name, unlike the key lookups, which take theirs from the
        // Tabel.
        QCOMPARE(teks(impor::kunciDenganTeks(kDiagnosis, QStringLiteral("Nama"), nama)), kode);
    }

    // A visit is found by its day whether its date was written with or without a time.
    void dayLookupHoldsTheWholeDay_data() { testing::barisUjung(); }
    // The day itself is stored as a bare QDate. The rows on the day before and the day after bound
    // it, so a range that reaches into either neighbour would show up as an extra key.
    void dayLookupHoldsTheWholeDay()
    {
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        const QDate hari(2026, 12, 14);
        const QStringList kolom{QStringLiteral("Faktur"), QStringLiteral("Tanggal")};
        impor::tambah(kKunjungan, kolom, {"KEMARIN", hari.addDays(-1)});
        impor::tambah(kKunjungan, kolom, {"HARI", hari});
        impor::tambah(kKunjungan, kolom, {"BESOK", hari.addDays(1)});
        QCOMPARE(teks(impor::kunciPadaHari(kKunjungan, QStringLiteral("Tanggal"), hari)), QStringList{"HARI"});
        QCOMPARE(teks(impor::kunciPadaHari(kKunjungan, QStringLiteral("Tanggal"), hari.addDays(1))),
                 QStringList{"BESOK"});
        // A day with no visits gives an empty list, not an error.
        QVERIFY(impor::kunciPadaHari(kKunjungan, QStringLiteral("Tanggal"), hari.addDays(5)).isEmpty());
    }

    void keyLookupAddAndChange_data() { testing::barisUjung(); }
    void keyLookupAddAndChange()
    {
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        const QStringList kolom{QStringLiteral("Kode"), QStringLiteral("Nama"), QStringLiteral("TanggalRegistrasi")};
        impor::tambah(kPasien, kolom, {"PSN1", "Ani", QDate(2026, 1, 2)});
        // An empty QVariant writes NULL into TanggalRegistrasi, and the insert still succeeds.
        impor::tambah(kPasien, kolom, {"PSN2", "Budi", QVariant()});
        QCOMPARE(teks(impor::kunciSama(kPasien, QStringLiteral("PSN1"))), QStringList{"PSN1"});
        QVERIFY(impor::kunciSama(kPasien, QStringLiteral("PSN3")).isEmpty());
        // "PSN" is the start of both stored keys yet finds neither, so the key match is exact.
        QVERIFY(impor::kunciSama(kPasien, QStringLiteral("PSN")).isEmpty());
        // A key already stored is refused as a duplicate.
        try {
            // This insert must throw; QFAIL is reached only if it returned normally.
            impor::tambah(kPasien, kolom, {"PSN1", "Lain", QVariant()});
            QFAIL("a second row with the same key was added");
        } catch (const core::DatabaseError& e) {
            QVERIFY2(e.isDuplicateKey(), qPrintable(e.message()));
        }
        // ubah returns the number of rows it changed: 1 here and 0 for the absent key below.
        // Alamat was not among the columns added, yet it can be written.
        QCOMPARE(impor::ubah(kPasien, QStringLiteral("PSN2"), {QStringLiteral("Nama"), QStringLiteral("Alamat")},
                             {"Budi Baru", "Jl. 1"}),
                 1);
        QCOMPARE(impor::ubah(kPasien, QStringLiteral("PSN9"), {QStringLiteral("Nama")}, {"X"}), 0);
        // Read back with the fixture's own SQL, so the check does not depend on the store's
        // reading code.
        QCOMPARE(f.nilai(QStringLiteral("SELECT Nama FROM MASTERPASIEN WHERE Kode = 'PSN2'")).toString(),
                 QStringLiteral("Budi Baru"));
        QCOMPARE(f.nilai(QStringLiteral("SELECT TanggalRegistrasi FROM MASTERPASIEN WHERE Kode = 'PSN1'")).toDate(),
                 QDate(2026, 1, 2));
        // Still two rows: the refused duplicate and the change of an absent key added none.
        QCOMPARE(f.hitung(QStringLiteral("MASTERPASIEN")), 2);

        // What is missing for an import is named; nothing when all is there.
        QCOMPARE(impor::kekurangan(kPasien, kolom), QString());
        // A column the table lacks gives a non-empty text naming what is missing.
        QVERIFY(!impor::kekurangan(kPasien, {QStringLiteral("Kode"), QStringLiteral("TidakAda")}).isEmpty());
        // A table that does not exist is reported the same way.
        QVERIFY(!impor::kekurangan({QStringLiteral("TIDAKADA"), QStringLiteral("Kode")}, kolom).isEmpty());
    }
};

QTEST_MAIN(TestImpor)
#include "test_impor.moc"
