// Every window of both ribbon layouts, on stored rows whose texts are longer than their boxes:
// each one-line box (a drop-down's line too) that holds a text the program put there (a stored
// row's values in the entry dialogs opened on a row, the settings' header lines, a drop-down's
// first entry, a number drawn) shows it from its start, as the window's printout does, when the
// window opens and again after Tab went round the window through every box; only the box that
// has the window's focus keeps its cursor where it is. A date box shows its whole date. Each
// window is a row, so a window with a box that shows the end of its text fails by its name.
// The patient dialog and the member card are also driven as the operator does: Tab through a
// long name, and a name the operator typed the end of.

#include "backoffice/frmkartuanggota.h"
#include "controls/aturanpapanketik.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "fixture.h"
#include "patients/aapasien.h"
#include "patients/aapasieninput.h"
#include "support/databasefixture.h"
#include "support/ketikan.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

using namespace kliniva;
using namespace kliniva::testing;

namespace {

// Added to a stored name, twice to the names, places and titles of the sample rows: longer than
// any box.
const QString kPanjang = QStringLiteral(" Raden Ajeng Kartika Sari Dewi Puspitaningrum Wijayakusuma");

struct Hasil : HasilJendela {
    QStringList kotak;   // the boxes with a text that were looked at
    QStringList panjang; // those whose text is wider than the box
};

// The character the box shows first at its left edge, as drawn.
int tampakDari(QLineEdit* e)
{
    e->grab();
    return e->cursorPositionAt(QPoint(e->contentsRect().left() + 2, e->height() / 2));
}

bool lebihLebar(const QLineEdit* e)
{
    return e->fontMetrics().horizontalAdvance(e->text()) > e->contentsRect().width();
}

void periksa(QWidget* jendela, Hasil& h)
{
    for (QLineEdit* e : jendela->findChildren<QLineEdit*>()) {
        // A date box's line: the date box takes the focus for it, as a drop-down for its own.
        auto* tanggal = qobject_cast<QAbstractSpinBox*>(e->parentWidget());
        const QWidget* pemegang = tanggal ? tanggal : (e->focusProxy() ? e->focusProxy() : e);
        if (e->window() != jendela || !e->isVisible() || e->text().isEmpty() || jendela->focusWidget() == pemegang)
            continue;
        const QString nama = namaKontrol(e) == QLatin1String("QLineEdit") && e->parentWidget()
                                 ? namaKontrol(e->parentWidget())
                                 : namaKontrol(e);
        h.kotak << nama;
        if (lebihLebar(e))
            h.panjang << nama;
        const int dari = tampakDari(e);
        // A date box keeps its cursor in the part it is on, its date shown whole.
        if (dari != 0 || (!tanggal && e->cursorPosition() != 0))
            h.gagal << nama + QStringLiteral(": \"%1\" shown from its character %2, the cursor at %3")
                                  .arg(e->text())
                                  .arg(dari)
                                  .arg(e->cursorPosition());
    }
}

// The sample rows' texts made longer than their boxes.
void panjangkan()
{
    const QList<std::pair<const char*, QStringList>> kolom{
        {"MASTERPASIEN", {"Nama", "Alamat", "LahirTempat", "Pekerjaan"}},
        {"MASTERPEMERIKSAANFISIK", {"Nama"}},
        {"MASTERTINDAKAN", {"Nama"}},
        {"MASTERLAYANANTAMBAHAN", {"Nama"}},
        {"MASTERDIAGNOSIS", {"Nama", "Keterangan", "Kategori"}},
        {"TRANSAKSILAYANAN",
         {"PasienNama", "AnamnesaNama", "PemeriksaanFisikNama", "DiagnosisNama", "TindakanNama", "Catatan"}},
        {"REGISTRASIPASIEN", {"Nama", "Alamat"}},
        {"KAS", {"Keterangan"}},
        {"PENGATURAN", {"Nilai1", "Nilai2", "Nilai3", "Nilai11", "Nilai12"}},
        {"MASTERBARANG", {"Judul", "Pengarang", "Penerbit"}},
    };
    for (const auto& [tabel, daftar] : kolom)
        for (const QString& k : daftar)
            core::Koneksi().execute(
                QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, '') || ?").arg(QLatin1String(tabel), k),
                {kPanjang + kPanjang});
}

