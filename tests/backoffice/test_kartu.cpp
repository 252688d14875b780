// Barcode labels and member cards.
#include "backoffice/drawbar.h"
#include "backoffice/frmbarcode.h"
#include "backoffice/frmkartuanggota.h"
#include "backoffice/umum.h"
#include "controls/aturanpapanketik.h"
#include "controls/bataskarakter.h"
#include "controls/tombolkilau.h"
#include "core/sqlcipherdatabase.h"
#include "fixture.h"
#include "platform/services.h"
#include "stores/pengaturan.h"
#include "support/ketikan.h"
#include "support/berkasditahan.h"
#include "support/kotaksibuk.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>

using namespace kliniva;
using namespace kliniva::backoffice;

namespace {

const QString kSibuk = QStringLiteral("Database sedang dipakai komputer lain; coba lagi sebentar lagi.");
// A save of the header kept out by a held file.
const QString kTidakTersimpan = QStringLiteral("Data tidak tersimpan.\r\n\r\n") + kSibuk;
const QString kBacaKartu = QStringLiteral("SELECT Nilai1 FROM PENGATURAN WHERE Jenis = 'Kartu'");
// The stored header's bytes.
const QString kBytesKartu = QStringLiteral("SELECT HEX(Nilai1) FROM PENGATURAN WHERE Jenis = 'Kartu'");
const QString kTanyaKeluar = QStringLiteral("Header kartu belum tersimpan:\r\n%1\r\n\r\nKeluar tanpa menyimpan header kartu ?");

// True when `bagian` stands in `besar` at `titik`, pixel for pixel.
bool memuat(const QImage& besar, const QImage& bagian, QPoint titik)
{
    const QImage potong = besar.copy(QRect(titik, bagian.size())).convertToFormat(QImage::Format_RGB32);
    return potong == bagian.convertToFormat(QImage::Format_RGB32);
}

QImage gambarHalaman(const platform::PrintDocument& d)
{
    if (d.pages.isEmpty() || d.pages[0].items.isEmpty())
        return {};
    return d.pages[0].items[0].image;
}

} // namespace

class TestKartu : public QObject {
    Q_OBJECT
private slots:
    void labelEnamUkuran()
    {
        testing::BackOfficeFixture fx;
        FrmBarcode w;
        // 500 to 1000 twips: 33, 40, 47, 57, 60 and 67 pixels high.
        const int dw[6] = {1, 1, 1, 1, 2, 2};
        w.text1()->setText(QStringLiteral("ab1"));
        for (int n = 1; n <= 6; ++n)
            QCOMPARE(w.picture(n)->width(), (13 * 5 + 2) * dw[n - 1]);
        w.text1()->setText(QString());
        // Cleared: every box keeps its width and holds nothing.
        for (int n = 1; n <= 6; ++n) {
            const QImage img = w.picture(n)->gambar();
            QCOMPARE(img.pixelColor(img.width() / 2, 0), w.picture(n)->warnaLatar());
        }
        QCOMPARE(controls::batasKarakter(w.text1()), 23);
    }

    void tombolNMencetakKotakN_data()
    {
        QTest::addColumn<int>("n");
        for (int n = 1; n <= 6; ++n)
            QTest::newRow(qPrintable(QString::number(n))) << n;
    }
    void tombolNMencetakKotakN()
    {
        QFETCH(int, n);
        testing::BackOfficeFixture fx;
        FrmBarcode w;
        w.text1()->setText(QStringLiteral("KLINIVA-7"));
        emit w.cmdCetak(n)->Click();
        QCOMPARE(fx.printer.documents.size(), 1);
        const QImage halaman = gambarHalaman(fx.printer.documents[0]);
        QCOMPARE(halaman.size(), QSize(px(9915), px(3060)));
        QVERIFY(memuat(halaman, w.picture(n)->gambar(), QPoint(px(120), px(240))));
        QVERIFY(fx.platform.messages.shown.empty());
    }

    void cetakGagalDilaporkan()
    {
        testing::BackOfficeFixture fx;
        fx.printer.fail = true;
        FrmBarcode w;
        w.text1()->setText(QStringLiteral("X"));
        emit w.cmdCetak(2)->Click();
        QCOMPARE(fx.platform.messages.shown.size(), size_t(1));
        QVERIFY(fx.platform.messages.lastText().contains(fx.printer.failReason));
    }

