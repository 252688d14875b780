#pragma once
// The program's start, shared by main() and the start-up benchmark.

namespace kliniva::app {

// The shell's hooks and the windows of every module, registered under their ribbon keys.
void pasangModul();

// Sets up the desktop and the fonts, registers every window (pasangModul), then starts the program:
// the identity values, database.ini, the connection and the first window (the sign-in, or
// the database-location dialog). Needs the application object.
void mulaiProgram();

} // namespace kliniva::app
