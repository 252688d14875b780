// The draws of several desks on a server whose transactions run at READ COMMITTED unless a
// session says otherwise, as many practices' servers are set. There a locking read of a
// missing row holds no gap: two desks drawing the first number of a day would both find no
// row and both count 1. The server is one of the test's own (the shared test server is
// never changed); the tests are skipped, saying why, where none can be started.

#include "core/connection.h"
#include "support/serverbacaterkomit.h"
#include "test_transaksi_fixture.h"
#include "undianserver.h"

#include <QtTest>

#include <memory>

using namespace kliniva;
using testing::Undian;

namespace {

// A desk working at the server's own default (an older program, or a tool), on a
// connection of its own: the program's connections set their own isolation.
std::unique_ptr<core::Database> mejaBacaTerkomit(const testing::DatabaseFixture& f)
{
    std::unique_ptr<core::Database> meja = f.sambunganLain();
    meja->execute(QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED"));
    return meja;
}

qlonglong idSambungan()
{
    return core::Koneksi().scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
}

// What a draw left: its number, and the one row of its counter holding that count.
void periksaHasil(testing::DatabaseFixture& f, Undian u, const testing::HasilUndian& hasil, int n)
{
    QVERIFY2(hasil.ok, qPrintable(hasil.kesalahan));
    QCOMPARE(hasil.nomor, testing::nomorUndian(u, n));
    QCOMPARE(f.hitung(testing::tabelUndian(u)), 1);
    QCOMPARE(f.nilai(QStringLiteral("SELECT Nilai FROM %1").arg(testing::tabelUndian(u))).toString(),
             testing::nilaiUndian(u, n));
    if (u == Undian::Kunjungan) {
        QCOMPARE(f.nilai(QStringLiteral("SELECT Faktur FROM TRANSAKSILAYANAN")).toString(), hasil.nomor);
        QCOMPARE(f.nilai(QStringLiteral("SELECT Faktur FROM KAS")).toString(), hasil.nomor);
    }
}

} // namespace

class TestNomorBacaTerkomit : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::ServerBacaTerkomit> server_;

    bool siap()
    {
        if (!server_->ok())
            QTest::qSkip(qPrintable(server_->alasan()), __FILE__, __LINE__);
        return server_->ok();
    }

private slots:
    void initTestCase()
    {
        server_ = std::make_unique<testing::ServerBacaTerkomit>();
        server_->jadikanServerUji();
    }
    void cleanupTestCase() { server_.reset(); }

    // The two desks of the program draw the first number of a day, or the first automatic
    // code, at the same moment: as on a server at its usual default, this desk's read holds
    // the gap of the missing row, the server undoes one of the two draws and that desk draws
    // anew; each number is handed out once, and the day or kind has one counter row.
    void hariBaruDiDuaMeja_data() { testing::barisUndian(); }
    void hariBaruDiDuaMeja()
    {
        QFETCH(Undian, undian);
        if (!siap())
            return;
        testing::TransaksiFixture f(testing::Ujung::Server);
        QVERIFY(f.siap());
        QCOMPARE(f.nilai(QStringLiteral("SELECT @@GLOBAL.tx_isolation")).toString(), QStringLiteral("READ-COMMITTED"));
        testing::duaMejaUndianPertama(f, undian);
    }

    // A desk at the server's default holds an uncommitted row of the day (of the patient
    // number's kind) while this desk draws: the draw waits for it, then counts on from it
    // when it is committed, or starts at 1 when it is given up. One row stays either way.
    void barisBelumTerkomitMejaLain_data() { testing::barisUndianDanAkhir(); }
    void barisBelumTerkomitMejaLain()
    {
        QFETCH(Undian, undian);
        QFETCH(bool, terkomit);
        if (!siap())
            return;
        testing::TransaksiFixture f(testing::Ujung::Server);
        QVERIFY(f.siap());
        const std::unique_ptr<core::Database> mejaLain = mejaBacaTerkomit(f);
        const std::unique_ptr<core::Database> pengamat = f.sambunganLain();
        const qlonglong id = idSambungan();
        mejaLain->begin();
        mejaLain->execute(testing::tambahBarisUndian(undian),
                          {testing::kunciUndian(undian), testing::nilaiUndian(undian, 1)});

        testing::UndianBerjalan meja(undian);
        const auto lepas = qScopeGuard([&] { testing::lepaskan(*mejaLain); });
        QVERIFY2(meja.tungguSampai([&] { return testing::menungguKunci(*pengamat, id); }),
                 qPrintable(QStringLiteral("this desk's draw did not wait for the other desk's new row; ")
                            + meja.keadaan()));
        if (terkomit)
            mejaLain->commit();
        else
            mejaLain->rollback();
        periksaHasil(f, undian, meja.tunggu(), terkomit ? 2 : 1);
    }

