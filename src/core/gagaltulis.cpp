/*
 * Turns the exception being handled into a GagalTulis and gives the operator's words for it.
 * alasanGagalTulis fills kind, logged reason and refused column from a DatabaseError; any other
 * exception falls back to alasanGagalBaca. beritahuBilaSibuk hands busy files to beritahuSibuk as
 * a write and marks them told, and alasanTulis names a refused column by the form's caption.
 */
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
        // A Busy failure whose summary is not the standard busy text has words of its own, so it
        // stays not sibuk and is left for the window to tell.
        gagal.sibuk = e.kind() == DatabaseError::Busy && e.summary() == DatabaseError::summaryOf(DatabaseError::Busy);
    } catch (...) {
        // Only the base part is assigned, so kolom stays empty and sibuk false.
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

std::optional<QString> judulIsian(const NamaIsian& isian, const QString& kolom)
{
    for (const auto& [k, nama] : isian)
        if (k.compare(kolom, Qt::CaseInsensitive) == 0)
            return nama;
    return std::nullopt;
}

QString alasanTulis(const GagalTulis& gagal, const NamaIsian& isian)
{
    const std::optional<QString> nama = gagal.kolom.isEmpty() ? std::nullopt : judulIsian(isian, gagal.kolom);
    if (!nama)
        return gagal.alasan;
    // Any other refused column with a caption is told as too long.
    if (gagal.jenis == DatabaseError::CharacterNotHeld)
        return DatabaseError::characterNotHeldMessage(*nama);
    return DatabaseError::tooLongMessage(*nama);
}

QString pesanGagalTulis(const QString& kata, const GagalTulis& gagal, const NamaIsian& isian)
{
    return kata + QLatin1Char('\n') + alasanTulis(gagal, isian);
}

} // namespace kliniva::core
