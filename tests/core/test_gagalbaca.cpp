// What the operator reads when rows cannot be read: a busy database as busy, once for each
// action; a damaged one with the advice to have it checked; any other failure without it,
// once for each opening of the window.

#include "core/database.h"
#include "core/gagalbaca.h"
#include "core/gagaltulis.h"
#include "platform/doubles.h"

#include <QCoreApplication>
#include <QObject>
#include <QTest>

#include <utility>

using namespace kliniva;
using core::DatabaseError;

namespace {

const QString kSibuk = QStringLiteral("Database sedang dipakai komputer lain; coba lagi sebentar lagi.");
const QString kTulisSibuk = QStringLiteral("Data tidak tersimpan.\r\n\r\n") + kSibuk;
const QString kNasihat = QStringLiteral("Hubungi pengelola komputer untuk memeriksa berkas database.");

// Runs a read that fails with `jenis` for `pemilik`'s window.
void gagal(QObject* pemilik, DatabaseError::Kind jenis)
{
    core::bacaAtauBeritahu(pemilik, "uji", [jenis] { throw DatabaseError(jenis, QStringLiteral("engine text")); });
}

// Turns the event loop as its next rounds do: a busy file is told once the keys typed during
// the wait have been handed on.
void putar()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

class TestGagalBaca : public QObject {
    Q_OBJECT
private slots:
    void eachKindItsOwnWords_data()
    {
        QTest::addColumn<int>("jenis");
        QTest::addColumn<bool>("nasihat"); // the advice to have the file checked
        QTest::newRow("damaged") << int(DatabaseError::Damaged) << true;
        QTest::newRow("disk or network") << int(DatabaseError::IoError) << false;
        QTest::newRow("no access") << int(DatabaseError::PermissionDenied) << false;
        QTest::newRow("server gone") << int(DatabaseError::ConnectionLost) << false;
        QTest::newRow("not open") << int(DatabaseError::NotOpen) << false;
        QTest::newRow("uncommon") << int(DatabaseError::Other) << false;
    }
    void eachKindItsOwnWords()
    {
        QFETCH(int, jenis);
        QFETCH(bool, nasihat);
        platform::testing::ScopedPlatform p;
        QObject jendela;
        gagal(&jendela, DatabaseError::Kind(jenis));
        QCOMPARE(p.messages.shown.size(), size_t(1));
        const auto& m = p.messages.shown.front();
        QCOMPARE(m.title, QStringLiteral("Data Tidak Dapat Dibaca"));
        QCOMPARE(m.style, int(platform::StyleExclamation));
        QVERIFY2(m.text.startsWith(QStringLiteral("Data tidak dapat dibaca")), qPrintable(m.text));
        QVERIFY2(m.text.contains(DatabaseError(DatabaseError::Kind(jenis), {}).message()), qPrintable(m.text));
        QCOMPARE(m.text.contains(kNasihat), nasihat);
        QCOMPARE(m.text.contains(QStringLiteral("rusak")), nasihat);
        QVERIFY(!m.text.contains(QStringLiteral("engine text")));
    }

