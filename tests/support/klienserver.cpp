/*
 * Finds the `mariadb` client on the search path and runs it on a login's server. The password goes
 * through a temporary option file, and the statements come from a file on standard input.
 * jalankanPerintahServer writes its statements to a temporary file and hands that file to
 * jalankanKlienServer. Both give an empty text on success, otherwise the reason.
 */
#include "support/klienserver.h"

#include "support/processguard.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace kliniva::testing {

QString klienServer()
{
    return QStandardPaths::findExecutable(QStringLiteral("mariadb"));
}

QString jalankanKlienServer(const core::ServerLogin& login, const QString& masukan, const QStringList& opsi)
{
    const QString klien = klienServer();
    if (klien.isEmpty())
        return QStringLiteral("no mariadb client program here");
    // The password in an option file of the test's own, never on the command line.
    QTemporaryDir rahasia;
    const QString berkasOpsi = rahasia.filePath(QStringLiteral("klien.cnf"));
    {
        QFile f(berkasOpsi);
        if (!f.open(QIODevice::WriteOnly))
            return QStringLiteral("no option file");
        // The password is quoted in double quotes; the temporary folder and its file go when the
        // function returns, after the client has ended.
        f.write(QStringLiteral("[client]\npassword=\"%1\"\n").arg(login.password).toUtf8());
    }
    // --defaults-file comes first, as the client reads it only in first place.
    QStringList argumen{QStringLiteral("--defaults-file=") + berkasOpsi, QStringLiteral("--host=") + login.host,
                        QStringLiteral("--port=%1").arg(login.port), QStringLiteral("-u"), login.user};
    argumen += opsi;
    // The database name goes last, after the caller's options, as the client's positional
    // argument.
    if (!login.database.isEmpty())
        argumen << login.database;
    QProcess klienJalan;
    ProcessGuard jaga(klienJalan);
    klienJalan.setStandardInputFile(masukan);
    klienJalan.start(klien, argumen);
    if (!klienJalan.waitForFinished(120000))
        return QStringLiteral("the client did not end");
    // Only the last 300 characters of the error output are kept for the reason.
    const QString galat = QString::fromLocal8Bit(klienJalan.readAllStandardError()).right(300);
    return klienJalan.exitStatus() == QProcess::NormalExit && klienJalan.exitCode() == 0 ? QString()
                                                                                           : QStringLiteral("failed: ") + galat;
}

QString jalankanPerintahServer(const core::ServerLogin& login, const QStringList& perintah, const QStringList& opsi)
{
    QTemporaryDir folder;
    const QString berkas = folder.filePath(QStringLiteral("perintah.sql"));
    QFile f(berkas);
    if (!f.open(QIODevice::WriteOnly))
        return QStringLiteral("no statement file");
    // One statement per line with a final newline; the file is closed before the client reads it.
    f.write(perintah.join(QLatin1Char('\n')).toUtf8() + '\n');
    f.close();
    return jalankanKlienServer(login, berkas, opsi);
}

} // namespace kliniva::testing
