// The write of a row that an edit form read, for every store that has one, on both
// back-ends: written while each column it writes still holds what the form read, also over
// another desk's change to other columns, which stays; refused, with nothing written, once
// another desk changed a column it writes or deleted the row meanwhile. The row read for the
// comparison is locked against the other desks until the write ends, one that another desk
// holds is waited for a bounded while, and a visit's photographs are compared by their
// digest.

#include "core/connection.h"
#include "core/database.h"
#include "stores/barisdibaca.h"
#include "stores/katalog.h"
#include "stores/kunjungan.h"
#include "stores/pasien.h"
#include "stores/pengaturan.h"
#include "stores/pengguna.h"
#include "support/databasefixture.h"
#include "support/serverditahan.h"

#include <QScopeGuard>
#include <QtTest>

#include <functional>
#include <optional>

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
    QString lain;                                 // a column the save does not write
};

QByteArray fotoUji(int n, char benih)
{
    QByteArray f(n, '\0');
    for (int i = 0; i < n; ++i)
        f[i] = char((i * 7 + benih) % 256);
    return f;
}

// Stores the visit "TRS1" noted "lama", with the other columns of `b`, and gives it as an edit
// form reads it.
stores::kunjungan::Terbaca kunjunganUji(stores::kunjungan::Baris b)
{
    b.faktur = QStringLiteral("TRS1");
    b.catatan = QStringLiteral("lama");
    stores::kunjungan::tambah(b);
    return stores::kunjungan::terbaca(*stores::kunjungan::cari(QStringLiteral("TRS1")));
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
                         stores::pasien::Baris b;
                         b.nama = QStringLiteral("A");
                         return stores::pasien::ubah(QStringLiteral("P1"), asli, b);
                     };
                 },
                 QStringLiteral("MASTERPASIEN"), QStringLiteral("Nama"), QStringLiteral("Kode = 'P1'"),
                 HasilUbah::TidakDitemukan, QStringLiteral("Alamat")});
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
                 QStringLiteral("TRANSAKSILAYANAN"), QStringLiteral("Catatan"), QStringLiteral("Faktur = 'TRS1'"),
                 HasilUbah::TidakDitemukan, QStringLiteral("TotalBiaya")});
    for (const Jenis j : {Jenis::Tindakan, Jenis::Diagnosis}) {
        t.push_back({j == Jenis::Diagnosis ? "diagnosis" : "procedure",
                     [j] {
                         stores::katalog::tambah(
                             j, {QStringLiteral("K1"), QStringLiteral("Isi"), {}, QStringLiteral("5000"), {}});
                     },
                     [j] {
                         const stores::katalog::Baris asli = *stores::katalog::cari(j, QStringLiteral("K1"));
                         return [j, asli] {
                             stores::katalog::Baris b;
                             b.nama = QStringLiteral("A");
                             return stores::katalog::ubah(j, QStringLiteral("K1"), asli, b);
                         };
                     },
                     stores::katalog::namaTabel(j), QStringLiteral("Nama"), QStringLiteral("Kode = 'K1'"),
                     HasilUbah::TidakDitemukan, QStringLiteral("Biaya")});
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
                 QStringLiteral("MASTERUSER"), QStringLiteral("telpon"), QStringLiteral("Nama = 'Ani'"),
                 HasilUbah::TidakDitemukan, QStringLiteral("Pasien")});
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
         HasilUbah::TidakDitemukan, QStringLiteral("Nilai2")});
    t.push_back({"member card header", [] { stores::pengaturan::simpanKartu(QString(), QStringLiteral("Kartu lama")); },
                 [] {
                     const QString asli = stores::pengaturan::bacaKartu();
                     return [asli] { return stores::pengaturan::simpanKartu(asli, QStringLiteral("A")); };
                 },
                 QStringLiteral("PENGATURAN"), QStringLiteral("Nilai1"), QStringLiteral("Jenis = 'Kartu'"),
                 HasilUbah::Berubah, QStringLiteral("Nilai2")});
    return t;
}

