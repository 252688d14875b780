#include "cashbook/eelaporankas.h"

#include "cashbook/kasumum.h"
#include "controls/tombolkilau.h"
#include "core/angka.h"
#include "core/connection.h"
#include "core/globals.h"
#include "platform/jalankandiam.h"
#include "platform/services.h"
#include "shell/aaaatheme.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "stores/kas.h"
#include "stores/pengguna.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTimer>

namespace kliniva::cashbook {

namespace {

QLabel* labelBiru(const QString& teks, QWidget* parent, int kiri, int atas)
{
    auto* l = new QLabel(teks, parent);
    l->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255); background: transparent;"));
    l->move(px(kiri), px(atas));
    l->adjustSize();
    return l;
}

controls::TombolKilau* tombol(const QString& nama, const QString& teks, QWidget* parent, int lebar)
{
    auto* b = new controls::TombolKilau(teks, parent);
    b->setObjectName(nama);
    b->setFont(QFont(QStringLiteral("Tahoma"), 9));
    b->resize(px(lebar), px(495));
    return b;
}

QString teks(const QVariant& v)
{
    return (!v.isValid() || v.isNull()) ? QString() : v.toString();
}

// A whole-number amount cell: the leading number rounded, a half to the even neighbour.
QString selBulat(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    return teksKas(bulatGenap(core::angkaKas(v.toString())));
}

} // namespace

