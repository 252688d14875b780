#pragma once
// Per-day document numbers: the visit number ("TRS", the date, "-", a four-digit count)
// and the queue number (the date, "-", a four-digit count), each counted in its own
// per-day counter.

#include "core/database.h"
#include "stores/penghitung.h"

#include <QDate>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

namespace kliniva::visits {

using JenisNomor = stores::penghitung::Harian;

// The prefix of a kind of number.
QString awalanNomor(JenisNomor jenis);

// The number text of count n on day `hari`: prefix, "yyyyMMdd", "-", the count as four
// digits; from 10,000 on "(^_^)" stands in place of the count.
QString formatNomor(const QString& awalan, const QDate& hari, qint64 n);

// How long, in all, the draws of one save, one queueing or one press of "Auto" wait on a
// server for their counter while another desk holds it, or while they meet other desks'
// draws of the same moment. Another desk holds it only for its own row's insert and commit,
// a moment; past this the operator is told. The wait starts when the first draw starts: what
// a save sends before it (a visit's photographs) takes none of it. Shorter than any other
// statement's wait for a lock (core::kTungguKunci), within which it falls.
constexpr std::chrono::seconds kTungguNomor{5};

// The moment a draw stops waiting for the counter.
using BatasTunggu = std::chrono::steady_clock::time_point;

// The end of a wait of kTungguNomor from now: made right before the first draw.
BatasTunggu batasTungguBaru();

// How long one draw waits for a counter (its table or its row) that another desk holds when
// its wait ends at `batas` (core::TungguKunci): what is left, to the nearest second (the
// server counts its lock waits in whole seconds), a second at least.
std::chrono::seconds tungguUndian(BatasTunggu batas);

// Draws the next count of `hari` and returns the number text, once. Runs inside the
// caller's transaction when there is one (so the count and the document that carries it
// are written together), else in its own. On a server it waits for the counter as
// tungguUndian(batas) says. Throws NomorTerkunci when another desk held the counter all
// that time; BentrokNomor when, on a server, the draw met another desk's draw of the same
// moment (lemparBilaBentrok); core::DatabaseError when the counter cannot be read or
// written.
QString ambilNomor(JenisNomor jenis, const QDate& hari, BatasTunggu batas);

// The same with a wait of kTungguNomor; a draw in its own transaction that met another
// desk's is drawn anew (ulangiBilaBentrok).
QString ambilNomor(JenisNomor jenis, const QDate& hari);

// A draw that found the counter held by another desk for its whole wait. Nothing was
// drawn; message() says so in the operator's words.
class NomorTerkunci : public core::DatabaseError {
public:
    NomorTerkunci(JenisNomor jenis, const QString& detail);
};

// A draw that met another desk's draw of the same moment: the transaction that drew is to
// be run anew.
class BentrokNomor : public core::DatabaseError {
public:
    // `jenis`: the day's counter it drew from; none for the automatic patient number.
    BentrokNomor(const core::DatabaseError& e, std::optional<JenisNomor> jenis);
    // What the operator is told when the wait ended before a draw anew went through: the
    // counter's own words (NomorTerkunci), as a counter another desk held; for the automatic
    // patient number the database's busy words (it has no message of its own).
    [[noreturn]] void lemparTerkunci() const;

private:
    std::optional<JenisNomor> jenis_;
};

// Throws `e`, a failure of a draw from a counter (stores::penghitung), as BentrokNomor when
// it shows, on a server, that the draw met another desk's draw of the same moment: a
// deadlock (desks drawing the first number of a day or kind each held the gap of the
// missing row and waited for the others'; the server has undone one whole transaction), or
// another desk's new row of the same day or kind, refused by the counter's key (a draw
// whose session held no such gap). Returns otherwise. A draw anew reads the other desk's
// row and counts on from it, or, where that desk was undone as well, meets the remaining
// desks again.
void lemparBilaBentrok(const core::DatabaseError& e, std::optional<JenisNomor> jenis);

// Runs `transaksi`, one whole transaction that draws a number (with ambilNomor(.., batas),
// or from a counter of its own through lemparBilaBentrok), and runs it anew each time its
// draw met another desk's (it is undone here, when the server has not undone it already),
// as long as the wait until `batas` lasts: however many desks meet at the same moment, each
// is told only once its wait is over (BentrokNomor::lemparTerkunci). Every other failure (a
// counter held past the wait among them) reaches the caller. Call it outside any
// transaction.
void ulangiBilaBentrok(BatasTunggu batas, const std::function<void()>& transaksi);

} // namespace kliniva::visits
