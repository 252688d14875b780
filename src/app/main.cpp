#include "backoffice/backoffice.h"
#include "cashbook/kas.h"
#include "catalogues/katalog.h"
#include "core/startup.h"
#include "desktop/desktop.h"
#include "history/history.h"
#include "import/jendelaimport.h"
#include "patients/pasien.h"
#include "platform/fonts.h"
#include "records/aarm.h"
#include "settings/frmpengaturan.h"
#include "shell/shell.h"
#include "visits/ccregistrasi.h"
#include "visits/cctransaksi.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kliniva::platform::pasangDesktop();
    kliniva::platform::pasangFont();
    kliniva::shell::pasangShell();
    // Each module registers the windows its ribbon keys open.
    kliniva::patients::pasangPasien();
    kliniva::catalogues::pasangKatalog();
    kliniva::visits::pasangRegistrasi();
    kliniva::visits::pasangTransaksi();
    kliniva::records::pasangRekamMedis();
    kliniva::history::pasangHistory();
    kliniva::settings::pasangPengaturan();
    kliniva::import_::pasangImport();
    kliniva::cashbook::pasangKas();
    kliniva::backoffice::pasangBackOffice();
    kliniva::core::Main();
    return app.exec();
}
