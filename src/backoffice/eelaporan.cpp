/*
 * Builds the report menu from a fixed table of six titled panels, each holding hover-highlighted
 * link labels, plus a heading and an exit button. Every link is registered in tautan_, so tautan()
 * can find it by caption and a mouse move over the window resets all highlights through
 * BiruSemuaTombol. Only the cash flow link is connected: it opens the module registered under
 * kunciLaporanKas(). The exit button closes the module and is moved back to the bottom right
 * corner on every resize.
 */
#include "backoffice/eelaporan.h"

#include "backoffice/umum.h"
#include "controls/penata.h"
#include "controls/tombolkilau.h"
#include "core/startup.h"
#include "shell/aaaatheme.h"
#include "shell/modul.h"

#include <QFrame>
#include <QLinearGradient>
#include <QPainter>

namespace kliniva::backoffice {

// shell::bukaModul receives this exact string when the cash flow link is clicked, so it must match
// the key the cash report window is registered under.
QString kunciLaporanKas()
{
    return QStringLiteral("EeLaporanKas");
}

namespace {

// The header bar of a panel: white over a little more than its left half, then a
// gradient to light blue at its right edge.
class BatangJudul final : public QWidget {
public:
    BatangJudul(QWidget* induk, const QColor& kanan)
        : QWidget(induk)
        , kanan_(kanan)
    {
    }

protected:
    // The gradient is rebuilt on each paint from the current width, with white stops at 0 and
    // 0.55. For a bar 400 px wide this gives plain white up to x = 220, then a blend into kanan_
    // over the last 180 px.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, width(), 0);
        g.setColorAt(0.0, Qt::white);
        g.setColorAt(0.55, Qt::white);
        g.setColorAt(1.0, kanan_);
        p.fillRect(rect(), g);
    }

private:
    QColor kanan_;
};

// A link caption and its top left corner inside its panel, in the units passed to px().
struct Tautan {
    const char* judul;
    double kiri;
    double atas;
};

// A panel's geometry relative to the window, in px() units, plus its title and links.
struct Panel {
    double kiri, atas, lebar, tinggi;
    const char* judul;
    std::vector<Tautan> tautan;
};

} // namespace

// Builds a frame filled with warna, a header bar across its top, and the title label. Because the
// bar is created first, the label is stacked above it.
QWidget* panelBerjudul(QWidget* induk, double kiri, double atas, double lebar, double tinggi, const QString& judul,
                       const QColor& kanan, const QColor& warna)
{
    auto* f = new QFrame(induk);
    // The frame stops mouse events from reaching the window, so moving over a panel does not
    // trigger the window's mouseMoveEvent.
    f->setAttribute(Qt::WA_NoMousePropagation);
    f->setGeometry(px(kiri), px(atas), px(lebar), px(tinggi));
    f->setAutoFillBackground(true);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Window, warna);
    f->setPalette(pal);
    auto* bar = new BatangJudul(f, kanan);
    // The bar's width is fixed from lebar here and does not follow any later resize of the frame.
    bar->setGeometry(0, 0, px(lebar), px(555));
    controls::Penata t(f);
    t.labelMenahanMouse = true;
    t.hurufLabel = controls::huruf(QStringLiteral("Verdana"), 12, true);
    t.label(judul, 240, 120, QColor(0, 0, 192));
    return f;
}

