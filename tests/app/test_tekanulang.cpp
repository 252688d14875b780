// Every write that a press of the operator starts, clicked as the operator clicks while
// another program holds the database (the file, or a server held whole), and pressed again
// during its wait: Enter and Space on what he pressed, its window's letter, a click; for a
// list the key that pressed it; for a write that follows a question, its asking button. What
// he typed again waits no more and tells nothing of its own, before the message or after it:
// one wait, one message, nothing written, the windows as they were.

#include "desktop/tekanan.h"
#include "penulis.h"
#include "support/serversementara.h"
#include "tulisditahan.h"

#include <QTest>


using namespace kliniva;

class TestTekanUlang : public QObject {
    Q_OBJECT

    testing::ServerTulisan server_;

private slots:
    void initTestCase()
    {
        server_.mulai();
        platform::pasangTekanan(); // what the operator presses, as the desktop notes it
    }
    void cleanupTestCase() { server_.selesai(); }

    void cleanup() { testing::tutupSemua(); }

    void aPressTypedAgainDuringItsWaitWaitsOnce_data() { testing::barisTulisan(); }
    void aPressTypedAgainDuringItsWaitWaitsOnce() { testing::tekanPadaBerkasDitahan(true); }

    // The same on a server that another program holds whole.
    void aPressTypedAgainWaitsOnceForAHeldServer_data() { testing::barisTulisan(); }
    void aPressTypedAgainWaitsOnceForAHeldServer() { testing::tekanPadaServerDitahan(server_, true); }
};

QTEST_MAIN(TestTekanUlang)
#include "test_tekanulang.moc"
