#pragma once
// The server back-end, selected by the identity value JenisDatabase "mysql": the server
// settings, the start, the connections to the server and to its database, and the
// server's own tables.

#include "core/database.h"

#include <QString>
#include <functional>
#include <vector>

namespace kliniva::core {

// Server values of the running program.
inline QString ServerMySQL;
inline QString PortMySQL;
inline QString UserMySQL;
inline QString PasswordMySQL;
inline QString NamaDatabaseMySQL;

// The name of the program's database on the server: "NamaDatabase", for every practice.
// Tests name a throw-away database of their own here, so that no test ever opens, fills or
// drops the program's; empty restores the program's name.
QString namaDatabaseServer();
void setNamaDatabaseServer(const QString& nama);

// The connection to the server without a database (used to create the database).
Database& KoneksiServer();

// MulaiMySQL: BacaPengaturanServer, then SiapkanMySQL.
void MulaiMySQL();

// The server values from the per-user settings file (defaults when missing), the
// password from the desktop's secret store, and the database name (namaDatabaseServer()).
// `selesai` runs once the password is known (at once with a test double; later with the
// desktop's store). Without a store, the password kept in the settings file is used.
void BacaPengaturanServer(std::function<void()> selesai = {});
// Server, port and user into the per-user settings file, readable by its owner only; the
// password into the desktop's secret store, or, where no store runs, into that file (the
// operator is told so once). False when the file could not be written.
bool SimpanPengaturanServer();
// The notice that the password is kept in the settings file.
QString pesanPasswordDiFile();
// The per-user settings file of the server values.
QString fileServerSettings();

enum class HasilSiapkan {
    Siap,                // connected, database and tables in place, sign-in shown
    ServerTakTerjangkau, // the server could not be reached: the server dialog is shown
    ServerMenolak,       // a server answered but refused the user, password or a session setting: the dialog, with why
    DatabaseTakTerbuka,  // the server answered but the database cannot be used: the server dialog is shown
    SkemaGagal,          // the tables or columns cannot be made, or the database or tables are held only in
                         // another spelling: the server dialog is shown with why
};

// Connects, creates the database, opens Koneksi, creates the tables and columns and shows
// the sign-in; or shows the server dialog again. `beriPesan` adds a message that says why
// (the dialog's "Ok"); at the start an unreachable server shows only the dialog. A server
// that answered and refused the sign-in or a session setting, a database that does not
// open, or one whose tables cannot be made, is told over the dialog always.
HasilSiapkan SiapkanMySQL(bool beriPesan = false);

// Opens KoneksiServer; throws DatabaseError when the server cannot be reached.
void BukaKoneksiServer();
// Creates the database NamaDatabaseMySQL when it is missing; failures are ignored (the
// database then does not open), but for a wait for another connection's lock, at most
// kTungguKunciSkema, that ran out: thrown (SkemaTakDibuat::databaseTakDibuat, Busy). On a
// server that tells the case of names apart and holds the database only in another
// spelling, or its tables in another (periksaEjaanServer), nothing is made: that is thrown
// (EjaanLain, core/schema.h).
void BuatDatabase();
// Opens Koneksi on the database; never reports a failure (Koneksi is then unopened).
// A live, healthy connection with the same values is kept.
void BukaKoneksiMySQL();

// The server's own tables, each with its one key column.
struct TabelMySQL {
    QString table;
    QString key;
    // A window or the maintenance dialog reads it; otherwise no statement of the program
    // uses it, and a start goes on without it.
    bool dipakai = true;
};
const std::vector<TabelMySQL>& tabelMySQL();
// The create statement of one of them.
QString perintahTabelMySQL(const TabelMySQL& t);
// Creates those of the 16 tables that the server does not list, on Koneksi; the first one
// that a window reads and that cannot be made is thrown (SkemaTakDibuat).
void BuatTabelMySQL();
void buatTabelMySQLPada(Database& db);
// The leading part of a cash-book key on the server, as an expression of the server's: the
// moment it is evaluated, UTC, to the microsecond ("yyyyMMddHHmmssffffff"). The column's
// default and the keys the program gives share it, so old and new rows keep one order.
QString saatKunciKas();

// The columns of the lending layout's tables that the back-office windows read and the
// book import writes; the server schema step adds them (the tables' own key column
// stands for "Kode").
struct KolomPinjam {
    QString table;
    QString column;
    ColumnType type;
};
const std::vector<KolomPinjam>& kolomPinjam();
// The column names of one of those tables, in order.
QStringList kolomPinjam(const QString& table);
// Adds the missing ones on Koneksi, leaving every existing column as it is; the first
// statement that fails is thrown (SkemaTakDibuat).
void BuatKolomMySQL();
void buatKolomMySQLPada(Database& db);

// Every table and column of the program on a new server database `db`, as the server
// back-end makes them: its own tables, the practice's tables, then the columns of both.
void buatSkemaServerPada(Database& db);

// The texts of the server dialog's notices.
QString pesanServerTakTerjangkau();
// A server that answered and refused the connection, with its reason (e.message()).
QString pesanServerMenolak(const DatabaseError& e);
QString pesanPortSalah();
QString pesanDatabaseTakTerbuka();
QString judulKoneksiGagal();

} // namespace kliniva::core
