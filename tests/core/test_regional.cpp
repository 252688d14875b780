// The regional-settings check and forcing against the program's own per-user store.

#include "core/regional.h"
#include "core/routines.h"
#include "platform/doubles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace kliniva;

class TestRegional : public QObject {
    Q_OBJECT

private:
    // A fresh temporary folder for each test, made in init and removed in cleanup, so every test
    // starts with an empty store and sees no entries left by another.
    std::unique_ptr<QTemporaryDir> config_;

private slots:
    void init()
    {
        config_ = std::make_unique<QTemporaryDir>();
        // The per-user settings folder points inside the temporary folder, so the store file lands
        // there and is deleted with it.
        core::setFolderPengaturanPengguna(config_->filePath(QStringLiteral("kliniva")));
        // The system folder is fixed so that the applet launch checked below expects exactly
        // "/opt/system/rundll32.exe".
        core::setFolderSystem(QStringLiteral("/opt/system"));
    }
    void cleanup()
    {
        // The injected locale and both folders are cleared before the temporary folder is
        // released, so no later test reads this test's settings.
        core::setLocalePengguna(std::nullopt);
        core::setFolderPengaturanPengguna({});
        core::setFolderSystem({});
        config_.reset();
    }

    void storeStaysInTheConfigFolder()
    {
        QVERIFY(core::fileRegional().startsWith(config_->path()));
        // With the settings folder cleared, the store falls back to another base folder but keeps
        // the same "kliniva/regional.conf" tail.
        core::setFolderPengaturanPengguna({});
        QVERIFY(core::fileRegional().endsWith(QLatin1String("/kliniva/regional.conf")));
    }

    void forcingWritesAllValuesInOrder_data()
    {
        QTest::addColumn<QLocale>("locale");
        // Three locales that are not English (United States), the C locale among them; each must
        // lead to the full write.
        QTest::newRow("indonesia") << QLocale(QLocale::Indonesian, QLocale::Indonesia);
        QTest::newRow("united kingdom") << QLocale(QLocale::English, QLocale::UnitedKingdom);
        QTest::newRow("c locale") << QLocale::c();
    }
    void forcingWritesAllValuesInOrder()
    {
        QFETCH(QLocale, locale);
        // The injected locale stands in for the user's own locale when the forcing step decides
        // whether to write.
        core::setLocalePengguna(locale);
        core::PaksaRegionalInggris();
        const std::vector<core::NilaiRegional> stored = core::isiRegistry();
        // All 38 entries are present, and the loop below checks they are stored in the same order
        // as nilaiRegionalInggris, key, name and text alike.
        QCOMPARE(stored.size(), size_t(38));
        const auto& expected = core::nilaiRegionalInggris();
        for (size_t i = 0; i < stored.size(); ++i) {
            QCOMPARE(stored[i].key, expected[i].key);
            QCOMPARE(stored[i].name, expected[i].name);
            QCOMPARE(stored[i].text, expected[i].text);
        }
        const QString intl = QStringLiteral("Control Panel\\International");
        QCOMPARE(stored.front().name, QStringLiteral("iCountry"));
        QCOMPARE(core::BacaRegistry(core::HKEY_CURRENT_USER_ROOT, intl, QStringLiteral("sShortDate")),
                 std::optional<QString>(QStringLiteral("M/d/yyyy")));
        // An empty value is stored as an empty text: reading it gives an engaged optional holding
        // an empty string, not std::nullopt, so empty and missing stay apart.
        QCOMPARE(core::BacaRegistry(core::HKEY_CURRENT_USER_ROOT, intl, QStringLiteral("sPositiveSign")),
                 std::optional<QString>(QString()));
        // The one entry kept under the Geo subkey rather than directly under International.
        QCOMPARE(core::BacaRegistry(core::HKEY_CURRENT_USER_ROOT, intl + QStringLiteral("\\Geo"), QStringLiteral("Nation")),
                 std::optional<QString>(QStringLiteral("244")));
        int underIntl = 0;
        for (const auto& v : stored)
            underIntl += v.key == intl;
        // 37 of the 38 entries lie directly under International; the remaining one is the Geo
        // entry read above.
        QCOMPARE(underIntl, 37);

        // The process's own formats are English (United States) from then on.
        QCOMPARE(QLocale().name(), QStringLiteral("en_US"));

        // A second loading writes them again, over the same entries.
        core::TulisRegistry(core::HKEY_CURRENT_USER_ROOT, intl, QStringLiteral("sShortDate"), QStringLiteral("dd/MM/yyyy"));
        // Forcing again after one value was changed restores it and still leaves 38 entries, so
        // existing entries are overwritten, not added a second time.
        core::PaksaRegionalInggris();
        QCOMPARE(core::isiRegistry().size(), size_t(38));
        QCOMPARE(core::BacaRegistry(core::HKEY_CURRENT_USER_ROOT, intl, QStringLiteral("sShortDate")),
                 std::optional<QString>(QStringLiteral("M/d/yyyy")));
    }

