#include "shell/frmutama.h"

#include "controls/colors.h"
#include "controls/pitamenu.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/gagalbaca.h"
#include "desktop/jendela.h"
#include "core/globals.h"
#include "platform/jalankandiam.h"
#include "shell/aaaatheme.h"
#include "shell/dialog.h"
#include "shell/frmlogin.h"
#include "shell/frmmuka.h"
#include "shell/frmukeluar.h"
#include "shell/inti.h"
#include "shell/modul.h"

#include <QApplication>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace kliniva::shell {

namespace {

QPointer<FrmUtama> g_utama;

QHash<QString, PembuatModul>& pembuat()
{
    static QHash<QString, PembuatModul> h;
    return h;
}

struct JendelaKunci {
    const char* kunci;
    const char* jendela;
};

// Keys that open a window, and the window each opens (both layouts).
const JendelaKunci kJendela[] = {
    {"pasien", "AaPasien"},
    {"pemerikasaanfisik", "AaPemeriksaanFisik"},
    {"diagnosis", "AaDiagnosis"},
    {"tindakan", "AaTindakan"},
    {"layanantambahan", "AaLayananTambahan"},
    {"registrasi", "CcRegistrasi"},
    {"transaksilayanan", "CcTransaksi"},
    {"rm", "AaRM"},
    {"historytransaksi", "DdHistoryTransaksi"},
    {"laporantransaksi", "EeLaporanTransaksi"},
    {"password", "FrmPassword"},
    {"pengaturan", "FrmPengaturan"},
    {"katalog", "FrmKatalog"},
    {"kas", "FrmKas"},
    {"laporan", "EeLaporan"},
    {"backoffice", "FrmBackOffice"},
};

// A module window that is not built yet.
class JendelaSementara final : public QWidget {
public:
    explicit JendelaSementara(const QString& nama)
    {
        setObjectName(nama);
        TerapkanTemaForm(this, JenisTema::Modul);
        auto* judul = new QLabel(nama, this);
        QFont f(QStringLiteral("Arial Black"));
        f.setPointSizeF(20);
        judul->setFont(f);
        judul->setStyleSheet(QStringLiteral("color: rgb(0, 0, 192); background: transparent;"));
        judul->move(8, 0);
        judul->adjustSize();
        auto* teks = new QLabel(QStringLiteral("Modul ini belum tersedia."), this);
        teks->setStyleSheet(QStringLiteral("background: transparent;"));
        teks->move(16, 64);
        teks->adjustSize();
        keluar_ = new controls::TombolKilau(QStringLiteral("Keluar"), this);
        keluar_->setFont(QFont(QStringLiteral("Tahoma"), 9));
        keluar_->resize(controls::twipsToPixels(1095), controls::twipsToPixels(375));
        connect(keluar_, &controls::TombolKilau::Click, this, [this] { tutupModul(this); });
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        keluar_->move(width() - controls::twipsToPixels(1600), height() - controls::twipsToPixels(1000));
    }

private:
    controls::TombolKilau* keluar_;
};

QIcon ikonProgram()
{
    QPixmap px(32, 32);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 200, 0));
    p.setPen(Qt::NoPen);
    p.drawRect(2, 2, 20, 20);
    p.setBrush(QColor(255, 128, 0));
    p.drawRect(10, 10, 20, 20);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("Arial Black"));
    f.setPixelSize(16);
    p.setFont(f);
    p.drawText(QRect(10, 10, 20, 20), Qt::AlignCenter, QStringLiteral("K"));
    return QIcon(px);
}

// Ends a dialog's hold on the main window when the dialog is closed or goes away.
class PengawasDialog final : public QObject {
public:
    explicit PengawasDialog(QWidget* dialog)
        : QObject(dialog)
    {
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Hide && !e->spontaneous()) {
            if (FrmUtama* u = FrmUtama::instance(); u && static_cast<QWidget*>(o)->parentWidget() == u)
                u->dialogSelesai(static_cast<QWidget*>(o));
        }
        return false;
    }
};

} // namespace

// ---- registry ----------------------------------------------------------------------

void daftarkanModul(const QString& kunci, PembuatModul buat)
{
    if (buat)
        pembuat().insert(kunci, std::move(buat));
    else
        pembuat().remove(kunci);
}

bool kunciBerjendela(const QString& kunci)
{
    return !namaJendela(kunci).isEmpty();
}

