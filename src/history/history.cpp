#include "history/history.h"

#include "core/angka.h"
#include "core/database.h"
#include "history/ddhistorytransaksi.h"
#include "history/ddhistorytransaksilihat.h"
#include "history/eelaporantransaksi.h"
#include "shell/modul.h"

#include <QLocale>
#include <cmath>

namespace kliniva::history {

namespace {

const QLocale& localeInggris()
{
    static const QLocale l(QLocale::English, QLocale::UnitedStates);
    return l;
}

bool kosong(const QVariant& nilai)
{
    return !nilai.isValid() || nilai.isNull();
}

} // namespace

void pasangHistory()
{
    shell::daftarkanModul(QStringLiteral("historytransaksi"), [] { return new DdHistoryTransaksi; });
    shell::daftarkanModul(QStringLiteral("laporantransaksi"), [] { return new EeLaporanTransaksi; });
}

QString selTanggal(const QVariant& nilai)
{
    if (kosong(nilai))
        return {};
    if (nilai.metaType().id() == QMetaType::QString) {
        // The stored text "yyyy-MM-dd[ HH:mm:ss]" turned round without a date-time
        // conversion, which would look the time zone up for every cell.
        const QString t = nilai.toString();
        auto angka = [&t](qsizetype i) { return t.at(i) >= QLatin1Char('0') && t.at(i) <= QLatin1Char('9'); };
        if ((t.size() == 10 || (t.size() == 19 && t.at(10) == QLatin1Char(' '))) && t.at(4) == QLatin1Char('-') &&
            t.at(7) == QLatin1Char('-') && angka(0) && angka(1) && angka(2) && angka(3) && angka(5) && angka(6) &&
            angka(8) && angka(9)) {
            const QDate d(t.left(4).toInt(), t.mid(5, 2).toInt(), t.mid(8, 2).toInt());
            if (d.isValid()) {
                QString hasil = t.mid(8, 2);
                hasil += QLatin1Char('-');
                hasil += QStringView(t).mid(5, 2);
                hasil += QLatin1Char('-');
                hasil += QStringView(t).left(4);
                return hasil;
            }
        }
    }
    const QDateTime dt = core::fromDbDateTime(nilai);
    return dt.isValid() ? dt.date().toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

QString selTotal(const QVariant& nilai)
{
    if (kosong(nilai))
        return {};
    return core::teksAngka(core::angkaBiaya(nilai.toString()));
}

QString selBiayaBulat(const QVariant& nilai)
{
    if (kosong(nilai))
        return {};
    // nearbyint follows the current rounding mode: to nearest, halves to even.
    return core::teksAngka(std::nearbyint(core::angkaBiaya(nilai.toString())));
}

QString teksTotal(double jumlah)
{
    const double bulat = std::nearbyint(jumlah);
    if (std::abs(bulat) < 9.2e18)
        return localeInggris().toString(qint64(bulat));
    return localeInggris().toString(bulat, 'f', 0);
}

QString teksTanggalPanjang(const QDate& tanggal)
{
    return localeInggris().toString(tanggal, QStringLiteral("dd MMMM yyyy"));
}

} // namespace kliniva::history
