#include "controls/pitamenu_skins.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>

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

bool pitaHasSkinPicture(int id, const QString& type)
{
    bool vector = false;
    return !resourcePath(id, type, &vector).isEmpty();
}

bool pitaLoadSkinPicture(int id, const QString& type, QPixmap& picture, PitaError& error)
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
    QFile file(path);
    QImage image;
    if (!file.open(QIODevice::ReadOnly) || !image.loadFromData(file.readAll())) {
        error = PitaError{PitaErrInvalidPicture, errorSource(), QStringLiteral("Invalid picture")};
        return false;
    }
    picture = QPixmap::fromImage(image);
    return true;
}

} // namespace kliniva::controls
