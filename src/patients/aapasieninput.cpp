#include "patients/aapasieninput.h"

#include "controls/tata.h"
#include "controls/tombolkilau.h"
#include "core/angka.h"
#include "core/connection.h"
#include "core/globals.h"
#include "desktop/qtprinter.h"
#include "listwindow/jendelamaster.h"
#include "listwindow/simpanmaster.h"
#include "listwindow/pengamatkunci.h"
#include "patients/aapasien.h"
#include "platform/jalankandiam.h"
#include "platform/services.h"
#include "shell/aaaatheme.h"
#include "desktop/jendela.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>

namespace kliniva::patients {

using controls::px;

namespace {

// Keeps a several-line box within a text(250) column.
void batasi(QPlainTextEdit* box, int batas)
{
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, batas] {
        const QString t = box->toPlainText();
        if (t.size() <= batas)
            return;
        QTextCursor c = box->textCursor();
        const int pos = std::min(c.position(), batas);
        box->setPlainText(t.left(batas));
        c = box->textCursor();
        c.setPosition(pos);
        box->setTextCursor(c);
    });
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

QDate tanggalDari(const QVariant& v)
{
    const QDateTime dt = core::fromDbDateTime(v);
    return dt.isValid() ? dt.date() : QDate();
}

} // namespace

stores::pengaturan::Header bacaHeader()
{
    stores::pengaturan::Header h;
    platform::jalankanDiam("bacaHeader", [&] { h = stores::pengaturan::bacaHeader(); });
    return h;
}

