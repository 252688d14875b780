#include "visits/ccregistrasi.h"

#include "controls/bingkaihias.h"
#include "controls/colors.h"
#include "controls/labelnilai.h"
#include "controls/modeldaftar.h"
#include "controls/penata.h"
#include "controls/tata.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/database.h"
#include "core/gagalbaca.h"
#include "core/gagaltulis.h"
#include "core/globals.h"
#include "core/ketikansibuk.h"
#include "platform/jalankandiam.h"
#include "platform/services.h"
#include "shell/aaaatheme.h"
#include "shell/modul.h"
#include "stores/kunjungan.h"
#include "stores/namaisian.h"
#include "stores/pasien.h"
#include "visits/antrian.h"
#include "visits/cctransaksidetailkunjungan.h"
#include "visits/konfirmasipasien.h"
#include "visits/panelpasien.h"
#include "visits/pasienbaru.h"
#include "visits/pemilihpasien.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>

namespace kliniva::visits {

namespace {

using controls::px;
using controls::huruf;

const QColor kBiru(0, 0, 255);
const QColor kBiruTua(0, 0, 192);

// A value label's text; a label sized to its text follows it (a value's label keeps its room).
void isi(QLabel* l, const QString& teks)
{
    l->setText(teks);
    l->adjustSize();
}

QTableView* daftar(QWidget* induk, const char* nama, controls::ModelDaftar* model, int top, int height)
{
    auto* lv = new QTableView(induk);
    lv->setObjectName(QString::fromLatin1(nama));
    lv->setModel(model);
    lv->setGeometry(px(120), px(top), px(12735), px(height));
    lv->setSelectionBehavior(QAbstractItemView::SelectRows);
    lv->setSelectionMode(QAbstractItemView::SingleSelection);
    lv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lv->verticalHeader()->hide();
    lv->horizontalHeader()->setHighlightSections(false);
    lv->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter); // a list column's default
    lv->verticalHeader()->setDefaultSectionSize(lv->fontMetrics().height() + 4);
    return lv;
}

// The patient panel takes the place at the top of the frame; the waiting list (at its
// full height) and everything below it move down by the panel's height and a small gap.
constexpr int kTurun = 1080;
// The width of the two call boxes.
constexpr int kLebarKotak = 5175;

QDate hariIni()
{
    return platform::clock().now().date();
}

} // namespace

