#include "visits/cctransaksi.h"

#include "catalogues/katalog.h"
#include "controls/penata.h"
#include "controls/tata.h"
#include "controls/tombolkilau.h"
#include "core/angka.h"
#include "core/connection.h"
#include "core/gagalbaca.h"
#include "core/globals.h"
#include "core/ketikansibuk.h"
#include "core/startup.h"
#include "listwindow/dialogentrimaster.h"
#include "platform/jalankandiam.h"
#include "platform/services.h"
#include "shell/aaaatheme.h"
#include "shell/dialog.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "stores/kunjungan.h"
#include "stores/namaisian.h"
#include "stores/pasien.h"
#include "visits/cctransaksi_pasien.h"
#include "visits/cctransaksidetailkunjungan.h"
#include "visits/cctransaksigambar.h"
#include "visits/cctransaksikatalog.h"
#include "visits/panelpasien.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace kliniva::visits {

using controls::px;

namespace {

const QString kBiaya = QStringLiteral("Biaya");

bool cukup(const QString& teks)
{
    return teks.trimmed().size() >= 2;
}

const catalogues::JenisKatalog kJenisBaris[4] = {
    catalogues::JenisKatalog::PemeriksaanFisik,
    catalogues::JenisKatalog::Diagnosis,
    catalogues::JenisKatalog::Tindakan,
    catalogues::JenisKatalog::LayananTambahan,
};

} // namespace

QString teksUmur(const QDate& lahir, const QDate& hariIni)
{
    const int tahunLahir = lahir.isValid() ? lahir.year() : 0;
    const int umur = hariIni.year() - tahunLahir;
    if (umur > 1000)
        return {};
    return QString::number(umur) + QStringLiteral(" tahun");
}

