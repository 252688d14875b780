#pragma once
// A list, a picker, a report or a history whose rows cannot be read says so: an empty list
// after a failed read would look like a practice without data. The database's own text goes
// to the event log only. A file that another program holds is told as busy, once for each
// action of the operator (platform::currentAction); any other failure once for each opening
// of the window, with the advice to have the file checked only when its content is damaged.

#include "core/database.h"

#include <QString>

#include <utility>

class QObject;

namespace kliniva::core {

// Why the rows could not be read.
struct GagalBaca {
    DatabaseError::Kind jenis = DatabaseError::Other;
    QString alasan; // in the program's words (DatabaseError::message)
};

// What the operator reads: for a busy database its own text alone ("Database sedang dipakai
// komputer lain; coba lagi sebentar lagi."); otherwise that the data could not be read, why,
// and that what the window shows is not the database's content.
QString pesanGagalBaca(const GagalBaca& gagal);

// Why the exception being handled stopped the read; writes the whole reason (the database's
// own text included) to the event log under `tempat`. Call only inside a catch block.
GagalBaca alasanGagalBaca(const char* tempat);

// Shows pesanGagalBaca(gagal) (exclamation, titled "Data Tidak Dapat Dibaca"): a busy
// database unless it has been told already in this action of the operator; any other failure
// unless one has been told already while the window of `pemilik` lives (the window itself, or
// the nearest widget above a list model). Without `pemilik` that failure is told every time.
void beritahuGagalBaca(QObject* pemilik, const GagalBaca& gagal);

// beritahuGagalBaca in two steps, for a message that comes a little later
// (core/ketikansibuk.h): true when the failure is to be told now, which notes it as told;
// then tampilkanGagalBaca shows it.
bool akanDiberitahu(QObject* pemilik, const GagalBaca& gagal);
void tampilkanGagalBaca(const GagalBaca& gagal);

// Runs a read of the rows of `pemilik`'s window. A failure is written to the event log
// under `tempat` and told as beritahuGagalBaca says; false then.
template <typename F>
bool bacaAtauBeritahu(QObject* pemilik, const char* tempat, F&& baca)
{
    GagalBaca gagal;
    try {
        std::forward<F>(baca)();
        return true;
    } catch (...) {
        gagal = alasanGagalBaca(tempat);
    }
    beritahuGagalBaca(pemilik, gagal);
    return false;
}

} // namespace kliniva::core
