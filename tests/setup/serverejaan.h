#pragma once
// A private throw-away server with lower_case_table_names set, holding the program's
// database with its database and table names in the spellings a test gives: as a practice
// finds it after a dump made on a server that keeps names in lower case (Windows' default)
// is restored on one that tells case apart (Linux' default). The shared test server is never
// set otherwise.

#include "core/mariadbdatabase.h"
#include "support/serversementara.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kliniva::testing {

class ServerEjaan {
public:
    // `lowerCaseTableNames`: the server's setting, 0 or 1.
    explicit ServerEjaan(int lowerCaseTableNames);

    // Started at the first call, where the environment names a test server (servers run
    // here); false with why in `alasan` otherwise, for the test's skip.
    bool siap(QString* alasan);
    // The login of the test user, without a database.
    core::ServerLogin login() const { return server_.login(); }
    // Its data moved onto a small disk of its own, which can be filled and emptied
    // (ServerSementara::keDiskKecil); empty when it runs there, otherwise why not.
    QString keDiskKecil();
    bool penuhkan() { return server_.penuhkan(); }
    void kosongkan() { server_.kosongkan(); }
    // The server stopped and started again over the data it holds, with lower_case_table_names
    // set to `lowerCaseTableNames`, or without that setting (nullopt: the server's own
    // default, 0 on Linux), as its administrator changes its configuration file and restarts
    // it. MariaDB starts so whatever the setting its data folder was made with.
    bool aturUlang(std::optional<int> lowerCaseTableNames);

    // The program's database made anew under the name `nama` with every table, column,
    // index and key the server back-end makes, an operator ("dokter") and a patient ("P1",
    // "Ani") in it; then each table named in `kecil` ("*": every table) renamed to its name
    // in lower case.
    void buatDatabase(const QString& nama, const QStringList& kecil);
    // Renames table `dari` of database `database` to `ke` in database `keDatabase` (empty:
    // the same), spelled exactly so: the program's connections send a known table name only
    // in its one spelling.
    void ganti(const QString& database, const QString& dari, const QString& ke, const QString& keDatabase = {});
    // Makes table `ke` of database `keDatabase` (empty: the same) empty, as table `dari` of
    // `database` is made, both spelled exactly so: the program's empty table of a first start
    // beside the one a restore made.
    void salinKosong(const QString& database, const QString& dari, const QString& ke, const QString& keDatabase = {});
    // Runs `sql` as it is: a statement the program's connection would send with its known
    // table names in their one spelling.
    void persis(const QString& sql);
    // The tables of `database` as the server stores their names, in order of name.
    QStringList tabel(const QString& database);
    // The databases whose names are `nama` in any spelling, as the server stores them.
    QStringList database(const QString& nama);
    void hapus(const QString& database);

private:
    // The names the server gives for `sql` with the one value `nilai`, in order of name.
    QStringList nama(const QString& sql, const QString& nilai);

    int lowerCaseTableNames_;
    ServerSementara server_;
    bool dicoba_ = false;
    QString alasan_;
};

} // namespace kliniva::testing
