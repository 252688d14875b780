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

struct PanelPasien {
    QLabel* kode = nullptr;
    QLabel* nama = nullptr;
    QLabel* alamat = nullptr;
    QLabel* tengah = nullptr; // the middle column's top pair: the allergies, or the birth date
    QLabel* umur = nullptr;
    QLabel* tanggalRegistrasi = nullptr;
    QLabel* kunjunganKe = nullptr;
};

// Builds the panel with `p` (on the panel's box, 11175 x 975 twips; the button under the
// right-hand pairs, at 6360, 600, is the window's own): captions in `biru`, values in
// `warnaNilai` (none: the window's), the middle column's top pair captioned `judulTengah`, its
// value named `namaTengah`.
PanelPasien buatPanelPasien(const controls::Penata& p, const QColor& biru, const QColor& warnaNilai,
                            const char* judulTengah, const char* namaTengah);

} // namespace kliniva::visits
