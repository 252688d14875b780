/*
 * Builds the ribbon layouts as plain tables of tabs, groups and buttons. Each button comes from a
 * Baris row that tambah filters against the operator's rights. tataLetakKlinis has three tabs and
 * one fixed button list. tataLetakKedua has four tabs, picks its member buttons by edition key,
 * and ends with an "about" button that skips the rights check. Buttons keep the order in which
 * they are added.
 */
#include "shell/tataletakpita.h"

#include "controls/ribbonicons.h"

namespace kliniva::shell {

namespace {

// One button as literal text: ribbon key, group id, caption, and picture number into gambarPita
// (numbered from 1).
struct Baris {
    const char* kunci;
    const char* grup;
    const char* judul;
    int gambar;
    const char* hak; // nullptr: always added
};

void tambah(TataLetakPita& t, const HakOperator& hak, const Baris& b)
{
    // A row that names a rights column is added only when HakOperator::punya grants it. With
    // HakOperator::semua every row passes; with no rights row found, every row that names a column
    // is dropped.
    if (b.hak && !hak.punya(QString::fromLatin1(b.hak)))
        return;
    t.tombol.push_back({QString::fromLatin1(b.kunci), QString::fromLatin1(b.grup), QString::fromLatin1(b.judul),
                        b.gambar});
}

} // namespace

TataLetakPita tataLetakKlinis(const HakOperator& hak)
{
    TataLetakPita t;
    t.tab = {{QStringLiteral("1"), QStringLiteral(" TRANSAKSI ")},
             {QStringLiteral("2"), QStringLiteral("  MASTER   ")},
             {QStringLiteral("3"), QStringLiteral("REGISTRASI")}};
    // Each group id equals its tab id, so a button's group is also its tab.
    t.grup = {{QStringLiteral("1"), QStringLiteral("1")},
              {QStringLiteral("2"), QStringLiteral("2")},
              {QStringLiteral("3"), QStringLiteral("3")}};
    // Group ids do not follow the tab labels' order: group "2" is the MASTER tab, so PASIEN
    // through L. TAMBAHAN sit under MASTER, and REGISTRASI alone sits under tab "3".
    static const Baris baris[] = {
        {"pasien", "2", "   PASIEN   ", 31, "Pasien"},
        {"pemerikasaanfisik", "2", "PEMERIKSAAN", 32, "PemeriksaanFisik"},
        {"diagnosis", "2", "DIAGNOSIS", 33, "Diagnosis"},
        {"tindakan", "2", "TINDAKAN", 34, "Tindakan"},
        {"layanantambahan", "2", "L. TAMBAHAN", 35, "LayananTambahan"},
        {"registrasi", "3", "REGISTRASI", 28, "Registrasi"},
        {"transaksilayanan", "1", "  TRANSAKSI  ", 36, "Transaksi"},
        {"rm", "1", " DATA RM ", 41, "RM"},
        {"historytransaksi", "1", " HISTORY ", 38, "HistoryTransaksi"},
        {"laporantransaksi", "1", " LAPORAN ", 37, "LaporanTransaksi"},
        {"password", "2", "PASSWORD", 19, "psw"},
        {"pengaturan", "2", "PENGATURAN", 40, "Pengaturan"},
    };
    for (const Baris& b : baris)
        tambah(t, hak, b);
    return t;
}

QString teksTentang()
{
    return QStringLiteral("LONTARVO\r\nPerpustakaan dan administrasi\r\nDibangun bersama KLINIVA\r\n"
                          "Hak cipta para pengembangnya");
}

TataLetakPita tataLetakKedua(const HakOperator& hak, const QString& jenisEdisi)
{
    TataLetakPita t;
    t.tab = {{QStringLiteral("1"), QStringLiteral("MASTER")},
             {QStringLiteral("2"), QStringLiteral("TRANSAKSI")},
             {QStringLiteral("3"), QStringLiteral("BACKOFFICE")},
             {QStringLiteral("4"), QStringLiteral("About")}};
    t.grup = {{QStringLiteral("1"), QStringLiteral("1")},
              {QStringLiteral("2"), QStringLiteral("2")},
              {QStringLiteral("3"), QStringLiteral("3")},
              {QStringLiteral("4"), QStringLiteral("4")}};
    tambah(t, hak, {"barang", "1", "   BUKU   ", 7, "Barang"});
    // Lower-cased, so "Kavesta" and "KAVESTA" both choose pupils and teachers; any other key gives
    // the single ANGGOTA button.
    const QString edisi = jenisEdisi.toLower();
    if (edisi == QLatin1String("kavesta")) {
        tambah(t, hak, {"siswa", "1", "   SISWA   ", 9, "Siswa"});
        tambah(t, hak, {"guru", "1", "   GURU   ", 8, "Guru"});
    } else if (edisi == QLatin1String("brunelka")) {
        // These reuse pictures 9 and 8 of the pupil and teacher buttons, under other keys and
        // captions.
        tambah(t, hak, {"mahasiswa", "1", "MAHASISWA", 9, "Mahasiswa"});
        tambah(t, hak, {"dosen", "1", "  DOSEN  ", 8, "Dosen"});
    } else {
        tambah(t, hak, {"anggota", "1", "   ANGGOTA   ", 22, "Anggota"});
    }
    static const Baris sisa[] = {
        {"staff", "1", "  STAFF  ", 29, "Staff"},
        {"sewa", "2", "PEMINJAMAN", 23, "Sewa"},
        {"kembali", "2", "PENGEMBALIAN", 24, "Kembali"},
        {"datasewa", "2", "DATA PINJAM", 25, "DataSewa"},
        {"katalog", "2", " KATALOG ", 27, "Katalog"},
        {"presensi", "2", " PRESENSI ", 26, "Presensi"},
        {"kas", "3", "   KAS   ", 15, "Kas"},
        {"laporan", "3", " LAPORAN ", 16, "Laporan"},
        {"backoffice", "3", "BACKOFFICE", 17, "BackOffice"},
        {"password", "3", " PASSWORD ", 19, "psw"},
        {"pengaturan", "3", "PENGATURAN", 20, "Pengaturan"},
    };
    for (const Baris& b : sisa)
        tambah(t, hak, b);
    // This button names no rights column, so every operator gets it; its caption is the multi-line
    // teksTentang.
    t.tombol.push_back({QStringLiteral("about"), QStringLiteral("4"), teksTentang(), 30});
    return t;
}

QList<QPixmap> gambarPita()
{
    return controls::mainRibbonImages();
}

} // namespace kliniva::shell
