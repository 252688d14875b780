/*
 * Sets up throw-away databases for tests: an encrypted file in a temporary folder, or a database
 * on the MariaDB test server named by the environment. Server databases copy their tables, one by
 * one, from a schema database that the server back-end's own steps build once per process; that
 * one is dropped when the application object is destroyed. Further helpers read query plans, drop
 * indexes, open files with the engine directly, write photos of a set size and make paths
 * read-only for a while.
 */
#include "support/testdb.h"

#include "support/processguard.h"

#include "core/globals.h"
#include "core/mariadbdatabase.h"
#include "core/mysql_backend.h"
#include "core/schema.h"
#include "core/sqlcipherdatabase.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

// Must come before sqlite3.h so that the header declares sqlite3_key.
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kliniva::testing {

// dir_ is declared before path_, so the temporary folder already exists when the path is built in
// it.
TempDatabase::TempDatabase(const QString& password)
    : password_(password)
{
    path_ = dir_.filePath(QStringLiteral("klinik.mdb"));
    core::SqlCipherDatabase::create(path_, password_);
}

void TempDatabase::createSchema()
{
    core::SqlCipherDatabase db;
    db.open(path_, password_);
    core::buatTabelPada(db);
    core::buatKolomPada(db);
}

// Only the host variable decides whether a server is named; the rest fall back to port 3306, user
// root and an empty password.
std::optional<core::ServerLogin> serverUji()
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("KLINIVA_TEST_MARIADB_HOST")))
        return std::nullopt;
    core::ServerLogin l;
    l.host = env.value(QStringLiteral("KLINIVA_TEST_MARIADB_HOST"));
    l.port = env.value(QStringLiteral("KLINIVA_TEST_MARIADB_PORT"), QStringLiteral("3306")).toUInt();
    l.user = env.value(QStringLiteral("KLINIVA_TEST_MARIADB_USER"), QStringLiteral("root"));
    l.password = env.value(QStringLiteral("KLINIVA_TEST_MARIADB_PASSWORD"));
    return l;
}

namespace {

// The program's tables are made once per test program, by the server back-end's own steps,
// in a database of their own; each throw-away database copies them table by table, which
// is far quicker than running the steps (hundreds of statements that change the schema).
struct SkemaServer {
    core::ServerLogin server;
    QString nama;
};

SkemaServer& skemaServer()
{
    static SkemaServer skema;
    return skema;
}

} // namespace

// Does nothing once the name is cleared, so the post routine that follows an explicit call does no
// harm; a failed drop only warns, and the name is cleared either way.
void hapusSkemaServerUji()
{
    SkemaServer& skema = skemaServer();
    if (skema.nama.isEmpty())
        return;
    try {
        core::MariaDbDatabase admin;
        admin.open(skema.server);
        admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(skema.nama));
    } catch (const core::DatabaseError& e) {
        qWarning("database %s left on the test server: %s", qPrintable(skema.nama), qPrintable(e.message()));
    }
    skema.nama.clear();
}

namespace {

// Process 4321 asking for "db" twice gets kliniva_uji_4321_db_0, then kliniva_uji_4321_db_1: the
// process id keeps programs running side by side apart, and the atomic counter keeps names within
// one process apart.
QString namaBaru(const char* jenis)
{
    static QAtomicInt urutan;
    return QStringLiteral("kliniva_uji_%1_%2_%3")
        .arg(QCoreApplication::applicationPid())
        .arg(QLatin1String(jenis))
        .arg(urutan.fetchAndAddRelaxed(1));
}

void buatDatabase(core::Database& admin, const QString& nama)
{
    // Dropping first keeps CREATE from failing on a leftover of the same name.
    admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(nama));
    admin.execute(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").arg(nama));
}

// The database holding the program's tables as the server back-end makes them.
QString skemaDi(core::Database& admin, const core::ServerLogin& server)
{
    SkemaServer& skema = skemaServer();
    if (!skema.nama.isEmpty())
        return skema.nama;
    const QString nama = namaBaru("skema");
    buatDatabase(admin, nama);
    // The name and the post routine are recorded before the tables are built, so a database whose
    // build throws is still dropped when the application ends.
    skema.server = server;
    skema.nama = nama;
    qAddPostRoutine(hapusSkemaServerUji);
    core::ServerLogin l = server;
    l.database = nama;
    core::MariaDbDatabase db;
    db.open(l);
    core::buatSkemaServerPada(db);
    return nama;
}

} // namespace

// Without a server, database_ stays empty: ok() is false and the destructor does nothing.
TempServerDatabase::TempServerDatabase(bool schema)
{
    const std::optional<core::ServerLogin> server = serverUji();
    if (!server)
        return;
    server_ = *server;
    core::MariaDbDatabase admin;
    admin.open(server_);
    const QString nama = namaBaru("db");
    buatDatabase(admin, nama);
    database_ = nama;
    if (!schema)
        return;
    const QString skema = skemaDi(admin, server_);
    // Each table with its columns, keys, indexes and defaults.
    const core::Rows tabel = admin.query(
        QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = ?"), {skema});
    // Database names need no quoting, since namaBaru makes them of letters, digits and
    // underscores; table names get backticks.
    for (int i = 0; i < tabel.size(); ++i)
        admin.execute(QStringLiteral("CREATE TABLE %1.`%2` LIKE %3.`%2`").arg(nama, tabel.value(i, 0).toString(), skema));
}

// A failed drop only warns, since an exception leaving a destructor would end the program.
TempServerDatabase::~TempServerDatabase()
{
    if (!ok())
        return;
    try {
        core::MariaDbDatabase admin;
        admin.open(server_);
        admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(database_));
    } catch (const core::DatabaseError& e) {
        qWarning("database %s left on the test server: %s", qPrintable(database_), qPrintable(e.message()));
    }
}

