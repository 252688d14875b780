#pragma once
// The store of the counters: the per-day counters of the visit number (FAKTURTRANSAKSI)
// and of the queue number (REGISTRASIPASIENurut), one row per day (`TANGGAL`) holding the
// day's last count as text in `Nilai`, and the automatic codes (KODEAUTO), one row per kind
// (`Jenis`, e.g. "NRM" for the patient number) holding the last code handed out in `Nilai`.

#include <QDate>
#include <QString>

#include <chrono>
#include <optional>

namespace kliniva::stores::penghitung {

enum class Harian {
    Faktur,  // the visit number
    Antrian, // the queue number
};

// Draws the next count of `hari`: adds the day's row (count 1) when it has none, else
// stores and returns one more than the number its text begins with (0 when none). Runs
// inside the caller's transaction when there is one (so the count and the document that
// carries it are written together), else in its own. On a server the day's row is locked
// as it is read, and so is the gap where a missing day's row would go (the connection
// works at REPEATABLE READ); the file back-end's transaction holds the write lock from its
// start; and the day's key (core/schema.h) refuses a second row of the day: two
// workstations never draw the same count. Of two first draws of a day at the same moment
// on a server one fails (a deadlock, or the key's refusal), for visits/nomor.h to draw anew.
//
// `tunggu`: on a server, how long the draw waits at most for the counter while another
// connection holds its table or the day's row (core::TungguKunci). Without it the draw waits
// as long as the connection does.
qint64 ambilHarian(Harian jenis, const QDate& hari, std::optional<std::chrono::seconds> tunggu = std::nullopt);

// Reads the code of `jenis` to change it: takes the row's write lock first (on a server,
// for a kind without a row, the gap where it would go), so a second draw at the same
// moment waits until the caller's transaction ends and then reads what this one wrote.
// Call it inside a transaction, with the draw's wait (core::TungguKunci) for its statements.
// Nothing when the kind has no row.
std::optional<QString> bacaKodeUntukDiubah(const QString& jenis);
// Writes the code of `jenis` into its row.
void ubahKode(const QString& jenis, const QString& nilai);
// Adds the row of `jenis` with its first code; the kind's key (core/schema.h) refuses a
// second row of the kind.
void tambahKode(const QString& jenis, const QString& nilai);

} // namespace kliniva::stores::penghitung
