#pragma once
// The installation step of a new practice (the program kliniva-siapkan).

#include <QString>

namespace kliniva::core {

struct HasilInstalasi {
    enum Status { Dibuat, SudahAda, Gagal } status = Gagal;
    QString pesan; // what happened, for the person who runs the step
};

// Puts a new, empty encrypted database file at `path` and a database.ini naming it beside
// the program, unless a database.ini is there already. A new database file gets a password
// of its own, made at random and written to kliniva.conf (readable by its owner only),
// unless kliniva.conf exists already; then its password serves. An existing file at `path`
// is only named in database.ini. The program makes the tables at its first start.
HasilInstalasi siapkanInstalasi(const QString& path);

// A new random database password (192 bits, as 32 letters, digits, '-' and '_').
QString passwordAcak();

} // namespace kliniva::core
