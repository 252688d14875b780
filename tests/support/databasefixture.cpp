/*
 * Points the program's global connection at a throw-away database, either the embedded SQLCipher
 * file or a temporary MariaDB database, and clears the globals again on destruction. Tests then
 * drive the stores through core::Koneksi() and check results with sql(), nilai() and hitung(). On
 * the file, rusakkan() overwrites tables' root pages and pulihkan() writes them back. On the
 * server, serverPergi() moves the connection to a refused port and serverKembali() returns it.
 * kolomUjung() and barisUjung() let one data-driven test run on both back-ends.
 */
#include "support/databasefixture.h"

#include "core/connection.h"
#include "core/globals.h"
#include "core/mariadbdatabase.h"
#include "core/sqlcipherdatabase.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kliniva::testing {

DatabaseFixture::DatabaseFixture(bool schema)
    : DatabaseFixture(Ujung::Berkas, schema)
{
}

DatabaseFixture::DatabaseFixture(Ujung ujung, bool schema)
    : ujung_(ujung)
    , jenisSemula_(core::identitas.JenisDatabase)
{
    // Globals from an earlier test are cleared here, and cleared again in the destructor.
    core::NamaUser.clear();
    core::ModeAutoKode.clear();
    platform::setPrinter(&printer);
    platform::setSpreadsheetOpener(&opener);
    if (ujung == Ujung::Server) {
        server = std::make_unique<TempServerDatabase>(schema);
        // siap_ stays false when no server could be made; callers check siap() and skip.
        if (!server->ok())
            return;
        // The program's server values name the throw-away database, so that opening the
        // connection again (as the program does after a lost connection) comes back to it.
        nilaiServer_ = std::make_unique<NilaiServer>(server->login());
        core::identitas.JenisDatabase = QStringLiteral("mysql");
        core::gantiKoneksi(server->connect());
        siap_ = true;
        return;
    }
    if (schema)
        db.createSchema();
    // The throw-away database is the embedded file.
    core::identitas.JenisDatabase = QStringLiteral("access");
    // The path is set before BukaKoneksi(), which opens the file it names.
    core::LokasiDatabase = db.path();
    core::BukaKoneksi();
    siap_ = true;
}

DatabaseFixture::~DatabaseFixture()
{
    platform::setPrinter(nullptr);
    platform::setSpreadsheetOpener(nullptr);
    core::NamaUser.clear();
    core::ModeAutoKode.clear();
    core::TutupKoneksi();
    core::LokasiDatabase.clear();
    nilaiPergi_.reset();
    tutupPortPergi();
    if (server) {
        // Closes the connection before its database is dropped.
        core::gantiKoneksi(nullptr);
        core::identitas.JenisDatabase = jenisSemula_;
        nilaiServer_.reset();
    }
}

std::unique_ptr<core::Database> DatabaseFixture::sambunganLain() const
{
    // Server: a fresh login. File: a second connection on the same path and password. Either way,
    // locks between it and the program's connection are real.
    if (server)
        return server->connect();
    auto lain = std::make_unique<core::SqlCipherDatabase>();
    lain->open(db.path(), db.password());
    return lain;
}

void DatabaseFixture::tungguKunciSebentar(core::Database& sambungan)
{
    // With a 1 s row-lock wait on MariaDB or a 1000 ms busy timeout on the file, a held lock fails
    // the statement quickly instead of stalling the test.
    if (sambungan.backend() == core::Backend::MariaDB)
        sambungan.execute(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
    else
        sambungan.execute(QStringLiteral("PRAGMA busy_timeout = 1000"));
}

void kolomUjung()
{
    QTest::addColumn<Ujung>("ujung");
}

QTestData& barisUjung(Ujung ujung, const char* judul)
{
    // For example, Server with "plain" names the row "server: plain".
    const QByteArray nama = (ujung == Ujung::Server ? QByteArray("server: ") : QByteArray("berkas: ")) + judul;
    return QTest::newRow(nama.constData()) << ujung;
}

void barisUjung()
{
    kolomUjung();
    QTest::newRow("berkas") << Ujung::Berkas;
    QTest::newRow("server") << Ujung::Server;
}

void DatabaseFixture::sql(const QString& statement, const QVariantList& params)
{
    core::Koneksi().execute(statement, params);
}

QVariant DatabaseFixture::nilai(const QString& statement, const QVariantList& params)
{
    return core::Koneksi().scalar(statement, params);
}

qint64 DatabaseFixture::hitung(const QString& tabel)
{
    // The table name is pasted into the text because a table name cannot be a bound parameter.
    return nilai(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabel)).toLongLong();
}

