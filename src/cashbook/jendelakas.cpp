#include "cashbook/jendelakas.h"

#include "cashbook/kasumum.h"
#include "controls/penata.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "listwindow/jendelamaster.h"
#include "listwindow/periodelaporan.h"
#include "platform/jalankandiam.h"
#include "platform/services.h"
#include "shell/frmutama.h"
#include "shell/modul.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace kliniva::cashbook {

JendelaKas::JendelaKas(const QString& nama, const char* tempatIsi, bool laporan, QWidget* parent)
    : QWidget(parent)
    , tempatIsi_(tempatIsi)
    , laporan_(laporan)
{
    setObjectName(nama);
    setWindowTitle(nama);
    periode_ = new listwindow::PeriodeLaporan(this, [this] { IsiLV1(); }, [this] { aktivasi(); });
}

JendelaKas::~JendelaKas() = default;

QLabel* JendelaKas::labelBiru(const QString& teks, QWidget* induk, int kiri, int atas)
{
    return controls::Penata(induk).label(teks, kiri, atas, QColor(0, 0, 255));
}

controls::TombolKilau* JendelaKas::tombol(const QString& nama, const QString& teks, int lebar)
{
    controls::Penata t(this);
    t.hurufTombol = QFont(QStringLiteral("Tahoma"), 9);
    return t.tombol(nama, teks, 0, 0, lebar, 495);
}

void JendelaKas::bangunPeriode(QWidget* bingkai, int atas1, int atas2, int kiri, int lebarPemilih)
{
    labelBiru(QStringLiteral("MULAI TANGGAL"), bingkai, 120, atas1);
    labelBiru(QStringLiteral("S/D TANGGAL"), bingkai, 120, atas2);
    // The period texts for the printouts lie under the pickers.
    periode_->bangunTanggal(bingkai, {.kiri = kiri,
                                      .atas1 = atas1,
                                      .atas2 = atas2,
                                      .lebarPemilih = lebarPemilih,
                                      .lebarTeks = 2175,
                                      .teksDiAtas = false,
                                      .hurufTeks = std::nullopt});
}

void JendelaKas::bangunPilihan(int atas, const QStringList& operatorAwal)
{
    const controls::Penata t(this);
    labelBiru(QStringLiteral("ARAH"), this, 4800, atas)->setObjectName(QStringLiteral("LblTunaiKredit"));
    arah_ = t.pilihan(QStringLiteral("TxtPemasukanPengeluaran"), 4800, atas + 240, 2055, 315,
                      {QStringLiteral("SEMUA"), QStringLiteral("PEMASUKAN"), QStringLiteral("PENGELUARAN")});
    labelBiru(QStringLiteral("OPERATOR"), this, 6960, atas)->setObjectName(QStringLiteral("LblOperator"));
    operator_ = periode_->bangunOperator(t, 6960, atas + 240, 2055, 315, operatorAwal);
}

void JendelaKas::bangunDaftar(int atas, int sisaBawah)
{
    atasDaftar_ = atas;
    sisaBawah_ = sisaBawah;
    lv_ = new QTableView(this);
    lv_->setObjectName(QStringLiteral("LV1"));
    lv_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lv_->setSelectionMode(QAbstractItemView::SingleSelection);
    lv_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lv_->verticalHeader()->hide();
    lv_->setShowGrid(false);
    lv_->move(px(120), px(atas));
}

void JendelaKas::pasangModel(ModelKas* model, std::initializer_list<int> lebar)
{
    model_ = model;
    connect(model_, &ModelKas::isiSelesai, this, [this] { tampilkanTotal(); });
    lv_->setModel(model_);
    // A fill's first row is chosen when it comes (for a long period a turn or a few after
    // the fill began).
    listwindow::pilihBarisPertamaSaatTiba(lv_, [this] { barisPertamaDatang(); });
    int kolom = 0;
    for (int l : lebar)
        lv_->setColumnWidth(kolom++, px(l));
}

void JendelaKas::bangunTombolCetak()
{
    cmdCetak_ = tombol(QStringLiteral("CmdCetak"), QStringLiteral("Cetak"), 1815);
    cmdCetakMasuk_ = tombol(QStringLiteral("CmdCetakPemasukan"), QStringLiteral("Cetak Pemasukan"), 1815);
    cmdCetakKeluar_ = tombol(QStringLiteral("CmdCetakPengeluaran"), QStringLiteral("Cetak Pengeluaran"), 1815);
    cmdKeluar_ = tombol(QStringLiteral("CmdKeluar"), QStringLiteral("Keluar"), 1215);
    cmdCetakMasuk_->hide();
    cmdCetakKeluar_->hide();
}

void JendelaKas::muatPeriode(QWidget* bingkai, const char* tempat, int hariMundur)
{
    bingkai->setAutoFillBackground(true);
    bingkai->setPalette(palette());
    // A connection that does not open is told by the list's first fill, which then fails.
    platform::jalankanDiam(tempat, [] { core::BukaKoneksi(); });
    const QDate hari = platform::clock().now().date();
    periode_->aturTanggal(hari.addDays(-hariMundur), hari);
}

void JendelaKas::ikutiPeriode(int selang)
{
    periode_->ikuti(selang, false);
}

void JendelaKas::aktivasi()
{
    IsiLV1();
}

void JendelaKas::IsiLV1()
{
    const QString arah = arah_->currentText().trimmed();
    kosongkanTotal();
    const stores::kas::Periode periode{TxtTanggal1()->date(), TxtTanggal2()->date(), arah, operator_->currentText(),
                                       laporan_};
    model_->isiPeriode(periode, tempatIsi_);

    int pilihan = -1;
    if (samaKata(arah, "semua"))
        pilihan = 0;
    else if (samaKata(arah, "PEMASUKAN"))
        pilihan = 1;
    else if (samaKata(arah, "PENGELUARAN"))
        pilihan = 2;
    if (pilihan >= 0) {
        cmdCetak_->setVisible(pilihan == 0);
        cmdCetakMasuk_->setVisible(pilihan == 1);
        cmdCetakKeluar_->setVisible(pilihan == 2);
    }
    arahDipilih(pilihan);
}

void JendelaKas::barisPertamaDatang()
{
    lv_->selectRow(0);
}

void JendelaKas::arahDipilih(int) {}

void JendelaKas::lengkapiCetak(SumberCetak&) const {}

SumberCetak JendelaKas::sumberCetak() const
{
    // A printout lists every row of the period, with the totals of them all.
    model_->selesaikanIsi();
    SumberCetak s;
    for (int i = 0; i < model_->rowCount(); ++i)
        s.baris.push_back(model_->selBaris(i));
    s.tgl1 = TxtTgl1()->text();
    s.tgl2 = TxtTgl2()->text();
    s.operatorKas = operator_->currentText();
    s.pemasukan = totalMasuk_->text();
    s.pengeluaran = totalKeluar_->text();
    lengkapiCetak(s);
    return s;
}

void JendelaKas::keluar()
{
    periode_->berhenti();
    shell::tutupModul(this);
}

void JendelaKas::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int w = controls::pixelsToTwips(width());
    const int h = controls::pixelsToTwips(height());
    lv_->setGeometry(px(120), px(atasDaftar_), std::max(0, px(w - 500)), std::max(0, px(h - sisaBawah_)));
    const int atas = px(h - 1000);
    cmdCetak_->move(px(4800), atas);
    cmdCetakMasuk_->move(px(4800), atas);
    cmdCetakKeluar_->move(px(4800), atas);
    cmdKeluar_->move(px(w - 1600), atas);
}

} // namespace kliniva::cashbook
