#pragma once
// A cash book in the base fixture's throw-away database, and helpers to read printed pages.

#include "cashbook/kasumum.h"
#include "support/databasefixture.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kliniva::testing {

class KasFixture : public DatabaseFixture {
public:
    using DatabaseFixture::DatabaseFixture;

    // Adds a KAS row; an invalid QVariant leaves the column empty (NULL).
    void kas(const QVariant& faktur, const QDateTime& tanggal, const QVariant& masuk, const QVariant& keluar,
             const QVariant& keterangan = QStringLiteral("ket"), const QVariant& operatorKas = QStringLiteral("ANI"),
             const QVariant& arah = QStringLiteral("Pemasukan"));
    // KAS rows "A", "B", ... on `tanggal`, each of its income and expense (an invalid QVariant:
    // NULL), an expense where one is given (neither empty nor "0").
    void kasBaris(const QDateTime& tanggal, const QList<QVariantList>& baris);
    // An operator with the three cash rights as given (invalid QVariant: NULL).
    void operatorKas(const QString& nama, const QVariant& a, const QVariant& b, const QVariant& c);
    void header(const QStringList& kepala, const QStringList& kaki);
    QDate hariIni() const { return platform.clock.current.date(); }
};

// The cells of column `kolom` of a cash list, row by row.
QStringList kolomKas(const cashbook::ModelKas& model, int kolom);
// The lines of a printed page, top to bottom; the items of a line joined by "|".
QStringList barisHalaman(const platform::PrintPage& page);
// The print column (counted from 1) at which an item stands.
int kolomItem(const platform::PrintItem& item);

} // namespace kliniva::testing