QString namaJendela(const QString& kunci)
{
    for (const JendelaKunci& j : kJendela) {
        if (kunci == QLatin1String(j.kunci))
            return QString::fromLatin1(j.jendela);
    }
    return pembuat().contains(kunci) ? kunci : QString();
}

QWidget* modulTerbuka(const QString& kunci)
{
    return g_utama ? g_utama->modulTerbuka(kunci) : nullptr;
}

QWidget* bukaModul(const QString& kunci)
{
    return g_utama ? g_utama->bukaModul(kunci) : nullptr;
}

void tutupModul(QWidget* modul)
{
    if (g_utama)
        g_utama->tutupModul(modul);
    else if (modul)
        modul->close();
}

void tampilkanMuka()
{
    if (g_utama)
        g_utama->tampilkanMuka();
}

void padaAktivasi(QWidget* modul, std::function<void()> aksi)
{
    if (!modul || !aksi || !g_utama)
        return;
    QObject::connect(g_utama->mdi(), &QMdiArea::subWindowActivated, modul, [modul, aksi](QMdiSubWindow* sub) {
        if (sub && sub->widget() == modul)
            aksi();
    });
}

// ---- dialogs -----------------------------------------------------------------------

void TampilkanDialog(QWidget* dialog, QWidget* fokusSesudah)
{
    if (!dialog)
        return;
    FrmUtama* utama = g_utama;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (!utama) {
        dialog->show();
        return;
    }
    Qt::WindowFlags f = dialog->windowFlags();
    const Qt::WindowFlags jenis = f & Qt::WindowType_Mask;
    if (jenis != Qt::Dialog && jenis != Qt::Tool)
        f = (f & ~Qt::WindowType_Mask) | Qt::Dialog;
    if (dialog->parentWidget() != utama || dialog->windowFlags() != f)
        dialog->setParent(utama, f);
    // The dialog holds the main window's input by being modal to it, without a loop of its
    // own: the window behind keeps its look (a disabled window would be drawn grey).
    if (!dialog->isVisible())
        dialog->setWindowModality(Qt::WindowModal);
    utama->daftarDialog(dialog, fokusSesudah);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void tampilkanBebas(QWidget* jendela)
{
    if (!jendela)
        return;
    jendela->winId();
    QWindow* w = jendela->windowHandle();
    // The window system is told at the showing that it belongs to its owner, and so keeps it
    // above the main window; Qt, which holds the input of every window under the owner of a
    // modal dialog, then takes it as a window of its own.
    if (w && !jendela->isVisible() && jendela->parentWidget())
        w->setTransientParent(jendela->parentWidget()->window()->windowHandle());
    jendela->setWindowState(jendela->windowState() & ~Qt::WindowMinimized);
    jendela->show();
    jendela->raise();
    jendela->activateWindow();
    if (w && w->transientParent())
        w->setTransientParent(nullptr);
}

void aturFokusSesudah(QWidget* dialog, QWidget* fokusSesudah)
{
    if (g_utama)
        g_utama->aturFokusDialog(dialog, fokusSesudah);
}

bool utamaMenerimaMasukan()
{
    return g_utama ? g_utama->menerimaMasukan() : true;
}

// ---- the main window ---------------------------------------------------------------

FrmUtama* FrmUtama::instance()
{
    return g_utama;
}

FrmUtama* FrmUtama::tampilkan()
{
    if (!g_utama) {
        g_utama = new FrmUtama;
        // Loading: one layout, then the regional settings.
        if (core::identitas.isSecondLayout())
            g_utama->AturTAB2();
        else
            g_utama->AturTAB();
        inti::paksaRegionalInggris();
    }
    g_utama->showMaximized();
    return g_utama;
}

void FrmUtama::unload()
{
    if (g_utama)
        g_utama->close();
}

FrmUtama::FrmUtama()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("-"));
    setWindowIcon(ikonProgram());
    pita_ = new controls::PitaMenu(this);
    setMenuWidget(pita_);
    mdi_ = new QMdiArea(this);
    mdi_->setBackground(QApplication::palette().color(QPalette::Dark));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setCentralWidget(mdi_);
    connect(pita_, &controls::PitaMenu::ButtonClick, this,
            [this](const QString& id, const QString&) { ButtonClick(id); });
}

FrmUtama::~FrmUtama()
{
    // The dialogs and module windows go with the window; nothing reaches back into it.
    if (g_utama == this)
        g_utama = nullptr;
    dialog_.clear();
}

