#pragma once

namespace kliniva::shell {

// Hands the start-up the sign-in form, the main window and the palette form, and
// registers the shell's own module windows (the password change).
void pasangShell();

} // namespace kliniva::shell
