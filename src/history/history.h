#pragma once
// Visit history and visit report: registration of the two module windows and the
// amount and date rules their cells share.

#include <QDate>
#include <QString>
#include <QVariant>

namespace kliniva::history {

// Registers the visit history under the ribbon key "historytransaksi" and the visit
// report under "laporantransaksi".
void pasangHistory();

// A stored visit date as "dd-MM-yyyy"; empty for no value or an unreadable one.
QString selTanggal(const QVariant& nilai);

// The total cell of the history list: the number the stored text begins with, as plain
// number text ("150.000" gives 150, an empty text 0); empty for no value.
QString selTotal(const QVariant& nilai);

// A fee cell of the report: the number the stored text begins with, rounded to a whole
// number with halves going to the even neighbour, as plain digits; empty for no value.
QString selBiayaBulat(const QVariant& nilai);

// A report total: a whole number with its thousands grouped by commas (1,234,500).
QString teksTotal(double jumlah);

} // namespace kliniva::history
