#include "visits/pasienbaru.h"

#include "controls/penata.h"
#include "controls/tata.h"
#include "controls/tombolkilau.h"
#include "core/angka.h"
#include "core/connection.h"
#include "core/database.h"
#include "core/gagaltulis.h"
#include "core/globals.h"
#include "core/hitungan.h"
#include "core/tunggukunci.h"
#include "desktop/jendela.h"
#include "listwindow/dialogentrimaster.h"
#include "listwindow/pengamatkunci.h"
#include "patients/frmkartu.h"
#include "platform/jalankandiam.h"
#include "platform/karakter.h"
#include "platform/services.h"
#include "shell/dialog.h"
#include "stores/kas.h"
#include "stores/namaisian.h"
#include "stores/pasien.h"
#include "stores/penghitung.h"
#include "visits/nomor.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace kliniva::visits {

namespace {

using controls::px;
using controls::huruf;

constexpr qint64 kBatasNomor = 9999999;
// The labels before the fields: right-aligned, centred in their height.
constexpr Qt::Alignment kKanan = Qt::AlignRight | Qt::AlignVCenter;
// The kind of automatic code the patient number is counted under.
const QString kJenisNomor = QStringLiteral("NRM");

const QString kPesanSama = QStringLiteral("Data dengan No Rekam Medis yang sama sudah ada dalam database pasien!");
const QString kPesanGagal = QStringLiteral("Data pasien gagal disimpan, tidak ada data yang ditulis!");

} // namespace

QString formatNomorRekamMedis(qint64 n)
{
    if (n > kBatasNomor || n < 1)
        return QStringLiteral("PSN");
    return QStringLiteral("PSN%1").arg(n, 7, 10, QLatin1Char('0'));
}

namespace {

// One draw of the next automatic patient number, in one transaction, waiting on a server
// for the counter another dialog holds as long as tungguUndian(batas) says.
QString undiNomorRekamMedis(BatasTunggu batas)
{
    QString nomor;
    core::Transaction tx(core::Koneksi());
    try {
        const core::TungguKunci tunggu(core::Koneksi(), tungguUndian(batas));
        // The counter's row is locked before it is read: a second dialog drawing at the
        // same moment waits and then counts on from this number.
        const std::optional<QString> tersimpan = stores::penghitung::bacaKodeUntukDiubah(kJenisNomor);
        qint64 n = tersimpan ? core::hitunganKode(*tersimpan) + 1 : 1;
        // A number that a patient holds already (typed by hand, or imported) is passed over.
        for (int coba = 0; coba < 100000; ++coba) {
            nomor = formatNomorRekamMedis(n);
            if (stores::pasien::hitungNomor(nomor) == 0)
                break;
            n = n > kBatasNomor ? 1 : n + 1;
        }
        if (tersimpan)
            stores::penghitung::ubahKode(kJenisNomor, nomor);
        else
            stores::penghitung::tambahKode(kJenisNomor, nomor);
        tx.commit();
    } catch (const core::DatabaseError& e) {
        // Dialogs drawing the kind's first number at the same moment.
        lemparBilaBentrok(e, std::nullopt);
        throw;
    }
    return nomor;
}

} // namespace

QString buatNomorRekamMedis()
{
    const BatasTunggu batas = batasTungguBaru();
    if (core::Koneksi().inTransaction())
        return undiNomorRekamMedis(batas);
    // Drawn anew when the draw met another dialog's.
    QString nomor;
    ulangiBilaBentrok(batas, [&] { nomor = undiNomorRekamMedis(batas); });
    return nomor;
}

