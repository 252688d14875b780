#include "records/aarminput.h"

#include "controls/colors.h"
#include "controls/tata.h"
#include "controls/tombolkilau.h"
#include "core/angka.h"
#include "core/connection.h"
#include "core/globals.h"
#include "core/routines.h"
#include "listwindow/jendelamaster.h"
#include "listwindow/pengamatkunci.h"
#include "platform/jalankandiam.h"
#include "platform/services.h"
#include "shell/aaaatheme.h"
#include "visits/cctransaksigambar.h"
#include "desktop/jendela.h"

#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>

namespace kliniva::records {

namespace {

using controls::px;

QString teksMultibaris(const QPlainTextEdit* box)
{
    // The box keeps line breaks as LF; the record keeps them as typed on the desktop.
    QString t = box->toPlainText();
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void isiMultibaris(QPlainTextEdit* box, const QString& t)
{
    QString s = t;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box->setPlainText(s);
}

constexpr int kGarisAtas = 7320;
constexpr int kGarisBawah = 7920;

} // namespace

QString pesanGagalSimpanRM(const core::DatabaseError* e)
{
    if (e && e->isDuplicateKey())
        return QStringLiteral("Data dengan faktur/kode transaksi yang sama sudah ada dalam daftar!");
    return QStringLiteral("Data gagal disimpan: ") + (e ? e->message() : QStringLiteral("kesalahan tidak dikenal"));
}

AaRMInput::AaRMInput(listwindow::JendelaMaster* daftar)
    : listwindow::DialogEntriMaster(daftar)
{
    setObjectName(QStringLiteral("AaRMInput"));
    platform::aturJudul(this, QString());
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(px(8400), px(7800));

    const QFont labelFont = controls::huruf("Arial", 9.75);
    auto label = [&](const QString& teks, int left, int top) {
        auto* l = new QLabel(teks, this);
        l->setFont(labelFont);
        l->setStyleSheet(QStringLiteral("background: transparent;"));
        l->move(px(left), px(top));
        l->adjustSize();
        return l;
    };
    auto line = [&](const char* nama, int left, int top, int width) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nama));
        e->setFont(controls::huruf("MS Sans Serif", 9.75, true));
        e->setMaxLength(core::kTextLimit);
        e->setGeometry(px(left), px(top), px(width), px(300));
        return e;
    };
    auto multi = [&](const char* nama, int left, int top) {
        auto* e = new QPlainTextEdit(this);
        e->setObjectName(QString::fromLatin1(nama));
        e->setFont(controls::huruf("MS Sans Serif", 9.75));
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        e->setGeometry(px(left), px(top), px(5040), px(675));
        return e;
    };

    label(QStringLiteral("Tanggal"), 120, 120);
    TxtTanggal = new QDateEdit(this);
    TxtTanggal->setObjectName(QStringLiteral("TxtTanggal"));
    TxtTanggal->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    TxtTanggal->setCalendarPopup(true);
    TxtTanggal->setDateRange(QDate(1601, 1, 1), QDate(9999, 12, 31));
    TxtTanggal->setDate(platform::clock().now().date());
    TxtTanggal->setGeometry(px(2040), px(120), px(2055), px(375));
    auto* petunjuk = new QLabel(QStringLiteral("Klik pada kotak foto untuk menampilkan foto"), this);
    petunjuk->setFont(controls::huruf("Arial", 8.25, false, true));
    petunjuk->setStyleSheet(QStringLiteral("color: rgb(128, 128, 255); background: transparent;"));
    petunjuk->move(px(5040), px(120));
    petunjuk->adjustSize();

    label(QStringLiteral("No Transaksi"), 120, 600);
    TxtFaktur = line("TxtFaktur", 2040, 600, 3480);
    label(QStringLiteral("No RM Pasien"), 120, 960);
    TxtPasienKode = line("TxtPasienKode", 2040, 960, 3480);
    label(QStringLiteral("Nama Pasien"), 120, 1320);
    TxtPasienNama = line("TxtPasienNama", 2040, 1320, 3480);
    label(QStringLiteral("Anamnesa/ Keluhan"), 120, 1680);
    TxtAnamnesaNama = multi("TxtAnamnesaNama", 2040, 1680);
    label(QStringLiteral("Pemeriksaan Fisik"), 120, 2400);
    TxtPemeriksaanFisikNama = multi("TxtPemeriksaanFisikNama", 2040, 2400);
    label(QStringLiteral("Diagnosis/Masalah"), 120, 3120);
    TxtDiagnosisNama = multi("TxtDiagnosisNama", 2040, 3120);
    label(QStringLiteral("Tindakan/Pengobatan"), 120, 3840);
    TxtTindakanNama = multi("TxtTindakanNama", 2040, 3840);
    label(QStringLiteral("Layanan Tambahan"), 120, 4560);
    TxtLayananTambahanNama = multi("TxtLayananTambahanNama", 2040, 4560);
    label(QStringLiteral("Catatan Tambahan"), 120, 5280);
    TxtCatatan = multi("TxtCatatan", 2040, 5280);

    const int atasBiaya[] = {2520, 3240, 3960, 4680};
    for (int atas : atasBiaya)
        label(QStringLiteral("Biaya"), 7200, atas);
    TxtPemeriksaanFisikBiaya = line("TxtPemeriksaanFisikBiaya", 7200, 2760, 1080);
    TxtDiagnosisBiaya = line("TxtDiagnosisBiaya", 7200, 3480, 1080);
    TxtTindakanBiaya = line("TxtTindakanBiaya", 7200, 4200, 1080);
    TxtLayananTambahanBiaya = line("TxtLayananTambahanBiaya", 7200, 4920, 1080);
    label(QStringLiteral("TotalBiaya"), 7200, 6480);
    TxtTotalBiaya = line("TxtTotalBiaya", 7200, 6720, 1080);

    // Beyond the right edge of the dialog: carries the stored Keterangan through an edit.
    label(QStringLiteral("Keterangan"), 9480, 1320);
    TxtKeterangan = multi("TxtKeterangan", 11160, 1320);
    TxtKeterangan->setFocusPolicy(Qt::NoFocus);

    auto tombol = [&](const char* nama, const QString& teks, int left, int top, int width, int height) {
        auto* b = new controls::TombolKilau(teks, this);
        b->setObjectName(QString::fromLatin1(nama));
        b->setGeometry(px(left), px(top), px(width), px(height));
        b->setColorButtonUp(controls::rgbNumber(80, 153, 233));
        b->setColorButtonDown(controls::rgbNumber(80, 153, 233));
        b->setColorButtonHover(controls::rgbNumber(144, 192, 255));
        b->setColorBright(controls::rgbNumber(176, 237, 255));
        b->setBorderBrightness(0);
        return b;
    };
    const int kiriFoto[] = {2040, 3000, 3960, 4920};
    for (int i = 0; i < 4; ++i) {
        img_[i] = new visits::GambarMini(this);
        img_[i]->setObjectName(QStringLiteral("ImgFoto%1").arg(i + 1));
        img_[i]->setGeometry(px(kiriFoto[i]), px(6000), px(735), px(735));
        cmdFoto_[i] = tombol(QStringLiteral("CmdFoto%1").arg(i + 1).toLatin1().constData(),
                             QStringLiteral("Foto %1").arg(i + 1), kiriFoto[i], 6840, 735, 255);
        cmdFoto_[i]->setButtonStyle(1);
        cmdFoto_[i]->setForeColor(controls::rgbNumber(142, 176, 218));
        cmdFoto_[i]->setFont(controls::huruf("Tahoma", 8.25));
        slot_[i] = new visits::SlotFoto(i + 1, cmdFoto_[i], img_[i], this);
    }

    CmdSimpan = tombol("CmdSimpan", QStringLiteral("&Simpan"), 2040, 7440, 1215, 375);
    CmdSimpanEdit = tombol("CmdSimpanEdit", QStringLiteral("&Simpan"), 2040, 7440, 1215, 375);
    CmdKeluar = tombol("CmdKeluar", QStringLiteral("&Keluar"), 5760, 7440, 1215, 375);
    for (auto* b : {CmdSimpan, CmdSimpanEdit, CmdKeluar})
        b->setFont(controls::huruf("Tahoma", 9));
    connect(CmdSimpan, &controls::TombolKilau::Click, this, [this] { simpanTambah(); });
    connect(CmdSimpanEdit, &controls::TombolKilau::Click, this, [this] { simpanEdit(); });
    connect(CmdKeluar, &controls::TombolKilau::Click, this, [this] { close(); });

    new listwindow::PengamatKunci(this, [this](int huruf) { return tekanKunci(huruf); });

    setTabOrder(TxtTanggal, TxtFaktur);
    setTabOrder(TxtFaktur, TxtPasienKode);
    setTabOrder(TxtPasienKode, TxtPasienNama);
    setTabOrder(TxtPasienNama, TxtAnamnesaNama);
    setTabOrder(TxtAnamnesaNama, TxtPemeriksaanFisikNama);
    setTabOrder(TxtPemeriksaanFisikNama, TxtPemeriksaanFisikBiaya);
    setTabOrder(TxtPemeriksaanFisikBiaya, TxtDiagnosisNama);
    setTabOrder(TxtDiagnosisNama, TxtDiagnosisBiaya);
    setTabOrder(TxtDiagnosisBiaya, TxtTindakanNama);
    setTabOrder(TxtTindakanNama, TxtTindakanBiaya);
    setTabOrder(TxtTindakanBiaya, TxtLayananTambahanNama);
    setTabOrder(TxtLayananTambahanNama, TxtLayananTambahanBiaya);
    setTabOrder(TxtLayananTambahanBiaya, TxtCatatan);
    setTabOrder(TxtCatatan, TxtTotalBiaya);

    // Loading.
    // The saves then fail and say why.
    platform::jalankanDiam("AaRMInput.AaRMInput", [&] { core::BukaKoneksi(); });
    shell::TerapkanTemaForm(this, shell::JenisTema::Input);
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    TxtFaktur->setFocus();
    modeTambah();
}

