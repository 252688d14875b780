// The back office and the report menu.
#include "backoffice/backoffice.h"
#include "backoffice/eelaporan.h"
#include "backoffice/ffimport1.h"
#include "backoffice/frmbackoffice.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/globals.h"
#include "fixture.h"
#include "listwindow/pengisibertahap.h"
#include "shell/modul.h"
#include "support/pipatanpapenulis.h"
#include "support/workbookuji.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QtTest>

using namespace kliniva;
using namespace kliniva::backoffice;

namespace {

// Sends a buttonless mouse-move at local point (1,1) straight to `w`, as if the pointer had just
// moved onto it. The colour tests call it on a link, then on its frame, then on the window to
// follow the highlight from one to the next.
void gerakkan(QWidget* w)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void klik(QWidget* w)
{
    // Clicks at (2,2) rather than at Qt Test's default point, the widget's centre.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2));
}

// Returns, in the order of `semua`, the texts of the links that would show when `jendela` is
// shown. `isVisibleTo` drops a link that is hidden itself or whose parent up to `jendela` is
// hidden; the rectangle test drops one that is placed outside its parent.
QStringList tautanTerlihat(const QWidget* jendela, const QList<controls::LabelTautanSorot*>& semua)
{
    QStringList t;
    for (controls::LabelTautanSorot* l : semua) {
        if (!l->isVisibleTo(jendela))
            continue;
        // A link outside its frame's area is never seen.
        if (!l->parentWidget()->rect().intersects(l->geometry()))
            continue;
        t << l->text();
    }
    return t;
}

// Reads the workbook that the fake opener was last asked to open and returns the rows of its first
// sheet. When nothing was opened the result is an empty list, as it is when the workbook has no
// sheet, since `value(0)` then gives an empty sheet.
QList<QVariantList> barisEkspor(const testing::BackOfficeFixture& fx)
{
    if (fx.opener.opened.isEmpty())
        return {};
    const testing::WorkbookContent c = testing::bacaWorkbook(fx.opener.opened.last());
    return c.sheets.value(0).rows;
}

} // namespace

