/*
 * Registers each back-office window with the shell under its ribbon key, as a factory that makes a
 * new window each time it is called, then removes the dump option files that earlier runs left
 * behind.
 */
#include "backoffice/backoffice.h"

#include "backoffice/backupdatabase.h"
#include "backoffice/eelaporan.h"
#include "backoffice/ffimport1.h"
#include "backoffice/frmbackoffice.h"
#include "backoffice/frmbarcode.h"
#include "backoffice/frmkartuanggota.h"
#include "backoffice/frmkatalog.h"
#include "import/jendelaimport.h"
#include "shell/modul.h"

namespace kliniva::backoffice {

void pasangBackOffice()
{
    shell::daftarkanModul(QStringLiteral("laporan"), [] { return new EeLaporan; });
    shell::daftarkanModul(QStringLiteral("backoffice"), [] { return new FrmBackOffice; });
    shell::daftarkanModul(QStringLiteral("katalog"), [] { return new FrmKatalog; });
    shell::daftarkanModul(kunciKartu(), [] { return new FrmKartuAnggota; });
    shell::daftarkanModul(kunciBarcode(), [] { return new FrmBarcode; });
    // The book import has no window class of its own: it is the shared import window given the
    // book definition.
    shell::daftarkanModul(kunciImportBuku(), [] { return new import_::JendelaImport(definisiBuku()); });
    // Password files that server dumps of earlier versions left behind (a crash) go at the start.
    hapusBerkasOpsiLama();
}

} // namespace kliniva::backoffice
