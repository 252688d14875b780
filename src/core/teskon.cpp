#include "core/teskon.h"

#include "core/connection.h"
#include "core/database.h"
#include "core/globals.h"
#include "platform/jalankandiam.h"
#include "platform/services.h"

#include <QDir>
#include <QFileInfo>

namespace kliniva::core {

void PesanKoneksiGagal(const QString& pesan)
{
    platform::messages().show(
        pesan.isEmpty() ? QStringLiteral("Lokasi database yang anda pilih tidak bisa diakses, koneksi gagal !         ")
                        : pesan,
        platform::StyleExclamation, QStringLiteral("Koneksi Gagal"), [](int) {
            platform::process().restartSelf();
            platform::process().endNow(0);
        });
}

QString pesanGagalBuka(const DatabaseError& e, const QString& path)
{
    const SettingPassword setting = bacaSettingPassword(passwordSettingPath());
    if (!setting.dapatDipakai())
        return pesanSettingPassword(setting, passwordSettingPath());
    const QString nama = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    if (e.kind() == DatabaseError::PermissionDenied)
        return QStringLiteral("File database tidak boleh dibaca oleh pengguna komputer ini:\r\n%1\r\n\r\n"
                              "Minta pengelola komputer memberi izin membaca dan menulis file itu (dan foldernya), "
                              "atau pilih lokasi database yang lain.")
            .arg(nama);
    const QFileInfo fi(path);
    if (e.kind() == DatabaseError::OpenFailed && !path.trimmed().isEmpty() && fi.isFile() && fi.size() > 0)
        return QStringLiteral("File ini tidak dapat dibuka sebagai database:\r\n%1\r\n\r\n"
                              "Isinya rusak, file itu bukan database program ini, atau database itu dibuat dengan "
                              "password lain (kliniva.conf di komputer tempat database itu dibuat). Pilih file "
                              "database yang benar.")
            .arg(nama);
    return {};
}

bool TesKon()
{
    try {
        BukaKoneksi();
        return true;
    } catch (const DatabaseError& e) {
        platform::catatGagal("TesKon", QString::fromUtf8(e.what()));
        PesanKoneksiGagal(pesanGagalBuka(e, LokasiDatabase));
        return false;
    } catch (...) {
        platform::catatGagal("TesKon", platform::alasanGagal());
        PesanKoneksiGagal();
        return false;
    }
}

} // namespace kliniva::core
