#pragma once
// The core routines the shell calls during sign-in, ribbon building and the clock.

#include <QDateTime>
#include <QString>

namespace kliniva::shell::inti {

void cekRegionalSetting();
void paksaRegionalInggris();
void bacaAutoKode();
QString formatHariTanggalJam(const QDateTime& waktu);

} // namespace kliniva::shell::inti
