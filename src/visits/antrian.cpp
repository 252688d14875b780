/*
 * Queue helpers over the queue store: numbers come from the shared number draw, reads report
 * failure to the operator, and writes let store errors reach the caller.
 */
#include "visits/antrian.h"

#include "core/database.h"
#include "core/gagalbaca.h"
#include "platform/jalankandiam.h"
#include "platform/karakter.h"
#include "stores/antrian.h"
#include "visits/nomor.h"

namespace kliniva::visits {

// ---- numbers ------------------------------------------------------------------------

QString ambilNomorAntrian(const QDate& hari)
{
    try {
        return ambilNomor(JenisNomor::Antrian, hari);
    } catch (const core::DatabaseError&) {
        throw;
    } catch (...) {
        // Any other exception becomes DatabaseError of kind Other, with platform::alasanGagal() as
        // its reason, so callers catch one type; a DatabaseError is rethrown as is and keeps its
        // kind.
        throw core::DatabaseError(core::DatabaseError::Other, platform::alasanGagal());
    }
}

// ---- queue rows ---------------------------------------------------------------------

QVector<BarisAntrian> bacaAntrian(const QDate& hari, const QString& status, QObject* jendela)
{
    QVector<BarisAntrian> antri;
    // When the read fails, the lambda never assigns, so `antri` stays empty.
    core::bacaAtauBeritahu(jendela, "bacaAntrian", [&] { antri = stores::antrian::bacaHari(hari, status); });
    return antri;
}

void simpanAntrian(const QDate& hari, const QDateTime& waktu, const QString& nomorRegistrasi,
                   const QString& nomorRekamMedis, const QString& nama, const QString& alamat)
{
    // New rows start with status "belum" (waiting).
    stores::antrian::tambah({hari, waktu, nomorRegistrasi, nomorRekamMedis,
                             platform::awalKarakter(nama, core::kTextLimit),
                             platform::awalKarakter(alamat, core::kTextLimit), QStringLiteral("belum")});
}

bool panggilAntrian(const QDate& hari, const QString& nomorRegistrasi, BarisAntrian* dipanggil)
{
    const std::optional<BarisAntrian> b = stores::antrian::panggil(hari, nomorRegistrasi);
    if (!b)
        return false;
    // `dipanggil` may be null when only the yes/no answer is wanted.
    if (dipanggil)
        *dipanggil = *b;
    return true;
}

bool hapusAntrian(const QString& nomorRegistrasi)
{
    return stores::antrian::hapusSatu(nomorRegistrasi) > 0;
}

QStringList selAntrian(const BarisAntrian& b)
{
    const QString reg = b.nomorRegistrasi.trimmed();
    // Trimming first keeps trailing spaces out of the ANTRI cell: "…-0012 " gives "012".
    return {reg.right(3), reg, b.nomorRekamMedis, b.nama, b.alamat};
}

} // namespace kliniva::visits
