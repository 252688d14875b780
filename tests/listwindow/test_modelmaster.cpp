// The list model of the list windows, checked against the item-model rules while it is
// filled, emptied and given other columns.

#include "listwindow/jendelamaster.h"

#include "platform/doubles.h"
#include "support/tunggudaftar.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <stdexcept>

using kliniva::listwindow::ModelMaster;

namespace {

// A source of `jumlah` rows "R<i>" read a part at a time, its position the last row read;
// it fails when it reaches row `gagalDi`.
ModelMaster::BacaBagian sumber(int jumlah, int gagalDi = -1, int* bagian = nullptr)
{
    return [=](QVariantList& posisi, int batas, const kliniva::stores::daftar::PerBaris& perBaris) {
        if (bagian)
            ++*bagian;
        int i = posisi.isEmpty() ? 0 : posisi.at(0).toInt() + 1;
        int n = 0;
        for (; i < jumlah && n < batas; ++i, ++n) {
            if (i == gagalDi)
                throw std::runtime_error("read failed");
            perBaris({QStringLiteral("R%1").arg(i)});
            posisi = {i};
        }
        return n == batas;
    };
}

void ubah(const QVariantList& baris, QString* sel, QString& kunci)
{
    sel[0] = baris.at(0).toString();
    sel[1] = sel[0].toLower();
    kunci = QLatin1Char(' ') + sel[0];
}

} // namespace

class TestModelMaster : public QObject {
    Q_OBJECT
private slots:
    void textsComeBackAsTheyWereStored()
    {
        // Plain, accented, outside the basic plane, empty; each after every other in a row,
        // over more rows than one block of the store holds.
        const QStringList teks{QStringLiteral("Ani"), QStringLiteral("Jos\u00e9 M\u00fcller"),
                               QStringLiteral("\U0001F600 senyum"), QString(), QStringLiteral("a\u0080b"),
                               QStringLiteral("Rp 12.500")};
        ModelMaster m;
        m.aturJudul({"NO", "A", "B"});
        QVector<QString> sel, kunci;
        const int baris = 3000;
        for (int r = 0; r < baris; ++r) {
            sel << teks.at(r % teks.size()) << teks.at((r / teks.size()) % teks.size());
            kunci << teks.at((r + 1) % teks.size()) + QString::number(r);
        }
        const QVector<QString> selAsli = sel, kunciAsli = kunci;
        m.ganti(std::move(sel), std::move(kunci));
        QCOMPARE(m.rowCount(), baris);
        for (int r = 0; r < baris; ++r) {
            QCOMPARE(m.sel(r, 1), selAsli.at(2 * r));
            QCOMPARE(m.sel(r, 2), selAsli.at(2 * r + 1));
            QCOMPARE(m.kunci(r), kunciAsli.at(r));
        }
    }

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

    void fillsPartByPartByTheRules_data()
    {
        QTest::addColumn<int>("jumlah");
        QTest::newRow("empty") << 0;
        QTest::newRow("within the first part") << 5;
        QTest::newRow("exactly the first part") << ModelMaster::kBagianPertama;
        QTest::newRow("several parts") << ModelMaster::kBagianPertama + 2 * ModelMaster::kBagian + 3;
    }