    // Busy is told in its own words alone, once for each action of the operator whichever
    // window reads; it leaves the window's one telling of any other failure untouched.
    void busyOnceForEachAction()
    {
        platform::testing::ScopedPlatform p;
        platform::beginAction();
        QObject jendela1;
        QObject jendela2;
        gagal(&jendela1, DatabaseError::Busy);
        gagal(&jendela1, DatabaseError::Busy);
        gagal(&jendela2, DatabaseError::Busy);
        gagal(nullptr, DatabaseError::Busy);
        QCOMPARE(p.messages.shown.size(), size_t(0)); // not before the keys typed during the wait
        putar();
        QCOMPARE(p.messages.shown.size(), size_t(1));
        QCOMPARE(p.messages.shown.front().text, kSibuk);
        QCOMPARE(p.messages.shown.front().title, QStringLiteral("Data Tidak Dapat Dibaca"));

        platform::beginAction();
        gagal(&jendela2, DatabaseError::Busy);
        putar();
        QCOMPARE(p.messages.shown.size(), size_t(2));
        QCOMPARE(p.messages.shown.back().text, kSibuk);

        // The file is free again but damaged: told once for the window, busy or not before.
        gagal(&jendela1, DatabaseError::Damaged);
        gagal(&jendela1, DatabaseError::Damaged);
        QCOMPARE(p.messages.shown.size(), size_t(3));
        QVERIFY(p.messages.shown.back().text.contains(kNasihat));
        platform::beginAction();
        gagal(&jendela1, DatabaseError::Damaged);
        gagal(&jendela1, DatabaseError::Busy);
        putar();
        QCOMPARE(p.messages.shown.size(), size_t(4));
        QCOMPARE(p.messages.shown.back().text, kSibuk);
    }

    // The window a busy message is for, as the keys typed during the wait leave it: a read's
    // message is dropped when they closed its window (one on screen at the failure, hidden or
    // gone since); a write's is shown all the same, since what the operator saved is not
    // stored, in the write's own box that says so. The window stands here as an object with
    // the widget's "visible".
    void busyMessageAndTheWindowClosedMeanwhile_data()
    {
        QTest::addColumn<bool>("tulisan");
        QTest::addColumn<bool>("tampil");      // on screen at the failure
        QTest::addColumn<QString>("kemudian"); // "open", "closed" or "gone" after the keys
        QTest::addColumn<bool>("diberitahu");
        QTest::newRow("read, window stays open") << false << true << "open" << true;
        QTest::newRow("read, window closed") << false << true << "closed" << false;
        QTest::newRow("read, window gone") << false << true << "gone" << false;
        QTest::newRow("read while the window loads") << false << false << "open" << true;
        QTest::newRow("write, window stays open") << true << true << "open" << true;
        QTest::newRow("write, window closed") << true << true << "closed" << true;
        QTest::newRow("write, window gone") << true << true << "gone" << true;
    }
    void busyMessageAndTheWindowClosedMeanwhile()
    {
        QFETCH(bool, tulisan);
        QFETCH(bool, tampil);
        QFETCH(QString, kemudian);
        QFETCH(bool, diberitahu);
        platform::testing::ScopedPlatform p;
        platform::beginAction();
        auto* jendela = new QObject;
        jendela->setProperty("visible", tampil);
        if (tulisan) {
            core::GagalTulis g;
            try {
                throw DatabaseError(DatabaseError::Busy, QStringLiteral("engine text"));
            } catch (...) {
                g = core::alasanGagalTulis("uji");
            }
            QVERIFY(core::beritahuBilaSibuk(jendela, g));
            QVERIFY(g.diberitahu);
        } else {
            gagal(jendela, DatabaseError::Busy);
        }
        QCOMPARE(p.messages.shown.size(), size_t(0));
        if (kemudian == QLatin1String("open"))
            jendela->setProperty("visible", true);
        else if (kemudian == QLatin1String("closed"))
            jendela->setProperty("visible", false);
        else
            delete std::exchange(jendela, nullptr);
        putar();
        QCOMPARE(p.messages.shown.size(), size_t(diberitahu ? 1 : 0));
        if (diberitahu) {
            const auto& m = p.messages.shown.front();
            QCOMPARE(m.text, tulisan ? kTulisSibuk : kSibuk);
            QCOMPARE(m.title,
                     tulisan ? QStringLiteral("Data Tidak Tersimpan") : QStringLiteral("Data Tidak Dapat Dibaca"));
            QCOMPARE(m.style, int(platform::StyleExclamation));
        }
        delete jendela;
    }
};

QTEST_GUILESS_MAIN(TestGagalBaca)
#include "test_gagalbaca.moc"
