#include "settings/frmpengaturan.h"

#include "controls/colors.h"
#include "controls/nilaitampil.h"
#include "controls/penata.h"
#include "controls/tata.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/database.h"
#include "core/gagalbaca.h"
#include "core/gagaltulis.h"
#include "core/globals.h"
#include "core/startup.h"
#include "platform/jalankandiam.h"
#include "platform/karakter.h"
#include "platform/services.h"
#include "settings/frmoperator.h"
#include "setup/frmlokasidatabase.h"
#include "setup/frmlokasiserver.h"
#include "setup/frmpengaturandbhapus.h"
#include "shell/aaaatheme.h"
#include "shell/dialog.h"
#include "shell/frmmuka.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "stores/daftar.h"
#include "stores/namaisian.h"
#include "stores/pengaturan.h"
#include "stores/pengguna.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTableView>

namespace kliniva::settings {

namespace {

using controls::px;
using controls::huruf;

QPointer<FrmPengaturan> g_jendela;

// The rights columns that the list shows, after the empty cell where Password stands.
const QStringList& kolomHakDaftar()
{
    static const QStringList k{
        "Pasien",           "PasienA",           "PasienB",           "PasienC",   "RM",         "RMA",
        "RMB",              "RMC",               "PemeriksaanFisik", "PemeriksaanFisikA", "PemeriksaanFisikB",
        "PemeriksaanFisikC", "Diagnosis",        "DiagnosisA",       "DiagnosisB", "DiagnosisC", "Tindakan",
        "TindakanA",        "TindakanB",         "TindakanC",        "LayananTambahan", "LayananTambahanA",
        "LayananTambahanB"};
    return k;
}

const QString kPsw = QStringLiteral("   ?   ");
const QString kEksekusi = QStringLiteral("Eksekusi tidak dapat dijalankan..");
const QString kHeaderBerhasil =
    QStringLiteral("Pengaturan Header, Footer struk nota berhasil disimpan ke database pusat    ");
const QString kHeaderGagal =
    QStringLiteral("Pengaturan Header, Footer struk nota gagal disimpan ke database pusat.");
const QString kHeaderTerlaluPanjang = QStringLiteral(
    "Pengaturan Header, Footer struk nota gagal disimpan: setiap baris paling banyak 250 karakter.");

constexpr int kStyleYesNo = 4;
constexpr int kStyleYesNoDefaultNo = 4 + 256;
constexpr int kStyleCritical = 16;

QGroupBox* bingkai(const QString& judul, const char* nama, QWidget* induk, int left, int top, int width, int height)
{
    auto* g = new QGroupBox(judul, induk);
    g->setObjectName(QString::fromLatin1(nama));
    g->setGeometry(px(left), px(top), px(width), px(height));
    g->setStyleSheet(QStringLiteral("QGroupBox::title { color: rgb(0, 0, 255); }"));
    return g;
}

} // namespace

// ---- the window ----------------------------------------------------------------------

FrmPengaturan::FrmPengaturan(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmPengaturan"));
    setWindowTitle(QString());
    setAttribute(Qt::WA_DeleteOnClose);
    g_jendela = this;

    const QColor biruTua(0, 0, 192);
    controls::Penata t(this);
    t.hurufLabel = huruf("Arial Black", 26.25, true);
    t.hurufTombol = huruf("Tahoma", 9);
    t.label(QStringLiteral("PENGATURAN"), 120, 0, 5055, 735, Qt::AlignLeft | Qt::AlignVCenter, biruTua)
        ->setObjectName(QStringLiteral("Label7"));

    // The operator list.
    Frame2 = bingkai(QStringLiteral("Pengaturan Data Operator"), "Frame2", this, 240, 720, 12375, 2415);
    Frame2->setFont(huruf("Verdana", 12, true));
    // Captions over the number, the name and the password's place; the other columns have none.
    QStringList judul{QStringLiteral("No"), QStringLiteral("Nama"), QStringLiteral("Psw")};
    while (judul.size() < kKolom)
        judul.append(QString());
    model_ = new controls::ModelDaftar(judul, this);
    lv_ = new QTableView(Frame2);
    lv_->setObjectName(QStringLiteral("LV1"));
    lv_->setFont(huruf("MS Sans Serif", 8.25));
    lv_->setModel(model_);
    lv_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lv_->setSelectionMode(QAbstractItemView::SingleSelection);
    lv_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lv_->verticalHeader()->hide();
    lv_->horizontalHeader()->setFont(huruf("MS Sans Serif", 8.25));
    lv_->horizontalHeader()->setMinimumSectionSize(0);
    lv_->setWordWrap(false);
    lv_->setGeometry(px(120), px(360), px(12015), px(1575));
    for (int c = 0; c < kKolom; ++c)
        lv_->setColumnWidth(c, (c >= 2 && c <= 4) ? 0 : px(1440));
    connect(lv_, &QTableView::doubleClicked, this, [this] { editOperator(); });

    controls::Penata daftar = t.pada(Frame2);
    daftar.hurufTombol = huruf("Microsoft Sans Serif", 8.25);
    CmdBaru = daftar.tombol(QStringLiteral("CmdBaru"), QStringLiteral("Tambah Operator Baru"), 120, 2040, 2055, 255);
    CmdEdit = daftar.tombol(QStringLiteral("CmdEdit"), QStringLiteral("Edit"), 2280, 2040, 855, 255);
    CmdHapus = daftar.tombol(QStringLiteral("CmdHapus"), QStringLiteral("Hapus"), 3240, 2040, 855, 255);
    connect(CmdBaru, &controls::TombolKilau::Click, this, [this] { tambahOperator(); });
    connect(CmdEdit, &controls::TombolKilau::Click, this, [this] { editOperator(); });
    connect(CmdHapus, &controls::TombolKilau::Click, this, [this] { hapusOperator(); });

    // The printed header and footer lines.
    Frame1 = bingkai(QString(), "Frame1", this, 240, 3240, 7215, 2535);
    Frame3 = bingkai(QStringLiteral("Header"), "Frame3", Frame1, 120, 120, 6975, 1095);
    Frame4 = bingkai(QStringLiteral("Footer"), "Frame4", Frame1, 120, 1200, 6975, 1095);
    // No limit of its own: the save refuses a line the column cannot hold.
    controls::Penata garis = t;
    garis.hurufIsian = huruf("Verdana", 8.25);
    garis.batasTeks.reset();
    const auto baris = [&garis](const char* nama, QGroupBox* induk, int top) {
        QLineEdit* e = garis.pada(induk).isian(QString::fromLatin1(nama), 120, top, 6735, 255);
        e->setFrame(false);
        return e;
    };
    TxtHeader1 = baris("TxtHeader1", Frame3, 240);
    TxtHeader2 = baris("TxtHeader2", Frame3, 480);
    TxtHeader3 = baris("TxtHeader3", Frame3, 720);
    TxtFooter1 = baris("TxtFooter1", Frame4, 240);
    TxtFooter2 = baris("TxtFooter2", Frame4, 480);
    TxtFooter3 = baris("TxtFooter3", Frame4, 720);
    controls::Penata simpan = t.pada(Frame1);
    simpan.hurufTombol = huruf("Tahoma", 8.25);
    CmdHeader = simpan.tombol(QStringLiteral("CmdHeader"), QStringLiteral("Save"), 3240, 2280, 615, 255);
    connect(CmdHeader, &controls::TombolKilau::Click, this, [this] { simpanHeader(); });

    // The database.
    Frame11 = bingkai(QStringLiteral("Pengaturan Database"), "Frame11", this, 7560, 3240, 4455, 855);
    const controls::Penata database = t.pada(Frame11);
    CmdLokasiDatabase =
        database.tombol(QStringLiteral("CmdLokasiDatabase"), QStringLiteral("Pilih Lokasi Database"), 240, 360, 2055, 375);
    CmdDatabaseHapus =
        database.tombol(QStringLiteral("CmdDatabaseHapus"), QStringLiteral("Manage Database"), 2520, 240, 1815, 495);
    CmdDatabaseHapus->setFont(huruf("Verdana", 8.25));
    CmdDatabaseHapus->setButtonStyle(1);
    connect(CmdLokasiDatabase, &controls::TombolKilau::Click, this, [this] { pilihLokasiDatabase(); });
    connect(CmdDatabaseHapus, &controls::TombolKilau::Click, this, [this] { manageDatabase(); });

    t.hurufLabel = huruf("MS Sans Serif", 8.25, true);
    t.label(QStringLiteral("Label2"), QStringLiteral("Lokasi Database Saat Ini :"), 7560, 4200, biruTua);
    // The path of the database file, in the window's face.
    t.hurufLabel.reset();
    TxtLokasiDatabase = t.label(QStringLiteral("TxtLokasiDatabase"), QString(), 7560, 4440, biruTua);

    CmdWallpaperSoftware =
        t.tombol(QStringLiteral("CmdWallpaperSoftware"), QStringLiteral("Wallpaper Software"), 7560, 4920, 1815, 255);
    connect(CmdWallpaperSoftware, &controls::TombolKilau::Click, this, [this] { gantiWallpaper(); });
    CmdKeluar = t.tombol(QStringLiteral("CmdKeluar"), QStringLiteral("Keluar"), 0, 0, 1095, 375);
    connect(CmdKeluar, &controls::TombolKilau::Click, this, [this] { keluar(); });

    // Loading; a step that fails is skipped.
    shell::TerapkanTemaForm(this, shell::JenisTema::Modul);
    const QColor palet = shell::AaaaTheme::warna(core::Palet::Transaksi);
    for (QGroupBox* g : {Frame1, Frame2, Frame3, Frame4, Frame11})
        shell::aturWarnaLatar(g, palet);
    // Harmless in silence: a connection that does not open leaves an unopened one, and the
    // reads below then fail and tell it (core/gagalbaca.h).
    platform::jalankanDiam("FrmPengaturan.FrmPengaturan", [&] { core::BukaKoneksi(); });
    IsiLV1();
    MenampilkanHeader();
    aktivasi();
    if (shell::FrmUtama::instance())
        shell::padaAktivasi(this, [this] { aktivasi(); });
}

FrmPengaturan::~FrmPengaturan()
{
    if (operator_)
        operator_->close();
}

FrmPengaturan* FrmPengaturan::instance()
{
    return g_jendela.data();
}

bool FrmPengaturan::event(QEvent* e)
{
    // A window of its own (not a child of the main window) is activated by the desktop.
    if (e->type() == QEvent::WindowActivate && isWindow() && !qobject_cast<QMdiSubWindow*>(parentWidget()))
        aktivasi();
    return QWidget::event(e);
}

void FrmPengaturan::aktivasi()
{
    TxtLokasiDatabase->setText(core::LokasiDatabase);
    TxtLokasiDatabase->adjustSize();
}

void FrmPengaturan::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The outer size of the window: the frame of the child window when it has one.
    QWidget* luar = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    const int w = controls::pixelsToTwips(luar == this ? frameGeometry().width() : luar->width());
    const int h = controls::pixelsToTwips(luar == this ? frameGeometry().height() : luar->height());
    // An adjustment whose result is no valid size is skipped.
    if (w - 600 >= 0) {
        Frame2->resize(px(w - 600), Frame2->height());
        const int lebarDaftar = controls::pixelsToTwips(Frame2->width()) - 400;
        if (lebarDaftar >= 0)
            lv_->resize(px(lebarDaftar), lv_->height());
    }
    CmdKeluar->move(px(w - 1600), px(h - 1000));
}