    void headerKartuDisimpan()
    {
        testing::BackOfficeFixture fx;
        {
            FrmKartuAnggota w;
            QVERIFY(w.txtHeader()->toPlainText().isEmpty());
            QCOMPARE(fx.nilai(QStringLiteral("SELECT COUNT(*) FROM PENGATURAN WHERE Jenis = 'Kartu'")).toInt(), 0);
            QTest::keyClicks(w.txtHeader(), QStringLiteral("S"));
            QCOMPARE(fx.nilai(QStringLiteral("SELECT Nilai1 FROM PENGATURAN WHERE Jenis = 'Kartu'")).toString(),
                     QStringLiteral("S"));
            w.txtHeader()->setPlainText(QStringLiteral("SMA Negeri 1\nPerpustakaan"));
            QCOMPARE(fx.nilai(QStringLiteral("SELECT COUNT(*) FROM PENGATURAN WHERE Jenis = 'Kartu'")).toInt(), 1);
        }
        FrmKartuAnggota lagi;
        QCOMPARE(lagi.txtHeader()->toPlainText(), QStringLiteral("SMA Negeri 1\nPerpustakaan"));
    }

    // The header box holds what its column holds, 250 characters, each line break counted as
    // stored (CR LF: two): a key past it is refused, nothing is told, and what the box shows
    // is what is stored; on both back-ends.
    void headerKartuDibatasiKolomnya_data() { testing::barisUjung(); }
    void headerKartuDibatasiKolomnya()
    {
        FIXTURE_UJUNG(testing::BackOfficeFixture, fx);
        FrmKartuAnggota w;
        w.show();
        const QString awal(247, QLatin1Char('x'));
        w.txtHeader()->setPlainText(awal);
        w.txtHeader()->moveCursor(QTextCursor::End);
        QTest::keyClick(w.txtHeader(), Qt::Key_Return);
        QTest::keyClicks(w.txtHeader(), QStringLiteral("ab"));
        QTest::keyClick(w.txtHeader(), Qt::Key_Return);
        QCOMPARE(w.txtHeader()->toPlainText(), awal + QStringLiteral("\na"));
        QCOMPARE(fx.nilai(kBacaKartu).toString(), awal + QStringLiteral("\r\na"));
        QVERIFY(w.keteranganHeader()->isHidden());
        QVERIFY(fx.pesan().isEmpty());
        // A text put in whole, as a paste by key is, comes in as far as it fits.
        w.txtHeader()->setPlainText(QString(300, QLatin1Char('y')));
        QCOMPARE(fx.nilai(kBacaKartu).toString(), QString(250, QLatin1Char('y')));
        QVERIFY(fx.pesan().isEmpty());
    }

    // The header is written only over the header this window read: one not read (the file
    // held by another program at the opening) is told and takes no typing; one stored by
    // another desk since is kept, told once, and the box then takes no typing either.
    void headerKartuHanyaDitulisAtasYangDibaca()
    {
        testing::BerkasDitahan tahan(300);
        testing::BackOfficeFixture fx;
        QVERIFY(stores::pengaturan::simpanKartu(QString(), QStringLiteral("SMA 1")) == stores::HasilUbah::Berhasil);
        const QString baca = QStringLiteral("SELECT Nilai1 FROM PENGATURAN WHERE Jenis = 'Kartu'");
        tahan.tahan(fx.db);
        platform::beginAction();
        {
            FrmKartuAnggota w;
            testing::prosesAcara(); // a held file is told after the keys typed during the wait
            QCOMPARE(fx.pesan(),
                     QStringList{QStringLiteral("Database sedang dipakai komputer lain; coba lagi sebentar lagi.")});
            QCOMPARE(w.txtHeader()->toPlainText(), QString());
            QVERIFY(w.txtHeader()->isReadOnly());
            tahan.lepas();
            w.txtHeader()->setPlainText(QStringLiteral("x"));
            QCOMPARE(fx.nilai(baca).toString(), QStringLiteral("SMA 1"));
            QCOMPARE(fx.pesan().size(), 1);
        }
        fx.platform.messages.shown.clear();
        FrmKartuAnggota w;
        QCOMPARE(w.txtHeader()->toPlainText(), QStringLiteral("SMA 1"));
        QVERIFY(!w.txtHeader()->isReadOnly());
        fx.sambunganLain()->execute(QStringLiteral("UPDATE PENGATURAN SET Nilai1 = 'SMA 2' WHERE Jenis = 'Kartu'"));
        QTest::keyClicks(w.txtHeader(), QStringLiteral("ab"));
        QCOMPARE(fx.pesan(),
                 QStringList{QStringLiteral("Header kartu ini sudah diubah di tempat lain sejak dibuka. "
                                            "Tutup lalu buka kembali untuk mengedit.\nIsian yang diubah di tempat "
                                            "lain: \"Header kartu\".")});
        QCOMPARE(fx.nilai(baca).toString(), QStringLiteral("SMA 2"));
        QVERIFY(w.txtHeader()->isReadOnly());
    }