    void fillsPartByPartByTheRules()
    {
        QFETCH(int, jumlah);
        ModelMaster m;
        QAbstractItemModelTester uji(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.aturJudul({"NO", "KODE", "KECIL"});
        QSignalSpy selesai(&m, &ModelMaster::isiSelesai);
        m.isiBertahap(sumber(jumlah), ubah, "uji");
        // The first part is there before the call returns.
        QCOMPARE(m.rowCount(), std::min(jumlah, int(ModelMaster::kBagianPertama)));
        QCOMPARE(m.canFetchMore({}), jumlah >= ModelMaster::kBagianPertama);
        QVERIFY(kliniva::testing::tungguIsi(&m));
        QCOMPARE(m.rowCount(), jumlah);
        QCOMPARE(selesai.count(), 1);
        if (jumlah > 0) {
            const int akhir = jumlah - 1;
            QCOMPARE(m.sel(akhir, 0), QString::number(jumlah));
            QCOMPARE(m.sel(akhir, 1), QStringLiteral("R%1").arg(akhir));
            QCOMPARE(m.sel(akhir, 2), QStringLiteral("r%1").arg(akhir));
            QCOMPARE(m.kunci(akhir), QStringLiteral(" R%1").arg(akhir));
        }
    }

    void failedPartLeavesTheListEmpty()
    {
        ModelMaster m;
        QAbstractItemModelTester uji(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.aturJudul({"NO", "KODE", "KECIL"});
        m.isiBertahap(sumber(ModelMaster::kBagianPertama * 3, ModelMaster::kBagianPertama + 2), ubah, "uji");
        QCOMPARE(m.rowCount(), ModelMaster::kBagianPertama);
        QVERIFY(kliniva::testing::tungguIsi(&m));
        QCOMPARE(m.rowCount(), 0);
    }

    // A failed fill is told once for the list's window, and told again once a fill of a list
    // of that window that had failed has read its last row: a fill that fails beyond its
    // first part (a table damaged further in) shows nothing over, nor does a list beside it
    // that never failed. Steps: "<list><fill>", the list A or B of one window, the fill
    // "x" failing at once, "y" failing at its second part, "o" reading to its end.
    void failedFillToldAgainOnceAFillOfItsWindowEnded_data()
    {
        QTest::addColumn<QString>("langkah");
        QTest::addColumn<int>("diberitahu");
        QTest::newRow("failed, failed") << "Ax Ax" << 1;
        QTest::newRow("failed, read, failed") << "Ax Ao Ax" << 2;
        QTest::newRow("failed, failed beyond the first part, failed") << "Ax Ay Ax" << 1;
        QTest::newRow("failed beyond the first part, read, failed") << "Ay Ao Ay" << 2;
        QTest::newRow("failed, the list beside it read, failed") << "Ax Bo Ax" << 1;
        QTest::newRow("both failed, the one beside it read, failed") << "Ax Bx Bo Ax" << 2;
    }
    void failedFillToldAgainOnceAFillOfItsWindowEnded()
    {
        QFETCH(QString, langkah);
        QFETCH(int, diberitahu);
        kliniva::platform::testing::ScopedPlatform p;
        QWidget jendela;
        ModelMaster* daftar[] = {new ModelMaster(&jendela), new ModelMaster(&jendela)};
        const char* const tempat[] = {"ujiA", "ujiB"};
        for (ModelMaster* m : daftar)
            m->aturJudul({"NO", "KODE", "KECIL"});
        for (const QString& l : langkah.split(QLatin1Char(' '))) {
            const int i = l.at(0) == QLatin1Char('A') ? 0 : 1;
            const int jumlah = ModelMaster::kBagianPertama * 2;
            const int gagalDi = l.at(1) == QLatin1Char('x') ? 0 : l.at(1) == QLatin1Char('y') ? ModelMaster::kBagianPertama + 2 : -1;
            daftar[i]->isiBertahap(sumber(jumlah, gagalDi), ubah, tempat[i]);
            QVERIFY(kliniva::testing::tungguIsi(daftar[i]));
            QCOMPARE(daftar[i]->rowCount(), gagalDi < 0 ? jumlah : 0);
        }
        QCOMPARE(int(p.messages.shown.size()), diberitahu);
    }

    void newFillEndsTheOneRunning()
    {
        ModelMaster m;
        m.aturJudul({"NO", "KODE", "KECIL"});
        int bagianLama = 0;
        m.isiBertahap(sumber(ModelMaster::kBagianPertama * 20, -1, &bagianLama), ubah, "uji");
        QCOMPARE(bagianLama, 1);
        m.isiBertahap(sumber(3), ubah, "uji");
        QVERIFY(kliniva::testing::tungguIsi(&m));
        QTest::qWait(20);
        QCOMPARE(bagianLama, 1); // the first fill read no further part
        QCOMPARE(m.rowCount(), 3);
        // Replacing the rows at once ends a running fill as well.
        m.isiBertahap(sumber(ModelMaster::kBagianPertama * 20), ubah, "uji");
        m.ganti({"A", "a"}, {"A"});
        QVERIFY(!m.canFetchMore({}));
        QTest::qWait(20);
        QCOMPARE(m.rowCount(), 1);
    }
};

QTEST_MAIN(TestModelMaster)
#include "test_modelmaster.moc"