void AaRMInput::isiDariRecord(const stores::kunjungan::Baris& r)
{
    auto ada = [](const QVariant& nilai, QVariant& v) {
        v = nilai;
        return v.isValid() && !v.isNull();
    };
    QVariant v;
    auto teks = [&](const QVariant& kolom, QLineEdit* e) {
        if (!ada(kolom, v))
            return;
        // A longer stored text (an imported row) is taken whole, so an edit does not cut it.
        const QString t = v.toString();
        if (t.size() > e->maxLength())
            e->setMaxLength(int(t.size()));
        e->setText(t);
    };
    auto memo = [&](const QVariant& kolom, QPlainTextEdit* e) {
        if (ada(kolom, v))
            isiMultibaris(e, v.toString());
    };
    teks(r.faktur, TxtFaktur);
    if (ada(r.tanggal, v)) {
        const QDateTime dt = core::fromDbDateTime(v);
        if (dt.isValid())
            TxtTanggal->setDate(dt.date());
    }
    teks(r.pasienKode, TxtPasienKode);
    teks(r.pasienNama, TxtPasienNama);
    memo(r.anamnesaNama, TxtAnamnesaNama);
    memo(r.pemeriksaanFisikNama, TxtPemeriksaanFisikNama);
    teks(r.pemeriksaanFisikBiaya, TxtPemeriksaanFisikBiaya);
    memo(r.diagnosisNama, TxtDiagnosisNama);
    teks(r.diagnosisBiaya, TxtDiagnosisBiaya);
    memo(r.tindakanNama, TxtTindakanNama);
    teks(r.tindakanBiaya, TxtTindakanBiaya);
    memo(r.layananTambahanNama, TxtLayananTambahanNama);
    teks(r.layananTambahanBiaya, TxtLayananTambahanBiaya);
    memo(r.catatan, TxtCatatan);
    teks(r.totalBiaya, TxtTotalBiaya);
    memo(r.keterangan, TxtKeterangan);
    // The stored pictures are shown; the buffers stay empty, so a save keeps them.
    for (int i = 0; i < 4; ++i) {
        if (!ada(r.foto[size_t(i)], v))
            continue;
        QImage g;
        if (g.loadFromData(v.toByteArray()))
            img_[i]->aturGambar(g);
    }
}