    // A header save that fails (the file held by another program after the opening) is told
    // once, not at every keystroke; the next keystroke tries again, and once the file is free
    // the whole text is stored.
    void headerKartuGagalDisimpanDikatakanSekali()
    {
        testing::BerkasDitahan tahan(300);
        testing::BackOfficeFixture fx;
        FrmKartuAnggota w;
        QVERIFY(fx.pesan().isEmpty());
        tahan.tahan(fx.db);
        for (const QString& huruf : {QStringLiteral("S"), QStringLiteral("M")}) {
            platform::beginAction();
            QTest::keyClicks(w.txtHeader(), huruf);
        }
        testing::prosesAcara(); // a busy file is told after the keys typed during the wait
        QCOMPARE(fx.pesan(), QStringList{kTidakTersimpan});
        tahan.lepas();
        platform::beginAction();
        QTest::keyClicks(w.txtHeader(), QStringLiteral("A"));
        QCOMPARE(fx.nilai(QStringLiteral("SELECT Nilai1 FROM PENGATURAN WHERE Jenis = 'Kartu'")).toString(),
                 QStringLiteral("SMA"));
        QCOMPARE(fx.pesan().size(), 1);
    }

    // Typing the header while another desk holds the file: the first key waits once and the
    // failure is told once; the keys after it neither wait nor are lost, and the box says
    // that its text is not stored. Once the file is free, the save tried every second stores
    // the whole text without a key more, and the mark goes; a new busy spell is told anew.
    void headerKartuDiketikSaatBerkasDitahan()
    {
        testing::BerkasDitahan tahan(300);
        testing::BackOfficeFixture fx;
        QVERIFY(stores::pengaturan::simpanKartu(QString(), QStringLiteral("SD 1")) == stores::HasilUbah::Berhasil);
        const QString baca = QStringLiteral("SELECT Nilai1 FROM PENGATURAN WHERE Jenis = 'Kartu'");
        FrmKartuAnggota w;
        QCOMPARE(w.txtHeader()->toPlainText(), QStringLiteral("SD 1"));
        QVERIFY(w.keteranganHeader()->isHidden());
        w.txtHeader()->moveCursor(QTextCursor::End);
        tahan.tahan(fx.db);
        const quint64 tungguAwal = core::SqlCipherDatabase::waitsRunOut();
        for (const QString& huruf : {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}) {
            tahan.aksiBaru();
            QTest::keyClicks(w.txtHeader(), huruf);
        }
        testing::prosesAcara();
        QCOMPARE(core::SqlCipherDatabase::waitsRunOut() - tungguAwal, quint64(1));
        QCOMPARE(fx.pesan(), QStringList{kTidakTersimpan});
        QCOMPARE(fx.platform.messages.shown.front().title, QStringLiteral("Data Tidak Tersimpan"));
        QCOMPARE(w.txtHeader()->toPlainText(), QStringLiteral("SD 1234"));
        QVERIFY(!w.keteranganHeader()->isHidden());
        QCOMPARE(w.keteranganHeader()->text(), QStringLiteral("Belum tersimpan"));
        QVERIFY(w.cobaLagi()->isActive());
        // Tried again while the file is still held: no wait, no word.
        tahan.aksiBaru();
        w.MenyimpanHeader(); // what the timer runs
        QCOMPARE(core::SqlCipherDatabase::waitsRunOut() - tungguAwal, quint64(1));
        tahan.lepas();
        QCOMPARE(fx.nilai(baca).toString(), QStringLiteral("SD 1"));
        tahan.aksiBaru();
        w.MenyimpanHeader(); // what the timer runs
        QCOMPARE(fx.nilai(baca).toString(), QStringLiteral("SD 1234"));
        QVERIFY(w.keteranganHeader()->isHidden());
        QVERIFY(!w.cobaLagi()->isActive());
        testing::prosesAcara();
        QCOMPARE(fx.pesan().size(), 1);

        tahan.tahan(fx.db);
        tahan.aksiBaru();
        QTest::keyClicks(w.txtHeader(), QStringLiteral("5"));
        testing::prosesAcara();
        QCOMPARE(core::SqlCipherDatabase::waitsRunOut() - tungguAwal, quint64(2));
        QCOMPARE(fx.pesan().size(), 2);
        QVERIFY(!w.keteranganHeader()->isHidden());
        tahan.lepas();
        // A key that brings the text back to what is stored leaves nothing unstored.
        tahan.aksiBaru();
        QTest::keyClick(w.txtHeader(), Qt::Key_Backspace);
        QVERIFY(w.keteranganHeader()->isHidden());
        QVERIFY(!w.cobaLagi()->isActive());
        QCOMPARE(fx.nilai(baca).toString(), QStringLiteral("SD 1234"));
    }

