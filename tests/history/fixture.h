#pragma once
// Visit rows in the base fixture's throw-away database.

#include "support/databasefixture.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kliniva::controls {
class TombolKilau;
}

namespace kliniva::testing {

// One visit row; an invalid QVariant leaves its column empty (NULL).
struct Kunjungan {
    QVariant faktur;
    QVariant tanggal; // QDate or QDateTime
    QVariant pasienKode = QStringLiteral("PSN0000001");
    QVariant pasienNama = QStringLiteral("Ani");
    QVariant pemeriksaanNama = QStringLiteral("Tensi");
    QVariant pemeriksaanBiaya = QStringLiteral("10000");
    QVariant diagnosisNama = QStringLiteral("Flu");
    QVariant diagnosisBiaya = QStringLiteral("20000");
    QVariant tindakanNama = QStringLiteral("Suntik");
    QVariant tindakanBiaya = QStringLiteral("30000");
    QVariant layananNama = QStringLiteral("Vitamin");
    QVariant layananBiaya = QStringLiteral("5000");
    QVariant totalBiaya = QStringLiteral("65000");
    QVariant keterangan;
    QVariant foto[4];
};

class HistoryFixture : public DatabaseFixture {
public:
    using DatabaseFixture::DatabaseFixture;

    void kunjungan(const Kunjungan& k);
    // A visit with the default values, numbered and dated as given.
    void kunjungan(const QString& faktur, const QVariant& tanggal);
    // The visit's cash-book income row, written by the operator `nama`.
    void kas(const QString& faktur, const QString& nama);
    void operatorBaru(const QString& nama);
    void header(const QStringList& nilai13);
};

// A small JPEG picture of one colour.
QByteArray jpeg(const QColor& warna, int lebar = 16, int tinggi = 12);

void klik(controls::TombolKilau* b);

// The texts of one printed page, in order.
QStringList teksHalaman(const platform::PrintPage& p);

} // namespace kliniva::testing
