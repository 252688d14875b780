// Choosing a photograph where the server takes less than the program: a picture larger than
// the server's packet limit is refused as it is chosen, naming that limit; the file takes
// every picture the program accepts.

#include "platform/filegambar.h"
#include "test_transaksi_fixture.h"
#include "visits/cctransaksi.h"
#include "visits/cctransaksigambar.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kliniva;

class TestPilihFoto : public QObject {
    Q_OBJECT
private slots:
    void fotoDiatasBatasServer_data()
    {
        testing::kolomUjung();
        QTest::addColumn<qint64>("ukuran");
        QTest::addColumn<bool>("diterimaServer");
        QTest::addColumn<QString>("ukuranDitolak"); // the refusal's two sizes
        constexpr qint64 mb = 1024 * 1024;
        for (const testing::Ujung u : testing::semuaUjung) {
            testing::barisUjung(u, "exactly the server's limit") << 16 * mb << true << QString();
            testing::barisUjung(u, "one byte more")
                << 16 * mb + 1 << false << "(16.777.217 byte); server menerima paling besar 16.777.216 byte";
            testing::barisUjung(u, "18.6 MB") << qint64(18.6 * mb) << false
                                              << "(18,6 MB); server menerima paling besar 16,0 MB";
        }
    }
    void fotoDiatasBatasServer()
    {
        QFETCH(qint64, ukuran);
        QFETCH(bool, diterimaServer);
        QFETCH(QString, ukuranDitolak);
        FIXTURE_UJUNG(testing::TransaksiFixture, f);
        const bool diterima = diterimaServer || f.ujung() == testing::Ujung::Berkas;
        QTemporaryDir dir;
        const QByteArray kecil = testing::fotoBerukuran(dir.filePath(QStringLiteral("kecil.jpg")), 5000, 1);
        const QByteArray besar = testing::fotoBerukuran(dir.filePath(QStringLiteral("besar.jpg")), ukuran, 2);
        visits::CcTransaksi w;
        QVERIFY(w.slotFoto(2)->muatFile(dir.filePath(QStringLiteral("kecil.jpg"))));
        QCOMPARE(w.slotFoto(2)->muatFile(dir.filePath(QStringLiteral("besar.jpg"))), diterima);
        if (diterima) {
            QVERIFY(f.pesan().isEmpty());
            QCOMPARE(w.slotFoto(2)->data(), besar);
            return;
        }
        QCOMPARE(f.pesan().size(), 1);
        QCOMPARE(f.platform.messages.shown.back().title, platform::judulGalatGambar());
        QCOMPARE(f.platform.messages.shown.back().style, platform::kGayaGalatGambar);
        QVERIFY2(f.pesan().last().contains(QStringLiteral("File foto terlalu besar untuk server database ") + ukuranDitolak
                                           + QStringLiteral(" per foto (max_allowed_packet): ")),
                 qPrintable(f.pesan().last()));
        QCOMPARE(w.slotFoto(2)->data(), kecil); // the slot keeps what it had
    }
};

QTEST_MAIN(TestPilihFoto)
#include "test_pilihfoto.moc"
