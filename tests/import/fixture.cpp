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
    import_::tutupBukuKerja();
    import_::FileExcel().clear();
}

ImportFixture::~ImportFixture()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    import_::tutupBukuKerja();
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

QString ImportFixture::workbook(const QString& namaBerkas, const QString& sheet, const QList<QVariantList>& rows)
{
    return tulisWorkbook(folder.filePath(namaBerkas), sheet, rows);
}

} // namespace kliniva::testing
