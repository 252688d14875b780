#pragma once
// The keyboard rules of the whole program, kept by one filter of the application, so that
// every window and dialog follows them without code of its own:
//
// - Tab and Shift+Tab leave a date box at once. Entering one, by either key (or from code),
//   starts at its first part; Left and Right move from part to part, and a part typed full
//   moves on to the next one. A click into its line chooses the part under the mouse, so
//   that digits typed replace it.
// - Tab and Shift+Tab leave a list for the next or previous control: they never walk its cells.
//   A list that takes the focus (by Tab or Shift+Tab, from the program after a search or a
//   window's key, by a click) shows its current row selected (the first row when it has none),
//   so that Enter acts on, and Down goes on from, a row the operator saw; a list that took the
//   focus while empty shows its first row selected when its first rows come. A window that
//   opens or comes back with the focus in its list shows the list as it is, and the lists of
//   drop-downs and other popups keep what their owner selects.
// - Tab and Shift+Tab leave a box of several lines: no tab character is typed.
// - An editable drop-down keeps the text as typed: no entry is completed inline, and leaving
//   the box does not swap the text for an entry that differs only in letter case.
// - An Alt+letter that no shortcut of the active window takes types nothing. A window's own
//   keys (listwindow::PengamatKunci) are installed after this filter and so see the key first.

namespace kliniva::controls {

// Installs the rules on the application. The first call installs them; later calls change
// nothing (the filter keeps its place behind the filters installed after it).
void pasangAturanPapanKetik();

} // namespace kliniva::controls
