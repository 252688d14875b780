/*
 * Builds the barcode label window: a code field, and six Cetak buttons each paired with a picture
 * box sized from kUkuran. Every text change redraws the field's text into all six boxes through
 * GambarBarcode, so each box always holds the current code. Button n prints only box n:
 * permukaanCetak copies it onto a fixed white surface, which is handed to cetakPermukaan.
 */
#include "backoffice/frmbarcode.h"

#include "backoffice/drawbar.h"
#include "backoffice/umum.h"
#include "controls/penata.h"
#include "controls/tombolkilau.h"
#include "shell/aaaatheme.h"
#include "shell/modul.h"

#include <QLineEdit>
#include <QPainter>

namespace kliniva::backoffice {

namespace {

// One size row: the Cetak button's top, and its box's top and height. In each row the box starts
// 240 below the button.
struct Ukuran {
    double atasTombol;
    double atasKotak;
    double tinggiKotak;
};

// Box heights rise from 500 to 1000. lebarModul derives the narrow module width from the height,
// so taller boxes draw wider symbols.
const Ukuran kUkuran[6] = {
    {1560, 1800, 500}, {2400, 2640, 600}, {3360, 3600, 700},
    {4440, 4680, 850}, {5640, 5880, 900}, {6960, 7200, 1000},
};

} // namespace

FrmBarcode::FrmBarcode(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmBarcode"));
    resize(px(13605), px(9300));
    shell::TerapkanTemaForm(this, shell::JenisTema::Modul);

    controls::Penata t(this);
    t.labelMenahanMouse = true;
    t.hurufLabel = controls::huruf(QStringLiteral("MS Sans Serif"), 9.75);
    t.hurufIsian = controls::huruf(QStringLiteral("MS Sans Serif"), 12);
    t.hurufTombol = QFont(QStringLiteral("Tahoma"), 9);
    t.label(QStringLiteral("Isikan kode yang akan dibuat label barcodenya, lalu klik Cetak pada ukuran Barcode "
                           "yang dikehendaki"),
            240, 120, QColor(0, 0, 255));
    t.label(QStringLiteral("Nomor Barcode"), 240, 840, palette().color(QPalette::WindowText));

    controls::Penata kode = t;
    kode.batasTeks = 23;
    text1_ = kode.isian(QString(), 1800, 840, 3735, 420);
    text1_->setAlignment(Qt::AlignCenter);

    // Capturing i by value binds button i to box i + 1.
    for (int i = 0; i < 6; ++i) {
        cetak_[size_t(i)] = t.tombol(QString(), QStringLiteral("Cetak"), 1800, kUkuran[i].atasTombol, 1095, 255);
        auto* k = new KotakGambar(this);
        k->setObjectName(QStringLiteral("Picture%1").arg(i + 1));
        k->setGeometry(px(1800), px(kUkuran[i].atasKotak), px(3000), px(kUkuran[i].tinggiKotak));
        k->aturWarnaLatar(QColor(255, 255, 255));
        k->aturWarnaTeks(QColor(0, 0, 0));
        picture_[size_t(i)] = k;
        connect(cetak_[size_t(i)], &controls::TombolKilau::Click, this, [this, i] { cetak(i + 1); });
    }

    keluar_ = t.tombol(QString(), QStringLiteral("Keluar"), 9120, 6960, 1095, 375);
    connect(keluar_, &controls::TombolKilau::Click, this, [this] { shell::tutupModul(this); });

    connect(text1_, &QLineEdit::textChanged, this, [this] { gambarSemua(); });
    // The first draw runs on the empty field, which only clears every box.
    gambarSemua();
}

void FrmBarcode::gambarSemua()
{
    for (KotakGambar* k : picture_)
        GambarBarcode(text1_->text(), *k);
}

// A number outside 1..6 yields a blank white surface.
QImage FrmBarcode::permukaanCetak(int n) const
{
    // The print surface: 9915 x 3060 twips in the window colour, its picture box at
    // 120, 240 (9495 x 1935) holding the label's image at its top left corner.
    QImage surface(px(9915), px(3060), QImage::Format_RGB32);
    surface.fill(QColor(255, 255, 255));
    if (n < 1 || n > 6)
        return surface;
    QPainter p(&surface);
    const QRect kotak(px(120), px(240), px(9495), px(1935));
    // Clipping keeps an image larger than 9495 x 1935 from spilling past the box area.
    p.setClipRect(kotak);
    p.drawImage(kotak.topLeft(), picture_[size_t(n - 1)]->gambar());
    return surface;
}

void FrmBarcode::cetak(int n)
{
    // Prints box n, where n runs from 1 to 6, under the title Barcode.
    cetakPermukaan(permukaanCetak(n), QStringLiteral("Barcode"));
}

void FrmBarcode::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Keeps the exit button anchored px(1600) from the right and px(1000) from the bottom.
    keluar_->move(width() - px(1600), height() - px(1000));
}

} // namespace kliniva::backoffice