CcTransaksi::CcTransaksi(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CcTransaksi"));
    setAttribute(Qt::WA_DeleteOnClose);

    const QColor biru(0, 0, 255);
    const QColor biruTua(0, 0, 192);
    const QString biruMuda = QStringLiteral("background: rgb(200, 226, 255);");
    controls::Penata t(this);
    t.hurufLabel = controls::huruf("Verdana", 8.25, true);
    t.hurufTombol = controls::huruf("Tahoma", 9);

    frame1_ = new QFrame(this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    frame1_->setGeometry(px(120), 0, px(11655), px(7695));
    frame1_->setAutoFillBackground(true);
    const controls::Penata f1 = t.pada(frame1_);

    f1.label(QStringLiteral("LblKodeAnggota"), QStringLiteral("NOMOR REKAM MEDIS"), 240, 360, biru);
    controls::Penata nomor = f1;
    nomor.hurufIsian = controls::huruf("Microsoft Sans Serif", 18);
    TxtKodePasien = nomor.isian(QStringLiteral("TxtKodePasien"), 3000, 240, 3405, 555);
    CmdPasien = f1.tombol(QStringLiteral("CmdPasien"), QStringLiteral("Cari "), 6480, 360, 975, 375);
    f1.label(QStringLiteral("Label13"), QStringLiteral("atau"), 7560, 480, biru);
    CmdRegistrasiPasienBaru =
        f1.tombol(QStringLiteral("CmdRegistrasiPasienBaru"), QStringLiteral("Daftar"), 8040, 360, 975, 375);

    picture1_ = new QWidget(frame1_);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setGeometry(px(240), px(960), px(11175), px(975));
    shell::aturWarnaLatar(picture1_, QColor(240, 240, 245));
    const controls::Penata p1 = t.pada(picture1_);
    buatPanelPasien(p1, biru, Qt::black, "Alergi", "TxtAlergi",
                    {&TxtKodePasien2, &TxtNama, &TxtAlamat, &TxtAlergi, &TxtUmur, &TxtTanggalRegistrasi, &TxtKunjunganKe});
    CmdDetailKunjungan = p1.tombol(QStringLiteral("CmdDetailKunjungan"),
                                   QStringLiteral("Klik Di Sini Untuk Melihat Detail Riwayat kunjungan"), 6360, 600,
                                   4575, 255);
    CmdDetailKunjungan->setButtonStyle(1);
    CmdDetailKunjungan->setFont(controls::huruf("Verdana", 8.25));

    frameTengah_ = new QFrame(frame1_);
    frameTengah_->setObjectName(QStringLiteral("FrameTengah"));
    frameTengah_->setGeometry(px(240), px(1920), px(11175), px(5055));
    frameTengah_->setAutoFillBackground(true);

    controls::Penata tengah = t.pada(frameTengah_);
    tengah.hurufIsian = controls::huruf("MS Sans Serif", 9.75);
    const auto kotakNama = [&](const QString& nama, int top) {
        auto* k = tengah.isianPanjang(nama, 2640, top, 6615, 615, true);
        k->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        return k;
    };
    controls::Penata biaya = tengah;
    biaya.hurufIsian = controls::huruf("MS Sans Serif", 9.75, true);
    controls::Penata kodeBaris = tengah;
    kodeBaris.hurufLabel.reset();
    tengah.label(QStringLiteral("ANAMNESA/KELUHAN"), 120, 480, biruTua);
    TxtAnamnesaNama = kotakNama(QStringLiteral("TxtAnamnesaNama"), 240);

    const char* judul[4] = {"PEMERIKSAAN FISIK", "DIAGNOSIS/PENYAKIT", "TINDAKAN/PENGOBATAN", "LAYANAN TAMBAHAN"};
    const char* nama[4] = {"PemeriksaanFisik", "Diagnosis", "Tindakan", "LayananTambahan"};
    const char* tombolTeks[4] = {"Pemeriksaan Fisik", "Diagnosis/Penyakit", "Tindakan/Pengobatan",
                                 "L. Tambahan      "};
    const int atas[4] = {960, 1680, 2400, 3120};
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::fromLatin1(nama[i]);
        tengah.label(QString::fromLatin1(judul[i]), 120, atas[i], biruTua);
        // The code of the picked catalogue row, in the frame's face.
        auto* kode = kodeBaris.label(QString(), 120, atas[i] + 240, 2055, 255, Qt::AlignLeft | Qt::AlignVCenter);
        kode->setObjectName(QStringLiteral("Txt") + n + QStringLiteral("Kode"));
        kode->setStyleSheet(QStringLiteral("background: rgb(255, 238, 255);"));
        TxtKode[size_t(i)] = kode;
        TxtNamaBaris[size_t(i)] = kotakNama(QStringLiteral("Txt") + n + QStringLiteral("Nama"), atas[i]);
        auto* b = tengah.tombol(QStringLiteral("Cmd") + n, QString::fromLatin1(tombolTeks[i]), 9360, atas[i], 1695,
                                255);
        b->setButtonStyle(7);
        b->setFont(controls::huruf("Verdana", 8.25));
        b->setForeColor(controls::rgbNumber(0, 0, 128));
        CmdPilih[size_t(i)] = b;
        connect(b, &controls::TombolKilau::Click, this, [this, i] { bukaKatalog(i); });
        auto* f = biaya.isian(QStringLiteral("Txt") + n + QStringLiteral("Biaya"), 9360, atas[i] + 240, 1575, 345);
        f->setStyleSheet(biruMuda);
        f->setText(kBiaya);
        f->installEventFilter(this);
        TxtBiaya[size_t(i)] = f;
    }
    tengah.label(QStringLiteral("CATATAN LAIN-LAIN"), 120, 3960, biruTua);
    TxtCatatan = kotakNama(QStringLiteral("TxtCatatan"), 3840);
    TxtCatatan->setStyleSheet(biruMuda);

    const int kiriTombol[4] = {2760, 4080, 5400, 6720};
    const int kiriMini[4] = {3600, 4920, 6240, 7560};
    for (int i = 0; i < 4; ++i) {
        auto* b = tengah.tombol(QStringLiteral("CmdFoto%1").arg(i + 1), QStringLiteral("Foto %1").arg(i + 1),
                                kiriTombol[i], 4560, 735, 255);
        b->setButtonStyle(1);
        b->setFont(controls::huruf("Tahoma", 8.25));
        b->setForeColor(controls::rgbNumber(200, 226, 255));
        b->setFocusPolicy(Qt::ClickFocus);
        CmdFoto[size_t(i)] = b;
        auto* m = new GambarMini(frameTengah_);
        m->setObjectName(QStringLiteral("ImgFoto%1").arg(i + 1));
        m->setGeometry(px(kiriMini[i]), px(4560), px(375), px(375));
        ImgFoto[size_t(i)] = m;
        slot_[size_t(i)] = new SlotFoto(i + 1, b, m, this);
    }

    f1.label(QStringLiteral("NO TRS :"), 240, 7200, biruTua);
    TxtFaktur = f1.label(QStringLiteral("TxtFaktur"), QString(), 1080, 7200, biruTua);
    CmdSimpan = f1.tombol(QStringLiteral("CmdSimpan"), QStringLiteral("1. Simpan"), 2880, 7080, 1095, 375);
    CmdCetak = f1.tombol(QStringLiteral("CmdCetak"), QStringLiteral("2. Cetak"), 4200, 7080, 1095, 375);
    CmdBaru = f1.tombol(QStringLiteral("CmdBaru"), QStringLiteral("3. Baru"), 5520, 7080, 1095, 375);
    f1.label(QStringLiteral("TOTAL BIAYA"), 8280, 7200, biruTua);
    controls::Penata total = f1;
    total.hurufIsian = controls::huruf("MS Sans Serif", 12, true);
    TxtTotalBiaya = total.isian(QStringLiteral("TxtTotalBiaya"), 9600, 7080, 1575, 375);
    TxtTotalBiaya->setReadOnly(true);
    TxtTotalBiaya->setStyleSheet(biruMuda);
    TxtTotalBiaya->setFocusPolicy(Qt::ClickFocus);
    CmdKeluar = t.tombol(QStringLiteral("CmdKeluar"), QStringLiteral("Keluar"), 0, 0, 1095, 375);

    for (auto* b : {CmdPasien, CmdRegistrasiPasienBaru, CmdDetailKunjungan, CmdKeluar})
        b->setFocusPolicy(Qt::ClickFocus);
    // The Tab key's round.
    QList<QWidget*> urutan{TxtKodePasien, TxtAnamnesaNama};
    for (int i = 0; i < 4; ++i)
        urutan << TxtNamaBaris[size_t(i)] << TxtBiaya[size_t(i)];
    urutan << TxtCatatan << CmdSimpan << CmdCetak << CmdBaru;
    for (auto* b : CmdPilih)
        urutan << b;
    for (int i = 0; i + 1 < urutan.size(); ++i)
        setTabOrder(urutan[i], urutan[i + 1]);

    connect(TxtKodePasien, &QLineEdit::textChanged, this, [this] {
        if (core::ModeAutoKode != QLatin1String("MANUAL"))
            MenampilkanKonfirmasiPasien();
    });
    connect(TxtKodePasien, &QLineEdit::returnPressed, this, [this] { MenampilkanKonfirmasiPasien(); });
    connect(CmdPasien, &controls::TombolKilau::Click, this, [this] { bukaPemilihPasien(); });
    connect(CmdRegistrasiPasienBaru, &controls::TombolKilau::Click, this, [this] { bukaPasienBaru(); });
    connect(CmdDetailKunjungan, &controls::TombolKilau::Click, this, [this] { bukaDetailKunjungan(); });
    connect(CmdSimpan, &controls::TombolKilau::Click, this, [this] { simpan(); });
    connect(CmdCetak, &controls::TombolKilau::Click, this, [this] { cetak(); });
    connect(CmdBaru, &controls::TombolKilau::Click, this, [this] { baru(); });
    connect(CmdKeluar, &controls::TombolKilau::Click, this, [this] { keluar(); });

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { HitungTotalBiaya(); });

    // Loading: the look, a new connection, a new visit.
    const QColor warna = shell::AaaaTheme::warna(core::Palet::Transaksi);
    shell::aturWarnaLatar(this, warna);
    shell::aturWarnaLatar(frame1_, warna);
    shell::aturWarnaLatar(frameTengah_, warna);
    shell::TerapkanTemaForm(this, shell::JenisTema::Modul);
    // The form opens all the same: it reads nothing at loading, and its first lookup tells a
    // connection that did not open.
    platform::jalankanDiam("CcTransaksi.CcTransaksi", [&] { core::BukaKoneksi(); });
    AturBaru();
    Timer1->start();

    if (shell::FrmUtama::instance())
        shell::padaAktivasi(this, [this] {
            if (TxtKodePasien->isEnabled())
                TxtKodePasien->setFocus();
        });
}

