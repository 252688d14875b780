#include "support/databasefixture.h"

#include "core/connection.h"
#include "core/globals.h"

#include <QCoreApplication>
#include <QEvent>

namespace kliniva::testing {

DatabaseFixture::DatabaseFixture(bool schema)
{
    if (schema)
        db.createSchema();
    // The throw-away database is the embedded file.
    core::identitas.JenisDatabase = QStringLiteral("access");
    core::LokasiDatabase = db.path();
    core::NamaUser.clear();
    core::ModeAutoKode.clear();
    core::BukaKoneksi();
    platform::setPrinter(&printer);
    platform::setSpreadsheetOpener(&opener);
}

DatabaseFixture::~DatabaseFixture()
{
    platform::setPrinter(nullptr);
    platform::setSpreadsheetOpener(nullptr);
    core::NamaUser.clear();
    core::ModeAutoKode.clear();
    core::TutupKoneksi();
    core::LokasiDatabase.clear();
}

void DatabaseFixture::sql(const QString& statement, const QVariantList& params)
{
    core::Koneksi().execute(statement, params);
}

QVariant DatabaseFixture::nilai(const QString& statement, const QVariantList& params)
{
    return core::Koneksi().scalar(statement, params);
}

qint64 DatabaseFixture::hitung(const QString& tabel)
{
    return nilai(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabel)).toLongLong();
}

QStringList DatabaseFixture::pesan() const
{
    QStringList out;
    for (const auto& m : platform.messages.shown)
        out << m.text;
    return out;
}

void prosesAcara()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

} // namespace kliniva::testing
