// Penata: labels show their text literally, labels that keep the mouse from their window,
// the faces carried to a frame, a window put in the middle of the screen, and a text the
// program puts into a field shown from its start, also after Tab passed through the field.
#include "controls/aturanpapanketik.h"
#include "controls/bataskarakter.h"
#include "controls/nilaitampil.h"
#include "controls/penata.h"
#include "controls/tata.h"
#include "support/ketikan.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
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
        QCOMPARE(controls::batasKarakter(f.isian(QStringLiteral("TxtKode"), 0, 0, 900, 300)), 23);
        f.hurufLabel = controls::huruf(QStringLiteral("Tahoma"), 9);
        QCOMPARE(t.label(QStringLiteral("Nama"), 0, 0)->font().family(), QStringLiteral("Verdana"));
        QCOMPARE(t.label(QStringLiteral("Nama"), 0, 0)->parentWidget(), &w);
    }

    // A field's limit counts characters as its column does: a character outside the basic
    // plane (two UTF-16 units) fits whole up to the limit and is never kept in half, whether
    // the program sets the text, the operator pastes it or types it; a drop-down's line alike.
    // As with QLineEdit's own limit, what was typed or pasted is what gives way, never the
    // text around it. The limit is 5 here. A stored text longer than the limit is shown
    // whole.
    void batasMenghitungKarakter_data()
    {
        QTest::addColumn<QString>("cara");
        QTest::addColumn<bool>("pilihan");
        QTest::addColumn<QString>("awal");
        QTest::addColumn<int>("dari"); // where the operator's cursor stands in `awal`
        QTest::addColumn<int>("pilih"); // how many characters after it are selected
        QTest::addColumn<QString>("masuk");
        QTest::addColumn<QString>("hasil");
        const QString e = QStringLiteral("😀");
        const QString lima = e + e + e + e + e;
        for (const bool pilihan : {false, true}) {
            const auto baris = [pilihan](const char* judul) -> QTestData& {
                return QTest::addRow("%s%s", pilihan ? "drop-down: " : "", judul);
            };
            baris("set: four letters and an emoji") << "set" << pilihan << "" << 0 << 0 << "abcd" + e << "abcd" + e;
            baris("set: five emoji") << "set" << pilihan << "" << 0 << 0 << lima << lima;
            baris("set: six emoji") << "set" << pilihan << "" << 0 << 0 << lima + e << lima;
            baris("set: five letters and an emoji") << "set" << pilihan << "" << 0 << 0 << "abcde" + e << "abcde";
            baris("set: four letters and two emoji") << "set" << pilihan << "" << 0 << 0 << "abcd" + e + e
                                                     << "abcd" + e;
            baris("pasted at the limit's last character") << "tempel" << pilihan << "abcd" << 4 << 0 << e + e
                                                          << "abcd" + e;
            baris("pasted: emoji") << "tempel" << pilihan << "" << 0 << 0 << lima + lima << lima;
            baris("pasted in the middle") << "tempel" << pilihan << "abc" << 1 << 0 << e + e + e << "a" + e + e + "bc";
            baris("pasted over a selection") << "tempel" << pilihan << "abcde" << 1 << 2 << e + e + e
                                             << "a" + e + e + "de";
            baris("pasted over an emoji") << "tempel" << pilihan << "abc" + e + "d" << 3 << 1 << e + e + e
                                          << "abc" + e + "d";
            baris("pasted over an emoji, another in its place") << "tempel" << pilihan << "abcd" + e << 4 << 1
                                                               << QStringLiteral("😁😁") << QStringLiteral("abcd😁");
            baris("typed at the last character") << "ketik" << pilihan << "abcd" << 4 << 0 << e << "abcd" + e;
            baris("typed past the limit") << "ketik" << pilihan << lima << 10 << 0 << e << lima;
            baris("typed in the middle of a full field") << "ketik" << pilihan << "abcd" + e << 2 << 0 << "x"
                                                         << "abcd" + e;
            baris("typed in the middle, one more fits") << "ketik" << pilihan << "ab" + e + "d" << 1 << 0 << e
                                                        << "a" + e + "b" + e + "d";
            baris("a stored text shown whole") << "utuh" << pilihan << "" << 0 << 0 << lima + lima << lima + lima;
        }
    }
    void batasMenghitungKarakter()
    {
        QFETCH(QString, cara);
        QFETCH(bool, pilihan);
        QFETCH(QString, awal);
        QFETCH(int, dari);
        QFETCH(int, pilih);
        QFETCH(QString, masuk);
        QFETCH(QString, hasil);
        QWidget w;
        Penata t(&w);
        t.batasTeks = 5;
        QComboBox* c = pilihan ? t.pilihan(QStringLiteral("C"), 0, 0, 1800, 300) : nullptr;
        QLineEdit* e = pilihan ? c->lineEdit() : t.isian(QStringLiteral("A"), 0, 0, 1800, 300);
        e->setText(awal);
        QCOMPARE(e->text(), awal);
        // The operator's cursor where the row puts it, in the field that has the focus.
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        e->setFocus();
        e->setCursorPosition(dari);
        if (pilih > 0)
            e->cursorForward(true, pilih);
        if (cara == QLatin1String("set")) {
            e->setText(masuk);
        } else if (cara == QLatin1String("tempel")) {
            e->insert(masuk);
        } else if (cara == QLatin1String("ketik")) {
            // A character typed comes whole in one key event, as the window system hands it.
            QKeyEvent tekan(QEvent::KeyPress, 0, Qt::NoModifier, masuk);
            QApplication::sendEvent(e, &tekan);
        } else {
            QVERIFY(pilihan ? controls::tampilkanUtuh(c, masuk) : controls::tampilkanUtuh(e, masuk));
        }
        QCOMPARE(e->text(), hasil);
        QVERIFY(e->cursorPosition() <= e->text().size());
        QVERIFY(e->cursorPosition() == 0 || !e->text().at(e->cursorPosition() - 1).isHighSurrogate());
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
