#include "catalogues/aakataloginput.h"

#include "controls/colors.h"
#include "controls/tata.h"
#include "controls/tombolkilau.h"
#include "core/angka.h"
#include "core/connection.h"
#include "core/routines.h"
#include "listwindow/simpanmaster.h"
#include "listwindow/pengamatkunci.h"
#include "platform/jalankandiam.h"
#include "platform/services.h"
#include "shell/aaaatheme.h"
#include "desktop/jendela.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>

namespace kliniva::catalogues {

using controls::px;

namespace {

QString teksMultibaris(const QPlainTextEdit* box)
{
    // The box keeps line breaks as LF; the row keeps them as typed on the desktop.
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

} // namespace

AaKatalogInput::AaKatalogInput(const Katalog& k, listwindow::JendelaMaster* daftar)
    : listwindow::DialogEntriMaster(daftar)
    , k_(k)
{
    setObjectName(k.namaInput);
    platform::aturJudul(this, QString());
    setAttribute(Qt::WA_DeleteOnClose);

    const bool dx = k.diagnosis();
    // Left edge of the fields, and where the labels stand.
    const int kiri = dx ? 1320 : 1200;
    const int kiriLabel = dx ? 240 : 300;
    setFixedSize(px(dx ? 8190 : 8085), px(dx ? 5235 : 3360));

    const QFont labelFont = controls::huruf("Arial", 9.75);
    const QFont fieldFont = controls::huruf("MS Sans Serif", 9.75);
    auto label = [&](const char* nama, const QString& teks, int top) {
        auto* l = new QLabel(teks, this);
        l->setObjectName(QString::fromLatin1(nama));
        l->setFont(labelFont);
        l->setStyleSheet(QStringLiteral("background: transparent;"));
        l->move(px(kiriLabel), px(top));
        l->adjustSize();
        return l;
    };
    auto line = [&](const char* nama, int top) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nama));
        e->setFont(fieldFont);
        e->setMaxLength(core::kTextLimit);
        e->setGeometry(px(kiri), px(top), px(1920), px(360));
        return e;
    };
    auto multi = [&](const char* nama, int top) {
        auto* e = new QPlainTextEdit(this);
        e->setObjectName(QString::fromLatin1(nama));
        e->setFont(fieldFont);
        e->setGeometry(px(kiri), px(top), px(6600), px(1035));
        return e;
    };

    if (dx) {
        label("Label8", QStringLiteral("Kode"), 360);
        TxtKode = line("TxtKode", 360);
        label("Label1", QStringLiteral("Nama"), 840);
        TxtNama = multi("TxtNama", 840);
        label("Label2", QStringLiteral("Keterangan"), 1920);
        TxtKeterangan = multi("TxtKeterangan", 1920);
        label("Label3", QStringLiteral("Kategori"), 3120);
        TxtKategori = new QComboBox(this);
        TxtKategori->setObjectName(QStringLiteral("TxtKategori"));
        TxtKategori->setFont(fieldFont);
        TxtKategori->setEditable(true);
        TxtKategori->setInsertPolicy(QComboBox::NoInsert);
        TxtKategori->lineEdit()->setMaxLength(core::kTextLimit);
        TxtKategori->setGeometry(px(kiri), px(3120), px(1935), px(315));
        label("Label4", QStringLiteral("Biaya"), 3600);
        TxtBiaya = line("TxtBiaya", 3600);
        garis_[0] = 4200;
        garis_[1] = 4800;
        garisKanan_ = 7920;
    } else {
        label("Label8", QStringLiteral("Kode"), 240);
        TxtKode = line("TxtKode", 240);
        label("Label1", QStringLiteral("Deskripsi"), 720);
        TxtNama = multi("TxtNama", 720);
        label("Label2", QStringLiteral("Biaya"), 1920);
        TxtBiaya = line("TxtBiaya", 1920);
        garis_[0] = 2520;
        garis_[1] = 3120;
        garisKanan_ = 7800;
    }
    TxtKode->setFont(controls::huruf("MS Sans Serif", 9.75, true));

    const int atasTombol = dx ? 4320 : 2640;
    auto tombol = [&](const char* nama, const QString& teks, int left) {
        auto* b = new controls::TombolKilau(teks, this);
        b->setObjectName(QString::fromLatin1(nama));
        b->setFont(controls::huruf("Tahoma", 9));
        b->setGeometry(px(left), px(atasTombol), px(1215), px(375));
        if (!dx) {
            b->setColorButtonHover(controls::rgbNumber(144, 192, 255));
            b->setColorButtonUp(controls::rgbNumber(80, 153, 233));
            b->setColorButtonDown(controls::rgbNumber(80, 153, 233));
            b->setColorBright(controls::rgbNumber(176, 237, 255));
            b->setBorderBrightness(0);
            b->setColorScheme(0);
        }
        return b;
    };
    CmdSimpanEdit = tombol("CmdSimpanEdit", QStringLiteral("&Simpan"), kiri);
    CmdSimpan = tombol("CmdSimpan", QStringLiteral("&Simpan"), kiri);
    CmdKeluar = tombol("CmdKeluar", QStringLiteral("&Keluar"), 6480);
    connect(CmdSimpan, &controls::TombolKilau::Click, this, [this] { simpanTambah(); });
    connect(CmdSimpanEdit, &controls::TombolKilau::Click, this, [this] { simpanEdit(); });
    connect(CmdKeluar, &controls::TombolKilau::Click, this, [this] { close(); });

    new listwindow::PengamatKunci(this, [this](int huruf) { return tekanKunci(huruf); });

    QList<QWidget*> urutan{TxtKode, TxtNama};
    if (dx)
        urutan << TxtKeterangan << TxtKategori;
    urutan << TxtBiaya << CmdSimpanEdit << CmdSimpan << CmdKeluar;
    for (int i = 1; i < urutan.size(); ++i)
        setTabOrder(urutan.at(i - 1), urutan.at(i));

    // Loading.
    // Surfaces as a failed write at the next save.
    platform::jalankanDiam("AaKatalogInput.AaKatalogInput", [&] { core::BukaKoneksi(); });
    if (dx)
        TampilkanKategori();
    shell::TerapkanTemaForm(this, shell::JenisTema::Input);
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    TxtKode->setFocus();
}

