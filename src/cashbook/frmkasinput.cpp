#include "cashbook/frmkasinput.h"

#include "cashbook/cetakkas.h"
#include "cashbook/frmkas.h"
#include "cashbook/kasumum.h"
#include "controls/tombolkilau.h"
#include "core/angka.h"
#include "core/connection.h"
#include "core/globals.h"
#include "core/routines.h"
#include "listwindow/simpanmaster.h"
#include "platform/jalankandiam.h"
#include "platform/services.h"
#include "shell/aaaatheme.h"
#include "desktop/jendela.h"
#include "stores/kas.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSet>
#include <QTimer>

namespace kliniva::cashbook {

namespace {

// The numbers handed to a dialog in this run.
QSet<QString>& nomorDiberikan()
{
    static QSet<QString> s;
    return s;
}

QString nomorPada(ArahKas arah, const QDateTime& saat)
{
    return (arah == ArahKas::Pemasukan ? QStringLiteral("KAS-IN-") : QStringLiteral("KAS-OUT-"))
           + saat.toString(QStringLiteral("ddMMyyyy")) + QLatin1Char('-') + saat.toString(QStringLiteral("HHmmss"));
}

bool nomorTerpakai(const QString& nomor)
{
    try {
        return stores::kas::fakturTerpakai(nomor);
    } catch (const std::exception&) {
        platform::catatGagal("nomorTerpakai", platform::alasanGagal());
        return false; // unreadable: the save finds out
    }
}

QLabel* caption(const QString& teks, QWidget* parent, int kiri, int atas)
{
    auto* l = new QLabel(teks, parent);
    l->setFont(QFont(QStringLiteral("MS Sans Serif"), 9));
    l->setStyleSheet(QStringLiteral("background: transparent;"));
    l->move(px(kiri), px(atas));
    l->adjustSize();
    return l;
}

controls::TombolKilau* tombol(const QString& nama, const QString& teks, QWidget* parent, int kiri, int lebar)
{
    auto* b = new controls::TombolKilau(teks, parent);
    b->setObjectName(nama);
    b->setFont(QFont(QStringLiteral("Tahoma"), 9));
    b->setGeometry(px(kiri), px(2880), px(lebar), px(495));
    return b;
}

} // namespace

QString nomorKas(ArahKas arah, const QDateTime& saat)
{
    QDateTime t = saat;
    QString nomor = nomorPada(arah, t);
    // Bounded: a day's worth of seconds is far more than will ever be taken.
    for (int i = 0; i < 86400 && (nomorDiberikan().contains(nomor) || nomorTerpakai(nomor)); ++i) {
        t = t.addSecs(1);
        nomor = nomorPada(arah, t);
    }
    nomorDiberikan().insert(nomor);
    return nomor;
}

FrmKasInput::FrmKasInput(ArahKas arah, FrmKas* daftar, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , arah_(arah)
    , daftar_(daftar)
{
    const bool masuk = arah == ArahKas::Pemasukan;
    setObjectName(masuk ? QStringLiteral("FrmKasPemasukan") : QStringLiteral("FrmKasPengeluaran"));
    platform::aturJudul(this, QString());
    setFixedSize(px(11115), px(3525));

    judul_ = new QLabel(masuk ? QStringLiteral("PEMASUKAN") : QStringLiteral("PENGELUARAN"), this);
    judul_->setObjectName(QStringLiteral("Label7"));
    QFont fj(QStringLiteral("Arial Black"));
    fj.setPointSizeF(21.75);
    fj.setBold(true);
    judul_->setFont(fj);
    judul_->setStyleSheet(QStringLiteral("color: rgb(0, 0, 192); background: transparent;"));
    judul_->setGeometry(px(120), 0, px(3735), px(615));

    tampil_ = new QLabel(this);
    tampil_->setObjectName(QStringLiteral("LblTampil"));
    QFont ft(QStringLiteral("Arial Black"));
    ft.setPointSize(36);
    ft.setBold(true);
    tampil_->setFont(ft);
    tampil_->setStyleSheet(QStringLiteral("background: transparent;"));
    tampil_->setGeometry(px(5040), px(120), px(5775), px(975));

    caption(QStringLiteral("Tanggal"), this, 120, 1080);
    tgl_ = new QLineEdit(this);
    tgl_->setObjectName(QStringLiteral("TxtTgl"));
    tgl_->setGeometry(px(120), px(1320), px(2175), px(375));
    tgl_->setFocusPolicy(Qt::NoFocus); // hidden under the picker: never a stop of Tab
    tanggal_ = new QDateEdit(this);
    tanggal_->setObjectName(QStringLiteral("TxtTanggal"));
    tanggal_->setCalendarPopup(true);
    tanggal_->setDisplayFormat(QStringLiteral("M/d/yyyy"));
    tanggal_->setGeometry(px(120), px(1320), px(2655), px(375));

    caption(QStringLiteral("Faktur Kas"), this, 120, 1800);
    faktur_ = new QLineEdit(this);
    faktur_->setObjectName(QStringLiteral("TxtFaktur"));
    faktur_->setFrame(false);
    faktur_->setStyleSheet(QStringLiteral("background: rgb(255, 255, 192);"));
    QFont fb(QStringLiteral("MS Sans Serif"), 12);
    fb.setBold(true);
    faktur_->setFont(fb);
    faktur_->setMaxLength(32767);
    faktur_->setGeometry(px(120), px(2040), px(3015), px(375));

    caption(QStringLiteral("Jumlah uang"), this, 3240, 1800);
    jumlah_ = new QLineEdit(this);
    jumlah_->setObjectName(QStringLiteral("TxtJumlah"));
    jumlah_->setFont(fb);
    jumlah_->setMaxLength(10);
    jumlah_->setGeometry(px(3240), px(2040), px(1695), px(375));

    caption(QStringLiteral("Keterangan"), this, 5040, 1800);
    keterangan_ = new QLineEdit(this);
    keterangan_->setObjectName(QStringLiteral("TxtKeterangan"));
    keterangan_->setFont(QFont(QStringLiteral("MS Sans Serif"), 9));
    keterangan_->setMaxLength(core::kTextLimit);
    keterangan_->setGeometry(px(5040), px(2040), px(5775), px(375));

    simpan_ = tombol(QStringLiteral("CmdSimpan"), QStringLiteral("Simpan"), this, 3240, 1695);
    cetak_ = tombol(QStringLiteral("CmdCetak"), QStringLiteral("Cetak"), this, 5040, 735);
    keluar_ = tombol(QStringLiteral("CmdKeluar"), QStringLiteral("Keluar"), this, 9600, 1215);
    cetak_->setEnabled(false);
    connect(simpan_, &controls::TombolKilau::Click, this, [this] { SimpanKas(); });
    connect(cetak_, &controls::TombolKilau::Click, this, &FrmKasInput::CetakNota);
    connect(keluar_, &controls::TombolKilau::Click, this, &QWidget::close);
    connect(jumlah_, &QLineEdit::textChanged, this, &FrmKasInput::tampilkanJumlah);

    // Loading: the dialog colour, a new connection, today, a proposed number.
    shell::TerapkanTemaForm(this, shell::JenisTema::Input);
    // reported by the save, which then fails
    platform::jalankanDiam("FrmKasInput.FrmKasInput", [&] { core::BukaKoneksi(); });
    const QDateTime sekarang = platform::clock().now();
    tanggal_->setDate(sekarang.date());
    nomorUsulan_ = nomorKas(arah_, sekarang);
    faktur_->setText(nomorUsulan_);
    salinTanggal();

    timer_ = new QTimer(this);
    timer_->setInterval(100);
    connect(timer_, &QTimer::timeout, this, &FrmKasInput::salinTanggal);
    timer_->start();

    if (QScreen* layar = QGuiApplication::primaryScreen())
        move(layar->availableGeometry().center() - rect().center());
}

FrmKasInput::~FrmKasInput() = default;

void FrmKasInput::salinTanggal()
{
    tgl_->setText(tanggalPanjang(tanggal_->date()));
}

void FrmKasInput::tampilkanJumlah()
{
    tampil_->clear();
    tampil_->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255); background: transparent;"));
    tampil_->setText(ribuan(core::angkaKas(jumlah_->text())));
}

bool FrmKasInput::SimpanKas()
{
    if (!simpan_->isEnabled())
        return false;
    const auto tolak = [](const QString& pesan, QWidget* fokus) {
        platform::messages().show(pesan, platform::StyleOkOnly, QString());
        fokus->setFocus();
        return false;
    };
    if (faktur_->text().isEmpty())
        return tolak(QStringLiteral("    Isikan faktur    "), faktur_);
    const double jumlah = core::angkaKas(jumlah_->text());
    if (!(jumlah > 0))
        return tolak(QStringLiteral("    Isikan jumlah uang    "), jumlah_);
    if (core::buangBlank(keterangan_->text()).isEmpty())
        return tolak(QStringLiteral("  Isikan keterangan seperlunya   "), keterangan_);

    const bool masuk = arah_ == ArahKas::Pemasukan;
    QString faktur = core::buangBlank(faktur_->text());
    if (faktur.size() > core::kTextLimit) {
        listwindow::tampilkanGagalSimpan(QStringLiteral("Faktur kas lebih dari %1 karakter.").arg(core::kTextLimit));
        faktur_->setFocus();
        return false;
    }
    try {
        core::Transaction trx(core::Koneksi());
        // The proposed number was taken meanwhile (another workstation): draw the next free one.
        if (faktur == nomorUsulan_ && nomorTerpakai(faktur)) {
            faktur = nomorKas(arah_, platform::clock().now());
            nomorUsulan_ = faktur;
        }
        const QString angka = teksKas(jumlah);
        stores::kas::tambah({faktur, core::toDbDateTime(QDateTime(tanggal_->date(), QTime(0, 0))),
                             masuk ? angka : QStringLiteral("0"), masuk ? QStringLiteral("0") : angka,
                             keterangan_->text().left(core::kTextLimit), core::NamaUser,
                             masuk ? QStringLiteral("Pemasukan") : QStringLiteral("Pengeluaran")});
        trx.commit();
    } catch (const core::DatabaseError& e) {
        listwindow::tampilkanGagalSimpan(listwindow::pesanGagalSimpan(&e));
        return false;
    } catch (const std::exception& e) {
        listwindow::tampilkanGagalSimpan(QString::fromLocal8Bit(e.what()));
        return false;
    }
    if (faktur != core::buangBlank(faktur_->text()))
        faktur_->setText(faktur); // the receipt carries the number that was stored

    simpan_->setEnabled(false);
    cetak_->setEnabled(true);
    keluar_->setCaption(QStringLiteral("Selesai"));
    DisableIsian();
    platform::messages().show(masuk ? QStringLiteral("Data pemasukan KAS berhasil disimpan      ")
                                    : QStringLiteral("Data Pengeluaran KAS berhasil disimpan      "),
                              platform::StyleInformation, QString());
    return true;
}

void FrmKasInput::DisableIsian()
{
    tgl_->setEnabled(false);
    tanggal_->setEnabled(false);
    faktur_->setEnabled(false);
    jumlah_->setEnabled(false);
    keterangan_->setEnabled(false);
}

void FrmKasInput::CetakNota()
{
    if (!cetak_->isEnabled())
        return;
    DataNota nota;
    nota.judul = arah_ == ArahKas::Pemasukan ? QStringLiteral("NOTA PEMASUKAN KAS")
                                             : QStringLiteral("NOTA PENGELUARAN KAS");
    nota.faktur = faktur_->text();
    nota.tanggal = tanggal_->date();
    nota.jumlah = jumlah_->text();
    nota.keterangan = keterangan_->text();
    cashbook::cetakNota(nota);
}

void FrmKasInput::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    if (ditutup_)
        return;
    ditutup_ = true;
    timer_->stop();
    // The cash book shows what was saved at once.
    if (daftar_)
        daftar_->IsiLV1();
}

} // namespace kliniva::cashbook
