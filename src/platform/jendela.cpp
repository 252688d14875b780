/*
 * Sets window titles and password masks. An empty title becomes one blank before it reaches the
 * desktop. A password box gets a proxy style that answers the password-character hint with the
 * chosen character.
 */
#include "platform/jendela.h"

#include <QLineEdit>
#include <QProxyStyle>
#include <QWidget>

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
    // Parented to the box so the style is deleted with it, since setStyle does not take ownership.
    auto* gaya = new GayaSandi(karakter);
    gaya->setParent(kotak);
    kotak->setStyle(gaya);
    kotak->setEchoMode(QLineEdit::Password);
}

} // namespace kliniva::platform