void AaKatalogInput::TampilkanKategori()
{
    if (!TxtKategori)
        return;
    const QString teks = TxtKategori->currentText();
    TxtKategori->clear();
    QStringList kategori;
    // The box keeps no entries.
    platform::jalankanDiam("AaKatalogInput.TampilkanKategori", [&] { kategori = stores::katalog::kategori(); });
    TxtKategori->addItems(kategori);
    TxtKategori->setCurrentIndex(-1);
    TxtKategori->setEditText(teks);
}

void AaKatalogInput::isiDariRecord(const stores::katalog::Baris& entri)
{
    auto isi = [](const QVariant& v, auto&& ke) {
        if (v.isValid() && !v.isNull())
            ke(v);
    };
    isi(entri.kode, [this](const QVariant& v) { TxtKode->setText(v.toString()); });
    isi(entri.nama, [this](const QVariant& v) { isiMultibaris(TxtNama, v.toString()); });
    if (TxtKeterangan)
        isi(entri.keterangan, [this](const QVariant& v) { isiMultibaris(TxtKeterangan, v.toString()); });
    isi(entri.biaya, [this](const QVariant& v) { TxtBiaya->setText(core::selBiaya(v)); });
    if (TxtKategori)
        isi(entri.kategori, [this](const QVariant& v) { TxtKategori->setEditText(v.toString()); });
}

bool AaKatalogInput::periksaIsian()
{
    auto tolak = [](const QString& pesan, QWidget* fokus) {
        QPointer<QWidget> f(fokus);
        platform::messages().show(pesan, platform::StyleOkOnly, QString(), [f](int) {
            if (f)
                f->setFocus();
        });
        if (f)
            f->setFocus();
        return false;
    };
    if (core::buangBlank(TxtKode->text()).isEmpty())
        return tolak(QStringLiteral("     Kode harus diisi    "), TxtKode);
    if (core::buangBlank(TxtNama->toPlainText()).isEmpty())
        return tolak(QStringLiteral("     Deskripsi harus diisi    "), TxtNama);
    return true;
}

stores::katalog::Baris AaKatalogInput::isian() const
{
    stores::katalog::Baris b;
    b.kode = core::buangBlank(TxtKode->text());
    b.nama = teksMultibaris(TxtNama);
    if (TxtKeterangan)
        b.keterangan = teksMultibaris(TxtKeterangan);
    b.biaya = core::teksBiaya(TxtBiaya->text());
    if (TxtKategori)
        b.kategori = TxtKategori->currentText();
    return b;
}

void AaKatalogInput::simpanTambah()
{
    if (selesai_ || !periksaIsian())
        return;
    try {
        stores::katalog::tambah(k_.jenis, isian());
    } catch (const core::DatabaseError& e) {
        laporGagal(&e, false);
        return;
    } catch (...) {
        laporGagal(nullptr, false);
        return;
    }
    berhasil();
}

void AaKatalogInput::simpanEdit()
{
    if (selesai_ || !periksaIsian())
        return;
    try {
        if (stores::katalog::ubah(k_.jenis, kunci_, isian()) == stores::katalog::HasilUbah::TidakDitemukan) {
            laporGagal(nullptr, true);
            return;
        }
    } catch (const core::DatabaseError& e) {
        laporGagal(&e, false);
        return;
    } catch (...) {
        laporGagal(nullptr, false);
        return;
    }
    berhasil();
}

void AaKatalogInput::laporGagal(const core::DatabaseError* e, bool tidakDitemukan)
{
    if (tidakDitemukan)
        listwindow::tampilkanGagalSimpan(
            QStringLiteral("Data yang diedit tidak ditemukan lagi (sudah dihapus atau kodenya diubah)."));
    else
        listwindow::tampilkanGagalSimpan(listwindow::pesanGagalSimpan(e));
}

void AaKatalogInput::paintEvent(QPaintEvent* e)
{
    QWidget::paintEvent(e);
    QPainter p(this);
    p.setPen(QPen(QColor(255, 0, 0), 2));
    for (int y : garis_)
        p.drawLine(px(240), px(y), px(garisKanan_), px(y));
}

} // namespace kliniva::catalogues
