#include "cashbook/frmkas.h"

#include "cashbook/frmkasinput.h"
#include "cashbook/kasumum.h"
#include "controls/tombolkilau.h"
#include "core/angka.h"
#include "core/connection.h"
#include "core/globals.h"
#include "platform/jalankandiam.h"
#include "platform/services.h"
#include "shell/aaaatheme.h"
#include "shell/dialog.h"
#include "shell/frmutama.h"
#include "shell/hakakses.h"
#include "shell/modul.h"
#include "stores/daftar.h"
#include "stores/kas.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QTableView>
#include <QTimer>

namespace kliniva::cashbook {

namespace {

// The red rule between the expense total and the balance.
class GarisMerah final : public QWidget {
public:
    explicit GarisMerah(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QColor(255, 0, 0));
        p.drawLine(0, height() / 2, width(), height() / 2);
    }
};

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

// The leading number of a stored amount as plain number text; empty for no value.
QString selJumlah(const QVariant& v)
{
    return core::selBiaya(v);
}

QString teks(const QVariant& v)
{
    return (!v.isValid() || v.isNull()) ? QString() : v.toString();
}

} // namespace

FrmKas::FrmKas(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmKas"));
    setWindowTitle(QStringLiteral("FrmKas"));

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setGeometry(px(120), px(120), px(4575), px(1095));
    labelBiru(QStringLiteral("MULAI TANGGAL"), frame, 120, 120);
    labelBiru(QStringLiteral("S/D TANGGAL"), frame, 120, 600);
    const auto picker = [frame](const char* nama, int atas) {
        auto* d = new QDateEdit(frame);
        d->setObjectName(QLatin1String(nama));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("M/d/yyyy"));
        d->setGeometry(px(1800), px(atas), px(2655), px(375));
        return d;
    };
    // The period texts for the printouts lie under the pickers.
    tgl1_ = new QLineEdit(frame);
    tgl1_->setObjectName(QStringLiteral("TxtTgl1"));
    tgl1_->setGeometry(px(1800), px(120), px(2175), px(375));
    tgl2_ = new QLineEdit(frame);
    tgl2_->setObjectName(QStringLiteral("TxtTgl2"));
    tgl2_->setGeometry(px(1800), px(600), px(2175), px(375));
    // Hidden under the pickers: never a stop of Tab.
    for (QLineEdit* t : {tgl1_, tgl2_})
        t->setFocusPolicy(Qt::NoFocus);
    tanggal1_ = picker("TxtTanggal1", 120);
    tanggal2_ = picker("TxtTanggal2", 600);

    auto* lblArah = labelBiru(QStringLiteral("ARAH"), this, 4800, 600);
    lblArah->setObjectName(QStringLiteral("LblTunaiKredit"));
    arah_ = new QComboBox(this);
    arah_->setObjectName(QStringLiteral("TxtPemasukanPengeluaran"));
    arah_->setEditable(true);
    arah_->setInsertPolicy(QComboBox::NoInsert);
    arah_->addItems({QStringLiteral("SEMUA"), QStringLiteral("PEMASUKAN"), QStringLiteral("PENGELUARAN")});
    arah_->setGeometry(px(4800), px(840), px(2055), px(315));
    auto* lblOp = labelBiru(QStringLiteral("OPERATOR"), this, 6960, 600);
    lblOp->setObjectName(QStringLiteral("LblOperator"));
    operator_ = new QComboBox(this);
    operator_->setObjectName(QStringLiteral("TxtOperator"));
    operator_->setEditable(true);
    operator_->setInsertPolicy(QComboBox::NoInsert);
    operator_->addItem(QStringLiteral("SEMUA"));
    operator_->setGeometry(px(6960), px(840), px(2055), px(315));

    auto* judul = new QLabel(QStringLiteral("Cash Flow"), this);
    QFont fj(QStringLiteral("Arial Black"));
    fj.setPointSizeF(15.75);
    fj.setBold(true);
    judul->setFont(fj);
    judul->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128); background: transparent;"));
    judul->move(px(5280), px(120));
    judul->adjustSize();

    labelBiru(QStringLiteral("PEMASUKAN KAS"), this, 9480, 360);
    labelBiru(QStringLiteral("PENGELUARAN KAS"), this, 9480, 600);
    labelBiru(QStringLiteral("SALDO (SELISIH)"), this, 9480, 960);
    const auto total = [this](const char* nama, int atas) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(nama));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setStyleSheet(QStringLiteral("background: transparent;"));
        l->setGeometry(px(11595), px(atas), px(1995), px(255));
        return l;
    };
    totalMasuk_ = total("TxtPemasukan", 360);
    totalKeluar_ = total("TxtPengeluaran", 600);
    saldo_ = total("TxtSaldo", 960);
    auto* garis = new GarisMerah(this);
    garis->setGeometry(px(9480), px(840) - 2, px(13680 - 9480), 5);
    auto* minus = new QLabel(QStringLiteral("-"), this);
    QFont fm = minus->font();
    fm.setPointSizeF(13.5);
    fm.setBold(true);
    minus->setFont(fm);
    minus->setStyleSheet(QStringLiteral("background: transparent;"));
    minus->move(px(13875), px(600));
    minus->adjustSize();

    model_ = new ModelKas({QStringLiteral("No."), QStringLiteral("Faktur"), QStringLiteral("Tanggal"),
                           QStringLiteral("Pemasukan"), QStringLiteral("Pengeluaran"), QStringLiteral("Keterangan"),
                           QStringLiteral("Operator")},
                          [](const QVariantList& r) {
                              return QStringList{teks(r.value(KFaktur)),         tanggalSel(r.value(KTanggal)),
                                                 selJumlah(r.value(KPemasukan)), selJumlah(r.value(KPengeluaran)),
                                                 teks(r.value(KKeterangan)),     teks(r.value(KOperator))};
                          },
                          {{3, KPemasukan}, {4, KPengeluaran}},
                          [](const QVariant& v) { return core::angkaKas(selJumlah(v)); }, this);
    model_->aturRata(2, Qt::AlignHCenter);
    model_->aturRata(3, Qt::AlignRight);
    model_->aturRata(4, Qt::AlignRight);
    lv_ = new QTableView(this);
    lv_->setObjectName(QStringLiteral("LV1"));
    lv_->setModel(model_);
    connect(model_, &ModelKas::isiSelesai, this, &FrmKas::tampilkanTotal);
    // A fill's first row is chosen when it comes (for a long period a turn or a few after
    // the fill began).
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int pertama) {
        if (pertama == 0)
            pilihBaris(0);
    });
    lv_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lv_->setSelectionMode(QAbstractItemView::SingleSelection);
    lv_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lv_->verticalHeader()->hide();
    lv_->setShowGrid(false);
    lv_->move(px(120), px(1320));
    const int lebar[] = {800, 2000, 1700, 1700, 1700, 4500, 1700};
    for (int i = 0; i < 7; ++i)
        lv_->setColumnWidth(i, px(lebar[i]));

    cmdMasuk_ = tombol(QStringLiteral("CmdPemasukan"), QStringLiteral("Pemasukan"), this, 1215);
    cmdKeluarKas_ = tombol(QStringLiteral("CmdPengeluaran"), QStringLiteral("Pengeluaran"), this, 1215);
    cmdHapus_ = tombol(QStringLiteral("CmdHapus"), QStringLiteral("Hapus"), this, 1215);
    cmdCetak_ = tombol(QStringLiteral("CmdCetak"), QStringLiteral("Cetak"), this, 1815);
    cmdCetakMasuk_ = tombol(QStringLiteral("CmdCetakPemasukan"), QStringLiteral("Cetak Pemasukan"), this, 1815);
    cmdCetakKeluar_ = tombol(QStringLiteral("CmdCetakPengeluaran"), QStringLiteral("Cetak Pengeluaran"), this, 1815);
    cmdKeluar_ = tombol(QStringLiteral("CmdKeluar"), QStringLiteral("Keluar"), this, 1215);
    cmdMasuk_->hide();
    cmdKeluarKas_->hide();
    cmdHapus_->hide();
    cmdCetakMasuk_->hide();
    cmdCetakKeluar_->hide();
    connect(cmdMasuk_, &controls::TombolKilau::Click, this, &FrmKas::bukaPemasukan);
    connect(cmdKeluarKas_, &controls::TombolKilau::Click, this, &FrmKas::bukaPengeluaran);
    connect(cmdHapus_, &controls::TombolKilau::Click, this, &FrmKas::hapus);
    connect(cmdCetak_, &controls::TombolKilau::Click, this, &FrmKas::cetak);
    connect(cmdCetakMasuk_, &controls::TombolKilau::Click, this, &FrmKas::cetakPemasukan);
    connect(cmdCetakKeluar_, &controls::TombolKilau::Click, this, &FrmKas::cetakPengeluaran);
    connect(cmdKeluar_, &controls::TombolKilau::Click, this, &FrmKas::keluar);

    // Loading: the look, a new connection, the period, the rights.
    shell::TerapkanTemaForm(this, shell::JenisTema::Modul);
    frame->setAutoFillBackground(true);
    frame->setPalette(palette());
    // the window goes on; its statements fail
    platform::jalankanDiam("FrmKas.FrmKas", [&] { core::BukaKoneksi(); });
    const QDate hari = platform::clock().now().date();
    tanggal1_->setDate(hari.addDays(-30));
    tanggal2_->setDate(hari);
    salinTanggal();
    AturKetersediaanTombol();

    connect(arah_, &QComboBox::currentTextChanged, this, &FrmKas::IsiLV1);
    connect(operator_, &QComboBox::currentTextChanged, this, &FrmKas::IsiLV1);
    connect(tanggal1_, &QDateEdit::dateChanged, this, &FrmKas::IsiLV1);
    connect(tanggal2_, &QDateEdit::dateChanged, this, &FrmKas::IsiLV1);

    timer_ = new QTimer(this);
    timer_->setInterval(300);
    connect(timer_, &QTimer::timeout, this, &FrmKas::salinTanggal);
    timer_->start();

    if (shell::FrmUtama::instance())
        shell::padaAktivasi(this, [this] { aktivasi(); });
    dimuat_ = true;
}

