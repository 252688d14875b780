#include "patients/aapasieninput.h"

#include "controls/nilaitampil.h"
#include "controls/penata.h"
#include "controls/tata.h"
#include "controls/tombolkilau.h"
#include "core/angka.h"
#include "core/gagalbaca.h"
#include "core/globals.h"
#include "desktop/jendela.h"
#include "desktop/qtprinter.h"
#include "listwindow/jendelamaster.h"
#include "listwindow/pengamatkunci.h"
#include "listwindow/simpanmaster.h"
#include "patients/aapasien.h"
#include "platform/services.h"
#include "shell/dialog.h"
#include "stores/namaisian.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace kliniva::patients {

using controls::px;
using listwindow::isiMultibaris;
using listwindow::teksMultibaris;

namespace {

// The labels before the fields: right-aligned, centred in their height.
constexpr Qt::Alignment kKanan = Qt::AlignRight | Qt::AlignVCenter;

QDate tanggalDari(const QVariant& v)
{
    const QDateTime dt = core::fromDbDateTime(v);
    return dt.isValid() ? dt.date() : QDate();
}

} // namespace

stores::pengaturan::Header bacaHeader(QObject* pemilik)
{
    stores::pengaturan::Header h;
    if (!core::bacaAtauBeritahu(pemilik, "bacaHeader", [&] { h = stores::pengaturan::bacaHeader(); }))
        h = {};
    return h;
}