// ---- the operator list ---------------------------------------------------------------

void FrmPengaturan::IsiLV1()
{
    QVector<QStringList> isi;
    // The list is left empty, and says why: no operator list is no list of operators.
    if (!core::bacaAtauBeritahu(this, "FrmPengaturan.IsiLV1", [&] {
            const QVector<stores::pengguna::Baris> semua = stores::pengguna::semua();
            isi.reserve(semua.size());
            for (const stores::pengguna::Baris& op : semua) {
                QStringList sel;
                sel.reserve(kKolom);
                sel << QString::number(isi.size() + 1) << stores::teks(op.nama) << kPsw << stores::teks(op.alamat)
                    << stores::teks(op.telpon) << QString();
                for (const QString& k : kolomHakDaftar())
                    sel << stores::teks(op.hak.value(k.toLower()));
                isi.append(std::move(sel));
            }
        }))
        isi.clear();
    model_->ganti(std::move(isi));
    if (model_->rowCount() > 0)
        pilihBaris(0);
}

int FrmPengaturan::barisTerpilih() const
{
    const QModelIndexList pilih = lv_->selectionModel()->selectedRows();
    return pilih.isEmpty() ? -1 : pilih.first().row();
}

void FrmPengaturan::pilihBaris(int baris)
{
    if (baris < 0 || baris >= model_->rowCount()) {
        lv_->clearSelection();
        return;
    }
    lv_->selectRow(baris);
}