    // Every sign-in forces the values again; a store that holds them all is left as it is
    // (not written anew), one that differs in any value is written once with all of them.
    void forcingWritesOnlyWhatDiffers()
    {
        core::setLocalePengguna(QLocale(QLocale::Indonesian, QLocale::Indonesia));
        core::PaksaRegionalInggris();
        const auto identitas = [] {
            // The file's inode serves as its identity across calls; 0 stands for a file that stat
            // cannot find.
            struct stat sb {};
            return ::stat(QFile::encodeName(core::fileRegional()).constData(), &sb) == 0 ? sb.st_ino : ino_t(0);
        };
        const ino_t pertama = identitas();
        QVERIFY(pertama != 0);
        core::PaksaRegionalInggris();
        QCOMPARE(identitas(), pertama); // the same file: nothing was written

        const QString intl = QStringLiteral("Control Panel\\International");
        // One forced value made to differ, plus an entry under an unrelated key that forcing must
        // leave alone.
        core::TulisRegistry(core::HKEY_CURRENT_USER_ROOT, intl, QStringLiteral("sDecimal"), QStringLiteral(","));
        core::TulisRegistry(core::HKEY_CURRENT_USER_ROOT, QStringLiteral("Lain"), QStringLiteral("x"), QStringLiteral("1"));
        core::PaksaRegionalInggris();
        QCOMPARE(core::BacaRegistry(core::HKEY_CURRENT_USER_ROOT, intl, QStringLiteral("sDecimal")),
                 std::optional<QString>(QStringLiteral(".")));
        QCOMPARE(core::BacaRegistry(core::HKEY_CURRENT_USER_ROOT, QStringLiteral("Lain"), QStringLiteral("x")),
                 std::optional<QString>(QStringLiteral("1")));
        // The 38 forced entries plus the unrelated one give 39: the rewrite keeps entries it does
        // not own.
        QCOMPARE(core::isiRegistry().size(), size_t(39));
    }

    // A user whose locale already names "United States" keeps every value, even differing ones.
    void unitedStatesKeepsEverything()
    {
        // The decision goes by country, not language: Spanish in the United States counts as
        // already set, so even a differing short date stays.
        core::setLocalePengguna(QLocale(QLocale::Spanish, QLocale::UnitedStates));
        const QString intl = QStringLiteral("Control Panel\\International");
        core::TulisRegistry(core::HKEY_CURRENT_USER_ROOT, intl, QStringLiteral("sShortDate"), QStringLiteral("dd/MM/yyyy"));
        core::PaksaRegionalInggris();
        // Only the entry the test wrote itself is stored; forcing wrote nothing.
        QCOMPARE(core::isiRegistry().size(), size_t(1));
        QCOMPARE(core::BacaRegistry(core::HKEY_CURRENT_USER_ROOT, intl, QStringLiteral("sShortDate")),
                 std::optional<QString>(QStringLiteral("dd/MM/yyyy")));
    }

    void localeInformation()
    {
        core::setLocalePengguna(QLocale(QLocale::Indonesian, QLocale::Indonesia));
        QCOMPARE(core::AmbilInfoLocale(core::LOCALE_SENGCOUNTRY), QStringLiteral("Indonesia"));
        // An identifier the lookup does not know yields an empty string rather than an error.
        QCOMPARE(core::AmbilInfoLocale(12345), QString());
    }

