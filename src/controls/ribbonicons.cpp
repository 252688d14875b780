#include "controls/ribbonicons.h"

#include <QString>

// Resources of a static library must be registered by name from outside any namespace.
static void kliniva_initRibbonIconResources()
{
    Q_INIT_RESOURCE(ribbonicons);
}

namespace kliniva::controls {

PitaImageList mainRibbonImages()
{
    static const bool registered = [] {
        kliniva_initRibbonIconResources();
        return true;
    }();
    (void)registered;
    PitaImageList list;
    for (int n = 1; n <= 41; ++n)
        list.append(QPixmap(QStringLiteral(":/ribbonicons/%1.png").arg(n, 2, 10, QLatin1Char('0'))));
    return list;
}

} // namespace kliniva::controls
