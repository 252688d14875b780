/*
 * Registers the two module windows and turns stored values into the texts their cells show. The
 * date and fee converters first try a fast path for plain stored text and otherwise fall back to
 * full parsing.
 */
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
    // The locale is built once and groups thousands with commas.
    static const QLocale l(QLocale::English, QLocale::UnitedStates);
    return l;
}

bool kosong(const QVariant& nilai)
{
    // Treats both a missing value and a null database value as having no value.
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
    // The fast path takes only ten characters, or nineteen with a space at position 10, with
    // dashes at 4 and 7 and digits in the year, month and day positions.
    if (nilai.metaType().id() == QMetaType::QString) {
        // The stored text "yyyy-MM-dd[ HH:mm:ss]" turned round without a date-time
        // conversion, which would look the time zone up for every cell.
        const QString t = nilai.toString();
        auto angka = [&t](qsizetype i) { return t.at(i) >= QLatin1Char('0') && t.at(i) <= QLatin1Char('9'); };
        if ((t.size() == 10 || (t.size() == 19 && t.at(10) == QLatin1Char(' '))) && t.at(4) == QLatin1Char('-') &&
            t.at(7) == QLatin1Char('-') && angka(0) && angka(1) && angka(2) && angka(3) && angka(5) && angka(6) &&
            angka(8) && angka(9)) {
            const auto digit = [&t](qsizetype i) { return t.at(i).unicode() - '0'; };
            const int tahun = digit(0) * 1000 + digit(1) * 100 + digit(2) * 10 + digit(3);
            // A day that does not exist leaves the fast path and goes to fromDbDateTime, which
            // decides whether the value is readable.
            if (QDate::isValid(tahun, digit(5) * 10 + digit(6), digit(8) * 10 + digit(9))) {
                // "dd-MM-yyyy" from the digits in place.
                static constexpr int kDari[10] = {8, 9, -1, 5, 6, -1, 0, 1, 2, 3};
                QString hasil(10, Qt::Uninitialized);
                QChar* ke = hasil.data();
                for (int i = 0; i < 10; ++i)
                    ke[i] = kDari[i] < 0 ? QLatin1Char('-') : t.at(kDari[i]);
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
    // A stored fee that is a plain whole number reads back as it is.
    if (nilai.metaType().id() == QMetaType::QString) {
        const QString t = nilai.toString();
        const qsizetype n = t.size();
        // Only 1 to 15 digits with no leading zero count as plain, except a single "0". A text
        // such as "007", a sign or a decimal point goes through the numeric path instead.
        bool polos = n > 0 && n <= 15 && (n == 1 || t.at(0) != QLatin1Char('0'));
        for (qsizetype i = 0; polos && i < n; ++i)
            polos = t.at(i) >= QLatin1Char('0') && t.at(i) <= QLatin1Char('9');
        if (polos)
            return t;
    }
    // nearbyint follows the current rounding mode: to nearest, halves to even.
    return core::teksAngka(std::nearbyint(core::angkaBiaya(nilai.toString())));
}

QString teksTotal(double jumlah)
{
    const double bulat = std::nearbyint(jumlah);
    // A value below 9.2e18 fits a qint64 and is grouped from that integer, so 1234500.4 becomes
    // "1,234,500". Larger values are formatted from the double with no decimals.
    if (std::abs(bulat) < 9.2e18)
        return localeInggris().toString(qint64(bulat));
    return localeInggris().toString(bulat, 'f', 0);
}

} // namespace kliniva::history
