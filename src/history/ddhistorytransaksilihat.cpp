#include "history/ddhistorytransaksilihat.h"

#include "controls/colors.h"
#include "controls/penata.h"
#include "controls/tata.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/gagalbaca.h"
#include "core/globals.h"
#include "desktop/qtprinter.h"
#include "listwindow/jendelamaster.h"
#include "platform/print.h"
#include "platform/services.h"
#include "shell/dialog.h"
#include "shell/frmutama.h"
#include "shell/aaaatheme.h"
#include "desktop/jendela.h"
#include "stores/kunjungan.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>

namespace kliniva::history {

namespace {

using controls::px;

// Sends a window image to the printer; a failed job is told to the operator.
void cetakGambar(const platform::PrintDocument& doc)
{
    const platform::PrintResult r = platform::printer().print(doc);
    if (!r.ok)
        platform::messages().show(QStringLiteral("Gagal mencetak: ") + r.error, platform::StyleExclamation,
                                  QStringLiteral("Cetak"));
}

QPointer<DdHistoryTransaksiLihatGambar> g_gambar;

} // namespace

// ---- picture window --------------------------------------------------------------------

DdHistoryTransaksiLihatGambar* DdHistoryTransaksiLihatGambar::muat()
{
    if (!g_gambar) {
        g_gambar = new DdHistoryTransaksiLihatGambar(shell::FrmUtama::instance());
    }
    return g_gambar;
}

DdHistoryTransaksiLihatGambar* DdHistoryTransaksiLihatGambar::terbuka()
{
    return g_gambar;
}

DdHistoryTransaksiLihatGambar::DdHistoryTransaksiLihatGambar(QWidget* parent)
    : QWidget(parent, platform::benderaDialog(Qt::Tool))
{
    setObjectName(QStringLiteral("DdHistoryTransaksiLihatGambar"));
    platform::aturJudul(this, QString());
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);

    image1_ = new QLabel(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setScaledContents(true);
    image1_->setGeometry(0, 0, px(975), px(855));

    controls::Penata t(this);
    t.hurufTombol = controls::huruf("Tahoma", 9);
    cmdPrint_ = t.tombol(QStringLiteral("CmdPrint"), QStringLiteral("Print"), 120, 120, 1215, 375);
    cmdClose_ = t.tombol(QStringLiteral("CmdClose"), QStringLiteral("Close"), 1560, 120, 1215, 375);
    for (auto* b : {cmdPrint_, cmdClose_})
        b->raise();
    connect(cmdPrint_, &controls::TombolKilau::Click, this, [this] { cetak(); });
    connect(cmdClose_, &controls::TombolKilau::Click, this, [this] { close(); });

    // The outer size at the first showing; the frame is not known before, so the inner
    // size is taken as near as can be.
    resize(px(9030), px(7155));
    controls::keTengahLayar(this);
}

void DdHistoryTransaksiLihatGambar::aturGambar(const QPixmap& gambar)
{
    gambar_ = gambar;
    image1_->setPixmap(gambar);
    if (gambar.isNull())
        image1_->clear();
}

void DdHistoryTransaksiLihatGambar::cetak()
{
    cmdClose_->hide();
    cmdPrint_->hide();
    const platform::PrintDocument doc = platform::windowImageDocument(this, QStringLiteral("Foto"));
    cmdClose_->show();
    cmdPrint_->show();
    cetakGambar(doc);
}

void DdHistoryTransaksiLihatGambar::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    shell::aturWarnaLatar(this, shell::AaaaTheme::warna(core::Palet::Input));
    // The picture takes the window's outer size and so runs on under its border.
    const QSize luar = frameGeometry().size().expandedTo(size());
    image1_->setGeometry(0, 0, luar.width(), luar.height());
}

// ---- detail window ---------------------------------------------------------------------

