#pragma once
// The program's tables and columns, and the routines that bring a connected
// database up to them at every start.

#include "core/database.h"

#include <QStringList>

#include <QString>
#include <chrono>
#include <vector>

namespace kliniva::core {

class MariaDbDatabase;

struct CatalogueColumn {
    const char* name;
    ColumnType type;
    bool key = false;
};

// One group of column statements: the table as the group names it and its definitions.
struct CatalogueGroup {
    const char* table;
    std::vector<CatalogueColumn> columns;
};

// The 14 tables in the order they are created.
const QStringList& catalogueTables();
// The 15 column groups in order (groups 8 and 13 both name the cash-book table).
const std::vector<CatalogueGroup>& catalogueGroups();
// The columns a table ends with on a new file, in order (merged over its groups).
std::vector<CatalogueColumn> catalogueColumns(const QString& table);

// A secondary index: it speeds up the lists that select by its column, and changes no
// table, column, type or key and no row that a statement returns.
struct IndeksTambahan {
    const char* nama;
    const char* tabel;
    const char* kolom;
};
const std::vector<IndeksTambahan>& indeksTambahan();

// A counter's key: its table holds one row per day (the visit and queue numbers) or per
// kind (the automatic codes), which the draws read and write by `kolom`. The key refuses a
// second row of the same day or kind, so that two desks drawing the first number of a day
// at the same moment never both count from nothing; `hitungan` reads a row's count.
struct KunciPenghitung {
    const char* nama;
    const char* tabel;
    const char* kolom;
    qint64 (*hitungan)(const QString& nilai);
};
const std::vector<KunciPenghitung>& kunciPenghitung();

// A table or column of the program that is missing and could not be made: the failure of
// the statement that was to make it (its kind and summary), with the table and, for a
// column, the column; or the program's database itself on a server (databaseTakDibuat).
// pesanSkemaGagal (core/startup.h) names them.
class SkemaTakDibuat : public DatabaseError {
public:
    SkemaTakDibuat(const DatabaseError& sebab, const QString& tabel, const QString& kolom = {});
    // The database `database` that is missing on the server and could not be made.
    static SkemaTakDibuat databaseTakDibuat(const DatabaseError& sebab, const QString& database);
    const QString& tabel() const { return tabel_; }
    // Empty when the table itself could not be made.
    const QString& kolom() const { return kolom_; }
    // The database that could not be made; empty for a table or column.
    const QString& database() const { return database_; }

private:
    SkemaTakDibuat(const DatabaseError& sebab, const QString& detail, const QString& tabel, const QString& kolom,
                   const QString& database);
    QString tabel_;
    QString kolom_;
    QString database_;
};

// A place where a server that tells the letter case of names apart holds a table of the
// program: its database and its name as stored, and its rows, counted by reading where the
// table stands in several places (-1: not counted).
struct TempatTabel {
    QString database;
    QString tabel;
    qint64 baris = -1;
};

// A table of the program that such a server holds otherwise than the program's statements
// reach it (`nama` in the program's database, in that spelling): in another spelling of its
// name or of its database, alone or beside the one they reach. Every place where it stands.
struct TabelEjaanLain {
    QString nama;
    std::vector<TempatTabel> tempat;
};

// The program's database held only in other spellings, or tables of the program held
// otherwise than its statements reach them, on a server that tells case apart: what a server
// that stores names in lower case (Windows' default) leaves in a dump restored on one that
// does not (Linux' default) is "masterpasien" for MASTERPASIEN, beside the empty MASTERPASIEN
// of a first start that came before the restore. The program would use one of them and hide
// the other's rows: a start does not go on, and nothing is made beside them
// (pesanSkemaGagal, core/startup.h, names them and the cure).
class EjaanLain : public DatabaseError {
public:
    // `database`: the program's database as it names it; `databaseLain`: the spellings the
    // server holds it in where it holds it in none other (empty: it is there as named);
    // `tabel`: the program's tables held otherwise, each with every place where it stands;
    // `namaTerpakai`: the names of the tables (and views) the program's database holds, none
    // of which a table set aside takes (perintah).
    EjaanLain(const QString& database, const QStringList& databaseLain, std::vector<TabelEjaanLain> tabel,
              const QStringList& namaTerpakai = {});
    // The same on a server that turns every name it is sent into lower case on a disk that
    // tells case apart (MariaDbDatabase::capitalsOutOfReach), where a name stored with
    // capitals is found by no statement: `databaseLain` the spellings with capitals that hold
    // the program's database, where the server holds it only so or they hold tables of the
    // program; `dicapai` the spelling in lower case that the statements reach, where the
    // server holds one (else empty); `tabel` the tables of the program stored with capitals in
    // that one, each with every place where it stands there (one in lower case beside it is
    // the one the statements reach). No statement can give them the program's names (perintah is empty): the cure
    // is the server's setting, after which the start names what still stands otherwise.
    static EjaanLain diLuarJangkauan(const QString& database, const QStringList& databaseLain, const QString& dicapai,
                                     std::vector<TabelEjaanLain> tabel);
    // Whether the names are out of reach so (diLuarJangkauan).
    bool takTerjangkau() const { return takTerjangkau_; }
    // The spelling of the database that the server reaches beside those out of reach.
    const QString& databaseDicapai() const { return dicapai_; }
    const QString& namaDatabase() const { return database_; }
    const QStringList& databaseLain() const { return databaseLain_; }
    const std::vector<TabelEjaanLain>& tabel() const { return tabel_; }
    // Whether `t` is the program's own place of `tabel`: its database and name as the
    // program's statements give them.
    bool milikProgram(const TabelEjaanLain& tabel, const TempatTabel& t) const;
    // The statements that give the database and each table the name and place the program's
    // statements reach, and drop nothing: the database made where it stands only in another
    // spelling; of the places of a table of which one at most holds rows, the one that stays
    // (the one with rows, else the program's own, else the first) given the program's name
    // in the program's database, and every other one, counted empty, set aside there first
    // under a name of its own: the program's name of the table, "_disisihkan_" and the date
    // and time of the platform clock to the second (disisihkan()), with "_2", "_3" ... where
    // that name is in use, within the server's 64 characters. The moves are one RENAME TABLE,
    // which the server carries out whole or not at all: run a second time (or after those of
    // another start) it fails whole, a table it moves being gone or a name it gives taken,
    // and a row saved meanwhile in a place counted empty (a desk still open on it) stands in
    // the table set aside. No name set aside is the program's name of a table in another
    // spelling, so the next start takes none of them for one. Run in order, by the server's
    // own client.
    const QStringList& perintah() const { return perintah_; }
    // What the names of the tables perintah sets aside contain ("_disisihkan_20261214_093000");
    // empty when it sets none aside.
    const QString& disisihkan() const { return disisihkan_; }
    // The tables that hold rows in more than one place: no statement drops or moves any of
    // them; their rows are moved or merged by hand first.
    const std::vector<TabelEjaanLain>& gabung() const { return gabung_; }

private:
    EjaanLain(const QString& database, const QStringList& databaseLain, const QString& dicapai,
              std::vector<TabelEjaanLain> tabel);
    QString database_;
    QStringList databaseLain_;
    std::vector<TabelEjaanLain> tabel_;
    QStringList perintah_;
    QString disisihkan_;
    std::vector<TabelEjaanLain> gabung_;
    bool takTerjangkau_ = false;
    QString dicapai_;
};

// Throws EjaanLain when `server`, a server that tells the letter case of names apart, holds
// the program's database `namaDatabase` only in another spelling, or a table of the program
// (the catalogue's and the server's own) otherwise than the program's statements reach it:
// in another spelling of its name or of the database, alone or beside the one they reach.
// Nothing is sent but reads: the names the server lists (information_schema), and the rows
// of every table that stands in several places. On a server that turns names into lower
// case on a disk that tells case apart, it throws EjaanLain::diLuarJangkauan where that
// database stands only with capitals, or a spelling of it with capitals holds tables of the
// program, or the one in lower case holds tables of the program stored with capitals: as
// the server lists them, never counted (nothing reaches them). Nothing on a server that finds
// names in any spelling. `server` is connected to the database or to the server alone.
void periksaEjaanServer(MariaDbDatabase& server, const QString& namaDatabase);
// periksaEjaanServer on the database `db` is connected to; nothing on the file, which finds
// names in any spelling.
void periksaEjaanTabel(Database& db);

// How long a schema step of the start waits on the server for a lock that another
// connection holds before it fails as busy (core::TungguKunci; a key or index is then left
// out until the next start; a missing column is told).
inline constexpr std::chrono::seconds kTungguKunciSkema{2};

// The schema step of every start, before the sign-in reads anything: Koneksi brought to the
// program's tables and columns (on the server back-end its own tables as well,
// buatSkemaServerPada). Only what the database does not list is made, so a user who may
// only read and write sends no statement that needs more on a database that has everything.
// Throws a SkemaTakDibuat for the first table or column that is missing and cannot be made
// (a full disk, a file that can only be read, another desk holding the file, a user who may
// not make it), and an EjaanLain, before anything is made, for tables held in another
// spelling; a start tells it and does not go on (core/startup.h). On the server each of
// its statements waits at most kTungguKunciSkema for another connection's lock. It begins a
// start: an index or key whose step waited that long in vain is not tried again until the
// next one (buatIndeksPada, buatKunciPenghitungPada).
void buatSkema();

// Creates the missing tables. Opens its own connection; never reports a failure (the sign-in
// runs it once more after the start's buatSkema). Waits for a lock as buatSkema does.
void BuatTabel();
// Adds the missing columns, then the missing secondary indexes and counter keys. Opens its
// own connection; never reports a failure. Waits for a lock as buatSkema does, and not for
// an index or key held in this start.
void BuatKolom();

// The same two steps on a given connection. Only what is missing is made; the first
// statement that fails is thrown (SkemaTakDibuat) and nothing after it is tried. A table
// that is missing when its columns are added (its creation failed) is passed over. Tables
// held in another spelling are thrown (EjaanLain) before any table is made.
void buatTabelPada(Database& db);
void buatKolomPada(Database& db);
// The secondary indexes alone (buatKolomPada runs it): each one made where the database
// does not list it and its table and column exist; a failure leaves that index out. One
// whose statement waited out its wait for another connection's lock (busy) is left out for
// the rest of the start, also when the steps run again: the start waits for it once.
void buatIndeksPada(Database& db);
// The counters' keys (the end of buatKolomPada), each made where the database does not
// list it. A day or kind that holds several rows (written before the key) is merged first,
// in one transaction: its row with the greatest count stays, as it is, and the others go,
// so no later draw hands out a number again; the event log says which rows stayed and
// which went. A key that cannot be made (nor its rows merged) is left out, written to the
// event log, and tried again at the next start (one held by another connection, not before:
// as an index, buatIndeksPada).
void buatKunciPenghitungPada(Database& db);

// What a window tells the operator when the table it reads is not complete in the
// connected database: empty when `table` exists with every one of `columns` (names
// compared without regard to case); otherwise which table or columns are missing, or why
// the database could not be asked.
QString pesanKekuranganTabel(Database& db, const QString& table, const QStringList& columns);

} // namespace kliniva::core
