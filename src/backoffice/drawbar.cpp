/*
 * Draws Code 39 barcodes into a box that keeps its own RGB32 image. Each drawing call paints into
 * that image and asks for a repaint, and paintEvent copies the image to the screen. PolaBarcode
 * reads the bar patterns from a table built once and indexed by character code. GambarBarcode
 * clears the box, widens it, draws each character's pattern from the left, then shrinks the box to
 * the bars and centres the text beneath them.
 */
#include "backoffice/drawbar.h"

#include "controls/colors.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QResizeEvent>
#include <array>

namespace kliniva::backoffice {

// ---- the picture box ----------------------------------------------------------------

KotakGambar::KotakGambar(QWidget* parent)
    : QWidget(parent)
    , latarWarna_(palette().color(QPalette::Base))
    , teksWarna_(palette().color(QPalette::Text))
{
    // Before layout the box can have zero size, so each side is at least 1 to keep the image
    // non-null.
    image_ = QImage(qMax(1, width()), qMax(1, height()), QImage::Format_RGB32);
    image_.fill(latarWarna_);
}

void KotakGambar::Cls()
{
    // Clearing makes a new image at the current size: everything drawn is lost, and only the
    // background picture is painted again at the top left.
    image_ = QImage(qMax(1, width()), qMax(1, height()), QImage::Format_RGB32);
    image_.fill(latarWarna_);
    if (!latar_.isNull()) {
        QPainter p(&image_);
        p.drawImage(0, 0, latar_);
    }
    update();
}

void KotakGambar::aturGambarLatar(const QImage& gambar)
{
    latar_ = gambar;
    // The image is fitted to the box first, so the picture is painted over what was drawn, at the
    // box's current size.
    sesuaikanGambar();
    if (!latar_.isNull()) {
        QPainter p(&image_);
        p.drawImage(0, 0, latar_);
    }
    update();
}

void KotakGambar::aturWarnaLatar(const QColor& c)
{
    latarWarna_ = c;
    Cls();
}

void KotakGambar::isiKotak(int x1, int y1, int x2, int y2, const QColor& warna)
{
    // Corners given in either order fill the same rectangle.
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    sesuaikanGambar();
    QPainter p(&image_);
    // A QRect made from two points holds both corners, so isiKotak(0, 0, 3, 10) fills four
    // columns; the next rectangle, starting at the same x, paints over this one's last column.
    p.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), warna);
    update();
}

void KotakGambar::cetakTeks(double x, double y, const QString& teks)
{
    sesuaikanGambar();
    QPainter p(&image_);
    p.setFont(font());
    p.setPen(teksWarna_);
    const QFontMetricsF fm(font());
    // The y given is the top of the text, and drawText takes the baseline, so the font's ascent is
    // added.
    p.drawText(QPointF(x, y + fm.ascent()), teks);
    update();
}

QImage KotakGambar::gambar() const
{
    // A copy at the box's size: a larger box gets the background colour around the old image, and
    // a smaller box crops it, so drawings stay where they were.
    if (image_.size() == size())
        return image_;
    QImage baru(qMax(1, width()), qMax(1, height()), QImage::Format_RGB32);
    baru.fill(latarWarna_);
    QPainter p(&baru);
    p.drawImage(0, 0, image_);
    return baru;
}

void KotakGambar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, image_);
}

void KotakGambar::resizeEvent(QResizeEvent*)
{
    sesuaikanGambar();
}

void KotakGambar::sesuaikanGambar()
{
    // The persistent image follows the box's size; what was drawn stays at its place.
    if (image_.size() == size())
        return;
    image_ = gambar();
}

// ---- the pattern table ---------------------------------------------------------------

