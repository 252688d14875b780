// The packed row store of the large lists: every kind of value comes back as it was stored,
// over block boundaries and past the most bytes a block holds, and a new start drops the
// former rows.

#include "listwindow/simpananbaris.h"

#include <QDateTime>
#include <QFile>
#include <QTest>

#include <limits>

using kliniva::listwindow::SimpananBaris;

namespace {

// MemAvailable of the machine, in MB (0 when unknown).
qint64 memoriTersediaMb()
{
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("MemAvailable:"))
            return l.mid(13).trimmed().split(' ').value(0).toLongLong() / 1024;
    return 0;
}

} // namespace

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

    // The real limit: a block filled to its last addressable byte keeps its values packed;
    // the next byte would make the end say another kind of value, so that value goes aside.
    // The block holds half a gigabyte: skipped where the memory is not there.
    void blockLimitOfTheOffsets()
    {
        if (memoriTersediaMb() < 2048)
            QSKIP("needs 2 GB of free memory");
        constexpr qsizetype kTeks = qsizetype(1) << 19;
        static_assert(qsizetype(SimpananBaris::kBatasBlok) == 1024 * kTeks - 1);
        const QString besar(kTeks, QLatin1Char('m'));
        const QString kurangSatu(kTeks - 1, QLatin1Char('n'));
        // Two columns: 2,048 values in the block; the first 1,024 end at the limit.
        SimpananBaris s;
        s.mulai(2);
        for (int i = 0; i < 1023; ++i)
            s.tambahTeks(besar);
        s.tambahTeks(kurangSatu);
        const QVariantList sesudah{
            QVariant(QStringLiteral("x")),    QVariant(QString()), QVariant(qlonglong(42)), QVariant(), QVariant(0.5),
            QVariant(QStringLiteral("akhir"))};
        for (const QVariant& v : sesudah)
            s.tambah(v);
        QCOMPARE(s.jumlahBaris(), 515);
        QCOMPARE(s.teks(0, 0).size(), kTeks);
        QCOMPARE(s.teks(511, 1), kurangSatu);
        for (int i = 0; i < sesudah.size(); ++i) {
            const QVariant v = s.nilai(512 + i / 2, i % 2);
            QCOMPARE(v.isNull(), sesudah.at(i).isNull());
            if (!v.isNull()) {
                QCOMPARE(v.metaType(), sesudah.at(i).metaType());
                QCOMPARE(v, sesudah.at(i));
            }
        }
    }

    // A block holds at most as many bytes as its values' ends can say; here a store with a
    // limit of 16 bytes a block. What fits to the last byte stays packed; a value that would
    // go past it is kept aside, and every value, those after it too, comes back as stored.
    void blockLimit_data()
    {
        QTest::addColumn<QVariantList>("nilai");
        const QVariant teks8(QStringLiteral("12345678"));
        const QVariant angka(qlonglong(-123456789012345));
        const QVariant pecahan(2.75);
        const QVariant tanggal(QDateTime(QDate(2024, 2, 29), QTime(8, 30)));
        QTest::newRow("texts to the last byte") << QVariantList{teks8, teks8, QVariant(QString()), QVariant()};
        QTest::newRow("a text one byte over") << QVariantList{teks8, QVariant(QStringLiteral("123456789")), teks8};
        QTest::newRow("UTF-8 longer than the text") // 7 characters, 17 bytes
            << QVariantList{QVariant(QStringLiteral("éééééé😀")), QVariant(QStringLiteral("a"))};
        QTest::newRow("a text larger than a whole block")
            << QVariantList{QVariant(QString(40, QLatin1Char('x'))), teks8};
        QTest::newRow("a number over") << QVariantList{teks8, QVariant(QStringLiteral("1")), angka, angka};
        QTest::newRow("a real number over") << QVariantList{angka, QVariant(QStringLiteral("1234567")), pecahan};
        QTest::newRow("aside among others kept aside")
            << QVariantList{tanggal, teks8, tanggal, QVariant(QString(20, QLatin1Char('y'))), tanggal, teks8, tanggal};
    }

    void blockLimit()
    {
        QFETCH(QVariantList, nilai);
        constexpr quint32 kBatas = 16;
        // Three columns, so a row's values and the block's values are not the same count;
        // enough rows for a second block, which starts with no bytes.
        const int kolom = 3;
        const int baris = 1100;
        SimpananBaris s(kBatas);
        s.mulai(kolom);
        const auto diharapkan = [&](int b, int k) { return nilai.at((b * kolom + k) % nilai.size()); };
        for (int b = 0; b < baris; ++b)
            for (int k = 0; k < kolom; ++k) {
                const QVariant& v = diharapkan(b, k);
                if (v.metaType().id() == QMetaType::QString && (b + k) % 2)
                    s.tambahTeks(v.toString());
                else
                    s.tambah(v);
            }
        QCOMPARE(s.jumlahBaris(), baris);
        for (int b = 0; b < baris; ++b)
            for (int k = 0; k < kolom; ++k) {
                const QVariant e = diharapkan(b, k);
                const QVariant v = s.nilai(b, k);
                QCOMPARE(v.isNull(), e.isNull());
                if (!e.isNull()) {
                    QCOMPARE(v.metaType(), e.metaType());
                    QCOMPARE(v, e);
                }
            }
    }
};

QTEST_MAIN(TestSimpananBaris)
#include "test_simpananbaris.moc"
