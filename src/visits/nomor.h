#pragma once
// Per-day document numbers: the visit number ("TRS", the date, "-", a four-digit count)
// and the queue number (the date, "-", a four-digit count), each counted in its own
// per-day counter.

#include "core/database.h"
#include "stores/penghitung.h"

#include <QDate>
#include <QString>
#include <functional>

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
// be read or written; BentrokNomor when, on a server, the draw met another desk's draw of
// the same moment (a deadlock, or a lock wait that ran out). A draw in its own transaction
// is then drawn anew, up to kCobaNomor times in all.
QString ambilNomor(JenisNomor jenis, const QDate& hari);

// A draw that met another desk's draw: the transaction that drew is to be run anew.
class BentrokNomor : public core::DatabaseError {
public:
    using core::DatabaseError::DatabaseError;
};

// How many times in all a transaction whose draw met another desk's is run.
constexpr int kCobaNomor = 4;

// Runs `transaksi`, one whole transaction that draws a number with ambilNomor, and runs
// it anew when its draw met another desk's (the server has then undone it, or it is
// undone here), up to kCobaNomor times in all; the last BentrokNomor, and every other
// failure, reach the caller. Call it outside any transaction.
void ulangiBilaBentrok(const std::function<void()>& transaksi);

} // namespace kliniva::visits
