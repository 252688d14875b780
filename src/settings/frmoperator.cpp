#include "settings/frmoperator.h"

#include "controls/colors.h"
#include "controls/tata.h"
#include "controls/tombolkilau.h"
#include "core/database.h"
#include "platform/services.h"
#include "settings/frmpengaturan.h"
#include "shell/hakakses.h"
#include "shell/sandi.h"
#include "shell/aaaatheme.h"
#include "stores/pengguna.h"
#include "desktop/jendela.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>

namespace kliniva::settings {

namespace {

using controls::px;
using controls::huruf;

const QString kNamaKosongTambah = QStringLiteral("        Isikan nama operator      ");
const QString kSandiBedaTambah = QStringLiteral("    Password harus diketik 2 kali yang sama      ");
const QString kNamaKosongEdit = QStringLiteral("    Isikan nama operator   ");
const QString kSandiBedaEdit = QStringLiteral("   Password harus diketik 2 kali yang sama      ");
const QString kGagal =
    QStringLiteral("Nama operator yang sama sudah ada dalam daftar, coba dengan nama yang lain     ");
const QString kBerhasil = QStringLiteral("     Data operator baru berhasil disimpan        ");

constexpr int kStyleCritical = 16;

} // namespace

const std::vector<KotakHak>& kotakHak()
{
    // Window boxes are 2520 wide in the left and middle columns, 2880 in the right column
    // and for the three single boxes of the middle; the boxes under them 2145 and 2505.
    static const std::vector<KotakHak> k{
        {"Pasien", "Pasien", "Jendela Pasien", 240, 2400, 2520, 375, true},
        {"PasienA", "PasienA", "Tambah", 600, 2760, 2145, 255, false},
        {"PasienB", "PasienB", "Edit", 600, 3000, 2145, 255, false},
        {"PasienC", "PasienC", "Hapus", 600, 3240, 2145, 255, false},
        {"RM", "RM", "Data RM", 6120, 2880, 2880, 375, true},
        {"RMA", "RMA", "Tambah", 6480, 3240, 2505, 255, false},
        {"RMB", "RMB", "Edit", 6480, 3480, 2505, 255, false},
        {"RMC", "RMC", "Hapus", 6480, 3720, 2505, 255, false},
        {"PemeriksaanFisik", "PemeriksaanFisik", "PemeriksaanFisik", 240, 3600, 2520, 375, true},
        {"PemeriksaanFisikA", "PemeriksaanFisikA", "Tambah", 600, 3960, 2145, 255, false},
        {"PemeriksaanFisikB", "PemeriksaanFisikB", "Edit", 600, 4200, 2145, 255, false},
        {"PemeriksaanFisikC", "PemeriksaanFisikC", "Hapus", 600, 4440, 2145, 255, false},
        {"Diagnosis", "Diagnosis", "Diagnosis", 240, 4800, 2520, 375, true},
        {"DiagnosisA", "DiagnosisA", "Tambah", 600, 5160, 2145, 255, false},
        {"DiagnosisB", "DiagnosisB", "Edit", 600, 5400, 2145, 255, false},
        {"DiagnosisC", "DiagnosisC", "Hapus", 600, 5640, 2145, 255, false},
        {"Tindakan", "Tindakan", "Tindakan", 3000, 3600, 2520, 375, true},
        {"TindakanA", "TindakanA", "Tambah", 3360, 3960, 2145, 255, false},
        {"TindakanB", "TindakanB", "Edit", 3360, 4200, 2145, 255, false},
        {"TindakanC", "TindakanC", "Hapus", 3360, 4440, 2145, 255, false},
        {"LayananTambahan", "LayananTambahan", "LayananTambahan", 3000, 2400, 2520, 375, true},
        {"LayananTambahanA", "LayananTambahanA", "Tambah", 3360, 2760, 2145, 255, false},
        {"LayananTambahanB", "LayananTambahanB", "Edit", 3360, 3000, 2145, 255, false},
        {"LayananTambahanC", "LayananTambahanC", "Hapus", 3360, 3240, 2145, 255, false},
        {"Transaksi", "Transaksi", "Transaksi", 2880, 4800, 2880, 375, true},
        {"Registrasi", "Registrasi", "Registrasi", 2880, 5760, 2880, 375, true},
        {"LaporanTransaksi", "LaporanTransaksi", "LaporanTransaksi", 2880, 5280, 2880, 375, true},
        {"HistoryTransaksi", "HistoryTransaksi", "HistoryTransaksi", 6120, 2400, 2880, 375, true},
        {"Kas", "Kas", "Jendela KAS", 6120, 4080, 2880, 375, true},
        {"KasA", "KasA", "Pemasukan", 6480, 4440, 2505, 255, false},
        {"KasB", "KasB", "Pengeluaran", 6480, 4680, 2505, 255, false},
        {"KasC", "KasC", "Hapus", 6480, 4920, 2505, 255, false},
        {"psw", "Password", "Rubah Password", 6120, 5280, 2880, 375, true},
        {"Pengaturan", "Pengaturan", "Jendela Pengaturan", 6120, 5760, 2880, 375, true},
    };
    return k;
}

FrmOperator::FrmOperator(FrmPengaturan* daftar)
    : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint)
    , daftar_(daftar)
{
    setObjectName(QStringLiteral("FrmOperator"));
    platform::aturJudul(this, QString());
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(px(9330), px(7065));

    auto judul = [this](const QString& teks, int left, int top) {
        auto* l = new QLabel(teks, this);
        l->setFont(huruf("MS Sans Serif", 18, true));
        l->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255); background: transparent;"));
        l->move(px(left), px(top));
        l->adjustSize();
        return l;
    };
    judul(QStringLiteral("Data Operator"), 120, 0);
    judul(QStringLiteral("Hak Akses"), 120, 1920);

    const QFont fontBaris = huruf("MS Sans Serif", 12);
    auto baris = [&](const QString& teks, const char* nama, int top, bool sandi) {
        auto* l = new QLabel(teks, this);
        l->setFont(fontBaris);
        l->setStyleSheet(QStringLiteral("background: transparent;"));
        l->move(px(480), px(top));
        l->adjustSize();
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nama));
        e->setFont(fontBaris);
        e->setMaxLength(32767); // no limit of its own; the save refuses what the column cannot hold
        if (sandi)
            platform::aturKarakterSandi(e, QLatin1Char('*'));
        e->setGeometry(px(2880), px(top), px(4000), px(345));
        return e;
    };
    TxtNama = baris(QStringLiteral("Nama"), "TxtNama", 480, false);
    TxtPassword1 = baris(QStringLiteral("Password"), "TxtPassword1", 960, true);
    TxtPassword2 = baris(QStringLiteral("Ketik ulang password"), "TxtPassword2", 1440, true);

    const QFont fontKecil = font();
    for (const KotakHak& k : kotakHak()) {
        auto* c = new QCheckBox(QString::fromLatin1(k.teks), this);
        c->setObjectName(QString::fromLatin1(k.nama));
        c->setFont(k.jendela ? fontBaris : fontKecil);
        c->setAutoFillBackground(true);
        QPalette pal = c->palette();
        pal.setColor(QPalette::Window, QColor(192, 192, 255));
        c->setPalette(pal);
        c->setGeometry(px(k.left), px(k.top), px(k.width), px(k.height));
        kotak_.push_back(c);
    }

    auto tombol = [this](const char* nama, int left) {
        auto* b = new controls::TombolKilau(nama == std::string_view("CmdKeluar") ? QStringLiteral("Keluar")
                                                                                  : QStringLiteral("Simpan"),
                                            this);
        b->setObjectName(QString::fromLatin1(nama));
        b->setFont(huruf("Tahoma", 9));
        b->setColorButtonHover(controls::rgbNumber(144, 192, 255));
        b->setColorButtonUp(controls::rgbNumber(80, 153, 233));
        b->setColorButtonDown(controls::rgbNumber(80, 153, 233));
        b->setColorBright(controls::rgbNumber(176, 237, 255));
        b->setBorderBrightness(0);
        b->setColorScheme(0);
        b->setGeometry(px(left), px(6480), px(1095), px(375));
        return b;
    };
    CmdSimpan = tombol("CmdSimpan", 2760);
    CmdSimpanEdit = tombol("CmdSimpanEdit", 2640);
    CmdKeluar = tombol("CmdKeluar", 6240);
    connect(CmdSimpan, &controls::TombolKilau::Click, this, [this] { TambahUserBaruFresh(); });
    connect(CmdSimpanEdit, &controls::TombolKilau::Click, this, [this] { SimpanUserEdit(); });
    connect(CmdKeluar, &controls::TombolKilau::Click, this, [this] { close(); });

    // Loading: the dialog colour; nothing is read.
    shell::TerapkanTemaForm(this, shell::JenisTema::Input);
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    modeTambah();
}