AaPasienInput::AaPasienInput(listwindow::JendelaMaster* daftar)
    : listwindow::DialogEntriMaster(daftar)
{
    setObjectName(QStringLiteral("AaPasienInput"));
    platform::aturJudul(this, QString());
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(px(8145), px(5535));

    const QFont labelFont = controls::huruf("Arial", 9.75);
    const QFont fieldFont = controls::huruf("MS Sans Serif", 9.75);
    auto label = [&](const QString& teks, int left, int top, int width = 1800) {
        auto* l = new QLabel(teks, this);
        l->setFont(labelFont);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setStyleSheet(QStringLiteral("background: transparent;"));
        l->setGeometry(px(left), px(top), px(width), px(360));
        return l;
    };
    auto line = [&](const char* nama, int left, int top, int width, int height) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nama));
        e->setFont(fieldFont);
        e->setMaxLength(core::kTextLimit);
        e->setGeometry(px(left), px(top), px(width), px(height));
        return e;
    };
    auto multi = [&](const char* nama, int left, int top, int width, int height) {
        auto* e = new QPlainTextEdit(this);
        e->setObjectName(QString::fromLatin1(nama));
        e->setFont(fieldFont);
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        e->setGeometry(px(left), px(top), px(width), px(height));
        return e;
    };
    auto date = [&](const char* nama, int left, int top, const QDate& awal) {
        auto* d = new QDateEdit(this);
        d->setObjectName(QString::fromLatin1(nama));
        d->setFont(fieldFont);
        d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        d->setDateRange(QDate(1601, 1, 1), QDate(9999, 12, 31));
        d->setCalendarPopup(true);
        d->setDate(awal);
        d->setGeometry(px(left), px(top), px(1695), px(375));
        return d;
    };
    auto combo = [&](const char* nama, int top, const QStringList& isi) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nama));
        c->setFont(fieldFont);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->addItems(isi);
        c->lineEdit()->setMaxLength(core::kTextLimit);
        c->setCurrentIndex(-1);
        c->setEditText(QString());
        c->setGeometry(px(12720), px(top), px(1920), px(315));
        return c;
    };

    label(QStringLiteral("No Rekam Medis :"), 0, 240);
    TxtKode = line("TxtKode", 1920, 240, 1920, 360);
    TxtKode->setFont(controls::huruf("MS Sans Serif", 9.75, true));
    label(QStringLiteral("Nama :"), 0, 720);
    TxtNama = line("TxtNama", 1920, 720, 3720, 360);
    label(QStringLiteral("Alamat :"), 0, 1200);
    TxtAlamat = multi("TxtAlamat", 1920, 1200, 5880, 555);
    label(QStringLiteral("Alergi :"), 0, 1920);
    TxtAlergi = multi("TxtAlergi", 1920, 1920, 5880, 315);
    batasi(TxtAlergi, core::kTextLimit);
    label(QStringLiteral("TTL :"), 0, 2400);
    TxtLahirTempat = line("TxtLahirTempat", 1920, 2400, 1920, 360);
    TxtLahirTanggal = date("TxtLahirTanggal", 3960, 2400, tanggalLahirAwal());
    TxtLahirTanggal2 = date("TxtLahirTanggal2", 5760, 2400, tanggalLahirAwal());
    TxtLahirTanggal2->hide();
    label(QStringLiteral("Keterangan :"), 0, 2880);
    TxtKeterangan = multi("TxtKeterangan", 1920, 2880, 5880, 555);
    label(QStringLiteral("Tgl. Registrasi :"), 0, 3600);
    TxtTanggalRegistrasi = date("TxtTanggalRegistrasi", 1920, 3600, tanggalRegistrasiAwal());
    label(QStringLiteral("Biaya Registrasi :"), 0, 4080);
    TxtBiayaRegistrasi = line("TxtBiayaRegistrasi", 1920, 4080, 1665, 360);
    TxtBiayaRegistrasi->setEnabled(false);
    TxtBiayaRegistrasi->setReadOnly(true);
    TxtBiayaRegistrasi->setStyleSheet(QStringLiteral("background: rgb(224, 224, 224);"));

    // Beyond the right edge of the window: filled, saved and printed, never seen.
    auto* umurLabel = label(QStringLiteral("Umur :"), 10920, 2160);
    umurLabel->hide();
    TxtUmur = line("TxtUmur", 12720, 2160, 1920, 360);
    TxtUmur->hide();
    label(QStringLiteral("Jenis Kelamin :"), 10920, 2640);
    TxtKelamin = combo("TxtKelamin", 2640, {QStringLiteral("Laki-laki"), QStringLiteral("Perempuan")});
    label(QStringLiteral("Status Nikah :"), 10920, 3120);
    TxtStatusNikah = combo("TxtStatusNikah", 3120,
                           {QStringLiteral("Lajang"), QStringLiteral("Menikah"), QStringLiteral("Janda"),
                            QStringLiteral("Duda"), QStringLiteral("Berpisah"), QStringLiteral("Lainnya")});
    label(QStringLiteral("Golongan Darah :"), 10920, 3600);
    TxtGolonganDarah = combo("TxtGolonganDarah", 3600,
                             {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("AB"), QStringLiteral("O")});
    label(QStringLiteral("Telpon :"), 10920, 4080);
    TxtTelpon = line("TxtTelpon", 12720, 4080, 1920, 360);
    label(QStringLiteral("Pekerjaan :"), 10920, 4560);
    TxtPekerjaan = line("TxtPekerjaan", 12720, 4560, 1920, 360);
    // Out of sight, so out of the way of Tab: what the operator types never lands there.
    for (QWidget* w : std::initializer_list<QWidget*>{TxtKelamin, TxtStatusNikah, TxtGolonganDarah, TxtTelpon,
                                                      TxtPekerjaan})
        w->setFocusPolicy(Qt::NoFocus);

    auto tombol = [&](const char* nama, const QString& teks, int left, int top, int width, int height) {
        auto* b = new controls::TombolKilau(teks, this);
        b->setObjectName(QString::fromLatin1(nama));
        b->setFont(controls::huruf("Tahoma", 9));
        b->setGeometry(px(left), px(top), px(width), px(height));
        return b;
    };
    CmdSimpan = tombol("CmdSimpan", QStringLiteral("&Simpan"), 1920, 4800, 1215, 375);
    CmdSimpanEdit = tombol("CmdSimpanEdit", QStringLiteral("&Simpan"), 1920, 4800, 1215, 375);
    CmdCetak = tombol("CmdCetak", QStringLiteral("&Cetak"), 3240, 4800, 1215, 375);
    CmdCetak->hide();
    CmdKeluar = tombol("CmdKeluar", QStringLiteral("&Keluar"), 5280, 4800, 1215, 375);
    CmdPrint = tombol("CmdPrint", QStringLiteral("Print"), 7080, 0, 735, 255);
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
    platform::jalankanDiam("AaPasienInput.AaPasienInput", [&] { core::BukaKoneksi(); });
    shell::TerapkanTemaForm(this, shell::JenisTema::Input);
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    TxtKode->setFocus();
    modeTambah();
}

void AaPasienInput::isiDariRecord(const stores::pasien::Baris& p)
{
    asli_ = p;
    // `panjang`: the column is a memo, whose text the field takes however long it is.
    auto teks = [](const QVariant& v, auto&& isi, bool panjang = false) {
        if (v.isNull() || !v.isValid())
            return;
        const QString t = v.toString();
        if (t.size() > core::kTextLimit && !panjang)
            return; // more than the field takes: the field keeps its starting value
        isi(t);
    };
    auto tanggal = [](const QVariant& v, QDateEdit* d) {
        const QDate t = tanggalDari(v);
        if (t.isValid() && t >= d->minimumDate() && t <= d->maximumDate())
            d->setDate(t);
    };
    teks(p.kode, [this](const QString& t) { TxtKode->setText(t); });
    teks(p.nama, [this](const QString& t) { TxtNama->setText(t); });
    teks(p.alamat, [this](const QString& t) { isiMultibaris(TxtAlamat, t); }, true);
    teks(p.alergi, [this](const QString& t) { isiMultibaris(TxtAlergi, t); });
    teks(p.kelamin, [this](const QString& t) { TxtKelamin->setEditText(t); });
    teks(p.umur, [this](const QString& t) { TxtUmur->setText(t); });
    teks(p.lahirTempat, [this](const QString& t) { TxtLahirTempat->setText(t); });
    tanggal(p.lahirTanggal, TxtLahirTanggal);
    teks(p.telpon, [this](const QString& t) { TxtTelpon->setText(t); });
    teks(p.pekerjaan, [this](const QString& t) { TxtPekerjaan->setText(t); });
    teks(p.statusNikah, [this](const QString& t) { TxtStatusNikah->setEditText(t); });
    teks(p.golonganDarah, [this](const QString& t) { TxtGolonganDarah->setEditText(t); });
    teks(p.keterangan, [this](const QString& t) { isiMultibaris(TxtKeterangan, t); }, true);
    tanggal(p.tanggalRegistrasi, TxtTanggalRegistrasi);
    teks(p.biayaRegistrasi, [this](const QString& t) { TxtBiayaRegistrasi->setText(core::teksAngka(core::angkaAwal(t))); });
}

