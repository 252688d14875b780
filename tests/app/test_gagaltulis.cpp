// Every write that a press of the operator starts, pressed while another program holds the
// file (BEGIN EXCLUSIVE on a connection of its own): the press waits once, the file is told
// busy once in the write's own box ("Data Tidak Tersimpan": the data was not stored, the
// database is in use by another computer, try again), never in a read's box, nor as a
// refused save, a name or a code taken, or a command that could not run; nothing is written,
// and the window shows what it showed before, ready for the same press once the file is free.
// A write that follows a question is pressed by its answer. The same on a server that another
// program holds whole: each press waits as long as on a held file, once.

#include "penulis.h"
#include "support/berkasditahan.h"
#include "support/ketikan.h"
#include "support/kotaksibuk.h"
#include "support/realdialogs.h"
#include "support/serverditahan.h"
#include "support/serversementara.h"
#include "tulisditahan.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <chrono>

using namespace kliniva;
using testing::FixtureTulis;
using testing::Kasus;

namespace {

// Whether `kotak` is a box that takes text, and the text it shows.
bool adaTeks(const QWidget* kotak)
{
    return qobject_cast<const QLineEdit*>(kotak) || qobject_cast<const QPlainTextEdit*>(kotak);
}

QString teksKotak(const QWidget* kotak)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(kotak))
        return e->text();
    if (const auto* p = qobject_cast<const QPlainTextEdit*>(kotak))
        return p->toPlainText();
    return {};
}

} // namespace

class TestGagalTulis : public QObject {
    Q_OBJECT

    testing::ServerTulisan server_;

private slots:
    void initTestCase() { server_.mulai(); }
    void cleanupTestCase() { server_.selesai(); }

    void cleanup() { testing::tutupSemua(); }

    void everyWriteTellsAHeldFileAsBusy_data() { testing::barisTulisan(); }
    void everyWriteTellsAHeldFileAsBusy() { testing::tekanPadaBerkasDitahan(false); }

    // The operator types on while the press waits for the held file. The keys typed during
    // the wait reach their box before the busy message comes: asked for at once, it would
    // come before them (on screen they would land in it, an Enter among them answering it
    // unread). One wait, one message.
    void keysTypedDuringTheWaitComeFirst_data() { everyWriteTellsAHeldFileAsBusy_data(); }
    void keysTypedDuringTheWaitComeFirst()
    {
        QFETCH(Kasus, kasus);
        testing::BerkasDitahan tahan(300);
        FixtureTulis f;
        const testing::Tekan t = kasus.buka(f);
        testing::settle();
        if (t.kotak) {
            t.kotak->window()->activateWindow();
            t.kotak->setFocus();
            QTRY_VERIFY(t.kotak->hasFocus());
            testing::tekan(t.kotak, Qt::Key_End); // typing goes on after what the box shows
            testing::settle();
        }

        tahan.tahan(f.db, kasus.cara);
        tahan.aksiBaru();
        const size_t sebelum = f.platform.messages.shown.size();
        t.tekan();
        QCOMPARE(tahan.tungguHabis(), quint64(1));
        testing::putaranSesudahTunggu(); // then the keys typed during the wait
        QWidget* di = t.kotak ? t.kotak.data() : t.jendela.value(0).data();
        QVERIFY(di);
        const QString sebelumKetik = teksKotak(t.kotak);
        testing::ketikTanpaPutaran(di, QStringLiteral("xy"));
        QCOMPARE(f.platform.messages.shown.size(), sebelum); // nothing told before the keys
        if (adaTeks(t.kotak))
            QCOMPARE(teksKotak(t.kotak), sebelumKetik + QStringLiteral("xy"));
        QCOMPARE(testing::pesanSibuk(tahan, f.platform.messages, sebelum, testing::Sibuk::Tulis), QString());
        if (adaTeks(t.kotak))
            QCOMPARE(teksKotak(t.kotak), sebelumKetik + QStringLiteral("xy"));
        tahan.lepas();
    }

    // The same presses on a server that another program holds whole (FLUSH TABLES WITH READ
    // LOCK, as a practice's nightly backup agent does: every write waits, reads go on): each
    // waits the connection's wait for a lock once, never the server's own time (a day), and
    // tells it once, as the held file is told (a counter it draws from in the counter's own
    // words), never as a command that could not run; nothing is written, and the window shows
    // what it showed before.
    void everyWriteWaitsOnceForAHeldServer_data() { everyWriteTellsAHeldFileAsBusy_data(); }
    void everyWriteWaitsOnceForAHeldServer() { testing::tekanPadaServerDitahan(server_, false); }
};

QTEST_MAIN(TestGagalTulis)
#include "test_gagaltulis.moc"