stores::kunjungan::Baris AaRMInput::isian() const
{
    stores::kunjungan::Baris r;
    r.faktur = core::buangBlank(TxtFaktur->text());
    r.tanggal = platform::clock().now().date();
    r.pasienKode = TxtPasienKode->text();
    r.pasienNama = TxtPasienNama->text();
    r.anamnesaNama = teksMultibaris(TxtAnamnesaNama);
    r.pemeriksaanFisikNama = teksMultibaris(TxtPemeriksaanFisikNama);
    r.pemeriksaanFisikBiaya = core::teksBiaya(TxtPemeriksaanFisikBiaya->text());
    r.diagnosisNama = teksMultibaris(TxtDiagnosisNama);
    r.diagnosisBiaya = core::teksBiaya(TxtDiagnosisBiaya->text());
    r.tindakanNama = teksMultibaris(TxtTindakanNama);
    r.tindakanBiaya = core::teksBiaya(TxtTindakanBiaya->text());
    r.layananTambahanNama = teksMultibaris(TxtLayananTambahanNama);
    r.layananTambahanBiaya = core::teksBiaya(TxtLayananTambahanBiaya->text());
    r.catatan = teksMultibaris(TxtCatatan);
    r.totalBiaya = core::teksBiaya(TxtTotalBiaya->text());
    r.keterangan = teksMultibaris(TxtKeterangan);
    // Only a picture chosen in this opening is written; the others stay as stored.
    for (int i = 0; i < 4; ++i)
        if (!slot_[i]->data().isEmpty())
            r.foto[size_t(i)] = slot_[i]->data();
    return r;
}