bool AaPasienInput::periksaIsian(bool edit)
{
    auto tolak = [this](const QString& pesan, QWidget* fokus) {
        QPointer<QWidget> f(fokus);
        platform::messages().show(pesan, platform::StyleOkOnly, QString(), [f](int) {
            if (f)
                f->setFocus();
        });
        if (fokus)
            fokus->setFocus();
        return false;
    };
    if (TxtKode->text().trimmed().isEmpty())
        return tolak(QStringLiteral("     No Rekam Medis harus diisi    "), TxtKode);
    if (TxtNama->text().trimmed().isEmpty())
        return tolak(QStringLiteral("     Nama harus diisi    "), TxtNama);
    if (edit && TxtLahirTanggal->date() == TxtLahirTanggal2->date())
        return tolak(QStringLiteral("     Tentukan tanggal lahir    "), TxtLahirTanggal);
    return true;
}

stores::pasien::Baris AaPasienInput::isian(bool denganUmur) const
{
    stores::pasien::Baris p;
    p.kode = TxtKode->text().trimmed();
    p.nama = TxtNama->text();
    p.alamat = teksMultibaris(TxtAlamat);
    p.alergi = teksMultibaris(TxtAlergi);
    // A new patient's age stays empty.
    if (denganUmur)
        p.umur = TxtUmur->text();
    p.kelamin = TxtKelamin->currentText();
    p.lahirTempat = TxtLahirTempat->text();
    p.lahirTanggal = TxtLahirTanggal->date();
    p.telpon = TxtTelpon->text();
    p.pekerjaan = TxtPekerjaan->text();
    p.statusNikah = TxtStatusNikah->currentText();
    p.golonganDarah = TxtGolonganDarah->currentText();
    p.keterangan = teksMultibaris(TxtKeterangan);
    p.tanggalRegistrasi = TxtTanggalRegistrasi->date();
    p.biayaRegistrasi = core::teksAngka(core::angkaAwal(TxtBiayaRegistrasi->text()));
    return p;
}

void AaPasienInput::simpanTambah()
{
    if (selesai_ || !periksaIsian(false))
        return;
    try {
        stores::pasien::tambah(isian(false));
    } catch (const core::DatabaseError& e) {
        laporGagal(&e);
        return;
    } catch (...) {
        laporGagal(nullptr);
        return;
    }
    berhasil();
}

void AaPasienInput::simpanEdit()
{
    if (selesai_ || !periksaIsian(true))
        return;
    try {
        switch (stores::pasien::ubah(kunci_, asli_, isian(true))) {
        case stores::pasien::HasilUbah::Berhasil:
            break;
        case stores::pasien::HasilUbah::TidakDitemukan:
            laporGagal(nullptr, Gagal::TidakDitemukan);
            return;
        case stores::pasien::HasilUbah::Berubah:
            laporGagal(nullptr, Gagal::Berubah);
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

void AaPasienInput::laporGagal(const core::DatabaseError* e, Gagal jenis)
{
    if (jenis == Gagal::TidakDitemukan)
        listwindow::tampilkanGagalSimpan(
            QStringLiteral("Data pasien yang diedit tidak ditemukan lagi (sudah dihapus atau nomornya diubah)."));
    else if (jenis == Gagal::Berubah)
        listwindow::tampilkanGagalSimpan(QStringLiteral(
            "Data pasien ini sudah diubah di tempat lain sejak dibuka. Tutup lalu buka kembali untuk mengedit."));
    else
        listwindow::tampilkanGagalSimpan(listwindow::pesanGagalSimpan(e));
}

void AaPasienInput::cetakJendela()
{
    const platform::PrintResult r =
        platform::printer().print(platform::windowImageDocument(this, QStringLiteral("Data Pasien")));
    if (!r.ok)
        platform::messages().show(QStringLiteral("Gagal mencetak: ") + r.error, platform::StyleExclamation,
                                  QStringLiteral("Cetak"));
}

platform::PrintDocument AaPasienInput::lembarData() const
{
    const stores::pengaturan::Header h = bacaHeader();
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
