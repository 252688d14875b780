// Penata: labels show their text literally, labels that keep the mouse from their window,
// the faces carried to a frame, and a window put in the middle of the screen.
#include "controls/penata.h"
#include "controls/tata.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QtTest>

#include <functional>

using namespace kliniva;
using controls::Penata;

namespace {

using BuatLabel = std::function<QLabel*(const Penata&, const QString&)>;

// A window that counts the mouse presses it sees.
class Jendela final : public QWidget {
public:
    int tekan = 0;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        ++tekan;
        e->accept();
    }
};

} // namespace

Q_DECLARE_METATYPE(BuatLabel)

class TestPenata : public QObject {
    Q_OBJECT
private slots:
    // Whatever the text holds, each kind of label shows it as it is, never as markup.
    void labelMenampilkanTeksApaAdanya_data()
    {
        QTest::addColumn<BuatLabel>("buat");
        QTest::addColumn<QString>("teks");
        const BuatLabel diTempat = [](const Penata& t, const QString& s) { return t.label(s, 120, 120); };
        const BuatLabel bernama = [](const Penata& t, const QString& s) {
            return t.label(QStringLiteral("TxtNama"), s, 120, 120, Qt::blue);
        };
        const BuatLabel dalamKotak = [](const Penata& t, const QString& s) {
            return t.label(s, 120, 120, 2000, 300, Qt::AlignRight | Qt::AlignVCenter);
        };
        for (const auto& [nama, buat] : {std::pair{"at its place", diTempat}, std::pair{"named", bernama},
                                         std::pair{"in a box", dalamKotak}}) {
            QTest::addRow("%s, italics", nama) << buat << QStringLiteral("<i>Jl</i> Mawar");
            QTest::addRow("%s, whole document", nama) << buat << QStringLiteral("<html><b>Ani</b></html>");
            QTest::addRow("%s, entity", nama) << buat << QStringLiteral("A &amp; B");
        }
    }
    void labelMenampilkanTeksApaAdanya()
    {
        QFETCH(BuatLabel, buat);
        QFETCH(QString, teks);
        QWidget induk;
        QLabel* l = buat(Penata(&induk), teks);
        QCOMPARE(l->textFormat(), Qt::PlainText);
        QCOMPARE(l->text(), teks);
        // Filled later, the label still shows the text itself.
        l->setText(teks + QStringLiteral("<br>"));
        QCOMPARE(l->textFormat(), Qt::PlainText);
        // A plain label is as wide as its characters.
        l->adjustSize();
        QVERIFY(l->width() >= l->fontMetrics().horizontalAdvance(teks + QStringLiteral("<br>")));
    }

    // A press on a label reaches the window behind it unless the labels keep the mouse.
    void labelMenahanMouse_data()
    {
        QTest::addColumn<bool>("menahan");
        QTest::addColumn<int>("tekan");
        QTest::newRow("passes the press on") << false << 1;
        QTest::newRow("keeps the press") << true << 0;
    }
    void labelMenahanMouse()
    {
        QFETCH(bool, menahan);
        QFETCH(int, tekan);
        Jendela w;
        Penata t(&w);
        t.labelMenahanMouse = menahan;
        QLabel* l = t.label(QStringLiteral("LAPORAN"), 120, 120);
        QTest::mouseClick(l, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QCOMPARE(w.tekan, tekan);
    }

    // A frame's Penata builds on the frame in the faces set before, and changing its faces
    // leaves the window's own as they were.
    void padaFrame()
    {
        QWidget w;
        auto* frame = new QWidget(&w);
        Penata t(&w);
        t.hurufLabel = controls::huruf(QStringLiteral("Verdana"), 8.25, true);
        t.batasTeks = 23;
        Penata f = t.pada(frame);
        QLabel* l = f.label(QStringLiteral("NRM"), 240, 120);
        QCOMPARE(l->parentWidget(), frame);
        QCOMPARE(l->font().family(), QStringLiteral("Verdana"));
        QVERIFY(l->font().bold());
        QCOMPARE(l->pos(), QPoint(controls::px(240), controls::px(120)));
        QCOMPARE(f.isian(QStringLiteral("TxtKode"), 0, 0, 900, 300)->maxLength(), 23);
        f.hurufLabel = controls::huruf(QStringLiteral("Tahoma"), 9);
        QCOMPARE(t.label(QStringLiteral("Nama"), 0, 0)->font().family(), QStringLiteral("Verdana"));
        QCOMPARE(t.label(QStringLiteral("Nama"), 0, 0)->parentWidget(), &w);
    }

    // The window's middle is the middle of the screen's free area, for a window of any size.
    void keTengahLayar_data()
    {
        QTest::addColumn<QSize>("ukuran");
        QTest::newRow("even") << QSize(400, 300);
        QTest::newRow("odd") << QSize(451, 233);
    }
    void keTengahLayar()
    {
        QFETCH(QSize, ukuran);
        QWidget w;
        w.setFixedSize(ukuran);
        controls::keTengahLayar(&w);
        const QRect layar = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(w.frameGeometry().center(), layar.center());
        // Once shown, again in the middle.
        w.move(0, 0);
        w.show();
        controls::keTengahLayar(&w);
        QCOMPARE(w.frameGeometry().center(), layar.center());
    }
};

QTEST_MAIN(TestPenata)
#include "test_penata.moc"