// Presses Tab in `w` until the focus is on `tujuan`.
bool tabSampai(QWidget* w, QWidget* tujuan)
{
    for (int i = 0; i < 40 && QApplication::focusWidget() != tujuan; ++i)
        tekan(w, Qt::Key_Tab);
    return QApplication::focusWidget() == tujuan;
}

// The part of a window's printed image where `kotak` lies.
QImage bagianCetak(const platform::RecordingPrinter& printer, QWidget* jendela, QWidget* kotak)
{
    const QImage cetak = printer.documents.last().pages.value(0).items.value(0).image;
    return cetak.copy(QRect(kotak->mapTo(jendela, QPoint(0, 0)), kotak->size())).convertToFormat(QImage::Format_RGB32);
}

QImage gambar(QWidget* kotak)
{
    return kotak->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestTeksAwal : public QObject {
    Q_OBJECT

    QMap<QString, Hasil> buka_; // as each window opened
    QMap<QString, Hasil> tab_;  // after Tab's round

private slots:
    void initTestCase()
    {
        alat::SemuaJendela semua;
        panjangkan();
        semua.jalankan([this](const QString& nama, QWidget* w) {
            if (!w->isActiveWindow())
                return;
            Hasil h;
            periksa(w, h);
            buka_.insert(nama, h);
            Hasil t;
            jalanTab(w, t, [](QWidget*) {});
            periksa(w, t);
            tab_.insert(nama, t);
        });
        QVERIFY(buka_.size() > 50);
    }

    void setiapJendela_data() { barisSetiapJendela(buka_.keys()); }
    void setiapJendela()
    {
        QFETCH(QString, nama);
        periksaJendela(buka_[nama]);
    }

    // Tab went through every box of the window and round to its first focus again.
    void setiapJendelaSesudahTab_data() { barisSetiapJendela(tab_.keys()); }
    void setiapJendelaSesudahTab()
    {
        QFETCH(QString, nama);
        periksaJendela(tab_[nama]);
    }

    // The walk met boxes filled from stored rows and by the program in the windows that hold
    // them, the long ones among them wider than their boxes, and Tab passed those: so the rows
    // above are not empty promises.
    void kotakDitemui_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QStringList>("kotak");
        QTest::addColumn<QStringList>("panjang");
        QTest::newRow("patient edit") << "AaPasienInput_edit" << QStringList{"TxtNama", "TxtBiayaRegistrasi"}
                                      << QStringList{"TxtNama", "TxtLahirTempat"};
        QTest::newRow("catalogue edit") << "AaTindakanInput_edit" << QStringList{"TxtBiaya"} << QStringList{};
        QTest::newRow("diagnosis edit") << "AaDiagnosisInput_edit" << QStringList{"TxtKategori"}
                                        << QStringList{"TxtKategori"};
        QTest::newRow("record edit") << "AaRMInput_edit"
                                     << QStringList{"TxtPasienKode", "TxtPasienNama", "TxtTotalBiaya"}
                                     << QStringList{"TxtPasienNama"};
        QTest::newRow("settings") << "FrmPengaturan" << QStringList{"TxtHeader1", "TxtFooter1"}
                                  << QStringList{"TxtHeader1", "TxtFooter1"};
        QTest::newRow("cash book's drop-down") << "FrmKas" << QStringList{"TxtPemasukanPengeluaran"} << QStringList{};
        QTest::newRow("sign-in's name") << "frmLogin" << QStringList{"TxtNama"} << QStringList{};
    }
    void kotakDitemui()
    {
        QFETCH(QString, nama);
        QFETCH(QStringList, kotak);
        QFETCH(QStringList, panjang);
        QVERIFY2(buka_.contains(nama) && tab_.contains(nama), qPrintable(nama));
        for (const QString& k : kotak)
            QVERIFY2(buka_[nama].kotak.contains(k),
                     qPrintable(k + QStringLiteral(" not in ") + buka_[nama].kotak.join(QLatin1Char(' '))));
        for (const QString& k : panjang) {
            QVERIFY2(buka_[nama].panjang.contains(k) && tab_[nama].panjang.contains(k),
                     qPrintable(k + QStringLiteral(" not long in ") + buka_[nama].panjang.join(QLatin1Char(' '))));
            QVERIFY2(tab_[nama].jalur.contains(k), qPrintable(tab_[nama].jalur.join(QStringLiteral(" > "))));
        }
    }

    // The patient dialog opened on a stored row with a long name: Tab through the name leaves
    // it showing its start, on the screen and on the window's "Print" image; a name whose end
    // the operator typed keeps showing what the operator left, on both.
    void dialogPasienNamaPanjang()
    {
        controls::pasangAturanPapanKetik();
        DatabaseFixture f;
        const QString nama = QStringLiteral("Siti") + kPanjang;
        f.sql(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama, Alamat) VALUES ('P1', ?, 'Jl. Mawar 2')"), {nama});
        patients::AaPasien daftar;
        daftar.pilihBaris(0);
        daftar.edit();
        QPointer<patients::AaPasienInput> d = daftar.dialogInput();
        QVERIFY(d);
        d->show();
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        QLineEdit* kotak = d->TxtNama;
        QCOMPARE(kotak->text(), nama);
        QVERIFY(lebihLebar(kotak));
        QVERIFY(tabSampai(d, d->TxtKode));
        QCOMPARE(tampakDari(kotak), 0);
        const QImage awal = gambar(kotak);

        tekan(d, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(kotak));
        QVERIFY(tampakDari(kotak) > 0); // Tab chose the whole name, which shows its end
        tekan(d, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->TxtAlamat));
        QCOMPARE(kotak->cursorPosition(), 0);
        QCOMPARE(tampakDari(kotak), 0);
        QCOMPARE(gambar(kotak), awal);
        QMetaObject::invokeMethod(d->CmdPrint, "Click");
        QCOMPARE(f.printer.documents.size(), 1);
        QCOMPARE(bagianCetak(f.printer, d, kotak), awal);

        // Back into the name, the cursor to its end and a word typed there, then on.
        tekan(d, Qt::Key_Backtab, Qt::ShiftModifier);
        tekan(d, Qt::Key_End);
        ketik(d, QStringLiteral(" Dua"));
        tekan(d, Qt::Key_Tab);
        QCOMPARE(kotak->text(), nama + QStringLiteral(" Dua"));
        QCOMPARE(kotak->cursorPosition(), int(kotak->text().size()));
        QVERIFY(tampakDari(kotak) > 0);
        // Tab through it once more changes nothing of that.
        tekan(d, Qt::Key_Backtab, Qt::ShiftModifier);
        tekan(d, Qt::Key_Tab);
        QCOMPARE(kotak->cursorPosition(), int(kotak->text().size()));
        QMetaObject::invokeMethod(d->CmdPrint, "Click");
        QCOMPARE(f.printer.documents.size(), 2);
        QCOMPARE(bagianCetak(f.printer, d, kotak), gambar(kotak));
        QVERIFY(bagianCetak(f.printer, d, kotak) != awal);
        d->close();
    }

    // The member card on a member with a long name and class, found by the code typed: Tab
    // through the card's lines leaves them showing their start.
    void kartuAnggotaNamaPanjang()
    {
        controls::pasangAturanPapanKetik();
        DatabaseFixture f;
        f.sql(QStringLiteral("CREATE TABLE MASTERANGGOTA (Kode TEXT PRIMARY KEY, Nama TEXT, Kelas TEXT, Jenis TEXT)"));
        f.sql(QStringLiteral("INSERT INTO MASTERANGGOTA (Kode, Nama, Kelas, Jenis) VALUES ('A77', ?, ?, 'Siswa')"),
              {QStringLiteral("Dewi") + kPanjang, QStringLiteral("XII IPA") + kPanjang});
        backoffice::FrmKartuAnggota w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.text1()->setFocus();
        ketik(&w, QStringLiteral("A77"));
        QCOMPARE(w.txtNama()->text(), QStringLiteral("Dewi") + kPanjang);
        for (QLineEdit* kotak : {w.txtNama(), w.txtAlamat()}) {
            QVERIFY(lebihLebar(kotak));
            QVERIFY(tabSampai(&w, kotak));
            QVERIFY(tampakDari(kotak) > 0); // Tab chose the whole text, which shows its end
        }
        QVERIFY(tabSampai(&w, w.text1()));
        for (QLineEdit* kotak : {w.txtNama(), w.txtAlamat()}) {
            QCOMPARE(kotak->cursorPosition(), 0);
            QCOMPARE(tampakDari(kotak), 0);
        }
    }
};

QTEST_MAIN(TestTeksAwal)
#include "test_teksawal.moc"
