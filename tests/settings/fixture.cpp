/*
 * Builds the settings tests' environment on top of the base database fixture. It resets the global
 * identity and shell state, installs the shell, theme and settings module, and shows the main
 * window only on request. Operators are written straight into MASTERUSER and read back as maps.
 * The settings window opens inside the main window when one exists, otherwise on its own.
 * bersihkan tears every window down between tests, and the destructor calls it as well.
 */
#include "fixture.h"

#include "core/connection.h"
#include "core/globals.h"
#include "setup/frmlokasidatabase.h"
#include "settings/frmpengaturan.h"
#include "shell/frmlogin.h"
#include "shell/frmutama.h"
#include "shell/hakakses.h"
#include "shell/modul.h"
#include "shell/sandi.h"
#include "shell/shell.h"
#include "shell/aaaatheme.h"

#include <QApplication>
#include <QEvent>

namespace kliniva::testing {

const QStringList& semuaKolomHak()
{
    static const QStringList k{
        "Pasien", "PasienA", "PasienB", "PasienC", "RM", "RMA", "RMB", "RMC", "PemeriksaanFisik",
        "PemeriksaanFisikA", "PemeriksaanFisikB", "PemeriksaanFisikC", "Diagnosis", "DiagnosisA", "DiagnosisB",
        "DiagnosisC", "Tindakan", "TindakanA", "TindakanB", "TindakanC", "LayananTambahan", "LayananTambahanA",
        "LayananTambahanB", "LayananTambahanC", "Transaksi", "Registrasi", "LaporanTransaksi", "HistoryTransaksi",
        "Kas", "KasA", "KasB", "KasC", "psw", "Pengaturan"};
    return k;
}

SettingsFixture::SettingsFixture(bool utama)
{
    siapkan(utama);
}

SettingsFixture::SettingsFixture(Ujung ujung, bool utama)
    : DatabaseFixture(ujung)
{
    siapkan(utama);
}

void SettingsFixture::siapkan(bool utama)
{
    core::identitas.Tema = 1;
    core::identitas.JudulProgram = QStringLiteral("KLINIVA (ORV)");
    core::identitas.JenisEdisi = QStringLiteral("kavesta");
    // The database kind follows the back-end: "mysql" for Ujung::Server, "access" for any other.
    core::identitas.JenisDatabase = ujung() == Ujung::Server ? QStringLiteral("mysql") : QStringLiteral("access");
    core::identitas.JenisTampilan = QStringLiteral("varunesa");
    // The signed-in name is cleared and TahanTutup is zeroed so that nothing from a previous test
    // carries over.
    core::NamaUser.clear();
    core::TahanTutup = 0;
    shell::pasangShell();
    shell::AaaaTheme::muat();
    settings::pasangPengaturan();
    if (utama)
        shell::FrmUtama::tampilkan();
}

SettingsFixture::~SettingsFixture()
{
    bersihkan();
    // TahanTutup is zeroed again after the windows have closed, whatever their closing left in it.
    core::TahanTutup = 0;
}

void SettingsFixture::bersihkan()
{
    core::TahanTutup = 0;
    delete shell::FrmUtama::instance();
    if (settings::FrmPengaturan* w = settings::FrmPengaturan::instance())
        w->close();
    if (setup::FrmLokasiDatabase* d = setup::FrmLokasiDatabase::instance())
        d->close();
    shell::FrmLogin::unload();
    // This catches any top-level window that the named closes above missed; the pending events are
    // then run so that deferred deletions happen before the next test.
    for (QWidget* w : QApplication::topLevelWidgets())
        w->close();
    prosesAcara();
}

void SettingsFixture::tambahOperator(const QString& nama, const QString& sandi, const QStringList& hak)
{
    QStringList kolom{"Nama", "Password"};
    QVariantList nilai{nama, *shell::Encrypt(sandi)};
    QStringList tanda{"?", "?"};
    for (const QString& k : semuaKolomHak()) {
        kolom << k;
        tanda << "?";
        // Names in hak outside the 34 columns are ignored; for hak {"Pasien"} the row gets Pasien
        // true and the other 33 false, with 36 columns written in all.
        nilai << (hak.contains(k) ? shell::NilaiHakBenar() : shell::NilaiHakSalah());
    }
    // Values are bound to ? placeholders, so a name such as " O'Neil " needs no quoting.
    sql(QStringLiteral("INSERT INTO MASTERUSER (%1) VALUES (%2)").arg(kolom.join(','), tanda.join(',')), nilai);
}

QVariantMap SettingsFixture::baris(const QString& nama)
{
    const core::Rows r = core::Koneksi().query(QStringLiteral("SELECT * FROM MASTERUSER WHERE Nama = ?"), {nama});
    QVariantMap m;
    if (r.empty())
        return m;
    for (int c = 0; c < r.columns.size(); ++c)
        m.insert(r.columns.at(c).toLower(), r.value(0, c));
    return m;
}

settings::FrmPengaturan* SettingsFixture::buka()
{
    // Inside the main window the module is opened by name; the cast gives nullptr when what opens
    // is not a FrmPengaturan.
    if (shell::FrmUtama::instance())
        return qobject_cast<settings::FrmPengaturan*>(shell::bukaModul(QStringLiteral("pengaturan")));
    // Without a main window the settings window is created without a parent and shown on its own;
    // bersihkan closes it as a top-level widget.
    auto* w = new settings::FrmPengaturan;
    w->show();
    return w;
}

} // namespace kliniva::testing
