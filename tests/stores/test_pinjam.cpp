// The lending layout's books and members on both back-ends: the server makes their
// tables, the file has them only where an older layout left them. The catalogue's list and
// search, a member card's row and the members of one kind.

#include "core/connection.h"
#include "core/mysql_backend.h"
#include "stores/anggota.h"
#include "stores/barang.h"
#include "support/databasefixture.h"
#include "support/tunggudaftar.h"

#include <QtTest>

using namespace kliniva;
namespace barang = stores::barang;
namespace anggota = stores::anggota;

namespace {

// On the file: the tables as the older layout had them, with the columns the windows read.
void buatTabelPinjam()
{
    core::Database& db = core::Koneksi();
    for (const QString& tabel : {QStringLiteral("MASTERBARANG"), QStringLiteral("MASTERANGGOTA")}) {
        QStringList definisi;
        for (const core::KolomPinjam& k : core::kolomPinjam())
            if (k.table == tabel)
                definisi << k.column + QLatin1Char(' ') + db.typeName(k.type)
                                + (k.column == QLatin1String("Kode") ? QStringLiteral(" PRIMARY KEY") : QString());
        db.execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(tabel, definisi.join(QStringLiteral(", "))));
    }
}

void buku(const QString& kode, const QVariant& judul, const QVariant& pengarang = QVariant(),
          const QVariant& rak = QVariant())
{
    core::Koneksi().execute(QStringLiteral("INSERT INTO MASTERBARANG (Kode, Judul, Pengarang, Rak, Jumlah) "
                                           "VALUES (?, ?, ?, ?, '2')"),
                            {kode, judul, pengarang, rak});
}

// The codes of a catalogue read two rows a part, to its end.
QStringList kode(const testing::BacaBagianUji& baca)
{
    bool sesuai = false;
    QStringList out;
    for (const QVariantList& b : testing::bacaSemuaBagian(baca, 2, 1, sesuai))
        out << b.at(0).toString();
    if (!sesuai)
        out << QStringLiteral("(a part overran or the list did not end)");
    return out;
}

} // namespace

class TestPinjam : public QObject {
    Q_OBJECT

private:
    // The tables in place on the fixture's back-end; on the file they are missing at first
    // and the catalogue says so.
    static void siapkan(const testing::DatabaseFixture& f)
    {
        if (f.ujung() == testing::Ujung::Berkas) {
            QVERIFY(!barang::kekuranganKatalog().isEmpty());
            QVERIFY(!anggota::kekuranganKartu().isEmpty());
            buatTabelPinjam();
        }
        QCOMPARE(barang::kekuranganKatalog(), QString());
        QCOMPARE(anggota::kekuranganKartu(), QString());
    }

private slots:
    void catalogueSearch_data()
    {
        testing::kolomUjung();
        QTest::addColumn<QString>("kata");
        QTest::addColumn<QStringList>("kode");
        for (const testing::Ujung u : testing::semuaUjung) {
            testing::barisUjung(u, "everything") << "" << QStringList{"B1", "B2", "B3", "B4", "B5"};
            testing::barisUjung(u, "letter case") << "LASKAR" << QStringList{"B1"};
            testing::barisUjung(u, "author") << "hirata" << QStringList{"B1", "B2"};
            testing::barisUjung(u, "shelf") << "rak-7" << QStringList{"B4"};
            testing::barisUjung(u, "percent as a wildcard") << "100%" << QStringList{"B3"};
            testing::barisUjung(u, "percent alone") << "%" << QStringList{"B1", "B2", "B3", "B4", "B5"};
            testing::barisUjung(u, "underscore as a wildcard") << "c_d" << QStringList{"B4", "B5"};
            testing::barisUjung(u, "backslash plain") << "\\" << QStringList{"B2"};
            testing::barisUjung(u, "unicode") << "日本" << QStringList{"B5"};
            testing::barisUjung(u, "nothing") << "zzz" << QStringList{};
        }
    }
    void catalogueSearch()
    {
        QFETCH(QString, kata);
        QFETCH(QStringList, kode);
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        siapkan(f);
        buku("B3", "Resep 100%", QVariant(), "1000");
        buku("B1", "Laskar Pelangi", "Andrea Hirata");
        buku("B2", "Sang Pemimpi\\", "andrea HIRATA");
        buku("B4", "c_d", QVariant(), "RAK-7");
        buku("B5", "日本語", QVariant(), "cxd"); // "c_d" finds it: "_" is any one character
        QStringList ada = kata.isEmpty() ? ::kode(&barang::daftarKatalog)
                                         : ::kode([&kata](QVariantList& p, int n, const stores::daftar::PerBaris& b) {
                                               return barang::cariKatalog(kata, p, n, b);
                                           });
        if (!kata.isEmpty())
            ada.sort(); // the search lists the table as a scan gives it
        QCOMPARE(ada, kode);
        if (const std::optional<barang::Baris> b = barang::cari(QStringLiteral("B1"))) {
            QCOMPARE(b->judul.toString(), QStringLiteral("Laskar Pelangi"));
            QCOMPARE(b->jumlah.toString(), QStringLiteral("2"));
            QVERIFY(b->isbn.isNull());
        } else {
            QFAIL("B1 not found");
        }
    }

