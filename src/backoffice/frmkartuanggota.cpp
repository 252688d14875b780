#include "backoffice/frmkartuanggota.h"

#include "backoffice/drawbar.h"
#include "backoffice/umum.h"
#include "controls/penata.h"
#include "controls/tata.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/database.h"
#include "core/gagalbaca.h"
#include "core/gagaltulis.h"
#include "core/globals.h"
#include "core/ketikansibuk.h"
#include "core/startup.h"
#include "listwindow/dialogentrimaster.h"
#include "platform/jalankandiam.h"
#include "platform/services.h"
#include "shell/aaaatheme.h"
#include "shell/modul.h"
#include "stores/anggota.h"
#include "stores/daftar.h"
#include "stores/namaisian.h"
#include "stores/pengaturan.h"

#include <QFrame>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QTextOption>
#include <QTimer>

#include <utility>

namespace kliniva::backoffice {

namespace {

using controls::huruf;

const QString kHuruf = QStringLiteral("MS Sans Serif");

// A header save that failed.
const QString kGagalSimpan = QStringLiteral("Header kartu gagal disimpan!");

// The header's field by its caption.
const core::NamaIsian& isianHeader()
{
    return stores::namaIsianPengaturan(stores::BarisPengaturan::Kartu);
}

void isiWarna(QWidget* w, const QColor& c)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

} // namespace

FrmKartuAnggota::FrmKartuAnggota(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmKartuAnggota"));
    resize(px(10440), px(6210));
    const QColor biru(0, 0, 255);
    controls::Penata t(this);
    t.labelMenahanMouse = true;
    t.hurufTombol = QFont(QStringLiteral("Tahoma"), 9);

    controls::Penata judul = t;
    judul.labelMenahanMouse = false;
    judul.hurufLabel = huruf(QStringLiteral("Arial Black"), 12, true);
    judul.label(QStringLiteral("Kode anggota :"), 840, 360, 2175, 375, Qt::AlignLeft | Qt::AlignVCenter, biru);

    controls::Penata kode = t;
    kode.hurufIsian = huruf(kHuruf, 12, true);
    kode.batasTeks = 23;
    text1_ = kode.isian(QString(), 3240, 360, 3735, 420);
    text1_->setAlignment(Qt::AlignCenter);

    auto* frame1 = new QFrame(this);
    frame1->setGeometry(px(120), px(1080), px(9855), px(3495));
    controls::Penata f1 = t.pada(frame1);
    f1.hurufLabel = huruf(kHuruf, 9.75);
    f1.label(QStringLiteral("Header kartu"), 360, 120, biru);
    f1.label(QStringLiteral("NIS"), 360, 1200, biru);
    f1.label(QStringLiteral("Nama"), 360, 1440, biru);
    f1.label(QStringLiteral("Kelas"), 360, 1680, biru);
    f1.label(QStringLiteral("Label barcode\nkode anggota"), 360, 2280, biru);
    // Guide lines from the captions to the card.
    const double garis[6][2] = {{1680, 240}, {1800, 1320}, {1800, 1560}, {1800, 1800}, {1800, 2400}, {1800, 2760}};
    for (const auto& g : garis) {
        auto* l = new QFrame(frame1);
        isiWarna(l, QColor(255, 0, 0));
        l->setGeometry(px(g[0]), px(g[1]), px(3000) - px(g[0]), 1);
    }

    auto* kartu = new QFrame(frame1);
    kartu->setGeometry(px(3120), 0, px(4815), px(2895));
    auto* frame2 = new QFrame(kartu);
    frame2->setGeometry(0, 0, px(4815), px(735));
    controls::Penata kepala = t.pada(frame2);
    kepala.hurufIsian = huruf(kHuruf, 9.75, true);
    txtHeader_ = kepala.isianPanjang(QString(), 120, 120, 4575, 615);
    txtHeader_->setFrameShape(QFrame::NoFrame);
    listwindow::batasiMultibaris(txtHeader_, core::kTextLimit);
    // The lines of the card, without frames.
    controls::Penata baris = t.pada(kartu);
    const auto kotakTeks = [&baris](const QFont& f, double atas, double lebar, double tinggi) {
        baris.hurufIsian = f;
        QLineEdit* e = baris.isian(QString(), 120, atas, lebar, tinggi);
        e->setFrame(false);
        return e;
    };
    txtKode_ = kotakTeks(huruf(kHuruf, 12, true), 1130, 2655, 315);
    txtNama_ = kotakTeks(huruf(kHuruf, 9.75, true), 1440, 3375, 255);
    txtAlamat_ = kotakTeks(huruf(kHuruf, 9.75, false), 1680, 4575, 270);
    picture1_ = new KotakGambar(kartu);
    picture1_->setGeometry(px(120), px(2040), px(255), px(900));
    picture1_->aturWarnaLatar(QColor(255, 255, 255));
    picture1_->aturWarnaTeks(QColor(0, 0, 0));

    cmdPrint_ = f1.tombol(QString(), QStringLiteral("Cetak"), 3120, 3000, 1215, 375);
    keluar_ = t.tombol(QString(), QStringLiteral("Keluar"), 7320, 5160, 1095, 375);

    controls::Penata keterangan = t;
    keterangan.hurufLabel = huruf(kHuruf, 9.75, true);
    ketTabel_ = keterangan.label(QString(), 840, 4680, 6240, 720, Qt::AlignLeft | Qt::AlignTop, QColor(192, 0, 0));
    ketTabel_->setWordWrap(true);
    ketTabel_->hide();
    controls::Penata tanda = f1;
    tanda.hurufLabel = huruf(kHuruf, 9.75, true);
    ketHeader_ = tanda.label(QStringLiteral("Belum tersimpan"), 360, 420, QColor(192, 0, 0));
    ketHeader_->hide();
    cobaLagi_ = new QTimer(this);
    cobaLagi_->setInterval(1000);

    // Loading.
    GambarBarcode(text1_->text(), *picture1_);
    isiWarna(kartu, QColor(255, 255, 255));
    isiWarna(txtKode_, QColor(255, 255, 255));
    isiWarna(txtNama_, QColor(255, 255, 255));
    isiWarna(txtAlamat_, QColor(255, 255, 255));
    const QColor transaksi = shell::AaaaTheme::warna(core::Palet::Transaksi);
    const QColor input = shell::AaaaTheme::warna(core::Palet::Input);
    isiWarna(frame2, input);
    isiWarna(txtHeader_, input);
    shell::TerapkanTemaForm(this, shell::JenisTema::Modul);
    isiWarna(frame1, transaksi);
    // Harmless in silence: a connection that does not open leaves an unopened one, and the
    // reads below then fail and tell it (core/gagalbaca.h).
    platform::jalankanDiam("FrmKartuAnggota.FrmKartuAnggota", [&] { core::BukaKoneksi(); });
    tabelAnggota_ = periksaTabel(ketTabel_, stores::anggota::kekuranganKartu());

    connect(txtHeader_, &QPlainTextEdit::textChanged, this, [this] { MenyimpanHeader(); });
    connect(cobaLagi_, &QTimer::timeout, this, [this] { MenyimpanHeader(); });
    connect(text1_, &QLineEdit::textChanged, this, [this](const QString& t) {
        GambarBarcode(t, *picture1_);
        txtKode_->setText(t);
        MenampilkanDataAnggota();
    });
    connect(txtKode_, &QLineEdit::textChanged, this, [this](const QString& t) {
        text1_->setText(t);
        MenampilkanDataAnggota();
    });
    connect(cmdPrint_, &controls::TombolKilau::Click, this, [this] { cetak(); });
    connect(keluar_, &controls::TombolKilau::Click, this, [this] { keluar(); });

    MenampilkanHeader();
}

void FrmKartuAnggota::MenampilkanHeader()
{
    // A header that was not read is not saved over: the failure is told and the box takes
    // no typing until the window is opened again.
    QString teks;
    if (!core::bacaAtauBeritahu(this, "FrmKartuAnggota.MenampilkanHeader",
                                [&] { teks = stores::pengaturan::bacaKartu(); })) {
        headerDibaca_.reset();
        txtHeader_->setReadOnly(true);
        return;
    }
    headerDibaca_ = teks;
    // The box shows the stored text, whole also past the limit; showing it is no change of the
    // operator's, and nothing is written for it.
    const QSignalBlocker tanpaSimpan(txtHeader_);
    listwindow::isiMultibaris(txtHeader_, teks);
}

QString FrmKartuAnggota::headerDiketik() const
{
    return listwindow::teksMultibaris(txtHeader_);
}

bool FrmKartuAnggota::headerDisimpan(stores::HasilUbah hasil, const QString& teks)
{
    if (hasil != stores::HasilUbah::Berhasil) {
        // Another desk stored a header since this window read it: kept; the box's text stays
        // marked as not stored.
        headerDibaca_.reset();
        txtHeader_->setReadOnly(true);
        ketHeader_->show();
        return false;
    }
    headerDibaca_ = teks;
    listwindow::catatMultibaris(txtHeader_, teks);
    ketHeader_->hide();
    return true;
}

void FrmKartuAnggota::MenyimpanHeader()
{
    cobaLagi_->stop();
    if (!headerDibaca_)
        return; // not read, or changed elsewhere: nothing is written over it
    const QString teks = headerDiketik();
    if (teks == *headerDibaca_) {
        ketHeader_->hide();
        return; // stored so already: nothing the operator changed is unstored
    }
    stores::HasilUbah hasil = stores::HasilUbah::Berhasil;
    std::optional<core::GagalTulis> gagal;
    try {
        sibuk_.coba([&] { hasil = stores::pengaturan::simpanKartu(*headerDibaca_, teks); });
    } catch (const core::DatabaseError& e) {
        // A busy file told already in this spell: tried again by the next keystroke and every
        // second, neither of them waiting, and not written to the event log again.
        if (e.kind() == core::DatabaseError::Busy && sibuk_.berlangsung()) {
            ketHeader_->show();
            cobaLagi_->start();
            return;
        }
        gagal = core::alasanGagalTulis("FrmKartuAnggota.MenyimpanHeader");
    } catch (...) {
        gagal = core::alasanGagalTulis("FrmKartuAnggota.MenyimpanHeader");
    }
    if (gagal) {
        // The box keeps the text, marked as not stored. A file that another program holds is
        // tried again by the next keystroke and every second, neither of them waiting.
        ketHeader_->show();
        sibuk_.gagal(gagal->jenis);
        if (sibuk_.berlangsung())
            cobaLagi_->start();
        // A busy file is told as every action tells it (after the keys typed during the
        // wait), once in the spell.
        if (core::beritahuBilaSibuk(this, *gagal))
            return;
        // Any other failure is told once until a save goes through again.
        if (std::exchange(gagalSimpanDiberitahu_, true))
            return;
        platform::messages().show(core::pesanGagalTulis(kGagalSimpan, *gagal, isianHeader()),
                                  platform::StyleExclamation, QStringLiteral("Gagal"));
        return;
    }
    sibuk_.berhasil();
    gagalSimpanDiberitahu_ = false;
    if (!headerDisimpan(hasil, teks))
        platform::messages().show(
            stores::pesanBerubah(QStringLiteral("Header kartu ini"), hasil.kolomBerubah, isianHeader()),
            platform::StyleExclamation, QStringLiteral("Gagal"));
}

void FrmKartuAnggota::keluar()
{
    if (ketHeader_->isHidden()) {
        shell::tutupModul(this);
        return;
    }
    // The header's text is not stored: stored now, or the operator decides.
    cobaLagi_->stop();
    QString alasan;
    auto jenis = core::DatabaseError::Other;
    if (!headerDibaca_) {
        alasan = stores::pesanBerubah(QStringLiteral("Header kartu ini"));
    } else {
        const QString teks = headerDiketik();
        stores::HasilUbah hasil = stores::HasilUbah::Berhasil;
        bool tersimpan = true;
        try {
            // The press's one wait for a file that another program holds, unlike a
            // keystroke's try. A busy file is not told on its own: the question says it.
            if (teks != *headerDibaca_)
                hasil = stores::pengaturan::simpanKartu(*headerDibaca_, teks);
        } catch (...) {
            tersimpan = false;
            const core::GagalTulis gagal = core::alasanGagalTulis("FrmKartuAnggota.keluar");
            jenis = gagal.jenis;
            alasan = core::alasanTulis(gagal, isianHeader());
        }
        if (tersimpan) {
            sibuk_.berhasil();
            gagalSimpanDiberitahu_ = false;
            if (headerDisimpan(hasil, teks)) {
                shell::tutupModul(this);
                return;
            }
            alasan = stores::pesanBerubah(QStringLiteral("Header kartu ini"), hasil.kolomBerubah, isianHeader());
        }
    }
    // After a wait for a held file, asked once the keys typed during it have reached the window
    // (an Enter among them would answer the question unread).
    QPointer<FrmKartuAnggota> diri(this);
    core::tampilkanGagal(jenis, [diri, alasan] {
        if (!diri)
            return;
        platform::messages().show(QStringLiteral("Header kartu belum tersimpan:\r\n") + alasan
                                      + QStringLiteral("\r\n\r\nKeluar tanpa menyimpan header kartu ?"),
                                  platform::StyleQuestionYesNo + 256, QStringLiteral("Konfirmasi"), [diri](int jawab) {
                                      if (!diri)
                                          return;
                                      if (jawab == platform::AnswerYes) {
                                          shell::tutupModul(diri);
                                          return;
                                      }
                                      // Kept open with its text; a file still held is tried again.
                                      if (diri->sibuk_.berlangsung())
                                          diri->cobaLagi_->start();
                                  });
    });
}

void FrmKartuAnggota::MenampilkanDataAnggota()
{
    txtNama_->clear();
    txtAlamat_->clear();
    // Without a members table the label under the card says why no member is found.
    if (!tabelAnggota_)
        return;
    // A lookup that fails is told: empty name and class would pass for a code without member.
    // It follows the typing: a held file is waited for and told once, and the keys after it
    // neither wait nor tell until a lookup goes through.
    core::bacaTiapKetikan(sibukKode_, this, "FrmKartuAnggota.MenampilkanDataAnggota", [&] {
        const std::optional<stores::anggota::Baris> a = stores::anggota::cari(text1_->text().trimmed());
        if (!a)
            return;
        txtNama_->setText(stores::teks(a->nama));
        txtAlamat_->setText(stores::teks(a->kelas));
    });
}

QImage FrmKartuAnggota::permukaanCetak() const
{
    // The print surface: 4800 x 2895 twips, white; the header band in the palette's
    // transaction colour; code, name and class lines; the symbol's image at 120, 1920.
    QImage s(px(4800), px(2895), QImage::Format_RGB32);
    s.fill(QColor(255, 255, 255));
    QPainter p(&s);
    const QColor transaksi = shell::AaaaTheme::warna(core::Palet::Transaksi);
    p.fillRect(QRect(0, 0, px(4815), px(735)), transaksi);
    p.setPen(QColor(0, 0, 0));
    p.setFont(huruf(kHuruf, 9.75, true));
    QTextOption baris;
    baris.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    p.save();
    const QRect header(px(120), px(120), px(4575), px(495));
    p.setClipRect(header);
    p.drawText(QRectF(header), txtHeader_->toPlainText(), baris);
    p.restore();
    auto satuBaris = [&](const QString& teks, double atas, bool tebal) {
        p.save();
        p.setFont(huruf(kHuruf, 9.75, tebal));
        const QRect r(px(120), px(atas), px(4455), px(255));
        p.setClipRect(r);
        p.drawText(r, Qt::AlignLeft | Qt::AlignTop, teks);
        p.restore();
    };
    satuBaris(txtKode_->text(), 960, true);
    satuBaris(txtNama_->text(), 1200, true);
    satuBaris(txtAlamat_->text(), 1440, false);
    const QRect kotak(px(120), px(1920), px(4455), px(975));
    p.setClipRect(kotak);
    p.drawImage(kotak.topLeft(), picture1_->gambar());
    return s;
}

void FrmKartuAnggota::cetak()
{
    cetakPermukaan(permukaanCetak(), QStringLiteral("Kartu Anggota"));
}

void FrmKartuAnggota::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    keluar_->move(width() - px(1600), height() - px(1000));
}

} // namespace kliniva::backoffice
