#include "visits/pasienbaru.h"

#include "controls/colors.h"
#include "controls/tata.h"
#include "controls/tombolkilau.h"
#include "core/angka.h"
#include "core/connection.h"
#include "core/database.h"
#include "core/globals.h"
#include "desktop/jendela.h"
#include "listwindow/pengamatkunci.h"
#include "patients/frmkartu.h"
#include "platform/jalankandiam.h"
#include "platform/services.h"
#include "shell/aaaatheme.h"
#include "shell/dialog.h"
#include "stores/kas.h"
#include "stores/pasien.h"
#include "stores/penghitung.h"

#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>

namespace kliniva::visits {

namespace {

using controls::px;
using controls::huruf;

constexpr qint64 kBatasNomor = 9999999;
// The kind of automatic code the patient number is counted under.
const QString kJenisNomor = QStringLiteral("NRM");

const QString kPesanSama = QStringLiteral("Data dengan No Rekam Medis yang sama sudah ada dalam database pasien!");
const QString kPesanGagal = QStringLiteral("Data pasien gagal disimpan, tidak ada data yang ditulis!");

// The count that a stored counter text holds: the number at the start of its 4th to
// 10th characters; 0 when they hold none.
qint64 hitunganTersimpan(const QString& nilai)
{
    const double n = core::angkaAwal(nilai.mid(3, 7));
    if (!(n > 0) || n > 9e15)
        return 0;
    return qint64(n);
}

} // namespace

QString formatNomorRekamMedis(qint64 n)
{
    if (n > kBatasNomor || n < 1)
        return QStringLiteral("PSN");
    return QStringLiteral("PSN%1").arg(n, 7, 10, QLatin1Char('0'));
}

QString buatNomorRekamMedis()
{
    QString nomor = formatNomorRekamMedis(1);
    // Shown all the same; the counter stays where it was.
    platform::jalankanDiam("buatNomorRekamMedis", [&] {
        core::Transaction tx(core::Koneksi());
        // The counter's row is locked before it is read: a second dialog drawing at the
        // same moment waits and then counts on from this number.
        const std::optional<QString> tersimpan = stores::penghitung::bacaKodeUntukDiubah(kJenisNomor);
        qint64 n = tersimpan ? hitunganTersimpan(*tersimpan) + 1 : 1;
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
    });
    return nomor;
}

PasienBaru::PasienBaru(SalinanPasienBaru salinan, PenerimaPasienBaru penerima)
    : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint)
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

    const QFont fontLabel = huruf("Arial", 9.75);
    const QFont fontIsian = huruf("MS Sans Serif", 9.75);
    auto label = [&](const QString& teks, int top) {
        auto* l = new QLabel(teks, this);
        l->setFont(fontLabel);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setStyleSheet(QStringLiteral("background: transparent;"));
        l->setGeometry(px(180), px(top), px(1620), px(360));
        return l;
    };
    auto baris = [&](const char* nama, int left, int top, int width, int height) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nama));
        e->setFont(fontIsian);
        e->setMaxLength(core::kTextLimit);
        e->setGeometry(px(left), px(top), px(width), px(height));
        return e;
    };
    auto banyak = [&](const char* nama, int top, int height) {
        auto* e = new QPlainTextEdit(this);
        e->setObjectName(QString::fromLatin1(nama));
        e->setFont(fontIsian);
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        e->setGeometry(px(1920), px(top), px(5880), px(height));
        return e;
    };
    auto tanggal = [&](const char* nama, int left, int top, const QDate& awal) {
        auto* d = new QDateEdit(this);
        d->setObjectName(QString::fromLatin1(nama));
        d->setFont(fontIsian);
        d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        d->setDateRange(QDate(1601, 1, 1), QDate(9999, 12, 31));
        d->setCalendarPopup(true);
        d->setDate(awal);
        d->setGeometry(px(left), px(top), px(1695), px(375));
        return d;
    };
    auto tombol = [&](const char* nama, const QString& teks, int left, int top, int width, int height) {
        auto* b = new controls::TombolKilau(teks, this);
        b->setObjectName(QString::fromLatin1(nama));
        b->setFont(huruf("Tahoma", 9));
        b->setGeometry(px(left), px(top), px(width), px(height));
        return b;
    };

    label(QStringLiteral("No Rekam Medis :"), 240);
    TxtKode = baris("TxtKode", 1920, 240, 1920, 360);
    TxtKode->setFont(huruf("MS Sans Serif", 9.75, true));
    CmdKodeAuto = tombol("CmdKodeAuto", QStringLiteral("Auto"), 3960, 240, 735, 255);
    CmdKartu = tombol("CmdKartu", QStringLiteral("Cetak Kartu"), 6600, 360, 1215, 255);
    label(QStringLiteral("Nama :"), 720);
    TxtNama = baris("TxtNama", 1920, 720, 5880, 360);
    label(QStringLiteral("Alamat :"), 1200);
    TxtAlamat = banyak("TxtAlamat", 1200, 555);
    label(QStringLiteral("TTL :"), 1800);
    TxtLahirTempat = baris("TxtLahirTempat", 1920, 1800, 1920, 360);
    TxtLahirTanggal = tanggal("TxtLahirTanggal", leftLahir, 1800, tanggalLahirAwal());
    TxtLahirTanggal2 = tanggal("TxtLahirTanggal2", leftLahir, 1800, tanggalLahirAwal());
    TxtLahirTanggal2->hide();
    label(QStringLiteral("Alergi :"), 2280);
    TxtAlergi = banyak("TxtAlergi", 2280, 315);
    label(QStringLiteral("Keterangan :"), topKeterangan);
    TxtKeterangan = banyak("TxtKeterangan", topKeterangan, 555);
    label(QStringLiteral("Tgl. Registrasi :"), topRegistrasi);
    TxtTanggalRegistrasi = tanggal("TxtTanggalRegistrasi", 1920, topRegistrasi, QDate(2000, 1, 1));
    label(QStringLiteral("Biaya Registrasi :"), topBiaya);
    TxtBiayaRegistrasi = baris("TxtBiayaRegistrasi", 1920, topBiaya, 1665, 360);
    TxtBiayaRegistrasi->setStyleSheet(QStringLiteral("background: white;"));
    // The age input lies on the dialog but is never shown; it stays empty.
    TxtUmur = baris("TxtUmur", 5880, topBiaya, 1665, 360);
    TxtUmur->hide();
    CmdSimpan = tombol("CmdSimpan", QStringLiteral("&Simpan"), 1920, topTombol, 1215, 375);
    CmdKeluar = tombol("CmdKeluar", QStringLiteral("&Keluar"), 5280, topTombol, 1215, 375);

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

    // Loading.
    platform::jalankanDiam("PasienBaru.PasienBaru", [&] { core::BukaKoneksi(); });
    shell::TerapkanTemaForm(this, shell::JenisTema::Input);
    TxtTanggalRegistrasi->setDate(platform::clock().now().date());
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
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
    platform::jalankanDiam("PasienBaru.BuatNomorRekamMedis", [&] { core::BukaKoneksi(); });
    TxtKode->setText(buatNomorRekamMedis());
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
    auto& pesan = platform::messages();
    if (TxtKode->text().trimmed().isEmpty()) {
        pesan.show(QStringLiteral("     No Rekam Medis harus diisi    "), platform::StyleOkOnly, QString());
        TxtKode->setFocus();
        return;
    }
    if (TxtNama->text().trimmed().isEmpty()) {
        pesan.show(QStringLiteral("     Nama harus diisi    "), platform::StyleOkOnly, QString());
        TxtNama->setFocus();
        return;
    }
    if (TxtLahirTanggal->date() == TxtLahirTanggal2->date()) {
        pesan.show(QStringLiteral("     Tentukan tanggal lahir    "), platform::StyleOkOnly, QString());
        TxtLahirTanggal->setFocus();
        return;
    }

    const QString nomorKetik = TxtKode->text();
    const QString nomor = nomorKetik.trimmed();
    const QString nama = TxtNama->text();
    const QString biaya = core::teksAngka(core::angkaAwal(TxtBiayaRegistrasi->text()));
    const QDate registrasi = TxtTanggalRegistrasi->date();
    try {
        core::Transaction tx(core::Koneksi());
        stores::pasien::Baris p;
        p.kode = nomor;
        p.nama = nama;
        p.alamat = TxtAlamat->toPlainText();
        p.alergi = TxtAlergi->toPlainText();
        p.umur = QStringLiteral("0");
        p.lahirTempat = TxtLahirTempat->text();
        p.lahirTanggal = TxtLahirTanggal->date();
        p.keterangan = TxtKeterangan->toPlainText();
        p.tanggalRegistrasi = registrasi;
        p.biayaRegistrasi = biaya;
        stores::pasien::tambah(p);
        // SimpanPemasukan: the registration fee as cash-book income, in the same transaction.
        const QString keterangan = QStringLiteral("Registrasi Pasien Baru: ") + nomorKetik + QStringLiteral(" | ") + nama;
        stores::kas::tambah({nomor, QDateTime(registrasi, QTime(0, 0)), biaya, QStringLiteral("0"),
                             keterangan.left(core::kTextLimit), core::NamaUser, QStringLiteral("Pemasukan")});
        tx.commit();
    } catch (const core::DatabaseError& e) {
        pesan.show(e.isDuplicateKey() ? kPesanSama : kPesanGagal, platform::StyleExclamation, QStringLiteral("Gagal"));
        return;
    } catch (...) {
        pesan.show(kPesanGagal, platform::StyleExclamation, QStringLiteral("Gagal"));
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