CcRegistrasi::CcRegistrasi(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CcRegistrasi"));
    setWindowTitle(QStringLiteral("CcRegistrasi"));

    // Headings and values in bold Verdana, the captions of the two call boxes in plain.
    controls::Penata t(this);
    t.hurufLabel = huruf("Verdana", 8.25, true);
    t.hurufTombol = huruf("Tahoma", 9);

    BingkaiHias1 = new controls::BingkaiHias(QStringLiteral("BingkaiHias1"), this);
    BingkaiHias1->setCaption(QString());
    BingkaiHias1->setTextBoxHeight(60);
    BingkaiHias1->setGeometry(px(120), px(120), px(13095), px(7695 + kTurun));

    const controls::Penata b = t.pada(BingkaiHias1);
    b.label(QStringLiteral("LblKodeAnggota"), QStringLiteral("NOMOR REKAM MEDIS"), 240, 360, kBiru);
    controls::Penata nomor = b;
    nomor.hurufIsian = huruf("Microsoft Sans Serif", 18);
    TxtKodePasien = nomor.isian(QStringLiteral("TxtKodePasien"), 3000, 240, 3405, 555);
    CmdPasien = b.tombol(QStringLiteral("CmdPasien"), QStringLiteral("Cari "), 6480, 360, 975, 375);
    b.label(QStringLiteral("Label13"), QStringLiteral("atau"), 7560, 480, kBiru);
    CmdRegistrasiPasienBaru =
        b.tombol(QStringLiteral("CmdRegistrasiPasienBaru"), QStringLiteral("Daftar"), 8040, 360, 975, 375);
    TxtNoAntri = b.label(QStringLiteral("TxtNoAntri"), QStringLiteral("    "), 9720, 480, kBiruTua);

    // The patient panel first, the waiting list below it (kTurun).
    Picture1 = new QWidget(BingkaiHias1);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(px(120), px(1080), px(11175), px(975));
    Picture1->setAutoFillBackground(true);
    const controls::Penata p = t.pada(Picture1);
    buatPanelPasien(p, kBiru, QColor(), "Tgl. Lahir", "TxtLahirTanggal",
                    {&TxtKodePasien2, &TxtNama, &TxtAlamat, &TxtLahirTanggal, &TxtUmur, &TxtTanggalRegistrasi,
                     &TxtKunjunganKe});
    CmdDetailKunjungan = p.tombol(QStringLiteral("CmdDetailKunjungan"),
                                  QStringLiteral("Klik Di Sini Untuk Melihat Detail Riwayat kunjungan"), 6360, 600,
                                  4575, 255);
    CmdDetailKunjungan->setFont(huruf("Verdana", 8.25));

    const QStringList kolom{QStringLiteral("ANTRI"), QStringLiteral("REG"), QStringLiteral("NRM"),
                            QStringLiteral("NAMA"), QStringLiteral("ALAMAT")};
    model1_ = new controls::ModelDaftar(kolom, this);
    model2_ = new controls::ModelDaftar(kolom, this);
    LV1 = daftar(BingkaiHias1, "LV1", model1_, 1080 + kTurun, 2295);
    LV2 = daftar(BingkaiHias1, "LV2", model2_, 5160 + kTurun, 2295);
    LV1->installEventFilter(this);
    LV2->installEventFilter(this);

    const auto kotak = [&](const char* nama, const QString& teks, int left) {
        auto* k = new controls::BingkaiHias(QString::fromLatin1(nama), BingkaiHias1);
        k->setCaption(teks);
        k->setFillColor(controls::rgbNumber(255, 255, 224));
        k->setRoundedCornerTxtBox(true);
        k->setGeometry(px(left), px(3480 + kTurun), px(kLebarKotak), px(1575));
        controls::Penata judul = t.pada(k);
        judul.hurufLabel = huruf("Verdana", 8.25);
        judul.label(QStringLiteral("Antri"), 120, 480, kBiru);
        judul.label(QStringLiteral("NRM"), 120, 720, kBiru);
        judul.label(QStringLiteral("Nama"), 120, 960, kBiru);
        judul.label(QStringLiteral("Alamat"), 120, 1200, kBiru);
        return k;
    };
    BingkaiHias2 = kotak("BingkaiHias2", QStringLiteral("AKAN DIPANGGIL"), 120);
    BingkaiHias3 = kotak("BingkaiHias3", QStringLiteral("BARU SAJA DIPANGGIL"), 7680);
    // The patient's number, name and address in a box keep to its room, each on its line.
    const auto nilaiKotak = [](const controls::Penata& k, const char* nama, int atas) -> QLabel* {
        return k.labelNilai(QString::fromLatin1(nama), 960, atas, kLebarKotak - 120 - 960, 240, kBiruTua);
    };
    const controls::Penata k2 = t.pada(BingkaiHias2);
    TxtNomorAntri1 = k2.label(QStringLiteral("TxtNomorAntri1"), QString(), 960, 480, kBiruTua);
    TxtNomorRegistrasi1 = k2.label(QStringLiteral("TxtNomorRegistrasi1"), QString(), 2280, 480, kBiruTua);
    TxtNomorRekamMedis1 = nilaiKotak(k2, "TxtNomorRekamMedis1", 720);
    TxtNama1 = nilaiKotak(k2, "TxtNama1", 960);
    TxtAlamat1 = nilaiKotak(k2, "TxtAlamat1", 1200);
    const controls::Penata k3 = t.pada(BingkaiHias3);
    TxtNomorAntri2 = k3.label(QStringLiteral("TxtNomorAntri2"), QString(), 960, 480, kBiruTua);
    TxtNomorRekamMedis2 = nilaiKotak(k3, "TxtNomorRekamMedis2", 720);
    TxtNama2 = nilaiKotak(k3, "TxtNama2", 960);
    TxtAlamat2 = nilaiKotak(k3, "TxtAlamat2", 1200);

    CmdPanggil = b.tombol(QStringLiteral("CmdPanggil"), QStringLiteral(">-- Panggil  -->"), 5520, 3960 + kTurun, 1935,
                          615);
    CmdKeluar = t.tombol(QStringLiteral("CmdKeluar"), QStringLiteral("Keluar"), 11520, 6840, 1095, 375);

    connect(TxtKodePasien, &QLineEdit::textChanged, this, [this] {
        if (core::ModeAutoKode != QLatin1String("MANUAL"))
            MenampilkanKonfirmasiPasien();
    });
    connect(TxtKodePasien, &QLineEdit::returnPressed, this, [this] {
        MenampilkanKonfirmasiPasien();
        model1_->kosongkan();
    });
    connect(CmdPasien, &controls::TombolKilau::Click, this, [this] { cariPasien(); });
    connect(CmdRegistrasiPasienBaru, &controls::TombolKilau::Click, this, [this] { daftarPasienBaru(); });
    connect(CmdDetailKunjungan, &controls::TombolKilau::Click, this, [this] { detailKunjungan(); });
    connect(CmdPanggil, &controls::TombolKilau::Click, this, [this] { panggil(); });
    connect(CmdKeluar, &controls::TombolKilau::Click, this, [this] { keluar(); });
    // Tab goes down the desk as it is seen: the waiting list, the call, the called list.
    setTabOrder(LV1, CmdPanggil);
    setTabOrder(CmdPanggil, LV2);
    setTabOrder(LV2, CmdKeluar);

    // Loading.
    Header();
    shell::TerapkanTemaForm(this, shell::JenisTema::Modul);
    QPalette pal = Picture1->palette();
    pal.setColor(QPalette::Window, QColor(240, 240, 245));
    Picture1->setPalette(pal);
    // A connection that does not open is told by the queue's read just below, which then fails.
    platform::jalankanDiam("CcRegistrasi.CcRegistrasi", [&] { core::BukaKoneksi(); });
    AturBaru();
    IsiLV1();
    IsiLV2();

    shell::padaAktivasi(this, [this] { TxtKodePasien->setFocus(); });
}

