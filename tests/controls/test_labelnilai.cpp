// A stored value's label keeps to its room: its lines joined, wrapped as its height allows,
// the rest cut with "…", the whole value in its tooltip; its text stays whole.

#include "controls/labelnilai.h"
#include "controls/penata.h"
#include "controls/tata.h"
#include "support/ruanglabel.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QToolTip>
#include <QtTest>

using namespace kliniva;

class TestLabelNilai : public QObject {
    Q_OBJECT
private slots:
    void tampil_data()
    {
        QTest::addColumn<QString>("nilai");
        QTest::addColumn<int>("lebar"); // twips; 0: as wide as the first line shown
        QTest::addColumn<int>("tinggi"); // twips; below 10: that many lines
        QTest::addColumn<QString>("tampil"); // what is drawn; "…" at its end: a start of this, cut
        QTest::addColumn<QString>("tip");
        QTest::newRow("fits as it is") << "Ani" << 3000 << 240 << "Ani" << "";
        QTest::newRow("blanks around it") << "  Ani Budi " << 3000 << 240 << "Ani Budi" << "";
        QTest::newRow("empty") << "" << 3000 << 240 << "" << "";
        QTest::newRow("lines joined, CR LF") << "Debu\r\nSusu" << 6000 << 240 << "Debu, Susu" << "Debu\nSusu";
        QTest::newRow("lines joined, LF and lone CR")
            << "Debu\nSusu\rUdang" << 6000 << 240 << "Debu, Susu, Udang" << "Debu\nSusu\nUdang";
        QTest::newRow("empty lines and blanks left out")
            << " Debu \r\n\r\n  \r\n Susu" << 6000 << 240 << "Debu, Susu" << "Debu\nSusu";
        QTest::newRow("a line ending in a mark") << "Jl. Melati 1,\r\nBandung." << 6000 << 240
                                                 << "Jl. Melati 1, Bandung." << "Jl. Melati 1,\nBandung.";
        QTest::newRow("too long, cut")
            << "Muhammad Abdurrahman Wahid Kusumadilaga" << 1500 << 240 << "Muhammad…"
            << "Muhammad Abdurrahman Wahid Kusumadilaga";
        QTest::newRow("five lines, cut")
            << "Debu\r\nBulu kucing\r\nPenisilin\r\nUdang\r\nKacang tanah" << 2040 << 240 << "Debu, Bulu…"
            << "Debu\nBulu kucing\nPenisilin\nUdang\nKacang tanah";
        // Two lines of room, as wide as the first line shown (lebar 0).
        QTest::newRow("two lines, wrapped whole") << "Ani Budi Cici" << 0 << 2 << "Ani Budi\nCici" << "";
        QTest::newRow("two lines, cut") << "Ani Budi Cici Dedi Euis Fajar" << 0 << 2 << "Ani Budi\nCici…"
                                        << "Ani Budi Cici Dedi Euis Fajar";
        QTest::newRow("two lines, lines joined") << "Ani Budi\r\nCici" << 0 << 2 << "Ani Budi,\nCici"
                                                 << "Ani Budi\nCici";
    }
    void tampil()
    {
        QFETCH(QString, nilai);
        QFETCH(int, lebar);
        QFETCH(int, tinggi);
        QFETCH(QString, tampil);
        QFETCH(QString, tip);
        QWidget w;
        w.resize(controls::px(8000), controls::px(2000));
        controls::Penata t(&w);
        t.hurufLabel = controls::huruf("Verdana", 8.25, true);
        controls::LabelNilai* l = t.labelNilai(QStringLiteral("L"), 120, 120, lebar, tinggi);
        if (lebar == 0) {
            const QFontMetrics ukur(l->font());
            l->resize(ukur.horizontalAdvance(tampil.section(QLatin1Char('\n'), 0, 0)) + 2,
                      tinggi * ukur.lineSpacing() + 2);
        }
        const QRect tempat = l->geometry();
        l->setText(nilai);
        l->adjustSize(); // a window that sizes its labels to their text leaves this one in its place
        QCOMPARE(l->geometry(), tempat);
        QCOMPARE(l->text(), nilai); // read back whole
        QCOMPARE(l->textFormat(), Qt::PlainText);
        testing::muatDiRuang(l);
        if (tampil.endsWith(QChar(0x2026))) {
            // Where it is cut depends on the face's widths: a start of the value in as many
            // lines as `tampil`, then "…".
            const QString t = l->teksTampil();
            QVERIFY2(t.endsWith(QChar(0x2026)) && t.size() > 1, qPrintable(t));
            QCOMPARE(t.count(QLatin1Char('\n')), tampil.count(QLatin1Char('\n')));
            QVERIFY2(controls::barisDisambung(nilai).startsWith(QString(t.chopped(1)).replace(QLatin1Char('\n'),
                                                                                              QLatin1Char(' '))),
                     qPrintable(t));
        } else {
            QCOMPARE(l->teksTampil(), tampil);
        }
        QCOMPARE(l->teksTip(), tip);
    }

    // The tooltip shows the whole value, line for line, its characters as they are (never as
    // markup); a value shown as it is has none.
    void tooltip()
    {
        QWidget w;
        w.resize(controls::px(8000), controls::px(2000));
        controls::Penata t(&w);
        controls::LabelNilai* l = t.labelNilai(QStringLiteral("L"), 120, 120, 1500, 240);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const auto arahkan = [l] {
            QHelpEvent e(QEvent::ToolTip, QPoint(2, 2), l->mapToGlobal(QPoint(2, 2)));
            QCoreApplication::sendEvent(l, &e);
        };
        l->setText(QStringLiteral("<b>Debu</b>\r\nBulu kucing"));
        arahkan();
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY2(QToolTip::text().contains(QStringLiteral("&lt;b&gt;Debu&lt;/b&gt;\nBulu kucing")),
                 qPrintable(QToolTip::text()));
        l->setText(QStringLiteral("Ani"));
        arahkan();
        QTRY_VERIFY(!QToolTip::isVisible());
    }
};

QTEST_MAIN(TestLabelNilai)
#include "test_labelnilai.moc"