PasienBaru::PasienBaru(SalinanPasienBaru salinan, PenerimaPasienBaru penerima)
    : QWidget(nullptr, platform::benderaDialog(Qt::Dialog) | Qt::MSWindowsFixedSizeDialogHint)
    , salinan_(salinan)
    , penerima_(std::move(penerima))
{
    const bool meja = salinan == SalinanPasienBaru::Registrasi;
    setObjectName(meja ? QStringLiteral("CcRegistrasiRegistrasiPasien") : QStringLiteral("CcTransaksiRegistrasiPasien"));
    platform::aturJudul(this, QString());
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(meja ? QSize(px(8130), px(5235)) : QSize(px(8055), px(5310)));

    const int topKeterangan = meja ? 2640 : 2760;
    const int topRegistrasi = meja ? 3360 : 3480;
    const int topBiaya = meja ? 3840 : 3960;
    const int topTombol = meja ? 4560 : 4680;
    const int leftLahir = meja ? 3915 : 4035;

    controls::Penata t(this);
    t.hurufLabel = huruf("Arial", 9.75);
    t.hurufIsian = huruf("MS Sans Serif", 9.75);
    t.hurufTombol = huruf("Tahoma", 9);
    t.batasTeks = core::kTextLimit;
    t.label(QStringLiteral("No Rekam Medis :"), 180, 240, 1620, 360, kKanan);
    TxtKode = t.isian("TxtKode", 1920, 240, 1920, 360);
    TxtKode->setFont(huruf("MS Sans Serif", 9.75, true));
    CmdKodeAuto = t.tombol("CmdKodeAuto", QStringLiteral("Auto"), 3960, 240, 735, 255);
    CmdKartu = t.tombol("CmdKartu", QStringLiteral("Cetak Kartu"), 6600, 360, 1215, 255);
    t.label(QStringLiteral("Nama :"), 180, 720, 1620, 360, kKanan);
    TxtNama = t.isian("TxtNama", 1920, 720, 5880, 360);
    t.label(QStringLiteral("Alamat :"), 180, 1200, 1620, 360, kKanan);
    TxtAlamat = t.isianPanjang("TxtAlamat", 1920, 1200, 5880, 555);
    t.label(QStringLiteral("TTL :"), 180, 1800, 1620, 360, kKanan);
    TxtLahirTempat = t.isian("TxtLahirTempat", 1920, 1800, 1920, 360);
    TxtLahirTanggal = t.tanggal("TxtLahirTanggal", leftLahir, 1800, 1695, 375, tanggalLahirAwal());
    TxtLahirTanggal2 = t.tanggal("TxtLahirTanggal2", leftLahir, 1800, 1695, 375, tanggalLahirAwal());
    TxtLahirTanggal2->hide();
    t.label(QStringLiteral("Alergi :"), 180, 2280, 1620, 360, kKanan);
    TxtAlergi = t.isianPanjang("TxtAlergi", 1920, 2280, 5880, 315);
    listwindow::batasiMultibaris(TxtAlergi, core::kTextLimit);
    t.label(QStringLiteral("Keterangan :"), 180, topKeterangan, 1620, 360, kKanan);
    TxtKeterangan = t.isianPanjang("TxtKeterangan", 1920, topKeterangan, 5880, 555);
    t.label(QStringLiteral("Tgl. Registrasi :"), 180, topRegistrasi, 1620, 360, kKanan);
    TxtTanggalRegistrasi = t.tanggal("TxtTanggalRegistrasi", 1920, topRegistrasi, 1695, 375, QDate(2000, 1, 1));
    t.label(QStringLiteral("Biaya Registrasi :"), 180, topBiaya, 1620, 360, kKanan);
    TxtBiayaRegistrasi = t.isian("TxtBiayaRegistrasi", 1920, topBiaya, 1665, 360);
    TxtBiayaRegistrasi->setStyleSheet(QStringLiteral("background: white;"));
    // The age input lies on the dialog but is never shown; it stays empty.
    TxtUmur = t.isian("TxtUmur", 5880, topBiaya, 1665, 360);
    TxtUmur->hide();
    CmdSimpan = t.tombol("CmdSimpan", QStringLiteral("&Simpan"), 1920, topTombol, 1215, 375);
    CmdKeluar = t.tombol("CmdKeluar", QStringLiteral("&Keluar"), 5280, topTombol, 1215, 375);

    connect(CmdKodeAuto, &controls::TombolKilau::Click, this, [this] { BuatNomorRekamMedis(); });
    connect(CmdKartu, &controls::TombolKilau::Click, this, [this] { cetakKartu(); });
    connect(CmdSimpan, &controls::TombolKilau::Click, this, [this] { simpan(); });
    connect(CmdKeluar, &controls::TombolKilau::Click, this, [this] { close(); });
    new listwindow::PengamatKunci(this, [this](int h) { return tekanKunci(h); });

    setTabOrder(TxtKode, TxtNama);
    setTabOrder(TxtNama, TxtAlamat);
    setTabOrder(TxtAlamat, TxtAlergi);
    setTabOrder(TxtAlergi, TxtKeterangan);
    setTabOrder(TxtKeterangan, TxtTanggalRegistrasi);
    setTabOrder(TxtTanggalRegistrasi, TxtBiayaRegistrasi);
    setTabOrder(TxtBiayaRegistrasi, CmdSimpan);
    setTabOrder(CmdSimpan, CmdKeluar);
    setTabOrder(CmdKeluar, CmdKodeAuto);
    setTabOrder(CmdKodeAuto, CmdKartu);
    setTabOrder(CmdKartu, TxtLahirTanggal);
    setTabOrder(TxtLahirTanggal, TxtLahirTempat);

    // Loading. The dialog reads nothing: a connection that does not open is told by "Auto"
    // and by the save, which then fail.
    shell::muatDialog(this, "PasienBaru.PasienBaru");
    TxtTanggalRegistrasi->setDate(platform::clock().now().date());
    TxtKode->setFocus();
}

