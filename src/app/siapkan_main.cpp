// kliniva-siapkan: the installation step of a new practice. Puts a new, empty encrypted
// database file at the given path and a database.ini naming it beside the program, unless
// a database.ini is there already. The program itself makes the tables at its first start.

#include "core/connection.h"
#include "core/globals.h"
#include "core/sqlcipher_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    using namespace kliniva;
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: kliniva-siapkan <path of the new database file>\n");
        return 2;
    }
    if (QFileInfo::exists(core::lokasiIniPath())) {
        std::printf("database.ini exists already; nothing changed.\n");
        return 0;
    }
    const QString path = QFileInfo(args[1]).absoluteFilePath();
    const QFileInfo fi(path);
    if (!QDir().mkpath(fi.absolutePath())) {
        std::fprintf(stderr, "cannot make the folder %s\n", qPrintable(fi.absolutePath()));
        return 1;
    }
    QFile::setPermissions(fi.absolutePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!fi.exists()) {
        try {
            core::SqlCipherDatabase::create(path, core::configuredPassword());
        } catch (const core::DatabaseError& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
            return 1;
        }
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    core::LokasiDatabase = path;
    core::SimpanLokasiDatabase();
    if (!QFileInfo::exists(core::lokasiIniPath())) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(core::lokasiIniPath()));
        return 1;
    }
    std::printf("New database: %s\n", qPrintable(path));
    return 0;
}
