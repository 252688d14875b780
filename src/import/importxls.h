#pragma once
// Spreadsheet import: what the import windows share. The column descriptions of each
// target table, the workbook chosen last in any import window, the preview rows read
// from one of its sheets, the conversions of cell texts and the writing of the preview
// rows into the target table.

#include "core/database.h"
#include "core/gagaltulis.h"
#include "platform/eksporworkbook.h"
#include "platform/workbookreader.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kliniva::import_ {

enum class JenisKolom {
    Teks,    // text of at most 250 characters
    Jumlah,  // an amount: a text as Teks, whose number its column holds (core::biayaMuat)
    Memo,    // long text
    Tanggal, // a date, converted from the cell's text
};

struct KolomImport {
    QString templat;  // header written into the template's row 1
    QString bacaan;   // name the column is read under from the sheet (any case)
    QString judul;    // caption of the preview column
    QString target;   // column of the target table
    JenisKolom jenis = JenisKolom::Teks;
};

struct DefinisiImport {
    QString namaJendela;   // object name and module key, e.g. "AaPasienImport"
    QString judul;         // title label
    QString tabel;         // target table
    QString kunci;         // the target's key column
    QString kolomMode2;    // column the second mode looks a row up by
    bool mode2Tanggal = false; // the second mode's key is a date (visits)
    QString berkasTemplat; // file name of the template workbook
    QList<KolomImport> kolom;
    bool denganMode = true;   // the window has the mode box
    // Every preview row is added as a new row, its cells exactly as the preview holds
    // them (blanks kept, an empty cell as empty text, nothing converted); no row is looked up.
    bool selaluTambah = false;
    // The completion message's first line and its title.
    QString pesanSelesai = QStringLiteral("Import sudah dilakukan    ");
    QString judulSelesai = QStringLiteral("Status Import");
};

const DefinisiImport& definisiDiagnosis();
const DefinisiImport& definisiPasien();
const DefinisiImport& definisiRekamMedik();

// ---- Preview ----

// What a preview cell stands for: a value (its text; the empty text for an empty cell), or
// no value that could be taken, and why. The import decides by this, never by the text: a
// cell typed as "(galat #N/A)" is that text.
enum class IsiSel : quint8 {
    Nilai,
    TanggalTakPasti, // a date the workbook cannot tell for sure (before 1 March 1900)
    Galat,           // an error value
    RumusTanpaHasil, // a formula saved without its result
};

// The preview's rows in little memory: each row's cells kept as one UTF-8 text, with what
// each cell stands for. A long text is kept as it came instead, so that cells holding the
// same text (a shared string of the workbook) keep one copy of it between them.
class TabelPratinjau {
public:
    explicit TabelPratinjau(int kolom = 0);
    int baris() const { return int(teks_.size()); }
    QString sel(int baris, int kolom) const;
    IsiSel isi(int baris, int kolom) const;
    QStringList barisTeks(int baris) const;
    QList<IsiSel> barisIsi(int baris) const;
    // A row of the table's columns (missing cells empty values, extra ones left out); `isi` says
    // what each cell stands for (a missing one: a value).
    void tambah(const QStringList& sel, const QList<IsiSel>& isi = {});
    // Keeps the first `banyak` rows.
    void potong(int banyak);

    // From this many characters on a cell's text is kept as it came.
    static constexpr qsizetype kTeksPanjang = 256;

private:
    int kolom_;
    QList<QByteArray> teks_;
    QList<quint32> akhir_;              // per row, the end of each cell in its text
    QByteArray isi_;                    // per cell, its IsiSel and whether its text is kept apart
    QHash<qsizetype, QString> panjang_; // the texts kept as they came, by cell
};

// A cell as the preview shows it: a number as its text, a date as "M/d/yyyy" (with the
// time when it has one), a time of day or a span of time as its format shows it ("12:00",
// "36:00"), true and false as "True" and "False", an empty cell as the empty text, a date
// that the workbook cannot tell for sure (before 1 March 1900) as teksTanggalTakPasti(), and
// an error value or a formula saved without its result as teksTanpaNilai(). The import takes
// those last as empty cells and notes them.
QString teksSel(const QVariant& sel);
// What a workbook cell stands for.
IsiSel isiSel(const QVariant& sel);
QString teksTanggalTakPasti();
// "(galat #DIV/0!)" for an error value, "(rumus tanpa hasil)" for a formula without result.
QString teksTanpaNilai(const QString& galat);
// Why a preview cell of that kind and text holds no value that can be taken ("berisi nilai
// galat #N/A", ...); nothing for a value.
std::optional<QString> selTanpaNilai(IsiSel isi, const QString& teks);

