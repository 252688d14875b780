#include "visits/cctransaksikatalog.h"

#include "controls/penata.h"
#include "controls/tata.h"
#include "controls/tombolkilau.h"
#include "core/angka.h"
#include "core/connection.h"
#include "core/ketikansibuk.h"
#include "core/startup.h"
#include "listwindow/fokussesudahcari.h"
#include "listwindow/jendelamaster.h"
#include "listwindow/pengamatkunci.h"
#include "platform/jalankandiam.h"
#include "shell/dialog.h"
#include "shell/aaaatheme.h"
#include "stores/daftar.h"
#include "stores/katalog.h"
#include "desktop/jendela.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

namespace kliniva::visits {

using catalogues::JenisKatalog;
using controls::px;

QString namaPemilih(JenisKatalog jenis)
{
    switch (jenis) {
    case JenisKatalog::PemeriksaanFisik: return QStringLiteral("CcTransaksiPemeriksaanFisik");
    case JenisKatalog::Diagnosis: return QStringLiteral("CcTransaksiDiagnosis");
    case JenisKatalog::Tindakan: return QStringLiteral("CcTransaksiTindakan");
    case JenisKatalog::LayananTambahan: return QStringLiteral("CcTransaksiLayananTambahan");
    }
    return {};
}

CcTransaksiKatalog::CcTransaksiKatalog(JenisKatalog jenis, const BarisPilihan& baris)
    : QWidget(nullptr, platform::benderaDialog(Qt::Dialog) | Qt::MSWindowsFixedSizeDialogHint)
    , jenis_(jenis)
    , baris_(baris)
{
    setObjectName(namaPemilih(jenis));
    platform::aturJudul(this, QString());
    setAttribute(Qt::WA_DeleteOnClose);
    const bool d = diagnosis();
    setFixedSize(px(d ? 14910 : 11940), px(d ? 6105 : 5055));

    model_ = new listwindow::ModelMaster(this);
    lv_ = new QTableView(this);
    lv_->setObjectName(QStringLiteral("LV1"));
    lv_->setModel(model_);
    lv_->setGeometry(px(120), px(120), px(d ? 14535 : 11655), px(d ? 5295 : 4335));
    lv_->setFont(d ? controls::huruf("Microsoft Sans Serif", 8.25) : controls::huruf("MS Sans Serif", 9.75));
    lv_->verticalHeader()->hide();
    lv_->horizontalHeader()->setHighlightSections(false);
    lv_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lv_->setSelectionMode(QAbstractItemView::SingleSelection);
    lv_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lv_->installEventFilter(this);
    connect(lv_, &QTableView::doubleClicked, this, [this] { pilih(); });

    const int bawah = d ? 5520 : 4560;
    controls::Penata t(this);
    t.hurufLabel = font();
    t.hurufTombol = controls::huruf("Tahoma", 9);
    auto* label2 = t.label(QStringLiteral("Label2"), QStringLiteral("Masukkan kata kunci pencarian lalu tekan [ENTER]"),
                           120, bawah + 120, Qt::black);
    label2->resize(px(3975), px(255));
    t.hurufIsian = controls::huruf("MS Sans Serif", 12);
    cari_ = t.isian(QStringLiteral("TxtCari"), 4080, bawah, d ? 6735 : 3015, 420);
    fokus_ = new listwindow::FokusSesudahCari(model_, lv_, cari_);
    // Enter searches; on a held file it waits once, the keys typed meanwhile neither wait nor
    // tell, and the message comes after them (core/ketikansibuk.h).
    connect(cari_, &QLineEdit::returnPressed, this, [this] {
        const core::LingkupKetikan enter(core::Pemicu::Enter);
        LakukanPencarian();
    });
    cmdPilih_ = t.tombol(QStringLiteral("CmdPilih"), QStringLiteral("&Pilih, Enter Atau Dobel Klik"),
                         d ? 10920 : 7920, bawah, 2415, 375);
    cmdKeluar_ = t.tombol(QStringLiteral("CmdKeluar"), QStringLiteral("Keluar (Esc)"), d ? 13440 : 10560, bawah,
                          1215, 375);
    // From the search box, where the focus starts, to the list above it, then the buttons.
    controls::urutanTab({cari_, lv_, cmdPilih_, cmdKeluar_});
    connect(cmdPilih_, &controls::TombolKilau::Click, this, [this] { pilih(); });
    connect(cmdKeluar_, &controls::TombolKilau::Click, this, [this] { keluar(); });

    // The window sees every key first: Ctrl/Alt with K closes, with P goes to the list.
    new listwindow::PengamatKunci(this, [this](int huruf) {
        if (huruf == Qt::Key_K) {
            keluar();
            return true;
        }
        if (huruf == Qt::Key_P) {
            lv_->setFocus();
            return true;
        }
        return false;
    });
    qApp->installEventFilter(this);

    Header();
    // A connection that fails leaves the list empty.
    shell::muatDialog(this, "CcTransaksiKatalog.CcTransaksiKatalog");
    IsiLV1();
    cari_->setFocus();
}

void CcTransaksiKatalog::Header()
{
    QStringList judul;
    QList<int> lebar;
    if (diagnosis()) {
        judul = {QStringLiteral("NO"), QStringLiteral("KODE"), QStringLiteral("NAMA"), QStringLiteral("KETERANGAN"),
                 QStringLiteral("KATEGORI"), QStringLiteral("BIAYA")};
        lebar = {800, 1000, 5000, 5000, 1000, 1000};
    } else {
        judul = {QStringLiteral("NO"), QStringLiteral("KODE"), QStringLiteral("DESKRIPSI"), QStringLiteral("BIAYA")};
        lebar = {800, 1800, 6800, 1800};
    }
    model_->aturJudul(judul);
    for (int i = 0; i < lebar.size(); ++i)
        lv_->setColumnWidth(i, px(lebar[i]));
}

void CcTransaksiKatalog::isi(listwindow::PengisiBertahap::BacaBagian baca)
{
    // Each row: the text cells (code, description, a diagnosis' note and category), then the
    // fee; the code is the row's key.
    const int teks = diagnosis() ? 4 : 2;
    model_->isiBertahap(std::move(baca),
                        [teks](const QVariantList& b, QString* sel, QString& kunci) {
                            for (int i = 0; i < teks; ++i)
                                sel[i] = stores::teks(b.at(i));
                            sel[teks] = core::selBiaya(b.at(teks));
                            kunci = sel[0];
                        },
                        "CcTransaksiKatalog.isi");
}

void CcTransaksiKatalog::IsiLV1()
{
    isi([jenis = jenis_](QVariantList& posisi, int batas, const stores::daftar::PerBaris& perBaris) {
        return stores::katalog::pemilih(jenis, posisi, batas, perBaris);
    });
}

void CcTransaksiKatalog::LakukanPencarian()
{
    fokus_->cari([this] {
        isi([jenis = jenis_, kata = cari_->text()](QVariantList& posisi, int batas,
                                                   const stores::daftar::PerBaris& perBaris) {
            return stores::katalog::cariPemilih(jenis, kata, posisi, batas, perBaris);
        });
    });
}

void CcTransaksiKatalog::pilih()
{
    // The row shown selected; none (an empty list, or a row unselected with Ctrl and a click)
    // picks nothing.
    const QModelIndexList terpilih = lv_->selectionModel()->selectedRows();
    const int r = terpilih.isEmpty() ? -1 : terpilih.first().row();
    if (r >= 0 && r < model_->rowCount()) {
        const int kolomBiaya = diagnosis() ? 5 : 3;
        const QString kode = model_->sel(r, 1);
        QString nama = model_->sel(r, 2);
        if (diagnosis())
            nama += QStringLiteral("\r\n(") + model_->sel(r, 3) + QLatin1Char(')');
        const QString biaya = core::teksBiaya(model_->sel(r, kolomBiaya));
        if (baris_.kode)
            baris_.kode->setText(kode);
        if (baris_.nama)
            baris_.nama->setPlainText(nama);
        if (baris_.biaya)
            baris_.biaya->setText(biaya);
    }
    keluar();
}

void CcTransaksiKatalog::keluar()
{
    close();
}

void CcTransaksiKatalog::closeEvent(QCloseEvent* e)
{
    qApp->removeEventFilter(this);
    shell::aturFokusSesudah(this, baris_.nama);
    QWidget::closeEvent(e);
}

bool CcTransaksiKatalog::eventFilter(QObject* obj, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(obj);
        if (w && (w == this || isAncestorOf(w))) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Escape) {
                keluar();
                return true;
            }
            if (obj == lv_ && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
                pilih();
                return true;
            }
        }
    }
    return QWidget::eventFilter(obj, e);
}

void CcTransaksiKatalog::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        keluar();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace kliniva::visits