// ---- states -------------------------------------------------------------------------

void CcTransaksi::kosongkanLabelPasien()
{
    for (QLabel* l : {TxtKodePasien2, TxtNama, TxtAlamat, TxtAlergi, TxtUmur, TxtTanggalRegistrasi, TxtKunjunganKe})
        l->clear();
}

void CcTransaksi::BERSIHkanisian()
{
    TxtKodePasien->clear();
    TxtKodePasien->setFocus();
    TxtKodePasien->clear();
    CmdDetailKunjungan->setEnabled(false);
    kosongkanLabelPasien();
    TxtAnamnesaNama->clear();
    TxtCatatan->clear();
    for (int i = 0; i < 4; ++i) {
        TxtNamaBaris[size_t(i)]->clear();
        TxtBiaya[size_t(i)]->clear();
        TxtKode[size_t(i)]->clear();
        slot_[size_t(i)]->kosongkan();
    }
    TxtTotalBiaya->clear();
    TxtFaktur->clear();
}

void CcTransaksi::ENABLEisian()
{
    TxtKodePasien->setEnabled(true);
    CmdPasien->setEnabled(true);
    CmdRegistrasiPasienBaru->setEnabled(true);
    CmdDetailKunjungan->setEnabled(true);
    TxtAnamnesaNama->setEnabled(true);
    TxtCatatan->setEnabled(true);
    for (int i = 0; i < 4; ++i) {
        TxtNamaBaris[size_t(i)]->setEnabled(true);
        TxtBiaya[size_t(i)]->setEnabled(true);
        CmdPilih[size_t(i)]->setEnabled(true);
    }
    TxtTotalBiaya->setEnabled(true);
    CmdSimpan->setEnabled(true);
    CmdCetak->setEnabled(true);
}

