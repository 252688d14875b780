// A server that writes its messages in another language than English (lc_messages): a value
// too long for its column is still told as too long, the form's field named, as on any
// server. The server is one of this program's own, set so at its start; the shared test
// server is never set otherwise.

#include "core/connection.h"
#include "fixture.h"
#include "patients/aapasien.h"
#include "patients/aapasieninput.h"
#include "support/serverbacaterkomit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include <memory>

using namespace kliniva;
using namespace kliniva::patients;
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
        AaPasien daftar;
        daftar.tambah();
        QPointer<AaPasienInput> d = daftar.dialogInput();
        QVERIFY(d);
        d->TxtKode->setText("P9");
        d->TxtNama->setText("Ani");
        // 250 characters in the box, 251 stored: its line break is written as CR LF.
        d->TxtAlergi->setPlainText(QString(248, QLatin1Char('a')) + QStringLiteral("\nb"));
        d->simpanTambah();
        QCOMPARE(f.pesan(), QStringList{QStringLiteral("Data gagal disimpan!\nIsian \"Alergi\" terlalu panjang untuk "
                                                       "kolomnya di database ini.")});
        QVERIFY(d && d->isVisible());
        QCOMPARE(f.nilai("SELECT COUNT(*) FROM MASTERPASIEN WHERE Kode = 'P9'").toInt(), 0);
        d->close();
    }
};

QTEST_MAIN(TestBahasaServer)
#include "test_bahasaserver.moc"