FrmKas::~FrmKas() = default;

void FrmKas::salinTanggal()
{
    tgl1_->setText(tanggalPanjang(tanggal1_->date()));
    tgl2_->setText(tanggalPanjang(tanggal2_->date()));
}

void FrmKas::aktivasi()
{
    AturKetersediaanTombol();
    IsiLV1();
}

bool FrmKas::event(QEvent* e)
{
    // A window of its own (not a child of the main window) is activated by the desktop.
    if (e->type() == QEvent::WindowActivate && dimuat_ && isWindow()
        && !qobject_cast<QMdiSubWindow*>(parentWidget()))
        aktivasi();
    return QWidget::event(e);
}

void FrmKas::AturKetersediaanTombol()
{
    const shell::HakOperator hak = shell::HakOperator::pengguna();
    cmdMasuk_->setVisible(hak.punya(QStringLiteral("KasA")));
    cmdKeluarKas_->setVisible(hak.punya(QStringLiteral("KasB")));
    cmdHapus_->setVisible(hak.punya(QStringLiteral("KasC")));
}

void FrmKas::IsiLV1()
{
    const QString arah = arah_->currentText().trimmed();
    // The totals are shown when the last row has come.
    totalMasuk_->clear();
    totalKeluar_->clear();
    saldo_->clear();
    const stores::kas::Periode periode{tanggal1_->date(), tanggal2_->date(), arah, operator_->currentText(), false};
    model_->isiPeriode(periode, "FrmKas.IsiLV1");

    if (samaKata(arah, "semua")) {
        cmdCetak_->show();
        cmdCetakMasuk_->hide();
        cmdCetakKeluar_->hide();
    } else if (samaKata(arah, "PEMASUKAN")) {
        cmdCetak_->hide();
        cmdCetakMasuk_->show();
        cmdCetakKeluar_->hide();
    } else if (samaKata(arah, "PENGELUARAN")) {
        cmdCetak_->hide();
        cmdCetakMasuk_->hide();
        cmdCetakKeluar_->show();
    }
}

