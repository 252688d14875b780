#pragma once
// The store of the visits (TRANSAKSILAYANAN): one row per visit and per medical-record
// entry, key `Faktur` (the visit number).

#include "core/database.h"
#include "stores/barisdibaca.h"
#include "stores/daftar.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace kliniva::stores::kunjungan {

// A visit: each column's stored value (null: no value). What is written is each field that
// holds a value or a null of a type; a field left as QVariant() is not written (a new row
// leaves it empty, an edit leaves it as stored).
struct Baris {
    QVariant faktur, tanggal, pasienKode, pasienNama, registrasiBiaya;
    QVariant anamnesaKode, anamnesaNama, anamnesaBiaya;
    QVariant pemeriksaanFisikKode, pemeriksaanFisikNama, pemeriksaanFisikBiaya;
    QVariant diagnosisKode, diagnosisNama, diagnosisBiaya;
    QVariant tindakanKode, tindakanNama, tindakanBiaya;
    QVariant layananTambahanKode, layananTambahanNama, layananTambahanBiaya;
    QVariant catatan, totalBiaya, keterangan;
    std::array<QVariant, 4> foto;
    bool operator==(const Baris&) const = default;
};

// A visit as an edit form read it, to find a change made meanwhile elsewhere: its columns as
// read, and in place of each photograph a digest of its bytes (SHA-256; null: no
// photograph), so that the form keeps no second copy of pictures that may be large.
struct Terbaca {
    Baris kolom; // the photographs left out
    std::array<QVariant, 4> sidikFoto;
    bool operator==(const Terbaca&) const = default;
};
// The visit `dibaca` (as cari gave it) as an edit compares it.
Terbaca terbaca(const Baris& dibaca);

// The table's name, for the medical-record list window.
QString namaTabel();

// The order of the medical-record list and of its search, and of the visit history read a
// part at a time: newest visit first (visits of one day in the order they were saved).
daftar::Urutan urutanTanggalTurun();

// Each row read; returns false to stop.
using PerBaris = std::function<bool(const QVariantList& baris)>;

// The visit history, newest visit first, a part at a time (see daftar::bacaSebagian). Each
// row: Faktur, Tanggal, PasienKode, PasienNama, then name and fee of the examination, the
// diagnosis, the procedure and the additional service, then TotalBiaya (13 columns), then
// its position.
bool riwayatSebagian(QVariantList& posisi, int batas, const PerBaris& perBaris);
// The same rows whose number, patient, the four names and the note, joined (a column
// without value adding nothing), hold the keyword `kata` anywhere ("%" and "_" in it as
// wildcards), read as daftar::cariSebagian reads.
bool cariRiwayatSebagian(const QString& kata, QVariantList& posisi, int batas, const PerBaris& perBaris);

// The visits of a period (both days included, the whole last day) of an operator ("semua":
// every one), the operator being the one of the visit's cash-book income row, a part at a
// time in the order a scan of the table gives them (see daftar::bacaRentangSebagian). Each
// row: Faktur, Tanggal, PasienKode, PasienNama, the fees of the examination, the diagnosis,
// the procedure and the additional service, TotalBiaya, the operator (10 columns), then
// the values of its position.
bool laporanSebagian(const QDate& mulai, const QDate& sampai, const QString& operatorKas, QVariantList& posisi,
                     int batas, const PerBaris& perBaris);
// The same rows in one statement, without their position: not for a window (a window reads
// a part at a time); for the benchmarks and the tests, which look at its plan and hold the
// parts against it.
Perintah perintahLaporan(const QDate& mulai, const QDate& sampai, const QString& operatorKas);

// The four photographs of the visit `faktur` (null: none in the slot); nothing when no
// visit has that number.
std::optional<std::array<QVariant, 4>> foto(const QVariant& faktur);

// How many visits the patient `pasienKode` has.
qint64 hitungUntukPasien(const QString& pasienKode);
// The visits of the patient `pasienKode`, oldest first.
QVector<Baris> untukPasien(const QString& pasienKode);

// The visit whose number is exactly `faktur`.
std::optional<Baris> cari(const QString& faktur);

// Every visit with a number, ordered by number, without the photographs, a part at a time
// (see daftar::bacaSebagian): the export. Each row holds the columns of the table up to
// Keterangan in stored order (Faktur, Tanggal, ..., PemeriksaanFisikNama before its code,
// ..., Catatan, TotalBiaya, Keterangan: 23 columns), then its position.
bool semuaSebagian(QVariantList& posisi, int batas, const PerBaris& perBaris);

// The most bytes one photograph may have on this database: the server's limit of one
// value; 0 on the file, or when the limit cannot be read (the save then tells).
qint64 batasFoto();

// Adds the visit.
void tambah(const Baris& b);
// Prepares the addition of `b` under a number given later: the photographs go to the
// database now (a server takes them ahead of the row), and run({faktur}) on the result then
// adds the row with that number in `Faktur`, inside the caller's transaction. `b.faktur` is
// not used.
std::unique_ptr<core::PreparedWrite> siapkanTambah(const Baris& b);

using stores::HasilUbah;
// Writes the fields of `baru` that hold a value (a field left as QVariant() keeps its stored
// value and is not compared) over the visit whose number is exactly `kunci`, in one
// transaction, when each column written (a new number, the date, a photograph too) still holds
// what `asli`, the visit the edit read, holds, or already holds what is written (photographs
// compared by their digest, which the server works out itself, so that no photograph travels
// for it); otherwise writes nothing and says why (the columns changed meanwhile).
HasilUbah ubah(const QString& kunci, const Terbaca& asli, const Baris& baru);

} // namespace kliniva::stores::kunjungan
