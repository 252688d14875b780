#pragma once
// The top-left part of a picture without decoding the rest where that can be helped: a
// background picture is often far larger than the window that shows its corner.

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace kliniva::controls {

// The picture in `data`, in any format the image reader knows (as QImage::fromData).
QImage bacaGambar(const QByteArray& data);

// The picture in `data` (any format the image reader knows), only its top-left part of size
// `bagian` (smaller where the picture is): the same pixels and format as reading it whole and
// copying that part. Plain 8-bit RGB and RGBA PNG pictures are read only down to the last row
// needed; every other picture is read whole. An invalid `bagian` gives the whole picture; a
// picture that cannot be read gives a null image (a PNG cut short below the part may still
// give the part, with the pixels the picture has there).
QImage gambarBagian(const QByteArray& data, const QSize& bagian);

} // namespace kliniva::controls
