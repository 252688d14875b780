#pragma once
// The store of the cash book (KAS): one row per movement. The file's table has no key; the
// server's key serves only the order of the rows; a listed row is found again by all its
// values.

#include "core/database.h"
#include "stores/daftar.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace kliniva::stores::kas {

// The columns of a cash-book row in the order the period reads hand them on.
enum KolomKas { KFaktur, KTanggal, KPemasukan, KPengeluaran, KKeterangan, KOperator, KArah, KJumlahKolom };

// A cash-book row as stored: each column's stored value (null: no value). `tanggal` is the
// value written as it is (a date, a date and time, or their text).
struct Baris {
    QVariant faktur, tanggal, pemasukan, pengeluaran, keterangan, operatorKas, arah;
};

// True when a filter text, trimmed, is `kata` in any case.
bool samaKata(const QString& teks, const char* kata);

// The rows of a period (both days included, the whole last day) by direction and operator:
// "semua" takes every direction or operator. `laporan`: the report window's rule for
// "PENGELUARAN" (the direction must equal it) instead of the cash book's (the direction
// must differ from "PEMASUKAN").
struct Periode {
    QDate mulai, sampai;
    QString arah;
    QString operatorKas;
    bool laporan = false;
};
// The rows of the period a part at a time, in the order the rows are stored (see
// daftar::bacaSebagian): `posisi` empty starts the read (it then holds the stretch of stored
// rows the period lies in and where the last part ended), each part hands on at most
// `batas` rows, each row its columns in the order of KolomKas, then the values of its
// position. Returns false when complete. `entriCari`: see daftar::bacaRentangSebagian.
bool bacaPeriodeSebagian(const Periode& p, QVariantList& posisi, int batas, const daftar::PerBaris& perBaris,
                         int entriCari = daftar::kEntriCariRentang);
// The same rows in one statement, without their position: not for a window (a window reads
// a part at a time); for the benchmarks and the tests, which look at its plan and hold the
// parts against it.
Perintah perintahPeriode(const Periode& p);

// The stored row equal in every column to `asli` (a row as bacaPeriodeSebagian handed it on,
// without its position).
std::optional<Baris> cariSama(const QVariantList& asli);
// Deletes exactly one row equal in every column to `asli`, even when equal rows stand
// beside it; returns how many went (0 or 1).
qint64 hapusSatu(const QVariantList& asli);

// True when a row carries the document number `faktur`.
bool fakturTerpakai(const QString& faktur);

// Adds the row. On the server the program gives it its key: the moment of the insert, then
// a random part (the cash book lists rows in key order there, in row order on the file).
void tambah(const Baris& b);
// The same on the connection `db` (another desk's in tests).
void tambahPada(core::Database& db, const Baris& b);

} // namespace kliniva::stores::kas
