#include "backoffice/umum.h"

#include "controls/colors.h"
#include "core/connection.h"
#include "core/schema.h"
#include "platform/print.h"
#include "platform/services.h"

#include <QMouseEvent>

namespace kliniva::backoffice {

LabelTautan::LabelTautan(const QString& teks, QWidget* parent)
    : QLabel(teks, parent)
{
    setFont(QFont(QStringLiteral("MS Sans Serif"), 10));
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    setAttribute(Qt::WA_NoMousePropagation);
    biru();
    adjustSize();
}

void LabelTautan::biru()
{
    merah_ = false;
    setStyleSheet(QStringLiteral("color: rgb(0, 0, 255); background: transparent;"));
}

void LabelTautan::merah()
{
    merah_ = true;
    setStyleSheet(QStringLiteral("color: rgb(255, 0, 0); background: transparent;"));
}

void LabelTautan::mouseMoveEvent(QMouseEvent* e)
{
    emit dilewati();
    QLabel::mouseMoveEvent(e);
}

void LabelTautan::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit diklik();
    QLabel::mouseReleaseEvent(e);
}

void KelompokTautan::tambah(LabelTautan* l)
{
    tautan_.push_back(l);
    QObject::connect(l, &LabelTautan::dilewati, l, [this, l] {
        BiruSemuaTombol();
        l->merah();
    });
}

void KelompokTautan::BiruSemuaTombol()
{
    for (LabelTautan* l : tautan_)
        l->biru();
}

int px(double twips)
{
    return controls::twipsToPixels(twips);
}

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

bool periksaTabel(QLabel* keterangan, const QString& tabel, const QStringList& kolom)
{
    const QString kurang = core::pesanKekuranganTabel(core::Koneksi(), tabel, kolom);
    keterangan->setText(kurang);
    keterangan->setVisible(!kurang.isEmpty());
    return kurang.isEmpty();
}

} // namespace kliniva::backoffice