void CcTransaksi::DisableIsian()
{
    TxtKodePasien->setEnabled(false);
    CmdPasien->setEnabled(false);
    CmdRegistrasiPasienBaru->setEnabled(false);
    CmdDetailKunjungan->setEnabled(false);
    TxtAnamnesaNama->setEnabled(false);
    TxtCatatan->setEnabled(false);
    for (int i = 0; i < 4; ++i) {
        TxtNamaBaris[size_t(i)]->setEnabled(false);
        TxtBiaya[size_t(i)]->setEnabled(false);
        CmdPilih[size_t(i)]->setEnabled(false);
    }
    TxtTotalBiaya->setEnabled(false);
    CmdSimpan->setEnabled(false);
}

void CcTransaksi::AturBaru()
{
    BERSIHkanisian();
    ENABLEisian();
}

void CcTransaksi::kunciPilihanPasien()
{
    TxtKodePasien->setEnabled(false);
    CmdPasien->setEnabled(false);
    CmdRegistrasiPasienBaru->setEnabled(false);
    CmdDetailKunjungan->setEnabled(true);
}

// ---- patient -------------------------------------------------------------------------

void CcTransaksi::MenampilkanKonfirmasiPasien()
{
    kosongkanLabelPasien();
    CmdDetailKunjungan->setEnabled(false);
    const QString kode = TxtKodePasien->text().trimmed();
    // An empty box ("3. Baru") names no patient.
    if (kode.isEmpty())
        return;
    bool ada = false;
    // A lookup that fails is told and counts as no patient found: the operator must not
    // take the patient for a new one. Where the lookup follows the typing, a file that
    // another program holds is waited for and told once; the keys after it neither wait nor
    // tell until a lookup goes through (core/ketikansibuk.h).
    core::bacaNomorDiketik(ketikanSibuk_, this, "CcTransaksi.MenampilkanKonfirmasiPasien",
                           [&] { ada = stores::pasien::ada(kode); });
    if (ada)
        MenampilkanDataPenyewa();
}

