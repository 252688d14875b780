#pragma once
// The writes of the spreadsheet imports: rows looked up and added or changed, column by
// column, in the table an import definition names. Table and column names are fixed texts
// of the program's import definitions; every cell value goes in as a bound value only.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace kliniva::stores::impor {

// The table an import writes and its key column.
struct Tabel {
    QString tabel;
    QString kunci;
};

// What the database lacks of the table or of `kolom`, as the operator reads it; empty
// when nothing is missing.
QString kekurangan(const Tabel& t, const QStringList& kolom);

// The keys of the rows whose key is exactly `kunci`.
QVariantList kunciSama(const Tabel& t, const QString& kunci);
// The keys of the rows whose column `kolom` holds exactly `teks`, letters in any case
// (also in long-text columns), ordered by key.
QVariantList kunciDenganTeks(const Tabel& t, const QString& kolom, const QString& teks);
// The keys of the rows whose date column `kolom` falls on `hari` (any time of the day).
QVariantList kunciPadaHari(const Tabel& t, const QString& kolom, const QDate& hari);

// Adds a row with `nilai` in `kolom`; the other columns stay empty.
void tambah(const Tabel& t, const QStringList& kolom, const QVariantList& nilai);
// Writes `nilai` into `kolom` of the rows whose key is exactly `kunci`; returns how many.
qint64 ubah(const Tabel& t, const QVariant& kunci, const QStringList& kolom, const QVariantList& nilai);

} // namespace kliniva::stores::impor