void FrmKas::tampilkanTotal()
{
    if (model_->rowCount() == 0)
        return;
    const double masuk = model_->jumlah(3);
    const double keluar = model_->jumlah(4);
    totalMasuk_->setText(ribuan(masuk));
    totalKeluar_->setText(ribuan(keluar));
    saldo_->setText(ribuan(masuk - keluar));
}

int FrmKas::barisTerpilih() const
{
    const QModelIndex i = lv_->currentIndex();
    if (i.isValid())
        return i.row();
    return model_->rowCount() > 0 ? 0 : -1;
}

void FrmKas::pilihBaris(int baris)
{
    if (baris < 0 || baris >= model_->rowCount())
        return;
    lv_->setCurrentIndex(model_->index(baris, 0));
    lv_->selectRow(baris);
}

void FrmKas::bukaInput(int arah)
{
    if (input_) {
        input_->raise();
        input_->activateWindow();
        return;
    }
    input_ = new FrmKasInput(arah == 0 ? ArahKas::Pemasukan : ArahKas::Pengeluaran, this);
    shell::TampilkanDialog(input_);
}

void FrmKas::bukaPemasukan()
{
    if (!cmdMasuk_->isHidden())
        bukaInput(0);
}

void FrmKas::bukaPengeluaran()
{
    if (!cmdKeluarKas_->isHidden())
        bukaInput(1);
}

