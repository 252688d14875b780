#include "visits/cctransaksigambar.h"

#include "controls/penata.h"
#include "controls/tata.h"
#include "controls/tombolkilau.h"
#include "core/startup.h"
#include "desktop/qtprinter.h"
#include "platform/filegambar.h"
#include "platform/print.h"
#include "platform/services.h"
#include "shell/dialog.h"
#include "shell/frmutama.h"
#include "shell/aaaatheme.h"
#include "stores/kunjungan.h"
#include "desktop/jendela.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>

namespace kliniva::visits {

namespace {

QPointer<CcTransaksiGambar> gViewer;

} // namespace

// ---- thumbnail ---------------------------------------------------------------------

GambarMini::GambarMini(QWidget* parent)
    : QLabel(parent)
{
    setScaledContents(true);
    setCursor(Qt::PointingHandCursor);
}

void GambarMini::aturGambar(const QImage& g)
{
    gambar_ = g;
    if (g.isNull())
        clear();
    else
        setPixmap(QPixmap::fromImage(g));
}

void GambarMini::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        emit diklik();
    QLabel::mousePressEvent(e);
}

// ---- slot --------------------------------------------------------------------------

SlotFoto::SlotFoto(int nomor, controls::TombolKilau* tombol, GambarMini* mini, QWidget* form)
    : QObject(form)
    , nomor_(nomor)
    , form_(form)
    , mini_(mini)
{
    connect(tombol, &controls::TombolKilau::Click, this, [this] { MuatFoto(); });
    connect(mini, &GambarMini::diklik, this, [this] { CcTransaksiGambar::tampilkan(mini_->gambar()); });
}

void SlotFoto::MuatFoto()
{
    platform::FileDialogs::OpenRequest req;
    req.filter = QStringLiteral("File Gambar format JPG (*.jpg)|*.jpg");
    req.fileName = fileTerakhir_;
    req.folder = fileTerakhir_.isEmpty() ? QString() : QFileInfo(fileTerakhir_).absolutePath();
    QPointer<SlotFoto> self(this);
    platform::fileDialogs().open(req, [self](const QString& nama, bool diterima) {
        if (!self || !diterima)
            return;
        self->fileTerakhir_ = nama;
        self->muatFile(nama);
    });
}

bool SlotFoto::muatFile(const QString& path)
{
    if (form_)
        form_->setCursor(Qt::WaitCursor);
    // A picture the server could not store is refused now, not at the save.
    const platform::FileGambar f = platform::bacaFileGambar(path, stores::kunjungan::batasFoto());
    if (form_)
        form_->unsetCursor();
    if (!f.ok) {
        platform::messages().show(f.pesan, platform::kGayaGalatGambar, platform::judulGalatGambar());
        return false;
    }
    mini_->aturGambar(f.gambar);
    data_ = f.data;
    return true;
}

void SlotFoto::kosongkan()
{
    mini_->aturGambar({});
    data_.clear();
}

// ---- viewer ------------------------------------------------------------------------

CcTransaksiGambar::CcTransaksiGambar()
    : QWidget(shell::FrmUtama::instance(), platform::benderaDialog(Qt::Tool))
{
    setObjectName(QStringLiteral("CcTransaksiGambar"));
    platform::aturJudul(this, QString());
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    resize(controls::px(9030), controls::px(7155));
    image1_ = new QLabel(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setScaledContents(true);
    image1_->move(0, 0);
    controls::Penata t(this);
    t.hurufTombol = controls::huruf("Tahoma", 9);
    cmdPrint_ = t.tombol(QStringLiteral("CmdPrint"), QStringLiteral("Print"), 120, 120, 1215, 375);
    cmdClose_ = t.tombol(QStringLiteral("CmdClose"), QStringLiteral("Close"), 1560, 120, 1215, 375);
    connect(cmdPrint_, &controls::TombolKilau::Click, this, [this] { cetak(); });
    connect(cmdClose_, &controls::TombolKilau::Click, this, [this] { close(); });
}

CcTransaksiGambar* CcTransaksiGambar::instance()
{
    if (!gViewer) {
        gViewer = new CcTransaksiGambar;
        // Centred over the screen when first shown.
        controls::keTengahLayar(gViewer);
    }
    return gViewer;
}

CcTransaksiGambar* CcTransaksiGambar::terbuka()
{
    return gViewer;
}

void CcTransaksiGambar::tampilkan(const QImage& gambar)
{
    CcTransaksiGambar* v = instance();
    if (gambar.isNull())
        v->image1_->clear();
    else
        v->image1_->setPixmap(QPixmap::fromImage(gambar));
    // Usable beside the dialog that showed it (the medical-record entry).
    shell::tampilkanBebas(v);
}

void CcTransaksiGambar::resizeEvent(QResizeEvent* e)
{
    shell::aturWarnaLatar(this, shell::AaaaTheme::warna(core::Palet::Input));
    // The outer measures of the window: the picture runs under the frame's edges.
    const QRect luar = frameGeometry();
    image1_->resize(luar.width(), luar.height());
    QWidget::resizeEvent(e);
}

void CcTransaksiGambar::cetak()
{
    cmdClose_->hide();
    cmdPrint_->hide();
    const platform::PrintResult r = platform::printer().print(platform::windowImageDocument(this));
    cmdClose_->show();
    cmdPrint_->show();
    if (!r.ok)
        platform::messages().show(QStringLiteral("Gambar tidak dapat dicetak: ") + r.error,
                                  platform::StyleExclamation, QString());
}

} // namespace kliniva::visits
