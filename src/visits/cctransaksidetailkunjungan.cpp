#include "visits/cctransaksidetailkunjungan.h"

#include "controls/labelnilai.h"
#include "controls/penata.h"
#include "controls/tata.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/gagalbaca.h"
#include "core/globals.h"
#include "listwindow/jendelamaster.h"
#include "platform/jalankandiam.h"
#include "shell/dialog.h"
#include "shell/aaaatheme.h"
#include "stores/daftar.h"
#include "stores/kunjungan.h"
#include "visits/struk.h"
#include "desktop/jendela.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>

namespace kliniva::visits {

using controls::px;

namespace {

// The window's width, in twips.
constexpr int kLebar = 13815;

} // namespace

QString selTotal(const QVariant& nilai)
{
    if (!nilai.isValid() || nilai.isNull())
        return {};
    return teksRupiah(nilai.toString());
}

CcTransaksiDetailKunjungan::CcTransaksiDetailKunjungan(const QString& pasienKode, const QString& pasienNama)
    : QWidget(nullptr, platform::benderaDialog(Qt::Tool))
    , pasienKode_(pasienKode)
    , pasienNama_(pasienNama)
{
    setObjectName(QStringLiteral("CcTransaksiDetailKunjungan"));
    platform::aturJudul(this, QString());
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(px(kLebar), px(7395));

    const QColor biru(0, 0, 255);
    controls::Penata t(this);
    t.hurufLabel = controls::huruf("Verdana", 8.25, true);
    t.hurufTombol = controls::huruf("Tahoma", 9);
    t.label(QStringLiteral("LblKodeAnggota"), QStringLiteral("NRM"), 120, 0, biru);
    t.label(QStringLiteral("Label3"), QStringLiteral("NAMA"), 120, 240, biru);
    auto* l4 = t.label(QStringLiteral("Label4"), QStringLiteral(":\n:"), 960, 0, biru);
    l4->setFont(controls::huruf("Verdana", 9, true));
    l4->resize(px(105), px(480)); // its two lines above the list
    // Each on its line, up to the window's edge, above the list.
    kode_ = t.labelNilai(QStringLiteral("TxtPasienKode"), 1200, 0, kLebar - 120 - 1200, 240, biru);
    nama_ = t.labelNilai(QStringLiteral("TxtPasienNama"), 1200, 240, kLebar - 120 - 1200, 240, biru);
    kode_->setText(QStringLiteral("No Rekam Medis"));
    nama_->setText(QStringLiteral("Nama"));

    model_ = new listwindow::ModelMaster(this);
    lv_ = new QTableView(this);
    lv_->setObjectName(QStringLiteral("LV1"));
    lv_->setModel(model_);
    lv_->setGeometry(px(120), px(480), px(13455), px(6375));
    lv_->verticalHeader()->hide();
    lv_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lv_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    cmdOk_ = t.tombol(QStringLiteral("CmdOk"), QStringLiteral("OK"), 6240, 6960, 1335, 375);
    connect(cmdOk_, &controls::TombolKilau::Click, this, [this] { close(); });

    Header();
    // A connection that fails leaves the list empty. The window keeps its own light blue.
    shell::muatDialog(this, "CcTransaksiDetailKunjungan.CcTransaksiDetailKunjungan", QColor(200, 226, 255));
    IsiLV1();
}

void CcTransaksiDetailKunjungan::Header()
{
    model_->aturJudul({QStringLiteral("NO"), QStringLiteral("TANGGAL"), QStringLiteral("ANAMNESA"),
                       QStringLiteral("PEMERIKSAAN"), QStringLiteral("DIAGNOSIS"), QStringLiteral("TINDAKAN"),
                       QStringLiteral("LAYANAN TAMBAHAN"), QStringLiteral("CATATAN TAMBAHAN"),
                       QStringLiteral("T. BIAYA")});
    const int lebar[] = {0, 1500, 4000, 4000, 4000, 4000, 4000, 4000, 1500};
    for (int i = 0; i < 9; ++i)
        lv_->setColumnWidth(i, px(lebar[i]));
    lv_->setColumnHidden(0, true);
}

void CcTransaksiDetailKunjungan::IsiLV1()
{
    kode_->setText(pasienKode_);
    nama_->setText(pasienNama_);
    QVector<QString> sel;
    QVector<QString> kunci;
    // The list stays empty, and says why; the labels still show the patient.
    core::bacaAtauBeritahu(this, "CcTransaksiDetailKunjungan.IsiLV1", [&] {
        for (const stores::kunjungan::Baris& k : stores::kunjungan::untukPasien(pasienKode_.trimmed())) {
            const QDateTime t = core::fromDbDateTime(k.tanggal);
            sel.append(t.isValid() ? t.toString(QStringLiteral("dd-MM-yyyy")) : QString());
            for (const QVariant* v : {&k.anamnesaNama, &k.pemeriksaanFisikNama, &k.diagnosisNama, &k.tindakanNama,
                                      &k.layananTambahanNama, &k.catatan})
                sel.append(stores::teks(*v));
            sel.append(selTotal(k.totalBiaya));
            kunci.append(stores::teks(k.faktur));
        }
    });
    model_->kosongkan();
    model_->ganti(std::move(sel), std::move(kunci));
}

void bukaDetailKunjungan(const QString& pasienKode, const QString& pasienNama)
{
    shell::TampilkanDialog(new CcTransaksiDetailKunjungan(pasienKode, pasienNama));
}

} // namespace kliniva::visits
