#pragma once
// TombolPolos: a push button of the desktop's own kind, drawn in the colour its window gives
// it (the sign-in's "Login" and "Batal"), that keeps the keys and the focus look of the
// program's own push button (TombolKilau): Enter clicks it (the release of an Enter pressed on
// it, as a click is the release of a press), and with the focus from the keyboard it shows the
// same dotted ring inside its edge in its caption's colour, in place of the style's own focus
// frame; with the focus from a click it shows none.

#include <QPushButton>

namespace kliniva::controls {

class TombolPolos final : public QPushButton {
    Q_OBJECT
public:
    explicit TombolPolos(const QString& teks, QWidget* induk = nullptr);

    // The dotted ring of the keyboard's focus is shown.
    bool FocusMarkShown() const { return cincin_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void aturCincin(bool tampak);

    bool cincin_ = false;
    bool enterDitekan_ = false;
};

} // namespace kliniva::controls
