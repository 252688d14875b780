#include "shell/shell.h"

#include "core/connection.h"
#include "core/globals.h"
#include "core/schema.h"
#include "core/startup.h"

#include <QLabel>
#include <QMainWindow>
#include <QPointer>

namespace kliniva::shell {

namespace {
// A plain stand-in for the main window until the sign-in and the ribbon are in place.
QPointer<QMainWindow> g_main;
}

void pasangShell()
{
    core::ShellHooks hooks;
    hooks.loadPalette = [] {};
    hooks.paletteColor = [](core::Palet p) { return core::paletteColorOf(core::identitas.Tema, p); };
    hooks.showSignIn = [] {
        try {
            core::BukaKoneksi();
        } catch (...) {
        }
        core::BuatTabel();
        core::BuatKolom();
        if (!g_main) {
            g_main = new QMainWindow;
            g_main->setAttribute(Qt::WA_DeleteOnClose);
            g_main->setCentralWidget(new QLabel(core::LokasiDatabase));
        }
        g_main->setWindowTitle(core::identitas.JudulProgram);
        g_main->resize(800, 600);
        g_main->show();
    };
    hooks.unloadSignIn = [] {};
    hooks.unloadMainWindow = [] {
        if (g_main)
            delete g_main.data();
    };
    core::setShellHooks(std::move(hooks));
}

} // namespace kliniva::shell
