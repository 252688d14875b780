#include "setup/setup.h"

#include "core/startup.h"
#include "setup/locationdialog.h"
#include "setup/serverdialog.h"

namespace kliniva::setup {

void pasangSetup(core::ShellHooks& hooks)
{
    hooks.showLocationDialog = [] { FrmLokasiDatabase::tampilkan(); };
    hooks.showServerDialog = [] { tampilkanFrmLokasiServer(); };
    hooks.unloadServerDialog = [] { tutupFrmLokasiServer(); };
}

} // namespace kliniva::setup
