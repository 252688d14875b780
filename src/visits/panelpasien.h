#pragma once
// The patient panel of the visit form and of the registration desk: seven captions with the
// labels of the patient's data beside them, at the same places on both. Each value label
// keeps to the room up to the next caption or button on its line (controls/labelnilai.h): a
// long name or address, a value of several lines, is never drawn over its neighbour, and
// shows whole in its tooltip.

#include <QColor>

class QLabel;

namespace kliniva::controls {
class Penata;
}

namespace kliniva::visits {

// Where a window keeps the seven value labels.
struct PanelPasien {
    QLabel** kode;
    QLabel** nama;
    QLabel** alamat;
    QLabel** tengah; // the middle column's top pair: the allergies, or the birth date
    QLabel** umur;
    QLabel** tanggalRegistrasi;
    QLabel** kunjunganKe;
};

// Builds the panel with `p` (on the panel's box, 11175 x 975 twips; the button under the
// right-hand pairs, at 6360, 600, is the window's own) and puts its value labels into `panel`:
// captions in `biru`, values in `warnaNilai` (none: the window's), the middle column's top pair
// captioned `judulTengah`, its value named `namaTengah`.
void buatPanelPasien(const controls::Penata& p, const QColor& biru, const QColor& warnaNilai, const char* judulTengah,
                     const char* namaTengah, const PanelPasien& panel);

} // namespace kliniva::visits
