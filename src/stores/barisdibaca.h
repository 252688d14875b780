#pragma once
// An update of a row that a form read: the form keeps the row as it read it, and it writes
// only the columns whose fields the operator changed, so that a value the form could not show
// as stored (longer than its field, a date or an amount in another form, no value at all)
// stays exactly as stored. The store writes only while each column it writes still holds what
// the form read, or already holds what the save writes, so that a form never writes over what
// another desk stored after the form was opened; a column it does not write is not compared,
// so two desks that changed different fields of one row both keep their change. What every
// store of such a row shares: the result of the update, the one step that reads, compares and
// writes, and the operator's words for a row changed meanwhile.

#include "core/database.h"
#include "core/gagaltulis.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

namespace kliniva::stores {

// What an update of a row a form read did.
struct HasilUbah {
    enum Jenis {
        Berhasil,
        TidakDitemukan, // no row has the key any more
        Berubah,        // a column the save writes was changed elsewhere meanwhile, to another value than the save's
    };
    HasilUbah(Jenis jenis = Berhasil, QStringList kolom = {})
        : jenis(jenis)
        , kolomBerubah(std::move(kolom))
    {
    }
    operator Jenis() const { return jenis; }

    Jenis jenis;
    // Berubah: the columns changed meanwhile, as UbahBaris::kolom names them; none when the
    // form never read the row.
    QStringList kolomBerubah;
    // Berhasil: the row as the save left it stored (as `baca` selects it, read after the write
    // inside the save's transaction): the columns written, and the others as they are stored,
    // another desk's change among them. A form that stays open after its save shows this.
    core::Rows tersimpan;
};

// One update of a row a form read.
struct UbahBaris {
    // The SELECT of the row as it is stored now (one table), its values in `params`: the key
    // as the form read it.
    QString baca;
    QVariantList params;
    // The key the save writes (QVariant(): the key is kept): the row is found there after the
    // write.
    QVariant kunciBaru;
    // A missing row is compared like any other (`nilai` gets no rows) and `tulis` makes it;
    // otherwise a missing row is TidakDitemukan and nothing is written.
    bool bolehTiada = false;
    // The columns compared, by the names the caption tables of stores/namaisian.h give them,
    // in the order of the lists below; a changed key and any column the store writes on its
    // own with the operator's fields among them.
    QStringList kolom;
    // The program's table `baca` reads: a column it holds as a date (core/schema.h) is
    // compared as a date (Bentuk::Tanggal).
    QString tabel;
    // The columns of `kolom` that hold an operator's right, compared as ticked or not
    // (Bentuk::Hak).
    QStringList kolomHak;
    // Their values in a row as `baca` selects it (no rows: as a missing row holds them), each
    // as it is stored, read alike for the three comparisons below.
    std::function<QVariantList(const core::Rows& kini)> nilai;
    // Their values as the form read them.
    QVariantList asli;
    // What the save writes into each (as tulisYangDiubah takes it: QVariant() is not written
    // and not compared).
    QVariantList baru;
    // Writes the changes, inside the step's transaction.
    std::function<void(core::Database& db, const core::Rows& kini)> tulis;
};

// Runs the update as one step in a transaction of its own (a caller opens none): reads the
// stored row, locked against the other desks from here to the commit (FOR UPDATE on the
// server; the file's BEGIN IMMEDIATE holds the write lock from the start), and compares each
// column the save writes with the row the form read. A column another desk changed
// meanwhile is no change against this save when it already holds what the save writes: the
// step writes, and where such a column then holds another value than before the write, it
// keeps nothing and gives Berubah with those columns. A row gone is TidakDitemukan. Two
// desks that make one missing row at once meet on a server as a deadlock (or the key
// refusing the second row): the desk undone runs the step anew and finds the row the other
// desk made. A failure of the database is thrown, and nothing of the step is kept.
HasilUbah ubahBaris(const UbahBaris& ubah);

// Writes into the row of `tabel` whose `kolomKunci` is `kunci` each of `kolom` whose value in
// `nilai` is given; a value left as QVariant() is not written, so its column keeps what it
// holds. With no value given nothing is written. For `UbahBaris::tulis`: a form hands over only
// what the operator changed (table and column names are fixed texts of the program; the values
// go in bound).
void tulisYangDiubah(const QString& tabel, const QString& kolomKunci, const QVariant& kunci, const QStringList& kolom,
                     const QVariantList& nilai);

// How a column's stored values are compared.
enum class Bentuk {
    // As stored: a text letter for letter, an amount in the form it is written in ("175000.0"
    // is not "175000"), a photograph by its bytes (or digest).
    Tersimpan,
    // As a date: one day and time however the row holds it (a date, a date-time, a text with
    // or without its time of day, as core::fromDbDateTime reads it); a value that reads as no
    // date is compared as stored.
    Tanggal,
    // As an operator's right: ticked or not, as pengguna::hakBenar reads it ("True", -1).
    Hak,
};

// The form the column `kolom` of the program's table `tabel` is compared in (`hak`: the
// columns holding an operator's right): Hak for those, Tanggal for a column the table holds
// as a date (core/schema.h), otherwise Tersimpan.
Bentuk bentukKolom(const QString& tabel, const QString& kolom, const QStringList& hak = {});

// True when the stored values `a` and `b` are one value to the operator: both empty text (no
// value, NULL, shows as an empty text), or, compared in the form `bentuk`, equal. A
// photograph of no bytes is still one.
bool samaTersimpan(const QVariant& a, const QVariant& b, Bentuk bentuk = Bentuk::Tersimpan);

// What the operator reads when a save is refused because `apa` ("Data pasien ini") was
// changed elsewhere since the form was opened: "<apa> sudah diubah di tempat lain sejak
// dibuka. Tutup lalu buka kembali untuk mengedit.", and on a second line the fields of
// `kolom` (HasilUbah::kolomBerubah) by the captions `isian` gives them (a column without one
// by its name), each caption once (the place and the date of one "TTL" are one field to the
// operator): "Isian yang diubah di tempat lain: "Nama", "Alamat"."
QString pesanBerubah(const QString& apa = QStringLiteral("Data ini"), const QStringList& kolom = {},
                     const core::NamaIsian& isian = {});

} // namespace kliniva::stores
