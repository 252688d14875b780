#pragma once
// The installation step of a new practice (the program kliniva-siapkan).

#include <QString>

namespace kliniva::core {

struct HasilInstalasi {
    // Dibuat: a new database file; Dicatat: an existing file named in database.ini;
    // SudahAda: database.ini was there already, nothing changed.
    enum Status { Dibuat, Dicatat, SudahAda, Gagal } status = Gagal;
    QString pesan; // what happened, for the person who runs the step
};

// Puts a new, empty encrypted database file at `path` and a database.ini naming it beside
// the program, unless a database.ini is there already. A new database file gets a password
// of its own, made at random and written to kliniva.conf (readable by its owner only),
// unless kliniva.conf exists already; then its password serves, and a kliniva.conf that
// gives no usable password (a link that leads to no file included) is refused with nothing
// made and left as it is (never the built-in default, never a new file in its place).
// The new file and the folders the step makes are readable by their owner only; folders
// that exist already keep their modes. An existing file at `path` is only named in
// database.ini, and the message says whether it opens with the password here. The
// program makes the tables at its first start.
HasilInstalasi siapkanInstalasi(const QString& path);

// A new random database password (192 bits, as 32 letters, digits, '-' and '_').
QString passwordAcak();

} // namespace kliniva::core
