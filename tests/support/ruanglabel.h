#pragma once
// A window's labels keep to their room: none drawn over another, and a stored value's label
// (controls::LabelNilai) draws each of its lines within its box.

class QWidget;

namespace kliniva::controls {
class LabelNilai;
}

namespace kliniva::testing {

// Every line `l` draws fits its width, and all of them its height (one line at least).
void muatDiRuang(const controls::LabelNilai* l);

// No two of the controls shown on `induk` (its own children: labels, buttons, lists) overlap,
// and each value label among them keeps to its room (muatDiRuang). The failure names both.
void tidakBertumpuk(const QWidget* induk);

} // namespace kliniva::testing
