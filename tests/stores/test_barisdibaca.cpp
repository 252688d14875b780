// The write of a row that an edit form read, for every store that has one, on both
// back-ends: written while the stored row is still the one the form read; refused, with
// nothing written, once another desk changed or deleted it meanwhile. The row read for the
// comparison is locked against the other desks until the write ends, and a visit's
// photographs are compared by their digest.

#include "core/connection.h"
#include "core/database.h"
#include "stores/barisdibaca.h"
#include "stores/katalog.h"
#include "stores/kunjungan.h"
#include "stores/pasien.h"
#include "stores/pengaturan.h"
#include "stores/pengguna.h"
#include "support/databasefixture.h"

#include <QtTest>

#include <functional>

using namespace kliniva;
using stores::HasilUbah;

namespace {

// One store's row an edit form reads and writes back: how it is seeded, how the form reads it
// and then saves 'A' into the row's mark column over what it read, and where the mark is.
struct Toko {
    const char* nama;
    std::function<void()> isi;
    std::function<std::function<HasilUbah()>()> baca;
    QString tabel;
    QString tanda;                                // the mark column: 'A' from the form, 'B' from the other desk
    QString syarat;                               // the row
    HasilUbah hilang = HasilUbah::TidakDitemukan; // the save over a row deleted meanwhile
};

QByteArray fotoUji(int n, char benih)
{
    QByteArray f(n, '\0');
    for (int i = 0; i < n; ++i)
        f[i] = char((i * 7 + benih) % 256);
    return f;
}

std::vector<Toko> semuaToko()
{
    using stores::katalog::Jenis;
    std::vector<Toko> t;
    t.push_back({"patient",
                 [] {
                     stores::pasien::Baris b;
                     b.kode = QStringLiteral("P1");
                     b.nama = QStringLiteral("Ani");
                     stores::pasien::tambah(b);
                 },
                 [] {
                     const stores::pasien::Baris asli = *stores::pasien::cari(QStringLiteral("P1"));
                     return [asli] {
                         stores::pasien::Baris b = asli;
                         b.nama = QStringLiteral("A");
                         return stores::pasien::ubah(QStringLiteral("P1"), asli, b);
                     };
                 },
                 QStringLiteral("MASTERPASIEN"), QStringLiteral("Nama"), QStringLiteral("Kode = 'P1'")});
    t.push_back({"visit with a photograph",
                 [] {
                     stores::kunjungan::Baris b;
                     b.faktur = QStringLiteral("TRS1");
                     b.catatan = QStringLiteral("lama");
                     b.totalBiaya = QStringLiteral("150000");
                     b.foto[1] = fotoUji(300000, 1);
                     stores::kunjungan::tambah(b);
                 },
                 [] {
                     const auto asli = stores::kunjungan::terbaca(*stores::kunjungan::cari(QStringLiteral("TRS1")));
                     return [asli] {
                         stores::kunjungan::Baris b;
                         b.catatan = QStringLiteral("A");
                         return stores::kunjungan::ubah(QStringLiteral("TRS1"), asli, b);
                     };
                 },
                 QStringLiteral("TRANSAKSILAYANAN"), QStringLiteral("Catatan"), QStringLiteral("Faktur = 'TRS1'")});
    for (const Jenis j : {Jenis::Tindakan, Jenis::Diagnosis}) {
        t.push_back({j == Jenis::Diagnosis ? "diagnosis" : "procedure",
                     [j] {
                         stores::katalog::tambah(
                             j, {QStringLiteral("K1"), QStringLiteral("Isi"), {}, QStringLiteral("5000"), {}});
                     },
                     [j] {
                         const stores::katalog::Baris asli = *stores::katalog::cari(j, QStringLiteral("K1"));
                         return [j, asli] {
                             stores::katalog::Baris b = asli;
                             b.nama = QStringLiteral("A");
                             return stores::katalog::ubah(j, QStringLiteral("K1"), asli, b);
                         };
                     },
                     stores::katalog::namaTabel(j), QStringLiteral("Nama"), QStringLiteral("Kode = 'K1'")});
    }
    t.push_back({"operator",
                 [] {
                     stores::pengguna::Baris b;
                     b.nama = QStringLiteral("Ani");
                     b.password = QStringLiteral("sandi");
                     b.hak.insert(QStringLiteral("pasien"), QStringLiteral("True"));
                     stores::pengguna::tambah(b);
                 },
                 [] {
                     const stores::pengguna::Baris asli = *stores::pengguna::cari(QStringLiteral("Ani"));
                     return [asli] {
                         stores::pengguna::Baris b;
                         b.nama = QStringLiteral("Ani");
                         b.telpon = QStringLiteral("A");
                         return stores::pengguna::ubah(QStringLiteral("Ani"), asli, b);
                     };
                 },
                 QStringLiteral("MASTERUSER"), QStringLiteral("telpon"), QStringLiteral("Nama = 'Ani'")});
    t.push_back(
        {"header lines",
         [] { stores::pengaturan::simpanHeader({}, {QStringLiteral("Klinik")}, {QStringLiteral("Terima kasih")}); },
         [] {
             const stores::pengaturan::Header asli = stores::pengaturan::bacaHeader();
             return [asli] {
                 return stores::pengaturan::simpanHeader(asli, {QStringLiteral("A")}, {QStringLiteral("Terima kasih")});
             };
         },
         QStringLiteral("PENGATURAN"), QStringLiteral("Nilai1"), QStringLiteral("Jenis = 'Header'"),
         HasilUbah::Berubah});
    t.push_back({"member card header", [] { stores::pengaturan::simpanKartu(QString(), QStringLiteral("Kartu lama")); },
                 [] {
                     const QString asli = stores::pengaturan::bacaKartu();
                     return [asli] { return stores::pengaturan::simpanKartu(asli, QStringLiteral("A")); };
                 },
                 QStringLiteral("PENGATURAN"), QStringLiteral("Nilai1"), QStringLiteral("Jenis = 'Kartu'"),
                 HasilUbah::Berubah});
    return t;
}

enum class Sementara { Tetap, Diubah, Dihapus };

} // namespace