AaPasienInput::AaPasienInput(listwindow::JendelaMaster* daftar)
    : listwindow::DialogEntriMaster(daftar)
{
    setObjectName(QStringLiteral("AaPasienInput"));
    platform::aturJudul(this, QString());
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(px(8145), px(5535));

    controls::Penata t(this);
    t.hurufLabel = controls::huruf("Arial", 9.75);
    t.hurufIsian = controls::huruf("MS Sans Serif", 9.75);
    t.hurufTombol = controls::huruf("Tahoma", 9);
    t.batasTeks = core::kTextLimit;
    t.label(QStringLiteral("No Rekam Medis :"), 0, 240, 1800, 360, kKanan);
    TxtKode = t.isian("TxtKode", 1920, 240, 1920, 360);
    TxtKode->setFont(controls::huruf("MS Sans Serif", 9.75, true));
    t.label(QStringLiteral("Nama :"), 0, 720, 1800, 360, kKanan);
    TxtNama = t.isian("TxtNama", 1920, 720, 3720, 360);
    t.label(QStringLiteral("Alamat :"), 0, 1200, 1800, 360, kKanan);
    TxtAlamat = t.isianPanjang("TxtAlamat", 1920, 1200, 5880, 555);
    t.label(QStringLiteral("Alergi :"), 0, 1920, 1800, 360, kKanan);
    TxtAlergi = t.isianPanjang("TxtAlergi", 1920, 1920, 5880, 315);
    listwindow::batasiMultibaris(TxtAlergi, core::kTextLimit);
    t.label(QStringLiteral("TTL :"), 0, 2400, 1800, 360, kKanan);
    TxtLahirTempat = t.isian("TxtLahirTempat", 1920, 2400, 1920, 360);
    TxtLahirTanggal = t.tanggal("TxtLahirTanggal", 3960, 2400, 1695, 375, tanggalLahirAwal());
    TxtLahirTanggal2 = t.tanggal("TxtLahirTanggal2", 5760, 2400, 1695, 375, tanggalLahirAwal());
    TxtLahirTanggal2->hide();
    t.label(QStringLiteral("Keterangan :"), 0, 2880, 1800, 360, kKanan);
    TxtKeterangan = t.isianPanjang("TxtKeterangan", 1920, 2880, 5880, 555);
    t.label(QStringLiteral("Tgl. Registrasi :"), 0, 3600, 1800, 360, kKanan);
    TxtTanggalRegistrasi = t.tanggal("TxtTanggalRegistrasi", 1920, 3600, 1695, 375, tanggalRegistrasiAwal());
    t.label(QStringLiteral("Biaya Registrasi :"), 0, 4080, 1800, 360, kKanan);
    TxtBiayaRegistrasi = t.isian("TxtBiayaRegistrasi", 1920, 4080, 1665, 360);
    TxtBiayaRegistrasi->setEnabled(false);
    TxtBiayaRegistrasi->setReadOnly(true);
    TxtBiayaRegistrasi->setStyleSheet(QStringLiteral("background: rgb(224, 224, 224);"));

    // Beyond the right edge of the window: filled, saved and printed, never seen.
    auto* umurLabel = t.label(QStringLiteral("Umur :"), 10920, 2160, 1800, 360, kKanan);
    umurLabel->hide();
    TxtUmur = t.isian("TxtUmur", 12720, 2160, 1920, 360);
    TxtUmur->hide();
    t.label(QStringLiteral("Jenis Kelamin :"), 10920, 2640, 1800, 360, kKanan);
    TxtKelamin = t.pilihan("TxtKelamin", 12720, 2640, 1920, 315, {QStringLiteral("Laki-laki"), QStringLiteral("Perempuan")});
    t.label(QStringLiteral("Status Nikah :"), 10920, 3120, 1800, 360, kKanan);
    TxtStatusNikah = t.pilihan("TxtStatusNikah", 12720, 3120, 1920, 315,
                               {QStringLiteral("Lajang"), QStringLiteral("Menikah"), QStringLiteral("Janda"),
                                QStringLiteral("Duda"), QStringLiteral("Berpisah"), QStringLiteral("Lainnya")});
    t.label(QStringLiteral("Golongan Darah :"), 10920, 3600, 1800, 360, kKanan);
    TxtGolonganDarah = t.pilihan("TxtGolonganDarah", 12720, 3600, 1920, 315,
                                 {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("AB"), QStringLiteral("O")});
    t.label(QStringLiteral("Telpon :"), 10920, 4080, 1800, 360, kKanan);
    TxtTelpon = t.isian("TxtTelpon", 12720, 4080, 1920, 360);
    t.label(QStringLiteral("Pekerjaan :"), 10920, 4560, 1800, 360, kKanan);
    TxtPekerjaan = t.isian("TxtPekerjaan", 12720, 4560, 1920, 360);
    // The drop-downs start empty.
    for (QComboBox* c : {TxtKelamin, TxtStatusNikah, TxtGolonganDarah}) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    // Out of sight, so out of the way of Tab: what the operator types never lands there.
    for (QWidget* w : std::initializer_list<QWidget*>{TxtKelamin, TxtStatusNikah, TxtGolonganDarah, TxtTelpon,
                                                      TxtPekerjaan})
        w->setFocusPolicy(Qt::NoFocus);

    CmdSimpan = t.tombol("CmdSimpan", QStringLiteral("&Simpan"), 1920, 4800, 1215, 375);
    CmdSimpanEdit = t.tombol("CmdSimpanEdit", QStringLiteral("&Simpan"), 1920, 4800, 1215, 375);
    CmdCetak = t.tombol("CmdCetak", QStringLiteral("&Cetak"), 3240, 4800, 1215, 375);
    CmdCetak->hide();
    CmdKeluar = t.tombol("CmdKeluar", QStringLiteral("&Keluar"), 5280, 4800, 1215, 375);
    CmdPrint = t.tombol("CmdPrint", QStringLiteral("Print"), 7080, 0, 735, 255);
    CmdPrint->setButtonStyle(1);
    connect(CmdSimpan, &controls::TombolKilau::Click, this, [this] { simpanTambah(); });
    connect(CmdSimpanEdit, &controls::TombolKilau::Click, this, [this] { simpanEdit(); });
    connect(CmdCetak, &controls::TombolKilau::Click, this, [this] { cetakLembarData(); });
    connect(CmdKeluar, &controls::TombolKilau::Click, this, [this] { close(); });
    connect(CmdPrint, &controls::TombolKilau::Click, this, [this] { cetakJendela(); });

    new listwindow::PengamatKunci(this, [this](int huruf) { return tekanKunci(huruf); });

    setTabOrder(TxtKode, TxtNama);
    setTabOrder(TxtNama, TxtAlamat);
    setTabOrder(TxtAlamat, TxtAlergi);
    setTabOrder(TxtAlergi, TxtLahirTempat);
    setTabOrder(TxtLahirTempat, TxtLahirTanggal);
    setTabOrder(TxtLahirTanggal, TxtKeterangan);
    setTabOrder(TxtKeterangan, TxtTanggalRegistrasi);
    setTabOrder(TxtTanggalRegistrasi, CmdSimpan);

    // Loading.
    shell::muatDialog(this, "AaPasienInput.AaPasienInput");
    TxtKode->setFocus();
    modeTambah();
}

