#pragma once
// The core routines the shell calls during sign-in, ribbon building and the clock.

#include <QDateTime>
#include <QString>

namespace kliniva::shell::inti {

void cekRegionalSetting();
void paksaRegionalInggris();
// Reads the trimmed Nilai1 of the settings row "AutoKode" into ModeAutoKode. Shows
// nothing; an unopened connection or a missing row leaves ModeAutoKode as it was.
void bacaAutoKode();
QString formatHariTanggalJam(const QDateTime& waktu);

} // namespace kliniva::shell::inti
