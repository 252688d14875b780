#pragma once
// The process's memory stays out of core dumps: the program holds the database password
// (and the server's), which a crash must not leave behind in a dump file or a crash
// reporter's collection.

namespace kliniva::platform {

// Sets the core-size limit to zero (hard and soft, inherited by the programs it starts)
// and marks the process not dumpable, which also keeps other programs of the same user
// from attaching to it and reading its memory. Called first thing in main(); true when
// both took effect.
bool matikanDumpMemori();

} // namespace kliniva::platform
