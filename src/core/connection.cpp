#include "core/connection.h"

#include "core/dbfiles.h"
#include "core/globals.h"
#include "core/mysql_backend.h"
#include "core/sqlcipherdatabase.h"
#include "platform/services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QTextStream>
#include <QThread>

#include <exception>
#include <future>
#include <system_error>

namespace kliniva::core {

namespace {

std::unique_ptr<Database> g_koneksi;
int g_opens = 0;

// What an early open found and made: the file and password it used, and the connection or
// the failure.
struct BukaanAwal {
    QString lokasi;
    QString password;
    std::unique_ptr<SqlCipherDatabase> db;
    std::exception_ptr gagal;
};

std::future<BukaanAwal> g_awal;

BukaanAwal bukaAwal(const QString& folderProgram)
{
    BukaanAwal b;
    const QDir folder(folderProgram);
    const std::optional<QString> lokasi = lokasiDalamIni(folder.filePath(QStringLiteral("database.ini")));
    if (!lokasi || lokasi->isEmpty())
        return b;
    b.lokasi = *lokasi;
    b.password = passwordDalam(folder.filePath(QStringLiteral("kliniva.conf")));
    try {
        auto db = std::make_unique<SqlCipherDatabase>();
        db->open(b.lokasi, b.password);
        b.db = std::move(db);
    } catch (...) {
        b.gagal = std::current_exception();
    }
    return b;
}

// The early open's connection when it opened `lokasi` with `password` and that file is
// still in place. When it found the file held by another desk for the whole wait, that
// failure is thrown: waiting once more would only double the wait. Nothing otherwise (none
// started, other values, a replaced file, another failure: the file may have changed since).
std::unique_ptr<SqlCipherDatabase> ambilBukaanAwal(const QString& lokasi, const QString& password)
{
    if (!g_awal.valid())
        return nullptr;
    BukaanAwal b = g_awal.get();
    if (b.lokasi.isEmpty() || b.lokasi != lokasi || b.password != password)
        return nullptr;
    if (b.gagal) {
        try {
            std::rethrow_exception(b.gagal);
        } catch (const DatabaseError& e) {
            if (e.kind() == DatabaseError::Busy)
                throw;
        } catch (...) {
        }
        return nullptr;
    }
    if (b.db->fileIdentity() == 0 || b.db->fileIdentity() != SqlCipherDatabase::identityOf(b.db->target()))
        return nullptr;
    return std::move(b.db);
}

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
            && current->fileIdentity() != 0 && current->fileIdentity() == SqlCipherDatabase::identityOf(path)
            && current->healthy())
            return;
    }

    // The previous connection goes first; a failed open leaves an unopened one in its place.
    g_koneksi = std::make_unique<SqlCipherDatabase>();
    ++g_opens;
    auto fresh = ambilBukaanAwal(LokasiDatabase, PasswordDatabase);
    if (!fresh) {
        fresh = std::make_unique<SqlCipherDatabase>();
        fresh->open(LokasiDatabase, PasswordDatabase);
    }
    g_koneksi = std::move(fresh);
}

void bukaKoneksiLebihAwal(const QString& folderProgram)
{
    if (identitas.isMySql() || folderProgram.isEmpty())
        return;
    // Qt takes the first thread it sees for its main thread, and the open below uses Qt's
    // files: this thread is made known first, even before the application object exists.
    QThread::currentThread();
    // An earlier one not taken yet is finished first: one early connection at a time.
    if (g_awal.valid())
        g_awal.wait();
    try {
        g_awal = std::async(std::launch::async, bukaAwal, folderProgram);
    } catch (const std::system_error&) {
        // No thread to be had: the connection's first use opens the file, as without this call.
    }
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
    if (const std::optional<QString> lokasi = lokasiDalamIni(lokasiIniPath()))
        LokasiDatabase = *lokasi;
}

std::optional<QString> lokasiDalamIni(const QString& iniPath)
{
    QFile f(iniPath);
    if (!QFileInfo(f.fileName()).isFile() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A database file's path is a line of text; anything larger is not a database.ini.
    if (f.size() > 64 * 1024)
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    if (bytes.isEmpty())
        return std::nullopt;
    QString text = QString::fromUtf8(bytes);
    if (text.contains(QChar::ReplacementCharacter))
        text = QString::fromLatin1(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line break ends the last line; it does not start another one.
    if (!lines.isEmpty() && lines.last().isEmpty() && text.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    if (lines.isEmpty())
        return std::nullopt;
    return lines.last().trimmed();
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
    return passwordDalam(passwordSettingPath());
}

QString passwordDalam(const QString& path)
{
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