EeLaporanKas::EeLaporanKas(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EeLaporanKas"));
    setWindowTitle(QStringLiteral("EeLaporanKas"));

    header_ = new QLabel(QStringLiteral("LAPORAN KAS"), this);
    header_->setObjectName(QStringLiteral("TxtHeader"));
    QFont fj(QStringLiteral("Arial Black"));
    fj.setPointSizeF(15.75);
    fj.setBold(true);
    header_->setFont(fj);
    header_->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128); background: transparent;"));
    header_->move(px(120), 0);
    header_->adjustSize();

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(px(120), px(480), px(4575), px(1335));
    labelBiru(QStringLiteral("MULAI TANGGAL"), frame, 120, 240);
    labelBiru(QStringLiteral("S/D TANGGAL"), frame, 120, 720);
    tgl1_ = new QLineEdit(frame);
    tgl1_->setObjectName(QStringLiteral("TxtTgl1"));
    tgl1_->setGeometry(px(1920), px(240), px(2175), px(375));
    tgl2_ = new QLineEdit(frame);
    tgl2_->setObjectName(QStringLiteral("TxtTgl2"));
    tgl2_->setGeometry(px(1920), px(720), px(2175), px(375));
    // Hidden under the pickers: never a stop of Tab.
    for (QLineEdit* t : {tgl1_, tgl2_})
        t->setFocusPolicy(Qt::NoFocus);
    const auto picker = [frame](const char* nama, int atas) {
        auto* d = new QDateEdit(frame);
        d->setObjectName(QLatin1String(nama));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("M/d/yyyy"));
        d->setGeometry(px(1920), px(atas), px(2415), px(375));
        return d;
    };
    tanggal1_ = picker("TxtTanggal1", 240);
    tanggal2_ = picker("TxtTanggal2", 720);

    labelBiru(QStringLiteral("ARAH"), this, 4800, 1200)->setObjectName(QStringLiteral("LblTunaiKredit"));
    arah_ = new QComboBox(this);
    arah_->setObjectName(QStringLiteral("TxtPemasukanPengeluaran"));
    arah_->setEditable(true);
    arah_->setInsertPolicy(QComboBox::NoInsert);
    arah_->addItems({QStringLiteral("SEMUA"), QStringLiteral("PEMASUKAN"), QStringLiteral("PENGELUARAN")});
    arah_->setGeometry(px(4800), px(1440), px(2055), px(315));
    labelBiru(QStringLiteral("OPERATOR"), this, 6960, 1200)->setObjectName(QStringLiteral("LblOperator"));
    operator_ = new QComboBox(this);
    operator_->setObjectName(QStringLiteral("TxtOperator"));
    operator_->setEditable(true);
    operator_->setInsertPolicy(QComboBox::NoInsert);
    operator_->setGeometry(px(6960), px(1440), px(2055), px(315));

    labelBiru(QStringLiteral("TOTAL PEMASUKAN"), this, 9240, 240);
    labelBiru(QStringLiteral("TOTAL PENGELUARAN"), this, 9000, 600);
    const auto total = [this](const char* nama, int kiri, int atas) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(nama));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255); background: transparent;"));
        l->move(px(kiri), px(atas));
        return l;
    };
    totalMasuk_ = total("TxtPemasukan", 11520, 240);
    totalKeluar_ = total("TxtPengeluaran", 11400, 600);

    model_ = nullptr;
    lv_ = new QTableView(this);
    lv_->setObjectName(QStringLiteral("LV1"));
    lv_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lv_->setSelectionMode(QAbstractItemView::SingleSelection);
    lv_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lv_->verticalHeader()->hide();
    lv_->setShowGrid(false);
    lv_->move(px(120), px(1920));

    cmdCetak_ = tombol(QStringLiteral("CmdCetak"), QStringLiteral("Cetak"), this, 1815);
    cmdCetakMasuk_ = tombol(QStringLiteral("CmdCetakPemasukan"), QStringLiteral("Cetak Pemasukan"), this, 1815);
    cmdCetakKeluar_ = tombol(QStringLiteral("CmdCetakPengeluaran"), QStringLiteral("Cetak Pengeluaran"), this, 1815);
    cmdKeluar_ = tombol(QStringLiteral("CmdKeluar"), QStringLiteral("Keluar"), this, 1215);
    cmdCetakMasuk_->hide();
    cmdCetakKeluar_->hide();
    connect(cmdCetak_, &controls::TombolKilau::Click, this, &EeLaporanKas::CetakLAPORAN);
    connect(cmdCetakMasuk_, &controls::TombolKilau::Click, this, &EeLaporanKas::cetakPemasukan);
    connect(cmdCetakKeluar_, &controls::TombolKilau::Click, this, &EeLaporanKas::cetakPengeluaran);
    connect(cmdKeluar_, &controls::TombolKilau::Click, this, &EeLaporanKas::keluar);

    // Loading: the columns, the look, a new connection, today, the operators.
    Header();
    shell::TerapkanTemaForm(this, shell::JenisTema::Modul);
    if (!shell::FrmUtama::instance())
        shell::aturWarnaLatar(this, QColor(160, 190, 230));
    frame->setAutoFillBackground(true);
    frame->setPalette(palette());
    platform::jalankanDiam("EeLaporanKas.EeLaporanKas", [&] { core::BukaKoneksi(); });
    const QDate hari = platform::clock().now().date();
    tanggal1_->setDate(hari);
    tanggal2_->setDate(hari);
    salinTanggal();
    TampilkanUserName();

    connect(arah_, &QComboBox::editTextChanged, this, &EeLaporanKas::IsiLV1);
    connect(operator_, &QComboBox::editTextChanged, this, &EeLaporanKas::IsiLV1);
    connect(arah_, &QComboBox::activated, this, &EeLaporanKas::dipilih);
    connect(operator_, &QComboBox::activated, this, &EeLaporanKas::dipilih);
    connect(tanggal1_, &QDateEdit::dateChanged, this, &EeLaporanKas::IsiLV1);
    connect(tanggal2_, &QDateEdit::dateChanged, this, &EeLaporanKas::IsiLV1);

    timer_ = new QTimer(this);
    timer_->setInterval(100);
    connect(timer_, &QTimer::timeout, this, &EeLaporanKas::salinTanggal);
    timer_->start();

    if (shell::FrmUtama::instance())
        shell::padaAktivasi(this, [this] { IsiLV1(); });
    dimuat_ = true;
}

EeLaporanKas::~EeLaporanKas() = default;

void EeLaporanKas::Header()
{
    if (model_)
        return;
    model_ = new ModelKas({QStringLiteral("No"), QStringLiteral("Faktur"), QStringLiteral("Tanggal"),
                           QStringLiteral("Arah"), QStringLiteral("Pemasukan"), QStringLiteral("Pengeluaran"),
                           QStringLiteral("Operator"), QStringLiteral("Keterangan")},
                          [](const QVariantList& r) {
                              return QStringList{teks(r.value(KFaktur)),        tanggalSel(r.value(KTanggal)),
                                                 teks(r.value(KArah)),          selBulat(r.value(KPemasukan)),
                                                 selBulat(r.value(KPengeluaran)), teks(r.value(KOperator)),
                                                 teks(r.value(KKeterangan))};
                          },
                          {{4, KPemasukan}, {5, KPengeluaran}},
                          [](const QVariant& v) { return core::angkaKas(selBulat(v)); }, this);
    connect(model_, &ModelKas::isiSelesai, this, &EeLaporanKas::tampilkanTotal);
    // A fill's first row is chosen when it comes (for a long period a turn or a few after
    // the fill began).
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int pertama) {
        if (pertama == 0)
            lv_->selectRow(0);
    });
    lv_->setModel(model_);
    const int lebar[] = {600, 1900, 1500, 1500, 1500, 1500, 1500, 6500};
    for (int i = 0; i < 8; ++i)
        lv_->setColumnWidth(i, px(lebar[i]));
}