void FrmKas::hapus()
{
    // The rights are asked again: a button shown before a change of rights does nothing.
    if (!shell::HakOperator::pengguna().punya(QStringLiteral("KasC")))
        return;
    const int baris = barisTerpilih();
    if (baris < 0)
        return;
    // The row as it was listed: the table has no key, so a row is known by all its values.
    const QVariantList asli = model_->asli(baris);
    std::optional<stores::kas::Baris> r;
    platform::jalankanDiam("FrmKas.hapus", [&] { r = stores::kas::cariSama(asli); });
    QString pesan = QStringLiteral("Hapus Data Kas Sebagai Berikut ?") + QString(20, QLatin1Char(' '));
    if (r) {
        pesan += QStringLiteral("\r\n\r\nFaktur:  ") + stores::teks(r->faktur)
                 + QStringLiteral("\r\nPemasukan:  ") + stores::teks(r->pemasukan)
                 + QStringLiteral("\r\nPengeluaran:  ") + stores::teks(r->pengeluaran)
                 + QStringLiteral("\r\n\r\nKeterangan:  ") + stores::teks(r->keterangan);
    } else {
        pesan += QStringLiteral("\r\n\r\n\r\n\r\n\r\n\r\n");
    }
    QPointer<FrmKas> self(this);
    platform::messages().show(
        pesan, platform::StyleQuestionYesNo + 256, QStringLiteral("Konfirmasi hapus kas"),
        [self, asli](int jawaban) {
            if (jawaban != platform::AnswerYes || !self)
                return;
            qint64 terhapus = 0;
            try {
                // Exactly one row goes, even when equal rows stand beside it.
                terhapus = stores::kas::hapusSatu(asli);
            } catch (const std::exception&) {
                terhapus = 0;
            }
            if (terhapus < 1) {
                platform::messages().show(QStringLiteral("Belum ada yang dihapus"), platform::StyleOkOnly, QString());
                return;
            }
            platform::messages().show(QStringLiteral("Data kas terpilih berhasil dihapus"),
                                      platform::StyleInformation, QString());
            if (self)
                self->IsiLV1();
        });
}

SumberCetak FrmKas::sumberCetak() const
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
    s.saldo = saldo_->text();
    return s;
}

namespace {

void tanyaLaluCetak(QWidget* w, std::function<void()> cetak)
{
    QPointer<QWidget> self(w);
    platform::messages().show(QStringLiteral("Cetak Laporan ke printer ?         "), platform::StyleQuestionYesNo,
                              QStringLiteral("Konfirmasi"), [self, cetak](int jawaban) {
                                  if (jawaban == platform::AnswerYes && self)
                                      cetak();
                              });
}

} // namespace

void FrmKas::cetak()
{
    tanyaLaluCetak(this, [this] { CetakLAPORAN(); });
}

void FrmKas::CetakLAPORAN()
{
    cetakLaporan(JenisCetak::KasSemua, sumberCetak());
}

void FrmKas::cetakPemasukan()
{
    tanyaLaluCetak(this, [this] { cetakLaporan(JenisCetak::KasPemasukan, sumberCetak()); });
}

void FrmKas::cetakPengeluaran()
{
    tanyaLaluCetak(this, [this] { cetakLaporan(JenisCetak::KasPengeluaran, sumberCetak()); });
}

void FrmKas::keluar()
{
    shell::tutupModul(this);
}

void FrmKas::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int w = controls::pixelsToTwips(width());
    const int h = controls::pixelsToTwips(height());
    lv_->setGeometry(px(120), px(1320), std::max(0, px(w - 500)), std::max(0, px(h - 2500)));
    const int atas = px(h - 1000);
    cmdMasuk_->move(px(120), atas);
    cmdKeluarKas_->move(px(1440), atas);
    cmdHapus_->move(px(2760), atas);
    cmdCetak_->move(px(4800), atas);
    cmdCetakMasuk_->move(px(4800), atas);
    cmdCetakKeluar_->move(px(4800), atas);
    cmdKeluar_->move(px(w - 1600), atas);
}

} // namespace kliniva::cashbook