void FrmOperator::paintEvent(QPaintEvent* e)
{
    QWidget::paintEvent(e);
    QPainter p(this);
    p.setPen(QPen(QColor(255, 0, 0), 2));
    p.drawLine(px(240), px(6360), px(9120), px(6360));
    p.drawLine(px(240), px(6960), px(9120), px(6960));
}

void FrmOperator::modeTambah()
{
    namaEdit_.clear();
    CmdSimpan->show();
    CmdSimpanEdit->hide();
}

void FrmOperator::modeEdit(const QString& nama)
{
    namaEdit_ = nama;
    CmdSimpan->hide();
    CmdSimpanEdit->show();
}

bool FrmOperator::modeEditAktif() const
{
    return !CmdSimpanEdit->isHidden();
}

QCheckBox* FrmOperator::kotak(const QString& kolom) const
{
    const auto& k = kotakHak();
    for (size_t i = 0; i < k.size(); ++i)
        if (kolom.compare(QLatin1String(k[i].kolom), Qt::CaseInsensitive) == 0)
            return kotak_[i];
    return nullptr;
}

void FrmOperator::centangDari(const QVariantMap& baris)
{
    // Boxes are only ticked here, never cleared: the dialog starts with none ticked.
    const auto& k = kotakHak();
    for (size_t i = 0; i < k.size(); ++i)
        if (shell::HakBenar(baris.value(QString::fromLatin1(k[i].kolom).toLower())))
            kotak_[i]->setCheckState(Qt::Checked);
}