// The preview of one sheet made from its cells as a reading hands them on: row 1 gives the
// places of the definition's columns by their header names (any case, any order; a missing
// column reads empty), every later row the texts of those columns, in order; empty rows
// after the last row holding anything are left out (selesai()). The first sheet of that
// name (compared without regard to case) is read, the others passed over. More text in the
// definition's columns than an import takes (a text that many cells name counts at each of
// them, as each row writes it) stops the reading with a WorkbookRefusal.
class PembacaPratinjau final : public platform::WorkbookSink {
public:
    // Empties `hasil` to the definition's columns.
    PembacaPratinjau(const DefinisiImport& def, const QString& sheet, TabelPratinjau& hasil);
    bool sheet(const QString& name) override;
    void cell(int row, int col, const QVariant& value) override;
    // The last row made; the empty rows after the last one holding anything are left out.
    void selesai();
    bool ketemu() const { return ketemu_; }
    // A cell came for a row already made: the rows are listed out of order, and only the
    // sheet's cells put in order give the preview.
    bool tidakUrut() const { return tidakUrut_; }

private:
    void tutupBaris();

    const DefinisiImport& def_;
    QString nama_;
    TabelPratinjau& hasil_;
    bool aktif_ = false;
    bool ketemu_ = false;
    bool tidakUrut_ = false;
    int kini_ = -1;          // the row being read
    QStringList judul_;      // row 1's texts by column
    QList<int> posisi_;      // each definition column's place in the sheet (-1: none)
    QStringList sel_;        // the texts of the row being read
    QList<IsiSel> jenis_;    // what each of them stands for
    std::vector<bool> isi_;  // the row being read holds a text in that column
    int terakhirBerisi_ = 0; // the last row from row 2 on that holds anything
    qint64 diambil_ = 0;     // characters of text taken into the preview
};

// ---- The workbook chosen last in any import window ----

// The path of that workbook, as its window's path box held it.
QString& FileExcel();
// Reads the list of sheets of the workbook at `path` and keeps the workbook as the shared
// one. A file that cannot be read leaves the workbook held before in place, so its sheets
// can still be picked; `galat` says why, `sebab` what is wrong with it.
bool bukaBukuKerja(const QString& path, QString* galat = nullptr, platform::WorkbookFault* sebab = nullptr);
// The sheets of the shared workbook, in its order (empty when none is open).
const QStringList& daftarSheet();
// Whether the shared workbook has a sheet of that name (compared without regard to case).
bool adaSheet(const QString& nama);
// The preview of the shared workbook's sheet of that name (PembacaPratinjau), its part
// read as it is unpacked, without holding the sheet. False, with `galat` and `sebab`, when
// the sheet cannot be read or takes more text than an import takes; false with an empty
// `galat` (and sebab None) when the workbook has no sheet of that name.
bool bacaSheet(const QString& nama, const DefinisiImport& def, TabelPratinjau& hasil, QString* galat = nullptr,
               platform::WorkbookFault* sebab = nullptr);
void tutupBukuKerja();

// ---- Conversions ----

// A cell text as a date: the short form "M/d/yyyy" (optionally with a time, as the
// preview shows it), the stored form "yyyy-MM-dd" (optionally with "HH:mm:ss"), and
// English month names "d MMMM yyyy", "dd-MMMM-yyyy", "d-MMM-yyyy". Nothing for any other text.
std::optional<QDateTime> keTanggal(const QString& teks);

// ---- Import ----

enum class ModeImport { Normal, Kolom1, Kolom2, TidakDikenal };
// The mode box's text, trimmed, compared without regard to case.
ModeImport bacaMode(const QString& teks);

struct HasilImport {
    int ditambah = 0;
    int diubah = 0;
    // "Baris n: why" for every preview row that was not saved.
    QStringList gagal;
    // "Baris n: ..." for values that were left out of a saved row (dates that are no date,
    // dates before 1 March 1900, error values, formulas saved without their result).
    QStringList catatan;
    // A failure of the whole import (nothing was saved).
    QString galatTotal;
    // The same as the database refused the import's transaction (a file that another desk
    // holds is told as busy, not as the import's failure: core/gagaltulis.h).
    core::GagalTulis sebab;
    bool adaMasalah() const { return !gagal.isEmpty() || !catatan.isEmpty() || !galatTotal.isEmpty(); }
};

// Writes the preview rows into the definition's table, in order, in one transaction.
// Each row is added or updated by itself: a row the table cannot take is left out and
// reported, the others are kept. A row that another desk or program holds (on a server: its
// table, or the row, past the connection's wait for a lock) ends the whole import, which then
// keeps nothing and is told busy once (sebab), as a file held from its start. Every value
// reaches the statements as a parameter.
// A table that the database lacks, or that lacks a target column, takes nothing: the
// result's galatTotal says what is missing.
HasilImport jalankanImport(const DefinisiImport& def, const TabelPratinjau& baris, ModeImport mode);

// The text of the completion message: `awal` ("Import sudah dilakukan    " unless the
// definition says otherwise), followed by the rows that were not saved and the values
// that were left out, when there were any.
QString pesanSelesai(const HasilImport& hasil, const QString& awal = QStringLiteral("Import sudah dilakukan    "));

// The template workbook: the header row only, by the program's export convention.
platform::HasilEkspor buatTemplat(const DefinisiImport& def);

} // namespace kliniva::import_
