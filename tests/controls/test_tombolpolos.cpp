// The push button of the desktop's kind (the sign-in's): Enter clicks it as it clicks the
// program's own button, and the focus shows the program's dotted ring in place of the
// style's frame, only when it came from the keyboard.

#include "controls/tombolkilau.h"
#include "controls/tombolpolos.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

using namespace kliniva::controls;

namespace {

void kirimKunci(QWidget* w, QEvent::Type jenis, int kunci, bool ulang = false)
{
    QKeyEvent e(jenis, kunci, Qt::NoModifier, kunci == Qt::Key_Space ? QStringLiteral(" ") : QString(), ulang);
    QApplication::sendEvent(w, &e);
}

} // namespace

class TestTombolPolos : public QObject {
    Q_OBJECT
private slots:
    // Keys on the focused button, and the clicks they make: only a release that follows a press
    // on the button clicks it (the release of an Enter that closed a message box lands on the
    // button the focus comes back to), once however long the key is held.
    void kunciKlik_data()
    {
        QTest::addColumn<bool>("aktif");
        QTest::addColumn<QString>("langkah");
        QTest::addColumn<int>("klik");
        QTest::newRow("Enter") << true << "enterDown enterUp" << 1;
        QTest::newRow("Enter of the keypad") << true << "keypadDown keypadUp" << 1;
        QTest::newRow("Enter held") << true << "enterDown enterRepeat enterRepeat enterUp" << 1;
        QTest::newRow("Enter twice") << true << "enterDown enterUp enterDown enterUp" << 2;
        QTest::newRow("a release only") << true << "enterUp" << 0;
        QTest::newRow("the focus lost between") << true << "enterDown focusOut focusIn enterUp" << 0;
        QTest::newRow("the space bar, as before") << true << "spaceDown spaceUp" << 1;
        QTest::newRow("disabled") << false << "enterDown enterUp" << 0;
    }
    void kunciKlik()
    {
        QFETCH(bool, aktif);
        QFETCH(QString, langkah);
        QFETCH(int, klik);
        QWidget form;
        auto* b = new TombolPolos(QStringLiteral("Batal"), &form);
        auto* lain = new QLineEdit(&form);
        lain->move(0, 40);
        b->setEnabled(aktif);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        b->setFocus(Qt::TabFocusReason);
        QSignalSpy diklik(b, &QPushButton::clicked);
        for (const QString& l : langkah.split(QLatin1Char(' '))) {
            if (l == QLatin1String("enterDown"))
                kirimKunci(b, QEvent::KeyPress, Qt::Key_Return);
            else if (l == QLatin1String("enterRepeat"))
                kirimKunci(b, QEvent::KeyPress, Qt::Key_Return, true);
            else if (l == QLatin1String("enterUp"))
                kirimKunci(b, QEvent::KeyRelease, Qt::Key_Return);
            else if (l == QLatin1String("keypadDown"))
                kirimKunci(b, QEvent::KeyPress, Qt::Key_Enter);
            else if (l == QLatin1String("keypadUp"))
                kirimKunci(b, QEvent::KeyRelease, Qt::Key_Enter);
            else if (l == QLatin1String("spaceDown"))
                kirimKunci(b, QEvent::KeyPress, Qt::Key_Space);
            else if (l == QLatin1String("spaceUp"))
                kirimKunci(b, QEvent::KeyRelease, Qt::Key_Space);
            else if (l == QLatin1String("focusOut"))
                lain->setFocus(Qt::MouseFocusReason);
            else if (l == QLatin1String("focusIn"))
                b->setFocus(Qt::MouseFocusReason);
            else
                QFAIL(qPrintable(l));
        }
        QCOMPARE(diklik.size(), klik);
        QVERIFY(!b->isDown());
    }