PasienBaru::~PasienBaru()
{
    if (penerima_.meja && penerima_.sesudahTutup) {
        // After the main window has its input back, so the desk's focus is the last word.
        auto lanjut = penerima_.sesudahTutup;
        const bool tersimpan = tersimpan_;
        QTimer::singleShot(0, penerima_.meja.data(), [lanjut, tersimpan] { lanjut(tersimpan); });
    }
}

PasienBaru* PasienBaru::buka(SalinanPasienBaru salinan, PenerimaPasienBaru penerima)
{
    auto* d = new PasienBaru(salinan, std::move(penerima));
    shell::TampilkanDialog(d);
    d->TxtKode->setFocus();
    return d;
}

void PasienBaru::BuatNomorRekamMedis()
{
    // A connection that does not open is told by the draw below, which then fails.
    platform::jalankanDiam("PasienBaru.BuatNomorRekamMedis", [&] { core::BukaKoneksi(); });
    // A number that cannot be drawn is told (at every press, which then does nothing else)
    // and not shown: a made-up one may be a patient's already, or be drawn by another desk
    // as well. The number box keeps what it held. The draw stores the number it gives: a
    // file that another desk holds is told as a write kept out.
    QString nomor;
    const auto gagal =
        core::tulisAtauBeritahuSibuk(this, "PasienBaru.BuatNomorRekamMedis", [&] { nomor = buatNomorRekamMedis(); });
    if (!gagal) {
        TxtKode->setText(nomor);
        return;
    }
    if (!gagal->diberitahu)
        platform::messages().show(core::pesanGagalTulis(QStringLiteral("Nomor rekam medis gagal dibuat!"), *gagal),
                                  platform::StyleExclamation, QStringLiteral("Gagal"));
}

void PasienBaru::cetakKartu()
{
    patients::FrmKartu::tampilkan();
}

bool PasienBaru::tekanKunci(int h)
{
    if (h == Qt::Key_K) {
        close();
        return true;
    }
    if (h == Qt::Key_S) {
        // Spent on the save whatever its outcome, so no "s" reaches the focused box.
        simpan();
        return true;
    }
    return false;
}

