#pragma once

namespace kliniva::shell {

// Hands the start-up the sign-in form, the main window and the palette form.
void pasangShell();

} // namespace kliniva::shell
