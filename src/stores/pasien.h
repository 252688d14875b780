#pragma once
// The store of the patients (MASTERPASIEN): one row per patient, key `Kode` (the
// medical-record number).

#include "stores/barisdibaca.h"
#include "stores/daftar.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace kliniva::stores::pasien {

// A patient as stored: each column's stored value (null: no value). Added, every field is
// written; in an edit (ubah) a field left as QVariant() is not written.
struct Baris {
    QVariant kode, nama, alamat, alergi, umur, kelamin, lahirTempat, lahirTanggal, telpon, pekerjaan, statusNikah,
        golonganDarah, keterangan, tanggalRegistrasi, biayaRegistrasi;
    bool operator==(const Baris&) const = default;
};

// The table's name, for the patient list window.
QString namaTabel();

// The orders of the patient lists: by registration date, number or name, rising or falling
// (the list window and its sort buttons; the pickers list the latest registration first).
daftar::Urutan urutanRegistrasiNaik();
daftar::Urutan urutanRegistrasiTurun();
daftar::Urutan urutanKodeNaik();
daftar::Urutan urutanKodeTurun();
daftar::Urutan urutanNamaNaik();
daftar::Urutan urutanNamaTurun();

// The columns of a patient, in the order of `nilai`.
QVariantList nilai(const Baris& b);

// The patient whose number is exactly `kode`.
std::optional<Baris> cari(const QString& kode);
// True when a patient has exactly the number `kode`.
bool ada(const QString& kode);
// How many patients hold `nomor` once blanks at both ends are dropped and letters made capital.
qint64 hitungNomor(const QString& nomor);

// Number, name and address of the patients for the pickers, newest registration first, a
// part at a time (see daftar::bacaSebagian): Kode, Nama, Alamat, then the row's position.
bool pemilihSebagian(QVariantList& posisi, int batas, const daftar::PerBaris& perBaris);
// The same for those whose number, name and address, joined, hold `kata` anywhere (every
// character as itself, letters of either case alike), read as daftar::saringSebagian reads.
bool cariPemilihSebagian(const QString& kata, QVariantList& posisi, int batas, const daftar::PerBaris& perBaris);

// Every patient with a number, ordered by number, a part at a time (see daftar::bacaSebagian):
// the export. Each row holds the columns in the order of nilai(), then its position.
bool semuaSebagian(QVariantList& posisi, int batas, const daftar::PerBaris& perBaris);

// Adds the patient; columns without a value stay empty.
void tambah(const Baris& b);

using stores::HasilUbah;
// Writes the fields of `baru` that hold a value (or a null of a type) over the patient whose
// number is exactly `kunci`, in one transaction, when each column written (a new number too)
// still holds what `asli`, the row the edit read (cari), holds, or already holds what is
// written; a field left as QVariant() keeps its stored value and is not compared. Otherwise
// writes nothing and says why (the columns changed meanwhile).
HasilUbah ubah(const QString& kunci, const Baris& asli, const Baris& baru);

} // namespace kliniva::stores::pasien