void PasienBaru::simpan()
{
    if (TxtKode->text().trimmed().isEmpty())
        return (void)shell::tolakIsian(QStringLiteral("     No Rekam Medis harus diisi    "), TxtKode);
    if (TxtNama->text().trimmed().isEmpty())
        return (void)shell::tolakIsian(QStringLiteral("     Nama harus diisi    "), TxtNama);
    if (TxtLahirTanggal->date() == TxtLahirTanggal2->date())
        return (void)shell::tolakIsian(QStringLiteral("     Tentukan tanggal lahir    "), TxtLahirTanggal);
    if (!core::angkaAwalMuat(TxtBiayaRegistrasi->text()))
        return (void)shell::tolakJumlah(
            core::judulIsian(stores::namaIsianPasien(), QStringLiteral("BiayaRegistrasi")).value_or(QStringLiteral("BiayaRegistrasi")), TxtBiayaRegistrasi);

    const QString nomorKetik = TxtKode->text();
    const QString nomor = nomorKetik.trimmed();
    const QString nama = TxtNama->text();
    const QString biaya = core::teksAngkaAwal(TxtBiayaRegistrasi->text());
    const QDate registrasi = TxtTanggalRegistrasi->date();
    auto& pesan = platform::messages();
    const auto gagal = core::tulisAtauBeritahuSibuk(this, "PasienBaru.simpan", [&] {
        core::Transaction tx(core::Koneksi());
        stores::pasien::Baris p;
        p.kode = nomor;
        p.nama = nama;
        p.alamat = listwindow::teksMultibaris(TxtAlamat);
        p.alergi = listwindow::teksMultibaris(TxtAlergi);
        p.umur = QStringLiteral("0");
        p.lahirTempat = TxtLahirTempat->text();
        p.lahirTanggal = TxtLahirTanggal->date();
        p.keterangan = listwindow::teksMultibaris(TxtKeterangan);
        p.tanggalRegistrasi = registrasi;
        p.biayaRegistrasi = biaya;
        stores::pasien::tambah(p);
        // SimpanPemasukan: the registration fee as cash-book income, in the same transaction.
        const QString keterangan = QStringLiteral("Registrasi Pasien Baru: ") + nomorKetik + QStringLiteral(" | ") + nama;
        stores::kas::tambah({nomor, QDateTime(registrasi, QTime(0, 0)), biaya, QStringLiteral("0"),
                             platform::awalKarakter(keterangan, core::kTextLimit), core::NamaUser, QStringLiteral("Pemasukan")});
        tx.commit();
    });
    if (gagal) {
        // A file that another desk holds is told as busy; the dialog stays as it was. Any other
        // refusal says why, a field too long for its column by the caption the dialog shows.
        if (!gagal->diberitahu)
            pesan.show(gagal->duplikat() ? kPesanSama
                                         : core::pesanGagalTulis(kPesanGagal, *gagal, stores::namaIsianPasien()),
                       platform::StyleExclamation, QStringLiteral("Gagal"));
        return;
    }

    tersimpan_ = true;
    QPointer<PasienBaru> diri(this);
    pesan.show(QStringLiteral(" Data berhasil disimpan    "), platform::StyleInformation, QString(),
               [diri, nomorKetik](int) {
                   if (!diri)
                       return;
                   diri->CmdKeluar->setCaption(QStringLiteral("Finish"));
                   diri->CmdSimpan->setEnabled(false);
                   diri->DisableIsian();
                   // The desk shows (and at the registration desk queues) the new patient;
                   // the confirmation that its number box may have opened is closed unanswered.
                   const PenerimaPasienBaru p = diri->penerima_;
                   if (p.meja && p.terimaNomor)
                       p.terimaNomor(nomorKetik);
                   if (p.meja && p.tutupKonfirmasi)
                       p.tutupKonfirmasi();
               });
}

void PasienBaru::DisableIsian()
{
    for (QWidget* w : std::initializer_list<QWidget*>{TxtKode, TxtNama, TxtAlamat, TxtAlergi, TxtLahirTempat,
                                                      TxtLahirTanggal, TxtKeterangan, TxtTanggalRegistrasi,
                                                      TxtBiayaRegistrasi})
        w->setEnabled(false);
}

} // namespace kliniva::visits
