#include "cashbook/eelaporankas.h"

#include "cashbook/kasumum.h"
#include "controls/penata.h"
#include "controls/tombolkilau.h"
#include "core/angka.h"
#include "core/globals.h"
#include "platform/services.h"
#include "shell/aaaatheme.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "stores/kas.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace kliniva::cashbook {

namespace {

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
    : JendelaKas(QStringLiteral("EeLaporanKas"), "EeLaporanKas.IsiLV1", true, parent)
{
    controls::Penata t(this);
    QFont fj(QStringLiteral("Arial Black"));
    fj.setPointSizeF(15.75);
    fj.setBold(true);
    t.hurufLabel = fj;
    header_ = t.label(QStringLiteral("TxtHeader"), QStringLiteral("LAPORAN KAS"), 120, 0, QColor(0, 0, 128));

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(px(120), px(480), px(4575), px(1335));
    bangunPeriode(frame, 240, 720, 1920, 2415);
    bangunPilihan(1200, {});

    labelBiru(QStringLiteral("TOTAL PEMASUKAN"), this, 9240, 240);
    labelBiru(QStringLiteral("TOTAL PENGELUARAN"), this, 9000, 600);
    // Sized to their text when they are filled.
    QFont tebal = font();
    tebal.setBold(true);
    t.hurufLabel = tebal;
    totalMasuk_ = t.label(QStringLiteral("TxtPemasukan"), QString(), 11520, 240, QColor(0, 0, 255));
    totalKeluar_ = t.label(QStringLiteral("TxtPengeluaran"), QString(), 11400, 600, QColor(0, 0, 255));

    bangunDaftar(1920, 3100);
    bangunTombolCetak();
    connect(cmdCetak_, &controls::TombolKilau::Click, this, &EeLaporanKas::CetakLAPORAN);
    connect(cmdCetakMasuk_, &controls::TombolKilau::Click, this, &EeLaporanKas::cetakPemasukan);
    connect(cmdCetakKeluar_, &controls::TombolKilau::Click, this, &EeLaporanKas::cetakPengeluaran);
    connect(cmdKeluar_, &controls::TombolKilau::Click, this, &EeLaporanKas::keluar);

    // Loading: the columns, the look, a new connection, today, the operators.
    Header();
    shell::TerapkanTemaForm(this, shell::JenisTema::Modul);
    if (!shell::FrmUtama::instance())
        shell::aturWarnaLatar(this, QColor(160, 190, 230));
    muatPeriode(frame, "EeLaporanKas.EeLaporanKas", 0);
    TampilkanUserName();

    connect(arah_, &QComboBox::editTextChanged, periode_, &listwindow::PeriodeLaporan::isiDariKotak);
    connect(arah_, &QComboBox::activated, this, &EeLaporanKas::dipilih);
    connect(operator_, &QComboBox::activated, this, [this](int i) { periode_->operatorDipilih(i, cmdKeluar_); });
    ikutiPeriode(100);
}

EeLaporanKas::~EeLaporanKas() = default;

void EeLaporanKas::Header()
{
    if (model_)
        return;
    pasangModel(new ModelKas({QStringLiteral("No"), QStringLiteral("Faktur"), QStringLiteral("Tanggal"),
                              QStringLiteral("Arah"), QStringLiteral("Pemasukan"), QStringLiteral("Pengeluaran"),
                              QStringLiteral("Operator"), QStringLiteral("Keterangan")},
                             [](const QVariantList& r) {
                                 return QStringList{teks(r.value(KFaktur)),          tanggalSel(r.value(KTanggal)),
                                                    teks(r.value(KArah)),            selBulat(r.value(KPemasukan)),
                                                    selBulat(r.value(KPengeluaran)), teks(r.value(KOperator)),
                                                    teks(r.value(KKeterangan))};
                             },
                             {{4, KPemasukan}, {5, KPengeluaran}},
                             [](const QVariant& v) { return core::angkaKas(selBulat(v)); }, this),
                {600, 1900, 1500, 1500, 1500, 1500, 1500, 6500});
}

void EeLaporanKas::TampilkanUserName()
{
    periode_->isiOperator("EeLaporanKas.TampilkanUserName");
}

void EeLaporanKas::dipilih()
{
    periode_->isiDariKotak();
    cmdKeluar_->setFocus();
}

void EeLaporanKas::kosongkanTotal()
{
    totalMasuk_->clear();
    totalKeluar_->clear();
    totalMasuk_->adjustSize();
    totalKeluar_->adjustSize();
}

void EeLaporanKas::arahDipilih(int pilihan)
{
    static const QString judul[] = {QStringLiteral("LAPORAN KAS (Cash Flow)"), QStringLiteral("LAPORAN KAS MASUK"),
                                    QStringLiteral("LAPORAN KAS KELUAR")};
    if (pilihan >= 0)
        header_->setText(judul[pilihan]);
    else
        header_->clear();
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

void EeLaporanKas::lengkapiCetak(SumberCetak& s) const
{
    s.judul = header_->text();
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

} // namespace kliniva::cashbook
