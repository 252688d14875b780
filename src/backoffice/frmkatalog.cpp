#include "backoffice/frmkatalog.h"

#include "backoffice/umum.h"
#include "controls/penata.h"
#include "controls/tata.h"
#include "controls/tombolkilau.h"
#include "core/angka.h"
#include "core/connection.h"
#include "desktop/jendela.h"
#include "core/gagalbaca.h"
#include "core/ketikansibuk.h"
#include "listwindow/jendelamaster.h"
#include "platform/jalankandiam.h"
#include "shell/aaaatheme.h"
#include "shell/dialog.h"
#include "shell/modul.h"
#include "stores/barang.h"
#include "stores/daftar.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace kliniva::backoffice {

namespace {

using controls::huruf;

const QColor kBiruTua(0, 0, 192);

} // namespace

// ---- the item view -------------------------------------------------------------------

FrmKatalogLihat::FrmKatalogLihat(QWidget* parent)
    : QWidget(parent, platform::benderaDialog(Qt::Tool))
{
    setObjectName(QStringLiteral("FrmKatalogLihat"));
    setAttribute(Qt::WA_DeleteOnClose);
    platform::aturJudul(this, QString());
    setFixedSize(px(7575), px(5520));
    judul_ = {QStringLiteral("Kode"), QStringLiteral("Judul"), QStringLiteral("Pengarang"), QStringLiteral("Penerbit"),
              QStringLiteral("DDC"),  QStringLiteral("ISBN"),  QStringLiteral("Rak"),       QStringLiteral("Stok")};
    controls::Penata judul(this);
    judul.labelMenahanMouse = true;
    judul.hurufLabel = huruf(QStringLiteral("Verdana"), 12);
    judul.hurufTombol = huruf(QStringLiteral("Verdana"), 12, true);
    // The values: the stored fields of the book.
    controls::Penata nilai(this);
    nilai.hurufLabel = huruf(QStringLiteral("Verdana"), 14.25, true);
    for (int i = 0; i < judul_.size(); ++i) {
        const double atas = 480 + 480 * i;
        judul.label(judul_[i], 360, atas, QColor(0, 0, 255));
        nilai_.push_back(
            nilai.label(QStringLiteral("-"), 1920, atas, 5295, 375, Qt::AlignLeft | Qt::AlignVCenter, QColor(0, 0, 255)));
    }
    close_ = judul.tombol(QString(), QStringLiteral("Close"), 2880, 4800, 1695, 495);
    connect(close_, &controls::TombolKilau::Click, this, [this] { close(); });
    // White, whatever the theme; no connection of its own.
    shell::muatDialog(this, nullptr, Qt::white);
}

QLabel* FrmKatalogLihat::nilai(const QString& judul) const
{
    const int i = int(judul_.indexOf(judul));
    return i < 0 ? nullptr : nilai_[i];
}

// ---- the search window ---------------------------------------------------------------

