/*
 * Runs the visit report's and the cash book's statements, which the stores build, through the
 * current connection in one forEach each, handing every row to the caller's callback.
 */
#include "support/bacasekaligus.h"

#include "core/connection.h"

namespace kliniva::testing {

void laporanSekaligus(const QDate& mulai, const QDate& sampai, const QString& operatorKas,
                      const stores::kunjungan::PerBaris& perBaris)
{
    const stores::Perintah q = stores::kunjungan::perintahLaporan(mulai, sampai, operatorKas);
    core::Koneksi().forEach(q.sql, q.params, perBaris);
}

void periodeSekaligus(const stores::kas::Periode& p, const stores::daftar::PerBaris& perBaris)
{
    const stores::Perintah q = stores::kas::perintahPeriode(p);
    core::Koneksi().forEach(q.sql, q.params, perBaris);
}

} // namespace kliniva::testing
