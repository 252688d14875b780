#include "visits/pemilihpasien.h"

#include "controls/penata.h"
#include "controls/tata.h"
#include "controls/tombolkilau.h"
#include "core/database.h"
#include "core/globals.h"
#include "core/ketikansibuk.h"
#include "listwindow/fokussesudahcari.h"
#include "listwindow/jendelamaster.h"
#include "listwindow/pengamatkunci.h"
#include "platform/services.h"
#include "shell/dialog.h"
#include "desktop/jendela.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace kliniva::visits {

namespace {

using controls::px;
using controls::huruf;


} // namespace

PemilihPasien::PemilihPasien(QLineEdit* kotakNomor, const QString& namaJendela)
    : QWidget(nullptr, platform::benderaDialog(Qt::Dialog) | Qt::MSWindowsFixedSizeDialogHint)
    , kotak_(kotakNomor)
{
    setObjectName(namaJendela);
    platform::aturJudul(this, QString());
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(px(11940), px(5055));

    model_ = new listwindow::ModelMaster(this);
    model_->aturJudul({QStringLiteral("NO"), QStringLiteral("NRM"), QStringLiteral("NAMA"), QStringLiteral("ALAMAT")});
    // A list that cannot be read is told by the model's filler, as in every list.
    LV1 = new QTableView(this);
    LV1->setObjectName(QStringLiteral("LV1"));
    LV1->setModel(model_);
    LV1->setGeometry(px(120), px(120), px(11655), px(4335));
    LV1->setSelectionBehavior(QAbstractItemView::SelectRows);
    LV1->setSelectionMode(QAbstractItemView::SingleSelection);
    LV1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LV1->verticalHeader()->hide();
    LV1->horizontalHeader()->setHighlightSections(false);
    LV1->installEventFilter(this);
    listwindow::pilihBarisPertamaSaatTiba(LV1, [this] { LV1->selectRow(0); });
    connect(LV1, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid())
            pilih();
    });

    controls::Penata t(this);
    Label2 = t.label(QStringLiteral("Masukkan kata kunci pencarian lalu tekan [ENTER]"), 120, 4680, 3975, 255,
                     Qt::AlignLeft | Qt::AlignVCenter);
    Label2->setObjectName(QStringLiteral("Label2"));

    t.hurufIsian = huruf("MS Sans Serif", 12);
    TxtCari = t.isian(QStringLiteral("TxtCari"), 4080, 4560, 3015, 420);
    fokus_ = new listwindow::FokusSesudahCari(model_, LV1, TxtCari);
    // Enter searches; on a held file it waits once, the keys typed meanwhile neither wait nor
    // tell, and the message comes after them (core/ketikansibuk.h).
    connect(TxtCari, &QLineEdit::returnPressed, this, [this] {
        const core::LingkupKetikan enter(core::Pemicu::Enter);
        LakukanPencarian();
    });

    t.hurufTombol = huruf("Tahoma", 9);
    CmdPilih = t.tombol("CmdPilih", QStringLiteral("&Pilih, Enter Atau Dobel Klik"), 7920, 4560, 2415, 375);
    CmdKeluar = t.tombol("CmdKeluar", QStringLiteral("Keluar (Esc)"), 10560, 4560, 1215, 375);
    // From the search box, where the focus starts, to the list above it, then the buttons.
    controls::urutanTab({TxtCari, LV1, CmdPilih, CmdKeluar});
    connect(CmdPilih, &controls::TombolKilau::Click, this, [this] { pilih(); });
    connect(CmdKeluar, &controls::TombolKilau::Click, this, [this] { close(); });

    new listwindow::PengamatKunci(this, [this](int kunci) {
        if (kunci == Qt::Key_K) {
            close();
            return true;
        }
        if (kunci == Qt::Key_P) {
            LV1->setFocus();
            return true;
        }
        return false;
    });

    // Loading.
    Header();
    shell::muatDialog(this, "PemilihPasien.PemilihPasien");
    IsiLV1();
}

PemilihPasien* PemilihPasien::buka(QLineEdit* kotakNomor, const QString& namaJendela)
{
    if (kotakNomor)
        kotakNomor->setFocus();
    auto* p = new PemilihPasien(kotakNomor, namaJendela);
    shell::TampilkanDialog(p);
    p->TxtCari->setFocus();
    return p;
}

void PemilihPasien::Header()
{
    const int lebar[] = {800, 2000, 3000, 5400};
    for (int i = 0; i < 4; ++i)
        LV1->setColumnWidth(i, px(lebar[i]));
}

void PemilihPasien::isi(listwindow::ModelMaster::BacaBagian baca)
{
    auto ubah = [](const QVariantList& row, QString* sel, QString& kunci) {
        for (int i = 0; i < 3; ++i)
            sel[i] = stores::teks(row.at(i));
        kunci = sel[0];
    };
    model_->isiBertahap(std::move(baca), std::move(ubah), "PemilihPasien.isi");
}

void PemilihPasien::IsiLV1()
{
    isi([](QVariantList& posisi, int batas, const stores::daftar::PerBaris& perBaris) {
        return stores::pasien::pemilihSebagian(posisi, batas, perBaris);
    });
}

void PemilihPasien::LakukanPencarian()
{
    fokus_->cari([this] {
        isi([kata = TxtCari->text()](QVariantList& posisi, int batas, const stores::daftar::PerBaris& perBaris) {
            return stores::pasien::cariPemilihSebagian(kata, posisi, batas, perBaris);
        });
    });
}

QString PemilihPasien::nomorTerpilih() const
{
    const QModelIndexList terpilih = LV1->selectionModel()->selectedRows();
    if (terpilih.isEmpty())
        return {};
    return model_->sel(terpilih.first().row(), 1);
}

void PemilihPasien::pilih()
{
    const QString nomor = nomorTerpilih();
    const bool ada = !LV1->selectionModel()->selectedRows().isEmpty();
    if (kotak_) {
        kotak_->setText(QString());
        if (ada && kotak_)
            kotak_->setText(nomor);
    }
    close();
}

void PemilihPasien::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool PemilihPasien::eventFilter(QObject* obj, QEvent* e)
{
    if (obj == LV1 && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            pilih();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    return QWidget::eventFilter(obj, e);
}

void PemilihPasien::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    TxtCari->setFocus();
}

} // namespace kliniva::visits
