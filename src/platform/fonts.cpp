#include "platform/fonts.h"

#include <QGuiApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>

namespace kliniva::platform {

void pasangFont()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // Tahoma, regular and bold, is a scalable face in the wine font package. Its
    // "MS Sans Serif" is not: it holds only three bitmap strikes (13, 16 and 20 pixels),
    // so every size would be drawn at one of those and never bold. It is left out, and
    // the family goes to a scalable face below.
    const char* const files[] = {
        "/usr/share/wine/fonts/tahoma.ttf",
        "/usr/share/wine/fonts/tahomabd.ttf",
    };
    for (const char* f : files)
        if (QFile::exists(QString::fromLatin1(f)))
            QFontDatabase::addApplicationFont(QString::fromLatin1(f));
    // Stand-ins, first one present wins. The windows are laid out for the widths of the
    // original faces, so each stand-in is one that is not wider: Liberation Sans has
    // Arial's widths, which match the scalable "Microsoft Sans Serif" closely; DejaVu
    // Sans Condensed is a little narrower than Verdana (plain DejaVu Sans is wider).
    const QStringList sansSerif{QStringLiteral("Liberation Sans"), QStringLiteral("Tahoma"),
                                QStringLiteral("DejaVu Sans Condensed")};
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sansSerif);
    QFont::insertSubstitutions(QStringLiteral("Microsoft Sans Serif"), sansSerif);
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Verdana"),
                               {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Tahoma")});
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans Condensed")});
    // A control without a font of its own takes the windows' default face.
    QFont standar(QStringLiteral("MS Sans Serif"));
    standar.setPointSizeF(8.25);
    QGuiApplication::setFont(standar);
}

} // namespace kliniva::platform
