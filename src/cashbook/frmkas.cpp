#include "cashbook/frmkas.h"

#include "cashbook/frmkasinput.h"
#include "cashbook/kasumum.h"
#include "controls/penata.h"
#include "controls/tombolkilau.h"
#include "core/angka.h"
#include "core/gagalbaca.h"
#include "core/gagaltulis.h"
#include "core/globals.h"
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
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTableView>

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
    : JendelaKas(QStringLiteral("FrmKas"), "FrmKas.IsiLV1", false, parent)
{
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setGeometry(px(120), px(120), px(4575), px(1095));
    bangunPeriode(frame, 120, 600, 1800, 2655);
    bangunPilihan(600, {QStringLiteral("SEMUA")});

    controls::Penata t(this);
    QFont fj(QStringLiteral("Arial Black"));
    fj.setPointSizeF(15.75);
    fj.setBold(true);
    t.hurufLabel = fj;
    t.label(QStringLiteral("Cash Flow"), 5280, 120, QColor(0, 0, 128));

    labelBiru(QStringLiteral("PEMASUKAN KAS"), this, 9480, 360);
    labelBiru(QStringLiteral("PENGELUARAN KAS"), this, 9480, 600);
    labelBiru(QStringLiteral("SALDO (SELISIH)"), this, 9480, 960);
    QFont tebal = font();
    tebal.setBold(true);
    t.hurufLabel = tebal;
    totalMasuk_ = t.label(QString(), 11595, 360, 1995, 255, Qt::AlignRight | Qt::AlignVCenter);
    totalKeluar_ = t.label(QString(), 11595, 600, 1995, 255, Qt::AlignRight | Qt::AlignVCenter);
    saldo_ = t.label(QString(), 11595, 960, 1995, 255, Qt::AlignRight | Qt::AlignVCenter);
    totalMasuk_->setObjectName(QStringLiteral("TxtPemasukan"));
    totalKeluar_->setObjectName(QStringLiteral("TxtPengeluaran"));
    saldo_->setObjectName(QStringLiteral("TxtSaldo"));
    auto* garis = new GarisMerah(this);
    garis->setGeometry(px(9480), px(840) - 2, px(13680 - 9480), 5);
    QFont fm = font();
    fm.setPointSizeF(13.5);
    fm.setBold(true);
    t.hurufLabel = fm;
    t.label(QStringLiteral("-"), 13875, 600);

    auto* model = new ModelKas({QStringLiteral("No."), QStringLiteral("Faktur"), QStringLiteral("Tanggal"),
                                QStringLiteral("Pemasukan"), QStringLiteral("Pengeluaran"), QStringLiteral("Keterangan"),
                                QStringLiteral("Operator")},
                               [](const QVariantList& r) {
                                   return QStringList{teks(r.value(KFaktur)),         tanggalSel(r.value(KTanggal)),
                                                      selJumlah(r.value(KPemasukan)), selJumlah(r.value(KPengeluaran)),
                                                      teks(r.value(KKeterangan)),     teks(r.value(KOperator))};
                               },
                               {{3, KPemasukan}, {4, KPengeluaran}},
                               [](const QVariant& v) { return core::angkaKas(selJumlah(v)); }, this);
    model->aturRata(2, Qt::AlignHCenter);
    model->aturRata(3, Qt::AlignRight);
    model->aturRata(4, Qt::AlignRight);
    bangunDaftar(1320, 2500);
    pasangModel(model, {800, 2000, 1700, 1700, 1700, 4500, 1700});

    cmdMasuk_ = tombol(QStringLiteral("CmdPemasukan"), QStringLiteral("Pemasukan"), 1215);
    cmdKeluarKas_ = tombol(QStringLiteral("CmdPengeluaran"), QStringLiteral("Pengeluaran"), 1215);
    cmdHapus_ = tombol(QStringLiteral("CmdHapus"), QStringLiteral("Hapus"), 1215);
    bangunTombolCetak();
    cmdMasuk_->hide();
    cmdKeluarKas_->hide();
    cmdHapus_->hide();
    connect(cmdMasuk_, &controls::TombolKilau::Click, this, &FrmKas::bukaPemasukan);
    connect(cmdKeluarKas_, &controls::TombolKilau::Click, this, &FrmKas::bukaPengeluaran);
    connect(cmdHapus_, &controls::TombolKilau::Click, this, &FrmKas::hapus);
    connect(cmdCetak_, &controls::TombolKilau::Click, this, &FrmKas::cetak);
    connect(cmdCetakMasuk_, &controls::TombolKilau::Click, this, &FrmKas::cetakPemasukan);
    connect(cmdCetakKeluar_, &controls::TombolKilau::Click, this, &FrmKas::cetakPengeluaran);
    connect(cmdKeluar_, &controls::TombolKilau::Click, this, &FrmKas::keluar);

    // Loading: the look, a new connection (the window goes on without; its statements fail),
    // the last thirty days, the rights.
    shell::TerapkanTemaForm(this, shell::JenisTema::Modul);
    muatPeriode(frame, "FrmKas.FrmKas", 30);
    AturKetersediaanTombol();

    connect(arah_, &QComboBox::currentTextChanged, periode_, &listwindow::PeriodeLaporan::isiDariKotak);
    ikutiPeriode(300);
}

FrmKas::~FrmKas() = default;

void FrmKas::aktivasi()
{
    AturKetersediaanTombol();
    IsiLV1();
}

void FrmKas::AturKetersediaanTombol()
{
    const shell::HakOperator hak = shell::HakOperator::pengguna();
    cmdMasuk_->setVisible(hak.punya(QStringLiteral("KasA")));
    cmdKeluarKas_->setVisible(hak.punya(QStringLiteral("KasB")));
    cmdHapus_->setVisible(hak.punya(QStringLiteral("KasC")));
}

void FrmKas::kosongkanTotal()
{
    totalMasuk_->clear();
    totalKeluar_->clear();
    saldo_->clear();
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
    // A row that cannot be read is told, and nothing is asked: the question would show a
    // row without its values. (A row no longer there is asked about, and its deletion then
    // finds nothing.)
    if (!core::bacaAtauBeritahu(nullptr, "FrmKas.hapus", [&] { r = stores::kas::cariSama(asli); }))
        return;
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
            // Exactly one row goes, even when equal rows stand beside it.
            const auto gagal = core::tulisAtauBeritahuSibuk(self, "FrmKas.hapus", [&] { terhapus = stores::kas::hapusSatu(asli); });
            // A busy file is told already; the list stays as it is.
            if (gagal && gagal->diberitahu)
                return;
            if (terhapus < 1) {
                // Gone meanwhile, or the deletion refused (with why).
                const QString kata = QStringLiteral("Belum ada yang dihapus");
                platform::messages().show(gagal ? core::pesanGagalTulis(kata, *gagal) : kata, platform::StyleOkOnly,
                                          QString());
                return;
            }
            platform::messages().show(QStringLiteral("Data kas terpilih berhasil dihapus"),
                                      platform::StyleInformation, QString());
            if (self)
                self->IsiLV1();
        });
}

void FrmKas::barisPertamaDatang()
{
    pilihBaris(0);
}

void FrmKas::lengkapiCetak(SumberCetak& s) const
{
    s.saldo = saldo_->text();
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

void FrmKas::resizeEvent(QResizeEvent* e)
{
    JendelaKas::resizeEvent(e);
    const int atas = px(controls::pixelsToTwips(height()) - 1000);
    cmdMasuk_->move(px(120), atas);
    cmdKeluarKas_->move(px(1440), atas);
    cmdHapus_->move(px(2760), atas);
}

} // namespace kliniva::cashbook
