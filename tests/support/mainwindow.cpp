#include "support/mainwindow.h"

#include "core/globals.h"
#include "shell/frmlogin.h"
#include "shell/frmutama.h"
#include "shell/shell.h"
#include "shell/tema.h"
#include "support/realdialogs.h"

namespace kliniva::testing {

shell::FrmUtama* openMainWindow(bool secondLayout)
{
    core::identitas.Tema = 1;
    core::identitas.JudulProgram = QStringLiteral("KLINIVA (ORV)");
    core::identitas.JenisEdisi = QStringLiteral("kavesta");
    core::identitas.JenisDatabase = QStringLiteral("access");
    core::identitas.JenisTampilan = secondLayout ? QStringLiteral("lontarvo") : QStringLiteral("varunesa");
    core::NamaUser.clear();
    core::TahanTutup = 0;
    shell::pasangShell();
    shell::AaaaTheme::muat();
    shell::FrmUtama* u = shell::FrmUtama::tampilkan();
    settle();
    return u;
}

void closeMainWindow()
{
    core::TahanTutup = 0;
    delete shell::FrmUtama::instance();
    shell::FrmLogin::unload();
    settle();
    core::identitas = core::identitasBuild();
}

} // namespace kliniva::testing
