// The real back ends of the seams that can run headless, the seams without the desktop,
// and the doubles' answers.

#include "platform/doubles.h"
#include "platform/jalankandiam.h"
#include "platform/services.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

using namespace kliniva::platform;
using kliniva::platform::testing::ScopedPlatform;

class TestServices : public QObject {
    Q_OBJECT
private slots:
    void filters_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // Each "label|patterns" pair becomes "label (patterns)". The ";" between patterns turns
        // into a blank, and pairs are joined by ";;". For example "Gambar|*.jpg;*.jpeg" gives
        // "Gambar (*.jpg *.jpeg)".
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

    // Without the desktop's dialogs a box goes to the event log and stays unanswered, and a
    // file dialog is cancelled with the name it held.
    void withoutTheDesktop()
    {
        testing::FakeEventLog log;
        // The fake log is set only for these calls and unset again while `log` is still alive, so
        // the seam holds no pointer to it after the block.
        setEventLog(&log);
        int answered = 0;
        // The title goes in front as "Info: " and the text's trailing blanks stay as written.
        messages().show(QStringLiteral("Data berhasil disimpan    "), StyleInformation, QStringLiteral("Info"),
                        [&](int) { ++answered; });
        // With an empty title the text is logged alone, its blanks at both ends kept.
        messages().show(QStringLiteral(" tanpa judul "), StyleOkOnly, QString(), [&](int) { ++answered; });
        setEventLog(nullptr);
        // No box was answered, so neither callback ran.
        QCOMPARE(answered, 0);
        QCOMPARE(int(log.entries.size()), 2);
        QCOMPARE(log.entries[0].second, QStringLiteral("Info: Data berhasil disimpan    "));
        QCOMPARE(log.entries[1].second, QStringLiteral(" tanpa judul "));

        // Both values start where the callback must change them, so the checks prove it ran with
        // the name the dialog held and a false flag.
        QString picked = QStringLiteral("unset");
        bool accepted = true;
        fileDialogs().open({QStringLiteral("t"), {}, {}, QStringLiteral("lama.mdb"), true},
                           [&](const QString& f, bool ok) {
                               picked = f;
                               accepted = ok;
                           });
        QCOMPARE(picked, QStringLiteral("lama.mdb"));
        QVERIFY(!accepted);
    }

    // A step whose failure the operator is not told of: the failure goes no further and
    // leaves "place: reason" in the event log; a step that runs through leaves nothing.
    void quietStepsLeaveATrace()
    {
        ScopedPlatform env;
        int ran = 0;
        QVERIFY(jalankanDiam("Uji.jalan", [&] { ++ran; }));
        // The reason logged is the exception's what(). A thrown int, which is no std::exception,
        // is logged as "unknown error".
        QVERIFY(!jalankanDiam("Uji.gagal", [] { throw std::runtime_error("file is not a database"); }));
        QVERIFY(!jalankanDiam("Uji.lain", [] { throw 7; }));
        // A step that fails while another failure is being handled reports its own reason.
        try {
            throw std::runtime_error("yang pertama");
        } catch (...) {
            QVERIFY(!jalankanDiam("Uji.bersarang", [] { throw std::logic_error("yang kedua"); }));
        }
        QCOMPARE(ran, 1);
        QStringList teks;
        // Every entry comes from the source "kliniva". The step that ran through, "Uji.jalan",
        // leaves none, so exactly three entries remain, in the order of the failures.
        for (const auto& [sumber, t] : env.eventLog.entries) {
            QCOMPARE(sumber, QStringLiteral("kliniva"));
            teks << t;
        }
        QCOMPARE(teks, (QStringList{"Uji.gagal: file is not a database", "Uji.lain: unknown error",
                                    "Uji.bersarang: yang kedua"}));
        // A quiet step never shows the operator a box.
        QVERIFY(env.messages.shown.empty());
    }

