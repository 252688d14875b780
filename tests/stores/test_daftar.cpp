// The search of the list windows on both back-ends: the keyword is a pattern of the
// database ("%" any run of characters, "_" any one character), bound as a value; every
// other character stands for itself, the server's backslash and the escape character
// included. A search that takes the keyword literally (the pickers) still does.

#include "stores/daftar.h"
#include "support/databasefixture.h"
#include "support/tunggudaftar.h"

#include <QtTest>

using namespace kliniva;
namespace daftar = stores::daftar;

namespace {

// Describes MASTERPASIEN so that a row is listed by Kode alone while the keyword is looked for in
// four columns; several expected results below rest on a match in Alamat or Keterangan rather than
// Nama.
daftar::Tabel tabelPasien()
{
    daftar::Tabel t;
    t.tabel = QStringLiteral("MASTERPASIEN");
    t.kolom = {QStringLiteral("Kode")};
    t.kunci = QStringLiteral("Kode");
    t.kolomCari = {QStringLiteral("Kode"), QStringLiteral("Nama"), QStringLiteral("Alamat"),
                   QStringLiteral("Keterangan")};
    return t;
}

// The codes a search finds, read a part at a time as the list windows read, in code order;
// the same rows as one whole read.
QStringList cari(const QString& kata, daftar::Kata cara)
{
    const daftar::Tabel t = tabelPasien();
    bool sesuai = true;
    const QList<QVariantList> baris = testing::bacaSemuaBagian(
        [&](QVariantList& posisi, int batas, const daftar::PerBaris& perBaris) {
            return daftar::cariSebagian(t, kata, daftar::Urutan(QStringLiteral("Kode")), posisi, batas, perBaris, cara);
        },
        3, 1, sesuai);
    // A one-item message list can never equal any expected list in the data, so a part-wise read
    // that went out of step fails the QCOMPARE and shows why.
    if (!sesuai)
        return {QStringLiteral("parts out of step")};
    QStringList bagian;
    for (const QVariantList& b : baris)
        bagian << b.value(0).toString();
    QStringList utuh;
    daftar::cari(
        t, kata, daftar::Urutan(QStringLiteral("Kode")),
        [&utuh](const QVariantList& b) {
            utuh << b.value(0).toString();
            return true;
        },
        cara);
    // The whole read's codes are put after the message so that a failing comparison shows what the
    // one-pass search actually returned.
    if (utuh != bagian)
        return {QStringLiteral("whole read differs: ") + utuh.join(QLatin1Char(','))};
    return bagian;
}

} // namespace

