#include "records/aarminput.h"

#include "catalogues/katalog.h"
#include "controls/colors.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/globals.h"
#include "patients/jendelamaster.h"
#include "patients/tombolkunci.h"
#include "platform/services.h"
#include "shell/tema.h"
#include "visits/ccgambar.h"
#include "platform/jendela.h"

#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>

namespace kliniva::records {

namespace {

using patients::px;

QFont fontOf(const char* name, double size, bool bold = false, bool italic = false)
{
    QFont f{QString::fromLatin1(name)};
    f.setPointSizeF(size);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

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

// The columns that both saves write from the boxes, in this order.
const QStringList kKolomSimpan{
    QStringLiteral("Faktur"),          QStringLiteral("Tanggal"),
    QStringLiteral("PasienKode"),      QStringLiteral("PasienNama"),
    QStringLiteral("AnamnesaNama"),    QStringLiteral("PemeriksaanFisikNama"),
    QStringLiteral("PemeriksaanFisikBiaya"), QStringLiteral("DiagnosisNama"),
    QStringLiteral("DiagNosisBiaya"),  QStringLiteral("TindakanNama"),
    QStringLiteral("TindakanBiaya"),   QStringLiteral("LayananTambahanNama"),
    QStringLiteral("LayananTambahanBiaya"), QStringLiteral("Catatan"),
    QStringLiteral("TotalBiaya"),      QStringLiteral("Keterangan"),
};

constexpr int kGarisAtas = 7320;
constexpr int kGarisBawah = 7920;

} // namespace

QString pesanGagalSimpanRM(const core::DatabaseError* e)
{
    if (e && e->isDuplicateKey())
        return QStringLiteral("Data dengan faktur/kode transaksi yang sama sudah ada dalam daftar!");
    return QStringLiteral("Data gagal disimpan: ") + (e ? e->message() : QStringLiteral("kesalahan tidak dikenal"));
}

AaRMInput::AaRMInput(patients::JendelaMaster* daftar)
    : patients::DialogEntriMaster(daftar)
{
    setObjectName(QStringLiteral("AaRMInput"));
    platform::aturJudul(this, QString());
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(px(8400), px(7800));

    const QFont labelFont = fontOf("Arial", 9.75);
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
        e->setFont(fontOf("MS Sans Serif", 9.75, true));
        e->setMaxLength(core::kTextLimit);
        e->setGeometry(px(left), px(top), px(width), px(300));
        return e;
    };
    auto multi = [&](const char* nama, int left, int top) {
        auto* e = new QPlainTextEdit(this);
        e->setObjectName(QString::fromLatin1(nama));
        e->setFont(fontOf("MS Sans Serif", 9.75));
        e->setTabChangesFocus(true);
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
    petunjuk->setFont(fontOf("Arial", 8.25, false, true));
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
        cmdFoto_[i]->setFont(fontOf("Tahoma", 8.25));
        slot_[i] = new visits::SlotFoto(i + 1, cmdFoto_[i], img_[i], this);
    }

    CmdSimpan = tombol("CmdSimpan", QStringLiteral("&Simpan"), 2040, 7440, 1215, 375);
    CmdSimpanEdit = tombol("CmdSimpanEdit", QStringLiteral("&Simpan"), 2040, 7440, 1215, 375);
    CmdKeluar = tombol("CmdKeluar", QStringLiteral("&Keluar"), 5760, 7440, 1215, 375);
    for (auto* b : {CmdSimpan, CmdSimpanEdit, CmdKeluar})
        b->setFont(fontOf("Tahoma", 9));
    connect(CmdSimpan, &controls::TombolKilau::Click, this, [this] { simpanTambah(); });
    connect(CmdSimpanEdit, &controls::TombolKilau::Click, this, [this] { simpanEdit(); });
    connect(CmdKeluar, &controls::TombolKilau::Click, this, [this] { close(); });

