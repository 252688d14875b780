// What the operator reads when rows cannot be read: a busy database as busy, once for each
// action; a damaged one with the advice to have it checked; any other failure without it,
// once for a window until a read of it shows the failure over.

#include "core/database.h"
#include "core/gagalbaca.h"
#include "core/gagaltulis.h"
#include "platform/doubles.h"

#include <QCoreApplication>
#include <QHash>
#include <QObject>
#include <QRegularExpression>
#include <QTest>

#include <utility>

using namespace kliniva;
using core::DatabaseError;

namespace {

const QString kSibuk = QStringLiteral("Database sedang dipakai komputer lain; coba lagi sebentar lagi.");
const QString kTulisSibuk = QStringLiteral("Data tidak tersimpan.\r\n\r\n") + kSibuk;
const QString kNasihat = QStringLiteral("Hubungi pengelola komputer untuk memeriksa berkas database.");

// Runs a read at `tempat` that fails with `jenis` for `pemilik`'s window.
void gagal(QObject* pemilik, DatabaseError::Kind jenis, const char* tempat = "uji")
{
    core::bacaAtauBeritahu(pemilik, tempat, [jenis] { throw DatabaseError(jenis, QStringLiteral("engine text")); });
}

// Runs a read at `tempat` for `pemilik`'s window that goes through.
void baca(QObject* pemilik, const char* tempat)
{
    QVERIFY(core::bacaAtauBeritahu(pemilik, tempat, [] {}));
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

    // A failure other than busy is told once for the window, and again once a read of the
    // window has gone through that shows it over: for a database that could not be reached
    // (a server halted, a connection killed) any read of the window; for a failure of what is
    // stored (a damaged table) a read at the place that failed, also one kept quiet because
    // the window had been told already. Reads of another window, or without one, show
    // nothing over. Steps: "g:<kind>@<place>" a failed read, "b@<place>" a read that went
    // through; "w2" before a step: of a second window, "-": of no window.
    void toldAgainOnceARead_data()
    {
        QTest::addColumn<QStringList>("langkah");
        QTest::addColumn<int>("diberitahu");
        const auto row = [](const char* nama, const char* langkah, int n) {
            QTest::newRow(nama) << QString::fromLatin1(langkah).split(QLatin1Char(' ')) << n;
        };
        row("server gone twice, read between", "g:lost@isi b@isi g:lost@isi", 2);
        row("server gone twice, another read between", "g:notopen@isi b@cari g:notopen@isi", 2);
        row("server gone twice, nothing read", "g:notopen@isi g:notopen@isi g:lost@cari", 1);
        row("server gone, read in another window", "g:notopen@isi w2b@isi g:notopen@isi", 1);
        row("server gone, read of no window", "g:notopen@isi -b@isi g:notopen@isi", 1);
        row("damaged, nothing read", "g:damaged@isi g:damaged@isi", 1);
        row("damaged, the same place read", "g:damaged@isi b@isi g:damaged@isi", 2);
        row("damaged, read beside it", "g:damaged@isi b@cari g:damaged@isi b@kepala g:damaged@isi", 1);
        row("damaged kept quiet, read there", "g:damaged@isi g:damaged@cari b@cari g:damaged@isi", 2);
        row("damaged, then the server gone: any read", "g:damaged@isi g:lost@cari b@kepala g:damaged@isi", 2);
        row("busy between leaves it", "g:damaged@isi g:busy@isi b@kepala g:damaged@isi", 1);
    }
    void toldAgainOnceARead()
    {
        QFETCH(QStringList, langkah);
        QFETCH(int, diberitahu);
        platform::testing::ScopedPlatform p;
        QObject jendela1;
        QObject jendela2;
        const QHash<QString, DatabaseError::Kind> jenis{{QStringLiteral("lost"), DatabaseError::ConnectionLost},
                                                        {QStringLiteral("notopen"), DatabaseError::NotOpen},
                                                        {QStringLiteral("damaged"), DatabaseError::Damaged},
                                                        {QStringLiteral("busy"), DatabaseError::Busy}};
        for (QString l : std::as_const(langkah)) {
            platform::beginAction();
            QObject* pemilik = &jendela1;
            if (l.startsWith(QLatin1String("w2")))
                pemilik = &jendela2;
            else if (l.startsWith(QLatin1Char('-')))
                pemilik = nullptr;
            l.remove(QRegularExpression(QStringLiteral("^(w2|-)")));
            const QByteArray tempat = l.section(QLatin1Char('@'), 1).toLatin1();
            if (l.startsWith(QLatin1String("b@"))) {
                baca(pemilik, tempat.constData());
            } else {
                const QString k = l.section(QLatin1Char('@'), 0, 0).mid(2);
                QVERIFY2(jenis.contains(k), qPrintable(l));
                gagal(pemilik, jenis.value(k), tempat.constData());
                putar();
            }
        }
        int n = 0;
        for (const auto& m : p.messages.shown)
            n += m.text != kSibuk;
        QCOMPARE(n, diberitahu);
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