DdHistoryTransaksiLihat::DdHistoryTransaksiLihat(const QString& faktur, const QString& teks, QWidget* parent)
    : QWidget(parent, platform::benderaDialog(Qt::Tool))
    , faktur_(faktur)
{
    setObjectName(QStringLiteral("DdHistoryTransaksiLihat"));
    platform::aturJudul(this, QString());
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(px(7650), px(5490));

    controls::Penata t(this);
    t.hurufIsian = controls::huruf("Times New Roman", 11.25);
    text1_ = t.isianPanjang(QStringLiteral("Text1"), 240, 120, 7335, 4695, true);
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text1_->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    const int kiri[4] = {240, 840, 1440, 2040};
    for (int i = 0; i < 4; ++i) {
        img_[i] = new QLabel(this);
        img_[i]->setObjectName(QStringLiteral("ImgFoto%1").arg(i + 1));
        img_[i]->setScaledContents(true);
        img_[i]->setGeometry(px(kiri[i]), px(4920), px(i == 0 ? 500 : 495), px(i == 0 ? 500 : 495));
        img_[i]->setCursor(Qt::PointingHandCursor);
        img_[i]->installEventFilter(this);
    }

    t.hurufTombol = controls::huruf("Verdana", 12, true);
    tombolClose_ = t.tombol(QStringLiteral("TombolKilau1"), QStringLiteral("Close"), 3000, 4920, 1695, 495);
    tombolClose_->setForeColor(controls::rgbNumber(0, 0, 255));
    t.hurufTombol = controls::huruf("Tahoma", 9);
    cmdPrint_ = t.tombol(QStringLiteral("CmdPrint"), QStringLiteral("Print"), 6840, 4920, 735, 255);
    cmdPrint_->setButtonStyle(1);
    connect(tombolClose_, &controls::TombolKilau::Click, this, [this] { close(); });
    connect(cmdPrint_, &controls::TombolKilau::Click, this, [this] { cetak(); });

    // Loading: a new connection, the dialog colours, the thumbnails; then the text.
    // A connection that does not open is told by the thumbnails' read, which then fails.
    shell::muatDialog(this, "DdHistoryTransaksiLihat.DdHistoryTransaksiLihat",
                      shell::AaaaTheme::warna(core::Palet::Input));
    QPalette pal = text1_->palette();
    pal.setColor(QPalette::Base, shell::AaaaTheme::warna(core::Palet::Konfirmasi));
    text1_->setPalette(pal);
    TampilFoto();
    text1_->setPlainText(teks);
}

QLabel* DdHistoryTransaksiLihat::ImgFoto(int nomor) const
{
    return nomor >= 1 && nomor <= 4 ? img_[nomor - 1] : nullptr;
}

QPixmap DdHistoryTransaksiLihat::foto(int nomor) const
{
    return nomor >= 1 && nomor <= 4 ? foto_[nomor - 1] : QPixmap();
}

void DdHistoryTransaksiLihat::TampilFoto()
{
    QPixmap baru[4];
    if (!faktur_.isNull()) {
        // Photographs that cannot be read are told, and the thumbnails stay empty: a visit
        // shown (or printed) without them would look like one that has none.
        gagalBaca_ = !core::bacaAtauBeritahu(this, "DdHistoryTransaksiLihat.TampilFoto", [&] {
            if (const auto f = stores::kunjungan::foto(faktur_)) {
                for (int i = 0; i < 4; ++i) {
                    const QVariant& v = (*f)[size_t(i)];
                    if (!v.isNull())
                        baru[i].loadFromData(v.toByteArray());
                }
            }
        });
    }
    for (int i = 0; i < 4; ++i) {
        foto_[i] = baru[i];
        if (baru[i].isNull())
            img_[i]->clear();
        else
            img_[i]->setPixmap(baru[i]);
    }
}

void DdHistoryTransaksiLihat::klikFoto(int nomor)
{
    if (nomor < 1 || nomor > 4)
        return;
    DdHistoryTransaksiLihatGambar* g = DdHistoryTransaksiLihatGambar::muat();
    g->aturGambar(foto_[nomor - 1]);
    // Owned by the main window, not by this dialog: it stays usable beside it.
    shell::tampilkanBebas(g);
}

void DdHistoryTransaksiLihat::cetak()
{
    cetakGambar(platform::windowImageDocument(this, QStringLiteral("Detail Transaksi")));
}

bool DdHistoryTransaksiLihat::event(QEvent* e)
{
    // After a read that failed the thumbnails are not read again at each activation: the
    // window comes back active when the operator answers the message that told it, and a
    // read then would wait once more and tell again. Opened anew, the window reads anew.
    if (e->type() == QEvent::WindowActivate && !gagalBaca_)
        TampilFoto();
    return QWidget::event(e);
}

bool DdHistoryTransaksiLihat::eventFilter(QObject* obj, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < 4; ++i)
            if (obj == img_[i]) {
                klikFoto(i + 1);
                return true;
            }
    }
    return QWidget::eventFilter(obj, e);
}

} // namespace kliniva::history