CcRegistrasi::~CcRegistrasi()
{
    // Dialogs that serve the desk go with it.
    if (konfirmasi_)
        konfirmasi_->close();
    if (pemilih_)
        pemilih_->close();
    if (pasienBaru_)
        pasienBaru_->close();
}

void CcRegistrasi::Header()
{
    const int lebar[] = {800, 1600, 2000, 3500, 4400};
    for (QTableView* lv : {LV1, LV2})
        for (int i = 0; i < 5; ++i)
            lv->setColumnWidth(i, px(lebar[i]));
}

void CcRegistrasi::AturBaru()
{
    BERSIHkanisian();
    ENABLEisian();
}

void CcRegistrasi::kosongkanPanel()
{
    for (QLabel* l : {TxtKodePasien2, TxtNama, TxtAlamat, TxtLahirTanggal, TxtUmur, TxtTanggalRegistrasi, TxtKunjunganKe})
        isi(l, QString());
    CmdDetailKunjungan->hide();
}

void CcRegistrasi::BERSIHkanisian()
{
    TxtKodePasien->setText(QString());
    kosongkanPanel();
    TxtKodePasien->setFocus();
}

void CcRegistrasi::ENABLEisian()
{
    TxtKodePasien->setEnabled(true);
    CmdPasien->setEnabled(true);
    CmdRegistrasiPasienBaru->setEnabled(true);
    CmdDetailKunjungan->setEnabled(true);
}