    // A desk whose session holds no gap (this desk's own session put at READ COMMITTED here,
    // as the server's default would have it) meets the other desk's new row of the day at
    // its insert: both found no row, the other desk inserted first. The counter's key makes
    // this desk's insert wait for the other desk's end; when that one commits, the key
    // refuses the second row and this desk draws anew, counting on from it; when it gives
    // up, this desk's row goes in. The other desk's insert is put between this desk's read
    // and its insert by a trigger that holds this desk's insert until the test lets it go.
    void bentrokBarisBaruDiulang_data() { testing::barisUndianDanAkhir(); }
    void bentrokBarisBaruDiulang()
    {
        QFETCH(Undian, undian);
        QFETCH(bool, terkomit);
        if (!siap())
            return;
        testing::TransaksiFixture f(testing::Ujung::Server);
        QVERIFY(f.siap());
        const QString gerbang = f.server->nama() + QStringLiteral("_gerbang");
        f.sql(QStringLiteral("CREATE TRIGGER gerbang BEFORE INSERT ON %1 FOR EACH ROW "
                             "SET @kliniva_tunggu = IF(@kliniva_gerbang = 1, GET_LOCK('%2', 60), 0), "
                             "@kliniva_lepas = IF(@kliniva_gerbang = 1, RELEASE_LOCK('%2'), 0), @kliniva_gerbang = 0")
                  .arg(testing::tabelUndian(undian), gerbang));
        const std::unique_ptr<core::Database> penjaga = f.sambunganLain();
        const std::unique_ptr<core::Database> pengamat = f.sambunganLain();
        const std::unique_ptr<core::Database> mejaLain = mejaBacaTerkomit(f);
        QCOMPARE(penjaga->scalar(QStringLiteral("SELECT GET_LOCK(?, 0)"), {gerbang}).toInt(), 1);
        f.sql(QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED"));
        f.sql(QStringLiteral("SET @kliniva_gerbang = 1"));
        const qlonglong id = idSambungan();

        testing::UndianBerjalan meja(undian);
        const auto lepas = qScopeGuard([&] {
            // The gate opens with its connection's end.
            penjaga->close();
            testing::lepaskan(*mejaLain);
        });
        // This desk has read no row and stands at its insert.
        QVERIFY2(meja.tungguSampai([&] {
            return pengamat
                       ->scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                               "WHERE ID = ? AND STATE = 'User lock'"),
                                {id})
                       .toInt()
                > 0;
        }),
                 qPrintable(QStringLiteral("this desk's draw never reached its insert; ") + meja.keadaan()));
        mejaLain->begin();
        mejaLain->execute(testing::tambahBarisUndian(undian),
                          {testing::kunciUndian(undian), testing::nilaiUndian(undian, 1)});
        QCOMPARE(penjaga->scalar(QStringLiteral("SELECT RELEASE_LOCK(?)"), {gerbang}).toInt(), 1);
        QVERIFY2(meja.tungguSampai([&] { return testing::menungguKunci(*pengamat, id); }),
                 qPrintable(QStringLiteral("this desk's insert did not wait for the other desk's row of the same day "
                                           "(the counter has no key); ")
                            + meja.keadaan()));
        if (terkomit)
            mejaLain->commit();
        else
            mejaLain->rollback();
        periksaHasil(f, undian, meja.tunggu(), terkomit ? 2 : 1);
    }

    // Four desks of the program draw while a desk at the server's default holds the day's
    // (the kind's) first row uncommitted, then commits it or gives it up
    // (empatMejaBarisDitahan, undianserver.h).
    void empatMejaBarisDitahan_data() { testing::barisUndianDanAkhir(); }
    void empatMejaBarisDitahan()
    {
        QFETCH(Undian, undian);
        QFETCH(bool, terkomit);
        if (!siap())
            return;
        testing::TransaksiFixture f(testing::Ujung::Server);
        QVERIFY(f.siap());
        const std::unique_ptr<core::Database> mejaLain = mejaBacaTerkomit(f);
        testing::empatMejaBarisDitahan(f, *mejaLain, undian, terkomit);
    }
};

UNDIAN_MAIN(TestNomorBacaTerkomit)
#include "test_nomor_bacaterkomit.moc"
