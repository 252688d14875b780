/*
 * Checks the barcode drawing code against a reference built in the test itself. PolaBarcode's
 * compact pattern for each character is expanded by unsurDariPola and compared with the element
 * table. The image GambarBarcode paints into a KotakGambar is compared, module by module on its
 * top row, with the colours modulBaku builds for the same text. Further cases cover the module
 * width lebarModul picks from the box height, the width the drawing gives the box, empty text,
 * lower case, characters without a pattern, spaces and the text printed under the bars.
 */
#include "backoffice/drawbar.h"

#include <QFontMetricsF>
#include <QtTest>

using namespace kliniva::backoffice;

namespace {

// The standard's elements of a character, bar first: n narrow, w wide.
QString unsurBaku(QChar c)
{
    static const QHash<QChar, QString> t = {
        {QLatin1Char('0'), QStringLiteral("nnnwwnwnn")}, {QLatin1Char('1'), QStringLiteral("wnnwnnnnw")},
        {QLatin1Char('7'), QStringLiteral("nnnwnnwnw")}, {QLatin1Char('9'), QStringLiteral("nnwwnnwnn")},
        {QLatin1Char('A'), QStringLiteral("wnnnnwnnw")}, {QLatin1Char('J'), QStringLiteral("nnnnwwwnn")},
        {QLatin1Char('K'), QStringLiteral("wnnnnnnww")}, {QLatin1Char('T'), QStringLiteral("nnnnwnwwn")},
        {QLatin1Char('U'), QStringLiteral("wwnnnnnnw")}, {QLatin1Char('Z'), QStringLiteral("nwwnwnnnn")},
        {QLatin1Char('-'), QStringLiteral("nwnnnnwnw")}, {QLatin1Char('.'), QStringLiteral("wwnnnnwnn")},
        {QLatin1Char(' '), QStringLiteral("nwwnnnwnn")}, {QLatin1Char('*'), QStringLiteral("nwnnwnwnn")},
        {QLatin1Char('$'), QStringLiteral("nwnwnwnnn")}, {QLatin1Char('/'), QStringLiteral("nwnwnnnwn")},
        {QLatin1Char('+'), QStringLiteral("nwnnnwnwn")}, {QLatin1Char('%'), QStringLiteral("nnnwnwnwn")},
    };
    // A character missing from the table gives an empty string, which modulBaku treats as a
    // character that draws nothing.
    return t.value(c);
}

// The elements a compact pattern draws after its leading gap.
QString unsurDariPola(const QString& pola)
{
    // Each mark that is not a space is a bar, '2' for wide and anything else for narrow. A gap
    // goes in before each bar except the first, and it is wide if spaces came right before that
    // bar. For example, "1 1221" traces to n, then w n, then n w, n w, n n, which gives
    // "nwnnwnwnn".
    QString hasil;
    bool spasiLebar = false;
    bool pertama = true;
    for (QChar s : pola) {
        if (s == QLatin1Char(' ')) {
            spasiLebar = true;
            continue;
        }
        if (!pertama)
            hasil += spasiLebar ? QLatin1Char('w') : QLatin1Char('n');
        hasil += s == QLatin1Char('2') ? QLatin1Char('w') : QLatin1Char('n');
        spasiLebar = false;
        pertama = false;
    }
    return hasil;
}

// Module colours (true = black) of a symbol as the standard draws it with a one-module gap.
QVector<bool> modulBaku(const QString& teks, int dw)
{
    QVector<bool> m;
    // The text is wrapped in '*' characters, so even empty text yields the two outer characters.
    const QString simbol = QLatin1Char('*') + teks + QLatin1Char('*');
    for (QChar c : simbol) {
        const QString u = unsurBaku(c);
        if (u.isEmpty())
            continue;
        // Each character starts with a gap of dw white modules. Its elements then alternate black
        // and white, starting black at even indexes, and each is dw wide or 2*dw for a wide
        // element.
        m.append(QVector<bool>(dw, false));
        for (int i = 0; i < u.size(); ++i)
            m.append(QVector<bool>(u[i] == QLatin1Char('w') ? 2 * dw : dw, i % 2 == 0));
    }
    return m;
}

KotakGambar* kotakBaru(int tinggi, int lebar = 200)
{
    auto* k = new KotakGambar;
    k->resize(lebar, tinggi);
    return k;
}

} // namespace