FrmOperator* FrmPengaturan::bukaDialogBaru()
{
    // The dialog always starts fresh: whatever it held is dropped.
    if (operator_) {
        FrmOperator* lama = operator_.data();
        operator_.clear();
        lama->close();
    }
    operator_ = new FrmOperator(this);
    return operator_;
}

void FrmPengaturan::tampilkanDialog(FrmOperator* d)
{
    shell::TampilkanDialog(d);
}

void FrmPengaturan::tambahOperator()
{
    FrmOperator* d = bukaDialogBaru();
    d->modeTambah();
    tampilkanDialog(d);
}

void FrmPengaturan::editOperator()
{
    if (model_->rowCount() == 0)
        return;
    const int b = barisTerpilih();
    if (b < 0)
        return; // no line selected: no row is opened
    const QString nama = model_->sel(b, kKolomNama);
    // The dialog opens only on the row it read: a failed read is told as the list's is, once
    // for the action; a row gone meanwhile is told, and the list filled anew.
    std::optional<stores::pengguna::Baris> op;
    if (!core::bacaAtauBeritahu(nullptr, "FrmPengaturan.editOperator", [&] { op = stores::pengguna::cari(nama); }))
        return;
    if (!op) {
        QPointer<FrmPengaturan> diri(this);
        platform::messages().show(FrmOperator::pesanTidakDitemukan(), kStyleCritical, QString(), [diri](int) {
            if (diri)
                diri->IsiLV1();
        });
        return;
    }
    FrmOperator* d = bukaDialogBaru();
    d->modeEdit(nama);
    d->isiDariRecord(*op);
    tampilkanDialog(d);
}

