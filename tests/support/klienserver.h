#pragma once
// The server's own client program (`mariadb`), as an administrator runs it: a dump restored,
// or the statements a message of the program names run on the server.

#include "core/mariadbdatabase.h"

#include <QString>
#include <QStringList>

namespace kliniva::testing {

// The client program found through the search path; empty when there is none here.
QString klienServer();

// Runs the client on the server of `login`, in its database where it names one, with
// `opsi`, reading its statements from the file `masukan`. Empty when it ended well;
// otherwise why not (the end of what it wrote to its error output).
QString jalankanKlienServer(const core::ServerLogin& login, const QString& masukan, const QStringList& opsi = {});

// The same with the statements `perintah`, each as it is written, one after another. The
// client stops at the first that fails, unless `opsi` holds --force (as when they are pasted
// into its prompt, where it goes on to the next).
QString jalankanPerintahServer(const core::ServerLogin& login, const QStringList& perintah, const QStringList& opsi = {});

} // namespace kliniva::testing
