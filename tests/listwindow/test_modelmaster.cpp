// The list model of the list windows, checked against the item-model rules while it is
// filled, emptied and given other columns.

#include "listwindow/jendelamaster.h"

#include <QAbstractItemModelTester>
#include <QTest>

using kliniva::listwindow::ModelMaster;

class TestModelMaster : public QObject {
    Q_OBJECT
private slots:
    void fillsAndEmptiesByTheRules()
    {
        ModelMaster m;
        QAbstractItemModelTester uji(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.aturJudul({"NO", "KODE", "NAMA"});
        QCOMPARE(m.rowCount(), 0);
        QCOMPARE(m.columnCount(), 3);

        m.ganti({"P1", "Ani", "P2", "Budi", "P3", QString()}, {"P1", "P2", " P3 "});
        QCOMPARE(m.rowCount(), 3);
        QCOMPARE(m.sel(0, 0), QStringLiteral("1"));
        QCOMPARE(m.sel(2, 0), QStringLiteral("3"));
        QCOMPARE(m.sel(1, 2), QStringLiteral("Budi"));
        QCOMPARE(m.data(m.index(2, 2)).toString(), QString());
        QCOMPARE(m.kunci(2), QStringLiteral(" P3 ")); // the key as stored
        QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("KODE"));
        // Outside the rows and columns: nothing.
        QCOMPARE(m.sel(3, 1), QString());
        QCOMPARE(m.sel(0, 3), QString());
        QCOMPARE(m.sel(-1, 0), QString());
        QCOMPARE(m.kunci(3), QString());
        QVERIFY(!m.headerData(3, Qt::Horizontal).isValid());

        m.kosongkan();
        QCOMPARE(m.rowCount(), 0);
        QCOMPARE(m.columnCount(), 3);

        // Other columns drop the rows of the former ones.
        m.ganti({"x", "y", "z", "w"}, {"x", "z"});
        m.aturJudul({"NO", "FAKTUR"});
        QCOMPARE(m.rowCount(), 0);
        QCOMPARE(m.columnCount(), 2);
    }
};

QTEST_MAIN(TestModelMaster)
#include "test_modelmaster.moc"
