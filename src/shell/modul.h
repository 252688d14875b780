#pragma once
// Module windows of the main window: the windows the ribbon opens, one instance each.
//
// A module registers the window of its ribbon key once (before the main window opens,
// e.g. from its own set-up function called by the program's start):
//
//     shell::daftarkanModul("pasien", [] { return new AaPasien; });
//
// A click on that ribbon button then builds the window (its loading runs in the
// constructor) as a maximised child of the main window without title-bar buttons, or
// brings the open one to the front. The window's "Keluar" calls shell::tutupModul(this).
// Keys with a window but nothing registered open a small placeholder.

#include <QString>
#include <functional>

class QWidget;

namespace kliniva::shell {

using PembuatModul = std::function<QWidget*()>;

// Registers (or replaces, or with an empty function removes) the window of a ribbon key.
void daftarkanModul(const QString& kunci, PembuatModul pembuat);

// The ribbon keys that open a window (both layouts), and the window each one opens.
bool kunciBerjendela(const QString& kunci);
QString namaJendela(const QString& kunci);

// The open window of a key; nullptr when it is not loaded (or was closed).
QWidget* modulTerbuka(const QString& kunci);

// The dispatch of a ribbon key (exact comparison, case included): brings the key's
// window to the front, building it first when it is not loaded. Returns the window, or
// nullptr when the key opens nothing or the window could not be built.
QWidget* bukaModul(const QString& kunci);

// "Keluar" of a module window: the home screen comes to the front and the window is unloaded.
void tutupModul(QWidget* modul);

// Brings the home screen to the front (loading it when it is not loaded).
void tampilkanMuka();

// Runs `aksi` each time the module window becomes the active child window (also when it
// is first shown and when the dispatch brings it back to the front).
void padaAktivasi(QWidget* modul, std::function<void()> aksi);

} // namespace kliniva::shell
