// The patient list: fill, orders, search, rights, keys and deletion.

#include "controls/aturanpapanketik.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/globals.h"
#include "fixture.h"
#include "listwindow/jendelamaster.h"
#include "patients/aapasien.h"
#include "patients/aapasieninput.h"
#include "support/ketikan.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

using namespace kliniva;
using patients::AaPasien;
using testing::PasienFixture;

namespace {

QStringList kodeDaftar(const AaPasien& w)
{
    QStringList out;
    for (int r = 0; r < w.model()->rowCount(); ++r)
        out << w.model()->sel(r, 1);
    return out;
}

void isiEnam(PasienFixture& f)
{
    f.pasien("P2", "budi", "Jl. Mawar", QDate(2024, 3, 1));
    f.pasien("P10", "Ani", "Jl. Melati", QDate(2024, 5, 2));
    f.pasien("P9", "citra", {}, {});
    f.pasien("A1", "Dodi", "Jl. Kenanga", QDate(2023, 1, 1));
}

void klik(controls::TombolKilau* b)
{
    QVERIFY(b);
    QMetaObject::invokeMethod(b, "Click");
}

void fokusKe(QWidget* jendela, QWidget* w)
{
    jendela->show();
    jendela->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(jendela));
    w->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), w);
}

} // namespace

class TestAaPasien : public QObject {
    Q_OBJECT
private slots:
    void fillNumbersRowsInRegistrationOrder()
    {
        PasienFixture f;
        isiEnam(f);
        AaPasien w;
        QCOMPARE(w.model()->columnCount(), 4);
        QCOMPARE(w.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("NO REKAM MEDIS"));
        QCOMPARE(w.model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("ALAMAT"));
        // Latest registration first, the patient without a date last.
        QCOMPARE(kodeDaftar(w), (QStringList{"P10", "P2", "A1", "P9"}));
        QCOMPARE(w.model()->sel(0, 0), QStringLiteral("1"));
        QCOMPARE(w.model()->sel(3, 0), QStringLiteral("4"));
        QCOMPARE(w.model()->sel(3, 3), QString()); // no address
        QCOMPARE(w.kunciTerpilih(), QStringLiteral("P10"));
    }

    void emptyTableGivesEmptyList()
    {
        PasienFixture f;
        AaPasien w;
        QCOMPARE(w.model()->rowCount(), 0);
        w.edit();
        w.hapus();
        QVERIFY(!w.dialogInput());
        QVERIFY(!qApp->topLevelWidgets().contains(w.findChild<QWidget*>("AaPasienHapus")));
        w.tambah();
        QVERIFY(w.dialogInput());
        QVERIFY(!w.dialogInput()->modeEditAktif());
        w.dialogInput()->close();
    }

    void sortButtons_data()
    {
        QTest::addColumn<QString>("tombol");
        QTest::addColumn<QStringList>("urutan");
        QTest::newRow("registration ascending") << "CmdSortByTglReg2" << QStringList{"P9", "A1", "P2", "P10"};
        QTest::newRow("registration descending") << "CmdSortByTglReg" << QStringList{"P10", "P2", "A1", "P9"};
        QTest::newRow("number ascending") << "CmdSortByKode2" << QStringList{"A1", "P10", "P2", "P9"};
        QTest::newRow("number descending") << "CmdSortByKode" << QStringList{"P9", "P2", "P10", "A1"};
        QTest::newRow("name ascending, case ignored") << "CmdSortByNama2" << QStringList{"P10", "P2", "P9", "A1"};
        QTest::newRow("name descending") << "CmdSortByNama" << QStringList{"A1", "P9", "P2", "P10"};
    }

