#pragma once
// The store of the lending layout's items (MASTERBARANG): one row per book, key `Kode`.
// The table exists where the lending layout made it; its columns may be fewer than the
// program knows, so rows are read whole and a missing column gives no value.

#include "core/database.h"
#include "stores/daftar.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace kliniva::stores::barang {

// A book as stored: each column's stored value (null or invalid: no value).
struct Baris {
    QVariant kode, judul, pengarang, penerbit, tahunTerbit, tempatTerbit, halaman, tinggi, ddc, isbn, jumlah, sumber,
        tanggal, noInventaris, rak, keterangan;
};

// The table's name, for the book import.
QString namaTabel();

// What the database lacks of the table or of the columns the catalogue reads, as the
// operator reads it; empty when nothing is missing.
QString kekuranganKatalog();

// The catalogue's list, a part at a time (see daftar::bacaSebagian): each row holds `Kode`,
// `Judul`, `Jumlah` and `Rak`, then its position. Every book, ordered by code.
bool daftarKatalog(QVariantList& posisi, int batas, const daftar::PerBaris& perBaris);
// The books whose code, title, author, publisher, DDC, ISBN, shelf and note, joined (a
// column without value adding nothing), hold the keyword `kata` anywhere ("%" and "_" in it
// as wildcards), letters in any case; in the
// table's stored order, a part at a time as daftar::saringSebagian reads.
bool cariKatalog(const QString& kata, QVariantList& posisi, int batas, const daftar::PerBaris& perBaris);

// The book whose code is exactly `kode`.
std::optional<Baris> cari(const QString& kode);

// Every row with every column as stored, a part at a time (the export; see
// daftar::semuaKolomSebagian).
bool semua(QVariantList& posisi, int batas, const daftar::PerBaris& perBaris);
// Which of those columns hold dates (daftar::kolomTanggal).
QList<bool> kolomTanggal();

} // namespace kliniva::stores::barang
