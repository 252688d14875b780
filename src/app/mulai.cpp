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
#include "platform/jalankandiam.h"
#include "records/aarm.h"
#include "settings/frmpengaturan.h"
#include "shell/shell.h"
#include "visits/ccregistrasi.h"
#include "visits/cctransaksi.h"

#include <cstdio>
#include <system_error>
#include <thread>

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

bool mulaiLebihAwal(const QString& folderProgram)
{
    // One thread made (it ends by itself) says that threads can be made.
    try {
        std::thread([] {}).detach();
    } catch (const std::system_error&) {
        return false;
    }
    core::bukaKoneksiLebihAwal(folderProgram);
    return true;
}

int tanpaUtas()
{
    const QString pesan = QStringLiteral("Program tidak dapat dijalankan: sistem tidak mengizinkan thread baru (batas "
                                         "jumlah proses untuk pengguna ini tercapai). Tutup beberapa program, lalu "
                                         "jalankan lagi.");
    std::fprintf(stderr, "%s\n", pesan.toLocal8Bit().constData());
    platform::catatGagal("mulai", pesan);
    return 1;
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
