#include "controls/gambarbagian.h"

#include <QBuffer>
#include <QImageReader>

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <vector>

namespace kliniva::controls {

namespace {

// What reading the top rows of a PNG needs and gives. The reading itself jumps back to
// its start on a libpng error, so nothing in it has a destructor.
struct BacaanBagian {
    const QByteArray* data = nullptr;
    qsizetype pos = 8;
    QSize bagian;
    QImage image;
    std::vector<png_byte> baris;
};

void bacaDataPng(png_structp png, png_bytep out, png_size_t n)
{
    auto* b = static_cast<BacaanBagian*>(png_get_io_ptr(png));
    if (b->data->size() - b->pos < qsizetype(n))
        png_error(png, "truncated");
    std::memcpy(out, b->data->constData() + b->pos, n);
    b->pos += qsizetype(n);
}

// Fills `b->image` with the top-left part; false when the picture is of a kind left to the
// full reader, or broken.
bool bacaBagianPng(png_structp png, png_infop info, BacaanBagian* b)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, b, bacaDataPng);
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    png_uint_32 lebar = 0, tinggi = 0;
    int kedalaman = 0, jenis = 0, selang = 0;
    png_get_IHDR(png, info, &lebar, &tinggi, &kedalaman, &jenis, &selang, nullptr, nullptr);
    const bool alfa = jenis == PNG_COLOR_TYPE_RGB_ALPHA;
    // Palettes, grey, 16 bits, transparency chunks, gamma or colour profiles and interlacing
    // are left to the full reader, which knows how the program shows them.
    if (kedalaman != 8 || (jenis != PNG_COLOR_TYPE_RGB && !alfa) || selang != PNG_INTERLACE_NONE
        || png_get_valid(png, info, PNG_INFO_tRNS | PNG_INFO_gAMA | PNG_INFO_iCCP | PNG_INFO_sRGB | PNG_INFO_cHRM)
        || lebar > 100000 || tinggi > 100000)
        return false;
    png_set_bgr(png);
    if (!alfa)
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    const int w = std::min<int>(int(lebar), b->bagian.width());
    const int h = std::min<int>(int(tinggi), b->bagian.height());
    if (w <= 0 || h <= 0 || png_get_rowbytes(png, info) != png_size_t(lebar) * 4)
        return false;
    b->image = QImage(w, h, alfa ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (b->image.isNull())
        return false;
    b->baris.resize(png_size_t(lebar) * 4);
    for (int y = 0; y < h; ++y) {
        png_read_row(png, b->baris.data(), nullptr);
        std::memcpy(b->image.scanLine(y), b->baris.data(), size_t(w) * 4);
    }
    return true;
}

// The top-left part of an 8-bit RGB or RGBA PNG that is not interlaced, read row by row and
// only as far down as needed; a null image for any other picture, or a broken one.
QImage bagianPng(const QByteArray& data, const QSize& bagian)
{
    if (data.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(data.constData()), 0, 8) != 0)
        return {};
    png_structp png = png_create_read_struct(
        PNG_LIBPNG_VER_STRING, nullptr, [](png_structp p, png_const_charp) { png_longjmp(p, 1); },
        [](png_structp, png_const_charp) {});
    if (!png)
        return {};
    png_infop info = png_create_info_struct(png);
    BacaanBagian b;
    b.data = &data;
    b.bagian = bagian;
    const bool ok = info && bacaBagianPng(png, info, &b);
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return ok ? b.image : QImage();
}

} // namespace

QImage bacaGambar(const QByteArray& data)
{
    // A PNG goes straight to the built-in reader: otherwise every image format plugin is
    // loaded to be asked first, and loading them costs more than the reading.
    const bool png = data.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(data.constData()), 0, 8) == 0;
    if (!png)
        return QImage::fromData(data);
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QImage gambarBagian(const QByteArray& data, const QSize& bagian)
{
    if (!bagian.isValid())
        return bacaGambar(data);
    QImage image = bagianPng(data, bagian);
    if (!image.isNull())
        return image;
    image = bacaGambar(data);
    if (image.isNull())
        return image;
    return image.copy(0, 0, std::min(image.width(), bagian.width()), std::min(image.height(), bagian.height()));
}

} // namespace kliniva::controls
