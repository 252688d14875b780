// The desktop's message boxes as the real back end of the seam.

#include "desktop/desktop.h"
#include "platform/services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace kliniva::platform;

namespace {

QMessageBox* openBox()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            return box;
    return nullptr;
}

QAbstractButton* buttonNamed(QMessageBox* box, const QString& text)
{
    for (QAbstractButton* b : box->buttons())
        if (b->text().remove(QLatin1Char('&')) == text)
            return b;
    return nullptr;
}

} // namespace

class TestDesktop : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { pasangDesktop(); }
    void cleanupTestCase() { setDesktopDialogs(nullptr, nullptr); }

    // The real message box keeps text and title byte for byte, shows the buttons of its
    // style, does not block, and reports the button pressed.
    void realMessageBox_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("defaultButton");
        QTest::newRow("0 ok") << 0 << "OK" << int(AnswerOk) << "OK";
        QTest::newRow("48 ok") << 48 << "OK" << int(AnswerOk) << "OK";
        QTest::newRow("64 ok") << 64 << "OK" << int(AnswerOk) << "OK";
        QTest::newRow("36 yes") << 36 << "Yes" << int(AnswerYes) << "Yes";
        QTest::newRow("36 no") << 36 << "No" << int(AnswerNo) << "Yes";
        QTest::newRow("308 yes") << 308 << "Yes" << int(AnswerYes) << "No";
        QTest::newRow("308 no") << 308 << "No" << int(AnswerNo) << "No";
        QTest::newRow("305 ok") << 305 << "OK" << int(AnswerOk) << "Cancel";
        QTest::newRow("305 cancel") << 305 << "Cancel" << int(AnswerCancel) << "Cancel";
        QTest::newRow("33 ok") << 33 << "OK" << int(AnswerOk) << "OK";
    }
    void realMessageBox()
    {
        QFETCH(int, style);
        QFETCH(QString, press);
        QFETCH(int, answer);
        QFETCH(QString, defaultButton);
        int got = -1;
        const QString text = QStringLiteral("   Tentukan dulu lokasi databasenya    ");
        messages().show(text, style, QString(), [&](int a) { got = a; });
        QCOMPARE(got, -1); // nothing waits inside show()
        QMessageBox* box = openBox();
        QVERIFY(box);
        QCOMPARE(box->text(), text);
        // An empty title bar: a blank, since the desktop would put the program's name in an empty one.
        QVERIFY(!box->windowTitle().isEmpty() && box->windowTitle().trimmed().isEmpty());
        QCOMPARE(box->buttons().size(), (style & 0x0F) == 0 ? 1 : 2);
        QVERIFY(box->defaultButton());
        QCOMPARE(box->defaultButton()->text().remove(QLatin1Char('&')), defaultButton);
        QAbstractButton* b = buttonNamed(box, press);
        QVERIFY(b);
        b->click();
        QCOMPARE(got, answer);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(TestDesktop)
#include "test_desktop.moc"
