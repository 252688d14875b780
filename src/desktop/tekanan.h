#pragma once
// What the operator presses. A press is a key or mouse button that acts on a control rather
// than typing into it: a mouse button, or Enter, Space or Delete, on a control that takes no
// typing (a push button, a link, a list), or a window's letter (exactly Ctrl or exactly Alt
// with a letter), which is the press of the push button whose caption underlines that letter
// (none where no button does). Typing, Tab, Esc and the keys that move are no press. Nothing
// pressed in a message box or a file dialog is a press either: an action begun by its answer
// (a Yes, a file chosen) goes on with the press that asked it.
//
// A press is of a control, and where the control holds several items each pressed on its own,
// of the item pressed: a list's row (by the mouse, or the row that has the keyboard's focus for
// a key), a header's section, a tab bar's tab, an item of a control that draws its own (the
// ribbon's buttons and tabs, platform::PressItems).
//
// While a platform::HeldPress lives, the press that began its action is held: a press of the
// same control and item is dropped before any window, or any window's own keys, see it. A
// press dropped is dropped whole, its key's repeats and its key or mouse button's release
// included, wherever they go and also once the hold is over; nothing else outlives the hold:
// the next press of that key or button is a new one, and goes on with its release, also where
// the release of the one dropped never came (it went to a window that a box blocks).

class QKeyEvent;

namespace kliniva::platform {

// The letter of a key event with exactly Ctrl or exactly Alt held (Qt::Key_A ... Qt::Key_Z);
// 0 otherwise.
int hurufKunci(const QKeyEvent* e);

// Notes the operator's presses, and drops the repeats of a held one, from now on. Once the
// application object exists (pasangDesktop does it).
void pasangTekanan();

} // namespace kliniva::platform
