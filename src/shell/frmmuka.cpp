/*
 * Builds the home screen: four picture labels stretched over the whole form, with a clock label
 * raised above them. The edition key in core::identitas picks which picture label shows and
 * receives wallpaper.jpg; the others keep the built-in drawing. A 500 ms timer rewrites and shows
 * the clock, and resize, show and each activation of the module put it back at the top right.
 * Closing is always refused. gantiFileWallpaper only replaces the file on disk, which a later
 * AturBackground reads.
 */
#include "shell/frmmuka.h"

#include "controls/colors.h"
#include "core/globals.h"
#include "platform/filegambar.h"
#include "platform/services.h"
#include "shell/aaaatheme.h"
#include "shell/inti.h"
#include "shell/modul.h"

#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QSaveFile>
#include <QTimer>

namespace kliniva::shell {

QPixmap FrmMuka::gambarBawaan()
{
    // The picture is drawn on the first call and kept in this static, so every later call,
    // including one per label, returns the same pixmap.
    static QPixmap px;
    if (!px.isNull())
        return px;
    px = QPixmap(320, 200);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    // A dark ground, so the white clock at the top right stays readable.
    QLinearGradient dasar(0, 0, 0, px.height());
    dasar.setColorAt(0, QColor(16, 42, 84));
    dasar.setColorAt(1, QColor(38, 84, 140));
    p.fillRect(px.rect(), dasar);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 215, 0));
    p.drawRect(30, 30, 170, 110);
    p.setBrush(QColor(255, 140, 0));
    p.drawRect(120, 70, 170, 110);
    QFont f(QStringLiteral("Arial Black"));
    f.setPixelSize(40);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(40, 40, 40));
    p.drawText(px.rect(), Qt::AlignCenter, QStringLiteral("KLINIVA"));
    return px;
}

FrmMuka::FrmMuka(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmMuka"));
    // Each label ignores the mouse, so clicks reach the form beneath, and scales its picture to
    // whatever geometry resizeEvent gives it.
    auto gambar = [this](const char* nama) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nama));
        l->setScaledContents(true);
        l->setPixmap(gambarBawaan());
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        return l;
    };
    image1_ = gambar("Image1");
    imgKavesta_ = gambar("ImgKavesta");
    imgBrunelka_ = gambar("ImgBrunelka");
    imgLovi_ = gambar("ImgLovi");

    jam_ = new QLabel(this);
    jam_->setObjectName(QStringLiteral("LblLihatSekarang"));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(13.5);
    jam_->setFont(f);
    jam_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    jam_->resize(controls::twipsToPixels(3615), controls::twipsToPixels(375));
    // The clock stays hidden until the timer's first tick, half a second later, has written its
    // text.
    jam_->hide();

    timer_ = new QTimer(this);
    timer_->setInterval(500);
    connect(timer_, &QTimer::timeout, this, &FrmMuka::AturPenampilanJam);
    timer_->start();

    // Loading: the look of a module window, then the wallpaper.
    TerapkanTemaForm(this, JenisTema::Modul);
    AturBackground();
    // Each activation of this module window places the clock again against the form's current
    // width.
    padaAktivasi(this, [this] { aturJam(); });
}

void FrmMuka::AturBackground()
{
    const QString edisi = core::identitas.JenisEdisi.toLower();
    // With any other edition, an empty one included, the wallpaper goes into Image1 and no label's
    // visibility is changed. Example: "Brunelka" lowers to "brunelka", so imgBrunelka_ alone shows
    // and receives the file.
    QLabel* tujuan = image1_;
    if (edisi == QLatin1String("kavesta") || edisi == QLatin1String("brunelka") || edisi == QLatin1String("lovi")) {
        tujuan = edisi == QLatin1String("kavesta") ? imgKavesta_
            : edisi == QLatin1String("brunelka")   ? imgBrunelka_
                                                   : imgLovi_;
        image1_->setVisible(false);
        imgKavesta_->setVisible(tujuan == imgKavesta_);
        imgBrunelka_->setVisible(tujuan == imgBrunelka_);
        imgLovi_->setVisible(tujuan == imgLovi_);
    }
    // The file is read once into memory: the picture stays when the file changes later.
    QFile file(platform::programFolder().file(QStringLiteral("wallpaper.jpg")));
    if (!file.open(QIODevice::ReadOnly))
        return;
    QPixmap px;
    // loadFromData tells the format from the bytes, so a file that is no picture leaves the
    // label's pixmap as it was.
    if (px.loadFromData(file.readAll()) && !px.isNull())
        tujuan->setPixmap(px);
    jam_->raise();
}

bool gantiFileWallpaper(const QString& sumber)
{
    const platform::FileGambar f = platform::bacaFileGambar(sumber);
    if (!f.ok)
        return false;
    QSaveFile keluar(platform::programFolder().file(QStringLiteral("wallpaper.jpg")));
    if (!keluar.open(QIODevice::WriteOnly))
        return false;
    // A short write cancels, which drops the temporary copy and leaves the old wallpaper.jpg
    // untouched.
    if (keluar.write(f.data) != f.data.size()) {
        keluar.cancelWriting();
        return false;
    }
    return keluar.commit();
}

void FrmMuka::AturPenampilanJam()
{
    jam_->setText(inti::formatHariTanggalJam(platform::clock().now()));
    jam_->show();
    jam_->raise();
}

void FrmMuka::aturJam()
{
    // The clock's right edge meets the form's: on a 1024-pixel-wide form and a 300-pixel clock its
    // left edge lands at 724, and 240 twips down.
    jam_->move(width() - jam_->width(), controls::twipsToPixels(240));
}

void FrmMuka::resizeEvent(QResizeEvent*)
{
    // All four labels are resized whether they show or not, so a later change of which one is
    // visible needs no new geometry.
    for (QLabel* l : {image1_, imgKavesta_, imgBrunelka_, imgLovi_})
        l->setGeometry(0, 0, width(), height());
    aturJam();
    jam_->raise();
}

void FrmMuka::showEvent(QShowEvent*)
{
    aturJam();
}

void FrmMuka::closeEvent(QCloseEvent* event)
{
    // The home screen cannot be closed while the program runs.
    event->ignore();
}

} // namespace kliniva::shell