void CcTransaksi::MenampilkanDataPenyewa()
{
    kosongkanLabelPasien();
    CmdDetailKunjungan->setEnabled(false);
    const QString kode = TxtKodePasien->text().trimmed();
    // A patient that cannot be read is told; the labels stay empty and the number box open
    // for another try (Enter), as after a number that names no patient.
    const bool terbaca = core::bacaAtauBeritahu(this, "CcTransaksi.MenampilkanDataPenyewa", [&] {
        if (const std::optional<stores::pasien::Baris> r = stores::pasien::cari(kode)) {
            TxtKodePasien2->setText(stores::teks(r->kode));
            TxtNama->setText(stores::teks(r->nama));
            TxtAlamat->setText(stores::teks(r->alamat));
            TxtAlergi->setText(stores::teks(r->alergi));
            const QDate hariIni = platform::clock().now().date();
            TxtUmur->setText(teksUmur(core::fromDbDateTime(r->lahirTanggal).date(), hariIni));
            const QDateTime reg = core::fromDbDateTime(r->tanggalRegistrasi);
            if (reg.isValid())
                TxtTanggalRegistrasi->setText(
                    QLocale(QLocale::English, QLocale::UnitedStates).toString(reg.date(), QStringLiteral("dd-MMM-yyyy")));
        }
    });
    if (!terbaca) {
        kosongkanLabelPasien();
        return;
    }
    kunciPilihanPasien();
    TxtNamaBaris[0]->setFocus();
    // A count that cannot be read is told and leaves the label empty; the patient stays.
    core::bacaAtauBeritahu(this, "CcTransaksi.MenampilkanDataPenyewa", [&] {
        const qint64 n = stores::kunjungan::hitungUntukPasien(kode);
        TxtKunjunganKe->setText(QStringLiteral("%1 (%2 kali sebelumnya)").arg(n + 1).arg(n));
    });
}

// ---- total ---------------------------------------------------------------------------

void CcTransaksi::HitungTotalBiaya()
{
    double total = 0;
    for (auto* f : TxtBiaya)
        total += core::angkaBiaya(f->text());
    const QString t = core::teksAngka(total);
    if (TxtTotalBiaya->text() != t)
        TxtTotalBiaya->setText(t);
}

// ---- data ----------------------------------------------------------------------------