void AaRMInput::simpanTambah()
{
    if (selesai_)
        return;
    if (core::buangBlank(TxtFaktur->text()).isEmpty()) {
        QPointer<QWidget> f(TxtFaktur);
        platform::messages().show(QStringLiteral("     Kode transaksi harus diisi    "), platform::StyleOkOnly, QString(),
                                  [f](int) {
                                      if (f)
                                          f->setFocus();
                                  });
        if (f)
            f->setFocus();
        return;
    }
    try {
        stores::kunjungan::tambah(isian());
    } catch (const core::DatabaseError& e) {
        laporGagal(&e);
        return;
    } catch (...) {
        laporGagal(nullptr);
        return;
    }
    berhasil();
}

void AaRMInput::simpanEdit()
{
    if (selesai_)
        return;
    try {
        if (stores::kunjungan::ubah(kunci_, isian()) == stores::kunjungan::HasilUbah::TidakDitemukan) {
            laporGagal(nullptr, Gagal::TidakDitemukan);
            return;
        }
    } catch (const core::DatabaseError& e) {
        laporGagal(&e);
        return;
    } catch (...) {
        laporGagal(nullptr);
        return;
    }
    berhasil();
}

void AaRMInput::laporGagal(const core::DatabaseError* e, Gagal jenis)
{
    const QString pesan = jenis == Gagal::TidakDitemukan
        ? QStringLiteral("Data rekam medis yang diedit tidak ditemukan lagi (sudah dihapus atau nomornya diubah).")
        : pesanGagalSimpanRM(e);
    platform::messages().show(pesan, platform::StyleExclamation, QStringLiteral("Gagal"));
}

void AaRMInput::paintEvent(QPaintEvent* e)
{
    QWidget::paintEvent(e);
    QPainter p(this);
    p.setPen(QPen(QColor(255, 0, 0), 2));
    for (int y : {kGarisAtas, kGarisBawah})
        p.drawLine(px(120), px(y), px(8280), px(y));
}

} // namespace kliniva::records
