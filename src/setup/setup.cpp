/*
 * Fills the shell hooks with lambdas that show the database location dialog, show the server
 * dialog and close the server dialog.
 */
#include "setup/setup.h"

#include "core/startup.h"
#include "setup/frmlokasidatabase.h"
#include "setup/frmlokasiserver.h"

namespace kliniva::setup {

void pasangSetup(core::ShellHooks& hooks)
{
    hooks.showLocationDialog = [] { FrmLokasiDatabase::tampilkan(); };
    hooks.showServerDialog = [] { tampilkanFrmLokasiServer(); };
    hooks.unloadServerDialog = [] { tutupFrmLokasiServer(); };
}

} // namespace kliniva::setup
