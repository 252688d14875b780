/*
 * Builds the captions shown for database columns, one list per form or window, each entry pairing
 * a column name with its caption. isian builds every list once from UTF-8 literal pairs, and a
 * function-local static holds it. Each call therefore returns a reference to the same list, valid
 * for the rest of the program, with the pairs kept in their given order. A caption may serve two
 * columns: LahirTempat and LahirTanggal both show "TTL", and Pemasukan and Pengeluaran both show
 * "Jumlah uang".
 */
#include "stores/namaisian.h"

namespace kliniva::stores {

namespace {

// Converts each pair to two QStrings and appends them in the given order; a repeated column is
// kept, not merged.
core::NamaIsian isian(std::initializer_list<std::pair<const char*, const char*>> daftar)
{
    core::NamaIsian out;
    for (const auto& [kolom, nama] : daftar)
        out.append({QString::fromUtf8(kolom), QString::fromUtf8(nama)});
    return out;
}

} // namespace

const core::NamaIsian& namaIsianPasien()
{
    // Built on the first call; C++ makes that initialisation happen once even when several threads
    // call.
    static const core::NamaIsian nama = isian({
        {"Kode", "No Rekam Medis"},
        {"Nama", "Nama"},
        {"Alamat", "Alamat"},
        {"Alergi", "Alergi"},
        {"LahirTempat", "TTL"},
        {"LahirTanggal", "TTL"},
        {"Keterangan", "Keterangan"},
        {"TanggalRegistrasi", "Tgl. Registrasi"},
        {"BiayaRegistrasi", "Biaya Registrasi"},
        {"Umur", "Umur"},
        {"Kelamin", "Jenis Kelamin"},
        {"StatusNikah", "Status Nikah"},
        {"GolonganDarah", "Golongan Darah"},
        {"Telpon", "Telpon"},
        {"Pekerjaan", "Pekerjaan"},
    });
    return nama;
}

const core::NamaIsian& namaIsianKunjungan()
{
    // Keys must match the visit table's spelling exactly, DiagNosisKode and DiagNosisBiaya with a
    // capital N beside DiagnosisNama. This list has the four photographs but no Tanggal or
    // Keterangan.
    static const core::NamaIsian nama = isian({
        {"Faktur", "NO TRS"},
        {"PasienKode", "NOMOR REKAM MEDIS"},
        {"PasienNama", "Nama"},
        {"AnamnesaNama", "ANAMNESA/KELUHAN"},
        {"PemeriksaanFisikKode", "Kode Pemeriksaan Fisik"},
        {"PemeriksaanFisikNama", "PEMERIKSAAN FISIK"},
        {"PemeriksaanFisikBiaya", "Biaya Pemeriksaan Fisik"},
        {"DiagNosisKode", "Kode Diagnosis/Penyakit"},
        {"DiagnosisNama", "DIAGNOSIS/PENYAKIT"},
        {"DiagNosisBiaya", "Biaya Diagnosis/Penyakit"},
        {"TindakanKode", "Kode Tindakan/Pengobatan"},
        {"TindakanNama", "TINDAKAN/PENGOBATAN"},
        {"TindakanBiaya", "Biaya Tindakan/Pengobatan"},
        {"LayananTambahanKode", "Kode Layanan Tambahan"},
        {"LayananTambahanNama", "LAYANAN TAMBAHAN"},
        {"LayananTambahanBiaya", "Biaya Layanan Tambahan"},
        {"Catatan", "CATATAN LAIN-LAIN"},
        {"TotalBiaya", "TOTAL BIAYA"},
        {"Foto1", "Foto 1"},
        {"Foto2", "Foto 2"},
        {"Foto3", "Foto 3"},
        {"Foto4", "Foto 4"},
    });
    return nama;
}

const core::NamaIsian& namaIsianRekamMedis()
{
    // The medical-record list captions Tanggal and Keterangan but none of the catalogue code
    // columns.
    static const core::NamaIsian nama = isian({
        {"Tanggal", "Tanggal"},
        {"Faktur", "No Transaksi"},
        {"PasienKode", "No RM Pasien"},
        {"PasienNama", "Nama Pasien"},
        {"AnamnesaNama", "Anamnesa/ Keluhan"},
        {"PemeriksaanFisikNama", "Pemeriksaan Fisik"},
        {"PemeriksaanFisikBiaya", "Biaya Pemeriksaan Fisik"},
        {"DiagnosisNama", "Diagnosis/Masalah"},
        {"DiagNosisBiaya", "Biaya Diagnosis/Masalah"},
        {"TindakanNama", "Tindakan/Pengobatan"},
        {"TindakanBiaya", "Biaya Tindakan/Pengobatan"},
        {"LayananTambahanNama", "Layanan Tambahan"},
        {"LayananTambahanBiaya", "Biaya Layanan Tambahan"},
        {"Catatan", "Catatan Tambahan"},
        {"TotalBiaya", "TotalBiaya"},
        {"Keterangan", "Keterangan"},
        {"Foto1", "Foto 1"},
        {"Foto2", "Foto 2"},
        {"Foto3", "Foto 3"},
        {"Foto4", "Foto 4"},
    });
    return nama;
}

const core::NamaIsian& namaIsianKas()
{
    // The cash book's columns; the income and outgoing amounts share one caption.
    static const core::NamaIsian nama = isian({
        {"Faktur", "Faktur Kas"},
        {"Tanggal", "Tanggal"},
        {"Pemasukan", "Jumlah uang"},
        {"Pengeluaran", "Jumlah uang"},
        {"Keterangan", "Keterangan"},
        {"Operator", "Operator"},
    });
    return nama;
}

const core::NamaIsian& namaIsianKatalog(katalog::Jenis jenis)
{
    // Both lists are built on the first call, whichever jenis asks. Diagnosis gets five columns;
    // every other Jenis gets the three-column list, where Nama is captioned Deskripsi.
    static const core::NamaIsian diagnosis = isian({
        {"Kode", "Kode"},
        {"Nama", "Nama"},
        {"Keterangan", "Keterangan"},
        {"Kategori", "Kategori"},
        {"Biaya", "Biaya"},
    });
    static const core::NamaIsian lain = isian({
        {"Kode", "Kode"},
        {"Nama", "Deskripsi"},
        {"Biaya", "Biaya"},
    });
    return jenis == katalog::Jenis::Diagnosis ? diagnosis : lain;
}

// Most rights come in groups: a window's column, then its A, B and C columns captioned Tambah,
// Edit and Hapus. The Kas group instead captions A and B Pemasukan and Pengeluaran, then C Hapus.
const core::NamaIsian& namaIsianPengguna()
{
    // The rights by their boxes: a window's box by its caption, a box under it by its own
    // caption and its window's ("Tambah (Jendela Pasien)").
    static const core::NamaIsian nama = isian({
        {"Nama", "Nama"},
        {"Password", "Password"},
        {"Pasien", "Jendela Pasien"},
        {"PasienA", "Tambah (Jendela Pasien)"},
        {"PasienB", "Edit (Jendela Pasien)"},
        {"PasienC", "Hapus (Jendela Pasien)"},
        {"RM", "Data RM"},
        {"RMA", "Tambah (Data RM)"},
        {"RMB", "Edit (Data RM)"},
        {"RMC", "Hapus (Data RM)"},
        {"PemeriksaanFisik", "PemeriksaanFisik"},
        {"PemeriksaanFisikA", "Tambah (PemeriksaanFisik)"},
        {"PemeriksaanFisikB", "Edit (PemeriksaanFisik)"},
        {"PemeriksaanFisikC", "Hapus (PemeriksaanFisik)"},
        {"Diagnosis", "Diagnosis"},
        {"DiagnosisA", "Tambah (Diagnosis)"},
        {"DiagnosisB", "Edit (Diagnosis)"},
        {"DiagnosisC", "Hapus (Diagnosis)"},
        {"Tindakan", "Tindakan"},
        {"TindakanA", "Tambah (Tindakan)"},
        {"TindakanB", "Edit (Tindakan)"},
        {"TindakanC", "Hapus (Tindakan)"},
        {"LayananTambahan", "LayananTambahan"},
        {"LayananTambahanA", "Tambah (LayananTambahan)"},
        {"LayananTambahanB", "Edit (LayananTambahan)"},
        {"LayananTambahanC", "Hapus (LayananTambahan)"},
        {"Transaksi", "Transaksi"},
        {"Registrasi", "Registrasi"},
        {"LaporanTransaksi", "LaporanTransaksi"},
        {"HistoryTransaksi", "HistoryTransaksi"},
        {"Kas", "Jendela KAS"},
        {"KasA", "Pemasukan (Jendela KAS)"},
        {"KasB", "Pengeluaran (Jendela KAS)"},
        {"KasC", "Hapus (Jendela KAS)"},
        {"psw", "Rubah Password"},
        {"Pengaturan", "Jendela Pengaturan"},
    });
    return nama;
}

const core::NamaIsian& namaIsianGantiPassword()
{
    // Only the Password column, captioned as the new password.
    static const core::NamaIsian nama = isian({{"Password", "Password Baru"}});
    return nama;
}

const core::NamaIsian& namaIsianPengaturan(BarisPengaturan baris)
{
    static const core::NamaIsian header = isian({
        {"Nilai1", "Header baris 1"},
        {"Nilai2", "Header baris 2"},
        {"Nilai3", "Header baris 3"},
        {"Nilai11", "Footer baris 1"},
        {"Nilai12", "Footer baris 2"},
        {"Nilai13", "Footer baris 3"},
    });
    static const core::NamaIsian kartu = isian({{"Nilai1", "Header kartu"}});
    // Kartu gets its single header caption. Any other BarisPengaturan gets the six-line list, with
    // Nilai1 to Nilai3 for the header and Nilai11 to Nilai13 for the footer.
    return baris == BarisPengaturan::Kartu ? kartu : header;
}

const core::NamaIsian& namaIsianAntrian()
{
    // The queue's columns: record number, name and address.
    static const core::NamaIsian nama = isian({
        {"NomorRekamMedis", "NOMOR REKAM MEDIS"},
        {"Nama", "Nama"},
        {"Alamat", "Alamat"},
    });
    return nama;
}

} // namespace kliniva::stores
