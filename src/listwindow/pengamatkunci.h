#pragma once
// Keys a window looks at before its controls do: Ctrl or Alt alone with a letter.

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace kliniva::listwindow {

class PengamatKunci final : public QObject {
public:
    // `aksi` gets the letter (Qt::Key_A ... Qt::Key_Z) of a key pressed with exactly Ctrl or
    // exactly Alt held, while the focus is in `jendela` (or on it); it returns true when the
    // window acted on the key (whatever came of the action), so the key goes no further:
    // a shortcut never also types its letter into the focused box. An Alt+letter the window
    // does not take is dropped by the program's keyboard rules (controls/aturanpapanketik.h).
    PengamatKunci(QWidget* jendela, std::function<bool(int huruf)> aksi);
    ~PengamatKunci() override;

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    QPointer<QWidget> jendela_;
    std::function<bool(int)> aksi_;
    const QEvent* terakhir_ = nullptr;
};

} // namespace kliniva::listwindow
