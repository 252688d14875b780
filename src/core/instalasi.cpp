#include "core/instalasi.h"

#include "core/connection.h"
#include "core/globals.h"
#include "core/sqlcipherdatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace kliniva::core {

QString passwordAcak()
{
    QByteArray bytes(24, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

HasilInstalasi siapkanInstalasi(const QString& pathAsGiven)
{
    HasilInstalasi h;
    if (QFileInfo::exists(lokasiIniPath())) {
        h.status = HasilInstalasi::SudahAda;
        h.pesan = QStringLiteral("database.ini exists already; nothing changed.");
        return h;
    }
    const QString path = QFileInfo(pathAsGiven).absoluteFilePath();
    const QFileInfo fi(path);
    if (!QDir().mkpath(fi.absolutePath())) {
        h.pesan = QStringLiteral("cannot make the folder %1").arg(fi.absolutePath());
        return h;
    }
    QFile::setPermissions(fi.absolutePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!fi.exists()) {
        // A database of its own gets a password of its own; a password set beforehand is kept.
        const bool newPassword = !QFileInfo::exists(passwordSettingPath());
        if (newPassword && !saveConfiguredPassword(passwordAcak())) {
            QFile::remove(passwordSettingPath());
            h.pesan = QStringLiteral("cannot write %1").arg(passwordSettingPath());
            return h;
        }
        try {
            SqlCipherDatabase::create(path, configuredPassword());
        } catch (const DatabaseError& e) {
            if (newPassword)
                QFile::remove(passwordSettingPath());
            h.pesan = e.message();
            return h;
        }
    }
    LokasiDatabase = path;
    SimpanLokasiDatabase();
    if (!QFileInfo::exists(lokasiIniPath())) {
        h.pesan = QStringLiteral("cannot write %1").arg(lokasiIniPath());
        return h;
    }
    h.status = HasilInstalasi::Dibuat;
    h.pesan = QStringLiteral("New database: %1").arg(path);
    return h;
}

} // namespace kliniva::core