FrmKatalog::FrmKatalog(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmKatalog"));
    setMouseTracking(true);
    resize(px(15240), px(8430));

    controls::Penata t(this);
    t.labelMenahanMouse = true;
    t.hurufIsian = huruf(QStringLiteral("MS Sans Serif"), 13.5);
    t.hurufTombol = QFont(QStringLiteral("Tahoma"), 9);
    // A design label in the face of its own.
    const auto label = [&t](const QString& teks, const QFont& f, const QColor& warna, double kiri, double atas) {
        t.hurufLabel = f;
        return t.label(teks, kiri, atas, warna);
    };
    label(QStringLiteral("KATALOG"), huruf(QStringLiteral("Arial Black"), 26.25, true), kBiruTua, 120, 0);
    fullScreen_ = label(QStringLiteral("FULL SCREEN"), huruf(QStringLiteral("Verdana"), 9.75), QColor(0, 0, 255),
                        13680, 0);
    fullScreen_->setMouseTracking(true);
    fullScreen_->installEventFilter(this);
    label(QStringLiteral("Ketik Di Sini"), huruf(QStringLiteral("Verdana"), 21.75), kBiruTua, 120, 1080);

    txtCari_ = t.isian(QString(), 3000, 1080, 5100, 540);
    txtCari_->installEventFilter(this);

    cari_ = t.tombol(QString(), QStringLiteral("Search"), 8160, 1080, 855, 495);
    semua_ = t.tombol(QString(), QStringLiteral("Tampilkan Semua"), 9120, 1080, 1575, 495);

    model_ = new listwindow::ModelMaster(this);
    model_->aturJudul({QStringLiteral("No"), QStringLiteral("Kode "), QStringLiteral("Judul"), QStringLiteral("Stok"),
                       QStringLiteral("Rak")});
    lv1_ = new QTableView(this);
    lv1_->setModel(model_);
    listwindow::aturDaftarBaris(lv1_);
    lv1_->setShowGrid(false);
    lv1_->horizontalHeader()->setStretchLastSection(true);
    const int lebar[5] = {700, 2200, 5000, 800, 4000};
    for (int i = 0; i < 5; ++i)
        lv1_->setColumnWidth(i, px(lebar[i]));
    lv1_->setGeometry(px(120), px(1800), px(14055), px(4815));

    const QFont keterangan = huruf(QStringLiteral("Verdana"), 8.25);
    ket1_ = label(QStringLiteral("Ketikkan kata kunci data Buku yang Anda cari lalu tekan ENTER atau klik tombol "
                                 "Search"),
                  keterangan, kBiruTua, 120, 7440);
    ket2_ = label(QStringLiteral("Jika yang dicari sudah ada dalam daftar, dobel klik item tersebut untuk melihat "
                                 "secara detail"),
                  keterangan, kBiruTua, 120, 7680);
    // Beside the title: what the database lacks, or why the list could not be read.
    t.hurufLabel = huruf(QStringLiteral("Verdana"), 9.75, true);
    ketTabel_ = t.label(QString(), 5040, 60, 8400, 960, Qt::AlignLeft | Qt::AlignTop, QColor(192, 0, 0));
    ketTabel_->setWordWrap(true);
    ketTabel_->hide();

    keluar_ = t.tombol(QString(), QStringLiteral("Keluar"), 9840, 7800, 1095, 375);

    connect(cari_, &controls::TombolKilau::Click, this, [this] {
        if (txtCari_->text().trimmed().isEmpty()) {
            txtCari_->setFocus();
            return;
        }
        LakukanPencarian();
    });
    connect(semua_, &controls::TombolKilau::Click, this, [this] { IsiLV1(); });
    connect(lv1_, &QTableView::doubleClicked, this, [this] {
        if (model_->rowCount() > 0)
            LihatDetail();
    });
    // A later part that could not be read empties the list; the note says why.
    connect(model_, &listwindow::ModelMaster::gagalBaca, this, &FrmKatalog::gagalBaca);
    connect(keluar_, &controls::TombolKilau::Click, this, [this] { shell::tutupModul(this); });

    // Loading: theme, then a new connection; the list stays empty. A connection that does
    // not open is said by the note beside the title (the table cannot be read) and told by
    // the first search, which then fails.
    shell::TerapkanTemaForm(this, shell::JenisTema::Modul);
    platform::jalankanDiam("FrmKatalog.FrmKatalog", [&] { core::BukaKoneksi(); });
    periksaTabel(ketTabel_, stores::barang::kekuranganKatalog());
    shell::padaAktivasi(this, [this] { txtCari_->setFocus(); });
}

void FrmKatalog::gagalBaca(const core::GagalBaca& gagal)
{
    if (periksaTabel(ketTabel_, stores::barang::kekuranganKatalog())) {
        ketTabel_->setText(QStringLiteral("Daftar buku tidak dapat dibaca: ") + gagal.alasan);
        ketTabel_->show();
    }
}

