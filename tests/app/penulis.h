#pragma once
// The windows that write, opened and filled in as the operator does, for this folder's walks
// over every write (a held file, a value its column cannot hold).

#include <QString>

class QWidget;

namespace kliniva::controls {
class TombolKilau;
}
namespace kliniva::listwindow {
class DialogEntriMaster;
class JendelaMaster;
} // namespace kliniva::listwindow
namespace kliniva::import_ {
struct DefinisiImport;
class JendelaImport;
} // namespace kliniva::import_
namespace kliniva::platform::testing {
class FakeFileDialogs;
}
namespace kliniva::visits {
class CcTransaksi;
class PasienBaru;
} // namespace kliniva::visits
namespace kliniva::cashbook {
class FrmKasInput;
}

namespace kliniva::testing {

// Puts `teks` into the one-line or several-line box named `nama` of `induk`.
void isiTeks(QWidget* induk, const char* nama, const QString& teks);

// The list window of the ribbon key `kunci`, and its entry dialog opened on a new row, or
// with `edit` on the list's first row.
struct Entri {
    listwindow::JendelaMaster* daftar = nullptr;
    listwindow::DialogEntriMaster* dialog = nullptr;
};
Entri bukaEntri(const char* kunci, bool edit);

// The save button of the entry dialog's mode.
controls::TombolKilau* tombolSimpan(listwindow::DialogEntriMaster* dialog);

// The visit form with patient P001 and three rows of the catalogue entry K1 filled in, its
// complaint `anamnesa`, the total worked out as its timer does.
visits::CcTransaksi* bukaKunjungan(const QString& anamnesa);

// The new-patient dialog opened from the visit form, patient P9, Hana, born 6-5-1990 typed.
visits::PasienBaru* bukaPasienBaru();

// The income entry of the cash book over the second layout's main window, 500 for "parkir".
cashbook::FrmKasInput* bukaKasMasuk();

// The import window of `def` with the workbook `path` chosen (through `files`) and its first
// sheet read; its "Proses" is the caller's.
import_::JendelaImport* bukaImpor(const import_::DefinisiImport& def, const QString& path,
                                  platform::testing::FakeFileDialogs& files);

// Closes every window a test left open, and the main window; the desks' lookup mode, which a
// test may set, back to none.
void tutupSemua();

} // namespace kliniva::testing