    // Texts with the store's own separators survive; other roots are not written.
    void storeKeepsAnyText()
    {
        const QString odd = QStringLiteral("a\tb\\c\nd=e;[f]");
        core::TulisRegistry(core::HKEY_CURRENT_USER_ROOT, QStringLiteral("K\\Sub"), QStringLiteral("v"), odd);
        // A root other than HKEY_CURRENT_USER_ROOT is dropped, which is why the store ends up with
        // a single entry.
        core::TulisRegistry(2, QStringLiteral("K"), QStringLiteral("w"), QStringLiteral("x"));
        // The key and the name are looked up in a different letter case than they were written in
        // and still match, so lookup ignores case.
        QCOMPARE(core::BacaRegistry(core::HKEY_CURRENT_USER_ROOT, QStringLiteral("k\\sub"), QStringLiteral("V")),
                 std::optional<QString>(odd));
        QCOMPARE(core::isiRegistry().size(), size_t(1));
    }

    // A store that cannot be written is ignored: no crash, the next value is still tried.
    void unwritableStoreIsIgnored()
    {
        QFile blocker(config_->filePath(QStringLiteral("blocked")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The settings folder is placed beneath a regular file, so the folder and its store can
        // never be created.
        core::setFolderPengaturanPengguna(blocker.fileName() + QStringLiteral("/kliniva"));
        core::setLocalePengguna(QLocale(QLocale::Indonesian, QLocale::Indonesia));
        core::PaksaRegionalInggris();
        // Forcing returns normally, and the store reads as empty.
        QVERIFY(core::isiRegistry().empty());
    }

    void check_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("warned");
        // Both English rows pass while the other two languages warn, so this check is looser than
        // forcing, which the United Kingdom row above still triggers.
        QTest::newRow("english us") << QLocale(QLocale::English, QLocale::UnitedStates) << false;
        QTest::newRow("english uk") << QLocale(QLocale::English, QLocale::UnitedKingdom) << false;
        QTest::newRow("indonesian") << QLocale(QLocale::Indonesian, QLocale::Indonesia) << true;
        QTest::newRow("german") << QLocale(QLocale::German, QLocale::Germany) << true;
    }
    void check()
    {
        QFETCH(QLocale, locale);
        QFETCH(bool, warned);
        // Replaces the message box and the program launcher with recording doubles for the length
        // of this test.
        platform::testing::ScopedPlatform platform;
        core::setLocalePengguna(locale);
        core::CekRegionalSetting();
        if (!warned) {
            QVERIFY(platform.messages.shown.empty());
            QVERIFY(platform.launcher.started.isEmpty());
            return;
        }
        QCOMPARE(platform.messages.shown.size(), size_t(1));
        QCOMPARE(platform.messages.shown[0].text,
                 QStringLiteral("Regional Setting Windows Anda terdeteksi bukan default bawaan Windows - English (United "
                                "States). Demi kelancaran, ubahlah settingan Regional Setting ke English (United States)"));
        QCOMPARE(platform.messages.shown[0].style, 64);
        QCOMPARE(platform.messages.shown[0].title, QStringLiteral("Pengaturan Regional Setting"));
        QCOMPARE(platform.launcher.started, QStringList{QStringLiteral("/opt/system/rundll32.exe")});
        // The same arguments as applet 16 in BukaAppletControlPanel: the regional-settings applet.
        QCOMPARE(platform.launcher.arguments.value(0), (QStringList{"shell32.dll,Control_RunDLL", "intl.cpl,,0"}));
        // The check writes nothing; forcing is the main window's step.
        QVERIFY(core::isiRegistry().empty());
    }

    // The applet opens only once the warning is answered; an applet that cannot start is no error.
    void checkWaitsForTheAnswerAndSurvivesALaunchFailure()
    {
        platform::testing::ScopedPlatform platform;
        // Messages stay unanswered until answerPending is called, so the test can see what happens
        // before the answer.
        platform.messages.holdAnswers = true;
        platform.launcher.failing << QStringLiteral("/opt/system/rundll32.exe");
        core::setLocalePengguna(QLocale(QLocale::Indonesian, QLocale::Indonesia));
        core::CekRegionalSetting();
        // Nothing is launched while the warning is still waiting for its answer.
        QVERIFY(platform.launcher.started.isEmpty());
        platform.messages.answerPending(platform::AnswerOk);
        // The launch was attempted once; because its failure is listed, this also shows that
        // CekRegionalSetting lets the failure pass without throwing.
        QCOMPARE(platform.launcher.started.size(), 1);
    }
};

QTEST_MAIN(TestRegional)
#include "test_regional.moc"