Q_DECLARE_METATYPE(Sementara)

class TestBarisDibaca : public QObject {
    Q_OBJECT
private slots:
    void writesOnlyOverTheRowRead_data()
    {
        testing::kolomUjung();
        QTest::addColumn<int>("toko");
        QTest::addColumn<Sementara>("sementara"); // what the other desk did meanwhile
        const auto toko = semuaToko();
        for (const testing::Ujung u : testing::semuaUjung)
            for (size_t i = 0; i < toko.size(); ++i)
                for (const auto& [judul, s] :
                     {std::pair{"left alone", Sementara::Tetap}, std::pair{"changed elsewhere", Sementara::Diubah},
                      std::pair{"deleted elsewhere", Sementara::Dihapus}}) {
                    const QByteArray baris = QByteArray(toko[i].nama) + ", " + judul;
                    testing::barisUjung(u, baris.constData()) << int(i) << s;
                }
    }
    void writesOnlyOverTheRowRead()
    {
        QFETCH(int, toko);
        QFETCH(Sementara, sementara);
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        const Toko t = semuaToko().at(size_t(toko));
        t.isi();
        const std::function<HasilUbah()> simpan = t.baca();

        const std::unique_ptr<core::Database> lain = f.sambunganLain();
        if (sementara == Sementara::Diubah)
            lain->execute(QStringLiteral("UPDATE %1 SET %2 = 'B' WHERE %3").arg(t.tabel, t.tanda, t.syarat));
        else if (sementara == Sementara::Dihapus)
            lain->execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(t.tabel, t.syarat));

