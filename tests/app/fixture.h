#pragma once
// The whole-program walks of this folder: every window of both ribbon layouts visited while
// it is the active window, the findings kept by the window's name and told as one row a
// window, and Tab driven from the window's first focus round to it again.

#include "semuajendela/semuajendela.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <functional>

namespace kliniva::testing {

// A control as the findings name it: its object name, else its class.
QString namaKontrol(const QWidget* w);

// What a walk found in one window.
struct HasilJendela {
    QStringList gagal; // each rule broken, with the control that broke it
    QStringList jalur; // the stops of Tab from the first focus round to it again
};

// Every window of both ribbon layouts handed to `uji(jendela, hasil)` while it is the active
// window (a window that is not, such as a dialog's owner behind it, is passed over), the
// findings by the window's name. `H` is `HasilJendela` or a struct built on it.
template <typename H, typename F>
QMap<QString, H> jelajahiSemuaJendela(F uji)
{
    QMap<QString, H> hasil;
    alat::SemuaJendela semua;
    semua.jalankan([&hasil, &uji](const QString& nama, QWidget* w) {
        if (!w->isActiveWindow())
            return;
        H h;
        uji(w, h);
        hasil.insert(nama, h);
    });
    return hasil;
}

// One row named by each window walked, in the column "nama".
void barisSetiapJendela(const QStringList& nama);

// Fails with every rule the window broke, one a line.
void periksaJendela(const HasilJendela& h);

// How Tab's walk of a window ended.
enum class AkhirTab {
    TanpaFokus, // the focus was not in the window to start from
    Kembali,    // round to the first focus again
    Keluar,     // the focus left the window
    Buntu,      // no way round within 100 stops (noted in `gagal`)
};

// Tab pressed from the window's first focus, the keys going through the desktop window as
// the operator's do, until the focus comes round to it again: each stop in the window is
// added to `h.jalur` and handed to `diHenti`, the last (the first focus again) too.
AkhirTab jalanTab(QWidget* jendela, HasilJendela& h, const std::function<void(QWidget* henti)>& diHenti);

// Tab's round in the window `nama` passes `urutan` in that order (anywhere in the round, so
// the order may run on past the first focus).
template <typename H>
void periksaUrutan(const QMap<QString, H>& hasil, const QString& nama, const QStringList& urutan)
{
    QVERIFY2(hasil.contains(nama), qPrintable(nama));
    const QStringList jalur = hasil.value(nama).jalur;
    const QString semua = (jalur + jalur).join(QStringLiteral(" > "));
    QVERIFY2(semua.contains(urutan.join(QStringLiteral(" > "))), qPrintable(semua));
}

} // namespace kliniva::testing