class TestDrawBar : public QObject {
    Q_OBJECT
private slots:
    void polaSesuaiBaku_data()
    {
        QTest::addColumn<QString>("karakter");
        for (const char* c : {"0", "1", "7", "9", "A", "J", "K", "T", "U", "Z", "-", ".", " ", "*", "$", "/", "+", "%"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }
    void polaSesuaiBaku()
    {
        QFETCH(QString, karakter);
        const QChar c = karakter.at(0);
        // Compared as unicode code points, so only characters in the data rows are checked.
        QCOMPARE(unsurDariPola(PolaBarcode(c.unicode())), unsurBaku(c));
    }

    void tabelHanyaEmpatPuluhEmpatKarakter()
    {
        int terisi = 0;
        // Every code from 0 to 90 is scanned, and each non-empty pattern must have exactly five
        // bars.
        for (int k = 0; k <= 90; ++k) {
            const QString p = PolaBarcode(k);
            if (p.isEmpty())
                continue;
            ++terisi;
            int angka = 0, bar2 = 0;
            for (QChar s : p) {
                angka += s != QLatin1Char(' ');
                bar2 += s == QLatin1Char('2');
            }
            QCOMPARE(angka, 5);
            // 13 modules a character: 5 gaps + blanks + bars.
            QCOMPARE(5 + (p.size() - 5) + 5 + bar2, 13);
        }
        // The extra two are codes 1 and 2, which both return the pattern "1 1221".
        QCOMPARE(terisi, 44 + 2);
        QCOMPARE(PolaBarcode(1), QStringLiteral("1 1221"));
        QCOMPARE(PolaBarcode(2), QStringLiteral("1 1221"));
        QVERIFY(PolaBarcode('#').isEmpty());
        QVERIFY(PolaBarcode('@').isEmpty());
        QVERIFY(PolaBarcode('a').isEmpty());
    }

    void lebarModul_data()
    {
        QTest::addColumn<int>("tinggi");
        QTest::addColumn<int>("dw");
        QTest::newRow("20") << 20 << 1;
        QTest::newRow("33") << 33 << 1;
        QTest::newRow("40") << 40 << 1;
        QTest::newRow("60") << 60 << 2;
        QTest::newRow("67") << 67 << 2;
        QTest::newRow("100") << 100 << 2;
        QTest::newRow("140") << 140 << 4;
    }
    void lebarModul()
    {
        QFETCH(int, tinggi);
        QFETCH(int, dw);
        // The data rows give a module width of 1 up to height 40, 2 from 60 to 100, and 4 at 140.
        QCOMPARE(kliniva::backoffice::lebarModul(tinggi), dw);
        std::unique_ptr<KotakGambar> k(kotakBaru(tinggi));
        GambarBarcode(QStringLiteral("123"), *k);
        // "123" draws five characters, the digits plus the two '*', at 13 modules each, plus two
        // more modules; all of this is scaled by dw.
        QCOMPARE(k->width(), (13 * 5 + 2) * dw);
        QCOMPARE(k->height(), tinggi);
    }

    void batangSesuaiBaku_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<int>("tinggi");
        QTest::newRow("digits dw1") << QStringLiteral("1907") << 40;
        QTest::newRow("letters dw2") << QStringLiteral("JAK-TUZ.01") << 60;
        QTest::newRow("specials") << QStringLiteral("A $/+%.Z") << 40;
        QTest::newRow("asterisk inside") << QStringLiteral("7*9") << 40;
    }
    void batangSesuaiBaku()
    {
        QFETCH(QString, teks);
        QFETCH(int, tinggi);
        std::unique_ptr<KotakGambar> k(kotakBaru(tinggi));
        GambarBarcode(teks, *k);
        const int dw = kliniva::backoffice::lebarModul(tinggi);
        const QVector<bool> m = modulBaku(teks, dw);
        const QImage img = k->gambar();
        // The image is 2*dw wider than the reference, and only the reference's modules on row 0
        // are compared.
        QCOMPARE(img.width(), int(m.size()) + 2 * dw);
        for (int x = 0; x < m.size(); ++x)
            QCOMPARE(img.pixelColor(x, 0), m[x] ? QColor(0, 0, 0) : QColor(255, 255, 255));
        // The bars end 1.5 text heights above the bottom edge.
        const double th = QFontMetricsF(k->font()).height();
        // x = dw is the first bar of the leading '*', so it must be black at y2 and not black just
        // below it.
        const int y2 = qRound(tinggi - 1.5 * th);
        if (y2 + 1 < tinggi)
            QVERIFY(img.pixelColor(dw, y2 + 1) != QColor(0, 0, 0));
        QCOMPARE(img.pixelColor(dw, y2), QColor(0, 0, 0));
    }

    void teksKosongHanyaMembersihkan()
    {
        std::unique_ptr<KotakGambar> k(kotakBaru(40, 123));
        GambarBarcode(QStringLiteral("AB"), *k);
        const int lebar = k->width();
        // Drawing empty text keeps the width from the earlier drawing and leaves row 0 in the
        // background colour.
        GambarBarcode(QString(), *k);
        QCOMPARE(k->width(), lebar);
        const QImage img = k->gambar();
        for (int x = 0; x < img.width(); ++x)
            QCOMPARE(img.pixelColor(x, 0), k->warnaLatar());
    }

    void hurufKecilSamaDenganKapital()
    {
        std::unique_ptr<KotakGambar> a(kotakBaru(40)), b(kotakBaru(40));
        GambarBarcode(QStringLiteral("abc-9"), *a);
        GambarBarcode(QStringLiteral("ABC-9"), *b);
        QCOMPARE(a->gambar(), b->gambar());
    }

    void tanpaPolaTidakMemakanTempat()
    {
        std::unique_ptr<KotakGambar> a(kotakBaru(40)), b(kotakBaru(40));
        // Characters without a pattern, including 'é', add nothing, so the width and top two rows
        // match "AB".
        GambarBarcode(QStringLiteral("A!#@_\u00e9B"), *a);
        GambarBarcode(QStringLiteral("AB"), *b);
        QCOMPARE(a->width(), b->width());
        QCOMPARE(a->gambar().copy(0, 0, a->width(), 2), b->gambar().copy(0, 0, b->width(), 2));
    }

    void spasiDigambar()
    {
        std::unique_ptr<KotakGambar> k(kotakBaru(40));
        GambarBarcode(QStringLiteral("  "), *k);
        // Two spaces plus the two '*' make four characters, and height 40 gives dw 1, so the width
        // is 13 * 4 + 2.
        QCOMPARE(k->width(), 13 * 4 + 2);
    }

    void teksDiCetakDiBawahBatang()
    {
        std::unique_ptr<KotakGambar> k(kotakBaru(60));
        GambarBarcode(QStringLiteral("HI"), *k);
        const QImage img = k->gambar();
        const double th = QFontMetricsF(k->font()).height();
        // Starts from the first row below where the bars end; any pixel there that differs from
        // the background counts as printed text.
        const int atas = qRound(60 - 1.5 * th) + 1;
        bool adaTinta = false;
        for (int y = atas; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                adaTinta |= img.pixelColor(x, y) != k->warnaLatar();
        QVERIFY(adaTinta);
    }
};

QTEST_MAIN(TestDrawBar)
#include "test_drawbar.moc"
