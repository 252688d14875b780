#pragma once
// Large workbooks a practice could honestly have, made at run time for the tests and the
// import benchmark (they are too large to keep in the repository): every text in the
// shared-strings table, as a spreadsheet program saves a sheet. The parts of an .xlsx are
// made and compressed as the archive is written, so a workbook of a hundred megabytes
// unpacked takes little memory to make.

#include <QString>
#include <QStringList>

#include <functional>

namespace kliniva::testing {

// A sheet "Data" whose cells all name texts of its shared-strings table.
struct SharedStringsBook {
    QStringList header; // row 1 (the table's first strings)
    int rows = 0;       // rows after row 1
    qint64 strings = 0; // strings of the table after the header's
    // The table's string `i` after the header's.
    std::function<QString(qint64 i)> text;
    // The string (an index into `text`) the cell of row `row` (0: the row after row 1) and
    // column `col` names; -1 for an empty cell.
    std::function<qint64(int row, int col)> cell;
};

// As .xlsx (deflated as it is written); false when it could not be written.
bool writeSharedStringsXlsx(const QString& path, const SharedStringsBook& book);
// As .xls (BIFF8, records of a spreadsheet program); at most 65,535 rows after row 1.
bool writeSharedStringsXls(const QString& path, const SharedStringsBook& book);

// A text of `length` characters made of Indonesian words, the same for the same `seed`.
QString wordsText(quint64 seed, int length);

// The columns of the patient import's template.
QStringList patientHeader();
// Patients with an address and a note of their own, each 250 to 550 characters (the rest of
// the row short texts): with 100,000 rows about 20 MB as .xlsx, 137 MB unpacked.
SharedStringsBook patientsWithLongTexts(int rows);
// The same with address and note of 200 to 1,500 characters, each naming a person whose
// name has a letter beyond Latin-1 (so an .xls keeps every character of them in two
// bytes): with 65,535 rows about 111 million characters, 225 MB as .xls.
SharedStringsBook patientsWithNonLatinNotes(int rows);
// A filled-down template: each row's address one of five texts of 540 characters, its note
// one of three of 1,000.
SharedStringsBook filledDownPatients(int rows);
// The address (0 to 4) and note (0 to 2) texts of filledDownPatients().
QString filledDownAddress(int i);
QString filledDownNote(int i);
// Each row's note the one same text of `noteLength` characters (longNote()).
SharedStringsBook longNotePatients(int rows, int noteLength);
QString longNote(int noteLength);

// The columns of the medical-record import's template.
QStringList visitHeader();
// Visits whose 23 columns hold short texts (7 characters on average), each row's visit
// number its own, every other cell one of a few hundred or thousand texts of its column.
SharedStringsBook visitsWithShortColumns(int rows);

// A table of `strings` different texts of `length` characters after the patient header,
// and `rows` rows whose code and name name the first 2 * rows of them.
SharedStringsBook distinctShortStrings(qint64 strings, int length, int rows);

} // namespace kliniva::testing