void EeLaporanKas::TampilkanUserName()
{
    QStringList nama;
    try {
        nama = stores::pengguna::daftarNama();
    } catch (const std::exception&) {
        platform::catatGagal("EeLaporanKas.TampilkanUserName", platform::alasanGagal());
        nama.clear();
    }
    const QSignalBlocker blok(operator_);
    operator_->clear();
    operator_->addItem(QStringLiteral("SEMUA"));
    operator_->addItems(nama);
    operator_->setCurrentIndex(0);
    operator_->setEditText(QStringLiteral("SEMUA"));
}

void EeLaporanKas::salinTanggal()
{
    tgl1_->setText(tanggalPanjang(tanggal1_->date()));
    tgl2_->setText(tanggalPanjang(tanggal2_->date()));
}

void EeLaporanKas::dipilih()
{
    IsiLV1();
    cmdKeluar_->setFocus();
}

bool EeLaporanKas::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && dimuat_ && isWindow()
        && !qobject_cast<QMdiSubWindow*>(parentWidget()))
        IsiLV1();
    return QWidget::event(e);
}

void EeLaporanKas::IsiLV1()
{
    const QString arah = arah_->currentText().trimmed();
    // The totals are shown when the last row has come.
    totalMasuk_->clear();
    totalKeluar_->clear();
    totalMasuk_->adjustSize();
    totalKeluar_->adjustSize();
    const stores::kas::Periode periode{tanggal1_->date(), tanggal2_->date(), arah, operator_->currentText(), true};
    model_->isiPeriode(periode, "EeLaporanKas.IsiLV1");

    if (samaKata(arah, "semua")) {
        header_->setText(QStringLiteral("LAPORAN KAS (Cash Flow)"));
        cmdCetak_->show();
        cmdCetakMasuk_->hide();
        cmdCetakKeluar_->hide();
    } else if (samaKata(arah, "PEMASUKAN")) {
        header_->setText(QStringLiteral("LAPORAN KAS MASUK"));
        cmdCetak_->hide();
        cmdCetakMasuk_->show();
        cmdCetakKeluar_->hide();
    } else if (samaKata(arah, "PENGELUARAN")) {
        header_->setText(QStringLiteral("LAPORAN KAS KELUAR"));
        cmdCetak_->hide();
        cmdCetakMasuk_->hide();
        cmdCetakKeluar_->show();
    } else {
        header_->clear();
    }
    header_->adjustSize();
}

void EeLaporanKas::tampilkanTotal()
{
    if (model_->rowCount() > 0) {
        totalMasuk_->setText(ribuan(model_->jumlah(4)));
        totalKeluar_->setText(ribuan(model_->jumlah(5)));
    }
    totalMasuk_->adjustSize();
    totalKeluar_->adjustSize();
}

SumberCetak EeLaporanKas::sumberCetak() const
{
    // A printout lists every row of the period, with the totals of them all.
    model_->selesaikanIsi();
    SumberCetak s;
    for (int i = 0; i < model_->rowCount(); ++i)
        s.baris.push_back(model_->selBaris(i));
    s.tgl1 = tgl1_->text();
    s.tgl2 = tgl2_->text();
    s.operatorKas = operator_->currentText();
    s.pemasukan = totalMasuk_->text();
    s.pengeluaran = totalKeluar_->text();
    s.judul = header_->text();
    return s;
}

void EeLaporanKas::CetakLAPORAN()
{
    cetakLaporan(JenisCetak::LaporanSemua, sumberCetak());
}

void EeLaporanKas::cetakPemasukan()
{
    cetakLaporan(JenisCetak::LaporanPemasukan, sumberCetak());
}

void EeLaporanKas::cetakPengeluaran()
{
    cetakLaporan(JenisCetak::LaporanPengeluaran, sumberCetak());
}

void EeLaporanKas::keluar()
{
    shell::tutupModul(this);
}

void EeLaporanKas::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int w = controls::pixelsToTwips(width());
    const int h = controls::pixelsToTwips(height());
    lv_->setGeometry(px(120), px(1920), std::max(0, px(w - 500)), std::max(0, px(h - 3100)));
    const int atas = px(h - 1000);
    cmdCetak_->move(px(4800), atas);
    cmdCetakMasuk_->move(px(4800), atas);
    cmdCetakKeluar_->move(px(4800), atas);
    cmdKeluar_->move(px(w - 1600), atas);
}

} // namespace kliniva::cashbook
