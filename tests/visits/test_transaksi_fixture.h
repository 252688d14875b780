/*
 * Adds patient rows to the base fixture's database and runs prosesAcara when a test's fixture
 * goes. It also offers two helpers: one clicks a TombolKilau through its "Click" meta-method, and
 * one reads a print page's text items back as lines.
 */
#pragma once
// The visit form's tests on the base fixture's throw-away database.

#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/globals.h"
#include "support/databasefixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>

namespace kliniva::testing {

class TransaksiFixture : public DatabaseFixture {
public:
    using DatabaseFixture::DatabaseFixture;
    // Runs before the base fixture's own destructor, so it acts while the database is still there.
    ~TransaksiFixture() override { prosesAcara(); }

    void pasien(const QString& kode, const QString& nama, const QVariant& lahir = {}, const QVariant& reg = {})
    {
        sql(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama, Alamat, Alergi, LahirTanggal, TanggalRegistrasi) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {kode, nama, QStringLiteral("Jl. Mawar 1"), QStringLiteral("Debu"), lahir, reg});
    }
};

inline void klik(controls::TombolKilau* b)
{
    QMetaObject::invokeMethod(b, "Click");
}

// The texts of a page line by line: each line's items joined by "|".
inline QStringList barisHalaman(const platform::PrintPage& page)
{
    QStringList out;
    double y = -1;
    for (const auto& it : page.items) {
        if (it.kind != platform::PrintItem::Text)
            continue;
        // A new line starts whenever an item's y differs from the last text item's; the isEmpty
        // check makes the first item start one whatever its y. Example: "A" at y 10, "B" at 10 and
        // "C" at 20 give ["A|B", "C"].
        if (out.isEmpty() || it.pos.y() != y) {
            out << it.text;
            y = it.pos.y();
        } else {
            out.last() += QLatin1Char('|') + it.text;
        }
    }
    return out;
}

} // namespace kliniva::testing