    void realLauncherRefuses()
    {
        QTemporaryDir dir;
        // A real file with a program's name but no program in it, so the last two refusals are for
        // content and for a folder, not for absence.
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
        // With no script, the double answers styles 0, 36 and 308 with Ok, Yes and No, as the
        // expected list shows.
        messages().show(QStringLiteral("a"), 0, {}, record);
        messages().show(QStringLiteral("b"), 36, {}, record);
        messages().show(QStringLiteral("c"), 308, {}, record);
        // The one scripted answer is used by the next box only. "d" gets No, and "d2" (style 305)
        // falls back to Cancel.
        env.messages.script = {AnswerNo};
        messages().show(QStringLiteral("d"), 36, {}, record);
        messages().show(QStringLiteral("d2"), 305, {}, record);
        QCOMPARE(answers, (QList<int>{AnswerOk, AnswerYes, AnswerNo, AnswerNo, AnswerCancel}));
        // Held answers leave the callback pending: the count stays at 5 until answerPending
        // delivers Yes, while the box is still recorded as the sixth.
        env.messages.holdAnswers = true;
        messages().show(QStringLiteral("e"), 36, QStringLiteral("judul"), record);
        QCOMPARE(answers.size(), 5);
        env.messages.answerPending(AnswerYes);
        QCOMPARE(answers.last(), int(AnswerYes));
        QCOMPARE(env.messages.shown.back().title, QStringLiteral("judul"));
        QCOMPARE(int(env.messages.shown.size()), 6);

        QString picked = QStringLiteral("unset");
        // With an empty script the file double answers with the dialog's own name. A pushed path
        // is then returned as accepted.
        fileDialogs().open({QStringLiteral("t"), {}, {}, QStringLiteral("lama"), true},
                           [&](const QString& f, bool) { picked = f; });
        QCOMPARE(picked, QStringLiteral("lama"));
        env.files.script.push_back(QStringLiteral("/x/baru.mdb"));
        fileDialogs().open({}, [&](const QString& f, bool ok) { picked = ok ? f : QString(); });
        QCOMPARE(picked, QStringLiteral("/x/baru.mdb"));

        // A failing path makes start return false, yet the attempt is still recorded in `started`.
        env.launcher.failing << QStringLiteral("/p/b");
        QVERIFY(launcher().start(QStringLiteral("/p/a")));
        QVERIFY(!launcher().start(QStringLiteral("/p/b")));
        QCOMPARE(env.launcher.started, (QStringList{"/p/a", "/p/b"}));
        // The process double records "restart" and "end" and the exit code instead of touching the
        // test process.
        process().restartSelf();
        process().endNow(3);
        QCOMPARE(env.process.events, (QStringList{"restart", "end"}));
        QCOMPARE(env.process.lastExitCode, 3);
        QCOMPARE(programFolder().file(QStringLiteral("database.ini")), env.folder.path() + "/database.ini");
    }

    // An outside program reads what it is given on its standard input from a pipe, which
    // ends after it; without input its standard input is empty.
    void runHandsInputThroughAPipe_data()
    {
        QTest::addColumn<QByteArray>("masukan");
        QTest::addColumn<QByteArray>("keluaran");
        // The script tells the cases apart. When stdin is a pipe, cat copies the input and "pipe"
        // follows. Otherwise -s fails on an empty stdin and "empty" is printed.
        QTest::newRow("input") << QByteArray("[client]\npassword=\"rahasia\"\n")
                               << QByteArray("[client]\npassword=\"rahasia\"\npipe\n");
        QTest::newRow("no input") << QByteArray() << QByteArray("empty\n");
    }
    void runHandsInputThroughAPipe()
    {
        QFETCH(QByteArray, masukan);
        QFETCH(QByteArray, keluaran);
        // The output may arrive in several pieces, so each one is appended.
        QByteArray dibaca;
        bool selesai = false;
        Launcher::Ended akhir;
        launcher().run(QStringLiteral("/bin/sh"),
                     {QStringLiteral("-c"), QStringLiteral("if [ -p /dev/stdin ]; then cat; echo pipe; "
                                                           "else [ -s /dev/stdin ] || echo empty; fi")},
                     masukan, [&](const QByteArray& b) { dibaca += b; },
                     [&](const Launcher::Ended& e) {
                         akhir = e;
                         selesai = true;
                     });
        // run returns at once. The event loop is spun for up to 10 seconds until the end callback
        // sets `selesai`.
        QTRY_VERIFY_WITH_TIMEOUT(selesai, 10000);
        QVERIFY(akhir.started);
        QCOMPARE(akhir.exitCode, 0);
        QCOMPARE(dibaca, keluaran);
    }
};

QTEST_MAIN(TestServices)
#include "test_services.moc"
