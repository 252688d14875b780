// The packed row store of the large lists: every kind of value comes back as it was stored,
// over block boundaries, and a new start drops the former rows.

#include "listwindow/simpananbaris.h"

#include <QDateTime>
#include <QTest>

#include <limits>

using kliniva::listwindow::SimpananBaris;

class TestSimpananBaris : public QObject {
    Q_OBJECT
private slots:
    void valuesComeBackAsStored()
    {
        const QVariantList nilai{
            QVariant(),
            QVariant(QStringLiteral("")),
            QVariant(QStringLiteral("KAS-IN-01")),
            QVariant(QStringLiteral("Jos\u00e9 \U0001F600")),
            QVariant(qlonglong(0)),
            QVariant(qlonglong(-7)),
            QVariant(std::numeric_limits<qlonglong>::max()),
            QVariant(12.5),
            QVariant(-0.0),
            QVariant(QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59))),
            QVariant(QByteArray("\0\x01\xff", 3)),
            QVariant(true),
        };
        const int kolom = 5;
        const int baris = 2500; // more than two blocks
        SimpananBaris s;
        s.mulai(kolom);
        const auto diharapkan = [&](int b, int k) { return nilai.at((b * kolom + k * 7) % nilai.size()); };
        for (int b = 0; b < baris; ++b)
            for (int k = 0; k < kolom; ++k)
                s.tambah(diharapkan(b, k));
        QCOMPARE(s.jumlahBaris(), baris);
        for (int b = 0; b < baris; ++b) {
            for (int k = 0; k < kolom; ++k) {
                const QVariant v = s.nilai(b, k);
                const QVariant e = diharapkan(b, k);
                QCOMPARE(v.isNull(), e.isNull());
                if (!e.isNull()) {
                    QCOMPARE(v.metaType(), e.metaType());
                    QCOMPARE(v, e);
                }
                QCOMPARE(s.teks(b, k), e.isNull() ? QString() : e.toString());
            }
        }
        QCOMPARE(s.baris(1).size(), kolom);
        QCOMPARE(s.baris(1).at(2), diharapkan(1, 2));
        // Outside the rows and columns: nothing.
        QVERIFY(s.nilai(baris, 0).isNull());
        QVERIFY(s.nilai(0, kolom).isNull());
        QVERIFY(s.baris(-1).isEmpty());

        // An incomplete row is not a row yet.
        s.tambahTeks(QStringLiteral("x"));
        QCOMPARE(s.jumlahBaris(), baris);

        s.mulai(2);
        QCOMPARE(s.jumlahBaris(), 0);
        s.tambahTeks(QStringLiteral("a"));
        s.tambahTeks(QString());
        QCOMPARE(s.jumlahBaris(), 1);
        QCOMPARE(s.teks(0, 0), QStringLiteral("a"));
        QCOMPARE(s.nilai(0, 1), QVariant(QString()));
    }
};

QTEST_MAIN(TestSimpananBaris)
#include "test_simpananbaris.moc"
