#include "app/mulai.h"

#include "backoffice/backoffice.h"
#include "cashbook/kas.h"
#include "catalogues/katalog.h"
#include "controls/aturanpapanketik.h"
#include "core/connection.h"
#include "core/startup.h"
#include "desktop/desktop.h"
#include "history/history.h"
#include "import/jendelaimport.h"
#include "patients/aapasien.h"
#include "platform/fonts.h"
#include "records/aarm.h"
#include "settings/frmpengaturan.h"
#include "shell/shell.h"
#include "visits/ccregistrasi.h"
#include "visits/cctransaksi.h"

namespace kliniva::app {

void pasangModul()
{
    shell::pasangShell();
    // Each module registers the windows its ribbon keys open.
    patients::pasangPasien();
    catalogues::pasangKatalog();
    visits::pasangRegistrasi();
    visits::pasangTransaksi();
    records::pasangRekamMedis();
    history::pasangHistory();
    settings::pasangPengaturan();
    import_::pasangImport();
    cashbook::pasangKas();
    backoffice::pasangBackOffice();
}

void mulaiLebihAwal(const QString& folderProgram)
{
    core::bukaKoneksiLebihAwal(folderProgram);
    platform::siapkanFontLebihAwal();
}

void mulaiProgram()
{
    // The sign-in's background picture is decoded while the fonts and the windows are set up.
    // (Not before the application object exists: the picture reader's objects belong to the
    // thread that makes them first.)
    shell::siapkanLatarMasuk();
    platform::pasangDesktop();
    platform::pasangFont();
    controls::pasangAturanPapanKetik();
    pasangModul();
    core::Main();
}

} // namespace kliniva::app