    void sortButtons()
    {
        QFETCH(QString, tombol);
        QFETCH(QStringList, urutan);
        PasienFixture f;
        isiEnam(f);
        AaPasien w;
        QAbstractItemModelTester uji(w.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        w.TxtCari()->setText("budi");
        klik(w.tombol(tombol));
        QCOMPARE(kodeDaftar(w), urutan);
        QCOMPARE(w.TxtCari()->text(), QStringLiteral("budi")); // the box keeps its text
        QCOMPARE(w.kunciTerpilih(), urutan.first());
    }

    void search_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QStringList>("hasil");
        QTest::newRow("empty text lists all by number") << "" << QStringList{"A1", "P10", "P2", "P9", "X_1", "XA1", "Z%"};
        QTest::newRow("case ignored") << "ANI" << QStringList{"P10"};
        QTest::newRow("across joined columns") << "10Ani" << QStringList{"P10"};
        QTest::newRow("note searched") << "alergi obat" << QStringList{"P2"};
        QTest::newRow("apostrophe") << "ma'ruf" << QStringList{"P9"};
        QTest::newRow("trailing blank counts") << "budi " << QStringList{};
        QTest::newRow("percent alone lists all") << "%" << QStringList{"A1", "P10", "P2", "P9", "X_1", "XA1", "Z%"};
        QTest::newRow("percent inside") << "jl%ang" << QStringList{"A1", "X_1"};
        QTest::newRow("underscore is any one character") << "X_1" << QStringList{"X_1", "XA1"};
        QTest::newRow("statement text is only text") << "' OR 1=1 --" << QStringList{};
    }

