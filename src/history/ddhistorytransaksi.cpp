/*
 * Lists visit history rows in a table and opens the selected one in a detail window. The
 * constructor lays out the controls in twips, which px turns into pixels, sets up the 14 column
 * captions, and opens a connection without reading anything. Each fill, whether all visits
 * (IsiLV1) or a keyword search (LakukanPencarian), passes a reader to isi. isi fills the model
 * part by part and then selects the first row. barisTerpilih, fakturTerpilih and teksDetail read
 * that selection, and LihatDetail hands its results to DdHistoryTransaksiLihat. tertutup_ is set
 * once by keluar and then stops keluar and aktivasi from acting again.
 */
#include "history/ddhistorytransaksi.h"

#include "controls/colors.h"
#include "controls/penata.h"
#include "controls/tata.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/globals.h"
#include "core/ketikansibuk.h"
#include "history/ddhistorytransaksilihat.h"
#include "history/history.h"
#include "listwindow/jendelamaster.h"
#include "platform/jalankandiam.h"
#include "shell/aaaatheme.h"
#include "shell/dialog.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "stores/daftar.h"
#include "stores/kunjungan.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTableView>

namespace kliniva::history {

namespace {

using controls::px;

// Captions and widths (twips) of the 14 columns.
const struct {
    // The caption shown in the header.
    const char* judul;
    // Width in twips; Header converts it with px.
    int lebar;
} kKolom[] = {
    {"NO", 800},
    {"KODE TRANSAKSI", 2200},
    {"TANGGAL", 1500},
    {"NO REKAM MEDIS", 2000},
    {"NAMA PASIEN", 3000},
    {"PEMERIKSAAN FISIK", 4000},
    {"BIAYA P", 1300},
    {"DIAGNOSIS/MASALAH", 4000},
    {"BIAYA D", 1300},
    {"TINDAKAN/PENGOBATAN", 4000},
    {"BIAYA T", 1300},
    {"LAYANAN TAMBAHAN", 4000},
    {"BIAYA LT", 1300},
    {"TOTAL BIAYA", 1500},
};

} // namespace

DdHistoryTransaksi::DdHistoryTransaksi(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DdHistoryTransaksi"));
    setWindowTitle(QString());
    setAttribute(Qt::WA_DeleteOnClose);
    // Needed so mouseMoveEvent arrives without a button held, which lets the FULL SCREEN label
    // turn back to blue when the pointer leaves it.
    setMouseTracking(true);
    resize(px(15240), px(8430));

    controls::Penata t(this);
    const QColor biru(0, 0, 192);
    t.hurufLabel = controls::huruf("Arial Black", 26.25, true);
    judul_ = t.label(QStringLiteral("Label7"), QStringLiteral("HISTORY TRANSAKSI"), 120, 0, biru);
    t.hurufLabel = controls::huruf("Verdana", 9.75);
    fullScreen_ = t.label(QStringLiteral("FULL SCREEN"), 13680, 0, 1545, 240, Qt::AlignLeft | Qt::AlignVCenter, biru);
    fullScreen_->setObjectName(QStringLiteral("TxtFullScreen"));
    fullScreen_->setMouseTracking(true);
    // Routes the label's mouse moves to eventFilter, which colours it red.
    fullScreen_->installEventFilter(this);
    t.hurufLabel = controls::huruf("Verdana", 9.75, true);
    t.label(QStringLiteral("Label1"), QStringLiteral("KATA KUNCI"), 240, 960, biru);

    t.hurufIsian = controls::huruf("MS Sans Serif", 13.5);
    cari_ = t.isian(QStringLiteral("TxtCari"), 1560, 960, 4980, 405);
    // Enter searches; on a held file it waits once, the keys typed meanwhile neither wait nor
    // tell, and the message comes after them (core/ketikansibuk.h).
    connect(cari_, &QLineEdit::returnPressed, this, [this] {
        // The scope lasts only for the search call below, so only that search counts as started by
        // Enter.
        const core::LingkupKetikan enter(core::Pemicu::Enter);
        LakukanPencarian();
    });

    t.hurufTombol = controls::huruf("Tahoma", 9);
    cmdCari_ = t.tombol(QStringLiteral("CmdCari"), QStringLiteral("Search"), 6600, 960, 855, 375);
    cmdSemua_ = t.tombol(QStringLiteral("CmdSemua"), QStringLiteral("Tampilkan Semua"), 7560, 960, 1575, 375);
    cmdKeluar_ = t.tombol(QStringLiteral("CmdKeluar"), QStringLiteral("Keluar"), 9840, 7800, 1095, 375);
    connect(cmdCari_, &controls::TombolKilau::Click, this, [this] { cari(); });
    // Unlike CmdCari, this button ignores the keyword box.
    connect(cmdSemua_, &controls::TombolKilau::Click, this, [this] { IsiLV1(); });
    connect(cmdKeluar_, &controls::TombolKilau::Click, this, [this] { keluar(); });

    model_ = new listwindow::ModelMaster(this);
    lv_ = new QTableView(this);
    lv_->setObjectName(QStringLiteral("LV1"));
    lv_->setModel(model_);
    lv_->setFont(controls::huruf("MS Sans Serif", 9.75));
    // Header runs later, so the column widths it sets come after this setup.
    listwindow::aturDaftarBaris(lv_);
    lv_->setGeometry(px(120), px(1440), px(14055), px(4815));
    // A double click anywhere in the list, also below the last row, opens the detail.
    lv_->viewport()->installEventFilter(this);
    // From the keyword box, where the focus starts, to the list below it, then the buttons.
    controls::urutanTab({cari_, lv_, cmdCari_, cmdSemua_, cmdKeluar_});

    t.hurufLabel = controls::huruf("Verdana", 8.25);
    ket1_ = t.label(QStringLiteral("Ket1"),
                    QStringLiteral("Ketikkan kata kunci data transaksi yang Anda cari lalu tekan ENTER atau klik "
                                   "tombol Search"),
                    240, 7200, biru);
    ket2_ = t.label(QStringLiteral("Ket2"),
                    QStringLiteral("Kata kunci yang anda masukkan bisa berupa: Kode Transaksi, Nomor Rekam Medis, "
                                   "Nama, Alamat pasien serta data layanan yg diberikan"),
                    240, 7440, biru);

    // Loading: the columns, the look, a new connection. Nothing is read until asked.
    Header();
    shell::TerapkanTemaForm(this, shell::JenisTema::Modul);
    // Nothing is read here: a connection that does not open is told by the first fill,
    // which then fails.
    platform::jalankanDiam("DdHistoryTransaksi.DdHistoryTransaksi", [&] { core::BukaKoneksi(); });
    // The activation hook is only registered when the main window exists.
    if (shell::FrmUtama::instance())
        shell::padaAktivasi(this, [this] { aktivasi(); });
}

DdHistoryTransaksi::~DdHistoryTransaksi()
{
    // detail_ is a QPointer, so it is null once the detail window has closed and deleted itself.
    if (detail_)
        detail_->close();
}

void DdHistoryTransaksi::Header()
{
    QStringList judul;
    for (const auto& k : kKolom)
        judul.append(QString::fromLatin1(k.judul));
    model_->aturJudul(judul);
    // For example, column 0 gets px(800) and column 4 gets px(3000).
    for (int i = 0; i < int(std::size(kKolom)); ++i)
        lv_->setColumnWidth(i, px(kKolom[i].lebar));
}

void DdHistoryTransaksi::isi(listwindow::ModelMaster::BacaBagian baca)
{
    // Turns one read row into the model's cells: null values become empty text, cell 1 goes
    // through selTanggal, cell 12 through selTotal, and cell 0 is also the row's key.
    auto ubah = [](const QVariantList& row, QString* sel, QString& kunci) {
        auto teks = [&](int i) {
            const QVariant& v = row.at(i);
            return v.isNull() ? QString() : v.toString();
        };
        sel[0] = teks(0);
        sel[1] = selTanggal(row.at(1));
        for (int i = 2; i <= 11; ++i)
            sel[i] = teks(i);
        sel[12] = selTotal(row.at(12));
        kunci = sel[0];
    };
    model_->isiBertahap(std::move(baca), std::move(ubah), "DdHistoryTransaksi.isi");
    // Selecting row 0 lets barisTerpilih, and so the detail, work straight after a fill without a
    // click.
    if (model_->rowCount() > 0)
        pilihBaris(0);
}

void DdHistoryTransaksi::IsiLV1()
{
    isi([](QVariantList& posisi, int batas, const stores::kunjungan::PerBaris& perBaris) {
        return stores::kunjungan::riwayatSebagian(posisi, batas, perBaris);
    });
}

void DdHistoryTransaksi::LakukanPencarian()
{
    // The keyword is copied when the search starts, so text typed while later parts are read does
    // not change the search.
    isi([kata = cari_->text()](QVariantList& posisi, int batas, const stores::kunjungan::PerBaris& perBaris) {
        return stores::kunjungan::cariRiwayatSebagian(kata, posisi, batas, perBaris);
    });
}

void DdHistoryTransaksi::cari()
{
    // Only the button checks for a blank keyword; Enter in the box calls LakukanPencarian
    // directly, blank or not.
    if (cari_->text().trimmed().isEmpty()) {
        cari_->setFocus();
        return;
    }
    LakukanPencarian();
}

int DdHistoryTransaksi::barisTerpilih() const
{
    if (model_->rowCount() == 0)
        return -1;
    const QModelIndex i = lv_->currentIndex();
    // A row counts only when it is both current and selected; a current row with its selection
    // cleared gives -1.
    return i.isValid() && lv_->selectionModel()->isRowSelected(i.row(), {}) ? i.row() : -1;
}

void DdHistoryTransaksi::pilihBaris(int baris)
{
    // Out-of-range rows, including any row of an empty list, are ignored.
    if (baris < 0 || baris >= model_->rowCount())
        return;
    const QModelIndex i = model_->index(baris, 0);
    lv_->setCurrentIndex(i);
    // Rows with ClearAndSelect selects the whole row and drops any earlier selection.
    lv_->selectionModel()->select(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QString DdHistoryTransaksi::fakturTerpilih() const
{
    const int b = barisTerpilih();
    // Cell 1 sits under the column captioned KODE TRANSAKSI.
    return b < 0 ? QString() : model_->sel(b, 1);
}

QString DdHistoryTransaksi::teksDetail() const
{
    const int b = barisTerpilih();
    if (b < 0)
        return {};
    QStringList baris;
    for (int k = 1; k <= 13; ++k)
        baris.append(model_->sel(b, k));
    // With a row selected, this always gives 13 lines, some of them empty when cells are empty.
    return baris.join(QStringLiteral("\r\n"));
}

void DdHistoryTransaksi::LihatDetail()
{
    // With rows present but none selected, the detail still opens, with a null number and empty
    // text.
    if (model_->rowCount() == 0)
        return;
    // Only one detail window is kept open; opening another closes the previous one.
    if (detail_)
        detail_->close();
    // Created without a parent; detail_ tracks it only while it exists.
    detail_ = new DdHistoryTransaksiLihat(fakturTerpilih(), teksDetail());
    shell::TampilkanDialog(detail_);
}

void DdHistoryTransaksi::warnaFullScreen(const QColor& warna)
{
    fullScreen_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(warna.name()));
}

void DdHistoryTransaksi::BiruSemuaTombol()
{
    // Resets the label to blue; a mouse move over the window calls this, and a move over the label
    // then turns it red again.
    warnaFullScreen(QColor(0, 0, 255));
}

void DdHistoryTransaksi::aktivasi()
{
    // After keluar has begun, activation leaves the focus alone.
    if (!tertutup_)
        cari_->setFocus();
}

void DdHistoryTransaksi::keluar()
{
    if (tertutup_)
        return;
    // Set before tutupModul so a repeat click, or a reentrant call during the close, does nothing.
    tertutup_ = true;
    shell::tutupModul(this);
}

bool DdHistoryTransaksi::event(QEvent* e)
{
    // A window of its own (not a child of the main window) is activated by the desktop.
    if (e->type() == QEvent::WindowActivate && isWindow() && !qobject_cast<QMdiSubWindow*>(parentWidget()))
        aktivasi();
    return QWidget::event(e);
}

bool DdHistoryTransaksi::eventFilter(QObject* obj, QEvent* e)
{
    if (obj == fullScreen_ && e->type() == QEvent::MouseMove) {
        BiruSemuaTombol();
        warnaFullScreen(QColor(255, 0, 0));
        return true; // not passed on to the window's background
    } else if (obj == lv_->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        // The press before it has already selected the row under the pointer, if any.
        LihatDetail();
        return true;
    }
    return QWidget::eventFilter(obj, e);
}

void DdHistoryTransaksi::mouseMoveEvent(QMouseEvent* e)
{
    BiruSemuaTombol();
    QWidget::mouseMoveEvent(e);
}

void DdHistoryTransaksi::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int h = controls::pixelsToTwips(height());
    const int w = controls::pixelsToTwips(width());
    cmdKeluar_->move(px(w - 1600), px(h - 1000));
    // The list sits at 1720 twips from the top, not the 1440 the constructor used.
    lv_->move(px(120), px(1720));
    // A size that would come out negative is not applied.
    lv_->resize(w - 500 >= 0 ? px(w - 500) : lv_->width(), h - 3000 >= 0 ? px(h - 3000) : lv_->height());
    ket1_->move(px(240), px(h - 1000));
    ket2_->move(px(240), px(h - 1000 + 240));
    // Measured in pixels, so the label's right edge stays on the window's right edge.
    fullScreen_->move(width() - fullScreen_->width(), 0);
}

} // namespace kliniva::history
