#include "support/testdb.h"

#include "core/globals.h"
#include "core/mariadbdatabase.h"
#include "core/mysql_backend.h"
#include "core/schema.h"
#include "core/sqlcipherdatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>

#include <sys/stat.h>

namespace kliniva::testing {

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

TempServerDatabase::TempServerDatabase()
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("KLINIVA_TEST_MARIADB_HOST")))
        return;
    host_ = env.value(QStringLiteral("KLINIVA_TEST_MARIADB_HOST"));
    port_ = env.value(QStringLiteral("KLINIVA_TEST_MARIADB_PORT"), QStringLiteral("3306")).toUInt();
    user_ = env.value(QStringLiteral("KLINIVA_TEST_MARIADB_USER"), QStringLiteral("root"));
    password_ = env.value(QStringLiteral("KLINIVA_TEST_MARIADB_PASSWORD"));
    const QString nama = QStringLiteral("kliniva_uji_%1").arg(QCoreApplication::applicationPid());
    core::MariaDbDatabase admin;
    admin.open({host_, port_, user_, password_, QString()});
    admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(nama));
    admin.execute(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").arg(nama));
    database_ = nama;
    auto db = connect();
    core::buatTabelMySQLPada(*db);
    core::buatTabelPada(*db);
    core::buatKolomPada(*db);
}

TempServerDatabase::~TempServerDatabase()
{
    if (!ok())
        return;
    try {
        core::MariaDbDatabase admin;
        admin.open({host_, port_, user_, password_, QString()});
        admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(database_));
    } catch (...) {
    }
}

std::unique_ptr<core::Database> TempServerDatabase::connect() const
{
    auto db = std::make_unique<core::MariaDbDatabase>();
    db->open({host_, port_, user_, password_, database_});
    return db;
}

PakaiServer::PakaiServer()
    : jenis_(core::identitas.JenisDatabase)
{
    core::identitas.JenisDatabase = QStringLiteral("mysql");
}

PakaiServer::~PakaiServer()
{
    core::identitas.JenisDatabase = jenis_;
}

QString rencanaQuery(core::Database& db, const QString& sql, const QVariantList& params)
{
    QStringList langkah;
    db.forEach(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params, [&](const QVariantList& r) {
        langkah << r.value(3).toString();
        return true;
    });
    return langkah.join(QStringLiteral("; "));
}

void hapusIndeks(core::Database& db)
{
    for (const core::IndeksTambahan& i : core::indeksTambahan()) {
        if (db.backend() == core::Backend::MariaDB)
            db.execute(QStringLiteral("DROP INDEX IF EXISTS %1 ON %2").arg(QLatin1String(i.nama), QLatin1String(i.tabel)));
        else
            db.execute(QStringLiteral("DROP INDEX IF EXISTS %1").arg(QLatin1String(i.nama)));
    }
}

int fileMode(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 0777);
}

} // namespace kliniva::testing
