#pragma once

namespace kliniva::shell {

// Hands the start-up the sign-in form, the main window and the palette form, and
// registers the shell's own module windows (the password change).
void pasangShell();

// Starts decoding the sign-in's background picture, of the theme in the identity values, on
// a thread of its own; the sign-in takes it when it is built. Once is enough.
void siapkanLatarMasuk();

} // namespace kliniva::shell
