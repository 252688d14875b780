// A picture's top-left part read on its own is the part of the whole picture, pixel for pixel
// and in the same format, for every kind of picture; the theme backgrounds read that way are
// the corners of the whole ones.

#include "controls/gambarbagian.h"
#include "controls/pitamenu.h"
#include "controls/pitamenu_skins.h"

#include <QApplication>
#include <QBuffer>
#include <QColorSpace>
#include <QPainter>
#include <QtTest>

#include <png.h>

#include <algorithm>
#include <csetjmp>

using namespace kliniva::controls;

Q_DECLARE_METATYPE(QSize)

namespace {

// A picture with a different colour in every pixel, so a shifted row or column shows.
QImage pola(int w, int h, QImage::Format format)
{
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgba((x * 7 + y) & 0xff, (y * 13 + x * 3) & 0xff, (x ^ y) & 0xff,
                                     format == QImage::Format_ARGB32 ? (x + 2 * y) & 0xff : 0xff));
    return img.convertToFormat(format);
}

QByteArray simpan(const QImage& img, const char* format = "PNG")
{
    QByteArray data;
    QBuffer buf(&data);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return data;
}

// An interlaced 8-bit RGB PNG (the image writer makes none).
QByteArray pngBerselang(const QImage& sumber)
{
    const QImage img = sumber.convertToFormat(QImage::Format_RGB888);
    QByteArray out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &out, [](png_structp p, png_bytep d, png_size_t n) {
            static_cast<QByteArray*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(d), qsizetype(n));
        },
        nullptr);
    png_set_IHDR(png, info, png_uint_32(img.width()), png_uint_32(img.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    for (int y = 0; y < img.height(); ++y)
        rows.push_back(const_cast<png_bytep>(img.constScanLine(y)));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// What reading the whole picture and copying the part gives.
QImage bagianDariUtuh(const QByteArray& data, const QSize& bagian)
{
    const QImage utuh = QImage::fromData(data);
    if (utuh.isNull() || !bagian.isValid())
        return utuh;
    return utuh.copy(0, 0, std::min(utuh.width(), bagian.width()), std::min(utuh.height(), bagian.height()));
}

} // namespace

class TestGambarBagian : public QObject {
    Q_OBJECT
private slots:
    void sameAsTheWholePicture_data();
    void sameAsTheWholePicture();
    void brokenPictures();
    void themeBackgroundCorners();
};

void TestGambarBagian::sameAsTheWholePicture_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QSize>("bagian");
    const QImage rgb = pola(61, 47, QImage::Format_RGB32);
    QImage srgb = rgb;
    srgb.setColorSpace(QColorSpace::SRgb);
    const struct {
        const char* nama;
        QByteArray data;
    } kinds[] = {
        {"rgb", simpan(rgb)},
        {"rgba", simpan(pola(61, 47, QImage::Format_ARGB32))},
        {"palette", simpan(pola(61, 47, QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8))},
        {"grey", simpan(pola(61, 47, QImage::Format_Grayscale8))},
        {"16 bits", simpan(pola(61, 47, QImage::Format_RGB32).convertToFormat(QImage::Format_RGBA64))},
        {"colour profile", simpan(srgb)},
        {"interlaced", pngBerselang(rgb)},
        {"bmp", simpan(rgb, "BMP")},
    };
    const struct {
        const char* nama;
        QSize bagian;
    } sizes[] = {
        {"inside", {20, 9}},
        {"one pixel", {1, 1}},
        {"whole", {61, 47}},
        {"wider", {100, 10}},
        {"taller", {10, 100}},
        {"larger", {500, 500}},
        {"not given", QSize()},
    };
    for (const auto& k : kinds) {
        QVERIFY(!QImage::fromData(k.data).isNull());
        for (const auto& s : sizes)
            QTest::addRow("%s, %s", k.nama, s.nama) << k.data << s.bagian;
    }
}

void TestGambarBagian::sameAsTheWholePicture()
{
    QFETCH(QByteArray, data);
    QFETCH(QSize, bagian);
    const QImage expected = bagianDariUtuh(data, bagian);
    const QImage got = gambarBagian(data, bagian);
    QCOMPARE(got.size(), expected.size());
    QCOMPARE(got.format(), expected.format());
    QCOMPARE(got, expected);
}

void TestGambarBagian::brokenPictures()
{
    const QImage asli = pola(64, 64, QImage::Format_RGB32);
    const QByteArray utuh = simpan(asli);
    // A file cut short: a part is the right pixels, or what the whole reader makes of the
    // file, or nothing; never other pixels.
    for (const qsizetype panjang : {utuh.size() / 2, utuh.size() * 3 / 4, utuh.size() - 13, utuh.size() - 1}) {
        const QByteArray terpotong = utuh.left(panjang);
        for (const QSize bagian : {QSize(64, 1), QSize(64, 30), QSize(64, 64)}) {
            const QImage got = gambarBagian(terpotong, bagian);
            QVERIFY2(got.isNull() || got == bagianDariUtuh(utuh, bagian) || got == bagianDariUtuh(terpotong, bagian),
                     qPrintable(QStringLiteral("cut at %1, part %2x%3").arg(panjang).arg(bagian.width()).arg(bagian.height())));
        }
    }
    for (const QByteArray& rusak : {QByteArray(), QByteArray("\x89PNG\r\n\x1a\n"), utuh.left(20),
                                    QByteArray("not a picture at all")})
        QVERIFY(gambarBagian(rusak, {10, 10}).isNull());
}

// The sign-in reads the corner of its theme's background alone, also when it was started
// ahead on a thread of its own; it is the whole picture's corner.
void TestGambarBagian::themeBackgroundCorners()
{
    for (int theme : {0, 1, 2}) {
        PitaMenu w;
        w.setTheme(theme);
        const QImage utuh = w.LoadBackground().toImage();
        QVERIFY(!utuh.isNull());
        // What a window takes without building a ribbon is what a ribbon of the theme has.
        QCOMPARE(PitaMenu::warnaLatarTema(theme), w.BackColor());
        PitaError galat;
        QCOMPARE(PitaMenu::latarTema(theme, QSize(), galat).toImage(), utuh);
        for (const QSize bagian : {QSize(458, 179), QSize(1, 1), QSize(5000, 300), QSize(3000, 3000)}) {
            const QImage expected = utuh.copy(0, 0, std::min(utuh.width(), bagian.width()),
                                              std::min(utuh.height(), bagian.height()));
            QCOMPARE(w.LoadBackground(bagian).toImage(), expected);
            pitaSiapkanSkin(pitaBackgroundId(theme), pitaThemeTypeName(theme), bagian);
            QCOMPARE(w.LoadBackground(bagian).toImage(), expected);
            // The whole picture is not taken by a part decoded ahead.
            QCOMPARE(w.LoadBackground().toImage(), utuh);
        }
    }
}

QTEST_MAIN(TestGambarBagian)
#include "test_gambarbagian.moc"
