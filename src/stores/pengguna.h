#pragma once
// The store of the operators (MASTERUSER): one row per operator, key `Nama`, with the
// encoded password and the rights columns (HakAkses).

#include "stores/barisdibaca.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <optional>

namespace kliniva::stores::pengguna {

// An operator as stored: each column's stored value (null: no value). `hak` holds every
// other column of the row (the rights), keyed by the column name in lower case. What is
// written is each field that holds a value (or a null of a type) and each column of `hak`
// (column names compare without regard to case on both back-ends); a field left as
// QVariant() is not written (a new row leaves it empty, an edit leaves it as stored).
struct Baris {
    QVariant kode, nama, alamat, telpon, password;
    QMap<QString, QVariant> hak;
    bool operator==(const Baris&) const = default;
};

// True when a right's stored value grants it: the Boolean true as stored, "True" as the operator
// dialog writes it (in any letter case, blanks around it aside) or -1, the same true in number
// form. Anything else (no value, "False", 0, 1, other words) refuses it. The one reading of a
// right: the rights of the signed-in operator, the operator dialog's boxes and the comparison
// of an edit (a right ticked or not, whatever form the row holds it in).
bool hakBenar(const QVariant& nilai);

// True when the database has the table (a new file has none until its schema is made).
bool adaTabel();

// Every operator's name, in the order the database returns the rows.
QStringList daftarNama();
// Every operator, in the order the database returns the rows.
QVector<Baris> semua();

// The operator whose name is exactly `nama`.
std::optional<Baris> cari(const QString& nama);

// Name and stored password of the operator a typed name means: the row whose name is
// exactly `diketik`, otherwise the first row (in the order the database returns them)
// whose name equals it without regard to letter case.
struct Masuk {
    QString nama;
    QVariant password;
};
std::optional<Masuk> cariMasuk(const QString& diketik);

// The most characters an operator's name may have: the length of the name column (on the
// server a shorter one than the file's, the key of its own table); the text limit when
// the column cannot be read.
int batasNama();

// Adds the operator.
void tambah(const Baris& b);

using stores::HasilUbah;
// Writes `baru` over the operator whose name is exactly `kunci`, in one transaction, when each
// column written (a new name, the password, each right given) still holds what `asli`, the row
// the operator dialog read (cari), holds, or already holds what is written; the columns not
// written are not compared. Otherwise writes nothing and says why (the columns changed
// meanwhile).
HasilUbah ubah(const QString& kunci, const Baris& asli, const Baris& baru);
// Writes `baru` over the operator whose name is exactly `kunci`, whatever the row holds: for
// a write that no form showed, made in the same action as the read it rests on (the password
// change, right after its check of the old password).
HasilUbah ubah(const QString& kunci, const Baris& baru);

// Deletes the operator whose name is exactly `nama`; returns how many rows went.
qint64 hapus(const QString& nama);

} // namespace kliniva::stores::pengguna