EeLaporan::EeLaporan(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EeLaporan"));
    setMouseTracking(true);
    resize(px(12420), px(8250));
    shell::TerapkanTemaForm(this, shell::JenisTema::Modul);

    controls::Penata tata(this);
    tata.labelMenahanMouse = true;
    tata.hurufLabel = controls::huruf(QStringLiteral("Arial Black"), 26.25, true);
    tata.hurufTombol = QFont(QStringLiteral("Tahoma"), 9);
    tata.label(QStringLiteral("LAPORAN"), 120, 0, QColor(0, 0, 192));

    // The panels form two columns (left 600 and 5040) and three rows (top 840, 2880 and 5520),
    // with links 360 apart. Captions are matched exactly later, including the double space in the
    // cash flow caption.
    const std::vector<Panel> panel = {
        {600, 840, 4215, 1815, "Laporan Data Master",
         {{"Laporan Data Buku", 240, 720}, {"Laporan Data Anggota", 240, 1080}}},
        {5040, 840, 4335, 1815, "Laporan Pendapatan",
         {{"Laporan Kas Harian Tiap Operator", 240, 720},
          {"Laporan Pendapatan Denda", 240, 1080},
          {"Laporan Denda Buku belum kembali", 240, 1440}}},
        {600, 2880, 4215, 2415, "Laporan Peringkat Anggota",
         {{"Daftar Peringkat N Kali Peminjaman", 240, 840},
          {"Daftar Peringkat N Buku Telah Dipinjam", 240, 1200},
          {"Laporan Rating Transaksi Pinjam", 240, 1560},
          {"Tanggal Transaksi Terakhir", 240, 1920}}},
        {5040, 2880, 4335, 2415, "Laporan Kas (Cash Flow)",
         {{"Laporan  Aliran Kas (Cash Flow)", 240, 840},
          {"Laporan Kas Masuk", 240, 1200},
          {"Laporan Kas Keluar", 240, 1560}}},
        {600, 5520, 4215, 1695, "Laporan Grafik ",
         {{"Grafik Pendapatan Denda", 120, 840}, {"Grafik Presensi", 120, 1200}}},
        {5040, 5520, 4335, 1695, "Laporan Login dan Presensi",
         {{"Laporan Presensi (kunjungan)", 240, 840}, {"History Login Operator", 240, 1200}}},
    };
    const QColor laporan = shell::AaaaTheme::warna(core::Palet::Laporan);
    // Every panel shares the Laporan palette colour for its body and the same light blue for the
    // right end of its header.
    for (const Panel& pn : panel) {
        QWidget* f = panelBerjudul(this, pn.kiri, pn.atas, pn.lebar, pn.tinggi, QString::fromLatin1(pn.judul),
                                   QColor(208, 218, 247), laporan);
        for (const Tautan& t : pn.tautan) {
            auto* l = new controls::LabelTautanSorot(QString::fromLatin1(t.judul), f);
            l->move(px(t.kiri), px(t.atas));
            // Registering the link is what makes it reachable by tautan() and resettable by
            // BiruSemuaTombol.
            tautan_.tambah(l);
        }
    }
    // Only the cash flow opens a window.
    if (controls::LabelTautanSorot* kas = tautan(QStringLiteral("Laporan  Aliran Kas (Cash Flow)")))
        connect(kas, &controls::LabelTautanSorot::diklik, this, [] { shell::bukaModul(kunciLaporanKas()); });

    // This position is only the initial one; resizeEvent replaces it.
    keluar_ = tata.tombol(QString(), QStringLiteral("Keluar"), 10320, 7560, 1095, 375);
    connect(keluar_, &controls::TombolKilau::Click, this, [this] { shell::tutupModul(this); });
}

// Linear search that returns the first link whose text equals judul exactly, so case and spacing
// count. Returns nullptr when no link matches.
controls::LabelTautanSorot* EeLaporan::tautan(const QString& judul) const
{
    for (controls::LabelTautanSorot* l : tautan_.semua()) {
        if (l->text() == judul)
            return l;
    }
    return nullptr;
}

void EeLaporan::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Places the button's top left corner px(1600) in from the right edge and px(1000) up from the
    // bottom, keeping it anchored whatever the window size.
    keluar_->move(width() - px(1600), height() - px(1000));
}

void EeLaporan::mouseMoveEvent(QMouseEvent* e)
{
    // Reached only by moves over the window's own area, since panels block propagation.
    BiruSemuaTombol();
    QWidget::mouseMoveEvent(e);
}

} // namespace kliniva::backoffice
