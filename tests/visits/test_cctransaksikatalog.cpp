/*
 * Tests the catalogue picker that fills one row of the visit form. Each test seeds a catalogue
 * table through the fixture and builds the picker for a catalogue kind, either on a stand-alone
 * row (Baris) or on the real form. It then drives the picker's search box, list and keys, and
 * reads what the pick wrote into the row's code label, name box and fee box. The picker is held
 * through QPointer because a pick or a closing key deletes it; the tests process events and check
 * that the pointer has gone null. Large diagnosis tables exercise the filler that loads the list
 * in parts across turns of the event loop.
 */
#include "test_transaksi_fixture.h"
#include "core/connection.h"
#include "listwindow/jendelamaster.h"
#include "support/ketikan.h"
#include "support/tunggudaftar.h"
#include "visits/cctransaksi.h"
#include "visits/cctransaksikatalog.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QTableView>
#include <QtTest>

using namespace kliniva;
using catalogues::JenisKatalog;
using visits::CcTransaksiKatalog;

// Lets the data-driven tests store the catalogue kind in QTest data columns and read it back with
// QFETCH.
Q_DECLARE_METATYPE(catalogues::JenisKatalog)

namespace {

// The visit form's row that the picker fills.
struct Baris {
    // Declared first, so the parent exists before the three widgets created as its children; it
    // deletes them when the row goes out of scope.
    QWidget induk;
    QLabel* kode = new QLabel(&induk);
    QPlainTextEdit* nama = new QPlainTextEdit(&induk);
    QLineEdit* biaya = new QLineEdit(&induk);
    // The row handed to the picker: where a pick writes the code, the name and the fee.
    visits::BarisPilihan pilihan() { return {kode, nama, biaya}; }
};

// Returns the text of column k for every row of the picker's model, top to bottom.
QStringList kolom(const CcTransaksiKatalog& p, int k)
{
    QStringList out;
    for (int r = 0; r < p.model()->rowCount(); ++r)
        out << p.model()->sel(r, k);
    return out;
}

// Three entries whose fees show how the picker reads a fee. "150.000" is shown and picked as 150,
// "Rp 5000" as 0, and the missing fee shows as an empty cell that a pick writes as 0.
void isiKatalog(testing::TransaksiFixture& f, const QString& tabel)
{
    const QString sql = QStringLiteral("INSERT INTO %1 (Kode, Nama, Biaya) VALUES (?, ?, ?)").arg(tabel);
    f.sql(sql, {QStringLiteral("K1"), QStringLiteral("Tensi darah"), QStringLiteral("150.000")});
    f.sql(sql, {QStringLiteral("K2"), QStringLiteral("Suhu"), QStringLiteral("Rp 5000")});
    f.sql(sql, {QStringLiteral("K3"), QStringLiteral("Nadi"), QVariant()});
}

// The rows the list shows selected.
QList<int> barisTerpilih(const CcTransaksiKatalog& p)
{
    QList<int> out;
    for (const QModelIndex& i : p.LV1()->selectionModel()->selectedRows())
        out << i.row();
    return out;
}

// The four catalogue kinds, over which each way into the list is repeated.
const JenisKatalog kSemuaJenis[] = {JenisKatalog::PemeriksaanFisik, JenisKatalog::Diagnosis, JenisKatalog::Tindakan,
                                    JenisKatalog::LayananTambahan};

} // namespace

