#include "platform/fonts.h"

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
    const char* const files[] = {
        "/usr/share/wine/fonts/tahoma.ttf",
        "/usr/share/wine/fonts/tahomabd.ttf",
        "/usr/share/wine/fonts/ms_sans_serif.ttf",
    };
    for (const char* f : files)
        if (QFile::exists(QString::fromLatin1(f)))
            QFontDatabase::addApplicationFont(QString::fromLatin1(f));
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Microsoft Sans Serif"), QStringLiteral("MS Sans Serif"));
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
}

} // namespace kliniva::platform