    // A stored header as other programs leave it (longer than the box's limit where the
    // column holds it, CR LF, a character outside the basic plane, a no-break space, a tab)
    // is only shown: opening the window and leaving it untouched writes nothing. A key stores
    // the whole text as the key left it, every line break and character as stored: Backspace
    // the stored text shortened; a text still past the box's limit takes no new key, one
    // within it takes the keys typed.
    void headerKartuTersimpanDibiarkan_data()
    {
        testing::kolomUjung();
        QTest::addColumn<QString>("header");
        const QString awal = QStringLiteral("Perpustakaan\r\nSMA Negeri 1\r\n");
        const QString buku = QString::fromUcs4(U"\U0001F4DA");
        // On the file 300 characters and more, the book on the 250th and 251st code units
        // of what the box shows.
        const QString panjang = awal + QString(249 - (awal.size() - 2), QLatin1Char('a')) + buku
            + QStringLiteral("\u00a0\tJl. Melati\r") + QString(60, QLatin1Char('b'));
        testing::barisUjung(testing::Ujung::Berkas, "over 300") << panjang;
        // The server's column holds 250 characters.
        testing::barisUjung(testing::Ujung::Server, "within the column")
            << awal + buku + QStringLiteral("\u00a0\tJl. Melati\r") + QString(150, QLatin1Char('b'));
    }
    void headerKartuTersimpanDibiarkan()
    {
        QFETCH(QString, header);
        FIXTURE_UJUNG(testing::BackOfficeFixture, fx);
        fx.sql(QStringLiteral("INSERT INTO PENGATURAN (Jenis, Nilai1) VALUES ('Kartu', ?)"), {header});
        const QString bytes = fx.nilai(kBytesKartu).toString();
        QCOMPARE(fx.nilai(kBacaKartu).toString(), header);
        {
            FrmKartuAnggota w;
            w.show();
            QCOMPARE(fx.nilai(kBytesKartu).toString(), bytes);
            QVERIFY(w.keteranganHeader()->isHidden());
            w.keluar();
            QVERIFY(!w.isVisible());
            QCOMPARE(fx.nilai(kBytesKartu).toString(), bytes);
            QVERIFY(fx.pesan().isEmpty());
        }
        FrmKartuAnggota w;
        w.txtHeader()->moveCursor(QTextCursor::End);
        QTest::keyClick(w.txtHeader(), Qt::Key_Backspace);
        QCOMPARE(fx.nilai(kBacaKartu).toString(), header.chopped(1));
        QVERIFY(w.keteranganHeader()->isHidden());
        QVERIFY(fx.pesan().isEmpty());
        QTest::keyClicks(w.txtHeader(), QStringLiteral("!?"));
        QCOMPARE(fx.nilai(kBacaKartu).toString(),
                 header.chopped(1) + (header.toUcs4().size() > 250 ? QString() : QStringLiteral("!?")));
        QVERIFY(fx.pesan().isEmpty());
    }