void DatabaseFixture::rusakkan(std::initializer_list<const char*> tabel)
{
    QVERIFY(ujung_ == Ujung::Berkas);
    const qint64 halaman = nilai(QStringLiteral("PRAGMA page_size")).toLongLong();
    QList<qint64> akar;
    for (const char* t : tabel)
        akar << nilai(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ?"),
                      {QString::fromLatin1(t)})
                    .toLongLong();
    // The raw writes happen while the program's connection is closed, and the connection is opened
    // again afterwards.
    core::TutupKoneksi();
    QFile f(db.path());
    QVERIFY(f.open(QIODevice::ReadWrite));
    for (const qint64 a : std::as_const(akar)) {
        // Page 1 carries the schema table, so only pages after it may be damaged.
        QVERIFY(a > 1);
        // Root pages count from 1. With 4096-byte pages, root 3 starts at byte (3-1)*4096 = 8192.
        QVERIFY(f.seek((a - 1) * halaman));
        halamanAsli_.emplace_back((a - 1) * halaman, f.read(halaman));
        QVERIFY(f.seek((a - 1) * halaman));
        QByteArray sampah(int(halaman), '\0');
        // A fixed byte pattern, the same on every run.
        for (int i = 0; i < sampah.size(); ++i)
            sampah[i] = char((i * 131 + 7) % 251);
        QCOMPARE(f.write(sampah), qint64(sampah.size()));
    }
    f.close();
    core::BukaKoneksi();
}

void DatabaseFixture::pulihkan()
{
    QVERIFY(ujung_ == Ujung::Berkas);
    core::TutupKoneksi();
    QFile f(db.path());
    QVERIFY(f.open(QIODevice::ReadWrite));
    // The pages overwritten first are written back last: a page damaged twice gets its first
    // content.
    for (auto it = halamanAsli_.rbegin(); it != halamanAsli_.rend(); ++it) {
        QVERIFY(f.seek(it->first));
        QCOMPARE(f.write(it->second), qint64(it->second.size()));
    }
    halamanAsli_.clear();
    f.close();
    core::BukaKoneksi();
}

void DatabaseFixture::serverPergi()
{
    QVERIFY(server);
    // A port that a socket of this test holds without listening: a connect there is refused
    // at once, as on a host whose server is halted, and no other program takes the port.
    tutupPortPergi();
    portPergi_ = ::socket(AF_INET, SOCK_STREAM, 0);
    QVERIFY(portPergi_ >= 0);
    sockaddr_in alamat{};
    alamat.sin_family = AF_INET;
    alamat.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The address is zero-filled, so port 0 is bound and the system picks a free port. getsockname
    // then reads which port it was.
    QVERIFY(::bind(portPergi_, reinterpret_cast<const sockaddr*>(&alamat), sizeof alamat) == 0);
    socklen_t panjang = sizeof alamat;
    QVERIFY(::getsockname(portPergi_, reinterpret_cast<sockaddr*>(&alamat), &panjang) == 0);
    core::ServerLogin pergi = server->login();
    pergi.host = QStringLiteral("127.0.0.1");
    pergi.port = ntohs(alamat.sin_port);
    // The program's server values also name the dead port, so a reconnect after a lost connection
    // lands there too.
    nilaiPergi_ = std::make_unique<NilaiServer>(pergi);
    auto sambungan = std::make_unique<core::MariaDbDatabase>();
    try {
        sambungan->open(pergi);
    } catch (const core::DatabaseError&) {
        // Unopened, it keeps the login, and each statement tries to connect again.
    }
    core::gantiKoneksi(std::move(sambungan));
}

void DatabaseFixture::serverKembali()
{
    QVERIFY(server);
    nilaiPergi_.reset();
    tutupPortPergi();
    core::gantiKoneksi(server->connect());
}

void DatabaseFixture::tutupPortPergi()
{
    // -1 marks that no port is held, so a second call, or a call with no port held, does nothing.
    if (portPergi_ >= 0)
        ::close(portPergi_);
    portPergi_ = -1;
}

QStringList DatabaseFixture::pesan() const
{
    QStringList out;
    for (const auto& m : platform.messages.shown)
        out << m.text;
    return out;
}

void prosesAcara()
{
    // Several rounds let objects scheduled for deletion while earlier events ran be deleted as
    // well.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

} // namespace kliniva::testing
