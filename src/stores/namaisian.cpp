#include "stores/namaisian.h"

namespace kliniva::stores {

namespace {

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
    static const core::NamaIsian nama = isian({
        {"Kode", "No Rekam Medis"},
        {"Nama", "Nama"},
        {"Alamat", "Alamat"},
        {"Alergi", "Alergi"},
        {"LahirTempat", "TTL"},
        {"Keterangan", "Keterangan"},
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
    static const core::NamaIsian nama = isian({
        {"Faktur", "No Transaksi"},
        {"PasienKode", "No RM Pasien"},
        {"PasienNama", "Nama Pasien"},
        {"AnamnesaNama", "Anamnesa/ Keluhan"},
        {"PemeriksaanFisikKode", "Kode Pemeriksaan Fisik"},
        {"PemeriksaanFisikNama", "Pemeriksaan Fisik"},
        {"PemeriksaanFisikBiaya", "Biaya Pemeriksaan Fisik"},
        {"DiagNosisKode", "Kode Diagnosis/Masalah"},
        {"DiagnosisNama", "Diagnosis/Masalah"},
        {"DiagNosisBiaya", "Biaya Diagnosis/Masalah"},
        {"TindakanKode", "Kode Tindakan/Pengobatan"},
        {"TindakanNama", "Tindakan/Pengobatan"},
        {"TindakanBiaya", "Biaya Tindakan/Pengobatan"},
        {"LayananTambahanKode", "Kode Layanan Tambahan"},
        {"LayananTambahanNama", "Layanan Tambahan"},
        {"LayananTambahanBiaya", "Biaya Layanan Tambahan"},
        {"Catatan", "Catatan Tambahan"},
        {"TotalBiaya", "TotalBiaya"},
        {"Keterangan", "Keterangan"},
    });
    return nama;
}

const core::NamaIsian& namaIsianKas()
{
    static const core::NamaIsian nama = isian({
        {"Faktur", "Faktur Kas"},
        {"Keterangan", "Keterangan"},
    });
    return nama;
}

const core::NamaIsian& namaIsianKatalog(katalog::Jenis jenis)
{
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

const core::NamaIsian& namaIsianPengguna()
{
    static const core::NamaIsian nama = isian({{"Nama", "Nama"}, {"Password", "Password"}});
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
    return baris == BarisPengaturan::Kartu ? kartu : header;
}

const core::NamaIsian& namaIsianAntrian()
{
    static const core::NamaIsian nama = isian({
        {"NomorRekamMedis", "No Rekam Medis"},
        {"Nama", "Nama"},
        {"Alamat", "Alamat"},
    });
    return nama;
}

} // namespace kliniva::stores