void CcRegistrasi::MenampilkanKonfirmasiPasien()
{
    kosongkanPanel();
    const QString kode = TxtKodePasien->text().trimmed();
    // An empty box (emptied by the desk itself after each queueing) names no patient.
    if (kode.isEmpty())
        return;
    std::optional<stores::pasien::Baris> r;
    // A lookup that fails is told: the operator must not take the patient for a new one.
    // Where the lookup follows the typing, a file that another program holds is waited for
    // and told once; the keys after it neither wait nor tell until a lookup goes through
    // (core/ketikansibuk.h).
    if (!core::bacaNomorDiketik(ketikanSibuk_, this, "CcRegistrasi.MenampilkanKonfirmasiPasien",
                                [&] { r = stores::pasien::cari(kode); })
        || !r)
        return;
    tutupKonfirmasi();
    QPointer<CcRegistrasi> meja(this);
    auto* k = new KonfirmasiPasien(
        stores::teks(r->kode), stores::teks(r->nama),
        [meja] {
            if (meja)
                meja->MenampilkanDataPenyewa();
        },
        [meja] {
            if (!meja)
                return;
            meja->TxtKodePasien->setText(QString());
            meja->AturBaru();
            meja->TxtKodePasien->setFocus();
        });
    konfirmasi_ = k;
    k->tampilkan();
}

KonfirmasiPasien* CcRegistrasi::konfirmasi() const
{
    // A closed dialog is on its way out until the event loop deletes it.
    return konfirmasi_ && konfirmasi_->isVisible() ? konfirmasi_.data() : nullptr;
}

void CcRegistrasi::tutupKonfirmasi()
{
    if (konfirmasi_)
        konfirmasi_->close();
    konfirmasi_ = nullptr;
}

void CcRegistrasi::MenampilkanDataPenyewa()
{
    kosongkanPanel();
    const QString kode = TxtKodePasien->text().trimmed();
    // A patient that cannot be read is told and not queued: the queue row would carry an
    // empty name and address. (A patient that is no longer there is queued as the number
    // box names him.)
    const bool terbaca = core::bacaAtauBeritahu(this, "CcRegistrasi.MenampilkanDataPenyewa", [&] {
        if (const std::optional<stores::pasien::Baris> r = stores::pasien::cari(kode)) {
            isi(TxtKodePasien2, stores::teks(r->kode));
            isi(TxtNama, stores::teks(r->nama));
            isi(TxtAlamat, stores::teks(r->alamat));
            const QDateTime lahir = core::fromDbDateTime(r->lahirTanggal);
            if (lahir.isValid())
                isi(TxtLahirTanggal, lahir.date().toString(QStringLiteral("dd-MM-yyyy")));
            isi(TxtUmur, stores::teks(r->umur));
            const QDateTime daftar = core::fromDbDateTime(r->tanggalRegistrasi);
            if (daftar.isValid())
                isi(TxtTanggalRegistrasi,
                    QLocale(QLocale::English, QLocale::UnitedStates).toString(daftar.date(), QStringLiteral("dd-MMM-yyyy")));
        }
    });
    if (!terbaca) {
        kosongkanPanel();
        return;
    }
    CmdDetailKunjungan->show();
    // A count that cannot be read is told; the patient is queued all the same (the count
    // is shown only, never stored).
    core::bacaAtauBeritahu(this, "CcRegistrasi.MenampilkanDataPenyewa", [&] {
        const qint64 n = stores::kunjungan::hitungUntukPasien(kode);
        isi(TxtKunjunganKe, QStringLiteral("%1 (%2 kali sebelumnya)").arg(n + 1).arg(n));
    });
    AturFaktur();
}

void CcRegistrasi::AturFaktur()
{
    QString nomor;
    if (const auto gagal =
            core::tulisAtauBeritahuSibuk(this, "CcRegistrasi.AturFaktur", [&] { nomor = ambilNomorAntrian(hariIni()); })) {
        // No number, so nothing is queued; the number box keeps the patient. A counter another
        // desk held through the draw's wait is told in its own words after the keys typed
        // during the wait.
        if (!gagal->diberitahu)
            core::tampilkanGagal(gagal->jenis, [alasan = gagal->alasan] {
                platform::messages().show(QStringLiteral("Pasien gagal dimasukkan ke dalam antrian!\n") + alasan,
                                          platform::StyleExclamation, QStringLiteral("Gagal"));
            });
        return;
    }
    isi(TxtNoAntri, nomor);
    SimpanRegistrasiPasien();
}

