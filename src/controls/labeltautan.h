#pragma once
// A link label.

#include <QLabel>
#include <QString>

namespace kliniva::controls {

// A transparent label in link colour with a pointing hand; a click raises `clicked`.
class LabelTautan : public QLabel {
    Q_OBJECT
public:
    LabelTautan(const QString& text, QWidget* parent);
signals:
    void clicked();
protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
private:
    bool pressed_ = false;
};

} // namespace kliniva::controls
