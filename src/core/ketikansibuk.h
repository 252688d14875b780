#pragma once
// Typing on a database that another desk or program holds (a file, or on a server a table or
// row). A read that the operator's keys start in a box (a lookup as the operator types, a
// list filtered by the box's text or dates, a search or a lookup on Enter) waits for a busy
// database once, as every action does, and the operator is told once. The message comes after
// the keys typed during the wait have reached their box: a box that came up before them would
// take them, and they would be lost (an Enter among them would even answer it unread). The
// keys typed during the wait try once without waiting (core::TanpaTunggu, on either
// back-end) and tell nothing more. After the message:
//
//  - keys typed into a box that reads at each key (Pemicu::Ketikan) go on trying without
//    waiting, and tell nothing, until a try goes through: the operator, told once, types on;
//  - an Enter (Pemicu::Enter) is a request of its own again: it waits once and tells once.
//
// A step that stores a box as it is typed in (the member card's header) keeps the same spell
// with coba(), berhasil() and gagal().

#include "core/gagalbaca.h"
#include "core/globals.h"
#include "core/tunggukunci.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QObject;

namespace kliniva::core {

// What started a read.
enum class Pemicu {
    // Any action of the operator but the two below (a click, a window's loading or activation):
    // it waits for a busy database once and tells it once (core/gagalbaca.h); one that goes through
    // ends the spell of its box.
    Aksi,
    // A key typed into a box, or another change of the box's text, date or entry.
    Ketikan,
    // Enter pressed in a box.
    Enter,
};

class KetikanSibuk {
public:
    // True from a busy database's failure at a key until a try goes through.
    bool berlangsung() const { return berlangsung_; }

    // True when a read that `pemicu` starts now tries once without waiting: a key typed while
    // the spell lasts, or any key typed before the spell's message has come.
    bool tanpaTunggu(Pemicu pemicu) const
    {
        switch (pemicu) {
        case Pemicu::Ketikan: return berlangsung_;
        case Pemicu::Enter: return *menunggu_;
        case Pemicu::Aksi: break;
        }
        return false;
    }

    // Runs `langkah`, a step that a key starts (without waiting as tanpaTunggu says). A failure
    // passes through.
    template <typename F>
    void coba(Pemicu pemicu, F&& langkah)
    {
        if (!tanpaTunggu(pemicu)) {
            std::forward<F>(langkah)();
            return;
        }
        const TanpaTunggu sekaliCoba;
        std::forward<F>(langkah)();
    }
    template <typename F>
    void coba(F&& langkah)
    {
        coba(Pemicu::Ketikan, std::forward<F>(langkah));
    }

    // A try went through: the database is free.
    void berhasil()
    {
        berlangsung_ = false;
        *menunggu_ = false;
    }

    // A try at a key failed with `jenis`. True when the failure is to be told: any but a busy
    // database that was told already in this spell. A busy database begins the spell; any other
    // failure ends it (the database answered).
    bool gagal(DatabaseError::Kind jenis)
    {
        if (jenis != DatabaseError::Busy) {
            berlangsung_ = false;
            return true;
        }
        return !std::exchange(berlangsung_, true);
    }

    // Runs the read `langkah` that `pemicu` started, with this spell: nothing when it read,
    // else why not (written to the event log under `tempat`; a busy database told already in this
    // spell is not written again).
    template <typename F>
    std::optional<GagalBaca> baca(Pemicu pemicu, const char* tempat, F&& langkah)
    {
        try {
            coba(pemicu, std::forward<F>(langkah));
            berhasil();
            return std::nullopt;
        } catch (const DatabaseError& e) {
            if (e.kind() == DatabaseError::Busy && tanpaTunggu(pemicu))
                return GagalBaca{DatabaseError::Busy, e.message()};
            return alasanGagalBaca(tempat);
        } catch (...) {
            return alasanGagalBaca(tempat);
        }
    }

    // Tells the operator that a read started by `pemicu` failed, as beritahuGagalBaca does
    // (`pemilik` the window, or a list model of it), with this spell: a busy database once, after
    // the keys typed during the wait, and not again while they or, for Pemicu::Ketikan, the
    // keys after them try without waiting. A read of Pemicu::Aksi is told as every action's
    // (beritahuGagalBaca) and begins no spell.
    void beritahu(Pemicu pemicu, QObject* pemilik, const GagalBaca& gagal);

private:
    bool berlangsung_ = false;
    // True from a busy failure at a key until its message comes (the keys typed during the
    // wait have reached their box then). Shared with the message waiting to come.
    std::shared_ptr<bool> menunggu_ = std::make_shared<bool>(false);
};

// A read that the operator's keys start in a box (a lookup as the operator types, or on
// Enter), as bacaAtauBeritahu, with the spell of `sibuk` (KetikanSibuk::beritahu). False when
// nothing was read.
template <typename F>
bool bacaTiapKetikan(KetikanSibuk& sibuk, Pemicu pemicu, QObject* pemilik, const char* tempat, F&& baca)
{
    const std::optional<GagalBaca> gagal = sibuk.baca(pemicu, tempat, std::forward<F>(baca));
    if (!gagal) {
        bacaTerlaksana(pemilik, tempat);
        return true;
    }
    sibuk.beritahu(pemicu, pemilik, *gagal);
    return false;
}
template <typename F>
bool bacaTiapKetikan(KetikanSibuk& sibuk, QObject* pemilik, const char* tempat, F&& baca)
{
    return bacaTiapKetikan(sibuk, Pemicu::Ketikan, pemilik, tempat, std::forward<F>(baca));
}

// The lookup of a typed patient number (core::ModeAutoKode): after every keystroke in any
// mode but "MANUAL", on Enter in "MANUAL" (bacaTiapKetikan). False when nothing was read.
template <typename F>
bool bacaNomorDiketik(KetikanSibuk& sibuk, QObject* pemilik, const char* tempat, F&& baca)
{
    const Pemicu pemicu = ModeAutoKode == QLatin1String("MANUAL") ? Pemicu::Enter : Pemicu::Ketikan;
    return bacaTiapKetikan(sibuk, pemicu, pemilik, tempat, std::forward<F>(baca));
}

// While one lives, the reads begun are started by the operator's keys in a box (`pemicu`):
// a list's fill begun meanwhile keeps the spell of its list (listwindow::PengisiBertahap).
// Scopes nest; the innermost counts.
class LingkupKetikan {
public:
    explicit LingkupKetikan(Pemicu pemicu = Pemicu::Ketikan);
    ~LingkupKetikan();
    LingkupKetikan(const LingkupKetikan&) = delete;
    LingkupKetikan& operator=(const LingkupKetikan&) = delete;

    // What starts the reads begun now: Pemicu::Aksi outside every scope.
    static Pemicu sekarang();

private:
    Pemicu semula_;
};

} // namespace kliniva::core
