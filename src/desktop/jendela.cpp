#include "desktop/jendela.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace kliniva::platform {

namespace {

class GayaSandi final : public QProxyStyle {
public:
    explicit GayaSandi(QChar karakter)
        : karakter_(karakter)
    {
    }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == QStyle::SH_LineEdit_PasswordCharacter)
            return karakter_.unicode();
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    QChar karakter_;
};

const char* const kNamaPengikut = "kliniva_ikutpemilik";

bool terkecil(const QWidget* w)
{
    return w->windowState().testFlag(Qt::WindowMinimized);
}

// Watches a dialog and the window it belongs to; see ikutPemilik.
class PengikutPemilik final : public QObject {
public:
    explicit PengikutPemilik(QWidget* dialog)
        : QObject(dialog)
        , dialog_(dialog)
    {
        setObjectName(QLatin1String(kNamaPengikut));
        dialog->installEventFilter(this);
        amati();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == dialog_) {
            if (e->type() == QEvent::ParentChange)
                amati();
            else if (e->type() == QEvent::WindowStateChange && terkecil(dialog_))
                // The window manager may be minimising the owner too, a moment later.
                periksa(kTunggu);
        } else if (o == pemilik_ && !terkecil(pemilik_)
                   && (e->type() == QEvent::WindowStateChange || e->type() == QEvent::Show
                       || e->type() == QEvent::WindowActivate)) {
            periksa(0);
        }
        return false;
    }

private:
    static constexpr int kTunggu = 250; // ms

    void amati()
    {
        QWidget* baru = dialog_->parentWidget() ? dialog_->parentWidget()->window() : nullptr;
        if (baru == pemilik_)
            return;
        if (pemilik_)
            pemilik_->removeEventFilter(this);
        pemilik_ = baru;
        if (pemilik_)
            pemilik_->installEventFilter(this);
    }

    void periksa(int ms)
    {
        QTimer::singleShot(ms, this, [this] {
            if (!dialog_ || !dialog_->isVisible() || !terkecil(dialog_))
                return;
            // It goes and comes with its owner.
            if (pemilik_ && (!pemilik_->isVisible() || terkecil(pemilik_)))
                return;
            dialog_->setWindowState(dialog_->windowState() & ~Qt::WindowMinimized);
            dialog_->show();
            dialog_->raise();
            dialog_->activateWindow();
        });
    }

    QPointer<QWidget> dialog_;
    QPointer<QWidget> pemilik_;
};

} // namespace

QString judulJendela(const QString& judul)
{
    return judul.isEmpty() ? QStringLiteral(" ") : judul;
}

void aturJudul(QWidget* w, const QString& judul)
{
    w->setWindowTitle(judulJendela(judul));
}

void aturKarakterSandi(QLineEdit* kotak, QChar karakter)
{
    auto* gaya = new GayaSandi(karakter);
    gaya->setParent(kotak);
    kotak->setStyle(gaya);
    kotak->setEchoMode(QLineEdit::Password);
}

Qt::WindowFlags benderaDialog(Qt::WindowType jenis)
{
    // Without CustomizeWindowHint Qt adds the minimise and maximise boxes to a window; without
    // WindowTitleHint the window manager draws no title bar at all, and so no close box.
    return jenis | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

void ikutPemilik(QWidget* dialog)
{
    if (!dialog || dialog->findChild<QObject*>(QLatin1String(kNamaPengikut), Qt::FindDirectChildrenOnly))
        return;
    new PengikutPemilik(dialog);
}

int lebarUntukJudul(const QWidget* w)
{
    // Window managers draw the title in a font of the desktop's, most of them in bold: the
    // desktop's title font, or the program's own title-bar font where that is the larger.
    // Beside it stand the window's icon and up to three buttons (some keep minimise and
    // maximise whatever they are told), each about as wide as the bar is high, and the bar's
    // margins.
    int lebar = 0;
    for (QFont huruf : {QFontDatabase::systemFont(QFontDatabase::TitleFont), QApplication::font("QMdiSubWindowTitleBar")}) {
        huruf.setBold(true);
        const QFontMetrics fm(huruf);
        const int kotak = fm.height() + 8;
        lebar = std::max(lebar, fm.horizontalAdvance(w->windowTitle()) + 4 * kotak + 2 * fm.height());
    }
    return lebar;
}

} // namespace kliniva::platform
