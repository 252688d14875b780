#pragma once
// LabelNilai: a label that shows a stored value (a patient's name, address, allergies) in the
// place its window gives it and never beyond it, so that no value is drawn over the label next
// to it, and every line of the value can be read:
// - the value's lines (a line break in any form: CR LF, a bare LF, a lone CR) follow one another,
//   joined by ", " (by a blank alone after a line that ends in a punctuation mark), with the
//   blanks around each line and empty lines left out;
// - they wrap between words into as many lines as the label's height holds; where the rest
//   does not fit, the last line shown ends in "…";
// - where the label shows the value otherwise than as it is (cut, or its lines joined), its
//   tooltip holds the whole value, line for line.
// text() stays the value as it was put there, whole: a window that reads its value back (a
// save, a printout, the next dialog) gets it whole. The label keeps its place whatever its
// text (adjustSize leaves it as it is).

#include <QLabel>
#include <QString>

namespace kliniva::controls {

class LabelNilai final : public QLabel {
    Q_OBJECT
public:
    explicit LabelNilai(QWidget* induk = nullptr);

    // The lines the label draws, joined by "\n".
    QString teksTampil() const;
    // What its tooltip shows: the whole value, line for line, where teksTampil shows it
    // otherwise; else empty (no tooltip).
    QString teksTip() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;
};

// The lines of `teks` (a line break in any form), each without the blanks around it, the empty
// ones left out, joined as LabelNilai shows them.
QString barisDisambung(const QString& teks);

} // namespace kliniva::controls