namespace {

// Code 39 patterns from their bars and spaces: two of five bars are wide (the bar
// pattern of a value 1..9, 0), one of four spaces is wide; four characters have three
// wide spaces and no wide bar.
QString pola(std::array<bool, 5> barLebar, std::array<bool, 4> spasiLebar)
{
    QString s;
    for (int i = 0; i < 5; ++i) {
        // Narrow spaces are not written: a space goes before bar i only when the space before it
        // is wide, "2" marks a wide bar and "1" a narrow one. For '0', bars 3 and 4 wide with
        // space 2 wide, this gives "11 221".
        if (i > 0 && spasiLebar[size_t(i - 1)])
            s += QLatin1Char(' ');
        s += barLebar[size_t(i)] ? QLatin1Char('2') : QLatin1Char('1');
    }
    return s;
}

std::array<bool, 5> batangNilai(int nilai)
{
    // Row n holds the 1-based positions of the two wide bars for the value n.
    static const int lebar[10][2] = {{3, 4}, {1, 5}, {2, 5}, {1, 2}, {3, 5},
                                     {1, 3}, {2, 3}, {4, 5}, {1, 4}, {2, 4}};
    std::array<bool, 5> b{};
    b[size_t(lebar[nilai][0] - 1)] = true;
    b[size_t(lebar[nilai][1] - 1)] = true;
    return b;
}

std::array<bool, 4> satuSpasi(int posisi)
{
    std::array<bool, 4> s{};
    s[size_t(posisi - 1)] = true;
    return s;
}

std::array<QString, 91> buatTabel()
{
    std::array<QString, 91> t;
    for (int d = 0; d <= 9; ++d)
        t[size_t('0' + d)] = pola(batangNilai(d), satuSpasi(2));
    // A..J, K..T: the values 1..9, 0 with the third, then the fourth space wide.
    for (int i = 0; i < 10; ++i) {
        // A maps to value 1 and J to value 0, the same for K..T.
        const int nilai = (i + 1) % 10;
        t[size_t('A' + i)] = pola(batangNilai(nilai), satuSpasi(3));
        t[size_t('K' + i)] = pola(batangNilai(nilai), satuSpasi(4));
    }
    // U..Z, '-', '.', ' ', '*': the values 1..9, 0 with the first space wide.
    const char kelompok[10] = {'U', 'V', 'W', 'X', 'Y', 'Z', '-', '.', ' ', '*'};
    for (int i = 0; i < 10; ++i)
        t[size_t(kelompok[i])] = pola(batangNilai((i + 1) % 10), satuSpasi(1));
    // These four characters have five narrow bars and three of their four spaces wide.
    const std::array<bool, 5> sempit{};
    t[size_t('$')] = pola(sempit, {true, true, true, false});
    t[size_t('/')] = pola(sempit, {true, true, false, true});
    t[size_t('+')] = pola(sempit, {true, false, true, true});
    t[size_t('%')] = pola(sempit, {false, true, true, true});
    // Start and stop are the asterisk.
    t[1] = t[size_t('*')];
    t[2] = t[size_t('*')];
    return t;
}

} // namespace

QString PolaBarcode(int kode)
{
    // Built on the first call and kept for the rest of the process.
    static const std::array<QString, 91> tabel = buatTabel();
    if (kode < 0 || kode > 90)
        return {};
    return tabel[size_t(kode)];
}

int lebarModul(int tinggiDalam)
{
    // One module is the inner height divided by 40, rounded half to even, and at least 1: a height
    // of 100 gives 2.5 and so 2, 60 gives 2, and 30 gives 1.
    const int dw = controls::roundHalfEven(tinggiDalam / 40.0);
    return dw < 1 ? 1 : dw;
}

// ---- the drawing ---------------------------------------------------------------------

void GambarBarcode(QString teks, KotakGambar& kotak)
{
    if (teks.isEmpty()) {
        kotak.Cls();
        return;
    }
    teks = teks.toUpper();
    kotak.Cls();
    // With the background picture dropped, the next clear leaves only the background colour.
    kotak.aturGambarLatar(QImage());
    kotak.Cls();

    const int tinggi = kotak.height();
    const int dw = lebarModul(tinggi);
    const QFontMetricsF fm(kotak.font());
    const double th = fm.height();
    const double tw = fm.horizontalAdvance(teks);

    const QString simbol = QChar(1) + teks + QChar(2);
    const int L = int(simbol.size());
    const int y1 = 0;
    // Bars run from the top to 1.5 text heights above the bottom, which leaves room for the text.
    const int y2 = controls::roundHalfEven(tinggi - 1.5 * th);

    // Room enough for every character before drawing; fitted after.
    if (kotak.width() > 0)
        kotak.resize(qMax(1, controls::roundHalfEven(kotak.width() * (1.1 * L * (15.0 * dw)) / kotak.width())),
                     tinggi);

    const QColor putih(255, 255, 255);
    const QColor hitam(0, 0, 0);
    int x = 0;
    // Before each bar there is a narrow white gap, and a space sign adds one more white module,
    // which makes that gap wide.
    for (const QChar ch : simbol) {
        int c = ch.unicode();
        // Codes above 90, including any letter still outside A..Z after the conversion to upper
        // case, use entry 0, which is empty, and draw nothing.
        if (c > 90)
            c = 0;
        const QString p = PolaBarcode(c);
        for (const QChar s : p) {
            if (s == QLatin1Char(' ')) {
                kotak.isiKotak(x, y1, x + dw, y2, putih);
                x += dw;
            } else {
                kotak.isiKotak(x, y1, x + dw, y2, putih);
                x += dw;
                const int lebar = s == QLatin1Char('2') ? 2 * dw : dw;
                kotak.isiKotak(x, y1, x + lebar, y2, hitam);
                x += lebar;
            }
        }
    }
    // A last white module closes the symbol after its final bar.
    kotak.isiKotak(x, y1, x + dw, y2, putih);
    x += dw;

    // The box is shrunk to the drawn width plus one module, then the text is centred under the
    // bars, a quarter of a text height below them.
    kotak.resize(x + dw, tinggi);
    kotak.cetakTeks((kotak.width() - tw) / 2.0, y2 + 0.25 * th, teks);
}

} // namespace kliniva::backoffice