void CcRegistrasi::SimpanRegistrasiPasien()
{
    if (const auto gagal = core::tulisAtauBeritahuSibuk(this, "CcRegistrasi.SimpanRegistrasiPasien", [&] {
            simpanAntrian(hariIni(), platform::clock().now(), TxtNoAntri->text().trimmed(), TxtKodePasien->text(),
                          TxtNama->text(), TxtAlamat->text());
        })) {
        // Not refilled: the number box keeps the patient of the failed queueing.
        if (!gagal->diberitahu)
            platform::messages().show(core::pesanGagalTulis(QStringLiteral("Pasien gagal dimasukkan ke dalam antrian!"),
                                                            *gagal, stores::namaIsianAntrian()),
                                      platform::StyleExclamation, QStringLiteral("Gagal"));
        return;
    }
    IsiLV1();
}

void CcRegistrasi::IsiLV1()
{
    const QVector<BarisAntrian> antri = bacaAntrian(hariIni(), QStringLiteral("belum"), this);
    for (QLabel* l : {TxtNomorAntri1, TxtNomorRegistrasi1, TxtNomorRekamMedis1, TxtNama1, TxtAlamat1})
        isi(l, QString());
    if (!antri.isEmpty()) {
        const BarisAntrian& b = antri.first();
        isi(TxtNomorAntri1, b.nomorRegistrasi.trimmed().right(4));
        isi(TxtNomorRegistrasi1, b.nomorRegistrasi);
        isi(TxtNomorRekamMedis1, b.nomorRekamMedis);
        isi(TxtNama1, b.nama);
        isi(TxtAlamat1, b.alamat);
    }
    QVector<QStringList> baris;
    baris.reserve(antri.size());
    for (const BarisAntrian& b : antri)
        baris.append(selAntrian(b));
    model1_->ganti(std::move(baris));
    TxtKodePasien->setText(QString());
}

void CcRegistrasi::IsiLV2()
{
    const QVector<BarisAntrian> antri = bacaAntrian(hariIni(), QStringLiteral("sudah"), this);
    QVector<QStringList> baris;
    baris.reserve(antri.size());
    for (const BarisAntrian& b : antri)
        baris.append(selAntrian(b));
    model2_->ganti(std::move(baris));
}

void CcRegistrasi::panggil()
{
    BarisAntrian b;
    bool dipanggil = false;
    if (const auto gagal = core::tulisAtauBeritahuSibuk(this, "CcRegistrasi.panggil", [&] {
            dipanggil = panggilAntrian(hariIni(), TxtNomorRegistrasi1->text(), &b);
        })) {
        // On a file that another desk holds nothing was called and the queue would not be
        // read either: the boxes and the lists stay as they are.
        if (gagal->diberitahu)
            return;
        platform::messages().show(QStringLiteral("Pasien gagal dipanggil!\n") + gagal->alasan,
                                  platform::StyleExclamation, QStringLiteral("Gagal"));
    }
    for (QLabel* l : {TxtNomorAntri2, TxtNomorRekamMedis2, TxtNama2, TxtAlamat2})
        isi(l, QString());
    if (dipanggil) {
        const double n = b.nomorRegistrasi.trimmed().right(4).toDouble();
        isi(TxtNomorAntri2, QString::number(qint64(n)));
        isi(TxtNomorRekamMedis2, b.nomorRekamMedis);
        isi(TxtNama2, b.nama);
        isi(TxtAlamat2, b.alamat);
    }
    IsiLV1();
    IsiLV2();
}

void CcRegistrasi::HapusLV1()
{
    hapusDari(LV1, model1_, true);
}

