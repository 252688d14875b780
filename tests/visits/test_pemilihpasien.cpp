// The patient picker: the list, the search, the pick into the desk's box, and its keys.
#include "controls/tombolkilau.h"
#include "listwindow/jendelamaster.h"
#include "registrasi_fixture.h"
#include "visits/pemilihpasien.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace kliniva;
using testing::RegistrasiFixture;
using visits::PemilihPasien;

namespace {

QStringList kolom(PemilihPasien* p, int k)
{
    QStringList hasil;
    for (int i = 0; i < p->model()->rowCount(); ++i)
        hasil << p->model()->sel(i, k);
    return hasil;
}

void isiPasien(RegistrasiFixture& f)
{
    f.pasien("A001", "Budi Santoso", "Jl. Mawar 1", QDate(2024, 1, 5));
    f.pasien("A002", "Siti", QString(), QDate(2024, 3, 1));
    f.pasien("B10", "O'Neil", "Jl. 50% Diskon", QDate(2023, 12, 31));
    f.pasien("C7", "Agus", "Gg. Melati", QDate(2024, 2, 10));
}

} // namespace

class TestPilihPasien : public QObject {
    Q_OBJECT
private slots:
    void listsEveryPatientNewestFirst()
    {
        RegistrasiFixture f;
        isiPasien(f);
        QLineEdit kotak;
        auto* p = new PemilihPasien(&kotak, QStringLiteral("CcRegistrasiPasien"));
        QCOMPARE(kolom(p, 0), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(kolom(p, 1), (QStringList{"A002", "C7", "A001", "B10"}));
        QCOMPARE(p->model()->sel(0, 3), QString()); // no address: empty cell
        QCOMPARE(p->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("ALAMAT"));
        delete p;
    }

    // A list that cannot be read says why instead of looking like a practice without patients.
    void unreadableListIsTold()
    {
        RegistrasiFixture f;
        isiPasien(f);
        f.sql(QStringLiteral("DROP TABLE MASTERPASIEN"));
        QLineEdit kotak;
        auto* p = new PemilihPasien(&kotak, QStringLiteral("CcTransaksiPasien"));
        QCOMPARE(p->model()->rowCount(), 0);
        QCOMPARE(f.platform.messages.shown.size(), size_t(1));
        QVERIFY(f.platform.messages.lastText().startsWith(
            QLatin1String("Data tidak dapat dibaca.\r\n\r\n")));
        QCOMPARE(f.platform.messages.shown[0].style, 48);
        delete p;
    }

    void search_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QStringList>("nomor");
        QTest::newRow("empty lists all") << QString() << QStringList{"A002", "C7", "A001", "B10"};
        QTest::newRow("across number and name") << "01Bud" << QStringList{"A001"};
        QTest::newRow("letter case ignored") << "sITi" << QStringList{"A002"};
        QTest::newRow("apostrophe") << "O'Ne" << QStringList{"B10"};
        QTest::newRow("percent is no wildcard") << "50%" << QStringList{"B10"};
        QTest::newRow("underscore is no wildcard") << "A_0" << QStringList{};
        QTest::newRow("blank before is searched") << " Budi" << QStringList{};
        QTest::newRow("blank inside") << "Budi S" << QStringList{"A001"};
        QTest::newRow("address") << "melati" << QStringList{"C7"};
    }
    void search()
    {
        QFETCH(QString, teks);
        QFETCH(QStringList, nomor);
        RegistrasiFixture f;
        isiPasien(f);
        QLineEdit kotak;
        auto* p = new PemilihPasien(&kotak, QStringLiteral("CcRegistrasiPasien"));
        {
            QAbstractItemModelTester uji(p->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
            p->TxtCari->setText(teks);
            p->LakukanPencarian();
            QCOMPARE(kolom(p, 1), nomor);
        }
        delete p;
    }

    void pickEmptiesThenWritesTheBox()
    {
        RegistrasiFixture f;
        isiPasien(f);
        QLineEdit kotak;
        kotak.setText(QStringLiteral("C7"));
        QStringList perubahan;
        connect(&kotak, &QLineEdit::textChanged, [&](const QString& t) { perubahan << t; });
        QPointer<PemilihPasien> p = PemilihPasien::buka(&kotak, QStringLiteral("CcRegistrasiPasien"));
        p->LV1->selectRow(1); // C7, the number already in the box
        p->pilih();
        // The box changes twice, so the desk looks the same patient up again.
        QCOMPARE(perubahan, (QStringList{QString(), "C7"}));
        QTRY_VERIFY(!p);
    }

    void pickWithEnter()
    {
        RegistrasiFixture f;
        isiPasien(f);
        QLineEdit kotak;
        QPointer<PemilihPasien> p = PemilihPasien::buka(&kotak, QStringLiteral("CcRegistrasiPasien"));
        p->LV1->selectRow(2);
        QTest::keyClick(p->LV1, Qt::Key_Return);
        QCOMPARE(kotak.text(), QStringLiteral("A001"));
        QTRY_VERIFY(!p);

        p = PemilihPasien::buka(&kotak, QStringLiteral("CcRegistrasiPasien"));
        p->TxtCari->setText(QStringLiteral("Agus"));
        QTest::keyClick(p->TxtCari, Qt::Key_Return); // search; the focus goes to the list
        QCOMPARE(p->model()->rowCount(), 1);
        QTest::keyClick(p->LV1, Qt::Key_Enter);
        QCOMPARE(kotak.text(), QStringLiteral("C7"));
        QTRY_VERIFY(!p);
    }

    // The matches of a search lie among the rows of the first part of the fill, or only past
    // them (the list shows them a turn later): either way the first match is selected as it
    // shows, and Enter in the list picks it into the desk's box.
    void enterPicksTheFirstMatchWhenItShows_data()
    {
        QTest::addColumn<int>("lebihBaru");
        QTest::newRow("matches in the first part") << 0;
        QTest::newRow("matches past the first part")
            << int(listwindow::ModelMaster::kBagianPertama + listwindow::ModelMaster::kBagian / 2);
    }
    void enterPicksTheFirstMatchWhenItShows()
    {
        QFETCH(int, lebihBaru);
        RegistrasiFixture f;
        if (lebihBaru > 0)
            f.sql(QStringLiteral(
                      "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < ?) "
                      "INSERT INTO MASTERPASIEN (Kode, Nama, TanggalRegistrasi) SELECT 'N' || i, 'Baru', ? FROM s"),
                  {lebihBaru, QDate(2024, 6, 1)});
        f.pasien("T1", "Tua Satu", {}, QDate(2001, 1, 1));
        f.pasien("T2", "Tua Dua", {}, QDate(2000, 1, 1));
        QLineEdit kotak;
        QPointer<PemilihPasien> p = PemilihPasien::buka(&kotak, QStringLiteral("CcRegistrasiPasien"));
        QTest::keyClicks(p->TxtCari, QStringLiteral("Tua"));
        QTest::keyClick(p->TxtCari, Qt::Key_Return); // search; the focus goes to the list
        QTRY_COMPARE(p->model()->rowCount(), 2);
        QCOMPARE(p->nomorTerpilih(), QStringLiteral("T1"));
        QTest::keyClick(p->LV1, Qt::Key_Return);
        QCOMPARE(kotak.text(), QStringLiteral("T1"));
        QTRY_VERIFY(!p);
    }

    void pickInAnEmptyListEmptiesTheBox()
    {
        RegistrasiFixture f;
        QLineEdit kotak;
        kotak.setText(QStringLiteral("X1"));
        QPointer<PemilihPasien> p = PemilihPasien::buka(&kotak, QStringLiteral("CcRegistrasiPasien"));
        QCOMPARE(p->model()->rowCount(), 0);
        p->CmdPilih->Click();
        QCOMPARE(kotak.text(), QString());
        QTRY_VERIFY(!p);
    }

    void keys_data()
    {
        QTest::addColumn<int>("kunci");
        QTest::addColumn<int>("pengubah");
        QTest::addColumn<bool>("tutup");
        QTest::newRow("Ctrl+K") << int(Qt::Key_K) << int(Qt::ControlModifier) << true;
        QTest::newRow("Alt+K") << int(Qt::Key_K) << int(Qt::AltModifier) << true;
        QTest::newRow("Ctrl+Shift+K") << int(Qt::Key_K) << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
        QTest::newRow("Ctrl+Alt+K") << int(Qt::Key_K) << int(Qt::ControlModifier | Qt::AltModifier) << false;
        QTest::newRow("K alone") << int(Qt::Key_K) << int(Qt::NoModifier) << false;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier) << true;
        QTest::newRow("Shift+Esc") << int(Qt::Key_Escape) << int(Qt::ShiftModifier) << true;
        QTest::newRow("Ctrl+Alt+Esc") << int(Qt::Key_Escape) << int(Qt::ControlModifier | Qt::AltModifier) << true;
    }
    void keys()
    {
        QFETCH(int, kunci);
        QFETCH(int, pengubah);
        QFETCH(bool, tutup);
        RegistrasiFixture f;
        isiPasien(f);
        QLineEdit kotak;
        kotak.setText(QStringLiteral("tetap"));
        QPointer<PemilihPasien> p = PemilihPasien::buka(&kotak, QStringLiteral("CcRegistrasiPasien"));
        p->TxtCari->setFocus();
        QTest::keyClick(p->TxtCari, Qt::Key(kunci), Qt::KeyboardModifiers(pengubah));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(p.isNull(), tutup);
        QCOMPARE(kotak.text(), QStringLiteral("tetap")); // closing without a pick leaves the box
        delete p;
    }

    void ctrlPGoesToTheList()
    {
        RegistrasiFixture f;
        isiPasien(f);
        QLineEdit kotak;
        QPointer<PemilihPasien> p = PemilihPasien::buka(&kotak, QStringLiteral("CcRegistrasiPasien"));
        QApplication::setActiveWindow(p);
        p->TxtCari->setFocus();
        QTest::keyClick(p->TxtCari, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!p->LV1->hasFocus());
        p->TxtCari->setText(QStringLiteral("an"));
        QTest::keyClick(p->TxtCari, Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY(p->LV1->hasFocus());
        QCOMPARE(p->TxtCari->text(), QStringLiteral("an")); // the key moved the focus, typed nothing
        delete p;
    }
};

QTEST_MAIN(TestPilihPasien)
#include "test_pemilihpasien.moc"
