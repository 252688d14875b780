#include "core/connection.h"

#include "core/dbfiles.h"
#include "core/globals.h"
#include "core/mysql_backend.h"
#include "core/sqlcipherdatabase.h"
#include "platform/services.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QTextStream>

namespace kliniva::core {

namespace {

std::unique_ptr<Database> g_koneksi;
int g_opens = 0;

Database& ensure()
{
    if (!g_koneksi)
        g_koneksi = std::make_unique<SqlCipherDatabase>();
    return *g_koneksi;
}

} // namespace

Database& Koneksi()
{
    return ensure();
}

void gantiKoneksi(std::unique_ptr<Database> db)
{
    g_koneksi = std::move(db);
    if (!g_koneksi)
        g_koneksi = std::make_unique<SqlCipherDatabase>();
}

void TutupKoneksi()
{
    if (g_koneksi)
        g_koneksi->close();
}

void BukaKoneksi()
{
    if (identitas.isMySql())
        BukaKoneksiMySQL();
    else
        BukaKoneksiAccess();
}

void BukaKoneksiAccess()
{
    StringKoneksi = LokasiDatabase;
    UserDatabase = QStringLiteral("admin");
    PasswordDatabase = configuredPassword();

    const QString path = QFileInfo(LokasiDatabase).absoluteFilePath();
    if (auto* current = dynamic_cast<SqlCipherDatabase*>(g_koneksi.get())) {
        if (current->isOpen() && !LokasiDatabase.isEmpty() && current->target() == path
            && current->password() == PasswordDatabase
            && current->fileIdentity() == SqlCipherDatabase::identityOf(path) && current->healthy())
            return;
    }

    auto fresh = std::make_unique<SqlCipherDatabase>();
    // The previous connection goes first; a failed open leaves an unopened one in its place.
    g_koneksi = std::make_unique<SqlCipherDatabase>();
    ++g_opens;
    fresh->open(LokasiDatabase, PasswordDatabase);
    g_koneksi = std::move(fresh);
}

int opensCount()
{
    return g_opens;
}

QString lokasiIniPath()
{
    return platform::programFolder().file(QStringLiteral("database.ini"));
}

void BacaLokasiDatabase()
{
    QFile f(lokasiIniPath());
    if (!QFileInfo(f.fileName()).isFile() || !f.open(QIODevice::ReadOnly))
        return;
    // A database file's path is a line of text; anything larger is not a database.ini.
    if (f.size() > 64 * 1024)
        return;
    const QByteArray bytes = f.readAll();
    if (bytes.isEmpty())
        return;
    QString text = QString::fromUtf8(bytes);
    if (text.contains(QChar::ReplacementCharacter))
        text = QString::fromLatin1(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line break ends the last line; it does not start another one.
    if (!lines.isEmpty() && lines.last().isEmpty() && text.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    for (const QString& line : lines)
        LokasiDatabase = line.trimmed();
}

void SimpanLokasiDatabase()
{
    QSaveFile f(lokasiIniPath());
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(LokasiDatabase.toUtf8());
    f.write("\r\n");
    f.commit();
}

QString passwordSettingPath()
{
    return platform::programFolder().file(QStringLiteral("kliniva.conf"));
}

QString configuredPassword()
{
    const QString path = passwordSettingPath();
    if (!QFileInfo::exists(path))
        return QStringLiteral("mango rabbit");
    QSettings s(path, QSettings::IniFormat);
    return s.value(QStringLiteral("Database/Password"), QStringLiteral("mango rabbit")).toString();
}

bool saveConfiguredPassword(const QString& password)
{
    const QString path = passwordSettingPath();
    // The file is owner-only before the password is in it; rewriting it keeps its mode.
    if (!QFileInfo::exists(path) && !createOwnerOnlyFile(path))
        return false;
    QSettings::Status status;
    {
        QSettings s(path, QSettings::IniFormat);
        s.setValue(QStringLiteral("Database/Password"), password);
        s.sync();
        status = s.status();
    }
    const bool owner = QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return status == QSettings::NoError && owner && syncFile(path);
}

} // namespace kliniva::core
