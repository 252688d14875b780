/*
 * Starts and drives a private MariaDB server through ServerSementara for tests that need exact
 * table and database spellings. siap starts it once and must succeed before the other calls, and
 * aturUlang restarts it over the same data. Each call that touches data opens its own admin
 * connection from login(), with no default database, so no session state carries over between
 * calls. Names enter statements through quotedName, and persis wraps a whole statement in EXECUTE
 * IMMEDIATE.
 */
#include "serverejaan.h"

#include "core/mysql_backend.h"
#include "support/testdb.h"

#include <algorithm>

namespace kliniva::testing {

namespace {

QString pengenal(const QString& nama)
{
    return core::MariaDbDatabase::quotedName(nama);
}

} // namespace

ServerEjaan::ServerEjaan(int lowerCaseTableNames)
    : lowerCaseTableNames_(lowerCaseTableNames)
{
}

// The start is tried only once. Its reason is kept in alasan_, so later calls give the same answer
// without retrying; an empty reason means the server is ready.
bool ServerEjaan::siap(QString* alasan)
{
    if (!dicoba_) {
        dicoba_ = true;
        QString galat;
        if (!serverUji())
            alasan_ = QStringLiteral(TANPA_SERVER_UJI);
        else if (!server_.mulai(&galat, {QStringLiteral("--lower-case-table-names=%1").arg(lowerCaseTableNames_)}))
            alasan_ = QStringLiteral("no server of the test's own: ") + galat;
    }
    if (alasan)
        *alasan = alasan_;
    return alasan_.isEmpty();
}

QString ServerEjaan::keDiskKecil()
{
    return server_.keDiskKecil({QStringLiteral("--lower-case-table-names=%1").arg(lowerCaseTableNames_)});
}

// nullopt leaves the option list empty. lanjutDengan runs only if henti succeeded.
bool ServerEjaan::aturUlang(std::optional<int> lowerCaseTableNames)
{
    QStringList opsi;
    if (lowerCaseTableNames)
        opsi << QStringLiteral("--lower-case-table-names=%1").arg(*lowerCaseTableNames);
    return server_.henti() && server_.lanjutDengan(opsi);
}

void ServerEjaan::persis(const QString& sql)
{
    // Quoted text reaches the server as it is written.
    QString teks = sql;
    // Doubling each quote lets the whole statement sit in one string literal: VALUES ('a') is sent
    // as EXECUTE IMMEDIATE '... VALUES (''a'')'.
    teks.replace(QLatin1Char('\''), QStringLiteral("''"));
    core::MariaDbDatabase admin;
    admin.open(login());
    admin.execute(QStringLiteral("EXECUTE IMMEDIATE '%1'").arg(teks));
}

void ServerEjaan::buatDatabase(const QString& nama, const QStringList& kecil)
{
    // The database is dropped first so each run starts from nothing. The admin connection is
    // scoped to the CREATE alone.
    hapus(nama);
    {
        core::MariaDbDatabase admin;
        admin.open(login());
        admin.execute(
            QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").arg(pengenal(nama)));
    }
    core::ServerLogin l = login();
    l.database = nama;
    core::MariaDbDatabase db;
    db.open(l);
    core::buatSkemaServerPada(db);
    db.execute(QStringLiteral("INSERT INTO MASTERUSER (Nama, Password) VALUES ('dokter', 'x')"));
    db.execute(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama) VALUES ('P1', 'Ani')"));
    // Rows go in before the renames, so they move with their tables. Only names with capitals are
    // renamed, matched case-insensitively: kecil {"masteruser"} renames MASTERUSER to masteruser
    // and leaves MASTERPASIEN as it is.
    for (const QString& t : tabel(nama))
        if (t != t.toLower() && (kecil.contains(QStringLiteral("*")) || kecil.contains(t, Qt::CaseInsensitive)))
            ganti(nama, t, t.toLower());
}

void ServerEjaan::ganti(const QString& database, const QString& dari, const QString& ke, const QString& keDatabase)
{
    persis(QStringLiteral("RENAME TABLE %1.%2 TO %3.%4")
               .arg(pengenal(database), pengenal(dari), pengenal(keDatabase.isEmpty() ? database : keDatabase),
                    pengenal(ke)));
}

void ServerEjaan::salinKosong(const QString& database, const QString& dari, const QString& ke, const QString& keDatabase)
{
    persis(QStringLiteral("CREATE TABLE %1.%2 LIKE %3.%4")
               .arg(pengenal(keDatabase.isEmpty() ? database : keDatabase), pengenal(ke), pengenal(database),
                    pengenal(dari)));
}

QStringList ServerEjaan::tabel(const QString& database)
{
    return nama(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = ?"), database);
}

QStringList ServerEjaan::database(const QString& nama)
{
    // this-> is needed because the parameter nama hides the member function. LOWER on both sides
    // finds the database in any spelling.
    return this->nama(
        QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE LOWER(SCHEMA_NAME) = LOWER(?)"), nama);
}

QStringList ServerEjaan::nama(const QString& sql, const QString& nilai)
{
    core::MariaDbDatabase admin;
    admin.open(login());
    QStringList out;
    admin.forEach(sql, {nilai}, [&](const QVariantList& r) {
        out << r.value(0).toString();
        return true;
    });
    // The list is sorted so the result does not depend on the server's row order.
    std::sort(out.begin(), out.end());
    return out;
}

void ServerEjaan::hapus(const QString& database)
{
    core::MariaDbDatabase admin;
    admin.open(login());
    admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(pengenal(database)));
}

} // namespace kliniva::testing
