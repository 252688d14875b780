/*
 * Reads counter texts as counts, giving 0 when they hold none.
 */
#include "core/hitungan.h"

#include "core/angka.h"

namespace kliniva::core {

qint64 hitunganHarian(const QString& nilai)
{
    const double n = angkaAwal(nilai);
    return n > 0 && n < 9e15 ? qint64(n) : 0;
}

qint64 hitunganKode(const QString& nilai)
{
    // The 4th to 10th characters: "PSN0000012" gives "0000012", read as 12.
    const double n = angkaAwal(nilai.mid(3, 7));
    if (!(n > 0) || n > 9e15)
        return 0;
    return qint64(n);
}

} // namespace kliniva::core