class TestPilihKatalog : public QObject {
    Q_OBJECT
private slots:
    // Diagnosis is left out here because its list has six columns rather than four; it has a test
    // of its own.
    void isiDanBiaya_data()
    {
        QTest::addColumn<JenisKatalog>("jenis");
        QTest::newRow("examination") << JenisKatalog::PemeriksaanFisik;
        QTest::newRow("procedure") << JenisKatalog::Tindakan;
        QTest::newRow("additional service") << JenisKatalog::LayananTambahan;
    }
    void isiDanBiaya()
    {
        QFETCH(JenisKatalog, jenis);
        testing::TransaksiFixture f;
        isiKatalog(f, catalogues::katalog(jenis).tabel);
        Baris b;
        QPointer<CcTransaksiKatalog> p = new CcTransaksiKatalog(jenis, b.pilihan());
        QCOMPARE(p->objectName(), visits::namaPemilih(jenis));
        QCOMPARE(p->model()->columnCount(), 4);
        // Column 0 numbers the rows from 1. Column 3 is the fee as the picker reads it (see
        // isiKatalog).
        QCOMPARE(kolom(*p, 0), (QStringList{"1", "2", "3"}));
        QCOMPARE(kolom(*p, 3), (QStringList{"150", "0", ""}));

        // The search joins code and name with nothing between them.
        p->TxtCari()->setText(QStringLiteral("2su"));
        // The search ignores case: "2su" falls inside "K2Suhu". The single match is numbered 1, so
        // the numbering follows the rows shown, not the table.
        p->LakukanPencarian();
        QCOMPARE(kolom(*p, 1), QStringList{QStringLiteral("K2")});
        QCOMPARE(kolom(*p, 0), QStringList{QStringLiteral("1")});
        p->TxtCari()->setText(QStringLiteral("zzz"));
        p->LakukanPencarian();
        QCOMPARE(p->model()->rowCount(), 0);
        // An empty search brings back every entry.
        p->TxtCari()->clear();
        p->LakukanPencarian();
        QCOMPARE(p->model()->rowCount(), 3);

        // Picking the row without a fee writes 0 and replaces a typed fee.
        b.biaya->setText(QStringLiteral("999"));
        p->LV1()->setCurrentIndex(p->model()->index(2, 0));
        p->pilih();
        QCOMPARE(b.kode->text(), QStringLiteral("K3"));
        QCOMPARE(b.nama->toPlainText(), QStringLiteral("Nadi"));
        QCOMPARE(b.biaya->text(), QStringLiteral("0"));
        // The pick closes the picker, and it is deleted once events are processed, which the
        // QPointer going null shows.
        testing::prosesAcara();
        QVERIFY(!p);
    }

    // More diagnoses than several parts: the first part shows at once, the rest comes in
    // turns of the event loop; every entry once, in stored order, for the list and a search;
    // an entry of a later part is picked like any other.
    void diagnosisBertahap()
    {
        testing::TransaksiFixture f;
        // The first part, two full later parts and five rows more, so the fill takes several turns
        // of the event loop and ends on a short part.
        const int n = listwindow::PengisiBertahap::kBagianPertama + 2 * listwindow::PengisiBertahap::kBagian + 5;
        QStringList tersimpan;
        QStringList bedah;
        // One transaction around the inserts, so the many single-row writes are committed once.
        core::Koneksi().begin();
        for (int i = 0; i < n; ++i) {
            // Stored out of code order; one in four is a surgical case.
            const QString kode = QStringLiteral("D%1").arg((i * 7919) % n, 5, 10, QLatin1Char('0'));
            const bool b = i % 4 == 0;
            f.sql(QStringLiteral("INSERT INTO MASTERDIAGNOSIS (Kode, Nama, Kategori, Biaya) VALUES (?, ?, ?, '5000')"),
                  {kode, QStringLiteral("Penyakit %1").arg(i), b ? QStringLiteral("Bedah") : QStringLiteral("Umum")});
            tersimpan << kode;
            if (b)
                bedah << kode;
        }
        core::Koneksi().commit();
        Baris b;
        QPointer<CcTransaksiKatalog> p = new CcTransaksiKatalog(JenisKatalog::Diagnosis, b.pilihan());
        // Right after construction only the first part is loaded; tungguIsi waits until the filler
        // has loaded the rest.
        QCOMPARE(p->model()->rowCount(), listwindow::PengisiBertahap::kBagianPertama);
        QVERIFY(testing::tungguIsi(p->model()));
        QCOMPARE(kolom(*p, 1), tersimpan);
        // The numbering runs on across parts, so the last row is numbered n.
        QCOMPARE(p->model()->sel(n - 1, 0), QString::number(n));

        // "bedah" matches the category "Bedah" regardless of case. This search's result is awaited
        // the same way, and its matches keep the stored order.
        p->TxtCari()->setText(QStringLiteral("bedah"));
        p->LakukanPencarian();
        QVERIFY(testing::tungguIsi(p->model()));
        QCOMPARE(kolom(*p, 1), bedah);
        // The last surgical entry lies in a later part of the fill. It is picked like a first-part
        // row and writes its fee.
        p->LV1()->setCurrentIndex(p->model()->index(int(bedah.size()) - 1, 0));
        p->pilih();
        QCOMPARE(b.kode->text(), bedah.last());
        QCOMPARE(b.biaya->text(), QStringLiteral("5000"));
    }