void FrmPengaturan::hapusOperator()
{
    if (model_->rowCount() == 0)
        return;
    const int b = barisTerpilih();
    if (b < 0) {
        platform::messages().show(kEksekusi, platform::StyleOkOnly, QString());
        return;
    }
    const QString nama = model_->sel(b, kKolomNama);
    // A file that another desk holds is told as busy, once for the press, and nothing more;
    // any other failure with the window's words and why.
    const auto laporGagal = [](const std::optional<core::GagalTulis>& gagal) {
        if (gagal && gagal->diberitahu)
            return;
        platform::messages().show(gagal ? core::pesanGagalTulis(kEksekusi, *gagal) : kEksekusi, platform::StyleOkOnly,
                                  QString());
    };
    std::optional<stores::pengguna::Baris> op;
    if (const auto gagal = core::tulisAtauBeritahuSibuk(this, "FrmPengaturan.hapusOperator",
                                                        [&] { op = stores::pengguna::cari(nama); })) {
        laporGagal(gagal);
        return;
    }
    if (!op) {
        laporGagal(std::nullopt); // gone meanwhile
        return;
    }
    const QString tersimpan = stores::teks(op->nama);
    QPointer<FrmPengaturan> self(this);
    const QString tanya = QStringLiteral("Yakin hapus:    ") + tersimpan + QStringLiteral("   ??");
    platform::messages().show(tanya, kStyleYesNo, QString(), [self, tersimpan, laporGagal](int jawab) {
        if (jawab != platform::AnswerYes || !self)
            return;
        qint64 terhapus = 0;
        const auto gagal = core::tulisAtauBeritahuSibuk(self, "FrmPengaturan.hapusOperator",
                                                        [&] { terhapus = stores::pengguna::hapus(tersimpan); });
        if (gagal || terhapus < 1) {
            laporGagal(gagal);
            return;
        }
        self->IsiLV1();
    });
}

