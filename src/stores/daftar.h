#pragma once
// The reads and deletes of the list windows of the master tables: one table listed by
// columns under a fixed condition, in an order of the program, searched across columns,
// and one row deleted by its exact key. Table, column, condition and order texts are
// fixed texts of the program; what the operator types goes in as a bound value only.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <optional>
#include <utility>

namespace kliniva::stores {

// A statement and its bound values, as a store runs it (for the comparisons of a benchmark
// or a test with the engine alone).
struct Perintah {
    QString sql;
    QVariantList params;
};

// A stored value as text: empty for no value.
QString teks(const QVariant& nilai);

// Adds one row to `tabel` with `nilai` in `kolom` (table and column names are fixed texts
// of the program; the values go in bound).
void sisipkan(const QString& tabel, const QStringList& kolom, const QVariantList& nilai);
// The statement sisipkan runs: one placeholder per column.
QString perintahSisip(const QString& tabel, const QStringList& kolom);

// Writes `nilai` into `kolom` of the rows of `tabel` whose `kolomKunci` is `kunci`; returns
// how many rows it wrote (names are fixed texts of the program; the values go in bound).
qint64 perbarui(const QString& tabel, const QString& kolomKunci, const QVariant& kunci, const QStringList& kolom,
                const QVariantList& nilai);

// Text of a LIKE pattern that finds `teks` anywhere, every character of it taken as itself,
// with '!' as escape character.
QString polaMemuat(const QString& teks);
// Text of a LIKE pattern that finds the search keyword `kata` anywhere, with '!' as escape
// character: a "%" in it stands for any run of characters and a "_" for any one character, as
// in the database's own patterns; every other character, the escape character and the
// backslash included, stands for itself.
QString polaKataKunci(const QString& kata);

namespace daftar {

// An order of a list's rows: the ORDER BY of a statement of the program ("Kode ASC",
// "TanggalRegistrasi DESC"; empty: as stored). The store of a table names the orders of its
// lists (stores::pasien::urutanRegistrasiTurun(), ...); a window takes one by its name and
// never writes one.
class Urutan {
public:
    Urutan() = default;
    explicit Urutan(QString teks)
        : teks_(std::move(teks))
    {
    }
    const QString& teks() const { return teks_; }

private:
    QString teks_;
};

// What a list window lists.
struct Tabel {
    QString tabel;          // the table
    QStringList kolom;      // the columns read, in order
    QString kunci;          // the key column; its exact stored text identifies a row
    QString syarat;         // fixed WHERE condition of every read (empty: none)
    QStringList kolomCari;  // joined in this order for the search
};

// Each row read, its columns in the order of `kolom`; returns false to stop.
using PerBaris = std::function<bool(const QVariantList& baris)>;

// How a search takes what the operator typed.
enum class Kata {
    Pola,    // as a search keyword: "%" and "_" are wildcards (polaKataKunci)
    Harfiah, // every character as itself (polaMemuat)
};

// Reads the rows under the fixed condition and `syaratTambahan` (its values in `params`;
// empty: none), in `urutan`.
void baca(const Tabel& t, const QString& syaratTambahan, const QVariantList& params, const Urutan& urutan,
          const PerBaris& perBaris);

// Reading a list a part at a time, each part a few short statements (no read stays open
// between parts). `posisi` is where the last part ended (empty: at the start); each part
// reads at most `batas` rows after it in `urutan` and moves it on. The rows come in the
// order of a whole read in `urutan`, ties in stored order. Each row handed on holds the
// columns of `kolom`, then the values of its position. Returns false when the list is
// complete.
bool bacaSebagian(const Tabel& t, const QString& syaratTambahan, const QVariantList& params, const Urutan& urutan,
                  QVariantList& posisi, int batas, const PerBaris& perBaris);
// The same for a search (see cari): each part hands on the rows found among the next `batas`
// rows of the table, so a part takes as long whether the search finds much or little.
bool cariSebagian(const Tabel& t, const QString& kata, const Urutan& urutan, QVariantList& posisi, int batas,
                  const PerBaris& perBaris, Kata cara = Kata::Pola);

// The same for the rows that meet `saring` (a condition of the program, its values in
// `paramsSaring`), read as cariSebagian reads them.
bool saringSebagian(const Tabel& t, const QString& saring, const QVariantList& paramsSaring, const Urutan& urutan,
                    QVariantList& posisi, int batas, const PerBaris& perBaris);

// The condition of a period's rows, naming its date column as `tanggal` (its values appended
// to `params`).
using SyaratRentang = std::function<QString(const QString& tanggal, QVariantList& params)>;
// Reading the rows of a period a part at a time in stored order (the row id of the file, the
// key on the server), as a scan of the table gives them. First the index of the date column
// `kolomTanggal` gives the first and the last stored row of the dates from `dari` up to before
// `sebelum`: on the server in one statement, on the file `entriCari` index entries per part
// (such parts hand on no row), so a long period never holds the file long; then the parts walk
// the stored rows between them under `syarat` (on the file the date column named so that its
// index is not chosen). `posisi` and the return value as for bacaSebagian.
constexpr int kEntriCariRentang = 20000;
bool bacaRentangSebagian(const Tabel& t, const QString& kolomTanggal, const QVariant& dari, const QVariant& sebelum,
                         const SyaratRentang& syarat, QVariantList& posisi, int batas, const PerBaris& perBaris,
                         int entriCari = kEntriCariRentang);

// Every column of `tabel` as stored, in the table's column order, a part at a time in stored
// order (the row id of the file, the key `kunci` on the server): every row, or with `saring`
// (a condition of the program, its values in `paramsSaring`) the rows that meet it, read as
// saringSebagian reads. Each row handed on holds its columns alone. A table that does not
// exist holds no rows (the catalogue-lending tables a practice database never has).
bool semuaKolomSebagian(const QString& tabel, const QString& kunci, const QString& saring,
                        const QVariantList& paramsSaring, QVariantList& posisi, int batas, const PerBaris& perBaris);
// For each column of `tabel`, in the order semuaKolomSebagian reads them, whether the table
// declares it a date (DATE, DATETIME, TIMESTAMP); empty for a table that does not exist.
QList<bool> kolomTanggal(const QString& tabel);

// Reads the rows whose search columns, joined without separator (a column without value
// counts as empty), hold `kata` anywhere (taken as `cara` says), letters compared as the
// back-end compares them.
void cari(const Tabel& t, const QString& kata, const Urutan& urutan, const PerBaris& perBaris, Kata cara = Kata::Pola);

// The key and the value of `kolomJudul` of the row whose key is exactly `kunci`.
std::optional<std::pair<QString, QString>> kunciDanJudul(const Tabel& t, const QString& kolomJudul,
                                                         const QString& kunci);

// Deletes the rows whose key is exactly `kunci`; returns how many went.
qint64 hapus(const Tabel& t, const QString& kunci);

} // namespace daftar

} // namespace kliniva::stores