    void diagnosis()
    {
        testing::TransaksiFixture f;
        const QString sql = QStringLiteral(
            "INSERT INTO MASTERDIAGNOSIS (Kode, Nama, Keterangan, Kategori, Biaya) VALUES (?, ?, ?, ?, ?)");
        f.sql(sql, {QStringLiteral("D1"), QStringLiteral("Influenza"), QStringLiteral("virus musiman"),
                    QStringLiteral("Menular"), QStringLiteral("20000")});
        f.sql(sql, {QStringLiteral("D2"), QStringLiteral("Maag"), QVariant(), QStringLiteral("Pencernaan"),
                    QStringLiteral("10000")});
        Baris b;
        QPointer<CcTransaksiKatalog> p = new CcTransaksiKatalog(JenisKatalog::Diagnosis, b.pilihan());
        // Six columns here, against four in the other pickers.
        QCOMPARE(p->model()->columnCount(), 6);
        // Found by a word of the note or of the category.
        p->TxtCari()->setText(QStringLiteral("MUSIM"));
        p->LakukanPencarian();
        QCOMPARE(kolom(*p, 1), QStringList{QStringLiteral("D1")});
        p->TxtCari()->setText(QStringLiteral("cernaan"));
        p->LakukanPencarian();
        QCOMPARE(kolom(*p, 1), QStringList{QStringLiteral("D2")});
        // Row 0 is D2, the only match left.
        p->LV1()->setCurrentIndex(p->model()->index(0, 0));
        p->pilih();
        // For a diagnosis, the name box gets a second line "()" after the name; D2 was stored
        // without a note.
        QCOMPARE(b.nama->toPlainText(), QStringLiteral("Maag\n()"));
        QCOMPARE(b.biaya->text(), QStringLiteral("10000"));
    }

