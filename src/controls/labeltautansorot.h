#pragma once
// A link that lights up: a transparent label sized to its text, blue, turning red while
// the mouse is over it, and the group of links of one window that share the hover colours.

#include <QLabel>
#include <QList>
#include <QString>

namespace kliniva::controls {

// A link: a transparent label sized to its text, blue, with a pointing hand. It tells
// when the mouse moves over it and when it is clicked.
class LabelTautanSorot final : public QLabel {
    Q_OBJECT
public:
    LabelTautanSorot(const QString& teks, QWidget* parent);
    void biru();
    void merah();
    bool isMerah() const { return merah_; }

signals:
    void dilewati();
    void diklik();

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool merah_ = false;
};

// Hover colours of a window's links: a move over a link paints all blue and that one red.
class KelompokTautan {
public:
    void tambah(LabelTautanSorot* l);
    void BiruSemuaTombol();
    const QList<LabelTautanSorot*>& semua() const { return tautan_; }

private:
    QList<LabelTautanSorot*> tautan_;
};

} // namespace kliniva::controls
