#pragma once
// Dialogs over the main window.

class QWidget;

namespace kliniva::shell {

// Shows `dialog` modeless with the main window as its owner; while it is open the main
// window's ribbon and module windows take no input. When the dialog closes (it is
// unloaded), input comes back once no other such dialog is open, and the focus goes to
// `fokusSesudah` when given (the field the dialog filled), else back where it was.
// Without a main window the dialog is simply shown.
void TampilkanDialog(QWidget* dialog, QWidget* fokusSesudah = nullptr);

// Changes where the focus goes when `dialog` closes (a picker that filled a field).
void aturFokusSesudah(QWidget* dialog, QWidget* fokusSesudah);

// True when the main window takes input (no dialog of TampilkanDialog is open).
bool utamaMenerimaMasukan();

} // namespace kliniva::shell
