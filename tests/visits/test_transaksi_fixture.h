#pragma once
// The visit form's tests: a throw-away database with its tables, every desktop seam and
// the printer replaced by recording doubles.

#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/globals.h"
#include "platform/doubles.h"
#include "platform/print.h"
#include "support/testdb.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>

namespace kliniva::testing {

class TransaksiFixture {
public:
    TransaksiFixture()
    {
        db.createSchema();
        core::LokasiDatabase = db.path();
        core::NamaUser.clear();
        core::ModeAutoKode.clear();
        core::BukaKoneksi();
        platform::setPrinter(&printer);
    }
    ~TransaksiFixture()
    {
        proses();
        platform::setPrinter(nullptr);
        core::NamaUser.clear();
        core::ModeAutoKode.clear();
        core::TutupKoneksi();
        core::LokasiDatabase.clear();
    }

    void sql(const QString& s, const QVariantList& p = {}) { core::Koneksi().execute(s, p); }
    QVariant nilai(const QString& s, const QVariantList& p = {}) { return core::Koneksi().scalar(s, p); }
    int hitung(const QString& tabel) { return nilai(QStringLiteral("SELECT COUNT(*) FROM ") + tabel).toInt(); }

    void pasien(const QString& kode, const QString& nama, const QVariant& lahir = {}, const QVariant& reg = {})
    {
        sql(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama, Alamat, Alergi, LahirTanggal, TanggalRegistrasi) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {kode, nama, QStringLiteral("Jl. Mawar 1"), QStringLiteral("Debu"), lahir, reg});
    }

    QStringList pesan() const
    {
        QStringList out;
        for (const auto& m : platform.messages.shown)
            out << m.text;
        return out;
    }

    static void proses()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    platform::testing::ScopedPlatform platform;
    platform::RecordingPrinter printer;
    TempDatabase db;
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
