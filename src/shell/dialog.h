#pragma once
// Dialogs over the main window.

#include "core/gagaltulis.h"
#include "shell/aaaatheme.h"

#include <functional>
#include <initializer_list>

class QColor;
class QLineEdit;
class QString;
class QWidget;

namespace kliniva::controls {
class TombolKilau;
}

namespace kliniva::shell {

// The end of a dialog's loading: a new connection when `tempatKoneksi` names the step (a
// connection that cannot be opened is written to the event log under that name and goes
// no further: the dialog's statements then fail and say why), the dialog's colour by its
// kind, and the dialog in the middle of the screen (of its fixed size, set before).
void muatDialog(QWidget* dialog, const char* tempatKoneksi, JenisTema jenis = JenisTema::Input);
// The same for a dialog of a colour of its own, `warna`, whatever the theme.
void muatDialog(QWidget* dialog, const char* tempatKoneksi, const QColor& warna);

// Refuses a dialog's save for a field not filled in: the message `pesan`, and the focus on
// `fokus` now and again once the message is answered. Returns false.
bool tolakIsian(const QString& pesan, QWidget* fokus);
// Refuses a dialog's save for an amount its column cannot hold (core::angkaMuat), naming the
// field by its caption `isian` ("     Biaya terlalu besar untuk disimpan    "), as tolakIsian.
bool tolakJumlah(const QString& isian, QWidget* fokus);
// A field of fees and the column it is stored in.
struct IsianBiaya {
    QLineEdit* isian;
    const char* kolom;
};
// Refuses a dialog's save (tolakJumlah) for the first of `biaya` whose fee its column cannot
// hold (core::biayaMuat), named by the caption `nama` gives its column; a field the save does
// not write (`ditulis` false: left as the stored row filled it) is passed over. True when
// every one fits.
bool periksaBiaya(std::initializer_list<IsianBiaya> biaya, const core::NamaIsian& nama,
                  const std::function<bool(const QWidget*)>& ditulis = {});

// Esc in `dialog` answers with `tombol`, the dialog's harmless button ("Tidak", "Batal"), as
// a click on it does.
void aturTombolEsc(QWidget* dialog, controls::TombolKilau* tombol);

// Shows `dialog` with the main window as its owner, modal to it but without a loop of its
// own: while it is open the main window's ribbon and module windows take no input, and they
// keep their look. When the dialog closes (it is unloaded), input comes back once no other
// such dialog is open, and the focus goes to `fokusSesudah` when given (the field the dialog
// filled), else back where it was. A dialog the window manager minimises comes back with the
// main window. Without a main window the dialog is simply shown.
void TampilkanDialog(QWidget* dialog, QWidget* fokusSesudah = nullptr);

// Shows `jendela`, a window of the main window that stays usable beside the dialogs (the
// picture viewers): no dialog of TampilkanDialog holds its input.
void tampilkanBebas(QWidget* jendela);

// Changes where the focus goes when `dialog` closes (a picker that filled a field).
void aturFokusSesudah(QWidget* dialog, QWidget* fokusSesudah);

// True when the main window takes input (no dialog or message box modal to it is open).
bool utamaMenerimaMasukan();

} // namespace kliniva::shell