    new patients::PengamatKunci(this, [this](int huruf) { return tekanKunci(huruf); });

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
    try {
        core::BukaKoneksi();
    } catch (...) {
        // The saves then fail and say why.
    }
    shell::TerapkanTemaForm(this, shell::JenisTema::Input);
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    TxtFaktur->setFocus();
    modeTambah();
}

void AaRMInput::isiDariRecord(const core::Rows& rows, int b)
{
    auto ada = [&](const char* kolom, QVariant& v) {
        v = rows.value(b, QString::fromLatin1(kolom));
        return v.isValid() && !v.isNull();
    };
    QVariant v;
    auto teks = [&](const char* kolom, QLineEdit* e) {
        if (!ada(kolom, v))
            return;
        // A longer stored text (an imported row) is taken whole, so an edit does not cut it.
        const QString t = v.toString();
        if (t.size() > e->maxLength())
            e->setMaxLength(int(t.size()));
        e->setText(t);
    };
    auto memo = [&](const char* kolom, QPlainTextEdit* e) {
        if (ada(kolom, v))
            isiMultibaris(e, v.toString());
    };
    teks("Faktur", TxtFaktur);
    if (ada("Tanggal", v)) {
        const QDateTime dt = core::fromDbDateTime(v);
        if (dt.isValid())
            TxtTanggal->setDate(dt.date());
    }
    teks("PasienKode", TxtPasienKode);
    teks("PasienNama", TxtPasienNama);
    memo("AnamnesaNama", TxtAnamnesaNama);
    memo("PemeriksaanFisikNama", TxtPemeriksaanFisikNama);
    teks("PemeriksaanFisikBiaya", TxtPemeriksaanFisikBiaya);
    memo("DiagnosisNama", TxtDiagnosisNama);
    teks("DiagNosisBiaya", TxtDiagnosisBiaya);
    memo("TindakanNama", TxtTindakanNama);
    teks("TindakanBiaya", TxtTindakanBiaya);
    memo("LayananTambahanNama", TxtLayananTambahanNama);
    teks("LayananTambahanBiaya", TxtLayananTambahanBiaya);
    memo("Catatan", TxtCatatan);
    teks("TotalBiaya", TxtTotalBiaya);
    memo("Keterangan", TxtKeterangan);
    // The stored pictures are shown; the buffers stay empty, so a save keeps them.
    for (int i = 0; i < 4; ++i) {
        if (!ada(QStringLiteral("Foto%1").arg(i + 1).toLatin1().constData(), v))
            continue;
        QImage g;
        if (g.loadFromData(v.toByteArray()))
            img_[i]->aturGambar(g);
    }
}

QVariantList AaRMInput::nilaiKolom(QStringList& kolom) const
{
    kolom = kKolomSimpan;
    QVariantList v{
        catalogues::buangBlank(TxtFaktur->text()),
        platform::clock().now().date(),
        TxtPasienKode->text(),
        TxtPasienNama->text(),
        teksMultibaris(TxtAnamnesaNama),
        teksMultibaris(TxtPemeriksaanFisikNama),
        catalogues::teksBiaya(TxtPemeriksaanFisikBiaya->text()),
        teksMultibaris(TxtDiagnosisNama),
        catalogues::teksBiaya(TxtDiagnosisBiaya->text()),
        teksMultibaris(TxtTindakanNama),
        catalogues::teksBiaya(TxtTindakanBiaya->text()),
        teksMultibaris(TxtLayananTambahanNama),
        catalogues::teksBiaya(TxtLayananTambahanBiaya->text()),
        teksMultibaris(TxtCatatan),
        catalogues::teksBiaya(TxtTotalBiaya->text()),
        teksMultibaris(TxtKeterangan),
    };
    for (int i = 0; i < 4; ++i) {
        if (slot_[i]->data().isEmpty())
            continue;
        kolom.append(QStringLiteral("Foto%1").arg(i + 1));
        v.append(slot_[i]->data());
    }
    return v;
}

void AaRMInput::simpanTambah()
{
    if (selesai_)
        return;
    if (catalogues::buangBlank(TxtFaktur->text()).isEmpty()) {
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
        QStringList kolom;
        const QVariantList v = nilaiKolom(kolom);
        QStringList tanda;
        for (int i = 0; i < kolom.size(); ++i)
            tanda.append(QStringLiteral("?"));
        core::TeksSQL = QStringLiteral("INSERT INTO TRANSAKSILAYANAN (%1) VALUES (%2)")
                            .arg(kolom.join(QStringLiteral(", ")), tanda.join(QStringLiteral(", ")));
        core::Koneksi().execute(core::TeksSQL, v);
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
        core::Database& db = core::Koneksi();
        core::Transaction tx(db);
        const QVariant ada = db.scalar(QStringLiteral("SELECT COUNT(*) FROM TRANSAKSILAYANAN WHERE Faktur = ?"), {kunci_});
        if (ada.toLongLong() == 0) {
            laporGagal(nullptr, Gagal::TidakDitemukan);
            return;
        }
        QStringList kolom;
        QVariantList v = nilaiKolom(kolom);
        for (QString& k : kolom)
            k += QStringLiteral(" = ?");
        core::TeksSQL =
            QStringLiteral("UPDATE TRANSAKSILAYANAN SET %1 WHERE Faktur = ?").arg(kolom.join(QStringLiteral(", ")));
        v.append(kunci_);
        db.execute(core::TeksSQL, v);
        tx.commit();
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