        const HasilUbah hasil = simpan();
        const QString baris = QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(t.tanda, t.tabel, t.syarat);
        switch (sementara) {
        case Sementara::Tetap:
            QCOMPARE(hasil, HasilUbah::Berhasil);
            QCOMPARE(f.nilai(baris).toString(), QStringLiteral("A"));
            break;
        case Sementara::Diubah:
            QCOMPARE(hasil, HasilUbah::Berubah);
            QCOMPARE(f.nilai(baris).toString(), QStringLiteral("B"));
            break;
        case Sementara::Dihapus:
            QCOMPARE(hasil, t.hilang);
            QCOMPARE(f.nilai(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(t.tabel, t.syarat)).toInt(), 0);
            break;
        }
    }

    // A settings row the window found missing is made by its save, unless another desk made it
    // meanwhile: then that desk's lines stay.
    void settingsRowMadeMeanwhile_data() { testing::barisUjung(); }
    void settingsRowMadeMeanwhile()
    {
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        const stores::pengaturan::Header header = stores::pengaturan::bacaHeader();
        const QString kartu = stores::pengaturan::bacaKartu();
        QVERIFY(!header.ada);
        const std::unique_ptr<core::Database> lain = f.sambunganLain();
        lain->execute(QStringLiteral("INSERT INTO PENGATURAN (Jenis, Nilai1) VALUES ('Header', 'B')"));
        QCOMPARE(stores::pengaturan::simpanHeader(header, {QStringLiteral("A")}, {}), HasilUbah::Berubah);
        QCOMPARE(stores::pengaturan::bacaHeader().nilai[0], QStringLiteral("B"));
        // A card header typed elsewhere meanwhile, while this window still saw none.
        lain->execute(QStringLiteral("INSERT INTO PENGATURAN (Jenis, Nilai1) VALUES ('Kartu', 'B')"));
        QCOMPARE(stores::pengaturan::simpanKartu(kartu, QStringLiteral("A")), HasilUbah::Berubah);
        QCOMPARE(stores::pengaturan::bacaKartu(), QStringLiteral("B"));
        QCOMPARE(f.hitung(QStringLiteral("PENGATURAN")), 2);
    }

    // The photographs of a visit are part of what the edit read: one replaced, taken out or
    // added elsewhere refuses the save; photographs as read let it through, also when large.
    void visitPhotographsComparedByDigest_data()
    {
        testing::kolomUjung();
        QTest::addColumn<int>("slot");      // 0-based; -1: no change elsewhere
        QTest::addColumn<QVariant>("foto"); // what the other desk stores there
        QTest::addColumn<bool>("ditulis");
        for (const testing::Ujung u : testing::semuaUjung) {
            testing::barisUjung(u, "as read") << -1 << QVariant() << true;
            testing::barisUjung(u, "same bytes written again") << 0 << QVariant(fotoUji(3000000, 1)) << true;
            testing::barisUjung(u, "replaced, same size") << 0 << QVariant(fotoUji(3000000, 2)) << false;
            testing::barisUjung(u, "last byte changed")
                << 1 << QVariant(fotoUji(4095, 3) + QByteArray(1, 'x')) << false;
            testing::barisUjung(u, "taken out") << 2 << QVariant(QMetaType::fromType<QByteArray>()) << false;
            testing::barisUjung(u, "added") << 3 << QVariant(fotoUji(10, 4)) << false;
        }
    }
    void visitPhotographsComparedByDigest()
    {
        QFETCH(int, slot);
        QFETCH(QVariant, foto);
        QFETCH(bool, ditulis);
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        stores::kunjungan::Baris b;
        b.faktur = QStringLiteral("TRS1");
        b.catatan = QStringLiteral("lama");
        b.foto[0] = fotoUji(3000000, 1);
        b.foto[1] = fotoUji(4096, 3);
        b.foto[2] = QByteArray(""); // a photograph of no bytes is still a photograph
        stores::kunjungan::tambah(b);
        const auto asli = stores::kunjungan::terbaca(*stores::kunjungan::cari(QStringLiteral("TRS1")));
        QVERIFY(!asli.kolom.foto[0].isValid()); // no second copy of the bytes kept

        if (slot >= 0)
            f.sambunganLain()->execute(
                QStringLiteral("UPDATE TRANSAKSILAYANAN SET Foto%1 = ? WHERE Faktur = 'TRS1'").arg(slot + 1), {foto});
        stores::kunjungan::Baris ubah;
        ubah.catatan = QStringLiteral("A");
        QCOMPARE(stores::kunjungan::ubah(QStringLiteral("TRS1"), asli, ubah),
                 ditulis ? HasilUbah::Berhasil : HasilUbah::Berubah);
        QCOMPARE(f.nilai(QStringLiteral("SELECT Catatan FROM TRANSAKSILAYANAN")).toString(),
                 ditulis ? QStringLiteral("A") : QStringLiteral("lama"));
        // The photographs stay as they are.
        QCOMPARE((*stores::kunjungan::foto(QStringLiteral("TRS1")))[0].toByteArray(),
                 slot == 0 ? foto.toByteArray() : b.foto[0].toByteArray());
    }

    // Between the comparison and the write no other desk writes the row: it waits for the
    // write's end (and, told to wait only a moment, gives up as busy).
    void rowReadForTheWriteIsLocked_data() { testing::barisUjung(); }
    void rowReadForTheWriteIsLocked()
    {
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        f.sql(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama) VALUES ('P1', 'Ani')"));
        const std::unique_ptr<core::Database> lain = f.sambunganLain();
        testing::DatabaseFixture::tungguKunciSebentar(*lain);
        {
            core::Transaction tx(core::Koneksi());
            const core::Rows r = stores::bacaUntukDiubah(QStringLiteral("SELECT Nama FROM MASTERPASIEN WHERE Kode = ?"),
                                                         {QStringLiteral("P1")});
            QCOMPARE(r.text(0, QStringLiteral("Nama")), QStringLiteral("Ani"));
            try {
                lain->execute(QStringLiteral("UPDATE MASTERPASIEN SET Nama = 'B' WHERE Kode = 'P1'"));
                QFAIL("the other desk wrote the row between the comparison and the write");
            } catch (const core::DatabaseError& e) {
                QCOMPARE(e.kind(), core::DatabaseError::Busy);
            }
            core::Koneksi().execute(QStringLiteral("UPDATE MASTERPASIEN SET Nama = 'A' WHERE Kode = 'P1'"));
            tx.commit();
        }
        lain->execute(QStringLiteral("UPDATE MASTERPASIEN SET Nama = 'B' WHERE Kode = 'P1'"));
        QCOMPARE(f.nilai(QStringLiteral("SELECT Nama FROM MASTERPASIEN")).toString(), QStringLiteral("B"));
    }
};

QTEST_MAIN(TestBarisDibaca)
#include "test_barisdibaca.moc"
