#pragma once
// How the counter tables' texts are read as counts: the day's count of the visit and queue
// numbers (FAKTURTRANSAKSI, REGISTRASIPASIENurut) and the count inside an automatic code
// (KODEAUTO). The draws count on from them; the schema step keeps, of a day or kind that
// has several rows, the one whose count is the greatest.

#include <QString>

namespace kliniva::core {

// The count a day's counter text holds: the number it begins with; 0 when it begins with
// none, or with one not above 0, or one too large to count on from.
qint64 hitunganHarian(const QString& nilai);

// The count an automatic code holds ("PSN0000012": 12): the number at the start of its 4th
// to 10th characters; 0 when they hold none.
qint64 hitunganKode(const QString& nilai);

} // namespace kliniva::core
