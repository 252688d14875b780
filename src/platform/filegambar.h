#pragma once
// A picture file the operator chose (a photograph of a visit or a medical record, the
// patient card's photograph, the home screen's wallpaper), read whole and decoded with
// bounds, so that no choice can hold the program: a named pipe, a device, a huge file or a
// picture that would decode to gigabytes is refused with the reason.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace kliniva::platform {

// The largest picture file taken, in bytes.
constexpr qint64 kBatasUkuranGambar = 20 * 1024 * 1024;
// The most pixels a picture may decode to (32 megapixels, 8192 x 4096): 128 MB in 32-bit
// colour, the most the picture readers decode into memory at all.
constexpr qint64 kBatasPikselGambar = qint64(32) * 1024 * 1024;

// A file's bytes and its decoded picture; `pesan` tells why a file was refused.
struct FileGambar {
    bool ok = false;
    QByteArray data;
    QImage gambar;
    QString pesan; // the "ErrorException" text (Err Number, Err Source, Err Description) when not ok
};

// A size in MB with one decimal, as the Indonesian messages write it ("16,0").
QString teksMegabyte(qint64 bytes);

// Two sizes a message sets side by side (what was given and its limit), unit included:
// in MB with one decimal ("18,6 MB", "16,0 MB"), or, where those read the same for sizes
// that differ, both in bytes with their digit groups ("16.777.217 byte", "16.777.216 byte").
struct DuaUkuran {
    QString pertama;
    QString kedua;
};
DuaUkuran teksDuaUkuran(qint64 pertama, qint64 kedua);

// The message-box style of the refusal: OK and Cancel, critical icon; its title.
constexpr int kGayaGalatGambar = 1 + 16;
QString judulGalatGambar();

// Reads a chosen picture file whole and decodes it. Refuses anything but a regular file
// (a folder, a device such as /dev/zero, a named pipe), a file larger than
// kBatasUkuranGambar, a file that cannot be read completely, an empty one, one that is no
// picture, and a picture larger than kBatasPikselGambar (told by its header, before it is
// decoded). `batasServer`, when not 0, is the most bytes the database server takes in one
// value (its max_allowed_packet): a larger file is refused too, naming that limit.
FileGambar bacaFileGambar(const QString& path, qint64 batasServer = 0);

} // namespace kliniva::platform