    // The export reads every column as stored, in the table's order, a part at a time in
    // stored order (the key on the server, the row id on the file).
    void bookExport_data() { testing::barisUjung(); }
    void bookExport()
    {
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        siapkan(f);
        buku("B2", "Sang Pemimpi", "Andrea Hirata", "R1");
        buku("B1", "Laskar Pelangi");
        buku("B3", "Edensor");
        QStringList kolom;
        for (const core::ColumnInfo& c : core::Koneksi().columns(QStringLiteral("MASTERBARANG")))
            kolom << c.name.toLower();
        bool sesuai = false;
        const QList<QVariantList> baris = testing::bacaSemuaBagian(&barang::semua, 2, 100, sesuai);
        QVERIFY(sesuai);
        QCOMPARE(baris.size(), 3);
        const QStringList urut = f.ujung() == testing::Ujung::Server ? QStringList{"B1", "B2", "B3"}
                                                                     : QStringList{"B2", "B1", "B3"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(baris[i].size(), kolom.size());
            QCOMPARE(baris[i].value(kolom.indexOf(QStringLiteral("kode"))).toString(), urut[i]);
        }
        QCOMPARE(baris[f.ujung() == testing::Ujung::Server ? 1 : 0].value(kolom.indexOf(QStringLiteral("pengarang"))),
                 QVariant(QStringLiteral("Andrea Hirata")));
    }

    void memberCardAndKinds_data() { testing::barisUjung(); }
    void memberCardAndKinds()
    {
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        siapkan(f);
        const QString sisip = QStringLiteral("INSERT INTO MASTERANGGOTA (Kode, Nama, Kelas, Jenis) VALUES (?, ?, ?, ?)");
        f.sql(sisip, {"A1", "Ṡiti", "7A", "Siswa"});
        f.sql(sisip, {"A2", "Budi", "7B", "SISWA"});
        f.sql(sisip, {"A3", "Pak Guru", QVariant(), "Guru"});
        const std::optional<anggota::Baris> a = anggota::cari(QStringLiteral("A1"));
        QVERIFY(a);
        QCOMPARE(a->nama.toString(), QStringLiteral("Ṡiti"));
        QCOMPARE(a->kelas.toString(), QStringLiteral("7A"));
        QVERIFY(!anggota::cari(QStringLiteral("A9")));
        QVERIFY(anggota::cari(QStringLiteral("A3"))->kelas.isNull());
        const auto jenis = [](const QString& j) {
            return ::kode([j](QVariantList& p, int n, const stores::daftar::PerBaris& b) {
                return anggota::semuaJenis(j, p, n, b);
            });
        };
        QCOMPARE(jenis(QStringLiteral("siswa")), (QStringList{"A1", "A2"}));
        QCOMPARE(jenis(QStringLiteral("GURU")), QStringList{"A3"});
        QCOMPARE(jenis(QStringLiteral("Staf")), QStringList{});
    }
};

QTEST_MAIN(TestPinjam)
#include "test_pinjam.moc"