// ---- the printed header and footer lines -----------------------------------------------

void FrmPengaturan::MenampilkanHeader()
{
    stores::pengaturan::Header h;
    // Lines that were not read are not shown as blank lines, nor saved over the stored
    // ones: the failure is told and "Save" stays off until the window is opened again.
    if (core::bacaAtauBeritahu(this, "FrmPengaturan.MenampilkanHeader", [&] { h = stores::pengaturan::bacaHeader(); }))
        headerDibaca_ = h;
    else
        headerDibaca_.reset();
    CmdHeader->setEnabled(headerDibaca_.has_value());
    TxtHeader1->setText(h.nilai[0]);
    TxtHeader2->setText(h.nilai[1]);
    TxtHeader3->setText(h.nilai[2]);
    TxtFooter1->setText(h.kaki[0]);
    TxtFooter2->setText(h.kaki[1]);
    TxtFooter3->setText(h.kaki[2]);
    // The save writes only the lines the operator changes, also into no row: a row that is
    // missing is made by the first save with every line as its box shows it, an empty box as
    // an empty line, and one that another desk made meanwhile keeps that desk's lines.
    tampilHeader_.catatSemua(Frame1);
}

void FrmPengaturan::simpanHeader()
{
    // Only the lines the operator changed are written: every other line keeps what is stored.
    QLineEdit* const kotakKepala[] = {TxtHeader1, TxtHeader2, TxtHeader3};
    QLineEdit* const kotakKaki[] = {TxtFooter1, TxtFooter2, TxtFooter3};
    QString diambilKepala[3], diambilKaki[3];
    QVariantList kepala, kaki;
    for (int i = 0; i < 3; ++i) {
        diambilKepala[i] = kotakKepala[i]->text();
        diambilKaki[i] = kotakKaki[i]->text();
        kepala << tampilHeader_.bilaBerubah(kotakKepala[i], diambilKepala[i]);
        kaki << tampilHeader_.bilaBerubah(kotakKaki[i], diambilKaki[i]);
    }
    for (const QVariant& v : kepala + kaki) {
        if (platform::jumlahKarakter(v.toString()) > core::kTextLimit) {
            platform::messages().show(kHeaderTerlaluPanjang, kStyleCritical, QString());
            return;
        }
    }
    if (!headerDibaca_)
        return; // the lines were not read: nothing is written over them
    stores::HasilUbah hasil = stores::HasilUbah::Berubah; // set by the write
    // The row and its lines are written together: a failed save leaves no row behind. Only
    // over the lines this window read (or saved last).
    if (const auto gagal = core::tulisAtauBeritahuSibuk(this, "FrmPengaturan.simpanHeader", [&] {
            hasil = stores::pengaturan::simpanHeader(*headerDibaca_, kepala, kaki);
        })) {
        // A busy file is told already; the boxes keep what was typed.
        if (!gagal->diberitahu)
            platform::messages().show(
                core::pesanGagalTulis(kHeaderGagal, *gagal,
                                      stores::namaIsianPengaturan(stores::BarisPengaturan::Header)),
                kStyleCritical, QString());
        return;
    }
    if (hasil != stores::HasilUbah::Berhasil) {
        platform::messages().show(stores::pesanBerubah(QStringLiteral("Pengaturan Header, Footer struk nota ini"),
                                                       hasil.kolomBerubah,
                                                       stores::namaIsianPengaturan(stores::BarisPengaturan::Header)),
                                  kStyleCritical, QString());
        return;
    }
    // The boxes show the row as stored now: the lines written, and every other line as it is
    // stored, also one another desk saved meanwhile; the next save writes over these.
    const stores::pengaturan::Header disimpan = stores::pengaturan::headerTersimpan(hasil);
    headerDibaca_ = disimpan;
    for (int i = 0; i < 3; ++i) {
        tampilHeader_.tampilkanTersimpan(kotakKepala[i], diambilKepala[i], disimpan.nilai[i]);
        tampilHeader_.tampilkanTersimpan(kotakKaki[i], diambilKaki[i], disimpan.kaki[i]);
    }
    platform::messages().show(kHeaderBerhasil, platform::StyleInformation, QString());
}

