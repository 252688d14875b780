#include "controls/pitamenu_skins.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <future>
#include <mutex>
#include <system_error>

// Resources of a static library must be registered by name from outside any namespace.
static void kliniva_initPitaSkinResources()
{
    Q_INIT_RESOURCE(pitaskins);
}

namespace kliniva::controls {

namespace {

void ensureResources()
{
    static const bool done = [] {
        kliniva_initPitaSkinResources();
        return true;
    }();
    (void)done;
}

// Raster pictures are stored as PNG; a vector drawing without content as an empty ".emf".
QString resourcePath(int id, const QString& type, bool* vector)
{
    ensureResources();
    const QString base = QStringLiteral(":/pita/%1/%2").arg(type).arg(id);
    if (QFile::exists(base + QStringLiteral(".png"))) {
        *vector = false;
        return base + QStringLiteral(".png");
    }
    if (QFile::exists(base + QStringLiteral(".emf"))) {
        *vector = true;
        return base + QStringLiteral(".emf");
    }
    return QString();
}

QString errorSource()
{
    QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (name.isEmpty())
        name = QCoreApplication::applicationName();
    return name + QStringLiteral(".cLoadResPicture");
}

} // namespace

QString pitaThemeTypeName(int theme)
{
    switch (theme) {
    case 1:
        return QStringLiteral("BLUE");
    case 2:
        return QStringLiteral("SILVER");
    default:
        return QStringLiteral("BLACK");
    }
}

int pitaBackgroundId(int theme)
{
    switch (theme) {
    case 0:
    case 2:
        return 141;
    case 1:
        return 146;
    default:
        return 0;
    }
}

namespace {

// A PNG of the program's resources. It goes straight to the built-in reader: asked for an
// unknown format, the reader loads every image format plugin to ask it first, and loading
// them costs more than the reading.
QImage bacaPng(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The picture at `path`, whole or (with a valid `bagian`) its top-left part of that size
// (smaller where the picture is). A part that the corner made of the picture at build time
// holds is read from that corner, a picture of its own under ":/pita-sudut".
QImage decodeSkin(const QString& path, const QSize& bagian)
{
    if (bagian.isValid()) {
        const QString sudut = QStringLiteral(":/pita-sudut") + path.mid(QStringLiteral(":/pita").size());
        if (QFile::exists(sudut)) {
            const QImage gambar = bacaPng(sudut);
            if (gambar.width() >= bagian.width() && gambar.height() >= bagian.height())
                return gambar.size() == bagian ? gambar : gambar.copy(0, 0, bagian.width(), bagian.height());
        }
    }
    const QImage gambar = bacaPng(path);
    if (gambar.isNull() || !bagian.isValid())
        return gambar;
    return gambar.copy(0, 0, std::min(gambar.width(), bagian.width()), std::min(gambar.height(), bagian.height()));
}

// Pictures being decoded ahead of their use, by resource path and part.
std::mutex& siapMutex()
{
    static std::mutex m;
    return m;
}

using KunciSiap = std::pair<QString, QSize>;

// The whole picture is kept under an invalid size, whatever invalid size asked for it.
KunciSiap kunciSiap(const QString& path, const QSize& bagian)
{
    return {path, bagian.isValid() ? bagian : QSize()};
}

QHash<KunciSiap, std::shared_future<QImage>>& siap()
{
    static QHash<KunciSiap, std::shared_future<QImage>> h;
    return h;
}

} // namespace

void pitaSiapkanSkin(int id, const QString& type, const QSize& bagian)
{
    bool vector = false;
    const QString path = resourcePath(id, type, &vector);
    if (path.isEmpty() || vector)
        return;
    const KunciSiap kunci = kunciSiap(path, bagian);
    const std::lock_guard<std::mutex> lock(siapMutex());
    if (siap().contains(kunci))
        return;
    try {
        siap().insert(kunci, std::async(std::launch::async, decodeSkin, kunci.first, kunci.second).share());
    } catch (const std::system_error&) {
        // No thread to be had: the picture is decoded when it is used, as without this call.
    }
}

bool pitaLoadSkinPicture(int id, const QString& type, QPixmap& picture, PitaError& error, const QSize& bagian)
{
    bool vector = false;
    const QString path = resourcePath(id, type, &vector);
    if (path.isEmpty()) {
        error = PitaError{PitaErrResourceNotFound, errorSource(),
                          QStringLiteral("Resource with identifier '%1' not found").arg(id)};
        return false;
    }
    if (vector) {
        // The program's vector skin pieces hold no drawing: the element shows nothing.
        picture = QPixmap();
        return true;
    }
    std::shared_future<QImage> ahead;
    {
        const std::lock_guard<std::mutex> lock(siapMutex());
        ahead = siap().take(kunciSiap(path, bagian));
    }
    const QImage image = ahead.valid() ? ahead.get() : decodeSkin(path, bagian);
    if (image.isNull()) {
        error = PitaError{PitaErrInvalidPicture, errorSource(), QStringLiteral("Invalid picture")};
        return false;
    }
    picture = QPixmap::fromImage(image);
    return true;
}

} // namespace kliniva::controls
