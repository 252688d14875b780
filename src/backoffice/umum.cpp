#include "backoffice/umum.h"

#include "controls/colors.h"
#include "platform/print.h"
#include "platform/services.h"

namespace kliniva::backoffice {

bool cetakPermukaan(const QImage& permukaan, const QString& judul)
{
    const platform::PrintResult r = platform::printer().print(platform::imageDocument(permukaan, 96.0, judul));
    if (!r.ok)
        platform::messages().show(QStringLiteral("Gagal mencetak: ") + r.error, platform::StyleExclamation,
                                  QStringLiteral("Cetak"));
    return r.ok;
}

bool periksaTabel(QLabel* keterangan, const QString& kurang)
{
    keterangan->setText(kurang);
    keterangan->setVisible(!kurang.isEmpty());
    return kurang.isEmpty();
}

} // namespace kliniva::backoffice
