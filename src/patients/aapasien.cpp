/*
 * Sets up the patient list window: konfigurasiPasien describes its columns, search, sort buttons
 * and extra buttons for listwindow::JendelaMaster, AaPasien opens AaPasienInput to add or edit a
 * patient, and the free functions register the module, open the import module and start an export
 * to an xlsx file.
 */
#include "patients/aapasien.h"

#include "patients/aapasieninput.h"
#include "platform/services.h"
#include "shell/dialog.h"
#include "shell/modul.h"
#include "stores/pasien.h"

#include <cmath>

namespace kliniva::patients {

namespace {

const QString kKunciImport = QStringLiteral("AaPasienImport");

} // namespace

listwindow::KonfigurasiMaster konfigurasiPasien()
{
    listwindow::KonfigurasiMaster k;
    k.namaJendela = QStringLiteral("AaPasien");
    k.judul = QStringLiteral("PASIEN");
    k.tabel = stores::pasien::namaTabel();
    k.lebarNo = 800;
    k.kolom = {
        {QStringLiteral("NO REKAM MEDIS"), 2000, QStringLiteral("Kode"), {}},
        {QStringLiteral("NAMA"), 3000, QStringLiteral("Nama"), {}},
        {QStringLiteral("ALAMAT"), 4000, QStringLiteral("Alamat"), {}},
    };
    k.kunci = QStringLiteral("Kode");
    k.urutanAwal = stores::pasien::urutanRegistrasiTurun();
    // Keterangan is searched though no column shows it.
    k.kolomCari = {QStringLiteral("Kode"), QStringLiteral("Nama"), QStringLiteral("Alamat"),
                   QStringLiteral("Keterangan")};
    k.urutanCari = stores::pasien::urutanKodeNaik();
    k.hak = QStringLiteral("Pasien");
    const QString tgl = QStringLiteral("Sort by tanggal Registrasi");
    const QString kode = QStringLiteral("Sort by Nomor RM");
    const QString nama = QStringLiteral("Sort by Nama");
    // Each sort caption has two buttons at the same x: the one ending in 2 on the upper row (120)
    // sorts ascending, the other on the lower row (360) descending.
    k.urut = {
        {QStringLiteral("CmdSortByTglReg2"), tgl, stores::pasien::urutanRegistrasiNaik(), 6480, 120, 2415, 255},
        {QStringLiteral("CmdSortByTglReg"), tgl, stores::pasien::urutanRegistrasiTurun(), 6480, 360, 2415, 255},
        {QStringLiteral("CmdSortByKode2"), kode, stores::pasien::urutanKodeNaik(), 8880, 120, 1695, 255},
        {QStringLiteral("CmdSortByKode"), kode, stores::pasien::urutanKodeTurun(), 8880, 360, 1695, 255},
        {QStringLiteral("CmdSortByNama2"), nama, stores::pasien::urutanNamaNaik(), 10560, 120, 1335, 255},
        {QStringLiteral("CmdSortByNama"), nama, stores::pasien::urutanNamaTurun(), 10560, 360, 1335, 255},
    };
    k.tambahan = {
        {QStringLiteral("CmdImport"), QStringLiteral("Import xls"), 3720, 120, 975, 255, true,
         [](QWidget*) { bukaImportPasien(); }},
        {QStringLiteral("CmdEksport"), QStringLiteral("Eksport xls"), 4800, 120, 975, 255, false,
         [](QWidget*) { eksporPasien(); }},
    };
    k.kolomJudulHapus = QStringLiteral("Nama");
    k.namaDialogHapus = QStringLiteral("AaPasienHapus");
    return k;
}

AaPasien::AaPasien(QWidget* parent)
    : listwindow::JendelaMaster(konfigurasiPasien(), parent)
{
}

void AaPasien::bukaTambah()
{
    // The dialog is parented to the window, and modeTambah runs before it is shown.
    auto* dlg = new AaPasienInput(this);
    dlg->modeTambah();
    input_ = dlg;
    shell::TampilkanDialog(dlg, nullptr);
}

void AaPasien::bukaEdit(const QString& kunci)
{
    // The record is read before any dialog exists; with no record the window opens nothing.
    const std::optional<stores::pasien::Baris> pasien = bacaUntukEdit(
        "AaPasien.bukaEdit", [&] { return stores::pasien::cari(kunci); }, AaPasienInput::pesanTidakDitemukan());
    if (!pasien)
        return;
    auto* dlg = new AaPasienInput(this);
    // The lambda captures the dialog and record by reference, so it is only valid while this call
    // runs.
    dlg->modeEdit(kunci, [&] { dlg->isiDariRecord(*pasien); });
    input_ = dlg;
    shell::TampilkanDialog(dlg, nullptr);
}

void pasangPasien()
{
    // The shell gets a factory, not a window, under the key pasien.
    shell::daftarkanModul(QStringLiteral("pasien"), [] { return new AaPasien; });
}

void bukaImportPasien()
{
    shell::bukaModul(kKunciImport);
}

listwindow::EksporBertahap* eksporPasien()
{
    listwindow::EksporBertahap::Susunan s;
    s.namaBerkas = QStringLiteral("Pasien.xlsx");
    s.kolom = {
        {QStringLiteral("Kode")},          {QStringLiteral("Nama")},          {QStringLiteral("Alamat")},
        {QStringLiteral("Alergi")},        {QStringLiteral("Umur")},          {QStringLiteral("Kelamin")},
        {QStringLiteral("LahirTempat")},   {QStringLiteral("LahirTanggal"), true},
        {QStringLiteral("Telpon")},        {QStringLiteral("Pekerjaan")},     {QStringLiteral("StatusNikah")},
        {QStringLiteral("GolonganDarah")}, {QStringLiteral("keterangan")},
        {QStringLiteral("TanggalRegistrasi"), true},
        {QStringLiteral("BiayaRegistrasi")},
    };
    s.baca = &stores::pasien::semuaSebagian;
    s.nilai = [](const QVariantList& baris) {
        // Each exported row is the first 15 values read, one per column above; places 7 and 13 are
        // LahirTanggal and TanggalRegistrasi, the two columns flagged true, and their values go
        // through nilaiTanggalEkspor.
        QVariantList nilai = baris.mid(0, 15);
        nilai[7] = listwindow::nilaiTanggalEkspor(nilai.at(7));
        nilai[13] = listwindow::nilaiTanggalEkspor(nilai.at(13));
        return nilai;
    };
    s.tempat = "eksporPasien";
    return new listwindow::EksporBertahap(std::move(s));
}

} // namespace kliniva::patients
