#pragma once
// FokusSesudahCari: where the focus goes after a picker's search, Enter in its search box
// filling its list (a ModelMaster). A search that read, also one that matched nothing, gives
// the list the focus, so that a further Enter picks from it. A search whose read failed
// leaves the focus in the search box: the keys typed during its wait for a file another desk
// holds go on there, before the busy message (core/ketikansibuk.h), and the Enter after the
// message searches again instead of picking from an empty list. A later part of a fill that
// fails empties the list; when the list has the focus then, the focus goes back to the box
// for the same reason.

#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractItemView;
class QWidget;

namespace kliniva::listwindow {

class ModelMaster;

class FokusSesudahCari final : public QObject {
public:
    // `lv` shows `model`; `kotak` is the search box. It lives as long as the model.
    FokusSesudahCari(ModelMaster* model, QAbstractItemView* lv, QWidget* kotak);

    // Runs `isi`, which fills the model from the search box, then gives the list the focus
    // unless that read failed.
    void cari(const std::function<void()>& isi);

private:
    // A fill of the model failed: the emptied list gives the focus back to the box.
    void gagalBaca();

    QPointer<QAbstractItemView> lv_;
    QPointer<QWidget> kotak_;
    bool gagal_ = false; // a read failed since the search began
};

} // namespace kliniva::listwindow
