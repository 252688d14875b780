#pragma once
// A write that one press of the operator starts at a desk (a patient queued or called, a
// queue row deleted, a new patient saved) and that does not go through. A file that
// another desk holds is told as every action tells it, once (core/gagalbaca.h), and the
// window says nothing more: its own words would tell a busy file as a refused write. Any
// other failure is the window's to tell, in its own words and with the reason.

#include "core/gagalbaca.h"
#include "visits/nomor.h"

#include <QString>

#include <optional>
#include <utility>

class QObject;

namespace kliniva::visits {

// Why a write did not go through.
struct GagalTulis {
    core::DatabaseError::Kind jenis = core::DatabaseError::Other;
    QString alasan; // in the operator's words; the whole reason is in the event log
    // A busy file, told already: the window says nothing more.
    bool diberitahu = false;
};

// Runs `tulis`; empty when it went through. Otherwise why not: a busy file told (owner
// `jendela`), or any other failure written to the event log under `tempat`. A counter that
// another desk held past the draw's wait (NomorTerkunci) is such another failure: its own
// words say which counter and what to do.
template <typename F>
std::optional<GagalTulis> tulisAtauBeritahuSibuk(QObject* jendela, const char* tempat, F&& tulis)
{
    try {
        std::forward<F>(tulis)();
        return std::nullopt;
    } catch (const NomorTerkunci& e) {
        return GagalTulis{e.kind(), e.loggedMessage(tempat)};
    } catch (...) {
        const core::GagalBaca gagal = core::alasanGagalBaca(tempat);
        if (gagal.jenis != core::DatabaseError::Busy)
            return GagalTulis{gagal.jenis, gagal.alasan};
        core::beritahuGagalBaca(jendela, gagal);
        return GagalTulis{gagal.jenis, gagal.alasan, true};
    }
}

} // namespace kliniva::visits
