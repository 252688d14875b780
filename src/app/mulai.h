#pragma once
// The program's start, shared by main() and the start-up benchmark.

namespace kliniva::app {

// Registers the windows of every module under their ribbon keys, then starts the program:
// the identity values, database.ini, the connection and the first window (the sign-in, or
// the database-location dialog). Needs the application object.
void mulaiProgram();

} // namespace kliniva::app