class TestBackOffice : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after every test function. It restores the build's identity because
    // `frameEdisi` and `tautanImportLainTidakBerbuat` change `JenisEdisi` globally; without it
    // their edition would carry into the tests after them.
    void cleanup() { core::identitas = core::identitasBuild(); }

    // Each row pairs an edition with the exact links expected on screen. "KAVESTA" checks that the
    // edition is matched whatever its case. "klinik" is an edition with no links of its own, so
    // only the two fixed imports and four fixed exports remain: six links.
    void frameEdisi_data()
    {
        QTest::addColumn<QString>("edisi");
        QTest::addColumn<QStringList>("tautan");
        const QStringList tetap{QStringLiteral("Import Data Buku"), QStringLiteral("Import Data Staff")};
        const QStringList eksporTetap{QStringLiteral("Eksport Data Buku"), QStringLiteral("Eksport Data Pinjam"),
                                      QStringLiteral("Eksport Data Pendapatan Denda"), QStringLiteral("Eksport Data Staff")};
        QTest::newRow("kavesta") << QStringLiteral("kavesta")
                                 << tetap + QStringList{QStringLiteral("Import Data Siswa"), QStringLiteral("Import Data Guru")}
                                        + eksporTetap
                                        + QStringList{QStringLiteral("Eksport Data Siswa"), QStringLiteral("Eksport Data Guru")};
        QTest::newRow("KAVESTA") << QStringLiteral("KAVESTA")
                                 << tetap + QStringList{QStringLiteral("Import Data Siswa"), QStringLiteral("Import Data Guru")}
                                        + eksporTetap
                                        + QStringList{QStringLiteral("Eksport Data Siswa"), QStringLiteral("Eksport Data Guru")};
        QTest::newRow("brunelka") << QStringLiteral("Brunelka")
                                  << tetap
                                         + QStringList{QStringLiteral("Import Data Mahasiswa"), QStringLiteral("Import Data Dosen")}
                                         + eksporTetap
                                         + QStringList{QStringLiteral("Eksport Data Mahasiswa"),
                                                       QStringLiteral("Eksport Data Dosen")};
        QTest::newRow("lovi") << QStringLiteral("lovi")
                              << tetap + QStringList{QStringLiteral("Import Data Anggota")} + eksporTetap
                                     + QStringList{QStringLiteral("Eksport Data Anggota Umum")};
        QTest::newRow("other") << QStringLiteral("klinik") << tetap + eksporTetap;
    }
    void frameEdisi()
    {
        QFETCH(QString, edisi);
        QFETCH(QStringList, tautan);
        testing::BackOfficeFixture fx;
        core::identitas.JenisEdisi = edisi;
        FrmBackOffice w;
        // Both lists are sorted before they are compared, so only which links show matters, not
        // the order they are laid out in.
        QStringList terlihat = tautanTerlihat(&w, w.semuaTautan());
        terlihat.sort();
        tautan.sort();
        QCOMPARE(terlihat, tautan);
        QVERIFY(!terlihat.contains(QStringLiteral("Eksport Data LogLogin")));
        // In every edition the login-log export stays out of the visible links, and TombolKilau1
        // stays hidden.
        QVERIFY(w.tombol(QStringLiteral("TombolKilau1"))->isHidden());
    }

    void eksporJenisAnggotaTanpaMemandangHuruf()
    {
        testing::BackOfficeFixture fx;
        fx.buatTabelAnggota();
        // Two members are of the staff kind, written "staff" and "Staff", and one is Siswa. The
        // export must give exactly the two staff rows in the order they were inserted: S1 first,
        // then Budi. Ani's third value "0012" checks that leading zeros survive.
        fx.anggota(QStringLiteral("S1"), QStringLiteral("Ani"), QStringLiteral("0012"), QStringLiteral("staff"));
        fx.anggota(QStringLiteral("S2"), QStringLiteral("Budi"), QStringLiteral("X"), QStringLiteral("Staff"));
        fx.anggota(QStringLiteral("M1"), QStringLiteral("Cici"), QStringLiteral("X"), QStringLiteral("Siswa"));
        FrmBackOffice w;
        klik(w.tautan(QStringLiteral("Eksport Data Staff")));
        QTRY_COMPARE(fx.opener.opened.size(), 1);
        // Values only: the first record in row 1, no row of column names, nothing bold.
        const QList<QVariantList> rows = barisEkspor(fx);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].value(0).toString(), QStringLiteral("S1"));
        // A text that looks like a number stays text.
        QCOMPARE(rows[0].value(2), QVariant(QStringLiteral("0012")));
        QCOMPARE(rows[1].value(1).toString(), QStringLiteral("Budi"));
        // The workbook's style part holds no bold element, so no cell, header or other, is written
        // bold.
        QVERIFY(!testing::bagianWorkbook(fx.opener.opened.last(), "xl/styles.xml").contains("<b/>"));
        QVERIFY(fx.platform.messages.shown.empty());
    }

    // A table of more rows than several parts goes out a part at a time while the event loop
    // runs: every row of the kind once, in stored order, under the wait cursor until the end.
    void eksporBertahap()
    {
        testing::BackOfficeFixture fx;
        fx.buatTabelAnggota();
        // A column named as the program never would; the export copies it as well.
        fx.sql(QStringLiteral("ALTER TABLE MASTERANGGOTA ADD COLUMN \"Catatan \"\"Lain\"\"\" TEXT DEFAULT 'x'"));
        // Three rows more than the first part plus two full parts, so the export takes at least
        // four parts and its last part holds those three rows.
        const int n = listwindow::PengisiBertahap::kBagianPertama + 2 * listwindow::PengisiBertahap::kBagian + 3;
        QStringList staff;
        // The rows go in inside one transaction, begun here and committed after the loop.
        core::Koneksi().begin();
        for (int i = 0; i < n; ++i) {
            // Multiplying by 7919 modulo `n` scatters the codes; for example i=0 gives A00000
            // while i=1 gives A followed by 7919 % n padded to five digits. Because `staff` keeps
            // insertion order rather than code order, the comparison shows that rows come out in
            // stored order, not sorted by code.
            const QString kode = QStringLiteral("A%1").arg((i * 7919) % n, 5, 10, QLatin1Char('0'));
            const bool s = i % 3 == 0;
            fx.anggota(kode, QStringLiteral("Nama %1").arg(i), QStringLiteral("-"),
                       s ? QStringLiteral("Staff") : QStringLiteral("Siswa"));
            if (s)
                staff << kode;
        }
        core::Koneksi().commit();
        FrmBackOffice w;
        klik(w.tautan(QStringLiteral("Eksport Data Staff")));
        // Straight after the click nothing has been opened yet and the wait cursor is set, so the
        // export is still running inside the event loop. The cursor must be gone once the workbook
        // opens.
        QVERIFY(fx.opener.opened.isEmpty());
        QVERIFY(QApplication::overrideCursor());
        QTRY_COMPARE_WITH_TIMEOUT(fx.opener.opened.size(), 1, 30000);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QStringList ada;
        const QList<QVariantList> rows = barisEkspor(fx);
        for (const QVariantList& r : rows)
            ada << r.value(0).toString();
        QCOMPARE(ada, staff);
        // The added column comes last in each row and holds its default 'x', so a column with
        // quotes and a space in its name is exported too.
        QCOMPARE(rows.constLast().value(4).toString(), QStringLiteral("x"));
    }

    // The date columns of a table go out as date cells, as in the program's other exports;
    // a day before 1 March 1900 as its text, a text in a date column as the text it is.
    void eksporTanggalSebagaiTanggal_data() { testing::barisUjung(); }
    void eksporTanggalSebagaiTanggal()
    {
        // The fixture is built for the back end named by the current row of `barisUjung`.
        FIXTURE_UJUNG(testing::BackOfficeFixture, fx);
        fx.sql(QStringLiteral("DROP TABLE IF EXISTS DATASEWA"));
        fx.sql(QStringLiteral("CREATE TABLE DATASEWA (Kode VARCHAR(100) PRIMARY KEY, Tanggal DATETIME, "
                              "Catatan VARCHAR(100), Kembali DATE)"));
        // P1 has a DATETIME that must become a date cell and the same text in a text column that
        // must stay text. Its DATE of 1 January 1900 comes before 1 March 1900, so it must go out
        // as the text "1/1/1900". P2's NULL date leaves its row three values long.
        fx.sql(QStringLiteral("INSERT INTO DATASEWA VALUES ('P1', '2040-02-29 00:00:00', '2040-02-29 00:00:00', "
                              "'1900-01-01')"));
        fx.sql(QStringLiteral("INSERT INTO DATASEWA VALUES ('P2', '2024-05-06 07:08:09', 'x', NULL)"));
        FrmBackOffice w;
        klik(w.tautan(QStringLiteral("Eksport Data Pinjam")));
        QTRY_COMPARE(fx.opener.opened.size(), 1);
        const QList<QVariantList> rows = barisEkspor(fx);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0], (QVariantList{QStringLiteral("P1"), QDateTime(QDate(2040, 2, 29), QTime(0, 0)),
                                        QStringLiteral("2040-02-29 00:00:00"), QStringLiteral("1/1/1900")}));
        QCOMPARE(rows[1], (QVariantList{QStringLiteral("P2"), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)),
                                        QStringLiteral("x")})); // the row ends at its last value
        QVERIFY(fx.platform.messages.shown.empty());
    }

    void eksporTabelYangTidakAda_data()
    {
        QTest::addColumn<QString>("judul");
        for (const char* j : {"Eksport Data Buku", "Eksport Data Pinjam", "Eksport Data Pendapatan Denda",
                              "Eksport Data Staff"})
            QTest::newRow(j) << QString::fromLatin1(j);
    }
    // The fixture has none of the exported tables. Each export link must still open a workbook
    // whose every cell is empty, with no message shown and the cursor restored.
    void eksporTabelYangTidakAda()
    {
        QFETCH(QString, judul);
        testing::BackOfficeFixture fx;
        FrmBackOffice w;
        klik(w.tautan(judul));
        QTRY_COMPARE(fx.opener.opened.size(), 1);
        for (const QVariantList& r : barisEkspor(fx))
            for (const QVariant& v : r)
                QVERIFY(v.toString().isEmpty());
        QVERIFY(fx.platform.messages.shown.empty());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void tautanImportLainTidakBerbuat()
    {
        testing::BackOfficeFixture fx;
        // This edition shows the Staff, Siswa and Guru import links. Clicking each of them must
        // open nothing, show no message and ask for no file.
        core::identitas.JenisEdisi = QStringLiteral("kavesta");
        FrmBackOffice w;
        for (const char* j : {"Import Data Staff", "Import Data Siswa", "Import Data Guru"})
            klik(w.tautan(QString::fromLatin1(j)));
        QVERIFY(fx.opener.opened.isEmpty());
        QVERIFY(fx.platform.messages.shown.empty());
        QVERIFY(fx.platform.files.requests.empty());
    }

    void warnaTautan()
    {
        testing::BackOfficeFixture fx;
        FrmBackOffice w;
        controls::LabelTautanSorot* a = w.tautan(QStringLiteral("Eksport Data Buku"));
        controls::LabelTautanSorot* b = w.tautan(QStringLiteral("Eksport Data Pinjam"));
        gerakkan(a);
        QVERIFY(a->isMerah());
        // Over the frame around it the link stays red.
        gerakkan(a->parentWidget());
        QVERIFY(a->isMerah());
        gerakkan(b);
        QVERIFY(!a->isMerah());
        QVERIFY(b->isMerah());
        gerakkan(&w);
        QVERIFY(!b->isMerah());
    }

    // The chosen picture's bytes replace wallpaper.jpg whatever its format; a choice that is
    // no picture, too large or a pipe leaves wallpaper.jpg as it was, at once and silently.
    void wallpaper_data()
    {
        QTest::addColumn<QString>("pilihan");
        QTest::addColumn<bool>("diganti");
        QTest::newRow("a BMP chosen") << "bmp" << true;
        QTest::newRow("cancelled") << "batal" << false;
        QTest::newRow("not a picture") << "bukan" << false;
        QTest::newRow("a named pipe nobody writes") << "pipa" << false;
        QTest::newRow("a file over the size limit") << "besar" << false;
    }
    void wallpaper()
    {
        QFETCH(QString, pilihan);
        QFETCH(bool, diganti);
        testing::BackOfficeFixture fx;
        // A file with the text "lama" is put at the target first, so a choice that must change
        // nothing can be told apart from one that replaces it.
        const QString tujuan = fx.platform.folder.path() + QStringLiteral("/wallpaper.jpg");
        {
            QFile lama(tujuan);
            QVERIFY(lama.open(QIODevice::WriteOnly));
            lama.write("lama");
        }
        QTemporaryDir d;
        QString sumber = d.filePath(QStringLiteral("baru.bmp"));
        // A real 30x20 BMP is saved, and its bytes are kept as the expected new wallpaper, even
        // though the target is named .jpg.
        QImage gambar(30, 20, QImage::Format_RGB32);
        gambar.fill(Qt::darkGreen);
        QVERIFY(gambar.save(sumber, "BMP"));
        QByteArray baru;
        {
            QFile f(sumber);
            QVERIFY(f.open(QIODevice::ReadOnly));
            baru = f.readAll();
        }
        std::unique_ptr<testing::PipaTanpaPenulis> pipa;
        // "bukan" overwrites the picture with bytes that begin like a BMP but cannot be decoded.
        // "pipa" swaps in a named pipe that nobody writes to. "besar" grows the file to 100 MiB.
        if (pilihan == QLatin1String("bukan")) {
            QFile f(sumber);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("BM-bukan-gambar");
        } else if (pilihan == QLatin1String("pipa")) {
            pipa = std::make_unique<testing::PipaTanpaPenulis>(d.filePath(QStringLiteral("pipa.png")));
            QVERIFY(pipa->ok());
            sumber = pipa->path();
        } else if (pilihan == QLatin1String("besar")) {
            QVERIFY(QFile::resize(sumber, 100LL * 1024 * 1024));
        }
        // A cancelled dialog is scripted by giving it no path to return.
        if (pilihan != QLatin1String("batal"))
            fx.platform.files.script.push_back(sumber);
        FrmBackOffice w;
        // `Click` is emitted directly, so there is no mouse input and no need to show the window.
        emit w.tombol(QStringLiteral("CmdWallpaper"))->Click();
        if (pipa)
            QVERIFY2(!pipa->menahan(), "the wallpaper change waited on the pipe");
        QCOMPARE(fx.platform.files.requests.size(), size_t(1));
        QCOMPARE(fx.platform.files.requests[0].filter,
                 QStringLiteral("File Gambar  (JPG, BMP, GIF, PNG)|*.jpg;*.bmp;*.gif;*.png"));
        QFile f(tujuan);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), diganti ? baru : QByteArray("lama"));
        // Only wallpaper.jpg may be left in the folder, so no temporary or side file survives any
        // of the cases.
        QCOMPARE(QDir(fx.platform.folder.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("wallpaper.jpg")});
        QVERIFY(fx.platform.messages.shown.empty());
    }

    void keluarMengikutiUkuran()
    {
        testing::BackOfficeFixture fx;
        FrmBackOffice w;
        EeLaporan l;
        // The same check is made on both windows: after a resize to 900x700 and a pass of the
        // event loop, the last direct TombolKilau child sits at the bottom-right corner, offset by
        // `px(1600)` and `px(1000)`.
        for (QWidget* jendela : {static_cast<QWidget*>(&w), static_cast<QWidget*>(&l)}) {
            jendela->show();
            jendela->resize(900, 700);
            QApplication::processEvents();
            auto* k = jendela->findChildren<controls::TombolKilau*>(QString(), Qt::FindDirectChildrenOnly).last();
            QCOMPARE(k->pos(), QPoint(900 - px(1600), 700 - px(1000)));
        }
    }

    void jendelaTerdaftar()
    {
        // After `pasangBackOffice` every key listed, including the card, barcode and book-import
        // keys, must have a window registered with the shell.
        pasangBackOffice();
        for (const QString& k : {QStringLiteral("laporan"), QStringLiteral("backoffice"), QStringLiteral("katalog"),
                                 kunciKartu(), kunciBarcode(), kunciImportBuku()})
            QVERIFY2(shell::kunciBerjendela(k), qPrintable(k));
    }

    void menuLaporan()
    {
        testing::BackOfficeFixture fx;
        EeLaporan w;
        // The report menu holds 16 links. The Cash Flow title contains two spaces, and the lookup
        // must match them exactly.
        QCOMPARE(w.semuaTautan().size(), 16);
        QVERIFY(w.tautan(QStringLiteral("Laporan  Aliran Kas (Cash Flow)")));
        controls::LabelTautanSorot* masuk = w.tautan(QStringLiteral("Laporan Kas Masuk"));
        gerakkan(masuk);
        QVERIFY(masuk->isMerah());
        gerakkan(masuk->parentWidget());
        QVERIFY(masuk->isMerah());
        // Clicking "Laporan Kas Masuk" shows no message; the link then turns back once the pointer
        // is over the bare window.
        klik(masuk);
        QVERIFY(fx.platform.messages.shown.empty());
        gerakkan(&w);
        QVERIFY(!masuk->isMerah());
    }
};

QTEST_MAIN(TestBackOffice)
#include "test_backoffice.moc"
