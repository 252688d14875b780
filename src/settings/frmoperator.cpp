#include "settings/frmoperator.h"

#include "controls/nilaitampil.h"
#include "controls/penata.h"
#include "controls/tata.h"
#include "controls/tombolkilau.h"
#include "core/database.h"
#include "core/gagaltulis.h"
#include "desktop/jendela.h"
#include "platform/karakter.h"
#include "platform/services.h"
#include "settings/frmpengaturan.h"
#include "shell/dialog.h"
#include "shell/hakakses.h"
#include "shell/sandi.h"
#include "stores/daftar.h"
#include "stores/namaisian.h"
#include "stores/pengguna.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <algorithm>
#include <utility>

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

// A name the column cannot hold is refused whole, never stored shortened.
bool namaMuat(QLineEdit* nama)
{
    const int batas = stores::pengguna::batasNama();
    if (platform::jumlahKarakter(nama->text()) <= batas)
        return true;
    return shell::tolakIsian(QStringLiteral("Nama operator terlalu panjang: paling banyak %1 karakter.").arg(batas), nama);
}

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
    : QWidget(nullptr, platform::benderaDialog(Qt::Dialog) | Qt::MSWindowsFixedSizeDialogHint)
    , daftar_(daftar)
{
    setObjectName(QStringLiteral("FrmOperator"));
    platform::aturJudul(this, QString());
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(px(9330), px(7065));

    controls::Penata t(this);
    t.hurufLabel = huruf("MS Sans Serif", 18, true);
    t.label(QStringLiteral("Data Operator"), 120, 0, QColor(0, 0, 255));
    t.label(QStringLiteral("Hak Akses"), 120, 1920, QColor(0, 0, 255));

    // No limit of their own: the save refuses what the column cannot hold.
    const QFont fontBaris = huruf("MS Sans Serif", 12);
    t.hurufLabel = fontBaris;
    t.hurufIsian = fontBaris;
    t.label(QStringLiteral("Nama"), 480, 480);
    TxtNama = t.isian("TxtNama", 2880, 480, 4000, 345);
    t.label(QStringLiteral("Password"), 480, 960);
    TxtPassword1 = t.isian("TxtPassword1", 2880, 960, 4000, 345);
    t.label(QStringLiteral("Ketik ulang password"), 480, 1440);
    TxtPassword2 = t.isian("TxtPassword2", 2880, 1440, 4000, 345);
    for (QLineEdit* e : {TxtPassword1, TxtPassword2})
        platform::aturKarakterSandi(e, QLatin1Char('*'));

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
    // Tab goes through the boxes as they are seen: down each column, the left one first.
    // (The columns start at 240, 2880 and 6120 twips; their boxes under a window box are
    // indented.)
    const auto& hak = kotakHak();
    const auto kolomLayar = [](const KotakHak& k) { return k.left < 2880 ? 0 : k.left < 6120 ? 1 : 2; };
    std::vector<size_t> diLayar(hak.size());
    for (size_t i = 0; i < diLayar.size(); ++i)
        diLayar[i] = i;
    std::stable_sort(diLayar.begin(), diLayar.end(), [&](size_t a, size_t b) {
        return std::pair(kolomLayar(hak[a]), hak[a].top) < std::pair(kolomLayar(hak[b]), hak[b].top);
    });
    QWidget* sebelum = TxtPassword2;
    for (size_t i : diLayar) {
        setTabOrder(sebelum, kotak_[i]);
        sebelum = kotak_[i];
    }

    t.hurufTombol = huruf("Tahoma", 9);
    CmdSimpan = t.tombol("CmdSimpan", QStringLiteral("Simpan"), 2760, 6480, 1095, 375);
    CmdSimpanEdit = t.tombol("CmdSimpanEdit", QStringLiteral("Simpan"), 2640, 6480, 1095, 375);
    CmdKeluar = t.tombol("CmdKeluar", QStringLiteral("Keluar"), 6240, 6480, 1095, 375);
    connect(CmdSimpan, &controls::TombolKilau::Click, this, [this] { TambahUserBaruFresh(); });
    connect(CmdSimpanEdit, &controls::TombolKilau::Click, this, [this] { SimpanUserEdit(); });
    connect(CmdKeluar, &controls::TombolKilau::Click, this, [this] { close(); });

    // Loading: the dialog colour; nothing is read.
    shell::muatDialog(this, nullptr);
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
    asli_.reset();
    tampil_.lupakan();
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

void FrmOperator::isiDariRecord(const stores::pengguna::Baris& op)
{
    asli_ = op;
    TxtNama->setText(stores::teks(op.nama));
    // Passwords are stored as one-way hashes: the two boxes stay empty, and an empty pair
    // keeps the stored password when saved.
    centangDari(op.hak);
    tampil_.catatSemua(this);
}

QString FrmOperator::pesanTidakDitemukan()
{
    return QStringLiteral("Data operator yang diedit tidak ditemukan lagi (sudah dihapus atau namanya diubah).");
}

QVariantMap FrmOperator::nilaiHak() const
{
    // Only the ticked state grants; a grey box counts as not ticked. An edit writes only the
    // boxes the operator changed: every other right keeps what is stored.
    QVariantMap v;
    const auto& k = kotakHak();
    for (size_t i = 0; i < k.size(); ++i)
        if (tampil_.berubah(kotak_[i]))
            v.insert(QString::fromLatin1(k[i].kolom).toLower(),
                     kotak_[i]->checkState() == Qt::Checked ? shell::NilaiHakBenar() : shell::NilaiHakSalah());
    return v;
}

bool FrmOperator::periksa(const QString& pesanNama, const QString& pesanSandi)
{
    if (TxtNama->text().isEmpty())
        return shell::tolakIsian(pesanNama, TxtNama);
    if (TxtPassword1->text() != TxtPassword2->text()) {
        // The focus stays where it was.
        platform::messages().show(pesanSandi, platform::StyleOkOnly, QString());
        return false;
    }
    return true;
}

void FrmOperator::TambahUserBaruFresh()
{
    if (selesai_ || !periksa(kNamaKosongTambah, kSandiBedaTambah) || !namaMuat(TxtNama))
        return;
    const std::optional<QString> sandi = shell::Encrypt(TxtPassword1->text());
    if (!sandi)
        return; // the failure is shown by Encrypt; nothing is written
    if (platform::jumlahKarakter(*sandi) > core::kTextLimit) {
        gagal();
        return;
    }
    stores::pengguna::Baris baru;
    baru.nama = TxtNama->text();
    baru.password = *sandi;
    baru.hak = nilaiHak();
    if (const auto g = core::tulisAtauBeritahuSibuk(this, "FrmOperator.TambahUserBaruFresh",
                                                     [&] { stores::pengguna::tambah(baru); })) {
        laporGagal(*g);
        return;
    }
    berhasil();
}

void FrmOperator::SimpanUserEdit()
{
    // A name left as it was is not written, so a stored name is never refused for its length.
    if (selesai_ || !periksa(kNamaKosongEdit, kSandiBedaEdit) || (tampil_.berubah(TxtNama) && !namaMuat(TxtNama)))
        return;
    // The stored password is a one-way hash: the boxes start empty, and left empty they
    // keep the stored password; typed twice the same, they replace it.
    std::optional<QString> sandi;
    if (!TxtPassword1->text().isEmpty()) {
        sandi = shell::Encrypt(TxtPassword1->text());
        if (!sandi)
            return;
        if (platform::jumlahKarakter(*sandi) > core::kTextLimit) {
            gagal();
            return;
        }
    }
    // Only what the operator changed is written: the name when it was changed, the password
    // when one was typed, the rights whose boxes were changed.
    stores::pengguna::Baris baru;
    baru.nama = tampil_.bilaBerubah(TxtNama, TxtNama->text());
    if (sandi)
        baru.password = *sandi;
    baru.hak = nilaiHak();
    // The row that Edit loaded, found by its name as stored then, and written only while it
    // is still as Edit read it.
    stores::HasilUbah hasil = stores::HasilUbah::Berubah; // without the row read, nothing is written
    if (const auto g = core::tulisAtauBeritahuSibuk(this, "FrmOperator.SimpanUserEdit", [&] {
            if (asli_)
                hasil = stores::pengguna::ubah(namaEdit_, *asli_, baru);
        })) {
        laporGagal(*g);
        return;
    }
    if (hasil == stores::HasilUbah::TidakDitemukan) {
        platform::messages().show(pesanTidakDitemukan(), kStyleCritical, QString());
        return;
    }
    if (hasil == stores::HasilUbah::Berubah) {
        platform::messages().show(
            stores::pesanBerubah(QStringLiteral("Data operator ini"), hasil.kolomBerubah, stores::namaIsianPengguna()),
            kStyleCritical, QString());
        return;
    }
    berhasil();
}

void FrmOperator::gagal()
{
    platform::messages().show(kGagal, kStyleCritical, QString());
}

void FrmOperator::laporGagal(const core::GagalTulis& g)
{
    if (g.diberitahu)
        return;
    if (g.duplikat()) {
        gagal();
        return;
    }
    platform::messages().show(core::alasanTulis(g, stores::namaIsianPengguna()), kStyleCritical, QString());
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
