#pragma once
// The program's start, shared by main() and the start-up benchmark.

#include <QString>

namespace kliniva::app {

// The shell's hooks and the windows of every module, registered under their ribbon keys.
void pasangModul();

// What the start does before the application object exists, on threads of their own, so that
// it overlaps the building of the application and the first window: the open of the
// database file that database.ini in `folderProgram` names (deriving its key), and the
// loading of the desktop's font configuration.
void mulaiLebihAwal(const QString& folderProgram);

// Sets up the desktop and the fonts, registers every window (pasangModul), then starts the program:
// the identity values, database.ini, the connection and the first window (the sign-in, or
// the database-location dialog). Needs the application object.
void mulaiProgram();

} // namespace kliniva::app
