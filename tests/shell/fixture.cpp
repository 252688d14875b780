/*
 * Sets up shell tests on the base fixture's database. The constructor fills the global identity
 * values, clears the signed-in name and zeroes TahanTutup before installing the shell and loading
 * its theme. Operators go into MASTERUSER with every rights column present, and passwordTersimpan
 * reads a stored password back by name. The destructor runs bersihkan and then zeroes TahanTutup
 * again.
 */
#include "fixture.h"

#include "core/connection.h"
#include "core/globals.h"
#include "shell/aaaatheme.h"
#include "shell/frmlogin.h"
#include "shell/frmutama.h"
#include "shell/hakakses.h"
#include "shell/sandi.h"
#include "shell/shell.h"


namespace kliniva::testing {

namespace {

const QStringList& semuaKolomHak()
{
    // Built once, on the first call; its order fixes the order of the rights columns and values in
    // the INSERT.
    static const QStringList k{
        "Pasien", "PasienA", "PasienB", "PasienC", "RM", "RMA", "RMB", "RMC", "PemeriksaanFisik",
        "PemeriksaanFisikA", "PemeriksaanFisikB", "PemeriksaanFisikC", "Diagnosis", "DiagnosisA", "DiagnosisB",
        "DiagnosisC", "Tindakan", "TindakanA", "TindakanB", "TindakanC", "LayananTambahan", "LayananTambahanA",
        "LayananTambahanB", "LayananTambahanC", "Transaksi", "Registrasi", "LaporanTransaksi", "HistoryTransaksi",
        "Kas", "KasA", "KasB", "KasC", "psw", "Pengaturan"};
    return k;
}

} // namespace

ShellFixture::ShellFixture(bool schema)
    : DatabaseFixture(schema)
{
    core::identitas.Tema = 1;
    core::identitas.JudulProgram = QStringLiteral("KLINIVA (ORV)");
    core::identitas.JenisEdisi = QStringLiteral("kavesta");
    core::identitas.JenisDatabase = QStringLiteral("access");
    core::identitas.JenisTampilan = QStringLiteral("varunesa");
    core::NamaUser.clear();
    core::TahanTutup = 0;
    shell::pasangShell();
    shell::AaaaTheme::muat();
}

ShellFixture::~ShellFixture()
{
    bersihkan();
    core::TahanTutup = 0;
}

void ShellFixture::bersihkan()
{
    core::TahanTutup = 0;
    delete shell::FrmUtama::instance();
    shell::FrmLogin::unload();
    prosesAcara();
}

void ShellFixture::tambahOperatorMentah(const QString& nama, const QVariant& password, const QStringList& hak)
{
    QStringList kolom{"Nama", "Password"};
    QVariantList nilai{nama, password};
    for (const QString& k : semuaKolomHak()) {
        kolom << k;
        // Names in hak that are not in the list are ignored. For example, hak {"Pasien"} gives
        // Pasien the true value and the other 33 columns the false one.
        nilai << (hak.contains(k) ? shell::NilaiHakBenar() : shell::NilaiHakSalah());
    }
    // One placeholder per column: 2 plus 34 gives 36 values, bound by position in kolom's order.
    QStringList tanya;
    for (int i = 0; i < kolom.size(); ++i)
        tanya << QStringLiteral("?");
    core::Koneksi().execute(
        QStringLiteral("INSERT INTO MASTERUSER (%1) VALUES (%2)").arg(kolom.join(','), tanya.join(',')), nilai);
}

void ShellFixture::tambahOperator(const QString& nama, const QString& sandi, const QStringList& hak)
{
    tambahOperatorMentah(nama, *shell::Encrypt(sandi), hak);
}

QVariant ShellFixture::passwordTersimpan(const QString& nama)
{
    return core::Koneksi().scalar(QStringLiteral("SELECT Password FROM MASTERUSER WHERE Nama = ?"), {nama});
}

} // namespace kliniva::testing
