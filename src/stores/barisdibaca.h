#pragma once
// An update of a row that a form read: the form keeps the row as it read it, and it writes
// only the columns whose fields the operator changed, so that a value the form could not show
// as stored (longer than its field, a date or an amount in another form, no value at all)
// stays exactly as stored. The store writes only while each column it writes still holds what
// the form read, so that a form never writes over what another desk stored after the form was
// opened; a column it does not write is not compared, so two desks that changed different
// fields of one row both keep their change. What every store of such a row shares: the result
// of the update, the one step that reads, compares and writes, the comparison of the columns
// written, and the operator's words for a row changed meanwhile.

#include "core/database.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

namespace kliniva::stores {

enum class HasilUbah {
    Berhasil,
    TidakDitemukan, // no row has the key any more
    Berubah,        // a column the save writes no longer holds what the form read: changed elsewhere meanwhile
};

// One update of a row a form read.
struct UbahBaris {
    // The SELECT of the row as it is stored now (one table), its values in `params`.
    QString baca;
    QVariantList params;
    // A missing row is compared like any other (`masihSama` gets no rows) and `tulis` makes
    // it; otherwise a missing row is TidakDitemukan and nothing is written.
    bool bolehTiada = false;
    // True while the stored row (`kini`, as `baca` selects it) still holds what the form read
    // in every column the save writes (samaYangDitulis).
    std::function<bool(const core::Rows& kini)> masihSama;
    // Writes the changes, inside the step's transaction.
    std::function<void(core::Database& db, const core::Rows& kini)> tulis;
};

// Runs the update as one step in a transaction of its own (joining the caller's when one is
// open): reads the stored row, locked against the other desks from here to the commit (FOR
// UPDATE on the server; the file's BEGIN IMMEDIATE holds the write lock from the start),
// compares it with the row the form read and only then writes and commits. A row changed or
// gone meanwhile writes nothing and says why. A failure of the database is thrown, and
// nothing of the step is kept.
HasilUbah ubahBaris(const UbahBaris& ubah);

// Writes into the row of `tabel` whose `kolomKunci` is `kunci` each of `kolom` whose value in
// `nilai` is given; a value left as QVariant() is not written, so its column keeps what it
// holds. With no value given nothing is written. For `UbahBaris::tulis`: a form hands over only
// what the operator changed (table and column names are fixed texts of the program; the values
// go in bound).
void tulisYangDiubah(const QString& tabel, const QString& kolomKunci, const QVariant& kunci, const QStringList& kolom,
                     const QVariantList& nilai);

// True while each column the save writes still holds what the form read: for every position
// whose value in `baru` is given (as tulisYangDiubah takes it: QVariant() is not written),
// `kini` (the column as stored now) equals `asli` (as the form read it). A column the save
// does not write is not compared: another desk's change to it stays, under this save's own.
// The three lists hold the same columns in the same order, a changed key and any column the
// store writes on its own with the operator's fields among them.
bool samaYangDitulis(const QVariantList& kini, const QVariantList& asli, const QVariantList& baru);

// What the operator reads when a save is refused because `apa` ("Data pasien ini") was
// changed elsewhere since the form was opened: "<apa> sudah diubah di tempat lain sejak
// dibuka. Tutup lalu buka kembali untuk mengedit."
QString pesanBerubah(const QString& apa = QStringLiteral("Data ini"));

} // namespace kliniva::stores
