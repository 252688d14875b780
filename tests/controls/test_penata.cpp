// Penata: labels show their text literally, labels that keep the mouse from their window,
// the faces carried to a frame, a window put in the middle of the screen, and a text the
// program puts into a field shown from its start, also after Tab passed through the field.
#include "controls/aturanpapanketik.h"
#include "controls/penata.h"
#include "controls/tata.h"
#include "support/ketikan.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QtTest>

#include <functional>
#include <memory>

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

const QString kNamaPanjang = QStringLiteral("Raden Ajeng Kartika Sari Dewi Puspitaningrum Wijayakusuma");

// The character the box shows first at its left edge, as drawn.
int tampakDari(QLineEdit* e)
{
    e->grab();
    return e->cursorPositionAt(QPoint(e->contentsRect().left() + 2, e->height() / 2));
}

} // namespace

Q_DECLARE_METATYPE(BuatLabel)

class TestPenata : public QObject {
    Q_OBJECT
private slots:
    // The program's keyboard rules, as in the program.
    void initTestCase() { controls::pasangAturanPapanKetik(); }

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

    // A text the program puts into a one-line field (or a drop-down's line) is shown from its
    // start, as is the rest of the window and its printout, whether the window shows yet or
    // not; what the operator types, and what the program puts into the box the operator is
    // in (a pick from a list, also while the list's window is in front), stay at the end.
    // A box the operator only passed through (Tab selects its whole text, which shows its end)
    // shows what it showed before once left: a program's text from its start, the operator's
    // typing as it was left; where the operator typed or moved the cursor, what the operator
    // left stays.
    // Steps: isiA / isiC (the program sets a long text), isiSamaA (the program sets A's text
    // again), tampil (the window shows), fokusA / fokusB / fokusC, ketikA (typed), kursorTengahA
    // (the operator puts the cursor in the middle, as a click does), lain / tutupLain (another
    // window of the program comes in front, and goes), tab / tabMundur (Tab, Shift+Tab: the
    // order is A, B, C), end / kiri (the End and Left keys in the box that has the focus).
    // `kursor`: where the box's cursor ends, 0 for the start, -1 for the end of its text, -2 one
    // character before it.
    void teksProgramTampakAwal_data()
    {
        QTest::addColumn<QString>("langkah");
        QTest::addColumn<QString>("kotak");
        QTest::addColumn<int>("kursor");
        QTest::newRow("filled before the window shows") << "isiA tampil" << "A" << 0;
        QTest::newRow("filled before showing, the box to have the focus") << "fokusA isiA tampil" << "A" << 0;
        QTest::newRow("filled while shown, the focus elsewhere") << "tampil fokusB isiA" << "A" << 0;
        QTest::newRow("filled again after the operator typed there") << "tampil fokusA ketikA fokusB isiA" << "A"
                                                                      << 0;
        QTest::newRow("the same text set again") << "tampil isiA fokusA kursorTengahA fokusB isiSamaA" << "A" << 0;
        QTest::newRow("drop-down filled before showing") << "isiC tampil" << "C" << 0;
        QTest::newRow("drop-down filled, the focus elsewhere") << "tampil fokusB isiC" << "C" << 0;
        QTest::newRow("typed") << "tampil fokusA ketikA" << "A" << -1;
        QTest::newRow("typed, then left") << "tampil fokusA ketikA fokusB" << "A" << -1;
        QTest::newRow("put into the box the operator is in") << "tampil fokusA isiA" << "A" << -1;
        QTest::newRow("picked from a window in front") << "tampil fokusA lain isiA tutupLain" << "A" << -1;
        QTest::newRow("drop-down the operator is in") << "tampil fokusC isiC" << "C" << -1;
        QTest::newRow("drop-down picked from a window in front") << "tampil fokusC lain isiC tutupLain" << "C" << -1;
        // Passed through.
        QTest::newRow("Tab through") << "isiA tampil fokusC tab tab" << "A" << 0;
        QTest::newRow("Shift+Tab through") << "isiA tampil fokusB tabMundur tabMundur" << "A" << 0;
        QTest::newRow("drop-down, Tab through") << "isiC tampil fokusB tab tab" << "C" << 0;
        QTest::newRow("Tab through, another window in front meanwhile") << "isiA tampil fokusC tab lain tutupLain tab"
                                                                        << "A" << 0;
        QTest::newRow("put into the box the operator is in, then Tab") << "tampil fokusA isiA tab" << "A" << 0;
        QTest::newRow("typed, then Tab through again") << "tampil fokusA ketikA tab tabMundur tab" << "A" << -1;
        QTest::newRow("typed, another window in front, then Tab") << "tampil fokusA ketikA lain tutupLain tab"
                                                                  << "A" << -1;
        // The operator moved the cursor before leaving.
        QTest::newRow("End, then Tab") << "isiA tampil fokusC tab end tab" << "A" << -1;
        QTest::newRow("Left, then Tab") << "isiA tampil fokusC tab kiri tab" << "A" << -2;
        QTest::newRow("drop-down, End, then Tab") << "isiC tampil fokusB tab end tab" << "C" << -1;
    }
    void teksProgramTampakAwal()
    {
        QFETCH(QString, langkah);
        QFETCH(QString, kotak);
        QFETCH(int, kursor);
        QWidget w;
        w.resize(400, 200);
        Penata t(&w);
        QLineEdit* a = t.isian(QStringLiteral("A"), 120, 120, 1800, 300);
        QLineEdit* b = t.isian(QStringLiteral("B"), 120, 600, 1800, 300);
        QComboBox* c = t.pilihan(QStringLiteral("C"), 120, 1080, 1800, 300);
        std::unique_ptr<QWidget> lain;
        for (const QString& l : langkah.split(QLatin1Char(' '))) {
            if (l == QLatin1String("isiA")) {
                a->setText(kNamaPanjang);
            } else if (l == QLatin1String("isiSamaA")) {
                a->setText(a->text());
            } else if (l == QLatin1String("isiC")) {
                c->setEditText(kNamaPanjang);
            } else if (l == QLatin1String("tampil")) {
                w.show();
                QVERIFY(QTest::qWaitForWindowActive(&w));
            } else if (l == QLatin1String("fokusA")) {
                a->setFocus(Qt::OtherFocusReason);
            } else if (l == QLatin1String("fokusB")) {
                b->setFocus(Qt::OtherFocusReason);
            } else if (l == QLatin1String("fokusC")) {
                c->setFocus(Qt::OtherFocusReason);
            } else if (l == QLatin1String("ketikA")) {
                QVERIFY(a->hasFocus());
                QTest::keyClicks(a, QStringLiteral("Raden Mas Panji Hadiwijaya Kusumanegara Suryakusuma"));
            } else if (l == QLatin1String("kursorTengahA")) {
                QVERIFY(a->hasFocus());
                a->setCursorPosition(int(a->text().size()) / 2);
            } else if (l == QLatin1String("lain")) {
                lain = std::make_unique<QWidget>();
                lain->show();
                lain->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(lain.get()));
            } else if (l == QLatin1String("tutupLain")) {
                lain.reset();
                w.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&w));
            } else if (l == QLatin1String("tab")) {
                testing::tekan(&w, Qt::Key_Tab);
            } else if (l == QLatin1String("tabMundur")) {
                testing::tekan(&w, Qt::Key_Backtab, Qt::ShiftModifier);
            } else if (l == QLatin1String("end")) {
                testing::tekan(&w, Qt::Key_End);
            } else if (l == QLatin1String("kiri")) {
                testing::tekan(&w, Qt::Key_Left);
            } else {
                QFAIL(qPrintable(l));
            }
        }
        QLineEdit* e = kotak == QLatin1String("A") ? a : c->lineEdit();
        QVERIFY(e->fontMetrics().horizontalAdvance(e->text()) > e->width()); // longer than its box
        const int akhir = int(e->text().size());
        QCOMPARE(e->cursorPosition(), kursor == 0 ? 0 : akhir + 1 + kursor);
        if (kursor == 0)
            QCOMPARE(tampakDari(e), 0);
        else
            QVERIFY(tampakDari(e) > 0);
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