enum class Sementara { Tetap, Diubah, SamaDitulis, LainDiubah, Dihapus };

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
                      std::pair{"changed elsewhere to what the save writes", Sementara::SamaDitulis},
                      std::pair{"another column changed elsewhere", Sementara::LainDiubah},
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
        else if (sementara == Sementara::SamaDitulis)
            lain->execute(QStringLiteral("UPDATE %1 SET %2 = 'A' WHERE %3").arg(t.tabel, t.tanda, t.syarat));
        else if (sementara == Sementara::LainDiubah)
            lain->execute(QStringLiteral("UPDATE %1 SET %2 = 'B' WHERE %3").arg(t.tabel, t.lain, t.syarat));
        else if (sementara == Sementara::Dihapus)
            lain->execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(t.tabel, t.syarat));

        const HasilUbah hasil = simpan();
        const QString baris = QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(t.tanda, t.tabel, t.syarat);
        switch (sementara) {
        case Sementara::Tetap:
        case Sementara::SamaDitulis:
            QCOMPARE(hasil, HasilUbah::Berhasil);
            QCOMPARE(f.nilai(baris).toString(), QStringLiteral("A"));
            break;
        case Sementara::Diubah:
            QCOMPARE(hasil, HasilUbah::Berubah);
            QCOMPARE(hasil.kolomBerubah, QStringList{t.tanda});
            QCOMPARE(f.nilai(baris).toString(), QStringLiteral("B"));
            break;
        case Sementara::LainDiubah:
            QCOMPARE(hasil, HasilUbah::Berhasil);
            QCOMPARE(f.nilai(baris).toString(), QStringLiteral("A"));
            QCOMPARE(f.nilai(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(t.lain, t.tabel, t.syarat)).toString(),
                     QStringLiteral("B"));
            break;
        case Sementara::Dihapus:
            QCOMPARE(hasil, t.hilang);
            QCOMPARE(f.nilai(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(t.tabel, t.syarat)).toInt(), 0);
            break;
        }
    }

    // A settings row the window found missing is made by its save; one another desk made
    // meanwhile is compared column by column like a row changed meanwhile: the save writes its
    // lines into it, keeping that desk's, and is refused, naming the line, only where it writes
    // a line that desk stored otherwise. The card's header likewise.
    void settingsRowMadeMeanwhile_data() { testing::barisUjung(); }
    void settingsRowMadeMeanwhile()
    {
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        const stores::pengaturan::Header header = stores::pengaturan::bacaHeader();
        const QString kartu = stores::pengaturan::bacaKartu();
        QVERIFY(!header.ada);
        const std::unique_ptr<core::Database> lain = f.sambunganLain();
        lain->execute(QStringLiteral("INSERT INTO PENGATURAN (Jenis, Nilai1) VALUES ('Header', 'B')"));
        const HasilUbah ditolak = stores::pengaturan::simpanHeader(header, {QStringLiteral("A")}, {});
        QCOMPARE(ditolak, HasilUbah::Berubah);
        QCOMPARE(ditolak.kolomBerubah, QStringList{QStringLiteral("Nilai1")});
        QCOMPARE(stores::pengaturan::bacaHeader().nilai[0], QStringLiteral("B"));
        QCOMPARE(stores::pengaturan::simpanHeader(header, {}, {QStringLiteral("Terima kasih")}), HasilUbah::Berhasil);
        QCOMPARE(stores::pengaturan::simpanHeader(header, {QStringLiteral("B")}, {}), HasilUbah::Berhasil);
        const stores::pengaturan::Header h = stores::pengaturan::bacaHeader();
        QCOMPARE(h.nilai[0], QStringLiteral("B"));
        QCOMPARE(h.kaki[0], QStringLiteral("Terima kasih"));
        QVERIFY(f.nilai(QStringLiteral("SELECT Nilai2 FROM PENGATURAN WHERE Jenis = 'Header'")).isNull());

        // A card header typed elsewhere meanwhile, while this window still saw none.
        lain->execute(QStringLiteral("INSERT INTO PENGATURAN (Jenis, Nilai1) VALUES ('Kartu', 'B')"));
        QCOMPARE(stores::pengaturan::simpanKartu(kartu, QStringLiteral("A")), HasilUbah::Berubah);
        QCOMPARE(stores::pengaturan::bacaKartu(), QStringLiteral("B"));
        QCOMPARE(stores::pengaturan::simpanKartu(kartu, QStringLiteral("B")), HasilUbah::Berhasil);
        QCOMPARE(f.hitung(QStringLiteral("PENGATURAN")), 2);
    }

    // Two desks that find no header row save at once on a server: both make the row, the
    // server undoes one of them as a deadlock, and that one runs its save anew into the row the
    // other made, so both desks' lines stay in one row. However slowly the machine runs, the
    // other desk writes only once this desk's save waits for it, and neither desk's wait for a
    // lock runs out meanwhile.
    void settingsRowMadeAtOnceOnAServer()
    {
        testing::ServerDitahan tunggu(std::chrono::seconds(3600), std::chrono::seconds(3600));
        testing::DatabaseFixture f(testing::Ujung::Server);
        if (!f.siap())
            QSKIP(TANPA_SERVER_UJI);
        const stores::pengaturan::Header header = stores::pengaturan::bacaHeader();
        QVERIFY(!header.ada);
        const qlonglong id = f.nilai(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
        const std::unique_ptr<core::Database> lain = f.sambunganLain();
        const std::unique_ptr<core::Database> pengamat = f.sambunganLain();
        // The other desk's save has found no row (its gap held) and written a row already: the
        // larger of the two, it is the one the server keeps.
        lain->begin();
        lain->execute(QStringLiteral("INSERT INTO PENGATURAN (Jenis, Nilai1) VALUES ('AutoKode', 'Manual')"));
        lain->query(QStringLiteral("SELECT * FROM PENGATURAN WHERE Jenis = 'Header' FOR UPDATE"));

        std::optional<HasilUbah> hasil;
        testing::MejaBersamaan meja(
            [&] { hasil = stores::pengaturan::simpanHeader(header, {}, {QStringLiteral("Terima kasih")}); });
        auto akhir = qScopeGuard([&] {
            lain->close();
            meja.tunggu();
        });
        // Its insert waits for the gap the other desk holds (InnoDB tells no lock wait of it).
        const QString salah = meja.tungguMenjalankan(*pengamat, id, QStringLiteral("INSERT INTO PENGATURAN "));
        QVERIFY2(salah.isEmpty(), qPrintable(salah));
        lain->execute(QStringLiteral("INSERT INTO PENGATURAN (Jenis, Nilai1) VALUES ('Header', 'Klinik')"));
        lain->commit();
        akhir.dismiss();
        meja.tunggu();

        QVERIFY2(!meja.galat(), meja.galat() ? meja.galat()->what() : "");
        QVERIFY(hasil);
        QCOMPARE(*hasil, HasilUbah::Berhasil);
        QCOMPARE(f.nilai(QStringLiteral("SELECT COUNT(*) FROM PENGATURAN WHERE Jenis = 'Header'")).toInt(), 1);
        const stores::pengaturan::Header h = stores::pengaturan::bacaHeader();
        QCOMPARE(h.nilai[0], QStringLiteral("Klinik"));
        QCOMPARE(h.kaki[0], QStringLiteral("Terima kasih"));
    }

    // What another desk stored meanwhile in a column the save writes is compared with what the
    // save writes as the database stores both. The same value, in whatever form it was written
    // (the day's date as a date, a date-time at midnight or text with or without its time, an
    // amount as a number, no value and an empty text, the same photograph, an operator's right
    // ticked as -1 or "true" against "True", not given as no value against "False"), is no
    // change against the save, which goes through and leaves the column the same to the
    // operator. Any other value (a time of day, another day, an amount in another form, other
    // letters, one blank more, another photograph or none, a right stored in a form that reads
    // as not ticked, a right taken away) refuses it, naming the column, and nothing is written.
    void valuesComparedAsStored_data()
    {
        testing::kolomUjung();
        QTest::addColumn<QString>("kolom");
        QTest::addColumn<QVariant>("meja1"); // what the other desk stores meanwhile
        QTest::addColumn<QVariant>("meja2"); // what this desk's save writes
        QTest::addColumn<bool>("ditulis");
        const QDate hari(2027, 3, 9);
        const QVariant foto(fotoUji(5000, 9));
        const QVariant teks(QStringLiteral("kontrol"));
        for (const testing::Ujung u : testing::semuaUjung) {
            testing::barisUjung(u, "the day's date") << "Tanggal" << QVariant(hari) << QVariant(hari) << true;
            testing::barisUjung(u, "the day's date as a date-time at midnight")
                << "Tanggal" << QVariant(QDateTime(hari, QTime(0, 0))) << QVariant(hari) << true;
            testing::barisUjung(u, "the day's date as text")
                << "Tanggal" << QVariant(QStringLiteral("2027-03-09 00:00:00")) << QVariant(hari) << true;
            testing::barisUjung(u, "the day with a time of day")
                << "Tanggal" << QVariant(QDateTime(hari, QTime(10, 15))) << QVariant(hari) << false;
            testing::barisUjung(u, "another day") << "Tanggal" << QVariant(hari.addDays(-1)) << QVariant(hari) << false;
            testing::barisUjung(u, "the day's date as text without a time")
                << "Tanggal" << QVariant(QStringLiteral("2027-03-09")) << QVariant(hari) << true;
            testing::barisUjung(u, "another day as text without a time")
                << "Tanggal" << QVariant(QStringLiteral("2027-03-08")) << QVariant(hari) << false;
            testing::barisUjung(u, "an amount stored as a number")
                << "TotalBiaya" << QVariant(qlonglong(175000)) << QVariant(QStringLiteral("175000")) << true;
            testing::barisUjung(u, "an amount in another form")
                << "TotalBiaya" << QVariant(QStringLiteral("175000.0")) << QVariant(QStringLiteral("175000")) << false;
            testing::barisUjung(u, "the same text") << "Catatan" << teks << teks << true;
            testing::barisUjung(u, "no value and an empty text")
                << "Catatan" << QVariant() << QVariant(QStringLiteral("")) << true;
            testing::barisUjung(u, "other letters")
                << "Catatan" << QVariant(QStringLiteral("Kontrol")) << teks << false;
            testing::barisUjung(u, "one blank more")
                << "Catatan" << QVariant(QStringLiteral("kontrol ")) << teks << false;
            testing::barisUjung(u, "the same photograph") << "Foto2" << foto << foto << true;
            testing::barisUjung(u, "another photograph") << "Foto2" << QVariant(fotoUji(5000, 8)) << foto << false;
            testing::barisUjung(u, "the photograph taken out")
                << "Foto2" << QVariant(QMetaType::fromType<QByteArray>()) << foto << false;
            const QVariant benar(QStringLiteral("True"));
            const QVariant salah(QStringLiteral("False"));
            testing::barisUjung(u, "a right ticked as -1")
                << "PasienA" << QVariant(QStringLiteral("-1")) << benar << true;
            testing::barisUjung(u, "a right ticked in other letters")
                << "PasienA" << QVariant(QStringLiteral("true")) << benar << true;
            testing::barisUjung(u, "a right not given as no value") << "PasienA" << QVariant() << salah << true;
            testing::barisUjung(u, "a right stored as 1, which reads as not ticked")
                << "PasienA" << QVariant(QStringLiteral("1")) << benar << false;
            testing::barisUjung(u, "a right ticked as -1 against one taken away")
                << "PasienA" << QVariant(QStringLiteral("-1")) << salah << false;
        }
    }
    void valuesComparedAsStored()
    {
        QFETCH(QString, kolom);
        QFETCH(QVariant, meja1);
        QFETCH(QVariant, meja2);
        QFETCH(bool, ditulis);
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        const bool hak = kolom == QLatin1String("PasienA");
        QString baca, lain;
        QVariant disimpan;
        HasilUbah hasil;
        if (hak) {
            // An operator whose right another desk changes, to a value read as ticked or not
            // otherwise than the form read it, while this desk writes it and the address.
            stores::pengguna::Baris o;
            o.nama = QStringLiteral("Op");
            o.hak.insert(QStringLiteral("pasiena"),
                         stores::pengguna::hakBenar(meja1) ? QStringLiteral("False") : QStringLiteral("True"));
            stores::pengguna::tambah(o);
            const stores::pengguna::Baris asli = *stores::pengguna::cari(QStringLiteral("Op"));
            f.sambunganLain()->execute(QStringLiteral("UPDATE MASTERUSER SET PasienA = ?"), {meja1});
            baca = QStringLiteral("SELECT PasienA FROM MASTERUSER");
            disimpan = f.nilai(baca);
            stores::pengguna::Baris ubah;
            ubah.alamat = QStringLiteral("batuk"); // a field only this desk changed
            ubah.hak.insert(QStringLiteral("pasiena"), meja2);
            hasil = stores::pengguna::ubah(QStringLiteral("Op"), asli, ubah);
            lain = QStringLiteral("SELECT Alamat FROM MASTERUSER");
        } else {
            stores::kunjungan::Baris b;
            b.tanggal = QDate(2027, 3, 1);
            b.totalBiaya = QStringLiteral("150000");
            b.foto[1] = fotoUji(4096, 3);
            const auto asli = kunjunganUji(b);
            f.sambunganLain()->execute(
                QStringLiteral("UPDATE TRANSAKSILAYANAN SET %1 = ? WHERE Faktur = 'TRS1'").arg(kolom), {meja1});
            baca = QStringLiteral("SELECT %1 FROM TRANSAKSILAYANAN").arg(kolom);
            disimpan = f.nilai(baca);

            stores::kunjungan::Baris ubah;
            ubah.anamnesaNama = QStringLiteral("batuk"); // a field only this desk changed
            if (kolom == QLatin1String("Tanggal"))
                ubah.tanggal = meja2;
            else if (kolom == QLatin1String("TotalBiaya"))
                ubah.totalBiaya = meja2;
            else if (kolom == QLatin1String("Catatan"))
                ubah.catatan = meja2;
            else
                ubah.foto[1] = meja2;
            hasil = stores::kunjungan::ubah(QStringLiteral("TRS1"), asli, ubah);
            lain = QStringLiteral("SELECT AnamnesaNama FROM TRANSAKSILAYANAN");
        }
        QCOMPARE(hasil, ditulis ? HasilUbah::Berhasil : HasilUbah::Berubah);
        QCOMPARE(hasil.kolomBerubah, ditulis ? QStringList() : QStringList{kolom});
        // Written, the column holds the same to the operator as before: the same date, the
        // right ticked or not alike, otherwise the same bytes (no value where an empty text is
        // written).
        const QVariant sesudah = f.nilai(baca);
        if (!ditulis)
            QCOMPARE(sesudah, disimpan);
        else if (hak)
            QCOMPARE(stores::pengguna::hakBenar(sesudah), stores::pengguna::hakBenar(disimpan));
        else if (kolom == QLatin1String("Tanggal"))
            QCOMPARE(core::fromDbDateTime(sesudah), core::fromDbDateTime(disimpan));
        else
            QCOMPARE(sesudah.toByteArray(), disimpan.toByteArray());
        QCOMPARE(f.nilai(lain).toString(), ditulis ? QStringLiteral("batuk") : QString());
    }

    // A photograph the edit writes (one chosen for its slot) is compared by its digest with
    // the one the edit read: one replaced, taken out or added elsewhere in that slot refuses the
    // save; the same bytes let it through, also when large. A slot the edit keeps is not
    // compared: another desk's photograph there stays, under the edit's own change.
    void visitPhotographsComparedByDigest_data()
    {
        testing::kolomUjung();
        QTest::addColumn<int>("slot");      // 0-based slot the other desk stores into; -1: none
        QTest::addColumn<QVariant>("foto"); // what the other desk stores there
        QTest::addColumn<int>("dipilih");   // 0-based slot the edit writes a photograph into; -1: none
        QTest::addColumn<bool>("ditulis");
        for (const testing::Ujung u : testing::semuaUjung) {
            testing::barisUjung(u, "as read") << -1 << QVariant() << 0 << true;
            testing::barisUjung(u, "same bytes written again") << 0 << QVariant(fotoUji(3000000, 1)) << 0 << true;
            testing::barisUjung(u, "replaced, same size") << 0 << QVariant(fotoUji(3000000, 2)) << 0 << false;
            testing::barisUjung(u, "last byte changed")
                << 1 << QVariant(fotoUji(4095, 3) + QByteArray(1, 'x')) << 1 << false;
            testing::barisUjung(u, "taken out") << 2 << QVariant(QMetaType::fromType<QByteArray>()) << 2 << false;
            testing::barisUjung(u, "added") << 3 << QVariant(fotoUji(10, 4)) << 3 << false;
            testing::barisUjung(u, "replaced in a slot the edit keeps")
                << 0 << QVariant(fotoUji(3000000, 2)) << 1 << true;
            testing::barisUjung(u, "added, the edit choosing none") << 3 << QVariant(fotoUji(10, 4)) << -1 << true;
        }
    }
    void visitPhotographsComparedByDigest()
    {
        QFETCH(int, slot);
        QFETCH(QVariant, foto);
        QFETCH(int, dipilih);
        QFETCH(bool, ditulis);
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        stores::kunjungan::Baris b;
        b.foto[0] = fotoUji(3000000, 1);
        b.foto[1] = fotoUji(4096, 3);
        b.foto[2] = QByteArray(""); // a photograph of no bytes is still a photograph
        const auto asli = kunjunganUji(b);
        QVERIFY(!asli.kolom.foto[0].isValid()); // no second copy of the bytes kept

        std::array<QVariant, 4> harap = b.foto;
        if (slot >= 0) {
            f.sambunganLain()->execute(
                QStringLiteral("UPDATE TRANSAKSILAYANAN SET Foto%1 = ? WHERE Faktur = 'TRS1'").arg(slot + 1), {foto});
            harap[size_t(slot)] = foto;
        }
        stores::kunjungan::Baris ubah;
        ubah.catatan = QStringLiteral("A");
        const QByteArray pilihan = fotoUji(5000, 9);
        if (dipilih >= 0)
            ubah.foto[size_t(dipilih)] = pilihan;
        QCOMPARE(stores::kunjungan::ubah(QStringLiteral("TRS1"), asli, ubah),
                 ditulis ? HasilUbah::Berhasil : HasilUbah::Berubah);
        QCOMPARE(f.nilai(QStringLiteral("SELECT Catatan FROM TRANSAKSILAYANAN")).toString(),
                 ditulis ? QStringLiteral("A") : QStringLiteral("lama"));
        if (ditulis && dipilih >= 0)
            harap[size_t(dipilih)] = pilihan;
        const auto tersimpan = *stores::kunjungan::foto(QStringLiteral("TRS1"));
        for (size_t i = 0; i < 4; ++i) {
            const auto ada = [](const QVariant& v) { return v.isValid() && !v.isNull(); };
            QCOMPARE(ada(tersimpan[i]), ada(harap[i]));
            QCOMPARE(tersimpan[i].toByteArray(), harap[i].toByteArray());
        }
    }

    // Between the comparison and the write no other desk writes the row: it waits for the
    // write's end (and, told to wait only a moment, gives up as busy). The step holds its own
    // transaction: its caller opens none.
    void rowReadForTheWriteIsLocked_data() { testing::barisUjung(); }
    void rowReadForTheWriteIsLocked()
    {
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        f.sql(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama) VALUES ('P1', 'Ani')"));
        const std::unique_ptr<core::Database> lain = f.sambunganLain();
        testing::DatabaseFixture::tungguKunciSebentar(*lain);
        QVERIFY(!core::Koneksi().inTransaction());
        bool ditolak = false;
        stores::UbahBaris u;
        u.baca = QStringLiteral("SELECT Nama FROM MASTERPASIEN WHERE Kode = ?");
        u.params = {QStringLiteral("P1")};
        u.kolom = {QStringLiteral("Nama")};
        u.nilai = [](const core::Rows& kini) { return QVariantList{kini.value(0, 0)}; };
        u.asli = {QStringLiteral("Ani")};
        u.baru = {QStringLiteral("A")};
        u.tulis = [&](core::Database& db, const core::Rows&) {
            try {
                lain->execute(QStringLiteral("UPDATE MASTERPASIEN SET Nama = 'B' WHERE Kode = 'P1'"));
            } catch (const core::DatabaseError& e) {
                ditolak = e.kind() == core::DatabaseError::Busy;
            }
            db.execute(QStringLiteral("UPDATE MASTERPASIEN SET Nama = 'A' WHERE Kode = 'P1'"));
        };
        QCOMPARE(stores::ubahBaris(u), HasilUbah::Berhasil);
        QVERIFY2(ditolak, "the other desk wrote the row between the comparison and the write");
        QVERIFY(!core::Koneksi().inTransaction());
        QCOMPARE(f.nilai(QStringLiteral("SELECT Nama FROM MASTERPASIEN")).toString(), QStringLiteral("A"));
        lain->execute(QStringLiteral("UPDATE MASTERPASIEN SET Nama = 'B' WHERE Kode = 'P1'"));
        QCOMPARE(f.nilai(QStringLiteral("SELECT Nama FROM MASTERPASIEN")).toString(), QStringLiteral("B"));
    }

    // On a server, an edit whose row another desk holds (read FOR UPDATE in its open
    // transaction) or whose table another program holds (LOCK TABLES ... READ) waits the
    // connection's wait for a lock once, as long as on a held file, never the server's own
    // time, and is told busy in the file's words; nothing is written. For every store.
    void heldRowIsToldBusyAfterTheWait_data()
    {
        QTest::addColumn<int>("toko");
        QTest::addColumn<bool>("tabel");
        const auto toko = semuaToko();
        for (size_t i = 0; i < toko.size(); ++i) {
            QTest::addRow("%s, its row held", toko[i].nama) << int(i) << false;
            QTest::addRow("%s, its table held", toko[i].nama) << int(i) << true;
        }
    }
    void heldRowIsToldBusyAfterTheWait()
    {
        QFETCH(int, toko);
        QFETCH(bool, tabel);
        // The other desk lets go after 30 s at the latest, sooner than a server lets a row
        // wait by itself (50 s): an edit that waits the server's own time goes through then.
        testing::ServerDitahan lain(std::chrono::seconds(2), std::chrono::seconds(30));
        testing::DatabaseFixture f(testing::Ujung::Server);
        if (!f.siap())
            QSKIP(TANPA_SERVER_UJI);
        const Toko t = semuaToko().at(size_t(toko));
        t.isi();
        const std::function<HasilUbah()> simpan = t.baca();
        const QString tanda = QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(t.tanda, t.tabel, t.syarat);
        const QString sebelum = f.nilai(tanda).toString();
        if (tabel)
            lain.tahanTabel(f.server->login(), t.tabel);
        else
            lain.tahanBaris(f.server->login(), tanda + QStringLiteral(" FOR UPDATE"));
        lain.aksiBaru();
        try {
            simpan();
            QFAIL(qPrintable(QStringLiteral("written after %1 ms").arg(lain.waktu())));
        } catch (const core::DatabaseError& e) {
            QVERIFY2(e.kind() == core::DatabaseError::Busy && !e.deadlock(), e.what());
            QCOMPARE(e.message(), core::DatabaseError::summaryOf(core::DatabaseError::Busy));
        }
        QCOMPARE(lain.tungguHabis(), quint64(1));
        QVERIFY2(lain.waktu() >= 1500, qPrintable(QString::number(lain.waktu())));
        QVERIFY(!core::Koneksi().inTransaction());
        lain.lepas();
        QCOMPARE(f.nilai(tanda).toString(), sebelum);
    }

    // A write that fails half way keeps nothing of the step, and the lock ends with it.
    void failedWriteKeepsNothing_data() { testing::barisUjung(); }
    void failedWriteKeepsNothing()
    {
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        f.sql(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama) VALUES ('P1', 'Ani')"));
        f.sql(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama) VALUES ('P2', 'Budi')"));
        stores::UbahBaris u;
        u.baca = QStringLiteral("SELECT Nama FROM MASTERPASIEN WHERE Kode = ?");
        u.params = {QStringLiteral("P1")};
        u.tulis = [](core::Database& db, const core::Rows&) {
            db.execute(QStringLiteral("UPDATE MASTERPASIEN SET Nama = 'A' WHERE Kode = 'P1'"));
            db.execute(QStringLiteral("UPDATE MASTERPASIEN SET Kode = 'P2' WHERE Kode = 'P1'")); // a key taken
        };
        try {
            stores::ubahBaris(u);
            QFAIL("a write onto a key taken succeeded");
        } catch (const core::DatabaseError& e) {
            QVERIFY(e.isDuplicateKey());
        }
        QVERIFY(!core::Koneksi().inTransaction());
        QCOMPARE(f.nilai(QStringLiteral("SELECT Nama FROM MASTERPASIEN WHERE Kode = 'P1'")).toString(),
                 QStringLiteral("Ani"));
        const std::unique_ptr<core::Database> lain = f.sambunganLain();
        testing::DatabaseFixture::tungguKunciSebentar(*lain);
        lain->execute(QStringLiteral("UPDATE MASTERPASIEN SET Nama = 'B' WHERE Kode = 'P1'"));
    }

    // An edit hands over only what the operator changed: every column left out keeps its stored
    // value exactly, also one no form could show as stored (a long text, a date or an amount in
    // another form, no value), on both back-ends and for every store.
    void columnsLeftOutKeepWhatIsStored_data() { testing::barisUjung(); }
    void columnsLeftOutKeepWhatIsStored()
    {
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        using stores::katalog::Jenis;
        // Longer than a field of the forms takes where the column holds it (the file stores any
        // length; the server's text columns hold their 250 characters).
        const bool server = core::Koneksi().backend() == core::Backend::MariaDB;
        const QString panjang(server ? 250 : 300, QLatin1Char('x'));
        f.sql(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama, Telpon, Pekerjaan, TanggalRegistrasi, "
                             "BiayaRegistrasi) VALUES ('P1', 'Ani', ?, ?, NULL, 'Rp 25.000')"),
              {panjang, panjang.left(server ? 250 : 260)});
        f.sql(QStringLiteral("INSERT INTO MASTERDIAGNOSIS (Kode, Nama, Keterangan, Biaya, Kategori) "
                             "VALUES ('D1', 'Flu', NULL, 'Rp 5.000', ?)"),
              {panjang.left(250)});
        f.sql(QStringLiteral("INSERT INTO TRANSAKSILAYANAN (Faktur, PasienNama, TotalBiaya, AnamnesaKode) "
                             "VALUES ('T1', 'Ani', 'Rp 75.000', 'A1')"));
        f.sql(QStringLiteral("INSERT INTO MASTERUSER (Nama, Password, Pasien, PasienA) VALUES ('Op', 'x', 'Ya', NULL)"));
        f.sql(QStringLiteral("INSERT INTO PENGATURAN (Jenis, Nilai1, Nilai2, Nilai11) VALUES ('Header', 'Klinik', NULL, ?)"),
              {panjang});
        // A date stored as text by another program: the file keeps the text as it is.
        if (!server)
            f.sql(QStringLiteral("UPDATE MASTERPASIEN SET LahirTanggal = '15/12/2026'"));
        const auto semuaKolom = [&f](const QString& sql) {
            const core::Rows r = core::Koneksi().query(sql);
            QStringList out;
            for (int c = 0; c < r.columns.size(); ++c)
                out << r.columns.at(c) + QLatin1Char('=')
                           + (r.value(0, c).isNull() ? QStringLiteral("<null>") : r.value(0, c).toString());
            Q_UNUSED(f);
            return out;
        };
        const auto kecuali = [](QStringList l, const QString& kolom) {
            l.removeIf([&](const QString& s) { return s.startsWith(kolom + QLatin1Char('='), Qt::CaseInsensitive); });
            return l;
        };

        const QString pasien = QStringLiteral("SELECT * FROM MASTERPASIEN WHERE Kode = 'P1'");
        QStringList sebelum = semuaKolom(pasien);
        stores::pasien::Baris p;
        p.nama = QStringLiteral("Ana");
        QCOMPARE(stores::pasien::ubah(QStringLiteral("P1"), *stores::pasien::cari(QStringLiteral("P1")), p),
                 HasilUbah::Berhasil);
        QCOMPARE(kecuali(semuaKolom(pasien), QStringLiteral("Nama")), kecuali(sebelum, QStringLiteral("Nama")));
        QCOMPARE(f.nilai(QStringLiteral("SELECT Nama FROM MASTERPASIEN")).toString(), QStringLiteral("Ana"));

        const QString diagnosis = QStringLiteral("SELECT * FROM MASTERDIAGNOSIS WHERE Kode = 'D1'");
        sebelum = semuaKolom(diagnosis);
        stores::katalog::Baris k;
        k.nama = QStringLiteral("Influenza");
        QCOMPARE(stores::katalog::ubah(Jenis::Diagnosis, QStringLiteral("D1"),
                                       *stores::katalog::cari(Jenis::Diagnosis, QStringLiteral("D1")), k),
                 HasilUbah::Berhasil);
        QCOMPARE(kecuali(semuaKolom(diagnosis), QStringLiteral("Nama")), kecuali(sebelum, QStringLiteral("Nama")));

        const QString kunjungan = QStringLiteral("SELECT * FROM TRANSAKSILAYANAN WHERE Faktur = 'T1'");
        sebelum = semuaKolom(kunjungan);
        stores::kunjungan::Baris v;
        v.catatan = QStringLiteral("baru");
        QCOMPARE(stores::kunjungan::ubah(QStringLiteral("T1"),
                                         stores::kunjungan::terbaca(*stores::kunjungan::cari(QStringLiteral("T1"))), v),
                 HasilUbah::Berhasil);
        QCOMPARE(kecuali(semuaKolom(kunjungan), QStringLiteral("Catatan")), kecuali(sebelum, QStringLiteral("Catatan")));

        const QString op = QStringLiteral("SELECT * FROM MASTERUSER WHERE Nama = 'Op'");
        sebelum = semuaKolom(op);
        stores::pengguna::Baris o;
        o.hak.insert(QStringLiteral("rm"), QStringLiteral("True"));
        QCOMPARE(stores::pengguna::ubah(QStringLiteral("Op"), *stores::pengguna::cari(QStringLiteral("Op")), o),
                 HasilUbah::Berhasil);
        QCOMPARE(kecuali(semuaKolom(op), QStringLiteral("RM")), kecuali(sebelum, QStringLiteral("RM")));

        const QString header = QStringLiteral("SELECT * FROM PENGATURAN WHERE Jenis = 'Header'");
        sebelum = semuaKolom(header);
        QCOMPARE(stores::pengaturan::simpanHeader(stores::pengaturan::bacaHeader(),
                                                  {QVariant(), QVariant(), QStringLiteral("Jl. Baru")}, {}),
                 HasilUbah::Berhasil);
        QCOMPARE(kecuali(semuaKolom(header), QStringLiteral("Nilai3")), kecuali(sebelum, QStringLiteral("Nilai3")));
        QCOMPARE(f.nilai(QStringLiteral("SELECT Nilai3 FROM PENGATURAN")).toString(), QStringLiteral("Jl. Baru"));
    }
};

QTEST_MAIN(TestBarisDibaca)
#include "test_barisdibaca.moc"