void AaPasienInput::isiDariRecord(const stores::pasien::Baris& p)
{
    asli_ = p;
    // Each field shows its column's stored text whole; a field that cannot show its value
    // (no value, a date in another form) keeps its starting value, and the save leaves that
    // column as stored unless the operator changes the field.
    auto teks = [](const QVariant& v, auto&& isi) {
        if (!v.isNull() && v.isValid())
            isi(v.toString());
    };
    auto tanggal = [](const QVariant& v, QDateEdit* d) {
        const QDate t = tanggalDari(v);
        if (t.isValid() && t >= d->minimumDate() && t <= d->maximumDate())
            d->setDate(t);
    };
    using controls::tampilkanUtuh;
    teks(p.kode, [this](const QString& t) { tampilkanUtuh(TxtKode, t); });
    teks(p.nama, [this](const QString& t) { tampilkanUtuh(TxtNama, t); });
    teks(p.alamat, [this](const QString& t) { isiMultibaris(TxtAlamat, t); });
    teks(p.alergi, [this](const QString& t) { isiMultibaris(TxtAlergi, t); });
    teks(p.kelamin, [this](const QString& t) { tampilkanUtuh(TxtKelamin, t); });
    teks(p.umur, [this](const QString& t) { tampilkanUtuh(TxtUmur, t); });
    teks(p.lahirTempat, [this](const QString& t) { tampilkanUtuh(TxtLahirTempat, t); });
    tanggal(p.lahirTanggal, TxtLahirTanggal);
    teks(p.telpon, [this](const QString& t) { tampilkanUtuh(TxtTelpon, t); });
    teks(p.pekerjaan, [this](const QString& t) { tampilkanUtuh(TxtPekerjaan, t); });
    teks(p.statusNikah, [this](const QString& t) { tampilkanUtuh(TxtStatusNikah, t); });
    teks(p.golonganDarah, [this](const QString& t) { tampilkanUtuh(TxtGolonganDarah, t); });
    teks(p.keterangan, [this](const QString& t) { isiMultibaris(TxtKeterangan, t); });
    tanggal(p.tanggalRegistrasi, TxtTanggalRegistrasi);
    teks(p.biayaRegistrasi,
         [this](const QString& t) { TxtBiayaRegistrasi->setText(core::teksAngkaAwal(t)); });
}

bool AaPasienInput::periksaIsian(bool edit)
{
    if (TxtKode->text().trimmed().isEmpty())
        return shell::tolakIsian(QStringLiteral("     No Rekam Medis harus diisi    "), TxtKode);
    if (TxtNama->text().trimmed().isEmpty())
        return shell::tolakIsian(QStringLiteral("     Nama harus diisi    "), TxtNama);
    if (edit && TxtLahirTanggal->date() == TxtLahirTanggal2->date())
        return shell::tolakIsian(QStringLiteral("     Tentukan tanggal lahir    "), TxtLahirTanggal);
    return true;
}

stores::pasien::Baris AaPasienInput::isian(bool edit) const
{
    // An edit writes only the fields the operator changed: every other column keeps what is
    // stored, also a value its field could not show as stored.
    stores::pasien::Baris p;
    p.kode = nilaiSimpan(TxtKode, TxtKode->text().trimmed());
    p.nama = nilaiSimpan(TxtNama, TxtNama->text());
    p.alamat = nilaiSimpan(TxtAlamat, teksMultibaris(TxtAlamat));
    p.alergi = nilaiSimpan(TxtAlergi, teksMultibaris(TxtAlergi));
    // A new patient's age stays empty.
    if (edit)
        p.umur = nilaiSimpan(TxtUmur, TxtUmur->text());
    p.kelamin = nilaiSimpan(TxtKelamin, TxtKelamin->currentText());
    p.lahirTempat = nilaiSimpan(TxtLahirTempat, TxtLahirTempat->text());
    p.lahirTanggal = nilaiSimpan(TxtLahirTanggal, TxtLahirTanggal->date());
    p.telpon = nilaiSimpan(TxtTelpon, TxtTelpon->text());
    p.pekerjaan = nilaiSimpan(TxtPekerjaan, TxtPekerjaan->text());
    p.statusNikah = nilaiSimpan(TxtStatusNikah, TxtStatusNikah->currentText());
    p.golonganDarah = nilaiSimpan(TxtGolonganDarah, TxtGolonganDarah->currentText());
    p.keterangan = nilaiSimpan(TxtKeterangan, teksMultibaris(TxtKeterangan));
    p.tanggalRegistrasi = nilaiSimpan(TxtTanggalRegistrasi, TxtTanggalRegistrasi->date());
    p.biayaRegistrasi = nilaiSimpan(TxtBiayaRegistrasi, core::teksAngkaAwal(TxtBiayaRegistrasi->text()));
    return p;
}

void AaPasienInput::simpanTambah()
{
    if (selesai_ || !periksaIsian(false))
        return;
    jalankanSimpan([this]() -> std::optional<Gagal> {
        stores::pasien::tambah(isian(false));
        return std::nullopt;
    });
}

