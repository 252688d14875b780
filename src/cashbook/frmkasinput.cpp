#include "cashbook/frmkasinput.h"

#include "cashbook/cetakkas.h"
#include "cashbook/frmkas.h"
#include "cashbook/kasumum.h"
#include "controls/bataskarakter.h"
#include "controls/penata.h"
#include "controls/tombolkilau.h"
#include "core/angka.h"
#include "core/connection.h"
#include "core/gagalbaca.h"
#include "core/gagaltulis.h"
#include "core/globals.h"
#include "core/routines.h"
#include "desktop/jendela.h"
#include "listwindow/simpanmaster.h"
#include "platform/karakter.h"
#include "platform/services.h"
#include "shell/dialog.h"
#include "stores/kas.h"
#include "stores/namaisian.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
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

// The first number from `saat` on that no dialog of this run was given and, with
// `periksaKas`, that KAS does not hold (a check that cannot be read throws
// core::DatabaseError, and no number is given).
QString nomorBebas(ArahKas arah, const QDateTime& saat, bool periksaKas)
{
    QDateTime t = saat;
    QString nomor = nomorPada(arah, t);
    // Bounded: a day's worth of seconds is far more than will ever be taken.
    for (int i = 0; i < 86400
                    && (nomorDiberikan().contains(nomor) || (periksaKas && stores::kas::fakturTerpakai(nomor)));
         ++i) {
        t = t.addSecs(1);
        nomor = nomorPada(arah, t);
    }
    nomorDiberikan().insert(nomor);
    return nomor;
}

} // namespace

QString nomorKas(ArahKas arah, const QDateTime& saat)
{
    return nomorBebas(arah, saat, true);
}

