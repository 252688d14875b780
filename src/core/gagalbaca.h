#pragma once
// A list, a picker, a report or a history whose rows cannot be read says so: an empty list
// after a failed read would look like a practice without data. The database's own text goes
// to the event log only. A database that another desk or program holds is told as busy, once
// for each action of the operator (platform::currentAction), after the keys the operator typed
// while the program waited for it. Any other failure is told once for a window, with the
// advice to have the file checked only when its content is damaged, and told again once a
// read of that window has gone through that shows the failure over: when the database could
// not be reached (a server halted or restarted, a network gone, a connection killed), any
// read of the window; when what is stored failed (a damaged table, one missing or refused),
// a read of the same place, the name the read is written to the event log under. A server
// that comes and goes is so told each time it is gone, while a damaged table that stays
// damaged is told once for each opening of the window, however often the window reads the
// tables beside it.

#include "core/database.h"

#include <QString>

#include <functional>
#include <utility>

class QObject;

namespace kliniva::core {

// Why the rows could not be read.
struct GagalBaca {
    GagalBaca() = default;
    GagalBaca(DatabaseError::Kind jenisGagal, QString alasanGagal, QString tempatGagal = {})
        : jenis(jenisGagal)
        , alasan(std::move(alasanGagal))
        , tempat(std::move(tempatGagal))
    {
    }

    DatabaseError::Kind jenis = DatabaseError::Other;
    QString alasan; // in the program's words (DatabaseError::message)
    QString tempat; // where the read was ("Class.routine", as the event log names it)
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
// unless one has been told already in the window of `pemilik` (the window itself, or the
// nearest widget above a list model: a window of two lists tells once as well) and no read
// of it has gone through since that shows the failure over (bacaTerlaksana). Without
// `pemilik` that failure is told every time.
// A busy database came after a wait, and the keys the operator typed meanwhile lie in the
// window system's queue: it is noted as told at once (the rest of the action tells nothing
// more) and shown once those keys have reached their windows (tampilkanSesudahKetikan), so
// that none of them lands in the box (an Enter would answer it unread); not at all when the
// window of `pemilik` (without one, the control the operator was in) has been closed by then
// (a key typed during the wait closed it: the operator has left what was to be read). Any
// other failure is shown at once.
void beritahuGagalBaca(QObject* pemilik, const GagalBaca& gagal);

// beritahuGagalBaca for a busy database, with `datang` run when its message comes (after the
// keys typed during the wait, whether the message is shown or not). `untukTulisan`: the
// failure is a write's (core/gagaltulis.h), told in the write's own box (pesanTulisSibuk,
// titled "Data Tidak Tersimpan"), which is shown even when its window has been closed
// meanwhile: what the operator saved is not stored, and he is to know it.
void beritahuSibuk(QObject* pemilik, const GagalBaca& gagal, bool untukTulisan, std::function<void()> datang = {});

// Runs `tampilkan`, which shows a message, once the keys typed while the program waited have
// reached the windows they were typed in; not at all when `konteks` is gone by then (without
// one, while the program runs). Until then a press that repeats the one that waited is
// dropped (platform::HeldPress): one press, one wait, one message.
void tampilkanSesudahKetikan(QObject* konteks, std::function<void()> tampilkan);

// Shows a message about a failure in a window's own words with `tampilkan`: one that came
// after a wait for a file or rows another desk held (DatabaseError::Busy: a counter held past
// a draw's wait, a restore, a copy of the database file, a question asked after a save that waited) once the keys typed
// during the wait have reached their windows, as a busy database is told; any other at once.
// `tampilkan` runs while the program runs: it checks itself that its window still lives.
void tampilkanGagal(DatabaseError::Kind jenis, std::function<void()> tampilkan);

// A read of `pemilik`'s window (as beritahuGagalBaca names it) at `tempat` went through: a
// failure told in that window is over when the database could not be reached then, or when
// it failed at this same place; the window's next failure is told again. Every read that
// tells its failure through beritahuGagalBaca says so where it goes through (bacaAtauBeritahu,
// bacaTiapKetikan, a list's fill once it has read its last row).
void bacaTerlaksana(QObject* pemilik, const char* tempat);

// Runs a read of the rows of `pemilik`'s window. A failure is written to the event log
// under `tempat` and told as beritahuGagalBaca says; false then.
template <typename F>
bool bacaAtauBeritahu(QObject* pemilik, const char* tempat, F&& baca)
{
    GagalBaca gagal;
    try {
        std::forward<F>(baca)();
        bacaTerlaksana(pemilik, tempat);
        return true;
    } catch (...) {
        gagal = alasanGagalBaca(tempat);
    }
    beritahuGagalBaca(pemilik, gagal);
    return false;
}

} // namespace kliniva::core