void AaPasienInput::simpanEdit()
{
    if (selesai_ || !periksaIsian(true))
        return;
    jalankanSimpan([this]() -> std::optional<Gagal> {
        // Without the record read there is nothing the save may write over.
        if (!asli_)
            return Gagal::Berubah;
        return gagalDari(stores::pasien::ubah(kunci_, *asli_, isian(true)));
    });
}

QString AaPasienInput::pesanTidakDitemukan()
{
    return QStringLiteral("Data pasien yang diedit tidak ditemukan lagi (sudah dihapus atau nomornya diubah).");
}

void AaPasienInput::laporGagal(const core::GagalTulis* gagal, Gagal jenis)
{
    if (jenis == Gagal::TidakDitemukan)
        listwindow::tampilkanGagalSimpan(pesanTidakDitemukan());
    else if (jenis == Gagal::Berubah)
        listwindow::tampilkanGagalSimpan(pesanBerubah(QStringLiteral("Data pasien ini"), stores::namaIsianPasien()));
    else
        listwindow::tampilkanGagalSimpan(listwindow::pesanGagalSimpan(gagal, stores::namaIsianPasien()));
}

void AaPasienInput::cetakJendela()
{
    const platform::PrintResult r =
        platform::printer().print(platform::windowImageDocument(this, QStringLiteral("Data Pasien")));
    if (!r.ok)
        platform::messages().show(QStringLiteral("Gagal mencetak: ") + r.error, platform::StyleExclamation,
                                  QStringLiteral("Cetak"));
}

platform::PrintDocument AaPasienInput::lembarData()
{
    const stores::pengaturan::Header h = bacaHeader(this);
    platform::PrintDocument doc;
    doc.title = QStringLiteral("Registrasi Pasien");
    doc.pages.append(platform::PrintPage());
    platform::PageWriter w(doc.pages.last());
    platform::PrintFont f;
    f.name = QStringLiteral("Verdana");
    f.size = 8;
    f.bold = false;
    f.color = Qt::black;
    w.setFont(f);

    const QString garis(36, QLatin1Char('_'));
    auto baris = [&w](const QString& label, const QString& nilai) {
        w.tab(3);
        w.print(label);
        w.tab(15);
        w.print(QStringLiteral(":"));
        w.tab(18);
        w.print(nilai);
        w.newLine();
    };
    auto barisBebas = [&w](const QString& teks) {
        w.tab(3);
        w.print(teks);
        w.newLine();
    };

    w.tab(3);
    w.print(garis);
    if (h.ada)
        for (const QString& n : h.nilai)
            barisBebas(n);
    w.print(QStringLiteral(" "));
    w.newLine();
    w.print(QStringLiteral(" "));
    w.newLine();
    w.tab(3);
    w.print(QStringLiteral("REGISTRASI PASIEN - NOMOR REKAM MEDIS"));
    w.tab(3);
    w.print(garis);
    w.print(QStringLiteral(" "));
    w.newLine();
    const QString fmt = QStringLiteral("dd-MM-yyyy");
    baris(QStringLiteral("No Rekam"), TxtKode->text());
    baris(QStringLiteral("Nama"), TxtNama->text());
    baris(QStringLiteral("Alamat"), TxtAlamat->toPlainText());
    baris(QStringLiteral("J. Kelamin"), TxtKelamin->currentText());
    baris(QStringLiteral("TTL"), TxtLahirTempat->text() + QStringLiteral(", ") + TxtLahirTanggal->date().toString(fmt));
    baris(QStringLiteral("Telpon"), TxtTelpon->text());
    baris(QStringLiteral("Pekerjaan"), TxtPekerjaan->text());
    baris(QStringLiteral("Status"), TxtStatusNikah->currentText());
    baris(QStringLiteral("Gol Darah"), TxtGolonganDarah->currentText());
    baris(QStringLiteral("Keterangan"), TxtKeterangan->toPlainText());
    w.tab(3);
    w.print(garis);
    baris(QStringLiteral("Tgl. Reg."), TxtTanggalRegistrasi->date().toString(fmt));
    baris(QStringLiteral("Biaya Reg."), TxtBiayaRegistrasi->text());
    w.tab(3);
    w.print(garis);
    if (h.ada)
        for (const QString& n : h.kaki)
            barisBebas(n);
    return doc;
}

void AaPasienInput::cetakLembarData()
{
    const platform::PrintResult r = platform::printer().print(lembarData());
    if (!r.ok)
        platform::messages().show(QStringLiteral("Gagal mencetak: ") + r.error, platform::StyleExclamation,
                                  QStringLiteral("Cetak"));
}

} // namespace kliniva::patients
