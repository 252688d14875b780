#include "listwindow/fokussesudahcari.h"

#include "listwindow/jendelamaster.h"

#include <QAbstractItemView>

namespace kliniva::listwindow {

FokusSesudahCari::FokusSesudahCari(ModelMaster* model, QAbstractItemView* lv, QWidget* kotak)
    : QObject(model)
    , lv_(lv)
    , kotak_(kotak)
{
    connect(model, &ModelMaster::gagalBaca, this, &FokusSesudahCari::gagalBaca);
}

void FokusSesudahCari::cari(const std::function<void()>& isi)
{
    gagal_ = false;
    isi();
    if (!gagal_ && lv_)
        lv_->setFocus();
}

void FokusSesudahCari::gagalBaca()
{
    gagal_ = true;
    if (!lv_ || !kotak_)
        return;
    // The window's focus widget, also while another window is active: the focus it gets back.
    QWidget* fokus = lv_->window()->focusWidget();
    if (fokus == lv_ || lv_->isAncestorOf(fokus))
        kotak_->setFocus();
}

} // namespace kliniva::listwindow
