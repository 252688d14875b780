#pragma once
// Code 39 drawing: a text as a Code 39 symbol with the upper-cased text beneath, drawn
// into a picture box's persistent image; the box's width is then fitted to the symbol.

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

namespace kliniva::backoffice {

// A picture box whose drawing persists as an image (AutoRedraw). Its inner area is its
// whole widget (no border); positions are pixels from the top left corner.
class KotakGambar : public QWidget {
    Q_OBJECT
public:
    explicit KotakGambar(QWidget* parent = nullptr);

    // Paints the inner area in the back colour and forgets all drawing.
    void Cls();
    // The drawn image as a picture (the size of the inner area).
    QImage gambar() const;
    // A picture drawn at the top left corner behind the drawing (null removes it).
    void aturGambarLatar(const QImage& gambar);

    QColor warnaLatar() const { return latarWarna_; }
    void aturWarnaLatar(const QColor& c);
    void aturWarnaTeks(const QColor& c) { teksWarna_ = c; }

    // A filled rectangle of the persistent image, corners included (both ends painted).
    void isiKotak(int x1, int y1, int x2, int y2, const QColor& warna);
    // One line of text with its top left corner at (x, y), in the box's font and fore colour.
    void cetakTeks(double x, double y, const QString& teks);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void sesuaikanGambar();

    QImage image_;
    QImage latar_;
    QColor latarWarna_;
    QColor teksWarna_;
};

// The pattern of a character code 0..90; empty for codes without a pattern.
QString PolaBarcode(int kode);

// The narrow module width for a box inner height: height / 40 rounded half to even, at least 1.
int lebarModul(int tinggiDalam);

// Draws `teks` as Code 39 (start, the upper-cased text, stop; no check character) into the
// box, the text centred beneath; the box's width becomes one module past the symbol.
// An empty text only clears the box.
void GambarBarcode(QString teks, KotakGambar& kotak);

} // namespace kliniva::backoffice