void FrmKatalog::isiDari(listwindow::PengisiBertahap::BacaBagian baca)
{
    // The first part is read before the list is emptied, so a statement that cannot run
    // leaves the list as it was.
    QVariantList posisi;
    QList<QVariantList> pertama;
    bool lagi = false;
    const core::Pemicu pemicu = core::LingkupKetikan::sekarang();
    const std::optional<core::GagalBaca> gagal = ketikan_.baca(pemicu, "FrmKatalog.isiDari", [&] {
        lagi = baca(posisi, listwindow::PengisiBertahap::kBagianPertama, [&pertama](const QVariantList& baris) {
            pertama.append(baris);
            return true;
        });
    });
    if (gagal) {
        // The note above the list says why. A table that this database lacks (the schema
        // makes none) is the note's alone; any other failure is told as every list tells it,
        // and the list keeps what it showed.
        const bool tabelKurang = gagal->jenis == core::DatabaseError::Other
                                 && !periksaTabel(ketTabel_, stores::barang::kekuranganKatalog());
        if (!tabelKurang)
            ketikan_.beritahu(pemicu, model_, *gagal);
        gagalBaca(*gagal);
        return;
    }
    periksaTabel(ketTabel_, stores::barang::kekuranganKatalog());
    auto bagian = [pertama = std::move(pertama), posisiPertama = posisi, lagi, baca = std::move(baca),
                   sudah = false](QVariantList& p, int batas, const stores::daftar::PerBaris& perBaris) mutable {
        if (sudah)
            return baca(p, batas, perBaris);
        sudah = true;
        for (const QVariantList& b : std::as_const(pertama))
            perBaris(b);
        pertama.clear();
        p = posisiPertama;
        return lagi;
    };
    // Each row: Kode, Judul, Jumlah, Rak; the code is the row's key.
    model_->isiBertahap(std::move(bagian),
                        [](const QVariantList& b, QString* sel, QString& kunci) {
                            for (int i = 0; i < 4; ++i)
                                sel[i] = stores::teks(b.at(i));
                            kunci = sel[0];
                        },
                        "FrmKatalog.isiDari");
    if (model_->rowCount() > 0)
        lv1_->setCurrentIndex(model_->index(0, 0));
}

void FrmKatalog::IsiLV1()
{
    isiDari(&stores::barang::daftarKatalog);
}

void FrmKatalog::LakukanPencarian()
{
    isiDari([kata = txtCari_->text()](QVariantList& posisi, int batas, const stores::daftar::PerBaris& perBaris) {
        return stores::barang::cariKatalog(kata, posisi, batas, perBaris);
    });
}

void FrmKatalog::LihatDetail()
{
    const QModelIndex item = lv1_->currentIndex();
    const QString kode = item.isValid() ? model_->kunci(item.row()) : QString();
    // A book that cannot be read is told (at every double-click, which then opens nothing)
    // and not shown: a view of "-" would be a book without a title. (A book no longer there
    // opens the view with its "-".)
    std::optional<stores::barang::Baris> b;
    if (!core::bacaAtauBeritahu(nullptr, "FrmKatalog.LihatDetail", [&] { b = stores::barang::cari(kode); }))
        return;
    auto* v = new FrmKatalogLihat;
    lihat_ = v;
    if (b) {
        const std::pair<const char*, QVariant> nilai[] = {{"Kode", b->kode},
                                                          {"Judul", b->judul},
                                                          {"Pengarang", b->pengarang},
                                                          {"Penerbit", b->penerbit},
                                                          {"DDC", b->ddc},
                                                          {"ISBN", b->isbn},
                                                          {"Rak", b->rak}};
        for (const auto& [judul, n] : nilai) {
            if (!n.isNull() && n.isValid())
                v->nilai(QLatin1String(judul))->setText(n.toString());
        }
        if (!b->jumlah.isNull() && b->jumlah.isValid())
            v->nilai(QStringLiteral("Stok"))->setText(core::teksAngkaAwal(b->jumlah.toString()));
    }
    shell::TampilkanDialog(v);
}

void FrmKatalog::BiruSemuaTombol()
{
    fullScreen_->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255); background: transparent;"));
}

bool FrmKatalog::eventFilter(QObject* o, QEvent* e)
{
    if (o == txtCari_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // On a held file one wait; the keys typed meanwhile neither wait nor tell, and the
            // message comes after them (core/ketikansibuk.h).
            const core::LingkupKetikan enter(core::Pemicu::Enter);
            LakukanPencarian();
            return true;
        }
    } else if (o == fullScreen_ && e->type() == QEvent::MouseMove) {
        BiruSemuaTombol();
        fullScreen_->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0); background: transparent;"));
    }
    return QWidget::eventFilter(o, e);
}

void FrmKatalog::mouseMoveEvent(QMouseEvent* e)
{
    BiruSemuaTombol();
    QWidget::mouseMoveEvent(e);
}

void FrmKatalog::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int w = width();
    const int h = height();
    keluar_->move(w - px(1600), h - px(1000));
    lv1_->setGeometry(px(120), px(1720), qMax(0, w - px(500)), qMax(0, h - px(3000)));
    ket1_->move(px(120), h - px(1000));
    ket2_->move(px(120), ket1_->y() + px(240));
    fullScreen_->move(w - fullScreen_->width(), 0);
}

} // namespace kliniva::backoffice