    // A header longer than the server's column holds (an older database's column, narrower
    // than the box's limit) is refused whole, never cut: told once as too long, naming the
    // field, and the box keeps it marked as not stored. "Keluar" then asks before the text is
    // dropped; No keeps the window open with the text.
    void headerKartuTerlaluPanjangDiServer()
    {
        testing::BackOfficeFixture fx(testing::Ujung::Server);
        if (!fx.siap())
            QSKIP(TANPA_SERVER_UJI);
        fx.sql(QStringLiteral("ALTER TABLE PENGATURAN MODIFY Nilai1 VARCHAR(20)"));
        const QString terlaluPanjang =
            QStringLiteral("Isian \"Header kartu\" terlalu panjang untuk kolomnya di database ini.");
        FrmKartuAnggota w;
        w.show();
        const QString panjang = QString(19, QLatin1Char('x')) + QStringLiteral("\nyz");
        w.txtHeader()->setPlainText(panjang);
        QCOMPARE(fx.pesan(), QStringList{QStringLiteral("Header kartu gagal disimpan!\n") + terlaluPanjang});
        QCOMPARE(fx.platform.messages.shown.back().title, QStringLiteral("Gagal"));
        QCOMPARE(fx.hitung(QStringLiteral("PENGATURAN")), 0);
        QVERIFY(!w.keteranganHeader()->isHidden());
        // Told once: a further key is refused as well, without a word.
        w.txtHeader()->moveCursor(QTextCursor::End);
        QTest::keyClicks(w.txtHeader(), QStringLiteral("!"));
        QCOMPARE(fx.pesan().size(), 1);
        QVERIFY(!w.keteranganHeader()->isHidden());

        fx.platform.messages.script = {platform::AnswerNo};
        w.keluar();
        QCOMPARE(fx.pesan().size(), 2);
        QCOMPARE(fx.pesan().last(), kTanyaKeluar.arg(terlaluPanjang));
        QCOMPARE(fx.platform.messages.shown.back().style, platform::StyleQuestionYesNo + 256);
        QCOMPARE(fx.platform.messages.shown.back().title, QStringLiteral("Konfirmasi"));
        QVERIFY(w.isVisible());
        QCOMPARE(w.txtHeader()->toPlainText(), panjang + QStringLiteral("!"));

        // Shortened to what the column holds, the text is stored and the window closes.
        w.txtHeader()->setPlainText(QStringLiteral("SMA 1\nPerpustakaan"));
        QVERIFY(w.keteranganHeader()->isHidden());
        QCOMPARE(fx.nilai(kBacaKartu).toString(), QStringLiteral("SMA 1\r\nPerpustakaan"));
        w.keluar();
        QVERIFY(!w.isVisible());
        QCOMPARE(fx.pesan().size(), 2);
    }

    // "Keluar" with a header not stored while another desk holds the file: the press waits
    // once to store it; the file still held, the operator is asked, and nothing is dropped
    // without that answer. No keeps the window and its text, stored once the file is free
    // and "Keluar" is pressed again; Yes closes it and the stored header stays as it was.
    void headerKartuKeluarSaatBerkasDitahan_data()
    {
        QTest::addColumn<int>("jawab");
        QTest::newRow("no: kept, stored once free") << int(platform::AnswerNo);
        QTest::newRow("yes: dropped") << int(platform::AnswerYes);
    }
    void headerKartuKeluarSaatBerkasDitahan()
    {
        QFETCH(int, jawab);
        testing::BerkasDitahan tahan(300);
        testing::BackOfficeFixture fx;
        QVERIFY(stores::pengaturan::simpanKartu(QString(), QStringLiteral("SD 1")) == stores::HasilUbah::Berhasil);
        FrmKartuAnggota w;
        w.show();
        w.txtHeader()->moveCursor(QTextCursor::End);
        tahan.tahan(fx.db);
        tahan.aksiBaru();
        QTest::keyClicks(w.txtHeader(), QStringLiteral("2"));
        testing::prosesAcara();
        QCOMPARE(testing::pesanSibuk(tahan, fx.platform.messages, 0, testing::Sibuk::Tulis), QString());
        QVERIFY(!w.keteranganHeader()->isHidden());

        tahan.aksiBaru();
        fx.platform.messages.script = {jawab};
        w.keluar();
        // The question comes after the keys typed during the wait: not before them.
        QCOMPARE(fx.pesan().size(), 1);
        testing::prosesAcara(); // a held file is told after the keys typed during the wait
        QCOMPARE(tahan.tungguHabis(), quint64(1));
        QCOMPARE(fx.pesan().size(), 2);
        QCOMPARE(fx.pesan().last(), kTanyaKeluar.arg(kSibuk));
        tahan.lepas();
        QCOMPARE(fx.nilai(kBacaKartu).toString(), QStringLiteral("SD 1"));
        if (jawab == platform::AnswerYes) {
            QVERIFY(!w.isVisible());
            return;
        }
        QVERIFY(w.isVisible());
        QCOMPARE(w.txtHeader()->toPlainText(), QStringLiteral("SD 12"));
        QVERIFY(!w.keteranganHeader()->isHidden());
        tahan.aksiBaru();
        w.keluar();
        QVERIFY(!w.isVisible());
        QCOMPARE(fx.nilai(kBacaKartu).toString(), QStringLiteral("SD 12"));
        QCOMPARE(fx.pesan().size(), 2);
        QCOMPARE(tahan.tungguHabis(), quint64(0));
    }

