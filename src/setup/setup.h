#pragma once
// The database set-up dialogs: the database location, the server and the maintenance.

namespace kliniva::core {
struct ShellHooks;
}

namespace kliniva::setup {

// Puts the location and server dialogs into the hooks through which the start and the
// server back-end show them.
void pasangSetup(core::ShellHooks& hooks);

} // namespace kliniva::setup
