#pragma once
// Whole reads of a period for the tests: the visit report's and the cash book's rows in one
// statement each, the store's own (the windows read them a part at a time).

#include "stores/kas.h"
#include "stores/kunjungan.h"

#include <QDate>
#include <QString>

namespace kliniva::testing {

// The visit report's rows of a period and operator, as stores::kunjungan::laporanSebagian
// hands them on but at once and without their position.
void laporanSekaligus(const QDate& mulai, const QDate& sampai, const QString& operatorKas,
                      const stores::kunjungan::PerBaris& perBaris);

// The cash book's rows of a period, as stores::kas::bacaPeriodeSebagian hands them on but
// at once and without their position.
void periodeSekaligus(const stores::kas::Periode& p, const stores::daftar::PerBaris& perBaris);

} // namespace kliniva::testing
