/*
 * Provides the entry and edit dialog for a medical record, laid out on a fixed-size form whose
 * positions are in form units converted by px. The constructor builds every box, fee field, photo
 * slot and button, then leaves the dialog in add mode. For an edit, isiDariRecord fills the boxes
 * from a stored row and keeps that row as read. isian collects the boxes into a row that both
 * saves hand to the store. simpanTambah and simpanEdit check their input first and then run the
 * store call through jalankanSimpan. laporGagal turns a refused save into a message, and
 * paintEvent draws two red rules around the button row.
 */
#include "records/aarminput.h"

#include "controls/colors.h"
#include "controls/nilaitampil.h"
#include "controls/penata.h"
#include "controls/tata.h"
#include "controls/tombolkilau.h"
#include "core/angka.h"
#include "core/gagaltulis.h"
#include "core/globals.h"
#include "core/routines.h"
#include "desktop/jendela.h"
#include "listwindow/jendelamaster.h"
#include "listwindow/pengamatkunci.h"
#include "platform/services.h"
#include "shell/dialog.h"
#include "stores/namaisian.h"
#include "visits/cctransaksigambar.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

namespace kliniva::records {

namespace {

using controls::px;
using listwindow::isiMultibaris;
using listwindow::teksMultibaris;

// The y positions of the two red rules. The buttons sit at 7440 and are 375 high, ending at 7815,
// so they lie between the rules at 7320 and 7920.
constexpr int kGarisAtas = 7320;
constexpr int kGarisBawah = 7920;

} // namespace

QString pesanGagalSimpanRM(const core::GagalTulis* gagal)
{
    // A null gagal gives the plain message. A duplicate key gives the duplicate-number message.
    // Any other failure is explained by pesanGagalTulis, using the record's field names.
    if (gagal && gagal->duplikat())
        return QStringLiteral("Data dengan faktur/kode transaksi yang sama sudah ada dalam daftar!");
    const QString kata = QStringLiteral("Data gagal disimpan!");
    return gagal ? core::pesanGagalTulis(kata, *gagal, stores::namaIsianRekamMedis()) : kata;
}

AaRMInput::AaRMInput(listwindow::JendelaMaster* daftar)
    : listwindow::DialogEntriMaster(daftar)
{
    setObjectName(QStringLiteral("AaRMInput"));
    platform::aturJudul(this, QString());
    setAttribute(Qt::WA_DeleteOnClose);
    // Width 8400 and height 7800 in form units; the red rules and TxtKeterangan are placed against
    // these bounds.
    setFixedSize(px(8400), px(7800));

    // t carries fonts and the text limit for every control it creates, so each setting applies
    // only to controls made after it.
    controls::Penata t(this);
    t.hurufLabel = controls::huruf("Arial", 9.75);
    t.hurufTombol = controls::huruf("Tahoma", 9);
    t.batasTeks = core::kTextLimit;
    t.label(QStringLiteral("Tanggal"), 120, 120);
    // The date box keeps the window's face.
    TxtTanggal = t.tanggal("TxtTanggal", 2040, 120, 2055, 375, platform::clock().now().date());
    // petunjuk is a copy, so its italic label font does not change the fonts t uses for later
    // labels.
    controls::Penata petunjuk = t;
    petunjuk.hurufLabel = controls::huruf("Arial", 8.25, false, true);
    petunjuk.label(QStringLiteral("Klik pada kotak foto untuk menampilkan foto"), 5040, 120, QColor(128, 128, 255));

    // The entry font is set only after the date box has been created, so that box keeps the
    // default face.
    t.hurufIsian = controls::huruf("MS Sans Serif", 9.75);
    t.label(QStringLiteral("No Transaksi"), 120, 600);
    TxtFaktur = t.isian("TxtFaktur", 2040, 600, 3480, 300);
    t.label(QStringLiteral("No RM Pasien"), 120, 960);
    TxtPasienKode = t.isian("TxtPasienKode", 2040, 960, 3480, 300);
    t.label(QStringLiteral("Nama Pasien"), 120, 1320);
    TxtPasienNama = t.isian("TxtPasienNama", 2040, 1320, 3480, 300);
    t.label(QStringLiteral("Anamnesa/ Keluhan"), 120, 1680);
    TxtAnamnesaNama = t.isianPanjang("TxtAnamnesaNama", 2040, 1680, 5040, 675);
    t.label(QStringLiteral("Pemeriksaan Fisik"), 120, 2400);
    TxtPemeriksaanFisikNama = t.isianPanjang("TxtPemeriksaanFisikNama", 2040, 2400, 5040, 675);
    t.label(QStringLiteral("Diagnosis/Masalah"), 120, 3120);
    TxtDiagnosisNama = t.isianPanjang("TxtDiagnosisNama", 2040, 3120, 5040, 675);
    t.label(QStringLiteral("Tindakan/Pengobatan"), 120, 3840);
    TxtTindakanNama = t.isianPanjang("TxtTindakanNama", 2040, 3840, 5040, 675);
    t.label(QStringLiteral("Layanan Tambahan"), 120, 4560);
    TxtLayananTambahanNama = t.isianPanjang("TxtLayananTambahanNama", 2040, 4560, 5040, 675);
    t.label(QStringLiteral("Catatan Tambahan"), 120, 5280);
    TxtCatatan = t.isianPanjang("TxtCatatan", 2040, 5280, 5040, 675);

    const int atasBiaya[] = {2520, 3240, 3960, 4680};
    // Each "Biaya" label sits 240 above its fee box, for example 2520 + 240 = 2760 for
    // TxtPemeriksaanFisikBiaya.
    for (int atas : atasBiaya)
        t.label(QStringLiteral("Biaya"), 7200, atas);
    TxtPemeriksaanFisikBiaya = t.isian("TxtPemeriksaanFisikBiaya", 7200, 2760, 1080, 300);
    TxtDiagnosisBiaya = t.isian("TxtDiagnosisBiaya", 7200, 3480, 1080, 300);
    TxtTindakanBiaya = t.isian("TxtTindakanBiaya", 7200, 4200, 1080, 300);
    TxtLayananTambahanBiaya = t.isian("TxtLayananTambahanBiaya", 7200, 4920, 1080, 300);
    t.label(QStringLiteral("TotalBiaya"), 7200, 6480);
    TxtTotalBiaya = t.isian("TxtTotalBiaya", 7200, 6720, 1080, 300);
    // The one-line fields are bold.
    for (QLineEdit* e : {TxtFaktur, TxtPasienKode, TxtPasienNama, TxtPemeriksaanFisikBiaya, TxtDiagnosisBiaya,
                         TxtTindakanBiaya, TxtLayananTambahanBiaya, TxtTotalBiaya})
        e->setFont(controls::huruf("MS Sans Serif", 9.75, true));

    // Beyond the right edge of the dialog: carries the stored Keterangan through an edit.
    t.label(QStringLiteral("Keterangan"), 9480, 1320);
    TxtKeterangan = t.isianPanjang("TxtKeterangan", 11160, 1320, 5040, 675);
    // NoFocus, together with its absence from the tab order, keeps the keyboard from ever reaching
    // this hidden box.
    TxtKeterangan->setFocusPolicy(Qt::NoFocus);

    const int kiriFoto[] = {2040, 3000, 3960, 4920};
    // The four photo slots are spaced 960 apart; each 735-square thumbnail at 6000 has its button
    // at 6840, just below 6000 + 735 = 6735. SlotFoto ties button i+1 to thumbnail i+1 under that
    // number.
    for (int i = 0; i < 4; ++i) {
        img_[i] = new visits::GambarMini(this);
        img_[i]->setObjectName(QStringLiteral("ImgFoto%1").arg(i + 1));
        img_[i]->setGeometry(px(kiriFoto[i]), px(6000), px(735), px(735));
        cmdFoto_[i] = t.tombol(QStringLiteral("CmdFoto%1").arg(i + 1), QStringLiteral("Foto %1").arg(i + 1),
                               kiriFoto[i], 6840, 735, 255);
        cmdFoto_[i]->setButtonStyle(1);
        cmdFoto_[i]->setForeColor(controls::rgbNumber(142, 176, 218));
        cmdFoto_[i]->setFont(controls::huruf("Tahoma", 8.25));
        slot_[i] = new visits::SlotFoto(i + 1, cmdFoto_[i], img_[i], this);
    }

    CmdSimpan = t.tombol("CmdSimpan", QStringLiteral("&Simpan"), 2040, 7440, 1215, 375);
    // Both save buttons are placed on the same spot, and each is wired to its own save routine.
    CmdSimpanEdit = t.tombol("CmdSimpanEdit", QStringLiteral("&Simpan"), 2040, 7440, 1215, 375);
    CmdKeluar = t.tombol("CmdKeluar", QStringLiteral("&Keluar"), 5760, 7440, 1215, 375);
    connect(CmdSimpan, &controls::TombolKilau::Click, this, [this] { simpanTambah(); });
    connect(CmdSimpanEdit, &controls::TombolKilau::Click, this, [this] { simpanEdit(); });
    connect(CmdKeluar, &controls::TombolKilau::Click, this, [this] { close(); });

    // Key presses on the dialog are handed to tekanKunci.
    new listwindow::PengamatKunci(this, [this](int huruf) { return tekanKunci(huruf); });

    // Tab from the first field down the fields, top to bottom and left to right, then the date
    // above them, then the buttons: no field is left to after "Keluar".
    controls::urutanTab({TxtFaktur, TxtPasienKode, TxtPasienNama, TxtAnamnesaNama, TxtPemeriksaanFisikNama,
                         TxtPemeriksaanFisikBiaya, TxtDiagnosisNama, TxtDiagnosisBiaya, TxtTindakanNama,
                         TxtTindakanBiaya, TxtLayananTambahanNama, TxtLayananTambahanBiaya, TxtCatatan,
                         TxtTotalBiaya, TxtTanggal, cmdFoto_[0], cmdFoto_[1], cmdFoto_[2], cmdFoto_[3], CmdSimpan,
                         CmdSimpanEdit, CmdKeluar});

    // Loading.
    shell::muatDialog(this, "AaRMInput.AaRMInput");
    TxtFaktur->setFocus();
    // The dialog starts in add mode; bukaEdit later switches it through modeEdit, which runs the
    // fill.
    modeTambah();
}

void AaRMInput::isiDariRecord(const stores::kunjungan::Baris& r)
{
    // The row as read is kept in asli_; simpanEdit passes it to ubah so that a change made
    // elsewhere in the meantime can be found.
    asli_ = stores::kunjungan::terbaca(r);
    // Copies the column into v and reports whether it holds a value; a null column leaves its
    // control as it was loaded.
    auto ada = [](const QVariant& nilai, QVariant& v) {
        v = nilai;
        return v.isValid() && !v.isNull();
    };
    QVariant v;
    // A longer stored text (an imported row) is shown whole.
    auto teks = [&](const QVariant& kolom, QLineEdit* e) {
        if (ada(kolom, v))
            controls::tampilkanUtuh(e, v.toString());
    };
    auto memo = [&](const QVariant& kolom, QPlainTextEdit* e) {
        if (ada(kolom, v))
            isiMultibaris(e, v.toString());
    };
    teks(r.faktur, TxtFaktur);
    if (ada(r.tanggal, v)) {
        // A date that cannot be converted leaves the date box at today.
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
        // Bytes that do not decode as an image leave that thumbnail empty, without any message.
        if (g.loadFromData(v.toByteArray()))
            img_[i]->aturGambar(g);
    }
}

stores::kunjungan::Baris AaRMInput::isian() const
{
    // An edit writes only the fields the operator changed; every other column keeps what is
    // stored, also an amount its field could not show as stored.
    stores::kunjungan::Baris r;
    // Blanks are removed from the transaction key before it is saved, the same test simpanTambah
    // applies.
    r.faktur = nilaiSimpan(TxtFaktur, core::buangBlank(TxtFaktur->text()));
    // Dated on the day it is saved, an edit too, whatever the date box shows.
    r.tanggal = platform::clock().now().date();
    r.pasienKode = nilaiSimpan(TxtPasienKode, TxtPasienKode->text());
    r.pasienNama = nilaiSimpan(TxtPasienNama, TxtPasienNama->text());
    r.anamnesaNama = nilaiSimpan(TxtAnamnesaNama, teksMultibaris(TxtAnamnesaNama));
    r.pemeriksaanFisikNama = nilaiSimpan(TxtPemeriksaanFisikNama, teksMultibaris(TxtPemeriksaanFisikNama));
    // Each fee is passed through teksBiaya before it is saved.
    r.pemeriksaanFisikBiaya = nilaiSimpan(TxtPemeriksaanFisikBiaya, core::teksBiaya(TxtPemeriksaanFisikBiaya->text()));
    r.diagnosisNama = nilaiSimpan(TxtDiagnosisNama, teksMultibaris(TxtDiagnosisNama));
    r.diagnosisBiaya = nilaiSimpan(TxtDiagnosisBiaya, core::teksBiaya(TxtDiagnosisBiaya->text()));
    r.tindakanNama = nilaiSimpan(TxtTindakanNama, teksMultibaris(TxtTindakanNama));
    r.tindakanBiaya = nilaiSimpan(TxtTindakanBiaya, core::teksBiaya(TxtTindakanBiaya->text()));
    r.layananTambahanNama = nilaiSimpan(TxtLayananTambahanNama, teksMultibaris(TxtLayananTambahanNama));
    r.layananTambahanBiaya = nilaiSimpan(TxtLayananTambahanBiaya, core::teksBiaya(TxtLayananTambahanBiaya->text()));
    r.catatan = nilaiSimpan(TxtCatatan, teksMultibaris(TxtCatatan));
    r.totalBiaya = nilaiSimpan(TxtTotalBiaya, core::teksBiaya(TxtTotalBiaya->text()));
    r.keterangan = nilaiSimpan(TxtKeterangan, teksMultibaris(TxtKeterangan));
    // Only a picture chosen in this opening is written; the others stay as stored.
    for (int i = 0; i < 4; ++i)
        if (!slot_[i]->data().isEmpty())
            r.foto[size_t(i)] = slot_[i]->data();
    return r;
}

bool AaRMInput::periksaBiaya() const
{
    // Each fee box is paired with its column name, so a refusal can name the field; ditulis
    // decides which boxes this save would write.
    return shell::periksaBiaya({{TxtPemeriksaanFisikBiaya, "PemeriksaanFisikBiaya"},
                                {TxtDiagnosisBiaya, "DiagNosisBiaya"},
                                {TxtTindakanBiaya, "TindakanBiaya"},
                                {TxtLayananTambahanBiaya, "LayananTambahanBiaya"},
                                {TxtTotalBiaya, "TotalBiaya"}},
                               stores::namaIsianRekamMedis(), [this](const QWidget* isian) { return ditulis(isian); });
}

void AaRMInput::simpanTambah()
{
    // Once selesai_ is set, further clicks do nothing.
    if (selesai_)
        return;
    // A key made only of blanks counts as empty; the add is refused and the operator is sent back
    // to TxtFaktur.
    if (core::buangBlank(TxtFaktur->text()).isEmpty()) {
        shell::tolakIsian(QStringLiteral("     Kode transaksi harus diisi    "), TxtFaktur);
        return;
    }
    if (!periksaBiaya())
        return;
    // The add lambda itself never returns a Gagal.
    jalankanSimpan([this]() -> std::optional<Gagal> {
        stores::kunjungan::tambah(isian());
        return std::nullopt;
    });
}

void AaRMInput::simpanEdit()
{
    // Unlike the add, the edit does not check that the transaction key is filled.
    if (selesai_ || !periksaBiaya())
        return;
    jalankanSimpan([this]() -> std::optional<Gagal> {
        // Without the record read there is nothing the save may write over.
        if (!asli_)
            return Gagal::Berubah;
        // kunci_ is the key the edit was opened with; gagalDari turns the store's result into a
        // Gagal or none.
        return gagalDari(stores::kunjungan::ubah(kunci_, *asli_, isian()));
    });
}

QString AaRMInput::pesanTidakDitemukan()
{
    return QStringLiteral("Data rekam medis yang diedit tidak ditemukan lagi (sudah dihapus atau nomornya diubah).");
}

void AaRMInput::laporGagal(const core::GagalTulis* gagal, Gagal jenis)
{
    // TidakDitemukan and Berubah get their own wording; any other kind falls through to
    // pesanGagalSimpanRM with the database failure.
    const QString pesan = jenis == Gagal::TidakDitemukan ? pesanTidakDitemukan()
        : jenis == Gagal::Berubah ? pesanBerubah(QStringLiteral("Data rekam medis ini"), stores::namaIsianRekamMedis())
                                  : pesanGagalSimpanRM(gagal);
    platform::messages().show(pesan, platform::StyleExclamation, QStringLiteral("Gagal"));
}

void AaRMInput::paintEvent(QPaintEvent* e)
{
    // The base widget is painted first, so the rules are drawn on top of it.
    QWidget::paintEvent(e);
    QPainter p(this);
    p.setPen(QPen(QColor(255, 0, 0), 2));
    for (int y : {kGarisAtas, kGarisBawah})
        p.drawLine(px(120), px(y), px(8280), px(y));
}

} // namespace kliniva::records