DataKunjungan CcTransaksi::dataKunjungan() const
{
    DataKunjungan d;
    d.pasienKode = TxtKodePasien->text();
    d.pasienNama = TxtNama->text();
    d.anamnesa = listwindow::teksMultibaris(TxtAnamnesaNama);
    d.fisikKode = TxtKode[0]->text();
    d.fisikNama = listwindow::teksMultibaris(TxtNamaBaris[0]);
    d.fisikBiaya = TxtBiaya[0]->text();
    d.diagnosisKode = TxtKode[1]->text();
    d.diagnosisNama = listwindow::teksMultibaris(TxtNamaBaris[1]);
    d.diagnosisBiaya = TxtBiaya[1]->text();
    d.tindakanKode = TxtKode[2]->text();
    d.tindakanNama = listwindow::teksMultibaris(TxtNamaBaris[2]);
    d.tindakanBiaya = TxtBiaya[2]->text();
    d.layananKode = TxtKode[3]->text();
    d.layananNama = listwindow::teksMultibaris(TxtNamaBaris[3]);
    d.layananBiaya = TxtBiaya[3]->text();
    d.catatan = listwindow::teksMultibaris(TxtCatatan);
    d.totalBiaya = TxtTotalBiaya->text();
    for (int i = 0; i < 4; ++i)
        d.foto[size_t(i)] = slot_[size_t(i)]->data();
    return d;
}

DataStruk CcTransaksi::dataStruk() const
{
    DataStruk s;
    s.faktur = TxtFaktur->text();
    s.pasienKode = TxtKodePasien2->text();
    s.pasienNama = TxtNama->text();
    s.pasienAlamat = TxtAlamat->text();
    s.anamnesa = listwindow::teksMultibaris(TxtAnamnesaNama);
    s.fisikNama = listwindow::teksMultibaris(TxtNamaBaris[0]);
    s.fisikBiaya = TxtBiaya[0]->text();
    s.diagnosisNama = listwindow::teksMultibaris(TxtNamaBaris[1]);
    s.diagnosisBiaya = TxtBiaya[1]->text();
    s.tindakanNama = listwindow::teksMultibaris(TxtNamaBaris[2]);
    s.tindakanBiaya = TxtBiaya[2]->text();
    s.layananNama = listwindow::teksMultibaris(TxtNamaBaris[3]);
    s.layananBiaya = TxtBiaya[3]->text();
    s.catatan = listwindow::teksMultibaris(TxtCatatan);
    s.totalBiaya = TxtTotalBiaya->text();
    return s;
}

// ---- buttons -------------------------------------------------------------------------

bool CcTransaksi::periksaIsian()
{
    struct Cek {
        QString teks;
        const char* pesan;
        QWidget* fokus;
    };
    const Cek cek[] = {
        {TxtKodePasien2->text(), "  Isikan Data Pasien    ", TxtKodePasien},
        {TxtNamaBaris[0]->toPlainText(), "  Isikan Data Pemeriksaan Fisik   ", TxtNamaBaris[0]},
        {TxtNamaBaris[1]->toPlainText(), "  Isikan Data Diagnosis / Masalah   ", TxtNamaBaris[1]},
        {TxtNamaBaris[2]->toPlainText(), "  Isikan Data Tindakan / Pengobatan   ", TxtNamaBaris[2]},
    };
    for (const Cek& c : cek) {
        if (!cukup(c.teks)) {
            c.fokus->setFocus();
            platform::messages().show(QString::fromLatin1(c.pesan), platform::StyleOkOnly, QString());
            return false;
        }
    }
    return true;
}

bool CcTransaksi::periksaBiaya()
{
    return shell::periksaBiaya({{TxtBiaya[0], "PemeriksaanFisikBiaya"},
                                {TxtBiaya[1], "DiagNosisBiaya"},
                                {TxtBiaya[2], "TindakanBiaya"},
                                {TxtBiaya[3], "LayananTambahanBiaya"},
                                {TxtTotalBiaya, "TotalBiaya"}},
                               stores::namaIsianKunjungan());
}

