#pragma once
// Typing on a file that another program holds. A step that runs at each keystroke (a lookup
// as the operator types, a box stored as it is typed in) waits for a busy file once, as every
// action does, and the operator is told once. From then on, while the file stays busy, each
// keystroke's try runs once without waiting (SqlCipherDatabase::TanpaTunggu) and tells
// nothing more; a try that goes through ends it. The message comes after the keys typed during
// the wait have reached their box: a box that came up before them would hold them back, and
// they would be lost.

#include "core/gagalbaca.h"
#include "core/globals.h"
#include "core/sqlcipherdatabase.h"

#include <functional>
#include <utility>

class QObject;

namespace kliniva::core {

class KetikanSibuk {
public:
    // True from a busy file's failure until a try goes through.
    bool berlangsung() const { return berlangsung_; }

    // Runs `langkah`; while the file is busy, without waiting for it. A failure passes through.
    template <typename F>
    void coba(F&& langkah)
    {
        if (!berlangsung_) {
            std::forward<F>(langkah)();
            return;
        }
        const SqlCipherDatabase::TanpaTunggu tanpaTunggu;
        std::forward<F>(langkah)();
    }

    // A try went through: the file is free.
    void berhasil() { berlangsung_ = false; }

    // A try failed with `jenis`. True when the failure is to be told: any but a busy file that
    // was told already in this spell. A busy file begins the spell; any other failure ends it
    // (the file answered).
    bool gagal(DatabaseError::Kind jenis)
    {
        if (jenis != DatabaseError::Busy) {
            berlangsung_ = false;
            return true;
        }
        return !std::exchange(berlangsung_, true);
    }

private:
    bool berlangsung_ = false;
};

// Runs `tampilkan`, which shows a message, once the keys typed while the program waited have
// reached the window they were typed in; not at all when `konteks` is gone by then.
void tampilkanSesudahKetikan(QObject* konteks, std::function<void()> tampilkan);

// A read at each keystroke (a lookup as the operator types), as bacaAtauBeritahu, with the
// spell of `sibuk`: a busy file is told once, after the keys typed during the wait; the reads
// after it, until one goes through, neither wait nor tell. False when nothing was read.
template <typename F>
bool bacaTiapKetikan(KetikanSibuk& sibuk, QObject* pemilik, const char* tempat, F&& baca)
{
    GagalBaca gagal;
    try {
        sibuk.coba(std::forward<F>(baca));
        sibuk.berhasil();
        return true;
    } catch (const DatabaseError& e) {
        // Told already: the event log has its reason too.
        if (e.kind() == DatabaseError::Busy && sibuk.berlangsung())
            return false;
        gagal = alasanGagalBaca(tempat);
    } catch (...) {
        gagal = alasanGagalBaca(tempat);
    }
    if (!sibuk.gagal(gagal.jenis))
        return false;
    if (gagal.jenis == DatabaseError::Busy)
        tampilkanSesudahKetikan(pemilik, [pemilik, gagal] { beritahuGagalBaca(pemilik, gagal); });
    else
        beritahuGagalBaca(pemilik, gagal);
    return false;
}

// The lookup of a typed patient number (core::ModeAutoKode): after every keystroke in any
// mode but "MANUAL", with the spell of `sibuk` (bacaTiapKetikan); in "MANUAL", on Enter, as
// every action reads (bacaAtauBeritahu). False when nothing was read.
template <typename F>
bool bacaNomorDiketik(KetikanSibuk& sibuk, QObject* pemilik, const char* tempat, F&& baca)
{
    if (ModeAutoKode != QLatin1String("MANUAL"))
        return bacaTiapKetikan(sibuk, pemilik, tempat, std::forward<F>(baca));
    return bacaAtauBeritahu(pemilik, tempat, std::forward<F>(baca));
}

} // namespace kliniva::core
