/*
 * Reads a chosen picture through FileBiasa and checks it in a fixed order: the kind of file, its
 * size, the server's limit, a short read, emptiness, the pixel count in its header, and decoding.
 * The first check that fails returns with its reason in the ErrorException text. Size messages go
 * through teksDuaUkuran, so a given size and its limit never read alike.
 */
#include "platform/filegambar.h"

#include "platform/filebiasa.h"

#include <QBuffer>
#include <QImageReader>
#include <QLocale>

namespace kliniva::platform {

namespace {

QString teksGalat(int nomor, const QString& uraian)
{
    const QString crlf = QStringLiteral("\r\n");
    // Three lines, each ending in CRLF; the number passed in is written as it stands.
    return QStringLiteral("Err Number: ") + QString::number(nomor) + crlf + QStringLiteral("Err Source: KLINIVA")
           + crlf + QStringLiteral("Err Description: ") + uraian + crlf;
}

} // namespace

QString teksMegabyte(qint64 bytes)
{
    // Divided by 1024 * 1024 and shown with a decimal comma, so the 20 MB limit reads "20,0".
    return QLocale(QLocale::Indonesian).toString(double(bytes) / (1024 * 1024), 'f', 1);
}

DuaUkuran teksDuaUkuran(qint64 pertama, qint64 kedua)
{
    DuaUkuran t{teksMegabyte(pertama) + QStringLiteral(" MB"), teksMegabyte(kedua) + QStringLiteral(" MB")};
    // A file one byte over the limit, 20971521 against 20971520, rounds to "20,0 MB" on both
    // sides, so it is told as "20.971.521 byte" and "20.971.520 byte".
    if (pertama != kedua && t.pertama == t.kedua) {
        const QLocale id(QLocale::Indonesian);
        t.pertama = id.toString(pertama) + QStringLiteral(" byte");
        t.kedua = id.toString(kedua) + QStringLiteral(" byte");
    }
    return t;
}

QString judulGalatGambar()
{
    return QStringLiteral("ErrorException");
}

FileGambar bacaFileGambar(const QString& path, qint64 batasServer)
{
    FileGambar f;
    FileBiasa file(path);
    if (file.keadaan() == FileBiasa::TakTerbuka) {
        f.pesan = teksGalat(53, QStringLiteral("File tidak dapat dibaca: ") + path);
        return f;
    }
    if (file.keadaan() == FileBiasa::BukanBiasa) {
        f.pesan = teksGalat(75, QStringLiteral("Bukan file gambar biasa (folder, perangkat atau pipa): ") + path);
        return f;
    }
    const qint64 ukuran = file.ukuran();
    if (ukuran > kBatasUkuranGambar) {
        const DuaUkuran t = teksDuaUkuran(ukuran, kBatasUkuranGambar);
        f.pesan = teksGalat(
            7, QStringLiteral("File foto terlalu besar (%1); batasnya %2 per foto: ").arg(t.pertama, t.kedua) + path);
        return f;
    }
    if (batasServer > 0 && ukuran > batasServer) {
        const DuaUkuran t = teksDuaUkuran(ukuran, batasServer);
        f.pesan = teksGalat(7, QStringLiteral("File foto terlalu besar untuk server database (%1); server menerima "
                                              "paling besar %2 per foto (max_allowed_packet): ")
                                       .arg(t.pertama, t.kedua)
                                   + path);
        return f;
    }
    // Never more than the limit, also when the file grows while it is read.
    const QByteArray data = file.baca(kBatasUkuranGambar + 1);
    // Compared with the size told at the opening: a file that grew or shrank since then reads a
    // different count and is refused.
    if (data.size() != ukuran) {
        f.pesan = teksGalat(75, QStringLiteral("File hanya terbaca %1 dari %2 byte: ").arg(data.size()).arg(ukuran) + path);
        return f;
    }
    // Reached only by a file of size 0, which passed every size check.
    if (data.isEmpty()) {
        f.pesan = teksGalat(481, QStringLiteral("Gambar tidak valid: ") + path);
        return f;
    }
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size its header gives is checked before anything is decoded.
    const QSize ukuranGambar = reader.size();
    // The product is taken in 64 bits because two int dimensions can overflow when multiplied; a
    // size the header does not give skips this check and is left to the decoder.
    if (ukuranGambar.isValid() && qint64(ukuranGambar.width()) * ukuranGambar.height() > kBatasPikselGambar) {
        f.pesan = teksGalat(7, QStringLiteral("Gambar terlalu besar (%1 x %2 piksel); batasnya %3 megapiksel: ")
                                   .arg(ukuranGambar.width())
                                   .arg(ukuranGambar.height())
                                   .arg(kBatasPikselGambar / (1024 * 1024))
                                   + path);
        return f;
    }
    QImage g = reader.read();
    if (g.isNull()) {
        f.pesan = teksGalat(481, QStringLiteral("Gambar tidak valid: ") + path);
        return f;
    }
    f.ok = true;
    f.data = data;
    f.gambar = g;
    return f;
}

} // namespace kliniva::platform
