#pragma once
// The store of the lending layout's members (MASTERANGGOTA): one row per member, key
// `Kode`, the member's kind (staff, pupil, teacher, ...) in `Jenis`. The table exists where
// the lending layout made it; a column it lacks gives no value.

#include "core/database.h"
#include "stores/daftar.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace kliniva::stores::anggota {

// A member as stored: each column's stored value (null or invalid: no value).
struct Baris {
    QVariant kode, nama, kelas, jenis;
};

// What the database lacks of the table or of the columns the member card reads, as the
// operator reads it; empty when nothing is missing.
QString kekuranganKartu();

// The member whose code is exactly `kode`.
std::optional<Baris> cari(const QString& kode);

// Every member of the kind `jenis` (letters in any case), every column as stored, a part at
// a time (the export; see daftar::semuaKolomSebagian).
bool semuaJenis(const QString& jenis, QVariantList& posisi, int batas, const daftar::PerBaris& perBaris);
// Which of those columns hold dates (daftar::kolomTanggal).
QList<bool> kolomTanggal();

} // namespace kliniva::stores::anggota