    void search()
    {
        QFETCH(QString, teks);
        QFETCH(QStringList, hasil);
        PasienFixture f;
        f.pasien("P2", "budi", "Jl. Mawar", QDate(2024, 3, 1), "Alergi obat");
        f.pasien("P10", "Ani", "Jl. Melati", QDate(2024, 5, 2));
        f.pasien("P9", "Ma'ruf", {}, {});
        f.pasien("A1", "Dodi", "Jl. Kenanga", QDate(2023, 1, 1));
        f.pasien("X_1", "Eka", "Jl. Anggrek");
        f.pasien("Z%", "Fajar", "Jl. Dahlia");
        f.pasien("XA1", "Gina", "Jl. Kamboja"); // "X_1" finds it: "_" is any one character
        AaPasien w;
        QAbstractItemModelTester uji(w.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        w.TxtCari()->setText(teks);
        QTest::keyClick(w.TxtCari(), Qt::Key_Return);
        QCOMPARE(kodeDaftar(w), hasil);
    }

    // The first match of a search is selected as the list shows it, whether it lies among the
    // rows the first part of the fill read or only past them, so the row that Alt+E and
    // Alt+H act on is the one the operator sees selected.
    void searchSelectsTheFirstMatchWhenItShows_data()
    {
        QTest::addColumn<int>("sebelum");
        QTest::newRow("match in the first part") << 0;
        QTest::newRow("match past the first part")
            << int(listwindow::ModelMaster::kBagianPertama + listwindow::ModelMaster::kBagian / 2);
    }
    void searchSelectsTheFirstMatchWhenItShows()
    {
        QFETCH(int, sebelum);
        PasienFixture f;
        if (sebelum > 0)
            f.sql(QStringLiteral("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < ?) "
                                 "INSERT INTO MASTERPASIEN (Kode, Nama) SELECT printf('N%05d', i), 'Baru' FROM s"),
                  {sebelum});
        f.pasien("T1", "Tua Satu");
        f.pasien("T2", "Tua Dua");
        AaPasien w;
        fokusKe(&w, w.TxtCari());
        QTest::keyClicks(w.TxtCari(), "Tua");
        QTest::keyClick(w.TxtCari(), Qt::Key_Return);
        QTRY_COMPARE(kodeDaftar(w), (QStringList{"T1", "T2"}));
        QVERIFY(w.LV1()->selectionModel()->isRowSelected(0, {}));
        QCOMPARE(w.LV1()->currentIndex().row(), 0);
        QTest::keyClick(w.TxtCari(), Qt::Key_E, Qt::AltModifier);
        QVERIFY(w.dialogInput());
        QCOMPARE(w.dialogInput()->kunciEdit(), QStringLiteral("T1"));
        w.dialogInput()->close();
    }

    void placeholderAndActivation()
    {
        PasienFixture f;
        isiEnam(f);
        AaPasien w;
        QCOMPARE(w.TxtCari()->text(), QStringLiteral("Cari..."));
        QCOMPARE(w.TxtCari()->placeholderText(), QString()); // emptied, it shows nothing
        fokusKe(&w, w.TxtCari());
        QCOMPARE(w.TxtCari()->text(), QString()); // the placeholder goes on focus
        QTest::keyClicks(w.TxtCari(), "ani");
        QTest::keyClick(w.TxtCari(), Qt::Key_Return);
        QCOMPARE(kodeDaftar(w), QStringList{"P10"});
        w.LV1()->setFocus();
        w.TxtCari()->setFocus();
        QCOMPARE(w.TxtCari()->text(), QStringLiteral("ani")); // other text stays
        // Activation puts the placeholder back and the focus into the box, which empties it,
        // wherever the focus was.
        for (QWidget* dari : {static_cast<QWidget*>(w.TxtCari()), static_cast<QWidget*>(w.LV1())}) {
            w.TxtCari()->setText("ani");
            dari->setFocus();
            w.aktivasi();
            QVERIFY(w.TxtCari()->hasFocus());
            QCOMPARE(w.TxtCari()->text(), QString());
        }
        QCOMPARE(kodeDaftar(w), QStringList{"P10"}); // the search result stays
        w.TxtCari()->setText("cari...");
        w.LV1()->setFocus();
        w.TxtCari()->setFocus();
        QCOMPARE(w.TxtCari()->text(), QStringLiteral("cari...")); // other case is not the placeholder
        klik(w.tombol("CmdRefresh"));
        QCOMPARE(w.model()->rowCount(), 4);
    }

    void rights_data()
    {
        QTest::addColumn<QString>("operator_");
        QTest::addColumn<bool>("tambah");
        QTest::addColumn<bool>("rubah");
        QTest::addColumn<bool>("hapus");
        QTest::newRow("sign-in skipped") << "" << true << true << true;
        QTest::newRow("add only") << "ana" << true << false << false;
        QTest::newRow("all three") << "budi" << true << true << true;
        QTest::newRow("row deleted since sign-in") << "hilang" << false << false << false;
    }

    void rights()
    {
        QFETCH(QString, operator_);
        QFETCH(bool, tambah);
        QFETCH(bool, rubah);
        QFETCH(bool, hapus);
        PasienFixture f;
        f.operatorDenganHak("ana", "True", "False", QVariant());
        f.operatorDenganHak("budi", "True", "True", "True");
        core::NamaUser = operator_;
        AaPasien w;
        // Shown from loading until the first activation.
        QVERIFY(!w.CmdTambah()->isHidden() && !w.CmdRubah()->isHidden() && !w.CmdHapus()->isHidden());
        w.aktivasi();
        QCOMPARE(!w.CmdTambah()->isHidden(), tambah);
        QCOMPARE(!w.CmdRubah()->isHidden(), rubah);
        QCOMPARE(!w.CmdHapus()->isHidden(), hapus);
        // An import adds rows: its button follows the add right; the export is always there.
        QCOMPARE(!w.tombol("CmdImport")->isHidden(), tambah);
        QVERIFY(!w.tombol("CmdEksport")->isHidden());
        QVERIFY(!w.tombol("CmdRefresh")->isHidden());
    }

    void rightsReadAgainAtEveryActivation()
    {
        PasienFixture f;
        f.operatorDenganHak("ana", "True", "True", "True");
        core::NamaUser = "ana";
        AaPasien w;
        w.aktivasi();
        QVERIFY(!w.CmdHapus()->isHidden());
        f.sql("UPDATE MASTERUSER SET PasienC = 'False' WHERE Nama = 'ana'");
        w.aktivasi();
        QVERIFY(w.CmdHapus()->isHidden());
    }

    void keys_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("opens");
        QTest::newRow("Ctrl") << int(Qt::ControlModifier) << false << true;
        QTest::newRow("Alt") << int(Qt::AltModifier) << false << true;
        QTest::newRow("Ctrl+Shift") << int(Qt::ControlModifier | Qt::ShiftModifier) << false << false;
        QTest::newRow("Ctrl+Alt") << int(Qt::ControlModifier | Qt::AltModifier) << false << false;
        QTest::newRow("button hidden") << int(Qt::ControlModifier) << true << false;
    }

