#pragma once
// The captions of the fields the operator types each table's columns in, one table of them
// per table, for every window that writes the table: a value its column cannot hold (too
// long for it, or a character its character set lacks) is told naming the field by the
// caption the operator knows (core::alasanTulis, core::pesanGagalTulis), never by the
// column. Where two windows write the same column they name it alike. A column no form
// fills (a date, a number drawn, a value made by the program and cut to its column) has no
// caption: it is told by its column.

#include "core/gagaltulis.h"
#include "stores/katalog.h"

namespace kliniva::stores {

// MASTERPASIEN: the patient dialog, the desks' new-patient dialog.
const core::NamaIsian& namaIsianPasien();

// TRANSAKSILAYANAN: the visit form's save, the medical-record entry.
const core::NamaIsian& namaIsianKunjungan();

// KAS: the cash entry.
const core::NamaIsian& namaIsianKas();

// The catalogue `jenis`: its entry dialog (a diagnosis names its description "Nama", the
// other catalogues "Deskripsi").
const core::NamaIsian& namaIsianKatalog(katalog::Jenis jenis);

// MASTERUSER: the operator dialog, the password change.
const core::NamaIsian& namaIsianPengguna();

// The rows of PENGATURAN, whose columns hold what the row's kind says.
enum class BarisPengaturan {
    Header, // the printouts' header and footer lines: the settings window
    Kartu,  // the member card's header: the member-card window
};
const core::NamaIsian& namaIsianPengaturan(BarisPengaturan baris);

// REGISTRASIPASIEN: the desks' queueing, which copies the patient's number, name and address.
const core::NamaIsian& namaIsianAntrian();

} // namespace kliniva::stores
