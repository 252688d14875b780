#include "core/gagaltulis.h"

namespace kliniva::core {

GagalTulis alasanGagalTulis(const char* tempat)
{
    GagalTulis gagal;
    try {
        throw;
    } catch (const DatabaseError& e) {
        gagal.jenis = e.kind();
        gagal.alasan = e.loggedMessage(tempat);
        gagal.kolom = e.columnRefused();
        gagal.sibuk = e.kind() == DatabaseError::Busy && e.summary() == DatabaseError::summaryOf(DatabaseError::Busy);
    } catch (...) {
        static_cast<GagalBaca&>(gagal) = alasanGagalBaca(tempat);
    }
    return gagal;
}

QString judulTidakTersimpan()
{
    return QStringLiteral("Data Tidak Tersimpan");
}

QString pesanTulisSibuk()
{
    return QStringLiteral("Data tidak tersimpan.\r\n\r\n") + DatabaseError::summaryOf(DatabaseError::Busy);
}

bool beritahuBilaSibuk(QObject* jendela, GagalTulis& gagal)
{
    if (!gagal.sibuk)
        return false;
    beritahuSibuk(jendela, gagal, true);
    gagal.diberitahu = true;
    return true;
}

QString alasanTulis(const GagalTulis& gagal, const NamaIsian& isian)
{
    if (gagal.kolom.isEmpty())
        return gagal.alasan;
    for (const auto& [kolom, nama] : isian) {
        if (kolom.compare(gagal.kolom, Qt::CaseInsensitive) != 0)
            continue;
        if (gagal.jenis == DatabaseError::CharacterNotHeld)
            return DatabaseError::characterNotHeldMessage(nama);
        return DatabaseError::tooLongMessage(nama);
    }
    return gagal.alasan;
}

QString pesanGagalTulis(const QString& kata, const GagalTulis& gagal, const NamaIsian& isian)
{
    return kata + QLatin1Char('\n') + alasanTulis(gagal, isian);
}

} // namespace kliniva::core
