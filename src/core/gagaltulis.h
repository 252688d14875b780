#pragma once
// A write that one press of the operator starts (a save, a deletion, a queueing, a password
// changed, a table cleared, an import, a number drawn) and that does not go through. A file
// that another desk holds is told once for the action (core/gagalbaca.h), after the keys
// typed during the wait, in the write's own box: titled "Data Tidak Tersimpan", saying that
// nothing was stored and why, also when a key typed meanwhile closed the window whose data it
// was. The window says nothing more: its own words would tell a busy file as a refused write,
// or a duplicate. Any other failure is the window's to tell: a duplicate key with the
// window's duplicate text, anything else with its reason (pesanGagalTulis), a value its
// column cannot hold (too long, or a character the column's character set lacks) naming the
// field the operator typed it in by the table's caption table (stores/namaisian.h); a busy
// one in words of its own (a counter another desk held) after the keys typed during the
// wait, through tampilkanGagal.

#include "core/gagalbaca.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

class QObject;

namespace kliniva::core {

// Why a write did not go through.
struct GagalTulis : GagalBaca {
    // The column whose value the database refused as the column cannot hold it, too long or
    // holding a character its character set lacks (DatabaseError::columnRefused); empty
    // otherwise.
    QString kolom;
    // The file (or the rows) that another desk holds, in the program's words. A busy failure
    // in words of its own (a counter held past a draw's wait) is none: its words say which
    // counter and what to do, and the window tells them.
    bool sibuk = false;
    // A busy file told already: the window says nothing more.
    bool diberitahu = false;

    bool duplikat() const { return jenis == DatabaseError::DuplicateKey; }
};

// The captions a form shows for the columns it writes, column first (compared without
// regard to case): {{"Kode", "No Rekam Medis"}, {"Alergi", "Alergi"}}.
using NamaIsian = QList<std::pair<QString, QString>>;
// The caption `isian` gives the column `kolom`; nothing where it gives none.
std::optional<QString> judulIsian(const NamaIsian& isian, const QString& kolom);

// Why the exception being handled stopped the write; writes the whole reason (the database's
// own text included) to the event log under `tempat`. Call only inside a catch block.
GagalTulis alasanGagalTulis(const char* tempat);

// The title and text of the box that tells a write kept out by a file another desk holds:
// "Data Tidak Tersimpan", that the data was not stored, and why (the database in use by
// another computer; try again).
QString judulTidakTersimpan();
QString pesanTulisSibuk();

// Tells a busy file (gagal.sibuk) once for the action, as a read of it is told (noted now,
// shown after the keys typed during the wait), in the write's box (pesanTulisSibuk), and
// marks it told; true then. Its message is shown even when a key typed during the wait has
// closed `jendela` (a dialog's "Keluar"): over the window it served, so that the operator
// knows that what he saved is not stored. Any other failure is left to the window.
bool beritahuBilaSibuk(QObject* jendela, GagalTulis& gagal);

// Runs `tulis`; empty when it went through. Otherwise why not: a busy file told
// (beritahuBilaSibuk), or any other failure, written to the event log under `tempat`, for the
// window to tell.
template <typename F>
std::optional<GagalTulis> tulisAtauBeritahuSibuk(QObject* jendela, const char* tempat, F&& tulis)
{
    GagalTulis gagal;
    try {
        std::forward<F>(tulis)();
        return std::nullopt;
    } catch (...) {
        gagal = alasanGagalTulis(tempat);
    }
    beritahuBilaSibuk(jendela, gagal);
    return gagal;
}

// The reason in the operator's words; a value its column cannot hold (too long, or a
// character the column lacks) names the field by the caption `isian` gives that column, or
// by the column where the form gives none.
QString alasanTulis(const GagalTulis& gagal, const NamaIsian& isian = {});

// The window's own failure words `kata`, and the reason (alasanTulis) on a second line.
QString pesanGagalTulis(const QString& kata, const GagalTulis& gagal, const NamaIsian& isian = {});

} // namespace kliniva::core