    void keys()
    {
        QFETCH(int, modifiers);
        QFETCH(bool, hidden);
        QFETCH(bool, opens);
        PasienFixture f;
        isiEnam(f);
        if (hidden)
            core::NamaUser = "tanpahak"; // no rights row: the buttons hide at activation
        AaPasien w;
        fokusKe(&w, w.LV1());
        QCOMPARE(w.CmdTambah()->isHidden(), hidden);
        QTest::keyClick(w.LV1(), Qt::Key_T, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(bool(w.dialogInput()), opens);
        if (w.dialogInput()) {
            QVERIFY(!w.dialogInput()->modeEditAktif());
            w.dialogInput()->close();
            QTRY_VERIFY(!w.dialogInput());
        }
        fokusKe(&w, w.TxtCari());
        const QString cari = w.TxtCari()->text();
        QTest::keyClick(w.TxtCari(), Qt::Key_E, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(bool(w.dialogInput()), opens);
        if (opens)
            QCOMPARE(w.TxtCari()->text(), cari); // the key that acted types nothing
        if (w.dialogInput()) {
            QVERIFY(w.dialogInput()->modeEditAktif());
            QCOMPARE(w.dialogInput()->kunciEdit(), QStringLiteral("P10"));
            w.dialogInput()->close();
        }
    }

    // With the add, edit and delete buttons hidden by the rights, their Alt letters do
    // nothing in the search box: no dialog and no letter typed; the search still takes
    // what is typed, and Tab leaves the list for the next control.
    void hiddenButtonLettersTypeNothing()
    {
        controls::pasangAturanPapanKetik();
        PasienFixture f;
        isiEnam(f);
        core::NamaUser = "tanpahak";
        AaPasien w;
        fokusKe(&w, w.TxtCari());
        QVERIFY(w.CmdTambah()->isHidden() && w.CmdRubah()->isHidden() && w.CmdHapus()->isHidden());
        for (Qt::Key k : {Qt::Key_T, Qt::Key_E, Qt::Key_H})
            testing::tekan(&w, k, Qt::AltModifier);
        QCOMPARE(w.TxtCari()->text(), QString());
        QVERIFY(!w.dialogInput());
        testing::ketik(&w, "ani");
        testing::tekan(&w, Qt::Key_Return);
        QCOMPARE(kodeDaftar(w), QStringList{"P10"});
        w.LV1()->setFocus();
        testing::tekan(&w, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != w.LV1());
        w.LV1()->setFocus();
        testing::tekan(&w, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(QApplication::focusWidget() != w.LV1());
    }

    void closeKeyWorksWithoutRights_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Ctrl+K") << int(Qt::ControlModifier);
        QTest::newRow("Alt+K") << int(Qt::AltModifier);
    }

    void closeKeyWorksWithoutRights()
    {
        QFETCH(int, modifiers);
        PasienFixture f;
        core::NamaUser = "tidakada";
        QPointer<AaPasien> w = new AaPasien;
        w->aktivasi();
        QVERIFY(w->CmdTambah()->isHidden() && w->CmdRubah()->isHidden() && w->CmdHapus()->isHidden());
        fokusKe(w, w->TxtCari());
        QTest::keyClick(w->TxtCari(), Qt::Key_K, Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(!w);
    }

    void deleteDialogShowsStoredRecordAndDeletes()
    {
        PasienFixture f;
        isiEnam(f);
        f.sql("INSERT INTO TRANSAKSILAYANAN (Faktur, PasienKode, PasienNama) VALUES ('TRS1', 'P10', 'Ani')");
        AaPasien w;
        w.pilihBaris(0);
        w.hapus();
        auto* dlg = qobject_cast<listwindow::DialogHapusMaster*>(
            [] {
                for (QWidget* t : QApplication::topLevelWidgets())
                    if (t->objectName() == "AaPasienHapus" && t->isVisible())
                        return t;
                return static_cast<QWidget*>(nullptr);
            }());
        QVERIFY(dlg);
        QCOMPARE(dlg->LblKode()->text(), QStringLiteral("P10"));
        QCOMPARE(dlg->LblNama()->text(), QStringLiteral("Ani"));
        klik(dlg->CmdHapus());
        QCOMPARE(f.platform.messages.shown.size(), size_t(1));
        QCOMPARE(f.platform.messages.shown.back().text, QStringLiteral("Data berhasil dihapus    "));
        QCOMPARE(f.platform.messages.shown.back().title, QStringLiteral(" "));
        QCOMPARE(f.platform.messages.shown.back().style, 64);
        QCOMPARE(f.nilai("SELECT COUNT(*) FROM MASTERPASIEN WHERE Kode = 'P10'").toInt(), 0);
        QCOMPARE(f.nilai("SELECT COUNT(*) FROM TRANSAKSILAYANAN WHERE PasienKode = 'P10'").toInt(), 1);
        QCOMPARE(kodeDaftar(w), (QStringList{"P2", "A1", "P9"}));
    }

    void deleteOfVanishedRowIsSilent()
    {
        PasienFixture f;
        isiEnam(f);
        AaPasien w;
        w.TxtCari()->setText("ani");
        w.LakukanPencarian();
        f.sql("DELETE FROM MASTERPASIEN WHERE Kode = 'P10'");
        w.hapus();
        listwindow::DialogHapusMaster* dlg = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<listwindow::DialogHapusMaster*>(t); d && d->isVisible())
                dlg = d;
        QVERIFY(dlg);
        QCOMPARE(dlg->LblKode()->text(), QString());
        klik(dlg->CmdHapus());
        QVERIFY(f.platform.messages.shown.empty());
        QCOMPARE(kodeDaftar(w), (QStringList{"P2", "A1", "P9"})); // refilled in the default order
    }

    void deleteCancelled()
    {
        PasienFixture f;
        isiEnam(f);
        AaPasien w;
        w.hapus();
        listwindow::DialogHapusMaster* dlg = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<listwindow::DialogHapusMaster*>(t); d && d->isVisible())
                dlg = d;
        QVERIFY(dlg);
        klik(dlg->CmdBatal());
        QCOMPARE(f.nilai("SELECT COUNT(*) FROM MASTERPASIEN").toInt(), 4);
    }

    void exactKeyWithBlanks()
    {
        // A number stored with a leading blank (written by another window) is still the row's key.
        PasienFixture f;
        f.pasien(" P1", "Ani", {}, QDate(2024, 1, 1));
        f.pasien("P1", "Budi", {}, QDate(2023, 1, 1));
        AaPasien w;
        w.pilihBaris(0);
        QCOMPARE(w.kunciTerpilih(), QStringLiteral(" P1"));
        w.hapus();
        listwindow::DialogHapusMaster* dlg = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<listwindow::DialogHapusMaster*>(t); d && d->isVisible())
                dlg = d;
        QVERIFY(dlg);
        QCOMPARE(dlg->LblNama()->text(), QStringLiteral("Ani"));
        klik(dlg->CmdHapus());
        QCOMPARE(f.nilai("SELECT Nama FROM MASTERPASIEN").toString(), QStringLiteral("Budi"));
    }

