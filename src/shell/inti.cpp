#include "shell/inti.h"

#include "core/connection.h"
#include "core/globals.h"

#include <QLocale>

namespace kliniva::shell::inti {

void cekRegionalSetting()
{
}

void paksaRegionalInggris()
{
}

void bacaAutoKode()
{
    try {
        const QVariant v = core::Koneksi().scalar(
            QStringLiteral("SELECT Nilai1 FROM PENGATURAN WHERE Jenis = ?"), {QStringLiteral("AutoKode")});
        core::ModeAutoKode = v.toString().trimmed();
    } catch (...) {
        core::ModeAutoKode.clear();
    }
}

QString formatHariTanggalJam(const QDateTime& waktu)
{
    static const char* const hari[] = {"Senin", "Selasa", "Rabu", "Kamis", "Jumat", "Sabtu", "Minggu"};
    const int d = waktu.date().dayOfWeek();
    return QString::fromLatin1(hari[(d >= 1 && d <= 7) ? d - 1 : 0]) + QStringLiteral("  ")
        + waktu.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral("  ")
        + waktu.toString(QStringLiteral("HH:mm"));
}

} // namespace kliniva::shell::inti
