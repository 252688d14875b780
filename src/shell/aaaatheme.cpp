/*
 * Holds one process-wide palette: the ribbon theme number and five back colours, loaded from
 * core::identitas.Tema the first time either is asked for. Keeps each ribbon theme's whole
 * background picture once it is decoded and cuts top-left parts from it. Themes windows by kind. A
 * window's background picture is held by a LatarGambar child object, which is also the event
 * filter that draws the picture when the window paints. aturGambarLatar and gambarLatar find that
 * child again by its object name.
 */
#include "shell/aaaatheme.h"

#include "core/globals.h"
#include "controls/pitamenu.h"
#include "controls/pitamenu_skins.h"
#include "shell/frmutama.h"

#include <QHash>

#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace kliniva::shell {

namespace {

// dimuat stays false until muat runs, so temaPita and warna load the palette on their first call.
// warna is indexed by int(core::Palet), five entries.
struct Palet {
    bool dimuat = false;
    int temaPita = 1;
    QColor warna[5];
};

Palet& palet()
{
    // A function-local static, built on the first call and shared by every caller for the rest of
    // the run.
    static Palet p;
    return p;
}

// Paints a picture at the top left corner of its window, before the window's own painting.
class LatarGambar final : public QObject {
public:
    LatarGambar(QWidget* w, const QPixmap& gambar)
        : QObject(w)
        , gambar_(gambar)
    {
        setObjectName(QStringLiteral("kliniva_latar"));
    }
    QPixmap gambar_;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Returning false lets the paint event go on to the window itself, so the window's own
        // painting and its children are drawn over the picture.
        if (e->type() == QEvent::Paint && !gambar_.isNull()) {
            auto* w = static_cast<QWidget*>(o);
            QPainter p(w);
            p.drawPixmap(0, 0, gambar_);
        }
        return false;
    }
};

LatarGambar* latarDari(const QWidget* w)
{
    // Only direct children named "kliniva_latar" are searched, so a child widget's LatarGambar is
    // never taken for the window's own.
    return w ? w->findChild<LatarGambar*>(QStringLiteral("kliniva_latar"), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

void AaaaTheme::muat()
{
    Palet& p = palet();
    const int tema = core::identitas.Tema;
    p.temaPita = temaPitaDari(tema);
    // The palette goes by the theme number itself, not by the number the ribbon keeps.
    for (int i = 0; i < 5; ++i)
        p.warna[i] = core::paletteColorOf(tema, core::Palet(i));
    p.dimuat = true;
}

int AaaaTheme::temaPitaDari(int tema)
{
    // Example: a theme of 2 stays 2, while 3 or -1 gives 0.
    return (tema >= 0 && tema <= 2) ? tema : 0;
}

int AaaaTheme::temaPita()
{
    if (!palet().dimuat)
        muat();
    return palet().temaPita;
}

QColor AaaaTheme::warna(core::Palet holder)
{
    if (!palet().dimuat)
        muat();
    // holder must be one of the five palette holders (0 to 4), the size of warna.
    return palet().warna[int(holder)];
}

namespace {

QHash<int, QPixmap>& latarTersimpan()
{
    static QHash<int, QPixmap> cache;
    return cache;
}

// The background of ribbon theme `tema`, read through `pita` (which keeps the failure) when
// there is one.
QPixmap latarTema(int tema, const QSize& bagian, controls::PitaMenu* pita)
{
    QHash<int, QPixmap>& cache = latarTersimpan();
    // With a ribbon, the ribbon's own LoadBackground reads the picture and keeps any failure.
    // Without one, the static reader is used, and its error value is dropped when the lambda
    // returns.
    const auto muat = [&](const QSize& b) {
        controls::PitaError galat;
        return pita ? pita->LoadBackground(b) : controls::PitaMenu::latarTema(tema, b, galat);
    };
    auto it = cache.constFind(tema);
    if (it != cache.constEnd()) {
        if (!bagian.isValid())
            return *it;
        // Example: with a kept picture of 800×600 and a bagian of 1000×200, the copy is 800×200,
        // clipped to what the picture has.
        return it->copy(0, 0, std::min(it->width(), bagian.width()), std::min(it->height(), bagian.height()));
    }
    // A part is read for its window alone; only the whole picture is kept.
    if (bagian.isValid())
        return muat(bagian);
    // An invalid QSize asks for the whole picture. A null result is not kept, so the next call
    // tries to read it again.
    const QPixmap px = muat(QSize());
    if (!px.isNull())
        cache.insert(tema, px);
    return px;
}

} // namespace

QPixmap latarPitaTema(controls::PitaMenu* pita, const QSize& bagian)
{
    // No ribbon means no theme to read, and a null pixmap comes back.
    if (!pita)
        return {};
    return latarTema(pita->Theme(), bagian, pita);
}

QPixmap latarPitaTema(int temaPita, const QSize& bagian)
{
    return latarTema(temaPita, bagian, nullptr);
}

void siapkanLatarPitaTema(int temaPita)
{
    // A theme whose whole picture is kept already needs no second decode.
    if (latarTersimpan().contains(temaPita))
        return;
    controls::pitaSiapkanSkin(controls::pitaBackgroundId(temaPita), controls::pitaThemeTypeName(temaPita));
}

void aturGambarLatar(QWidget* w, const QPixmap& gambar)
{
    if (!w)
        return;
    LatarGambar* l = latarDari(w);
    if (gambar.isNull()) {
        if (l) {
            // The filter is removed before the object is deleted, and update repaints the window
            // without the picture.
            w->removeEventFilter(l);
            delete l;
        }
        w->update();
        return;
    }
    if (!l) {
        l = new LatarGambar(w, gambar);
        w->installEventFilter(l);
    } else {
        // An existing LatarGambar only gets the new picture, so the window never holds two filters
        // drawing over each other.
        l->gambar_ = gambar;
    }
    w->update();
}

QPixmap gambarLatar(const QWidget* w)
{
    const LatarGambar* l = latarDari(w);
    return l ? l->gambar_ : QPixmap();
}

void TerapkanTemaForm(QWidget* w, JenisTema jenis)
{
    if (!w)
        return;
    switch (jenis) {
    case JenisTema::Input:
        aturWarnaLatar(w, AaaaTheme::warna(core::Palet::Input));
        return;
    case JenisTema::Konfirmasi:
        aturWarnaLatar(w, AaaaTheme::warna(core::Palet::Konfirmasi));
        return;
    case JenisTema::Modul:
        aturWarnaLatar(w, AaaaTheme::warna(core::Palet::Transaksi));
        // The Transaksi colour set just above is replaced by the ribbon's colour when a main
        // window exists. The picture is only set when it is not null.
        if (FrmUtama* utama = FrmUtama::instance()) {
            const QPixmap gambar = utama->latarPita();
            if (!gambar.isNull())
                aturGambarLatar(w, gambar);
            aturWarnaLatar(w, utama->warnaPita());
        }
        return;
    }
}

} // namespace kliniva::shell