    void resizeRule()
    {
        PasienFixture f;
        AaPasien w;
        w.show();
        w.resize(900, 600);
        QTRY_COMPARE(w.size(), QSize(900, 600));
        // 15 twips to a pixel: the bottom row sits 1000 twips above the bottom edge.
        QCOMPARE(w.CmdTambah()->y(), 600 - 67);
        QCOMPARE(w.TxtCari()->y(), 600 - 67);
        QCOMPARE(w.tombol("CmdKeluar")->x(), 900 - 107);
        QCOMPARE(w.LV1()->width(), 900 - 33);
        QCOMPARE(w.LV1()->height(), 600 - 133);
        auto* refresh = w.tombol("CmdRefresh");
        QCOMPARE(refresh->x() + refresh->width(), w.LV1()->x() + w.LV1()->width());
    }

    void failedFillLeavesListEmpty()
    {
        PasienFixture f;
        isiEnam(f);
        AaPasien w;
        QCOMPARE(w.model()->rowCount(), 4);
        core::TutupKoneksi();
        w.IsiLV1();
        QCOMPARE(w.model()->rowCount(), 0);
        // An emptied list is no empty table: said in the program's words, once for the window.
        QCOMPARE(int(f.platform.messages.shown.size()), 1);
        // No advice to have the file checked: nothing says the file is damaged.
        QCOMPARE(f.platform.messages.shown[0].text,
                 QStringLiteral("Data tidak dapat dibaca.\r\n\r\n"
                                "Koneksi ke database tidak terbuka.\r\n\r\nYang tampil di jendela ini bukan seluruh "
                                "isi database."));
        QCOMPARE(f.platform.messages.shown[0].title, QStringLiteral("Data Tidak Dapat Dibaca"));
        w.IsiLV1();
        QCOMPARE(int(f.platform.messages.shown.size()), 1);
        // The database's own words are in the event log, once for each failed fill.
        QCOMPARE(int(f.platform.eventLog.entries.size()), 2);
        QCOMPARE(f.platform.eventLog.entries[0].first, QStringLiteral("kliniva"));
        QVERIFY2(f.platform.eventLog.entries[0].second.startsWith(QStringLiteral("JendelaMaster.isi: ")),
                 qPrintable(f.platform.eventLog.entries[0].second));
    }
};

QTEST_MAIN(TestAaPasien)
#include "test_aapasien.moc"
