// A server that writes its messages in another language than English (lc_messages): a value
// too long for its column is still told as too long, the form's field named, as on any
// server. The server is one of this program's own, set so at its start; the shared test
// server is never set otherwise.

#include "fixture.h"
#include "support/serverbacaterkomit.h"

#include <QTest>

#include <memory>

using namespace kliniva;
using testing::PasienFixture;

class TestBahasaServer : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::ServerBacaTerkomit> server_;

private slots:
    void initTestCase()
    {
        server_ = std::make_unique<testing::ServerBacaTerkomit>(QStringList{QStringLiteral("--lc-messages=de_DE")});
        server_->jadikanServerUji();
    }
    void cleanupTestCase() { server_.reset(); }

    void terlaluPanjangMenyebutIsian()
    {
        if (!server_->ok())
            QSKIP(qPrintable(server_->alasan()));
        PasienFixture f(testing::Ujung::Server);
        QVERIFY(f.siap());
        QCOMPARE(f.nilai("SELECT @@GLOBAL.lc_messages").toString(), QStringLiteral("de_DE"));
        f.alergiTerlaluPanjang();
    }
};

QTEST_MAIN(TestBahasaServer)
#include "test_bahasaserver.moc"
