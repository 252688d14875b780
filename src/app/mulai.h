#pragma once
// The program's start, shared by main() and the start-up benchmark.

#include <QString>

namespace kliniva::app {

// The shell's hooks and the windows of every module, registered under their ribbon keys.
void pasangModul();

// What the start does before the application object exists: the open of the database file
// that database.ini in `folderProgram` names (deriving its key), on a thread of its own so
// that it overlaps the building of the application and the first window (where that thread
// cannot be made, the file is opened when the connection is first used).
//
// False, with nothing started, when this process cannot make a thread at all (as when its
// user has reached the system's limit of processes): Qt does not run without threads of its
// own (under X it reads the display's events on one; its painting hands the rows of a large
// picture to others and waits for them), so the start ends with tanpaUtas() instead of
// hanging at its first window.
bool mulaiLebihAwal(const QString& folderProgram);

// Tells on the standard error and in the system log that the program cannot run because no
// thread can be made; gives the program's exit status.
int tanpaUtas();

// Sets up the desktop and the fonts, registers every window (pasangModul), then starts the program:
// the identity values, database.ini, the connection and the first window (the sign-in, or
// the database-location dialog). Needs the application object.
void mulaiProgram();

} // namespace kliniva::app