    // A member lookup that cannot read is told, never shown as a code without a member.
    void anggotaTidakTerbacaDikatakan()
    {
        testing::BerkasDitahan tahan(300);
        testing::BackOfficeFixture fx;
        fx.buatTabelAnggota();
        fx.anggota(QStringLiteral("A01"), QStringLiteral("Budi"), QStringLiteral("XII IPA"), QStringLiteral("Siswa"));
        FrmKartuAnggota w;
        tahan.tahan(fx.db);
        platform::beginAction();
        w.text1()->setText(QStringLiteral("A01"));
        testing::prosesAcara(); // told after the keys typed during the wait
        QCOMPARE(fx.pesan(),
                 QStringList{QStringLiteral("Database sedang dipakai komputer lain; coba lagi sebentar lagi.")});
        QCOMPARE(w.txtNama()->text(), QString());
        tahan.lepas();
        platform::beginAction();
        w.text1()->setText(QStringLiteral("A01 "));
        QCOMPARE(w.txtNama()->text(), QStringLiteral("Budi"));
        QCOMPARE(fx.pesan().size(), 1);
    }

    // The header box takes its lines from Enter; Tab and Shift+Tab move on and store no
    // tab character.
    void headerKartuTabPindah()
    {
        controls::pasangAturanPapanKetik();
        testing::BackOfficeFixture fx;
        FrmKartuAnggota w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.txtHeader()->setFocus();
        testing::ketik(&w, QStringLiteral("SMA 1"));
        testing::tekan(&w, Qt::Key_Return);
        testing::ketik(&w, QStringLiteral("Perpustakaan"));
        testing::tekan(&w, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != w.txtHeader());
        testing::tekan(&w, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.txtHeader()));
        testing::tekan(&w, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(QApplication::focusWidget() != w.txtHeader());
        QCOMPARE(w.txtHeader()->toPlainText(), QStringLiteral("SMA 1\nPerpustakaan"));
        // A line break typed is stored as the desktop types it.
        QCOMPARE(fx.nilai(QStringLiteral("SELECT Nilai1 FROM PENGATURAN WHERE Jenis = 'Kartu'")).toString(),
                 QStringLiteral("SMA 1\r\nPerpustakaan"));
    }

    void anggotaDicari_data()
    {
        QTest::addColumn<QString>("ketik");
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("kelas");
        QTest::newRow("exact") << QStringLiteral("A01") << QStringLiteral("Budi") << QStringLiteral("XII IPA");
        QTest::newRow("blanks around") << QStringLiteral("  A01 ") << QStringLiteral("Budi") << QStringLiteral("XII IPA");
        QTest::newRow("no member") << QStringLiteral("Z99") << QString() << QString();
        QTest::newRow("quote in code") << QStringLiteral("A01' OR '1'='1") << QString() << QString();
    }
    void anggotaDicari()
    {
        QFETCH(QString, ketik);
        QFETCH(QString, nama);
        QFETCH(QString, kelas);
        testing::BackOfficeFixture fx;
        fx.buatTabelAnggota();
        fx.anggota(QStringLiteral("A01"), QStringLiteral("Budi"), QStringLiteral("XII IPA"), QStringLiteral("Siswa"));
        FrmKartuAnggota w;
        QVERIFY(w.keteranganTabel()->isHidden());
        w.text1()->setText(ketik);
        QCOMPARE(w.txtNama()->text(), nama);
        QCOMPARE(w.txtAlamat()->text(), kelas);
        // The card's code keeps what was typed, blanks included.
        QCOMPARE(w.txtKode()->text(), ketik);
    }