void CcTransaksi::simpan()
{
    HitungTotalBiaya();
    if (!periksaIsian() || !periksaBiaya())
        return;
    DisableIsian();
    HasilSimpan h = simpanKunjungan(dataKunjungan(), platform::clock().now().date());
    if (h.ok) {
        TxtFaktur->setText(h.faktur);
        TxtFaktur->adjustSize();
        platform::messages().show(QStringLiteral(" Transaksi layanan berhasil disimpan    "),
                                  platform::StyleInformation, QString());
        return;
    }
    // Nothing was written: back to editing with the same patient and values. A file that
    // another desk holds is told as busy, once, and nothing more.
    ENABLEisian();
    kunciPilihanPasien();
    if (core::beritahuBilaSibuk(this, h.gagal))
        return;
    // A counter another desk held through the draw's wait is told in its own words after the
    // keys typed during the wait.
    core::tampilkanGagal(h.gagal.jenis, [kesalahan = h.kesalahan] {
        platform::messages().show(
            QStringLiteral("  Transaksi layanan GAGAL disimpan, tidak ada data yang tersimpan.  \n") + kesalahan,
            platform::StyleExclamation, QString());
    });
}

void CcTransaksi::cetak()
{
    if (!periksaIsian())
        return;
    if (CmdSimpan->isEnabled()) {
        CmdSimpan->setFocus();
        platform::messages().show(QStringLiteral("  Simpan dulu transaksinya sebelum di cetak     "),
                                  platform::StyleOkOnly, QString());
        return;
    }
    const std::optional<platform::PrintResult> r =
        CetakStrukNotaTransaksi(dataStruk(), platform::clock().now().date());
    if (r && !r->ok)
        platform::messages().show(QStringLiteral("  Struk tidak dapat dicetak.  \n") + r->error,
                                  platform::StyleExclamation, QString());
}

void CcTransaksi::baru()
{
    AturBaru();
    MenampilkanKonfirmasiPasien();
    AturBaru();
}

void CcTransaksi::keluar()
{
    Timer1->stop();
    shell::tutupModul(this);
}

void CcTransaksi::bukaDetailKunjungan()
{
    if (TxtNama->text().trimmed().size() < 2) {
        platform::messages().show(QStringLiteral("Isikan dahulu data pasien ! "), platform::StyleOkOnly, QString());
        return;
    }
    visits::bukaDetailKunjungan(TxtKodePasien->text(), TxtNama->text());
}

void CcTransaksi::bukaPemilihPasien()
{
    TxtKodePasien->setFocus();
    bukaPemilihPasienTransaksi(TxtKodePasien);
}

void CcTransaksi::bukaPasienBaru()
{
    TxtKodePasien->setFocus();
    QPointer<CcTransaksi> self(this);
    bukaPasienBaruTransaksi(
        this,
        [self](const QString& nomor) {
            if (!self)
                return;
            self->TxtKodePasien2->setText(nomor);
            self->TxtKodePasien->setText(nomor);
            self->MenampilkanDataPenyewa();
        },
        [self](bool tersimpan) {
            if (!self)
                return;
            if (tersimpan)
                self->TxtNamaBaris[0]->setFocus();
            else
                self->TxtKodePasien->setFocus();
        });
}

void CcTransaksi::bukaKatalog(int baris)
{
    const size_t i = size_t(baris);
    auto* dlg = new CcTransaksiKatalog(kJenisBaris[baris], {TxtKode[i], TxtNamaBaris[i], TxtBiaya[i]});
    shell::TampilkanDialog(dlg, TxtNamaBaris[i]);
}

// ---- events --------------------------------------------------------------------------

bool CcTransaksi::eventFilter(QObject* obj, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        if (auto* f = qobject_cast<QLineEdit*>(obj); f && f->text() == kBiaya)
            f->clear();
    }
    return QWidget::eventFilter(obj, e);
}

void CcTransaksi::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    CmdKeluar->move(width() - px(1600), height() - px(1000));
}

void pasangTransaksi()
{
    shell::daftarkanModul(QStringLiteral("transaksilayanan"), [] { return new CcTransaksi; });
}

} // namespace kliniva::visits