    // Steps on a shown window with the buttons A and B and a box C, through the application's
    // own delivery: clickA, clickB, clickC (mouse), tab, backtab, key (a letter typed), otherB
    // (the program gives B the focus). Then which buttons show the ring.
    void cincinFokus_data()
    {
        QTest::addColumn<QString>("langkah");
        QTest::addColumn<QString>("bercincin");
        QTest::newRow("click") << "clickB" << "";
        QTest::newRow("tab") << "clickC tab" << "A";
        QTest::newRow("tab on") << "clickC tab tab" << "B";
        QTest::newRow("shift+tab") << "clickC backtab" << "B";
        QTest::newRow("tab, then a click on it") << "clickC tab clickA" << "";
        QTest::newRow("tab, then away") << "clickC tab clickC" << "";
        QTest::newRow("given by the program while typing") << "clickC key otherB" << "B";
        QTest::newRow("given by the program after a click") << "key clickC otherB" << "";
    }
    void cincinFokus()
    {
        QFETCH(QString, langkah);
        QFETCH(QString, bercincin);
        QWidget form;
        form.resize(300, 100);
        auto* c = new QLineEdit(&form);
        c->setGeometry(10, 10, 80, 25);
        auto* a = new TombolPolos(QStringLiteral("Login"), &form);
        a->setGeometry(100, 10, 81, 25);
        auto* b = new TombolPolos(QStringLiteral("Batal"), &form);
        b->setGeometry(196, 10, 81, 25);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        for (const QString& l : langkah.split(QLatin1Char(' '))) {
            QWidget* f = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
            if (l == QLatin1String("clickA"))
                QTest::mouseClick(a, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
            else if (l == QLatin1String("clickB"))
                QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
            else if (l == QLatin1String("clickC"))
                QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
            else if (l == QLatin1String("tab"))
                QTest::keyClick(f, Qt::Key_Tab);
            else if (l == QLatin1String("backtab"))
                QTest::keyClick(f, Qt::Key_Backtab, Qt::ShiftModifier);
            else if (l == QLatin1String("key"))
                QTest::keyClick(f, Qt::Key_X);
            else if (l == QLatin1String("otherB"))
                b->setFocus(Qt::OtherFocusReason);
            else
                QFAIL(qPrintable(l));
        }
        QString ada;
        if (a->FocusMarkShown())
            ada += QLatin1Char('A');
        if (b->FocusMarkShown())
            ada += QLatin1Char('B');
        QCOMPARE(ada, bercincin);
    }

    // The ring is all that the keyboard's focus changes of the button's picture: the dots in
    // the caption's colour, and no frame of the style; the focus from a click changes nothing.
    void cincinMenggantiBingkaiGaya()
    {
        QWidget form;
        form.resize(300, 100);
        auto* c = new QLineEdit(&form);
        c->setGeometry(10, 10, 80, 25);
        auto* a = new TombolPolos(QStringLiteral("Login"), &form);
        a->setGeometry(100, 10, 81, 25);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        const QImage tanpaFokus = a->grab().toImage();
        QTest::keyClick(c, Qt::Key_Tab);
        QVERIFY(a->hasFocus());
        const QImage cincin = a->grab().toImage();
        QSet<quint64> titik;
        for (const QPoint& p : titikCincinFokus(a->size(), -1))
            titik.insert(quint64(p.x()) << 32 | quint64(p.y()));
        QVERIFY(titik.size() > 50);
        const QRgb warna = a->palette().color(QPalette::ButtonText).rgb();
        for (int y = 0; y < cincin.height(); ++y) {
            for (int x = 0; x < cincin.width(); ++x) {
                const bool diCincin = titik.contains(quint64(x) << 32 | quint64(y));
                const QRgb p = cincin.pixel(x, y);
                if (diCincin)
                    QVERIFY2(p == warna, qPrintable(QStringLiteral("dot %1,%2").arg(x).arg(y)));
                else
                    QVERIFY2(p == tanpaFokus.pixel(x, y), qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
        }
        // The same button focused by a click looks as it did without the focus.
        QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseClick(a, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(a->hasFocus());
        QCOMPARE(a->grab().toImage(), tanpaFokus);
    }
};

QTEST_MAIN(TestTombolPolos)
#include "test_tombolpolos.moc"
