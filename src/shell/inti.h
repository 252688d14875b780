#pragma once
// The core routines the shell calls during sign-in, ribbon building and the clock.

#include <QDateTime>
#include <QString>

class QObject;

namespace kliniva::shell::inti {

void cekRegionalSetting();
void paksaRegionalInggris();
// Reads the trimmed Nilai1 of the settings row "AutoKode" into ModeAutoKode; a missing row,
// or a file whose tables are not made yet, leaves ModeAutoKode as it was. A row that cannot
// be read leaves it too, and is told as core/gagalbaca.h says (`pemilik`: the main window).
void bacaAutoKode(QObject* pemilik);
QString formatHariTanggalJam(const QDateTime& waktu);

} // namespace kliniva::shell::inti