QVariantMap FrmOperator::nilaiHak() const
{
    // Only the ticked state grants; a grey box counts as not ticked.
    QVariantMap v;
    const auto& k = kotakHak();
    for (size_t i = 0; i < k.size(); ++i)
        v.insert(QString::fromLatin1(k[i].kolom).toLower(),
                 kotak_[i]->checkState() == Qt::Checked ? shell::NilaiHakBenar() : shell::NilaiHakSalah());
    return v;
}

bool FrmOperator::periksa(const QString& pesanNama, const QString& pesanSandi)
{
    if (TxtNama->text().isEmpty()) {
        QPointer<QLineEdit> nama(TxtNama);
        platform::messages().show(pesanNama, platform::StyleOkOnly, QString(), [nama](int) {
            if (nama)
                nama->setFocus();
        });
        if (nama)
            nama->setFocus();
        return false;
    }
    if (TxtPassword1->text() != TxtPassword2->text()) {
        // The focus stays where it was.
        platform::messages().show(pesanSandi, platform::StyleOkOnly, QString());
        return false;
    }
    return true;
}

void FrmOperator::TambahUserBaruFresh()
{
    if (selesai_ || !periksa(kNamaKosongTambah, kSandiBedaTambah))
        return;
    // A name the column cannot hold is refused whole, never stored shortened.
    if (TxtNama->text().size() > core::kTextLimit) {
        gagal();
        return;
    }
    const std::optional<QString> sandi = shell::Encrypt(TxtPassword1->text());
    if (!sandi)
        return; // the failure is shown by Encrypt; nothing is written
    if (sandi->size() > core::kTextLimit) {
        gagal();
        return;
    }
    stores::pengguna::Baris baru;
    baru.nama = TxtNama->text();
    baru.password = *sandi;
    baru.hak = nilaiHak();
    try {
        stores::pengguna::tambah(baru);
    } catch (...) {
        gagal();
        return;
    }
    berhasil();
}

void FrmOperator::SimpanUserEdit()
{
    if (selesai_ || !periksa(kNamaKosongEdit, kSandiBedaEdit))
        return;
    if (TxtNama->text().size() > core::kTextLimit) {
        gagal();
        return;
    }
    // The stored password is a one-way hash: the boxes start empty, and left empty they
    // keep the stored password; typed twice the same, they replace it.
    std::optional<QString> sandi;
    if (!TxtPassword1->text().isEmpty()) {
        sandi = shell::Encrypt(TxtPassword1->text());
        if (!sandi)
            return;
        if (sandi->size() > core::kTextLimit) {
            gagal();
            return;
        }
    }
    stores::pengguna::Baris baru;
    baru.nama = TxtNama->text();
    if (sandi)
        baru.password = *sandi;
    baru.hak = nilaiHak();
    try {
        // The row that Edit loaded, found by its name as stored then.
        if (stores::pengguna::ubah(namaEdit_, baru) == stores::pengguna::HasilUbah::TidakDitemukan) {
            gagal();
            return;
        }
    } catch (...) {
        gagal();
        return;
    }
    berhasil();
}

void FrmOperator::gagal()
{
    platform::messages().show(kGagal, kStyleCritical, QString());
}

void FrmOperator::berhasil()
{
    selesai_ = true;
    QPointer<FrmOperator> self(this);
    QPointer<FrmPengaturan> daftar(daftar_);
    platform::messages().show(kBerhasil, platform::StyleInformation, QString(), [self, daftar](int) {
        if (daftar)
            daftar->IsiLV1();
        if (self)
            self->close();
    });
}

} // namespace kliniva::settings
