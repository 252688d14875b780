#include "backoffice/umum.h"

#include "controls/colors.h"
#include "platform/print.h"
#include "platform/services.h"

namespace kliniva::backoffice {

void letakkan(QWidget* w, double kiri, double atas, double lebar, double tinggi)
{
    w->move(px(kiri), px(atas));
    if (lebar >= 0 && tinggi >= 0)
        w->resize(px(lebar), px(tinggi));
}

QLabel* labelDesain(QWidget* induk, const QString& teks, const QString& huruf, double ukuran, bool tebal,
                    const QColor& warna, double kiri, double atas)
{
    auto* l = new QLabel(teks, induk);
    QFont f(huruf);
    f.setPointSizeF(ukuran);
    f.setBold(tebal);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(warna.name()));
    l->setAttribute(Qt::WA_NoMousePropagation);
    l->adjustSize();
    letakkan(l, kiri, atas);
    return l;
}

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
