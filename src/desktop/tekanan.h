#pragma once
// What the operator presses. A press is a key or mouse button that acts on a control rather
// than typing into it: a mouse button, or Enter, Space or Delete, on a control that takes no
// typing (a push button, a link, a list), or a window's letter (exactly Ctrl or exactly Alt
// with a letter), which is the press of the push button whose caption underlines that letter
// (none where no button does). Typing, Tab, Esc and the keys that move are no press. Nothing
// pressed in a message box or a file dialog is a press either: an action begun by its answer
// (a Yes, a file chosen) goes on with the press that asked it.
//
// While a platform::HeldPress lives, the press that began its action is held: a press of the
// same control (with its key or mouse button's release) is dropped before any window, or any
// window's own keys, see it.

class QKeyEvent;

namespace kliniva::platform {

// The letter of a key event with exactly Ctrl or exactly Alt held (Qt::Key_A ... Qt::Key_Z);
// 0 otherwise.
int hurufKunci(const QKeyEvent* e);

// Notes the operator's presses, and drops the repeats of a held one, from now on. Once the
// application object exists (pasangDesktop does it).
void pasangTekanan();

} // namespace kliniva::platform
