#pragma once
// The test of the database location: the connection to LokasiDatabase, and on failure the
// message, a new start of the program and the end of this one.

#include <QString>

namespace kliniva::core {

class DatabaseError;

// Tests the connection to LokasiDatabase; on failure shows the message, starts the
// program anew and ends this process (PesanKoneksiGagal). A file another desk holds just now
// is told busy as every action tells it (core/gagalbaca.h), and nothing restarts. True when
// it opened.
bool TesKon();

// After a good TesKon: the file's tables and columns made (buatSkema). A database whose
// tables cannot be made is no database the program can use: told as the test's failure is
// (PesanKoneksiGagal with pesanSkemaGagal), database.ini unchanged. True when they are in place.
bool tesSkema();

// The failure message of the location test, a new start of the program and the end of this
// one. `pesan` replaces the general text where the failure is known to the operator's use
// (see pesanGagalBuka).
void PesanKoneksiGagal(const QString& pesan = {});

// What the operator reads when the database file at `path` did not open, by why: a folder
// on its way that this user may not enter, the file that this user may not read, a folder
// in the file's place, a file of no bytes, content that is not a database this program
// opens with its password (damaged, another kind of file, made with another kliniva.conf),
// or the password setting cannot serve. Empty for any other failure (no path, no file
// there), for which the location dialog itself is the notice.
QString pesanGagalBuka(const DatabaseError& e, const QString& path);

} // namespace kliniva::core
