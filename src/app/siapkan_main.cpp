// kliniva-siapkan: the installation step of a new practice. Puts a new, empty encrypted
// database file at the given path, with a password of its own in kliniva.conf, and a
// database.ini naming it beside the program, unless a database.ini is there already; a
// file that exists at the path already is only named in database.ini.
// The program itself makes the tables at its first start.

#include "core/instalasi.h"
#include "platform/dumpmemori.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    kliniva::platform::matikanDumpMemori();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: kliniva-siapkan <path of the new database file>\n");
        return 2;
    }
    const kliniva::core::HasilInstalasi h = kliniva::core::siapkanInstalasi(args[1]);
    if (h.status == kliniva::core::HasilInstalasi::Gagal) {
        std::fprintf(stderr, "%s\n", qPrintable(h.pesan));
        return 1;
    }
    std::printf("%s\n", qPrintable(h.pesan));
    return 0;
}
