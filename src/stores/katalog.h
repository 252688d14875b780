#pragma once
// The store of the four clinical catalogues (MASTERPEMERIKSAANFISIK, MASTERTINDAKAN,
// MASTERLAYANANTAMBAHAN and MASTERDIAGNOSIS): one row per entry, key `Kode`, with its
// description `Nama` and fee `Biaya`; the diagnoses also have `Keterangan` and `Kategori`.
// Every function takes the catalogue it works on.

#include "stores/barisdibaca.h"
#include "stores/daftar.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include <functional>
#include <optional>

namespace kliniva::stores::katalog {

enum class Jenis { PemeriksaanFisik, Tindakan, LayananTambahan, Diagnosis };

// The catalogue's table, for its list window.
QString namaTabel(Jenis jenis);

// The order of a catalogue's list and of its search, the same for every catalogue: by code.
daftar::Urutan urutanKode();

// An entry as stored: each column's stored value (null: no value). `keterangan` and
// `kategori` belong to the diagnoses; the other catalogues neither read nor write them.
struct Baris {
    QVariant kode, nama, keterangan, biaya, kategori;
    bool operator==(const Baris&) const = default;
};

// The entry whose code is exactly `kode`.
std::optional<Baris> cari(Jenis jenis, const QString& kode);

// The pickers' reads, a part at a time (see daftar::bacaSebagian): each row holds `Kode`,
// `Nama`, for a diagnosis `Keterangan` and `Kategori`, then `Biaya`, then its position.
// Every entry of the catalogue, in the order the database returns them.
bool pemilih(Jenis jenis, QVariantList& posisi, int batas, const daftar::PerBaris& perBaris);
// The entries whose code and description (a diagnosis: also its note and category),
// joined without separator, hold `kata` anywhere, its wildcard characters taken literally;
// in the same order, read as daftar::cariSebagian reads.
bool cariPemilih(Jenis jenis, const QString& kata, QVariantList& posisi, int batas,
                 const daftar::PerBaris& perBaris);

// The diagnoses' categories as stored, each once; a row without category adds nothing.
QStringList kategori();

// The fixed condition of the diagnosis list for a category: "SEMUA" in any letter case,
// blanks (space characters) around it ignored, takes every category; any other text exactly that category.
// Entries without a code are never listed. Appends the condition's values to `params`.
QString syaratKategori(const QString& kategori, QVariantList& params);

// The diagnoses of a category (as syaratKategori takes it), ordered by code, a part at a time
// (see daftar::bacaSebagian): the export. Each row holds Kode, Nama, Keterangan, Kategori,
// Biaya, then its position.
bool diagnosisPerKategoriSebagian(const QString& kategori, QVariantList& posisi, int batas,
                                  const daftar::PerBaris& perBaris);

// Adds the entry.
void tambah(Jenis jenis, const Baris& b);

using stores::HasilUbah;
// Writes the fields of `baru` that hold a value over the entry whose code is exactly `kunci`,
// in one transaction, when each column written (a new code too) still holds what `asli`, the
// entry the edit read (cari), holds, or already holds what is written; a field left as
// QVariant() keeps its stored value and is not compared. Otherwise writes nothing and says why
// (the columns changed meanwhile).
HasilUbah ubah(Jenis jenis, const QString& kunci, const Baris& asli, const Baris& baru);

} // namespace kliniva::stores::katalog
