#include "core/startup.h"

#include "core/connection.h"
#include "core/globals.h"
#include "core/mysql_backend.h"

namespace kliniva::core {

namespace {
ShellHooks g_hooks;
}

void setShellHooks(ShellHooks hooks)
{
    g_hooks = std::move(hooks);
}

const ShellHooks& shellHooks()
{
    return g_hooks;
}

QColor paletteColorOf(int tema, Palet holder)
{
    const int i = int(holder);
    if (tema == 0) {
        static const QColor c[] = {{130, 130, 130}, {130, 130, 130}, {170, 170, 170}, {180, 180, 180}, {180, 180, 180}};
        return c[i];
    }
    if (tema == 2) {
        static const QColor c[] = {{200, 200, 200}, {180, 180, 180}, {220, 220, 220}, {230, 230, 230}, {220, 220, 220}};
        return c[i];
    }
    static const QColor c[] = {{200, 226, 255}, {140, 170, 210}, {216, 229, 248}, {200, 226, 255}, {160, 200, 240}};
    return c[i];
}

void AturIdentitas()
{
}

void MulaiAccess()
{
}

void Main()
{
}

} // namespace kliniva::core
