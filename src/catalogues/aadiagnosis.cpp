#include "catalogues/aadiagnosis.h"

#include "controls/penata.h"
#include "controls/tata.h"
#include "controls/tombolkilau.h"
#include "core/angka.h"
#include "core/gagalbaca.h"
#include "core/ketikansibuk.h"
#include "shell/aaaatheme.h"
#include "shell/frmutama.h"
#include "shell/modul.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace kliniva::catalogues {

using controls::px;

namespace {

const QString kSemua = QStringLiteral("SEMUA");
const QString kKunciImport = QStringLiteral("AaDiagnosisImport");

QString teksKategori(QWidget* jendela)
{
    auto* d = qobject_cast<AaDiagnosis*>(jendela);
    return d && d->TxtKategori() ? d->TxtKategori()->currentText() : kSemua;
}

} // namespace

listwindow::KonfigurasiMaster konfigurasiDiagnosis()
{
    // The catalogue list's settings, with the diagnosis's description and category columns
    // and a search that also looks in them.
    listwindow::KonfigurasiMaster m = konfigurasiKatalog(katalog(JenisKatalog::Diagnosis));
    m.kolom = {
        {QStringLiteral("KODE"), 2000, QStringLiteral("Kode"), {}},
        {QStringLiteral("DESKRIPSI"), 5000, QStringLiteral("Nama"), {}},
        {QStringLiteral("KETERANGAN"), 5000, QStringLiteral("Keterangan"), {}},
        {QStringLiteral("KATEGORI"), 2000, QStringLiteral("Kategori"), {}},
        {QStringLiteral("BIAYA"), 2000, QStringLiteral("Biaya"), core::selBiaya},
    };
    // The category condition is decided at each fill (syaratIsi); the search has none.
    m.kolomCari = {QStringLiteral("Kode"), QStringLiteral("Nama"), QStringLiteral("Keterangan"),
                   QStringLiteral("Kategori")};
    m.tambahan = {
        // An import adds rows: offered with the add right only.
        {QStringLiteral("CmdImport"), QStringLiteral("Import xls"), 6480, 120, 1695, 255, true,
         [](QWidget*) { bukaImportDiagnosis(); }},
        {QStringLiteral("CmdEksport"), QStringLiteral("Eksport xls"), 8280, 120, 1695, 255, false,
         [](QWidget* jendela) { eksporDiagnosis(teksKategori(jendela)); }},
    };
    return m;
}

AaDiagnosis::AaDiagnosis(QWidget* parent)
    : JendelaKatalog(katalog(JenisKatalog::Diagnosis), konfigurasiDiagnosis(), parent, TundaMuat{})
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(9.75);

    controls::Penata t(this);
    t.hurufLabel = f;
    t.hurufIsian = f;
    label6_ = t.label(QStringLiteral("Kategori"), 4440, 0, 1695, 255, Qt::AlignLeft | Qt::AlignVCenter,
                      QColor(0, 0, 255));
    label6_->setObjectName(QStringLiteral("Label6"));

    kategori_ = t.pilihan(QStringLiteral("TxtKategori"), 4440, 240, 1575, 360, {kSemua});
    kategori_->setStyleSheet(QStringLiteral("QComboBox { background: rgb(142, 176, 218); }"));
    kategori_->setEditText(kSemua);

    // Every change of the text refills the list; a pick that leaves the text as it was
    // refills it too. On a held file the keys typed meanwhile wait once and are told once,
    // after they have reached the box (core/ketikansibuk.h).
    connect(kategori_, &QComboBox::editTextChanged, this, [this] {
        baruBerubah_ = true;
        QTimer::singleShot(0, this, [this] { baruBerubah_ = false; });
        const core::LingkupKetikan ketikan;
        IsiLV1();
    });
    connect(kategori_, &QComboBox::activated, this, [this] {
        if (baruBerubah_)
            return;
        const core::LingkupKetikan ketikan;
        IsiLV1();
    });

    muat();
}

void AaDiagnosis::muatTambahan()
{
    TampilkanKategori();
}

void AaDiagnosis::TampilkanKategori()
{
    // Loading fills the list right after this, so the change of text here does not.
    const QSignalBlocker tahan(kategori_);
    kategori_->clear();
    kategori_->addItem(kSemua);
    // The box keeps "SEMUA" alone, and says why: the categories are not "none". The window's
    // list, read right after, tells a failure of its own only once with this one.
    QStringList kategori;
    if (core::bacaAtauBeritahu(this, "AaDiagnosis.TampilkanKategori", [&] { kategori = stores::katalog::kategori(); }))
        kategori_->addItems(kategori);
    kategori_->setCurrentIndex(0);
    kategori_->setEditText(kSemua);
}

QString AaDiagnosis::syaratIsi(QVariantList& params) const
{
    return stores::katalog::syaratKategori(kategori_ ? kategori_->currentText() : kSemua, params);
}

listwindow::EksporBertahap* eksporDiagnosis(const QString& kategori)
{
    listwindow::EksporBertahap::Susunan s;
    s.namaBerkas = QStringLiteral("Diagnosis.xlsx");
    s.kolom = {
        {QStringLiteral("Kode")},     {QStringLiteral("Nama")},  {QStringLiteral("Keterangan")},
        {QStringLiteral("Kategori")}, {QStringLiteral("Harga")},
    };
    s.baca = [kategori](QVariantList& posisi, int batas, const stores::daftar::PerBaris& perBaris) {
        return stores::katalog::diagnosisPerKategoriSebagian(kategori, posisi, batas, perBaris);
    };
    s.tempat = "eksporDiagnosis";
    return new listwindow::EksporBertahap(std::move(s));
}

void bukaImportDiagnosis()
{
    shell::bukaModul(kKunciImport);
}

} // namespace kliniva::catalogues
