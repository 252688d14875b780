// The real back ends of the seams that can run headless, and the doubles' answers.

#include "platform/doubles.h"
#include "platform/services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace kliniva::platform;
using kliniva::platform::testing::ScopedPlatform;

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

class TestServices : public QObject {
    Q_OBJECT
private slots:
    void filters_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("one") << "File Database *.mdb|*.mdb" << "File Database *.mdb (*.mdb)";
        QTest::newRow("two") << "Gambar|*.jpg;*.jpeg|Semua|*.*" << "Gambar (*.jpg *.jpeg);;Semua (*.*)";
        QTest::newRow("empty") << "" << "";
    }
    void filters()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(toQtFilter(in), out);
    }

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

    void realLauncherRefuses()
    {
        QTemporaryDir dir;
        const QString plain = dir.filePath(QStringLiteral("VadoVezezeD.exe"));
        QFile f(plain);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a program");
        f.close();
        QVERIFY(!launcher().start(QStringLiteral("VadoVezezeD.exe")));       // not absolute
        QVERIFY(!launcher().start(dir.filePath(QStringLiteral("none.exe")))); // missing
        QVERIFY(!launcher().start(plain));                                   // not executable
        QVERIFY(!launcher().start(dir.path()));                              // a folder
    }

    void doublesAnswerAsScripted()
    {
        ScopedPlatform env;
        QList<int> answers;
        auto record = [&](int a) { answers << a; };
        messages().show(QStringLiteral("a"), 0, {}, record);
        messages().show(QStringLiteral("b"), 36, {}, record);
        messages().show(QStringLiteral("c"), 308, {}, record);
        env.messages.script = {AnswerNo};
        messages().show(QStringLiteral("d"), 36, {}, record);
        messages().show(QStringLiteral("d2"), 305, {}, record);
        QCOMPARE(answers, (QList<int>{AnswerOk, AnswerYes, AnswerNo, AnswerNo, AnswerCancel}));
        env.messages.holdAnswers = true;
        messages().show(QStringLiteral("e"), 36, QStringLiteral("judul"), record);
        QCOMPARE(answers.size(), 5);
        env.messages.answerPending(AnswerYes);
        QCOMPARE(answers.last(), int(AnswerYes));
        QCOMPARE(env.messages.shown.back().title, QStringLiteral("judul"));
        QCOMPARE(int(env.messages.shown.size()), 6);

        QString picked = QStringLiteral("unset");
        fileDialogs().open({QStringLiteral("t"), {}, {}, QStringLiteral("lama"), true},
                           [&](const QString& f, bool) { picked = f; });
        QCOMPARE(picked, QStringLiteral("lama"));
        env.files.script.push_back(QStringLiteral("/x/baru.mdb"));
        fileDialogs().open({}, [&](const QString& f, bool ok) { picked = ok ? f : QString(); });
        QCOMPARE(picked, QStringLiteral("/x/baru.mdb"));

        env.launcher.failing << QStringLiteral("/p/b");
        QVERIFY(launcher().start(QStringLiteral("/p/a")));
        QVERIFY(!launcher().start(QStringLiteral("/p/b")));
        QCOMPARE(env.launcher.started, (QStringList{"/p/a", "/p/b"}));
        process().restartSelf();
        process().endNow(3);
        QCOMPARE(env.process.events, (QStringList{"restart", "end"}));
        QCOMPARE(env.process.lastExitCode, 3);
        QCOMPARE(programFolder().file(QStringLiteral("database.ini")), env.folder.path() + "/database.ini");
    }
};

QTEST_MAIN(TestServices)
#include "test_services.moc"
