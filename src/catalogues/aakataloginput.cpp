/*
 * Builds the entry and edit dialog of a catalogue. A diagnosis catalogue gets extra note and
 * category fields in a taller layout, and the other catalogues share one shorter layout. The add
 * button calls simpanTambah and the edit button calls simpanEdit. Each validates the fields and
 * then hands a write to jalankanSimpan, and laporGagal turns the failure kind into a message. For
 * an edit, isiDariRecord keeps the entry as read in asli_, and isian sends every field through
 * nilaiSimpan, so ubah receives both the read entry and the new values.
 */
#include "catalogues/aakataloginput.h"

#include "controls/nilaitampil.h"
#include "controls/penata.h"
#include "controls/tata.h"
#include "controls/tombolkilau.h"
#include "core/angka.h"
#include "core/gagalbaca.h"
#include "core/routines.h"
#include "desktop/jendela.h"
#include "listwindow/pengamatkunci.h"
#include "listwindow/simpanmaster.h"
#include "platform/services.h"
#include "shell/dialog.h"
#include "stores/namaisian.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

namespace kliniva::catalogues {

using controls::px;
using listwindow::isiMultibaris;
using listwindow::teksMultibaris;

AaKatalogInput::AaKatalogInput(const Katalog& k, listwindow::JendelaMaster* daftar)
    : listwindow::DialogEntriMaster(daftar)
    , k_(k)
{
    setObjectName(k.namaInput);
    platform::aturJudul(this, QString());
    setAttribute(Qt::WA_DeleteOnClose);

    // dx picks the diagnosis layout. Every position, size and line height below depends on it,
    // given in twips and converted by px.
    const bool dx = k.diagnosis();
    // Left edge of the fields, and where the labels stand.
    const int kiri = dx ? 1320 : 1200;
    const int kiriLabel = dx ? 240 : 300;
    // For example, the diagnosis dialog is 8190 by 5235 twips and the other catalogues' dialog is
    // 8085 by 3360.
    setFixedSize(px(dx ? 8190 : 8085), px(dx ? 5235 : 3360));

    controls::Penata t(this);
    t.hurufLabel = controls::huruf("Arial", 9.75);
    t.hurufIsian = controls::huruf("MS Sans Serif", 9.75);
    t.hurufTombol = controls::huruf("Tahoma", 9);
    t.batasTeks = core::kTextLimit;
    // The boxes of several lines show their scroll bars when needed.
    if (dx) {
        t.label(QStringLiteral("Kode"), kiriLabel, 360)->setObjectName(QStringLiteral("Label8"));
        TxtKode = t.isian("TxtKode", kiri, 360, 1920, 360);
        t.label(QStringLiteral("Nama"), kiriLabel, 840)->setObjectName(QStringLiteral("Label1"));
        TxtNama = t.isianPanjang("TxtNama", kiri, 840, 6600, 1035, true);
        t.label(QStringLiteral("Keterangan"), kiriLabel, 1920)->setObjectName(QStringLiteral("Label2"));
        TxtKeterangan = t.isianPanjang("TxtKeterangan", kiri, 1920, 6600, 1035, true);
        t.label(QStringLiteral("Kategori"), kiriLabel, 3120)->setObjectName(QStringLiteral("Label3"));
        TxtKategori = t.pilihan("TxtKategori", kiri, 3120, 1935, 315);
        t.label(QStringLiteral("Biaya"), kiriLabel, 3600)->setObjectName(QStringLiteral("Label4"));
        TxtBiaya = t.isian("TxtBiaya", kiri, 3600, 1920, 360);
        // The two red lines bracket the button row: here the buttons span 4320 to 4695 twips,
        // between the lines at 4200 and 4800.
        garis_[0] = 4200;
        garis_[1] = 4800;
        garisKanan_ = 7920;
    } else {
        t.label(QStringLiteral("Kode"), kiriLabel, 240)->setObjectName(QStringLiteral("Label8"));
        TxtKode = t.isian("TxtKode", kiri, 240, 1920, 360);
        t.label(QStringLiteral("Deskripsi"), kiriLabel, 720)->setObjectName(QStringLiteral("Label1"));
        TxtNama = t.isianPanjang("TxtNama", kiri, 720, 6600, 1035, true);
        t.label(QStringLiteral("Biaya"), kiriLabel, 1920)->setObjectName(QStringLiteral("Label2"));
        TxtBiaya = t.isian("TxtBiaya", kiri, 1920, 1920, 360);
        // The same bracketing in the short layout: buttons span 2640 to 3015, between lines at
        // 2520 and 3120.
        garis_[0] = 2520;
        garis_[1] = 3120;
        garisKanan_ = 7800;
    }
    TxtKode->setFont(controls::huruf("MS Sans Serif", 9.75, true));

    const int atasTombol = dx ? 4320 : 2640;
    CmdSimpanEdit = t.tombol("CmdSimpanEdit", QStringLiteral("&Simpan"), kiri, atasTombol, 1215, 375);
    // CmdSimpan and CmdSimpanEdit share one position, and each is wired to its own save.
    CmdSimpan = t.tombol("CmdSimpan", QStringLiteral("&Simpan"), kiri, atasTombol, 1215, 375);
    CmdKeluar = t.tombol("CmdKeluar", QStringLiteral("&Keluar"), 6480, atasTombol, 1215, 375);
    connect(CmdSimpan, &controls::TombolKilau::Click, this, [this] { simpanTambah(); });
    connect(CmdSimpanEdit, &controls::TombolKilau::Click, this, [this] { simpanEdit(); });
    connect(CmdKeluar, &controls::TombolKilau::Click, this, [this] { close(); });

    new listwindow::PengamatKunci(this, [this](int huruf) { return tekanKunci(huruf); });

    QList<QWidget*> urutan{TxtKode, TxtNama};
    if (dx)
        urutan << TxtKeterangan << TxtKategori;
    urutan << TxtBiaya << CmdSimpanEdit << CmdSimpan << CmdKeluar;
    // Tab order follows the visual order, with the note and category inserted only for diagnoses.
    // For example, a fee catalogue goes Kode, Nama, Biaya, then the two save buttons and Keluar.
    for (int i = 1; i < urutan.size(); ++i)
        setTabOrder(urutan.at(i - 1), urutan.at(i));

    // Loading. A connection that cannot be opened surfaces as a failed write at the next save.
    shell::muatDialog(this, "AaKatalogInput.AaKatalogInput");
    // The categories are read after loading, and the fields are built before this because
    // TampilkanKategori fills TxtKategori.
    if (dx)
        TampilkanKategori();
    TxtKode->setFocus();
}

void AaKatalogInput::TampilkanKategori()
{
    if (!TxtKategori)
        return;
    // The text in the box is saved before clear() and put back afterwards with no item selected,
    // so a refill keeps what the operator typed.
    const QString teks = TxtKategori->currentText();
    TxtKategori->clear();
    QStringList kategori;
    // The box keeps no entries: an empty list would say the practice has no categories.
    if (!core::bacaAtauBeritahu(this, "AaKatalogInput.TampilkanKategori",
                                [&] { kategori = stores::katalog::kategori(); }))
        kategori.clear();
    TxtKategori->addItems(kategori);
    TxtKategori->setCurrentIndex(-1);
    TxtKategori->setEditText(teks);
}

void AaKatalogInput::isiDariRecord(const stores::katalog::Baris& entri)
{
    asli_ = entri;
    // Each field shows its column's stored text whole; a column without a value leaves its
    // field empty, and the save leaves it as stored unless the operator changes the field.
    auto isi = [](const QVariant& v, auto&& ke) {
        // Invalid or null values are skipped, so that field keeps whatever it already showed.
        if (v.isValid() && !v.isNull())
            ke(v);
    };
    isi(entri.kode, [this](const QVariant& v) { controls::tampilkanUtuh(TxtKode, v.toString()); });
    isi(entri.nama, [this](const QVariant& v) { isiMultibaris(TxtNama, v.toString()); });
    if (TxtKeterangan)
        isi(entri.keterangan, [this](const QVariant& v) { isiMultibaris(TxtKeterangan, v.toString()); });
    // The stored fee is shown through core::selBiaya, the same formatting the list's fee column
    // uses.
    isi(entri.biaya, [this](const QVariant& v) { TxtBiaya->setText(core::selBiaya(v)); });
    if (TxtKategori)
        isi(entri.kategori, [this](const QVariant& v) { controls::tampilkanUtuh(TxtKategori, v.toString()); });
}

bool AaKatalogInput::periksaIsian()
{
    // Text made only of blanks counts as empty. Its rejection goes to shell::tolakIsian with the
    // offending field, and tolakIsian's return value becomes the check's result.
    if (core::buangBlank(TxtKode->text()).isEmpty())
        return shell::tolakIsian(QStringLiteral("     Kode harus diisi    "), TxtKode);
    if (core::buangBlank(TxtNama->toPlainText()).isEmpty())
        return shell::tolakIsian(QStringLiteral("     Deskripsi harus diisi    "), TxtNama);
    // The fee is checked by shell::periksaBiaya, which gets the catalogue's field names and the
    // base's ditulis predicate for each field.
    return shell::periksaBiaya({{TxtBiaya, "Biaya"}}, stores::namaIsianKatalog(k_.jenis),
                               [this](const QWidget* isian) { return ditulis(isian); });
}

stores::katalog::Baris AaKatalogInput::isian() const
{
    // An edit writes only the fields the operator changed; every other column keeps what is
    // stored, also an amount its field could not show as stored.
    stores::katalog::Baris b;
    // The code is saved with its blanks removed by core::buangBlank; multi-line fields are read
    // back through teksMultibaris.
    b.kode = nilaiSimpan(TxtKode, core::buangBlank(TxtKode->text()));
    b.nama = nilaiSimpan(TxtNama, teksMultibaris(TxtNama));
    if (TxtKeterangan)
        b.keterangan = nilaiSimpan(TxtKeterangan, teksMultibaris(TxtKeterangan));
    b.biaya = nilaiSimpan(TxtBiaya, core::teksBiaya(TxtBiaya->text()));
    if (TxtKategori)
        b.kategori = nilaiSimpan(TxtKategori, TxtKategori->currentText());
    return b;
}

void AaKatalogInput::simpanTambah()
{
    // A save does nothing once selesai_ is set, and validation runs before any write is attempted.
    if (selesai_ || !periksaIsian())
        return;
    jalankanSimpan([this]() -> std::optional<Gagal> {
        // tambah returns nothing to inspect, so the write reports no failure kind itself.
        stores::katalog::tambah(k_.jenis, isian());
        return std::nullopt;
    });
}

void AaKatalogInput::simpanEdit()
{
    if (selesai_ || !periksaIsian())
        return;
    jalankanSimpan([this]() -> std::optional<Gagal> {
        // Without the entry read there is nothing the save may write over.
        if (!asli_)
            return Gagal::Berubah;
        // ubah gets the key being edited, the entry as read and the new values, and gagalDari
        // turns its result into a failure kind or none.
        return gagalDari(stores::katalog::ubah(k_.jenis, kunci_, *asli_, isian()));
    });
}

QString AaKatalogInput::pesanTidakDitemukan()
{
    return QStringLiteral("Data yang diedit tidak ditemukan lagi (sudah dihapus atau kodenya diubah).");
}

void AaKatalogInput::laporGagal(const core::GagalTulis* gagal, Gagal jenis)
{
    // Each failure kind has its own message: entry gone, entry changed elsewhere, or a general
    // message built from gagal.
    if (jenis == Gagal::TidakDitemukan) {
        listwindow::tampilkanGagalSimpan(pesanTidakDitemukan());
    } else if (jenis == Gagal::Berubah) {
        listwindow::tampilkanGagalSimpan(pesanBerubah(QStringLiteral("Data ini"), stores::namaIsianKatalog(k_.jenis)));
    } else {
        listwindow::tampilkanGagalSimpan(listwindow::pesanGagalSimpan(gagal, stores::namaIsianKatalog(k_.jenis)));
    }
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
