// Visit saves on the server back-end while its server stops and starts again. The test
// runs its own throw-away server (the shared one serves other test programs at the same
// time); it is skipped where no test server can be started.

#include "core/connection.h"
#include "core/globals.h"
#include "core/mariadbdatabase.h"
#include "core/mysql_backend.h"
#include "core/schema.h"
#include "platform/doubles.h"
#include "support/serversementara.h"
#include "visits/cctransaksi_simpan.h"
#include "visits/pemilihpasien.h"

#include <QLineEdit>
#include <QProcessEnvironment>
#include <QSet>
#include <QTest>

using namespace kliniva;

namespace {

visits::DataKunjungan kunjungan(const QString& pasien)
{
    visits::DataKunjungan d;
    d.pasienKode = pasien;
    d.pasienNama = QStringLiteral("Pasien ") + pasien;
    d.anamnesa = QStringLiteral("Demam");
    d.fisikKode = QStringLiteral("PF01");
    d.fisikNama = QStringLiteral("Tensi");
    d.fisikBiaya = QStringLiteral("10000");
    d.diagnosisKode = QStringLiteral("D01");
    d.diagnosisNama = QStringLiteral("Flu");
    d.diagnosisBiaya = QStringLiteral("20000");
    d.tindakanKode = QStringLiteral("T01");
    d.tindakanNama = QStringLiteral("Suntik");
    d.tindakanBiaya = QStringLiteral("30000");
    d.totalBiaya = QStringLiteral("60000");
    return d;
}

int hitung(const QString& tabel)
{
    return core::Koneksi().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabel).toInt();
}

} // namespace

class TestServerRestart : public QObject {
    Q_OBJECT

private slots:
    void savesGoOnAfterTheServerComesBack()
    {
        if (!QProcessEnvironment::systemEnvironment().contains(QStringLiteral("KLINIVA_TEST_MARIADB_HOST")))
            QSKIP("no MariaDB test server here (scripts/mariadb-test-server.sh)");
        testing::ServerSementara server;
        QString galat;
        QVERIFY2(server.mulai(&galat), qPrintable(galat));

        platform::testing::ScopedPlatform platform;
        core::identitas.JenisDatabase = QStringLiteral("mysql");
        const core::ServerLogin login = server.login();
        core::ServerMySQL = login.host;
        core::PortMySQL = QString::number(login.port);
        core::UserMySQL = login.user;
        core::PasswordMySQL = login.password;
        // A database of the test's own name, never the program's.
        core::NamaDatabaseMySQL = QStringLiteral("kliniva_uji_%1_restart").arg(QCoreApplication::applicationPid());
        core::BukaKoneksiServer();
        core::BuatDatabase();
        core::BukaKoneksi();
        core::buatTabelMySQLPada(core::Koneksi());
        core::buatTabelPada(core::Koneksi());
        core::buatKolomPada(core::Koneksi());
        const QDate hari(2026, 12, 14);

        QStringList faktur;
        visits::HasilSimpan h = visits::simpanKunjungan(kunjungan(QStringLiteral("P1")), hari);
        QVERIFY2(h.ok, qPrintable(h.kesalahan));
        faktur << h.faktur;

        // The server restarts while the desk is idle: the next save simply works.
        QVERIFY(server.henti());
        QVERIFY(server.lanjut());
        h = visits::simpanKunjungan(kunjungan(QStringLiteral("P2")), hari);
        QVERIFY2(h.ok, qPrintable(h.kesalahan));
        faktur << h.faktur;

        // While the server is down a save says so in Indonesian and writes nothing, and
        // the patient picker says why its list is empty.
        QVERIFY(server.henti());
        h = visits::simpanKunjungan(kunjungan(QStringLiteral("P3")), hari);
        QVERIFY(!h.ok);
        QCOMPARE(h.kesalahan, QStringLiteral("Server database tidak dapat dihubungi."));
        QLineEdit kotak;
        auto* pemilih = new visits::PemilihPasien(&kotak, QStringLiteral("CcTransaksiPasien"));
        QCOMPARE(pemilih->model()->rowCount(), 0);
        QVERIFY(platform.messages.lastText().startsWith(
            QLatin1String("Data tidak dapat dibaca.\r\n\r\n"
                          "Server database tidak dapat dihubungi.\r\n")));
        delete pemilih;

        // Back again: the next save connects anew and is stored once, with its cash-book row.
        QVERIFY(server.lanjut());
        h = visits::simpanKunjungan(kunjungan(QStringLiteral("P4")), hari);
        QVERIFY2(h.ok, qPrintable(h.kesalahan));
        faktur << h.faktur;

        QCOMPARE(hitung(QStringLiteral("TRANSAKSILAYANAN")), 3);
        QCOMPARE(hitung(QStringLiteral("KAS")), 3);
        QCOMPARE(QSet<QString>(faktur.begin(), faktur.end()).size(), 3);
        QCOMPARE(core::Koneksi()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM TRANSAKSILAYANAN WHERE PasienKode = 'P3'"))
                     .toInt(),
                 0);
        for (const QString& f : faktur)
            QCOMPARE(core::Koneksi().scalar(QStringLiteral("SELECT COUNT(*) FROM KAS WHERE Faktur = ?"), {f}).toInt(), 1);

        core::gantiKoneksi(nullptr);
        core::KoneksiServer().close();
        core::identitas = core::identitasBuild();
    }
};

QTEST_MAIN(TestServerRestart)
#include "test_serverrestart.moc"
