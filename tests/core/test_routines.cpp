// The clock's date text and the control-panel applets.

#include "core/connection.h"
#include "core/globals.h"
#include "core/routines.h"
#include "platform/doubles.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using namespace kliniva;

class TestRoutines : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The Indonesian day names expected below are derived from English ones under this
        // default; foreignDayNameStays shows that a German default passes through untranslated.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Recorded platform actions are cleared so that the counts checked in each test start at
        // zero.
        core::aksiPlatformTercatat().clear();
        core::setFolderSystem({});
    }
    void cleanup()
    {
        // Drops any shared database connection a test may have left open.
        core::gantiKoneksi(nullptr);
        // Restores the default in case a test such as foreignDayNameStays changed it.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void dateText_data()
    {
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<QString>("expected");
        // The format is the day name, two spaces, dd-MM-yyyy, two spaces, then HH:mm.
        QTest::newRow("sunday afternoon") << QDateTime(QDate(2026, 12, 13), QTime(16, 42)) << "Minggu  13-12-2026  16:42";
        QTest::newRow("monday") << QDateTime(QDate(2026, 12, 14), QTime(9, 5)) << "Senin  14-12-2026  09:05";
        QTest::newRow("tuesday") << QDateTime(QDate(2026, 12, 15), QTime(10, 0)) << "Selasa  15-12-2026  10:00";
        QTest::newRow("wednesday") << QDateTime(QDate(2026, 12, 16), QTime(11, 0)) << "Rabu  16-12-2026  11:00";
        QTest::newRow("thursday") << QDateTime(QDate(2026, 12, 17), QTime(12, 0)) << "Kamis  17-12-2026  12:00";
        QTest::newRow("friday") << QDateTime(QDate(2026, 12, 18), QTime(13, 0)) << "Jumat  18-12-2026  13:00";
        // Seconds are dropped, not rounded: 23:59:59 shows as 23:59.
        QTest::newRow("saturday") << QDateTime(QDate(2026, 12, 19), QTime(23, 59, 59)) << "Sabtu  19-12-2026  23:59";
        QTest::newRow("midnight") << QDateTime(QDate(2027, 1, 1), QTime(0, 0)) << "Jumat  01-01-2027  00:00";
        // Day, month and hour are zero-padded: 2 March at 7:03 becomes "02-03-2026  07:03".
        QTest::newRow("single digits padded") << QDateTime(QDate(2026, 3, 2), QTime(7, 3)) << "Senin  02-03-2026  07:03";
    }
    void dateText()
    {
        QFETCH(QDateTime, value);
        QFETCH(QString, expected);
        QCOMPARE(core::FormatHariTanggalJam(value), expected);
    }

    // A day name in another language (regional settings not forced yet) stays as it is.
    void foreignDayNameStays()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(core::FormatHariTanggalJam(QDateTime(QDate(2026, 12, 13), QTime(16, 42))),
                 QStringLiteral("Sonntag  13-12-2026  16:42"));
    }

    void applets_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("arguments");
        const QString run = QStringLiteral("shell32.dll,Control_RunDLL");
        // Numbers 5, 6 and 20 are missing here; appletsThatDoNothing and tweakUi cover them.
        QTest::newRow("0") << 0 << QStringList{run, "access.cpl"};
        // Some applets pass their page as a separate "@n" argument; others fold it into the first
        // as ",,n".
        QTest::newRow("1") << 1 << QStringList{run, "sysdm.cpl", "@1"};
        QTest::newRow("2") << 2 << QStringList{run, "appwiz.cpl,,1"};
        QTest::newRow("3") << 3 << QStringList{run, "desk.cpl,,0"};
        QTest::newRow("4") << 4 << QStringList{run, "themes.cpl,,0"};
        QTest::newRow("7") << 7 << QStringList{run, "main.cpl", "@3"};
        QTest::newRow("8") << 8 << QStringList{run, "inetcpl.cpl,,0"};
        QTest::newRow("9") << 9 << QStringList{run, "main.cpl", "@1"};
        QTest::newRow("10") << 10 << QStringList{run, "modem.cpl"};
        QTest::newRow("11") << 11 << QStringList{run, "main.cpl", "@0"};
        QTest::newRow("12") << 12 << QStringList{run, "netcpl.cpl"};
        QTest::newRow("13") << 13 << QStringList{run, "password.cpl"};
        QTest::newRow("14") << 14 << QStringList{run, "powercfg.cpl"};
        QTest::newRow("15") << 15 << QStringList{run, "main.cpl", "@2"};
        QTest::newRow("16 regional") << 16 << QStringList{run, "intl.cpl,,0"};
        QTest::newRow("17") << 17 << QStringList{run, "mmsys.cpl", "@1"};
        QTest::newRow("18") << 18 << QStringList{run, "sysdm.cpl,,0"};
        QTest::newRow("19") << 19 << QStringList{run, "timedate.cpl"};
    }
    void applets()
    {
        QFETCH(int, number);
        QFETCH(QStringList, arguments);
        platform::testing::ScopedPlatform platform;
        // The folder is given with a trailing slash, yet the path below has a single slash, while
        // appletThatCannotStartRaises passes the folder without one.
        core::setFolderSystem(QStringLiteral("/opt/system/"));
        core::BukaAppletControlPanel(number);
        QCOMPARE(platform.launcher.started, QStringList{QStringLiteral("/opt/system/rundll32.exe")});
        QCOMPARE(platform.launcher.arguments.value(0), arguments);
        QVERIFY(platform.messages.shown.empty());
        // A launched applet shows no message and records no platform action.
        QVERIFY(core::aksiPlatformTercatat().isEmpty());
    }

    void appletsThatDoNothing_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("recorded");
        // Numbers 5 and 6 launch nothing but record one platform action each.
        QTest::newRow("computer search") << 5 << 1;
        QTest::newRow("file search") << 6 << 1;
        // Numbers outside 0 to 20 do nothing at all.
        QTest::newRow("below the table") << -1 << 0;
        QTest::newRow("above the table") << 21 << 0;
    }
    void appletsThatDoNothing()
    {
        QFETCH(int, number);
        QFETCH(int, recorded);
        platform::testing::ScopedPlatform platform;
        core::BukaAppletControlPanel(number);
        QVERIFY(platform.launcher.started.isEmpty());
        QVERIFY(platform.messages.shown.empty());
        QCOMPARE(core::aksiPlatformTercatat().size(), recorded);
    }

    void appletThatCannotStartRaises()
    {
        platform::testing::ScopedPlatform platform;
        core::setFolderSystem(QStringLiteral("/opt/system"));
        platform.launcher.failing << QStringLiteral("/opt/system/rundll32.exe");
        // A launch failure here surfaces as AppletError, unlike the regional check, which lets it
        // pass.
        QVERIFY_THROWS_EXCEPTION(core::AppletError, core::BukaAppletControlPanel(16));
    }

    void tweakUi_data()
    {
        QTest::addColumn<QByteArray>("file"); // "none" for no file
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("launched");
        QTest::addColumn<bool>("opened");
        QTest::newRow("missing, yes") << QByteArray("none") << int(platform::AnswerYes) << false << true;
        // Answering no leaves nothing opened and nothing launched.
        QTest::newRow("missing, no") << QByteArray("none") << int(platform::AnswerNo) << false << false;
        // An empty tweakui.cpl counts as missing; only a non-empty file, such as the "MZ" row, is
        // launched.
        QTest::newRow("empty file") << QByteArray() << int(platform::AnswerNo) << false << false;
        QTest::newRow("present") << QByteArray("MZ") << int(platform::AnswerYes) << true << false;
    }
    void tweakUi()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, answer);
        QFETCH(bool, launched);
        QFETCH(bool, opened);
        platform::testing::ScopedPlatform platform;
        QTemporaryDir system;
        core::setFolderSystem(system.path());
        if (file != "none") {
            QFile f(system.filePath(QStringLiteral("tweakui.cpl")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(file);
        }
        // The scripted answer is what the message double returns for the next message shown; when
        // the file is present, no message is shown and it goes unused.
        platform.messages.script.push_back(answer);
        core::BukaAppletControlPanel(20);
        if (launched) {
            QVERIFY(platform.messages.shown.empty());
            QCOMPARE(platform.launcher.arguments.value(0),
                     (QStringList{"shell32.dll,Control_RunDLL", "tweakui.cpl"}));
        } else {
            QCOMPARE(platform.messages.shown.size(), size_t(1));
            QCOMPARE(platform.messages.shown[0].text,
                     QStringLiteral("It appears that you do not have TweakUI installed on your machine.\r\n"
                                    "Would you like to download this component now?"));
            QCOMPARE(platform.messages.shown[0].style, 36);
            QCOMPARE(platform.messages.shown[0].title, QStringLiteral("Missing Component"));
            QVERIFY(platform.launcher.started.isEmpty());
        }
        // Counts recorded actions that begin with "open:"; only a missing file answered yes leads
        // to one.
        QCOMPARE(core::aksiPlatformTercatat().filter(QStringLiteral("open:")).size(), opened ? 1 : 0);
    }
};

QTEST_MAIN(TestRoutines)
#include "test_routines.moc"