void FrmUtama::bangunPita(const TataLetakPita& t)
{
    // Each step goes on past a failure of the one before.
    core::identitas.Tema = AaaaTheme::temaPita();
    pita_->setTheme(core::identitas.Tema);
    const QColor warna = pita_->BackColor();
    if (warna.isValid()) {
        aturWarnaLatar(this, warna);
        mdi_->setBackground(warna);
    }
    pita_->setImageList(gambarPita());
    pita_->setButtonCenter(false);
    tataLetak_ = t;
    for (const TabPita& tab : t.tab)
        pita_->AddTab(tab.id, tab.judul);
    for (const GrupPita& g : t.grup)
        pita_->AddCat(g.id, g.tab, QString(), false);
    for (const TombolPita& b : t.tombol)
        pita_->AddButton(b.kunci, b.grup, b.judul, b.gambar, false, QString());
    pita_->Refresh();
    FrmLogin::sembunyikan();
    tampilkanMuka();
    inti::bacaAutoKode(this);
}

void FrmUtama::AturTAB()
{
    core::TahanTutup = 1;
    // A connection that does not open is told by the reads that follow (the rights, the
    // lookup mode), which then fail.
    platform::jalankanDiam("FrmUtama.AturTAB", [&] { core::BukaKoneksi(); });
    bangunPita(tataLetakKlinis(HakOperator::pengguna(this)));
}

void FrmUtama::AturTAB2()
{
    core::TahanTutup = 1;
    // As in AturTAB: the reads that follow tell a connection that did not open.
    platform::jalankanDiam("FrmUtama.AturTAB2", [&] { core::BukaKoneksi(); });
    bangunPita(tataLetakKedua(HakOperator::pengguna(this), core::identitas.JenisEdisi));
}

QPixmap FrmUtama::latarPita()
{
    return latarPitaTema(pita_);
}

QColor FrmUtama::warnaPita() const
{
    return pita_->BackColor();
}

FrmMuka* FrmUtama::muka()
{
    if (!muka_ || !mukaSub_) {
        auto* m = new FrmMuka;
        auto* sub = new QMdiSubWindow;
        sub->setWidget(m);
        sub->setWindowFlags(Qt::FramelessWindowHint);
        sub->setSystemMenu(nullptr);
        mdi_->addSubWindow(sub);
        sub->showMaximized();
        muka_ = m;
        mukaSub_ = sub;
    }
    return muka_;
}

void FrmUtama::tampilkanMuka()
{
    muka();
    if (mukaSub_) {
        mdi_->setActiveSubWindow(mukaSub_);
        mukaSub_->raise();
    }
}

void FrmUtama::ButtonClick(const QString& id)
{
    bukaModul(id);
}

QWidget* FrmUtama::modulTerbuka(const QString& kunci) const
{
    const QPointer<QMdiSubWindow> sub = modul_.value(kunci);
    return (sub && !sub->isHidden()) ? sub->widget() : nullptr;
}

QMdiSubWindow* FrmUtama::subJendela(QWidget* modul) const
{
    for (QWidget* w = modul; w; w = w->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            return sub;
    }
    return nullptr;
}

QWidget* FrmUtama::bukaModul(const QString& kunci)
{
    if (!kunciBerjendela(kunci))
        return nullptr;
    if (QWidget* w = modulTerbuka(kunci)) {
        QMdiSubWindow* sub = modul_.value(kunci);
        mdi_->setActiveSubWindow(sub);
        sub->raise();
        return w;
    }
    QWidget* w = nullptr;
    try {
        const PembuatModul buat = pembuat().value(kunci);
        w = buat ? buat() : new JendelaSementara(namaJendela(kunci));
    } catch (...) {
        // The click opens nothing: the operator is told why, as a list tells a failed read
        // (a busy file once for the action), and the reason goes to the event log.
        const core::GagalBaca gagal = core::alasanGagalBaca("FrmUtama.bukaModul");
        core::beritahuGagalBaca(nullptr, gagal);
        w = nullptr;
    }
    if (!w)
        return nullptr;
    auto* sub = new QMdiSubWindow;
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWidget(w);
    sub->setWindowFlags(Qt::FramelessWindowHint);
    sub->setSystemMenu(nullptr);
    mdi_->addSubWindow(sub);
    modul_.insert(kunci, sub);
    sub->showMaximized();
    mdi_->setActiveSubWindow(sub);
    sub->raise();
    return w;
}

