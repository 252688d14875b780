/*
 * Registers the cash book and cash report windows with the shell's module registry. It opens the
 * report through the main window when one exists, and otherwise as one standalone maximised
 * window.
 */
#include "cashbook/kas.h"

#include "cashbook/eelaporankas.h"
#include "cashbook/frmkas.h"
#include "shell/frmutama.h"
#include "shell/modul.h"

#include <QPointer>

namespace kliniva::cashbook {

namespace {
const QString kKunciLaporan = QStringLiteral("EeLaporanKas");
}

void pasangKas()
{
    shell::daftarkanModul(QStringLiteral("kas"), [] { return new FrmKas; });
    shell::daftarkanModul(kKunciLaporan, [] { return new EeLaporanKas; });
}

void bukaLaporanKas()
{
    // The report key is registered again when shell::kunciBerjendela says nothing is registered
    // for it, so opening works even without an earlier pasangKas.
    if (!shell::kunciBerjendela(kKunciLaporan))
        shell::daftarkanModul(kKunciLaporan, [] { return new EeLaporanKas; });
    if (shell::FrmUtama::instance()) {
        shell::bukaModul(kKunciLaporan);
        return;
    }
    // Without a main window the report stands alone.
    static QPointer<EeLaporanKas> sendiri;
    // QPointer becomes null once the report closes and deletes itself, so the next call builds a
    // fresh window instead of reusing a freed one.
    if (!sendiri) {
        sendiri = new EeLaporanKas;
        sendiri->setAttribute(Qt::WA_DeleteOnClose);
    }
    sendiri->showMaximized();
    sendiri->raise();
    sendiri->activateWindow();
}

} // namespace kliniva::cashbook
