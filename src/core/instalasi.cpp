#include "core/instalasi.h"

#include "core/connection.h"
#include "core/globals.h"
#include "core/sqlcipherdatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <optional>

namespace kliniva::core {

namespace {

// Makes the folder and those above it that are missing, each readable by its owner only;
// folders that exist already are left as they are. Returns the folders made, the deepest
// last; nothing when the folder could not be made (what was made is removed again).
std::optional<QStringList> buatFolder(const QString& folder)
{
    QStringList missing;
    for (QString f = QDir::cleanPath(folder); !QFileInfo::exists(f); f = QFileInfo(f).absolutePath()) {
        missing.prepend(f);
        if (QFileInfo(f).absolutePath() == f)
            break;
    }
    QStringList made;
    for (const QString& f : std::as_const(missing)) {
        if (!QDir().mkdir(f)
            || !QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
            for (qsizetype i = made.size() - 1; i >= 0; --i)
                QDir().rmdir(made[i]);
            return std::nullopt;
        }
        made << f;
    }
    return made;
}

// Why the step refuses a password setting that cannot serve, for the person who runs it.
QString alasanSettingDitolak(const SettingPassword& setting, const QString& conf)
{
    switch (setting.keadaan) {
    case SettingPassword::Kosong:
        return QStringLiteral("%1: the password after \"Password=\" is empty. Write the database password there, "
                              "or remove the file to have a new password made; nothing changed.")
            .arg(conf);
    case SettingPassword::DiLuarBagian:
        return QStringLiteral("%1, line %2: a \"Password=\" line %3, not in the [Database] section, so no "
                              "password is set there. Move the line under [Database]; nothing changed.")
            .arg(conf)
            .arg(setting.baris)
            .arg(setting.bagian.isEmpty() ? QStringLiteral("before any section")
                                          : QStringLiteral("in the [%1] section").arg(setting.bagian));
    case SettingPassword::TanpaPassword:
        return QStringLiteral("%1 gives no database password: there is no \"Password=...\" line in its [Database] "
                              "section. Write the database password there, or remove the file to have a new "
                              "password made; nothing changed.")
            .arg(conf);
    case SettingPassword::BukanTeks:
        return QStringLiteral("%1 is not plain text (saved as UTF-16, or it holds zero bytes), so no password can be "
                              "read from it. Save it again as UTF-8 text; nothing changed.")
            .arg(conf);
    case SettingPassword::TakTerbaca:
        return QStringLiteral("cannot read %1; nothing changed.").arg(conf);
    case SettingPassword::LinkRusak:
        if (setting.putaran)
            return QStringLiteral("%1 is a link that loops (it leads round to itself, never to a file), so no password "
                                  "can be read from it. Point it at the right kliniva.conf; the link is left as it "
                                  "is and nothing changed.")
                .arg(conf);
        return QStringLiteral("%1 is a link to %2, which does not exist (a share that is not mounted?), so no "
                              "password can be read from it. Mount or restore %2; the link is left as it is and "
                              "nothing changed.")
            .arg(conf, setting.tujuan);
    case SettingPassword::Folder:
        return QStringLiteral("%1 is a folder, not a file; nothing changed.").arg(conf);
    case SettingPassword::TerlaluBesar:
        return QStringLiteral("%1 is %2 bytes, larger than a kliniva.conf is read (%3 bytes at most), so it is no "
                              "password setting. Put the right kliniva.conf in its place; nothing changed.")
            .arg(conf)
            .arg(setting.ukuran)
            .arg(batasSettingPassword);
    case SettingPassword::TidakAda:
    case SettingPassword::Ada:
        break;
    }
    return {};
}

void hapusFolder(const QStringList& made)
{
    for (qsizetype i = made.size() - 1; i >= 0; --i)
        QDir().rmdir(made[i]);
}

} // namespace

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
    // Where kliniva.conf is there, the new file is keyed with its password or not made at all:
    // never with the built-in default in place of a password it fails to give.
    const SettingPassword setting = bacaSettingPassword(passwordSettingPath());
    if (!setting.dapatDipakai()) {
        h.pesan = alasanSettingDitolak(setting, passwordSettingPath());
        return h;
    }
    const QString path = QFileInfo(pathAsGiven).absoluteFilePath();
    const QFileInfo fi(path);
    if (fi.exists()) {
        // A file that is there already (another desk's, on a shared folder) is only named in
        // database.ini: its content, its password, its mode and its folder's stay as they are.
        if (!fi.isFile()) {
            h.pesan = QStringLiteral("%1 is not a file; nothing changed.").arg(path);
            return h;
        }
        LokasiDatabase = path;
        SimpanLokasiDatabase();
        if (!QFileInfo::exists(lokasiIniPath())) {
            h.pesan = QStringLiteral("cannot write %1").arg(lokasiIniPath());
            return h;
        }
        h.status = HasilInstalasi::Dicatat;
        h.pesan = QStringLiteral("Existing database recorded in database.ini: %1 (the file, its password and the "
                                 "access rights of the file and its folder are unchanged).")
                      .arg(path);
        try {
            SqlCipherDatabase db;
            db.open(path, configuredPassword());
        } catch (const DatabaseError& e) {
            h.pesan += QStringLiteral("\nWarning: it does not open here (%1). A database opens only with the "
                                      "kliniva.conf it was made with: put that one beside the program.")
                           .arg(e.detail());
        }
        return h;
    }
    const std::optional<QStringList> made = buatFolder(fi.absolutePath());
    if (!made) {
        h.pesan = QStringLiteral("cannot make the folder %1").arg(fi.absolutePath());
        return h;
    }
    // A database of its own gets a password of its own; a password set beforehand is kept.
    // Only where nothing at all is named kliniva.conf: a link is never replaced.
    const bool newPassword = setting.keadaan == SettingPassword::TidakAda;
    if (newPassword && !saveConfiguredPassword(passwordAcak())) {
        QFile::remove(passwordSettingPath());
        hapusFolder(*made);
        h.pesan = QStringLiteral("cannot write %1").arg(passwordSettingPath());
        return h;
    }
    try {
        SqlCipherDatabase::create(path, configuredPassword());
    } catch (const DatabaseError& e) {
        if (newPassword)
            QFile::remove(passwordSettingPath());
        hapusFolder(*made);
        // The person who runs the step reads the engine's own text as well.
        h.pesan = QString::fromUtf8(e.what());
        return h;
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