    // A member's name longer than the card's name line, found by the code typed above, shows
    // from its start; the code box the operator types in keeps the cursor after the typing.
    void namaPanjangTampakAwal()
    {
        testing::BackOfficeFixture fx;
        fx.buatTabelAnggota();
        const QString nama = QStringLiteral("Raden Ajeng Kartika Sari Dewi Puspitaningrum Wijayakusuma");
        fx.anggota(QStringLiteral("A77"), nama, QStringLiteral("XII IPA"), QStringLiteral("Siswa"));
        FrmKartuAnggota w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.text1()->setFocus();
        testing::ketik(&w, QStringLiteral("A77"));
        QLineEdit* kotak = w.txtNama();
        QCOMPARE(kotak->text(), nama);
        QVERIFY(kotak->fontMetrics().horizontalAdvance(nama) > kotak->width());
        kotak->grab();
        QCOMPARE(kotak->cursorPositionAt(QPoint(kotak->contentsRect().left() + 2, kotak->height() / 2)), 0);
        QCOMPARE(w.text1()->cursorPosition(), 3);
    }

    void kodeKartuMengikutiKodeAtas()
    {
        testing::BackOfficeFixture fx;
        fx.buatTabelAnggota();
        fx.anggota(QStringLiteral("B2"), QStringLiteral("Sari"), QStringLiteral("X"), QStringLiteral("Siswa"));
        FrmKartuAnggota w;
        w.txtKode()->setText(QStringLiteral("B2"));
        QCOMPARE(w.text1()->text(), QStringLiteral("B2"));
        QCOMPARE(w.txtNama()->text(), QStringLiteral("Sari"));
        FrmKartuAnggota pembanding;
        pembanding.text1()->setText(QStringLiteral("B2"));
        QCOMPARE(w.picture1()->gambar(), pembanding.picture1()->gambar());
        QVERIFY(w.picture1()->width() > px(255));
    }

    void tanpaTabelAnggotaDikatakan()
    {
        testing::BackOfficeFixture fx;
        FrmKartuAnggota w;
        QVERIFY(!w.keteranganTabel()->isHidden());
        QCOMPARE(w.keteranganTabel()->text(), QStringLiteral("Tabel MASTERANGGOTA tidak ada di database ini."));
        w.text1()->setText(QStringLiteral("A01"));
        QVERIFY(w.txtNama()->text().isEmpty());
        QVERIFY(fx.pesan().isEmpty()); // the label says it: no box at every keystroke

        // A members table holding only its key cannot fill a card either.
        fx.sql(QStringLiteral("CREATE TABLE MASTERANGGOTA (kode TEXT)"));
        FrmKartuAnggota lagi;
        QCOMPARE(lagi.keteranganTabel()->text(), QStringLiteral("Kolom Nama, Kelas tidak ada di tabel MASTERANGGOTA."));
    }

    void kartuDicetak()
    {
        testing::BackOfficeFixture fx;
        FrmKartuAnggota w;
        w.text1()->setText(QStringLiteral("A7"));
        w.txtNama()->setText(QStringLiteral("Nama Manual"));
        w.txtAlamat()->setText(QStringLiteral("Kelas 9"));
        emit w.cmdPrint()->Click();
        QCOMPARE(fx.printer.documents.size(), 1);
        const QImage halaman = gambarHalaman(fx.printer.documents[0]);
        QCOMPARE(halaman, w.permukaanCetak());
        QCOMPARE(halaman.size(), QSize(px(4800), px(2895)));
        const QImage kode = w.picture1()->gambar();
        QVERIFY(memuat(halaman, kode.copy(0, 0, qMin(kode.width(), px(4455)), qMin(kode.height(), px(975))),
                       QPoint(px(120), px(1920))));
        // The class line is printed: the surface differs when the class box is emptied.
        w.txtAlamat()->clear();
        QVERIFY(w.permukaanCetak() != halaman);
    }
};

QTEST_MAIN(TestKartu)
#include "test_kartu.moc"
