/*
 * Tests whether the chosen database can be used and turns each failure into what the operator
 * reads. TesKon opens the connection. A busy file gets the common busy notice and no restart. Any
 * other failure is logged and shown through PesanKoneksiGagal, which restarts the program and ends
 * this process once the box is answered. tesSkema does the same for making the tables, with
 * pesanSkemaGagal. pesanGagalBuka picks its text by the error kind and by what lies at the path,
 * using folderTertutup to name a folder that cannot be entered.
 */
#include "core/teskon.h"

#include "core/connection.h"
#include "core/database.h"
#include "core/gagalbaca.h"
#include "core/globals.h"
#include "core/schema.h"
#include "core/startup.h"
#include "platform/jalankandiam.h"
#include "platform/services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace kliniva::core {

// An empty `pesan` shows the general text; either way every answer of the box ends in a restart.
void PesanKoneksiGagal(const QString& pesan)
{
    platform::messages().show(
        pesan.isEmpty() ? QStringLiteral("Lokasi database yang anda pilih tidak bisa diakses, koneksi gagal !         ")
                        : pesan,
        platform::StyleExclamation, QStringLiteral("Koneksi Gagal"), [](int) {
            // The new process is started before this one ends with code 0.
            platform::process().restartSelf();
            platform::process().endNow(0);
        });
}

namespace {

// The folder on the way to `path` that this user may not enter (the system refuses to look
// into it); empty when the path can be reached or fails for another reason.
QString folderTertutup(const QString& path)
{
    // Only a refusal counts: a path that fails to stat for another reason, such as ENOENT for a
    // missing file, is not refused.
    auto ditolak = [](const QString& p) {
        struct stat sb {};
        return ::stat(QFile::encodeName(p).constData(), &sb) != 0 && (errno == EACCES || errno == EPERM);
    };
    // Made absolute and clean so the split below yields plain names, e.g. "/data/../srv/x.mdb"
    // becomes "/srv/x.mdb".
    const QString target = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (!ditolak(target))
        return {};
    // From the root down: the first name that cannot be looked up lies in the folder refused.
    QString folder = QStringLiteral("/");
    // For "/srv/klinik/db.mdb" with "/srv/klinik" not enterable, "/srv/klinik" itself still stats
    // but "/srv/klinik/db.mdb" is refused, so "/srv/klinik" is returned.
    for (const QString& name : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // Avoids a doubled slash after the root: "/" + "srv" gives "/srv".
        const QString next = folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
        if (ditolak(next))
            return folder;
        folder = next;
    }
    return {};
}

} // namespace

QString pesanGagalBuka(const DatabaseError& e, const QString& path)
{
    // Checked first: a password setting that cannot serve explains the failure whatever its kind
    // or path.
    const SettingPassword setting = bacaSettingPassword(passwordSettingPath());
    if (!setting.dapatDipakai())
        return pesanSettingPassword(setting, passwordSettingPath());
    // No path at all: the location dialog itself is the notice.
    if (path.trimmed().isEmpty())
        return {};
    const QString nama = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    if (e.kind() == DatabaseError::PermissionDenied) {
        const QString folder = folderTertutup(path);
        if (!folder.isEmpty())
            return QStringLiteral("Folder database tidak boleh dibuka oleh pengguna komputer ini:\r\n%1\r\n\r\n"
                                  "File database %2 tidak dapat dicapai. Minta pengelola komputer memberi izin "
                                  "membuka folder itu (serta membaca dan menulis file database di dalamnya), atau "
                                  "pilih lokasi database yang lain.")
                .arg(QDir::toNativeSeparators(folder), nama);
        return QStringLiteral("File database tidak boleh dibaca oleh pengguna komputer ini:\r\n%1\r\n\r\n"
                              "Minta pengelola komputer memberi izin membaca dan menulis file itu (dan foldernya), "
                              "atau pilih lokasi database yang lain.")
            .arg(nama);
    }
    if (e.kind() != DatabaseError::OpenFailed)
        return {};
    const QFileInfo fi(path);
    if (fi.isDir())
        return QStringLiteral("Lokasi database ini sebuah folder, bukan file:\r\n%1\r\n\r\n"
                              "Pilih file database (*.mdb) di dalam folder itu, bukan foldernya.")
            .arg(nama);
    // Tested before the general file case below, which an empty file would also match.
    if (fi.isFile() && fi.size() == 0)
        return QStringLiteral("File database ini kosong (0 byte), tidak berisi data apa pun:\r\n%1\r\n\r\n"
                              "File itu bukan database; mungkin penyalinannya terputus. Pilih file database yang "
                              "benar.")
            .arg(nama);
    if (fi.isFile())
        return QStringLiteral("File ini tidak dapat dibuka sebagai database:\r\n%1\r\n\r\n"
                              "Isinya rusak, file itu bukan database program ini, atau database itu dibuat dengan "
                              "password lain (kliniva.conf di komputer tempat database itu dibuat). Pilih file "
                              "database yang benar.")
            .arg(nama);
    // Nothing at the path: empty, so the general text is shown.
    return {};
}

bool TesKon()
{
    try {
        BukaKoneksi();
        return true;
    } catch (const DatabaseError& e) {
        // Busy is not a bad location, so nothing restarts and the caller may try again.
        if (e.kind() == DatabaseError::Busy) {
            // Another desk holds the file just now: it is no bad file. Told as every action
            // tells a busy file; the dialog stays, and its Ok tries again.
            beritahuGagalBaca(nullptr, alasanGagalBaca("TesKon"));
            return false;
        }
        platform::catatGagal("TesKon", QString::fromUtf8(e.what()));
        // An empty result from pesanGagalBuka falls back to the general text.
        PesanKoneksiGagal(pesanGagalBuka(e, LokasiDatabase));
        return false;
    } catch (...) {
        platform::catatGagal("TesKon", platform::alasanGagal());
        PesanKoneksiGagal();
        return false;
    }
}

bool tesSkema()
{
    try {
        buatSkema();
        return true;
    } catch (const DatabaseError& e) {
        platform::catatGagal("tesSkema", QString::fromUtf8(e.what()));
        // The message is built now, while Koneksi still names the database that failed, and
        // captured by value for the later callback.
        tampilkanGagal(e.kind(), [pesan = pesanSkemaGagal(e, Koneksi().target())] { PesanKoneksiGagal(pesan); });
        return false;
    }
}

} // namespace kliniva::core
