#include "visits/cctransaksi_pasien.h"

#include "visits/pasienbaru.h"
#include "visits/pemilihpasien.h"

namespace kliniva::visits {

void bukaPemilihPasienTransaksi(QLineEdit* kotakNomor)
{
    PemilihPasien::buka(kotakNomor, QStringLiteral("CcTransaksiPasien"));
}

void bukaPasienBaruTransaksi(QWidget* form, std::function<void(const QString&)> terimaNomor,
                             std::function<void(bool)> sesudahTutup)
{
    PenerimaPasienBaru p;
    p.meja = form;
    p.terimaNomor = std::move(terimaNomor);
    p.sesudahTutup = std::move(sesudahTutup);
    PasienBaru::buka(SalinanPasienBaru::Transaksi, std::move(p));
}

} // namespace kliniva::visits
