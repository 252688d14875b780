#pragma once
// The captions of the fields the operator types each table's columns in, one table of them
// per form that writes the table: a value its column cannot hold (too long for it, or a
// character its character set lacks), an amount too large, or a field another desk changed
// meanwhile (stores::pesanBerubah) is told naming the field by the caption the operator sees
// in that form (core::alasanTulis, core::pesanGagalTulis), never by the column. Every column
// a form writes from a field, and every column an edit compares (a date the save writes
// anew, a photograph), has one; where forms show one column under different captions, each
// form has its own table. Only what a form writes of its own that no column refuses and no
// edit compares (the day's date of a new row, a number drawn, a row's kind or a fixed word)
// has none.

#include "core/gagaltulis.h"
#include "stores/katalog.h"

namespace kliniva::stores {

// MASTERPASIEN: the patient dialog, the desks' new-patient dialog (the place and the date of
// birth both "TTL").
const core::NamaIsian& namaIsianPasien();

// TRANSAKSILAYANAN: the visit form's save (its captions in capitals; a fee and a code by the
// row they belong to).
const core::NamaIsian& namaIsianKunjungan();
// TRANSAKSILAYANAN: the medical-record entry, whose save dates the record ("Tanggal").
const core::NamaIsian& namaIsianRekamMedis();

// KAS: the cash entry.
const core::NamaIsian& namaIsianKas();

// The catalogue `jenis`: its entry dialog (a diagnosis names its description "Nama", the
// other catalogues "Deskripsi").
const core::NamaIsian& namaIsianKatalog(katalog::Jenis jenis);

// MASTERUSER: the operator dialog; a right by its box ("Jendela Pasien", and a box under a
// window's box with that window's: "Tambah (Jendela Pasien)").
const core::NamaIsian& namaIsianPengguna();
// MASTERUSER: the password change ("Password Baru").
const core::NamaIsian& namaIsianGantiPassword();

// The rows of PENGATURAN, whose columns hold what the row's kind says.
enum class BarisPengaturan {
    Header, // the printouts' header and footer lines: the settings window
    Kartu,  // the member card's header: the member-card window
};
const core::NamaIsian& namaIsianPengaturan(BarisPengaturan baris);

// REGISTRASIPASIEN: the registration desk's queueing, which copies the patient's number (typed
// under "NOMOR REKAM MEDIS"), name and address.
const core::NamaIsian& namaIsianAntrian();

} // namespace kliniva::stores
