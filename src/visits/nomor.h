#pragma once
// Per-day document numbers: the visit number ("TRS", the date, "-", a four-digit count)
// and the queue number (the date, "-", a four-digit count), each counted in its own
// counter table that holds one row per day.

#include "core/database.h"

#include <QDate>
#include <QString>

namespace kliniva::visits {

enum class JenisNomor {
    Faktur,  // visit number, counted in FAKTURTRANSAKSI
    Antrian, // queue number, counted in REGISTRASIPASIENurut
};

// The counter table and the prefix of a kind of number.
QString tabelNomor(JenisNomor jenis);
QString awalanNomor(JenisNomor jenis);

// The number text of count n on day `hari`: prefix, "yyyyMMdd", "-", the count as four
// digits; from 10,000 on "(^_^)" stands in place of the count.
QString formatNomor(const QString& awalan, const QDate& hari, qint64 n);

// Draws the next count of `hari` on `db`: adds the day's row when it has none, stores
// the new count and returns the number text. Runs inside the caller's transaction when
// there is one (so the count and the document that carries it are written together),
// else in its own. Throws core::DatabaseError when the counter cannot be read or written.
QString ambilNomor(core::Database& db, JenisNomor jenis, const QDate& hari);

} // namespace kliniva::visits
