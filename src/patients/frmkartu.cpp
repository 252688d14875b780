#include "patients/frmkartu.h"

#include "controls/penata.h"
#include "controls/tata.h"
#include "controls/tombolkilau.h"
#include "desktop/qtprinter.h"
#include "listwindow/jendelamaster.h"
#include "patients/aapasieninput.h"
#include "platform/filegambar.h"
#include "platform/services.h"
#include "shell/dialog.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>

#include <algorithm>

namespace kliniva::patients {

using controls::px;

namespace {

QPointer<FrmKartu> g_kartu;

const QColor kWarnaKartu(0xE6, 0xF5, 0xFA);  // &H00FAF5E6&
const QColor kWarnaHeader(0xC8, 0xE2, 0xFF); // &H00FFE2C8&

QString latar(const QColor& c)
{
    return QStringLiteral("background: %1; border: none;").arg(c.name());
}

} // namespace

FrmKartu* FrmKartu::terbuka()
{
    return g_kartu;
}

FrmKartu* FrmKartu::tampilkan()
{
    if (!g_kartu)
        g_kartu = new FrmKartu;
    g_kartu->show();
    g_kartu->raise();
    g_kartu->activateWindow();
    return g_kartu;
}

FrmKartu::FrmKartu()
    : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("FrmKartu"));
    setWindowTitle(QStringLiteral("Kartu"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(px(4305), px(2640));

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::NoFrame);
    Frame1->setGeometry(0, 0, px(4335), px(2655));
    Frame1->setAutoFillBackground(true);
    QPalette fp = Frame1->palette();
    fp.setColor(QPalette::Window, kWarnaKartu);
    Frame1->setPalette(fp);

    const QFont teks = controls::huruf("MS Sans Serif", 9.75);
    controls::Penata t(Frame1);
    t.hurufIsian = teks;
    t.hurufTombol = controls::huruf("Tahoma", 9);

    // The band holds the three header lines whole: where this desktop's face needs more
    // than its design height, it grows into the gap above the photograph.
    const int tinggiBand = std::min(px(720), std::max(px(615), 3 * QFontMetrics(teks).lineSpacing() + 2));
    Text1 = new QPlainTextEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(0, 0, px(5415), tinggiBand);
    TxtHeader = new QPlainTextEdit(Frame1);
    TxtHeader->setObjectName(QStringLiteral("TxtHeader"));
    TxtHeader->setGeometry(px(120), 0, px(4335), tinggiBand);
    for (QPlainTextEdit* e : {Text1, TxtHeader}) {
        e->document()->setDocumentMargin(1);
        e->setFont(teks);
        e->setFrameShape(QFrame::NoFrame);
        e->setStyleSheet(latar(kWarnaHeader));
        e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    ImgFoto1 = new QLabel(Frame1);
    ImgFoto1->setObjectName(QStringLiteral("ImgFoto1"));
    ImgFoto1->setGeometry(px(120), px(720), px(1215), px(1455));
    ImgFoto1->setScaledContents(true);
    ImgFoto1->setStyleSheet(QStringLiteral("background: transparent;"));

    // A line of the card over its placeholder.
    const auto kotak = [&](const char* nama, const QString& isi, int top) {
        auto* e = t.isian(QString::fromLatin1(nama), 1440, top, 2655, 375);
        e->setText(isi);
        e->setFrame(false);
        e->setStyleSheet(latar(kWarnaKartu));
        e->installEventFilter(this);
        return e;
    };
    TxtKode = kotak("TxtKode", QStringLiteral("NoRM"), 720);
    TxtNama = kotak("TxtNama", QStringLiteral("Nama"), 1080);
    TxtAlamat = kotak("TxtAlamat", QStringLiteral("Alamat"), 1440);

    CmdFoto = t.tombol(QStringLiteral("CmdFoto"), QStringLiteral("Foto"), 360, 2280, 615, 255);
    CmdCetak = t.tombol(QStringLiteral("CmdCetak"), QStringLiteral("Cetak"), 2040, 2280, 855, 255);
    connect(CmdFoto, &controls::TombolKilau::Click, this, [this] { MuatFoto(); });
    connect(CmdCetak, &controls::TombolKilau::Click, this, [this] { cetak(); });

    setTabOrder(TxtHeader, TxtAlamat);
    setTabOrder(TxtAlamat, TxtNama);
    setTabOrder(TxtNama, TxtKode);
    setTabOrder(TxtKode, CmdFoto);
    setTabOrder(CmdFoto, Text1);
    setTabOrder(Text1, CmdCetak);

    // Loading: the header lines, each without its outer blanks.
    const stores::pengaturan::Header h = bacaHeader(this);
    if (h.ada)
        TxtHeader->setPlainText(h.nilai[0].trimmed() + QLatin1Char('\n') + h.nilai[1].trimmed() + QLatin1Char('\n')
                                + h.nilai[2].trimmed());

    // White around the card; no connection of its own.
    shell::muatDialog(this, nullptr, Qt::white);
    TxtHeader->setFocus();
}

bool FrmKartu::eventFilter(QObject* obj, QEvent* e)
{
    if (e->type() == QEvent::FocusIn && !mencetak_) {
        if (obj == TxtKode && TxtKode->text() == QLatin1String("NoRM"))
            TxtKode->clear();
        else if (obj == TxtNama && TxtNama->text() == QLatin1String("Nama"))
            TxtNama->clear();
        else if (obj == TxtAlamat && TxtAlamat->text() == QLatin1String("Alamat"))
            TxtAlamat->clear();
    }
    return QWidget::eventFilter(obj, e);
}

void FrmKartu::MuatFoto()
{
    platform::FileDialogs::OpenRequest req;
    req.filter = QStringLiteral("File Gambar format JPG (*.jpg)|*.jpg");
    QPointer<FrmKartu> diri(this);
    platform::fileDialogs().open(req, [diri](const QString& fileName, bool accepted) {
        if (!diri || !accepted)
            return;
        diri->muatFile(fileName);
    });
}

void FrmKartu::muatFile(const QString& path)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const platform::FileGambar f = platform::bacaFileGambar(path);
    QApplication::restoreOverrideCursor();
    if (!f.ok) {
        platform::messages().show(f.pesan, platform::kGayaGalatGambar, platform::judulGalatGambar());
        return;
    }
    // Only the picture is kept, not the file's bytes.
    ImgFoto1->setPixmap(QPixmap::fromImage(f.gambar));
}

platform::PrintDocument FrmKartu::dokumenKartu()
{
    const bool cetakTampil = !CmdCetak->isHidden();
    const bool fotoTampil = !CmdFoto->isHidden();
    CmdCetak->hide();
    CmdFoto->hide();
    // The card is printed without the text cursor: the focus leaves the card meanwhile,
    // and comes back without emptying a box.
    mencetak_ = true;
    QPointer<QWidget> fokus = focusWidget();
    if (fokus)
        fokus->clearFocus();
    platform::PrintDocument doc = platform::windowImageDocument(this, QStringLiteral("Kartu"));
    if (fokus)
        fokus->setFocus();
    mencetak_ = false;
    CmdCetak->setVisible(cetakTampil);
    CmdFoto->setVisible(fotoTampil);
    return doc;
}

void FrmKartu::cetak()
{
    const platform::PrintResult r = platform::printer().print(dokumenKartu());
    if (!r.ok)
        platform::messages().show(QStringLiteral("Gagal mencetak: ") + r.error, platform::StyleExclamation,
                                  QStringLiteral("Cetak"));
}

} // namespace kliniva::patients