FrmKasInput::FrmKasInput(ArahKas arah, FrmKas* daftar, QWidget* parent)
    : QWidget(parent, platform::benderaDialog(Qt::Dialog))
    , arah_(arah)
    , daftar_(daftar)
{
    const bool masuk = arah == ArahKas::Pemasukan;
    setObjectName(masuk ? QStringLiteral("FrmKasPemasukan") : QStringLiteral("FrmKasPengeluaran"));
    platform::aturJudul(this, QString());
    setFixedSize(px(11115), px(3525));

    controls::Penata t(this);
    QFont fj(QStringLiteral("Arial Black"));
    fj.setPointSizeF(21.75);
    fj.setBold(true);
    t.hurufLabel = fj;
    judul_ = t.label(masuk ? QStringLiteral("PEMASUKAN") : QStringLiteral("PENGELUARAN"), 120, 0, 3735, 615,
                     Qt::AlignLeft | Qt::AlignVCenter, QColor(0, 0, 192));
    judul_->setObjectName(QStringLiteral("Label7"));

    QFont ft(QStringLiteral("Arial Black"));
    ft.setPointSize(36);
    ft.setBold(true);
    t.hurufLabel = ft;
    tampil_ = t.label(QString(), 5040, 120, 5775, 975, Qt::AlignLeft | Qt::AlignVCenter);
    tampil_->setObjectName(QStringLiteral("LblTampil"));

    t.hurufLabel = QFont(QStringLiteral("MS Sans Serif"), 9);
    t.hurufTombol = QFont(QStringLiteral("Tahoma"), 9);
    t.label(QStringLiteral("Tanggal"), 120, 1080);
    tgl_ = t.isian("TxtTgl", 120, 1320, 2175, 375);
    tgl_->setFocusPolicy(Qt::NoFocus); // hidden under the picker: never a stop of Tab
    tanggal_ = pemilihTanggalKas(this, "TxtTanggal", 120, 1320, 2655);

    QFont fb(QStringLiteral("MS Sans Serif"), 12);
    fb.setBold(true);
    t.hurufIsian = fb;
    t.label(QStringLiteral("Faktur Kas"), 120, 1800);
    faktur_ = t.isian("TxtFaktur", 120, 2040, 3015, 375);
    faktur_->setFrame(false);
    faktur_->setStyleSheet(QStringLiteral("background: rgb(255, 255, 192);"));

    t.label(QStringLiteral("Jumlah uang"), 3240, 1800);
    jumlah_ = t.isian("TxtJumlah", 3240, 2040, 1695, 375);
    controls::batasiKarakter(jumlah_, 10);

    t.hurufIsian = QFont(QStringLiteral("MS Sans Serif"), 9);
    t.batasTeks = core::kTextLimit;
    t.label(QStringLiteral("Keterangan"), 5040, 1800);
    keterangan_ = t.isian("TxtKeterangan", 5040, 2040, 5775, 375);

    simpan_ = t.tombol("CmdSimpan", QStringLiteral("Simpan"), 3240, 2880, 1695, 495);
    cetak_ = t.tombol("CmdCetak", QStringLiteral("Cetak"), 5040, 2880, 735, 495);
    keluar_ = t.tombol("CmdKeluar", QStringLiteral("Keluar"), 9600, 2880, 1215, 495);
    cetak_->setEnabled(false);
    connect(simpan_, &controls::TombolKilau::Click, this, [this] { SimpanKas(); });
    connect(cetak_, &controls::TombolKilau::Click, this, &FrmKasInput::CetakNota);
    connect(keluar_, &controls::TombolKilau::Click, this, &QWidget::close);
    connect(jumlah_, &QLineEdit::textChanged, this, &FrmKasInput::tampilkanJumlah);

    // Loading: a new connection (one that does not open is told by the number's check just
    // below, which then fails), the dialog colour, today, a proposed number.
    shell::muatDialog(this, "FrmKasInput.FrmKasInput");
    const QDateTime sekarang = platform::clock().now();
    tanggal_->setDate(sekarang.date());
    // The opening is the operator's action: a check of the number that cannot be read (the
    // file held by another desk: after the one wait of this action) is told once, and the
    // number is proposed unchecked. The save checks it again, in a new action of its own.
    if (!core::bacaAtauBeritahu(this, "FrmKasInput.FrmKasInput", [&] { nomorUsulan_ = nomorKas(arah_, sekarang); }))
        nomorUsulan_ = nomorBebas(arah_, sekarang, false);
    faktur_->setText(nomorUsulan_);
    salinTanggal();

    timer_ = new QTimer(this);
    timer_->setInterval(100);
    connect(timer_, &QTimer::timeout, this, &FrmKasInput::salinTanggal);
    timer_->start();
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
    if (faktur_->text().isEmpty())
        return shell::tolakIsian(QStringLiteral("    Isikan faktur    "), faktur_);
    const double jumlah = core::angkaKas(jumlah_->text());
    if (!(jumlah > 0))
        return shell::tolakIsian(QStringLiteral("    Isikan jumlah uang    "), jumlah_);
    if (core::buangBlank(keterangan_->text()).isEmpty())
        return shell::tolakIsian(QStringLiteral("  Isikan keterangan seperlunya   "), keterangan_);

    const bool masuk = arah_ == ArahKas::Pemasukan;
    QString faktur = core::buangBlank(faktur_->text());
    if (platform::jumlahKarakter(faktur) > core::kTextLimit) {
        listwindow::tampilkanGagalSimpan(QStringLiteral("Faktur kas lebih dari %1 karakter.").arg(core::kTextLimit));
        faktur_->setFocus();
        return false;
    }
    const auto gagal = core::tulisAtauBeritahuSibuk(this, "FrmKasInput.SimpanKas", [&] {
        core::Transaction trx(core::Koneksi());
        // The proposed number was taken meanwhile (another workstation): draw the next free one.
        // A check that cannot be read fails the save.
        if (faktur == nomorUsulan_ && stores::kas::fakturTerpakai(faktur)) {
            faktur = nomorKas(arah_, platform::clock().now());
            nomorUsulan_ = faktur;
        }
        const QString angka = teksKas(jumlah);
        stores::kas::tambah({faktur, core::toDbDateTime(QDateTime(tanggal_->date(), QTime(0, 0))),
                             masuk ? angka : QStringLiteral("0"), masuk ? QStringLiteral("0") : angka,
                             platform::awalKarakter(keterangan_->text(), core::kTextLimit), core::NamaUser,
                             masuk ? QStringLiteral("Pemasukan") : QStringLiteral("Pengeluaran")});
        trx.commit();
    });
    if (gagal) {
        // A busy file is told already; the dialog stays as it is for another try.
        if (!gagal->diberitahu)
            listwindow::tampilkanGagalSimpan(listwindow::pesanGagalSimpan(&*gagal, stores::namaIsianKas()));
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
