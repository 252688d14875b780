#pragma once
// An update of a row that a form read: the form keeps the row as it read it, and the store
// writes only while the stored row is still that row, so that a form never writes over what
// another desk stored after the form was opened. What every store of such a row shares: the
// result of the update, the read of the stored row that the update compares, and the
// operator's words for a row changed meanwhile.

#include "core/database.h"

#include <QString>
#include <QVariantList>

namespace kliniva::stores {

enum class HasilUbah {
    Berhasil,
    TidakDitemukan, // no row has the key any more
    Berubah,        // the stored row is no longer the one the form read: changed elsewhere meanwhile
};

// Reads the rows that `sql` (a SELECT of one table) selects, inside the caller's transaction,
// for an update that compares them first: on the server they stay locked from here to the
// transaction's end (FOR UPDATE), so no other desk changes them between the comparison and
// the write; the file's transaction holds its write lock already (BEGIN IMMEDIATE).
core::Rows bacaUntukDiubah(const QString& sql, const QVariantList& params);

// What the operator reads when a save is refused because `apa` ("Data pasien ini") was
// changed elsewhere since the form was opened: "<apa> sudah diubah di tempat lain sejak
// dibuka. Tutup lalu buka kembali untuk mengedit."
QString pesanBerubah(const QString& apa = QStringLiteral("Data ini"));

} // namespace kliniva::stores
