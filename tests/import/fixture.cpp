#include "fixture.h"

#include "core/connection.h"
#include "core/globals.h"
#include "import/importxls.h"
#include "support/workbookuji.h"

#include <QCoreApplication>
#include <QEvent>

namespace kliniva::testing {

ImportFixture::ImportFixture()
{
    db.createSchema();
    core::LokasiDatabase = db.path();
    core::NamaUser.clear();
    core::BukaKoneksi();
    platform::setSpreadsheetOpener(&opener);
    import_::tutupBukuKerja();
    import_::FileExcel().clear();
}

ImportFixture::~ImportFixture()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    import_::tutupBukuKerja();
    platform::setSpreadsheetOpener(nullptr);
    core::TutupKoneksi();
    core::LokasiDatabase.clear();
}

void ImportFixture::sql(const QString& statement, const QVariantList& params)
{
    core::Koneksi().execute(statement, params);
}

QVariant ImportFixture::nilai(const QString& statement, const QVariantList& params)
{
    return core::Koneksi().scalar(statement, params);
}

QStringList ImportFixture::baris(const QString& tabel, const QString& kunci, const QVariant& nilaiKunci,
                                 const QStringList& kolom)
{
    const core::Rows r = core::Koneksi().query(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(kolom.join(QStringLiteral(", ")), tabel, kunci),
        {nilaiKunci});
    QStringList out;
    if (r.empty())
        return out;
    for (int k = 0; k < kolom.size(); ++k) {
        const QVariant v = r.value(0, k);
        out << (v.isNull() ? QStringLiteral("<null>") : v.toString());
    }
    return out;
}

int ImportFixture::jumlah(const QString& tabel)
{
    return nilai(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabel)).toInt();
}

QString ImportFixture::workbook(const QString& namaBerkas, const QString& sheet, const QList<QVariantList>& rows)
{
    return tulisWorkbook(folder.filePath(namaBerkas), sheet, rows);
}

} // namespace kliniva::testing