class TestDaftar : public QObject {
    Q_OBJECT
private slots:
    // Every case is added once for each back-end in testing::semuaUjung; each row holds the
    // keyword, the codes the pattern search returns and the codes the literal search returns, all
    // in code order.
    void keywordIsAPattern_data()
    {
        testing::kolomUjung();
        QTest::addColumn<QString>("kata");
        QTest::addColumn<QStringList>("pola");    // the list windows
        QTest::addColumn<QStringList>("harfiah"); // the pickers
        const QStringList semua{"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8"};
        for (const testing::Ujung u : testing::semuaUjung) {
            testing::barisUjung(u, "empty keyword") << "" << semua << semua;
            // Taken literally, "%" is found only in P2's Nama "Budi 50%".
            testing::barisUjung(u, "a percent sign alone lists every row") << "%" << semua << QStringList{"P2"};
            testing::barisUjung(u, "two percent signs") << "%%" << semua << QStringList{};
            testing::barisUjung(u, "an underscore alone") << "_" << semua << QStringList{"P3"};
            // As a pattern "50%" also matches P4's Alamat "axb 500"; literally only P2 holds the
            // text "50%".
            testing::barisUjung(u, "percent inside a keyword") << "50%" << QStringList{"P2", "P4"}
                                                               << QStringList{"P2"};
            // As a pattern this matches P1, whose Nama is "Ani" and whose Alamat is "Jl. Melati";
            // no single column holds the literal text.
            testing::barisUjung(u, "percent across columns") << "ani%melati" << QStringList{"P1"} << QStringList{};
            // "_" stands for the "x" in P4's "axb", so the pattern finds P3 and P4, while only P3
            // holds "a_b" as written.
            testing::barisUjung(u, "underscore is one character") << "a_b" << QStringList{"P3", "P4"}
                                                                  << QStringList{"P3"};
            // "Eko" has exactly one character between e and o, so one underscore matches it and
            // two match nothing.
            testing::barisUjung(u, "underscore is exactly one") << "e_o" << QStringList{"P5"} << QStringList{};
            testing::barisUjung(u, "two underscores are two") << "e__o" << QStringList{} << QStringList{};
            // In the C++ source "\\" is one backslash, found in P5's Alamat "C:\data\foto" in both
            // modes.
            testing::barisUjung(u, "backslash is a plain character") << "\\" << QStringList{"P5"}
                                                                     << QStringList{"P5"};
            testing::barisUjung(u, "backslash before a letter") << "\\data" << QStringList{"P5"}
                                                                << QStringList{"P5"};
            testing::barisUjung(u, "escape character is plain") << "!seru" << QStringList{"P6"}
                                                                << QStringList{"P6"};
            testing::barisUjung(u, "escape character at the end") << "fani!" << QStringList{"P6"}
                                                                  << QStringList{"P6"};
            // As a pattern, "!" followed by any run of characters matches "Fani!" and "!seru"; no
            // column holds the literal text "!%".
            testing::barisUjung(u, "escape character before a wildcard") << "!%" << QStringList{"P6"}
                                                                         << QStringList{};
            // "ANI" finds "Ani" and "Fani!" in both modes, so these letters match without regard
            // to case.
            testing::barisUjung(u, "letter case") << "ANI" << QStringList{"P1", "P6"} << QStringList{"P1", "P6"};
            testing::barisUjung(u, "other letters as stored") << "Ñoño" << QStringList{"P7"} << QStringList{"P7"};
            testing::barisUjung(u, "apostrophe") << "ma'ruf" << QStringList{"P8"} << QStringList{"P8"};
            // The keyword is bound as a value, so this text matches no row instead of changing the
            // statement.
            testing::barisUjung(u, "statement text stays a value") << "' OR 1=1 --" << QStringList{}
                                                                   << QStringList{};
            // No column holds "ani" followed by a blank, so the trailing blank is not dropped.
            testing::barisUjung(u, "a blank at the end counts") << "ani " << QStringList{} << QStringList{};
        }
    }
    void keywordIsAPattern()
    {
        QFETCH(QString, kata);
        QFETCH(QStringList, pola);
        QFETCH(QStringList, harfiah);
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        const QString tambah = QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama, Alamat, Keterangan) VALUES (?, ?, ?, ?)");
        // QVariant() leaves a column NULL; P6 must still be found through Nama and Keterangan even
        // though its Alamat is NULL.
        f.sql(tambah, {"P1", "Ani", "Jl. Melati", QVariant()});
        f.sql(tambah, {"P2", "Budi 50%", "x", QVariant()});
        f.sql(tambah, {"P3", "Ca_bi", "a_b", QVariant()});
        f.sql(tambah, {"P4", "Dedi", "axb 500", QVariant()});
        f.sql(tambah, {"P5", "Eko", "C:\\data\\foto", QVariant()});
        f.sql(tambah, {"P6", "Fani!", QVariant(), "tanda !seru"});
        f.sql(tambah, {"P7", QStringLiteral("Ñoño"), QVariant(), QVariant()});
        f.sql(tambah, {"P8", "Ma'ruf", QVariant(), QVariant()});
        // Both modes run against the same eight rows, so each case compares the pattern search and
        // the literal search side by side.
        QCOMPARE(cari(kata, daftar::Kata::Pola), pola);
        QCOMPARE(cari(kata, daftar::Kata::Harfiah), harfiah);
    }
};

QTEST_MAIN(TestDaftar)
#include "test_daftar.moc"