core::ServerLogin TempServerDatabase::login() const
{
    core::ServerLogin l = server_;
    l.database = database_;
    return l;
}

std::unique_ptr<core::Database> TempServerDatabase::connect() const
{
    auto db = std::make_unique<core::MariaDbDatabase>();
    db->open(login());
    return db;
}

NilaiServer::NilaiServer(const QString& host, const QString& port, const QString& user, const QString& password,
                         const QString& database)
{
    core::ServerMySQL = host;
    core::PortMySQL = port;
    core::UserMySQL = user;
    core::PasswordMySQL = password;
    core::NamaDatabaseMySQL = database;
}

NilaiServer::NilaiServer(const core::ServerLogin& login)
    : NilaiServer(login.host, QString::number(login.port), login.user, login.password, login.database)
{
}

// The values are cleared, not set back to what they held before.
NilaiServer::~NilaiServer()
{
    for (QString* v : {&core::ServerMySQL, &core::PortMySQL, &core::UserMySQL, &core::PasswordMySQL,
                       &core::NamaDatabaseMySQL})
        v->clear();
}

QString rencanaQuery(core::Database& db, const QString& sql, const QVariantList& params)
{
    QStringList langkah;
    // Column 3 of SQLite's EXPLAIN QUERY PLAN rows is the detail text; returning true goes on to
    // the next row.
    db.forEach(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params, [&](const QVariantList& r) {
        langkah << r.value(3).toString();
        return true;
    });
    return langkah.join(QStringLiteral("; "));
}

void hapusIndeks(core::Database& db)
{
    for (const core::IndeksTambahan& i : core::indeksTambahan()) {
        // MariaDB wants the table in DROP INDEX and SQLite the index alone; IF EXISTS lets this
        // run where indexes are already gone.
        if (db.backend() == core::Backend::MariaDB)
            db.execute(QStringLiteral("DROP INDEX IF EXISTS %1 ON %2").arg(QLatin1String(i.nama), QLatin1String(i.tabel)));
        else
            db.execute(QStringLiteral("DROP INDEX IF EXISTS %1").arg(QLatin1String(i.nama)));
    }
}

QString engineOpenFailure(const QString& path, const QString& password)
{
    sqlite3* db = nullptr;
    // Opened without the create flag, so a missing file is an error and not a new file; each later
    // step runs only while every step before it succeeded.
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray pw = password.toUtf8();
        rc = sqlite3_key(db, pw.constData(), int(pw.size()));
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    const QString failure = rc == SQLITE_OK ? QString() : QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_close_v2(db);
    return failure;
}

QByteArray fotoBerukuran(const QString& path, qint64 ukuran, int benih)
{
    QImage g(64, 48, QImage::Format_RGB32);
    g.fill(QColor::fromHsv((benih * 47) % 360, 200, 220));
    if (!g.save(path, "JPG"))
        return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return {};
    QByteArray isi = f.readAll();
    // A 2,000-byte picture asked to be 10,000 bytes gets an 8,000-byte tail, each byte computed
    // from its index and benih.
    QByteArray ekor(qsizetype(ukuran - isi.size()), Qt::Uninitialized);
    for (qsizetype i = 0; i < ekor.size(); ++i)
        ekor[i] = char((i * 7 + benih) ^ (i >> 9));
    isi += ekor;
    f.seek(0);
    f.write(isi);
    f.close();
    return isi;
}

int fileMode(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    // An st_mode of 0100640 gives 0640.
    return int(st.st_mode & 0777);
}

namespace {

bool chattr(const QString& flag, const QString& path, QString* why = nullptr)
{
    QProcess p;
    ProcessGuard jaga(p);
    p.start(QStringLiteral("chattr"), {flag, path});
    // The call has failed when chattr runs past 10 seconds, crashes or exits non-zero; why then
    // gets its error output followed by QProcess's error text.
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (why)
            *why = QString::fromLocal8Bit(p.readAllStandardError()).trimmed() + p.errorString();
        return false;
    }
    return true;
}

// Whether this process can write the path: a file opened for writing, a folder given a file.
bool writable(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    if (QFileInfo(path).isDir()) {
        const QByteArray probe = native + "/.kliniva-tulis";
        // O_EXCL keeps an existing file from being taken over; the probe is removed again at once.
        const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        ::close(fd);
        ::unlink(probe.constData());
        return true;
    }
    const int fd = ::open(native.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace

HanyaBaca::HanyaBaca(const QString& path)
    : path_(path)
    , mode_(fileMode(path))
{
    const bool folder = QFileInfo(path).isDir();
    ::chmod(QFile::encodeName(path).constData(), folder ? 0555 : 0444);
    // chattr is tried only when the mode left the path writable and the process runs as root.
    if (writable(path) && ::geteuid() == 0) {
        QString why;
        immutable_ = chattr(QStringLiteral("+i"), path, &why);
        if (!immutable_)
            alasan_ = QStringLiteral("running as root, and chattr +i failed here (%1): modes do not stop root").arg(why);
    }
    // ok_ is decided by trying to write again; a reason from a failed chattr is kept over the
    // general one.
    ok_ = !writable(path);
    if (!ok_ && alasan_.isEmpty())
        alasan_ = QStringLiteral("%1 stays writable for this process").arg(path);
}

HanyaBaca::~HanyaBaca()
{
    // The flag comes off first, since an immutable path refuses chmod; a mode of -1 means stat
    // failed, and the mode is then left alone.
    if (immutable_)
        chattr(QStringLiteral("-i"), path_);
    if (mode_ >= 0)
        ::chmod(QFile::encodeName(path_).constData(), mode_t(mode_));
}

} // namespace kliniva::testing