// ---- the window's buttons ------------------------------------------------------------------

void FrmPengaturan::keluar()
{
    if (tertutup_)
        return;
    tertutup_ = true;
    shell::tutupModul(this);
}

void FrmPengaturan::pilihLokasiDatabase()
{
    platform::messages().show(QStringLiteral("    Apakah Anda yakin akan menentukan lokasi database ?        "),
                              platform::StyleQuestionYesNo, QStringLiteral("Konfirmasi"), [](int jawab) {
                                  if (jawab != platform::AnswerYes)
                                      return;
                                  // The dialog's loading closes the main window, this window with it.
                                  if (core::identitas.isMySql())
                                      setup::tampilkanFrmLokasiServer();
                                  else
                                      setup::FrmLokasiDatabase::tampilkan();
                              });
}

void FrmPengaturan::manageDatabase()
{
    platform::messages().show(
        QStringLiteral("Masuk ke manage database ? Untuk melanjutkan klik Yes !   "),
        platform::StyleExclamationYesNoDefaultNo, QStringLiteral("Peringatan"), [](int jawab) {
            if (jawab != platform::AnswerYes)
                return;
            platform::messages().show(
                QStringLiteral("Klik YES untuk melanjutkan masuk ke manage database, klik NO untuk membatalkan "),
                kStyleYesNoDefaultNo, QString(), [](int jawab2) {
                    if (jawab2 != platform::AnswerYes)
                        return;
                    shell::TampilkanDialog(new setup::FrmPengaturanDBHapus(shell::FrmUtama::instance()));
                });
        });
}

void FrmPengaturan::gantiWallpaper()
{
    platform::FileDialogs::OpenRequest req;
    req.filter = QStringLiteral("File Gambar JPG (*.jpg)|*.jpg");
    platform::fileDialogs().open(req, [](const QString& fileName, bool accepted) {
        if (!accepted || fileName.trimmed().isEmpty())
            return;
        shell::gantiFileWallpaper(fileName);
        // The home screen comes to the front and loads the file, whatever the copy gave.
        shell::tampilkanMuka();
        if (shell::FrmUtama* u = shell::FrmUtama::instance())
            u->muka()->AturBackground();
    });
}

void pasangPengaturan()
{
    shell::daftarkanModul(QStringLiteral("pengaturan"), [] { return new FrmPengaturan; });
}

} // namespace kliniva::settings
