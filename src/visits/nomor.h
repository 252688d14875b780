#pragma once
// Per-day document numbers: the visit number ("TRS", the date, "-", a four-digit count)
// and the queue number (the date, "-", a four-digit count), each counted in its own
// per-day counter.

#include "stores/penghitung.h"

#include <QDate>
#include <QString>

namespace kliniva::visits {

using JenisNomor = stores::penghitung::Harian;

// The prefix of a kind of number.
QString awalanNomor(JenisNomor jenis);

// The number text of count n on day `hari`: prefix, "yyyyMMdd", "-", the count as four
// digits; from 10,000 on "(^_^)" stands in place of the count.
QString formatNomor(const QString& awalan, const QDate& hari, qint64 n);

// Draws the next count of `hari` and returns the number text. Runs inside the caller's
// transaction when there is one (so the count and the document that carries it are
// written together), else in its own. Throws core::DatabaseError when the counter cannot
// be read or written.
QString ambilNomor(JenisNomor jenis, const QDate& hari);

} // namespace kliniva::visits