    void tutupTanpaPilihan_data()
    {
        // A key with its modifiers, and whether it must close the picker.
        QTest::addColumn<int>("tombol");
        QTest::addColumn<int>("modifier");
        QTest::addColumn<bool>("tutup");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier) << true;
        QTest::newRow("Ctrl+K") << int(Qt::Key_K) << int(Qt::ControlModifier) << true;
        QTest::newRow("Alt+K") << int(Qt::Key_K) << int(Qt::AltModifier) << true;
        // Ctrl+K and Alt+K close the picker, but these two combinations leave it open.
        QTest::newRow("Ctrl+Shift+K") << int(Qt::Key_K) << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
        QTest::newRow("Ctrl+Alt+K") << int(Qt::Key_K) << int(Qt::ControlModifier | Qt::AltModifier) << false;
    }
    void tutupTanpaPilihan()
    {
        QFETCH(int, tombol);
        QFETCH(int, modifier);
        QFETCH(bool, tutup);
        testing::TransaksiFixture f;
        isiKatalog(f, QStringLiteral("MASTERTINDAKAN"));
        Baris b;
        b.nama->setPlainText(QStringLiteral("lama"));
        QPointer<CcTransaksiKatalog> p = new CcTransaksiKatalog(JenisKatalog::Tindakan, b.pilihan());
        p->show();
        QVERIFY(QTest::qWaitForWindowActive(p));
        p->TxtCari()->setFocus();
        QTest::keyClick(p->TxtCari(), Qt::Key(tombol), Qt::KeyboardModifiers(modifier));
        testing::prosesAcara();
        QCOMPARE(p.isNull(), tutup);
        // Whether or not the key closed the picker, nothing is picked, so the name box keeps
        // "lama".
        QCOMPARE(b.nama->toPlainText(), QStringLiteral("lama"));
        // Deletes a picker the key left open. When the key closed it, the pointer is null and the
        // delete does nothing.
        delete p.data();
    }

    void kunciPdanEnter()
    {
        testing::TransaksiFixture f;
        isiKatalog(f, QStringLiteral("MASTERPEMERIKSAANFISIK"));
        Baris b;
        QPointer<CcTransaksiKatalog> p = new CcTransaksiKatalog(JenisKatalog::PemeriksaanFisik, b.pilihan());
        p->show();
        QVERIFY(QTest::qWaitForWindowActive(p));
        p->TxtCari()->setFocus();
        // Ctrl+P only moves the focus into the list.
        QTest::keyClick(p->TxtCari(), Qt::Key_P, Qt::ControlModifier);
        QVERIFY(p->LV1()->hasFocus());
        QVERIFY(b.kode->text().isEmpty()); // Ctrl+P picks nothing
        // Alt+P likewise, and its letter does not land in the search box it left.
        p->TxtCari()->setFocus();
        p->TxtCari()->setText(QStringLiteral("ten"));
        QTest::keyClick(p->TxtCari(), Qt::Key_P, Qt::AltModifier);
        QVERIFY(p->LV1()->hasFocus());
        QCOMPARE(p->TxtCari()->text(), QStringLiteral("ten"));
        // The search text was only set, never searched, so all three rows remain and row 0 is K1.
        // Return picks it and the picker closes, writing the fee 150.
        p->LV1()->setCurrentIndex(p->model()->index(0, 0));
        QTest::keyClick(p->LV1(), Qt::Key_Return);
        testing::prosesAcara();
        QVERIFY(!p);
        QCOMPARE(b.kode->text(), QStringLiteral("K1"));
        QCOMPARE(b.biaya->text(), QStringLiteral("150"));
    }

    // Every way into the list, in each picker: the list shows the row it is on selected, Enter
    // picks the row shown and Down goes on to the next one.
    void masukDaftar_data()
    {
        QTest::addColumn<JenisKatalog>("jenis");
        QTest::addColumn<QString>("jalan");
        QTest::addColumn<int>("baris"); // the row shown selected on arrival
        // Each way into the list, with the row it leaves selected. Only the click on the second
        // row lands on row 1; a click under the last row falls back to row 0.
        const struct {
            const char* jalan;
            int baris;
        } jalan[] = {{"Tab", 0},          {"Shift+Tab", 0},         {"Enter in the search box", 0},
                     {"Ctrl+P", 0},       {"Alt+P", 0},             {"a click on the second row", 1},
                     {"a click below the rows", 0}};
        // Every kind with every way: four pickers times seven ways gives 28 rows, each named after
        // its picker and its way.
        for (JenisKatalog jenis : kSemuaJenis)
            for (const auto& j : jalan)
                QTest::newRow(qPrintable(visits::namaPemilih(jenis) + QStringLiteral(", ") + QLatin1String(j.jalan)))
                    << jenis << QString::fromLatin1(j.jalan) << j.baris;
    }
    void masukDaftar()
    {
        QFETCH(JenisKatalog, jenis);
        QFETCH(QString, jalan);
        QFETCH(int, baris);
        testing::TransaksiFixture f;
        isiKatalog(f, catalogues::katalog(jenis).tabel);
        Baris b;
        QPointer<CcTransaksiKatalog> p = new CcTransaksiKatalog(jenis, b.pilihan());
        const auto tutup = qScopeGuard([&p] { delete p.data(); }); // also after a failed check
        p->show();
        QVERIFY(QTest::qWaitForWindowActive(p));
        QTRY_VERIFY(p->TxtCari()->hasFocus());
        // Nothing is selected while the search box has the focus, so each way must make the
        // selection itself.
        QCOMPARE(barisTerpilih(*p), QList<int>());
        QTableView* lv = p->LV1();
        if (jalan == QLatin1String("Tab") || jalan == QLatin1String("Shift+Tab")) {
            const bool maju = jalan == QLatin1String("Tab");
            // Tab or Shift+Tab is pressed until the list has the focus, at most five times, since
            // other widgets may stand between the search box and the list in the tab order.
            for (int i = 0; i < 5 && !lv->hasFocus(); ++i)
                testing::tekan(p, maju ? Qt::Key_Tab : Qt::Key_Backtab, maju ? Qt::NoModifier : Qt::ShiftModifier);
        } else if (jalan.startsWith(QLatin1String("Enter"))) {
            // Typing "k" and Enter runs a search; every code holds a K, so all three rows stay.
            testing::ketik(p, QStringLiteral("k"));
            testing::tekan(p, Qt::Key_Return);
        } else if (jalan.endsWith(QLatin1String("+P"))) {
            testing::tekan(p, Qt::Key_P, jalan.startsWith(QLatin1String("Ctrl")) ? Qt::ControlModifier : Qt::AltModifier);
        } else {
            const QRect r = lv->visualRect(p->model()->index(baris, 1));
            // For the click below the rows, the point is 20 pixels under the third row's bottom
            // edge, at the x of the second row's centre.
            const QPoint titik = jalan.contains(QLatin1String("below"))
                ? QPoint(r.center().x(), lv->visualRect(p->model()->index(2, 1)).bottom() + 20)
                : r.center();
            QTest::mouseClick(lv->viewport(), Qt::LeftButton, Qt::NoModifier, titik);
            testing::prosesAcara();
        }
        QVERIFY(lv->hasFocus());
        QCOMPARE(p->model()->rowCount(), 3);
        QCOMPARE(barisTerpilih(*p), QList<int>{baris});
        QCOMPARE(lv->currentIndex().row(), baris);
        // Down moves one row from where the way left the selection, and Return picks that row.
        // From row 0 this picks K2, from row 1 it picks K3.
        testing::tekan(p, Qt::Key_Down);
        QCOMPARE(barisTerpilih(*p), QList<int>{baris + 1});
        testing::tekan(p, Qt::Key_Return);
        testing::prosesAcara();
        QVERIFY(!p);
        QCOMPARE(b.kode->text(), QStringLiteral("K%1").arg(baris + 2));
    }

    // A search whose first matches come with a later part: the list, which took the focus while
    // empty, shows the first match selected once it comes, and Enter picks it. A row the
    // operator unselected (Ctrl and a click) is not picked.
    void pencarianBagianKemudian()
    {
        testing::TransaksiFixture f;
        // Ten rows beyond the first part, the last three of them the only "Langka" names, so no
        // match falls in the first part.
        const int n = listwindow::PengisiBertahap::kBagianPertama + 10;
        core::Koneksi().begin();
        for (int i = 0; i < n; ++i)
            f.sql(QStringLiteral("INSERT INTO MASTERDIAGNOSIS (Kode, Nama, Biaya) VALUES (?, ?, '5000')"),
                  {QStringLiteral("D%1").arg(i, 5, 10, QLatin1Char('0')),
                   i >= n - 3 ? QStringLiteral("Langka %1").arg(i) : QStringLiteral("Umum %1").arg(i)});
        core::Koneksi().commit();
        Baris b;
        QPointer<CcTransaksiKatalog> p = new CcTransaksiKatalog(JenisKatalog::Diagnosis, b.pilihan());
        const auto tutup = qScopeGuard([&p] { delete p.data(); });
        p->show();
        QVERIFY(QTest::qWaitForWindowActive(p));
        QTRY_VERIFY(p->TxtCari()->hasFocus());
        testing::ketik(p, QStringLiteral("langka"));
        // As Enter in the box does, without the turns of the event loop that bring the rest.
        p->LakukanPencarian();
        QVERIFY(p->LV1()->hasFocus());
        QCOMPARE(p->model()->rowCount(), 0); // the first part holds no match
        QVERIFY(testing::tungguIsi(p->model()));
        QCOMPARE(p->model()->rowCount(), 3);
        // When the matches arrive, the first one is selected, although the list was empty when it
        // took the focus.
        QCOMPARE(barisTerpilih(*p), QList<int>{0});

        // Ctrl and a click on the row shown selected unselects it: Enter then picks nothing.
        QTest::mouseClick(p->LV1()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          p->LV1()->visualRect(p->model()->index(0, 1)).center());
        testing::prosesAcara();
        QCOMPARE(barisTerpilih(*p), QList<int>());
        // Return with nothing selected still closes the picker, but writes nothing.
        testing::tekan(p, Qt::Key_Return);
        testing::prosesAcara();
        QVERIFY(!p);
        QVERIFY(b.kode->text().isEmpty());
    }

    // An empty catalogue: Pilih closes the picker and leaves the row's earlier code "X" alone.
    void katalogKosong()
    {
        testing::TransaksiFixture f;
        Baris b;
        b.kode->setText(QStringLiteral("X"));
        QPointer<CcTransaksiKatalog> p = new CcTransaksiKatalog(JenisKatalog::LayananTambahan, b.pilihan());
        QCOMPARE(p->model()->rowCount(), 0);
        testing::klik(p->CmdPilih());
        testing::prosesAcara();
        QVERIFY(!p);
        QCOMPARE(b.kode->text(), QStringLiteral("X"));
    }

    // From the visit form: the row button opens its picker, a pick fills that row.
    void dariFormKunjungan()
    {
        testing::TransaksiFixture f;
        isiKatalog(f, QStringLiteral("MASTERTINDAKAN"));
        visits::CcTransaksi w;
        // The form's third row button opens the procedure picker over MASTERTINDAKAN.
        testing::klik(w.CmdPilih[2]);
        // The picker is looked for first as a child of the application object, then among the
        // top-level widgets.
        auto* p = qApp->findChild<CcTransaksiKatalog*>();
        if (!p)
            for (QWidget* t : QApplication::topLevelWidgets())
                if ((p = qobject_cast<CcTransaksiKatalog*>(t)))
                    break;
        QVERIFY(p);
        QCOMPARE(p->objectName(), QStringLiteral("CcTransaksiTindakan"));
        // Row 1 is K2, whose fee "Rp 5000" is written as 0.
        p->LV1()->setCurrentIndex(p->model()->index(1, 0));
        p->pilih();
        testing::prosesAcara();
        QCOMPARE(w.TxtKode[2]->text(), QStringLiteral("K2"));
        QCOMPARE(w.TxtNamaBaris[2]->toPlainText(), QStringLiteral("Suhu"));
        QCOMPARE(w.TxtBiaya[2]->text(), QStringLiteral("0"));
    }
};

QTEST_MAIN(TestPilihKatalog)
#include "test_cctransaksikatalog.moc"
