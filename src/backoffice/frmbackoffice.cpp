/*
 * Builds the back office window. It has an import panel and an export panel of link labels, some
 * placed in hidden per-edition frames, plus a column of buttons. The buttons open the card and
 * barcode modules, copy the database, change the wallpaper, or run BackupServer from a hidden
 * button. Export links are bound by caption to the static daftarEkspor table, and a click passes
 * the entry to eksporTabel. That function builds an EksporBertahap from the entry's reader and
 * file name and, when needed, a date mapper. aturFrameEdisi shows the frame pair for
 * core::identitas.JenisEdisi, at construction and on every activation.
 */
#include "backoffice/frmbackoffice.h"

#include "backoffice/backupdatabase.h"
#include "controls/penata.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/globals.h"
#include "core/startup.h"
#include "platform/eksporworkbook.h"
#include "platform/jalankandiam.h"
#include "platform/services.h"
#include "shell/aaaatheme.h"
#include "shell/frmmuka.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "stores/anggota.h"
#include "stores/barang.h"
#include "stores/denda.h"
#include "stores/loglogin.h"
#include "stores/sewa.h"

#include <QApplication>

namespace kliniva::backoffice {

// Module keys passed to shell::bukaModul; each must match the key its window is registered under.
QString kunciKartu() { return QStringLiteral("kartu"); }
QString kunciBarcode() { return QStringLiteral("FrmBarcode"); }
QString kunciImportBuku() { return QStringLiteral("FfImport1"); }

// Built once on first call. Each judul must equal a link caption exactly, or the constructor
// leaves that link unconnected.
const QList<TautanEkspor>& daftarEkspor()
{
    // Makes a reader bound to one member type string, adapting stores::anggota::semuaJenis to the
    // reader signature. The type strings are passed with the casing written in the table.
    auto anggota = [](const QString& jenis) {
        return [jenis](QVariantList& posisi, int batas, const stores::daftar::PerBaris& perBaris) {
            return stores::anggota::semuaJenis(jenis, posisi, batas, perBaris);
        };
    };
    static const QList<TautanEkspor> d = {
        {QStringLiteral("Eksport Data Buku"), &stores::barang::semua, QStringLiteral("DataBuku.xlsx"),
         &stores::barang::kolomTanggal},
        {QStringLiteral("Eksport Data Pinjam"), &stores::sewa::semua, QStringLiteral("DataPinjam.xlsx"),
         &stores::sewa::kolomTanggal},
        {QStringLiteral("Eksport Data Pendapatan Denda"), &stores::denda::semua,
         QStringLiteral("PendapatanDenda.xlsx"), &stores::denda::kolomTanggal},
        {QStringLiteral("Eksport Data Staff"), anggota(QStringLiteral("STAFF")), QStringLiteral("DataStaff.xlsx"),
         &stores::anggota::kolomTanggal},
        {QStringLiteral("Eksport Data Siswa"), anggota(QStringLiteral("Siswa")), QStringLiteral("DataSiswa.xlsx"),
         &stores::anggota::kolomTanggal},
        {QStringLiteral("Eksport Data Guru"), anggota(QStringLiteral("guru")), QStringLiteral("DataGuru.xlsx"),
         &stores::anggota::kolomTanggal},
        {QStringLiteral("Eksport Data Mahasiswa"), anggota(QStringLiteral("MAHASISWA")),
         QStringLiteral("DataMahasiswa.xlsx"), &stores::anggota::kolomTanggal},
        {QStringLiteral("Eksport Data Dosen"), anggota(QStringLiteral("DOSEN")), QStringLiteral("DataDosen.xlsx"),
         &stores::anggota::kolomTanggal},
        {QStringLiteral("Eksport Data Anggota Umum"), anggota(QStringLiteral("Umum")),
         QStringLiteral("DataAnggotaUmum.xlsx"), &stores::anggota::kolomTanggal},
        {QStringLiteral("Eksport Data LogLogin"), &stores::loglogin::semua, QStringLiteral("LogLogin.xlsx"),
         &stores::loglogin::kolomTanggal},
    };
    return d;
}

listwindow::EksporBertahap* eksporTabel(const TautanEkspor& t)
{
    // An entry without kolomTanggal yields no flags, and therefore no mapper.
    const QList<bool> tanggal = t.kolomTanggal ? t.kolomTanggal() : QList<bool>();
    std::function<QVariantList(const QVariantList&)> nilai;
    // The mapper is built only if at least one column is flagged; otherwise nilai stays an empty
    // std::function.
    if (tanggal.contains(true)) {
        // A stored date as a date value; a value that is no date stays as it is stored.
        nilai = [tanggal](const QVariantList& baris) {
            QVariantList out = baris;
            // The loop stops at the shorter of the row and the flag list. With flags {false, true}
            // and a three-value row, only index 1 is converted; index 0 and index 2 stay as
            // stored.
            for (int k = 0; k < out.size() && k < tanggal.size(); ++k) {
                if (tanggal.at(k))
                    out[k] = listwindow::nilaiTanggalEkspor(out.at(k), out.at(k));
            }
            return out;
        };
    }
    // The fields go in this order: file name, an empty value, the reader, the mapper (possibly
    // empty), and the string "eksporTabel". The new object is returned to the caller.
    return new listwindow::EksporBertahap({t.namaBerkas, {}, t.baca, nilai, "eksporTabel"});
}

FrmBackOffice::FrmBackOffice(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmBackOffice"));
    setMouseTracking(true);
    resize(px(14880), px(8115));
    shell::TerapkanTemaForm(this, shell::JenisTema::Modul);
    // The Laporan colour fills both panels and every edition frame.
    const QColor laporan = shell::AaaaTheme::warna(core::Palet::Laporan);
    const QColor kanan(214, 223, 249);

    controls::Penata t(this);
    t.labelMenahanMouse = true;
    t.hurufLabel = controls::huruf(QStringLiteral("Arial Black"), 26.25, true);
    t.hurufTombol = QFont(QStringLiteral("Tahoma"), 9);
    t.label(QStringLiteral("BACK OFFICE"), 120, 0, QColor(0, 0, 192));
    QWidget* frame1 = panelBerjudul(this, 240, 840, 4800, 3135, QStringLiteral("Import Data dari Excel"), kanan, laporan);
    QWidget* frame2 =
        panelBerjudul(this, 5400, 840, 4800, 3135, QStringLiteral("Eksport Data Ke Microsoft Excel"), kanan, laporan);

    // Creates a link inside induk, positions it, and registers it so tautan() and BiruSemuaTombol
    // reach it.
    auto link = [this](QWidget* induk, const QString& judul, double kiri, double atas) {
        auto* l = new controls::LabelTautanSorot(judul, induk);
        l->move(px(kiri), px(atas));
        tautan_.tambah(l);
        return l;
    };
    // Creates a hidden frame 615 high whose object name is later looked up by frameEdisi() and
    // aturFrameEdisi. Like the panels, it stops mouse propagation.
    auto frameEdisi = [this, laporan](QWidget* induk, const QString& nama, double kiri, double atas, double lebar) {
        auto* f = new QWidget(induk);
        f->setObjectName(nama);
        f->setAttribute(Qt::WA_NoMousePropagation);
        f->setAutoFillBackground(true);
        QPalette p = f->palette();
        p.setColor(QPalette::Window, laporan);
        f->setPalette(p);
        f->setGeometry(px(kiri), px(atas), px(lebar), px(615));
        f->hide();
        frameEdisi_.push_back(f);
        return f;
    };

    // Imports: only the book import opens a window.
    controls::LabelTautanSorot* a1 = link(frame1, QStringLiteral("Import Data Buku"), 240, 720);
    link(frame1, QStringLiteral("Import Data Staff"), 240, 1080);
    // The three edition frames in each panel share one position and differ only in width.
    // aturFrameEdisi shows at most one of them per panel.
    QWidget* k1 = frameEdisi(frame1, QStringLiteral("FrameKavesta1"), 240, 1440, 4080);
    link(k1, QStringLiteral("Import Data Siswa"), 0, 0);
    link(k1, QStringLiteral("Import Data Guru"), 0, 360);
    QWidget* b1 = frameEdisi(frame1, QStringLiteral("FrameBrunelka1"), 240, 1440, 3720);
    link(b1, QStringLiteral("Import Data Mahasiswa"), 0, 0);
    link(b1, QStringLiteral("Import Data Dosen"), 0, 360);
    QWidget* l1 = frameEdisi(frame1, QStringLiteral("FrameLovi1"), 240, 1440, 3360);
    link(l1, QStringLiteral("Import Data Anggota"), 0, 0);
    // Of the import links, only the book import is connected.
    connect(a1, &controls::LabelTautanSorot::diklik, this, [] { shell::bukaModul(kunciImportBuku()); });

    // Exports.
    link(frame2, QStringLiteral("Eksport Data Buku"), 240, 720);
    link(frame2, QStringLiteral("Eksport Data Pinjam"), 240, 1080);
    link(frame2, QStringLiteral("Eksport Data Pendapatan Denda"), 240, 1440);
    link(frame2, QStringLiteral("Eksport Data Staff"), 240, 1800);
    QWidget* k2 = frameEdisi(frame2, QStringLiteral("FrameKavesta2"), 240, 2160, 4200);
    link(k2, QStringLiteral("Eksport Data Siswa"), 0, 0);
    link(k2, QStringLiteral("Eksport Data Guru"), 0, 360);
    QWidget* b2 = frameEdisi(frame2, QStringLiteral("FrameBrunelka2"), 240, 2160, 4320);
    link(b2, QStringLiteral("Eksport Data Mahasiswa"), 0, 0);
    link(b2, QStringLiteral("Eksport Data Dosen"), 0, 360);
    QWidget* l2 = frameEdisi(frame2, QStringLiteral("FrameLovi2"), 240, 2160, 4080);
    link(l2, QStringLiteral("Eksport Data Anggota Umum"), 0, 0);
    // Below the frame's bottom edge: never seen.
    link(frame2, QStringLiteral("Eksport Data LogLogin"), 240, 4680);
    // Each table entry that has a matching link gets a handler holding its own copy of the entry.
    // This includes LogLogin, whose link sits below the frame.
    for (const TautanEkspor& e : daftarEkspor()) {
        if (controls::LabelTautanSorot* l = tautan(e.judul))
            connect(l, &controls::LabelTautanSorot::diklik, this, [e] { eksporTabel(e); });
    }

    auto* kartu =
        t.tombol(QStringLiteral("CmdKartuAnggota"), QStringLiteral("Pembuatan Kartu Anggota"), 10920, 840, 3000, 405);
    auto* barcode = t.tombol(QStringLiteral("CmdBarcode"), QStringLiteral("Pembuatan Barcode"), 10920, 1440, 3000, 405);
    auto* backup =
        t.tombol(QStringLiteral("CmdBackUpDatabase"), QStringLiteral("Backup &Database"), 10920, 2160, 3000, 405);
    auto* wallpaper = t.tombol(QStringLiteral("CmdWallpaper"), QStringLiteral("Ubah &Walpaper"), 10920, 2880, 3000, 405);
    // Hidden, but still connected; tombol("TombolKilau1") can find it.
    auto* dump = t.tombol(QStringLiteral("TombolKilau1"), QStringLiteral("TombolKilau1"), 10440, 4440, 1335, 495);
    dump->hide();
    keluar_ = t.tombol(QStringLiteral("CmdKeluar"), QStringLiteral("Keluar"), 9960, 7200, 1095, 375);

    connect(kartu, &controls::TombolKilau::Click, this, [] { shell::bukaModul(kunciKartu()); });
    connect(barcode, &controls::TombolKilau::Click, this, [] { shell::bukaModul(kunciBarcode()); });
    connect(backup, &controls::TombolKilau::Click, this, [] { cadangkanData(); });
    connect(wallpaper, &controls::TombolKilau::Click, this, [this] { FungsiRubahWallpaper(); });
    connect(dump, &controls::TombolKilau::Click, this, [] { BackupServer(); });
    connect(keluar_, &controls::TombolKilau::Click, this, [this] { shell::tutupModul(this); });

    // The window reads nothing itself: a connection that does not open is told by whatever
    // its links and buttons read or write (exports, copies, imports), which then fail.
    platform::jalankanDiam("FrmBackOffice.FrmBackOffice", [&] { core::BukaKoneksi(); });
    // Run now and again on every activation, so a changed edition identity shows its frames the
    // next time the window is activated.
    aturFrameEdisi();
    shell::padaAktivasi(this, [this] { aturFrameEdisi(); });
}

// Returns the first link whose text equals judul exactly; nullptr if none.
controls::LabelTautanSorot* FrmBackOffice::tautan(const QString& judul) const
{
    for (controls::LabelTautanSorot* l : tautan_.semua()) {
        if (l->text() == judul)
            return l;
    }
    return nullptr;
}

// Returns the first edition frame with this object name; nullptr if none.
QWidget* FrmBackOffice::frameEdisi(const QString& nama) const
{
    for (QWidget* f : frameEdisi_) {
        if (f->objectName() == nama)
            return f;
    }
    return nullptr;
}

controls::TombolKilau* FrmBackOffice::tombol(const QString& nama) const
{
    // Searches only direct children of the window by object name.
    return findChild<controls::TombolKilau*>(nama, Qt::FindDirectChildrenOnly);
}

// Hides every edition frame, then shows the two named Frame + edition + 1 and 2. For example, a
// JenisEdisi of "BRUNELKA" is lowered to "brunelka", which shows FrameBrunelka1 and
// FrameBrunelka2.
void FrmBackOffice::aturFrameEdisi()
{
    for (QWidget* f : frameEdisi_)
        f->hide();
    const QString edisi = core::identitas.JenisEdisi.toLower();
    QString pasangan;
    if (edisi == QLatin1String("kavesta"))
        pasangan = QStringLiteral("Kavesta");
    else if (edisi == QLatin1String("brunelka"))
        pasangan = QStringLiteral("Brunelka");
    else if (edisi == QLatin1String("lovi"))
        pasangan = QStringLiteral("Lovi");
    // An edition other than the three known ones leaves every edition frame hidden.
    if (pasangan.isEmpty())
        return;
    for (const QString& n : {QStringLiteral("Frame") + pasangan + QLatin1Char('1'),
                             QStringLiteral("Frame") + pasangan + QLatin1Char('2')}) {
        if (QWidget* f = frameEdisi(n))
            f->show();
    }
}

void FrmBackOffice::FungsiRubahWallpaper()
{
    platform::FileDialogs::OpenRequest req;
    // The filter gives a description and the patterns, separated by '|', with patterns separated
    // by ';'.
    req.filter = QStringLiteral("File Gambar  (JPG, BMP, GIF, PNG)|*.jpg;*.bmp;*.gif;*.png");
    platform::fileDialogs().open(req, [](const QString& fileName, bool accepted) {
        // A cancelled dialog or an empty name changes nothing.
        if (!accepted || fileName.isEmpty())
            return;
        // The picture's bytes replace wallpaper.jpg whole, whatever its format; a file that is
        // no picture leaves the home screen as it was.
        if (!shell::gantiFileWallpaper(fileName))
            return;
        // Once the file is replaced, the home screen is shown and, if the main window exists, its
        // home view reloads its background.
        shell::tampilkanMuka();
        if (shell::FrmUtama* u = shell::FrmUtama::instance())
            u->muka()->AturBackground();
    });
}

void FrmBackOffice::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Keeps the exit button anchored px(1600) from the right and px(1000) from the bottom.
    keluar_->move(width() - px(1600), height() - px(1000));
}

void FrmBackOffice::mouseMoveEvent(QMouseEvent* e)
{
    // Mouse moves over the window's own area reset all link highlights.
    BiruSemuaTombol();
    QWidget::mouseMoveEvent(e);
}

} // namespace kliniva::backoffice