void CcRegistrasi::HapusLV2()
{
    hapusDari(LV2, model2_, false);
}

void CcRegistrasi::hapusDari(QTableView* lv, controls::ModelDaftar* model, bool tunggu)
{
    const QModelIndexList terpilih = lv->selectionModel()->selectedRows();
    if (terpilih.isEmpty())
        return;
    const int i = terpilih.first().row();
    const QString reg = model->sel(i, 1);
    const QString teks = QStringList{reg, model->sel(i, 2), model->sel(i, 3), model->sel(i, 4)}.join(
        QStringLiteral("   "));
    QPointer<CcRegistrasi> meja(this);
    platform::messages().show(teks, platform::StyleQuestionYesNo, QStringLiteral("Hapus"), [meja, reg, tunggu](int jawab) {
        if (!meja || jawab != platform::AnswerYes)
            return;
        bool terhapus = false;
        const auto gagal =
            core::tulisAtauBeritahuSibuk(meja, "CcRegistrasi.hapusDari", [&] { terhapus = hapusAntrian(reg); });
        // A file that another desk holds: the row and the list stay as they are.
        if (gagal && gagal->diberitahu)
            return;
        // No row deleted: gone meanwhile, or the deletion refused (with why).
        if (!terhapus) {
            platform::messages().show(QStringLiteral("Data gagal dihapus!")
                                          + (gagal ? QStringLiteral("\n") + gagal->alasan : QString()),
                                      platform::StyleExclamation, QStringLiteral("Gagal"));
            return;
        }
        platform::messages().show(QStringLiteral("Data berhasil dihapus    "), platform::StyleInformation,
                                  QStringLiteral(" "), [meja, tunggu](int) {
                                      if (!meja)
                                          return;
                                      if (tunggu)
                                          meja->IsiLV1();
                                      else
                                          meja->IsiLV2();
                                  });
    });
}

void CcRegistrasi::cariPasien()
{
    TxtKodePasien->setFocus();
    pemilih_ = PemilihPasien::buka(TxtKodePasien, QStringLiteral("CcRegistrasiPasien"));
}

void CcRegistrasi::daftarPasienBaru()
{
    TxtKodePasien->setFocus();
    PenerimaPasienBaru p;
    p.meja = this;
    QPointer<CcRegistrasi> meja(this);
    p.terimaNomor = [meja](const QString& nomor) {
        if (!meja)
            return;
        isi(meja->TxtKodePasien2, nomor);
        meja->TxtKodePasien->setText(nomor);
        meja->MenampilkanDataPenyewa();
    };
    p.tutupKonfirmasi = [meja] {
        if (meja)
            meja->tutupKonfirmasi();
    };
    pasienBaru_ = PasienBaru::buka(SalinanPasienBaru::Registrasi, std::move(p));
}

void CcRegistrasi::detailKunjungan()
{
    if (TxtNama->text().trimmed().size() < 2) {
        platform::messages().show(QStringLiteral("Isikan dahulu data pasien ! "), platform::StyleOkOnly, QString());
        return;
    }
    bukaDetailKunjungan(TxtKodePasien2->text(), TxtNama->text());
}

void CcRegistrasi::keluar()
{
    shell::tutupModul(this);
}

bool CcRegistrasi::eventFilter(QObject* obj, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        if (obj == LV1) {
            HapusLV1();
            return true;
        }
        if (obj == LV2) {
            HapusLV2();
            return true;
        }
    }
    return QWidget::eventFilter(obj, e);
}

void CcRegistrasi::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    CmdKeluar->move(width() - px(1600), height() - px(1000));
}

PemilihPasien* CcRegistrasi::pemilih() const
{
    return pemilih_;
}

PasienBaru* CcRegistrasi::pasienBaru() const
{
    return pasienBaru_;
}

void pasangRegistrasi()
{
    shell::daftarkanModul(QStringLiteral("registrasi"), [] { return new CcRegistrasi; });
}

} // namespace kliniva::visits