void FrmUtama::tutupModul(QWidget* modul)
{
    tampilkanMuka();
    QMdiSubWindow* sub = subJendela(modul);
    if (!sub || sub == mukaSub_)
        return;
    for (auto it = modul_.begin(); it != modul_.end();) {
        if (it.value() == sub || !it.value())
            it = modul_.erase(it);
        else
            ++it;
    }
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->hide();
    sub->deleteLater();
}

bool FrmUtama::menerimaMasukan() const
{
    // Input is held while a window modal to this one (or to the whole program) is shown.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == this || !w->isVisible() || w->windowModality() == Qt::NonModal)
            continue;
        if (w->windowModality() == Qt::ApplicationModal)
            return false;
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
            if (p == this)
                return false;
        }
    }
    return true;
}

void FrmUtama::daftarDialog(QWidget* dialog, QWidget* fokusSesudah)
{
    for (DialogTerbuka& d : dialog_) {
        if (d.dialog == dialog) {
            d.fokus = fokusSesudah;
            return;
        }
    }
    if (dialog_.isEmpty())
        fokusSebelum_ = QApplication::focusWidget();
    dialog_.push_back({dialog, fokusSesudah});
    if (!dialog->findChild<QObject*>(QStringLiteral("kliniva_pengawas"), Qt::FindDirectChildrenOnly)) {
        platform::ikutPemilik(dialog);
        auto* p = new PengawasDialog(dialog);
        p->setObjectName(QStringLiteral("kliniva_pengawas"));
        connect(dialog, &QObject::destroyed, this, [this, dialog] {
            if (g_utama == this)
                dialogSelesai(dialog);
        });
    }
}

void FrmUtama::aturFokusDialog(QWidget* dialog, QWidget* fokusSesudah)
{
    for (DialogTerbuka& d : dialog_) {
        if (d.dialog == dialog)
            d.fokus = fokusSesudah;
    }
}

void FrmUtama::dialogSelesai(QWidget* dialog)
{
    QPointer<QWidget> fokus;
    bool ada = false;
    for (auto it = dialog_.begin(); it != dialog_.end();) {
        // Entries whose dialog is gone end too.
        if (!it->dialog || it->dialog == dialog) {
            if (it->dialog == dialog || !ada) {
                fokus = it->fokus;
            }
            ada = true;
            it = dialog_.erase(it);
        } else {
            ++it;
        }
    }
    if (!ada || !dialog_.isEmpty())
        return;
    QWidget* tujuan = fokus ? fokus.data() : fokusSebelum_.data();
    activateWindow();
    if (tujuan) {
        if (QMdiSubWindow* sub = subJendela(tujuan); sub && sub->mdiArea() == mdi_)
            mdi_->setActiveSubWindow(sub);
        tujuan->setFocus(Qt::OtherFocusReason);
    }
}

void FrmUtama::closeEvent(QCloseEvent* event)
{
    if (core::TahanTutup == 0) {
        event->accept();
        return;
    }
    event->ignore();
    // A dialog already holds the window: bring it forward instead of asking again.
    for (auto it = dialog_.rbegin(); it != dialog_.rend(); ++it) {
        if (it->dialog) {
            it->dialog->raise();
            it->dialog->activateWindow();
            return;
        }
    }
    auto* d = new FrmUKeluar;
    keluar_ = d;
    TampilkanDialog(d, muka());
}

void FrmUtama::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        FrmLogin::unload();
        setWindowTitle(core::identitas.JudulProgram);
        // A click on this window while a dialog holds it makes it the active window, yet it
        // takes no key: the dialog comes to the front again with the keyboard.
        if (!menerimaMasukan())
            QTimer::singleShot(0, this, [this] { kembalikanKeDialog(); });
    }
}

void FrmUtama::kembalikanKeDialog()
{
    if (!isActiveWindow() || menerimaMasukan())
        return;
    // The window that holds the input: the last one shown modal (a message box over a
    // dialog before the dialog), else the last dialog still open.
    QWidget* depan = nullptr;
    if (QWindow* modal = QGuiApplication::modalWindow()) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == modal && w->isVisible() && w != this)
                depan = w;
    }
    for (auto it = dialog_.rbegin(); !depan && it != dialog_.rend(); ++it)
        if (it->dialog && it->dialog->isVisible())
            depan = it->dialog;
    if (!depan)
        return;
    depan->raise();
    depan->activateWindow();
}

} // namespace kliniva::shell
