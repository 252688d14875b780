#include "core/schema.h"

#include "core/connection.h"
#include "core/globals.h"
#include "core/hitungan.h"
#include "core/mariadbdatabase.h"
#include "core/mysql_backend.h"
#include "core/tunggukunci.h"
#include "platform/jalankandiam.h"
#include "platform/services.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>
#include <utility>

namespace kliniva::core {

namespace {

using T = ColumnType;

std::vector<CatalogueColumn> texts(std::initializer_list<const char*> names)
{
    std::vector<CatalogueColumn> out;
    for (const char* n : names)
        out.push_back({n, T::Text250, false});
    return out;
}

std::vector<CatalogueGroup> buildGroups()
{
    std::vector<CatalogueGroup> g;

    CatalogueGroup user{"MASTERUSER", {{"Kode", T::Text250}, {"Nama", T::Text250, true}}};
    for (auto& c : texts({"Alamat", "telpon", "Password", "Pasien", "PasienA", "PasienB", "PasienC", "RM", "RMA",
                          "RMB", "RMC", "PemeriksaanFisik", "PemeriksaanFisikA", "PemeriksaanFisikB",
                          "PemeriksaanFisikC", "Diagnosis", "DiagnosisA", "DiagnosisB", "DiagnosisC", "Tindakan",
                          "TindakanA", "TindakanB", "TindakanC", "LayananTambahan", "LayananTambahanA",
                          "LayananTambahanB", "LayananTambahanC", "Transaksi", "Registrasi", "LaporanTransaksi",
                          "HistoryTransaksi", "Kas", "KasA", "KasB", "KasC", "psw", "Pengaturan"}))
        user.columns.push_back(c);
    g.push_back(user);

    g.push_back({"MASTERPASIEN",
                 {{"Kode", T::Text250, true},
                  {"Nama", T::Text250},
                  {"Alamat", T::Memo},
                  {"Alergi", T::Text250},
                  {"Umur", T::Text250},
                  {"Kelamin", T::Text250},
                  {"LahirTempat", T::Text250},
                  {"LahirTanggal", T::Date},
                  {"Telpon", T::Text250},
                  {"Pekerjaan", T::Text250},
                  {"StatusNikah", T::Text250},
                  {"GolonganDarah", T::Text250},
                  {"Keterangan", T::Memo},
                  {"TanggalRegistrasi", T::Date},
                  {"BiayaRegistrasi", T::Text250}}});

    const std::vector<CatalogueColumn> catalogue{{"Kode", T::Text250, true}, {"Nama", T::Memo}, {"Biaya", T::Text250}};
    g.push_back({"MASTERPEMERIKSAANFISIK", catalogue});
    g.push_back({"MASTERDIAGNOSIS",
                 {{"Kode", T::Text250, true},
                  {"Nama", T::Memo},
                  {"Keterangan", T::Memo},
                  {"Biaya", T::Text250},
                  {"Kategori", T::Text250}}});
    g.push_back({"MASTERTINDAKAN", catalogue});
    g.push_back({"MASTERLAYANANTAMBAHAN", catalogue});

    g.push_back({"TRANSAKSILAYANAN",
                 {{"Faktur", T::Text250, true},
                  {"Tanggal", T::Date},
                  {"PasienKode", T::Text250},
                  {"PasienNama", T::Text250},
                  {"RegistrasiBiaya", T::Text250},
                  {"AnamnesaKode", T::Text250},
                  {"AnamnesaNama", T::Memo},
                  {"AnamnesaBiaya", T::Text250},
                  {"PemeriksaanFisikNama", T::Memo},
                  {"PemeriksaanFisikKode", T::Text250},
                  {"PemeriksaanFisikBiaya", T::Text250},
                  {"DiagNosisKode", T::Text250},
                  {"DiagnosisNama", T::Memo},
                  {"DiagNosisBiaya", T::Text250},
                  {"TindakanKode", T::Text250},
                  {"TindakanNama", T::Memo},
                  {"TindakanBiaya", T::Text250},
                  {"LayananTambahanKode", T::Text250},
                  {"LayananTambahanNama", T::Memo},
                  {"LayananTambahanBiaya", T::Text250},
                  {"Catatan", T::Memo},
                  {"TotalBiaya", T::Text250},
                  {"Keterangan", T::Memo},
                  {"Foto1", T::Blob},
                  {"Foto2", T::Blob},
                  {"Foto3", T::Blob},
                  {"Foto4", T::Blob}}});

    g.push_back({"Kas",
                 {{"Faktur", T::Text250},
                  {"Tanggal", T::DateTime},
                  {"Pemasukan", T::Text250},
                  {"Pengeluaran", T::Text250},
                  {"Keterangan", T::Text250},
                  {"Operator", T::Text250},
                  {"Status", T::Text250}}});

    CatalogueGroup settings{"Pengaturan", {{"Jenis", T::Text250, true}}};
    for (auto& c : texts({"Nilai1", "Nilai2", "Nilai3", "Nilai4", "Nilai5", "Nilai6", "Nilai7", "Nilai8", "Nilai9",
                          "Nilai10", "Nilai11", "Nilai12", "Nilai13", "Nilai14", "Nilai15", "Nilai16", "Nilai17",
                          "Nilai18", "Nilai19", "Nilai20"}))
        settings.columns.push_back(c);
    g.push_back(settings);

    g.push_back({"LOGLOGIN", {{"TANGGAL", T::Date}, {"NAMA", T::Text250}, {"WAKTU", T::DateTime}, {"STATUS", T::Text250}}});
    g.push_back({"FAKTURTRANSAKSI", {{"TANGGAL", T::Date}, {"Nilai", T::Text250}}});
    g.push_back({"KODEAUTO", {{"Jenis", T::Text250}, {"Nilai", T::Text250}}});
    g.push_back({"KAS",
                 {{"TANGGAL", T::Date},
                  {"Faktur", T::Text250},
                  {"PEMASUKANPENGELUARAN", T::Text250},
                  {"Pemasukan", T::Text250},
                  {"Pengeluaran", T::Text250},
                  {"Keterangan", T::Text250},
                  {"Operator", T::Text250}}});
    g.push_back({"REGISTRASIPASIEN",
                 {{"TANGGAL", T::Date},
                  {"WAKTU", T::DateTime},
                  {"NomorRegistrasi", T::Text250},
                  {"NomorRekamMedis", T::Text250},
                  {"Nama", T::Text250},
                  {"Alamat", T::Text250},
                  {"StatusPanggil", T::Text250},
                  {"Operator", T::Text250}}});
    g.push_back({"REGISTRASIPASIENurut", {{"TANGGAL", T::Date}, {"Nilai", T::Text250}}});
    return g;
}

// The program's own names of tables and groups ("Kas" and "KAS" are the one cash book), and
// the names of columns and indexes, which both servers and the file find in any spelling. A
// stored table is found as the database's statements reach it: Database::tableIn.
bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString definition(const Database& db, const CatalogueColumn& c, bool withKey)
{
    QString d = QString::fromLatin1(c.name) + QLatin1Char(' ') + db.typeName(c.type);
    if (withKey && c.key)
        d += QStringLiteral(" PRIMARY KEY");
    return d;
}

} // namespace

const QStringList& catalogueTables()
{
    static const QStringList tables{
        QStringLiteral("MASTERUSER"),         QStringLiteral("MASTERPASIEN"),
        QStringLiteral("MASTERPEMERIKSAANFISIK"), QStringLiteral("MASTERDIAGNOSIS"),
        QStringLiteral("MASTERTINDAKAN"),     QStringLiteral("MASTERLAYANANTAMBAHAN"),
        QStringLiteral("TRANSAKSILAYANAN"),   QStringLiteral("PENGATURAN"),
        QStringLiteral("LOGLOGIN"),           QStringLiteral("FAKTURTRANSAKSI"),
        QStringLiteral("KODEAUTO"),           QStringLiteral("KAS"),
        QStringLiteral("REGISTRASIPASIEN"),   QStringLiteral("REGISTRASIPASIENurut"),
    };
    return tables;
}

const std::vector<CatalogueGroup>& catalogueGroups()
{
    static const std::vector<CatalogueGroup> groups = buildGroups();
    return groups;
}

std::vector<CatalogueColumn> catalogueColumns(const QString& table)
{
    std::vector<CatalogueColumn> out;
    for (const CatalogueGroup& g : catalogueGroups()) {
        if (!sameName(QString::fromLatin1(g.table), table))
            continue;
        for (const CatalogueColumn& c : g.columns) {
            bool present = false;
            for (const CatalogueColumn& o : out)
                present = present || sameName(QString::fromLatin1(o.name), QString::fromLatin1(c.name));
            if (!present)
                out.push_back(c);
        }
    }
    return out;
}

SkemaTakDibuat::SkemaTakDibuat(const DatabaseError& sebab, const QString& tabel, const QString& kolom)
    : SkemaTakDibuat(sebab,
                     kolom.isEmpty() ? QStringLiteral("Making table %1: ").arg(tabel)
                                     : QStringLiteral("Adding column %1 to table %2: ").arg(kolom, tabel),
                     tabel, kolom, {})
{
}

SkemaTakDibuat::SkemaTakDibuat(const DatabaseError& sebab, const QString& detail, const QString& tabel,
                               const QString& kolom, const QString& database)
    : DatabaseError(sebab.kind(), detail + sebab.detail(), sebab.summary(), sebab.deadlock(), sebab.serverError())
    , tabel_(tabel)
    , kolom_(kolom)
    , database_(database)
{
}

SkemaTakDibuat SkemaTakDibuat::databaseTakDibuat(const DatabaseError& sebab, const QString& database)
{
    return SkemaTakDibuat(sebab, QStringLiteral("Making database %1: ").arg(database), {}, {}, database);
}

namespace {

QString uraianEjaan(const QString& database, const QStringList& databaseLain, const std::vector<TabelEjaanLain>& tabel,
                    bool takTerjangkau = false)
{
    QStringList n;
    if (!databaseLain.isEmpty())
        n << QStringLiteral("database %1 held as %2").arg(database, databaseLain.join(QStringLiteral(", ")));
    for (const TabelEjaanLain& t : tabel) {
        QStringList tempat;
        for (const TempatTabel& p : t.tempat)
            tempat << (p.baris < 0 ? QStringLiteral("%1.%2").arg(p.database, p.tabel)
                                   : QStringLiteral("%1.%2 %3 rows").arg(p.database, p.tabel).arg(p.baris));
        n << QStringLiteral("%1 held as %2").arg(t.nama, tempat.join(QStringLiteral(", ")));
    }
    if (takTerjangkau)
        return QStringLiteral("Names stored with capitals, out of every statement's reach on a server that turns names "
                              "into lower case (lower_case_table_names=1) on a file system that tells case apart: ")
            + n.join(QStringLiteral("; "));
    return QStringLiteral("Names held otherwise than the program's statements reach them, on a server that tells "
                          "letter case apart: ")
        + n.join(QStringLiteral("; "));
}

// The longest name the server gives a table.
constexpr int kPanjangNamaTabel = 64;

// What the name of a table set aside at `waktu` ends with: the word and the date and time,
// to the second, that the statements were given. The program's name before it keeps it
// recognisable, and no table of the program has a name of this form.
QString tandaSisih(const QDateTime& waktu)
{
    return waktu.toString(QStringLiteral("'_disisihkan_'yyyyMMdd'_'HHmmss"));
}

// Every table a start makes, in the order it makes them on the server: a practice that
// renames them learns of all of them at once.
QStringList tabelProgram()
{
    QStringList program;
    for (const TabelMySQL& t : tabelMySQL())
        program << t.table;
    for (const QString& t : catalogueTables())
        if (!program.contains(t, Qt::CaseInsensitive))
            program << t;
    return program;
}

// The names `sql` lists for the one value `nilai`.
QStringList namaDaftar(MariaDbDatabase& server, const QString& sql, const QString& nilai)
{
    QStringList out;
    server.forEach(sql, {nilai}, [&](const QVariantList& r) {
        out << r.value(0).toString();
        return true;
    });
    return out;
}

// periksaEjaanServer on a server that turns every name it is sent into lower case on a disk
// that tells case apart, with `database` the spellings of the program's database it lists.
// The server reaches the spelling in lower case alone, and in it only the tables stored in
// lower case; what it lists with capitals no statement reaches (neither to read nor to move:
// the name sent is turned into lower case first), so nothing there is counted. A table is
// listed by its name alone: the server cannot open one out of reach to tell more of it.
void periksaDiLuarJangkauan(MariaDbDatabase& server, const QString& namaDatabase, const QStringList& database)
{
    const QString dicapai = namaDatabase.toLower();
    const bool ada = database.contains(dicapai);
    QStringList hurufBesar;
    for (const QString& d : database)
        if (d != d.toLower())
            hurufBesar << d;
    const QStringList program = tabelProgram();
    const auto milikProgram = [&](const QString& t) {
        return std::any_of(program.begin(), program.end(), [&](const QString& n) { return sameName(t, n); });
    };
    // By its name the server reads the one spelling it reaches.
    const QStringList diDicapai =
        ada ? namaDaftar(server, QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = ?"),
                         dicapai)
            : QStringList();
    // A table of the program stored with capitals there, with every place it stands in it
    // (one in lower case beside it is the one the statements would use).
    std::vector<TabelEjaanLain> tabel;
    for (const QString& n : program) {
        TabelEjaanLain t{MariaDbDatabase::canonicalTableName(n), {}};
        bool hurufBesar = false;
        for (const QString& d : diDicapai)
            if (sameName(d, n)) {
                t.tempat.push_back({dicapai, d});
                hurufBesar = hurufBesar || d != d.toLower();
            }
        if (hurufBesar)
            tabel.push_back(std::move(t));
    }
    // A spelling with capitals beside the one reached counts where it holds tables of the
    // program: those the server lists for every spelling (each under the one in lower case)
    // beyond the reached one's own.
    QStringList lain;
    if (!ada) {
        lain = hurufBesar;
    } else if (!hurufBesar.isEmpty()) {
        QStringList semua = namaDaftar(
            server, QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE LOWER(TABLE_SCHEMA) = LOWER(?)"),
            namaDatabase);
        for (const QString& t : diDicapai)
            semua.removeOne(t);
        if (std::any_of(semua.begin(), semua.end(), milikProgram))
            lain = hurufBesar;
    }
    if (lain.isEmpty() && tabel.empty())
        return;
    throw EjaanLain::diLuarJangkauan(namaDatabase, lain, ada ? dicapai : QString(), std::move(tabel));
}

} // namespace

EjaanLain::EjaanLain(const QString& database, const QStringList& databaseLain, std::vector<TabelEjaanLain> tabel,
                     const QStringList& namaTerpakai)
    : DatabaseError(DatabaseError::Other, uraianEjaan(database, databaseLain, tabel))
    , database_(database)
    , databaseLain_(databaseLain)
    , tabel_(std::move(tabel))
{
    // A name as the server's own client reads it: in the program's database (which the
    // statements use) by itself, in another with its database.
    const auto nama = [&](const TempatTabel& t) {
        return t.database == database_ ? MariaDbDatabase::quotedName(t.tabel)
                                       : MariaDbDatabase::quotedName(t.database) + QLatin1Char('.')
                + MariaDbDatabase::quotedName(t.tabel);
    };
    // The names of the program's database in use, and those given here: a table set aside
    // takes none of them, in any spelling.
    QSet<QString> terpakai;
    for (const QString& n : namaTerpakai)
        terpakai.insert(n.toLower());
    const QString tanda = tandaSisih(platform::clock().now());
    const auto namaSisih = [&](const QString& tabel) {
        for (int ke = 1;; ++ke) {
            const QString akhiran = ke == 1 ? tanda : QStringLiteral("%1_%2").arg(tanda).arg(ke);
            const QString n = tabel.left(kPanjangNamaTabel - akhiran.size()) + akhiran;
            if (!terpakai.contains(n.toLower())) {
                terpakai.insert(n.toLower());
                return n;
            }
        }
    };
    QStringList ganti;
    for (const TabelEjaanLain& t : tabel_) {
        std::vector<const TempatTabel*> berisi;
        const TempatTabel* sendiri = nullptr;
        for (const TempatTabel& p : t.tempat) {
            // A table counted in no place stands in one: it may hold rows.
            if (p.baris != 0)
                berisi.push_back(&p);
            if (milikProgram(t, p))
                sendiri = &p;
        }
        if (berisi.size() > 1) {
            gabung_.push_back(t);
            continue;
        }
        // Every other place is set aside under a name of its own in the program's database,
        // first: the program's own name may be among them. Nothing is dropped: a place
        // counted empty may hold a row by the time the statements run (a desk still open on
        // it), which then stands in the table set aside.
        const TempatTabel* tetap = !berisi.empty() ? berisi.front() : sendiri ? sendiri : &t.tempat.front();
        for (const TempatTabel& p : t.tempat)
            if (&p != tetap) {
                ganti << QStringLiteral("%1 TO %2").arg(nama(p), MariaDbDatabase::quotedName(namaSisih(t.nama)));
                disisihkan_ = tanda;
            }
        if (tetap != sendiri)
            ganti << QStringLiteral("%1 TO %2").arg(nama(*tetap), MariaDbDatabase::quotedName(t.nama));
    }
    if (!databaseLain_.isEmpty())
        perintah_ << QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;")
                         .arg(MariaDbDatabase::quotedName(database_));
    // One statement, which the server carries out whole or not at all: run again, it finds a
    // table it moves gone or a name it gives taken, and changes nothing.
    if (!ganti.isEmpty()) {
        perintah_ << QStringLiteral("USE %1;").arg(MariaDbDatabase::quotedName(database_));
        perintah_ << QStringLiteral("RENAME TABLE %1;").arg(ganti.join(QStringLiteral(", ")));
    }
}

EjaanLain::EjaanLain(const QString& database, const QStringList& databaseLain, const QString& dicapai,
                     std::vector<TabelEjaanLain> tabel)
    : DatabaseError(DatabaseError::Other, uraianEjaan(database, databaseLain, tabel, true))
    , database_(database)
    , databaseLain_(databaseLain)
    , tabel_(std::move(tabel))
    , takTerjangkau_(true)
    , dicapai_(dicapai)
{
}

EjaanLain EjaanLain::diLuarJangkauan(const QString& database, const QStringList& databaseLain, const QString& dicapai,
                                     std::vector<TabelEjaanLain> tabel)
{
    return EjaanLain(database, databaseLain, dicapai, std::move(tabel));
}

bool EjaanLain::milikProgram(const TabelEjaanLain& tabel, const TempatTabel& t) const
{
    return t.database == database_ && t.tabel == tabel.nama;
}

void periksaEjaanServer(MariaDbDatabase& server, const QString& namaDatabase)
{
    const bool diLuarJangkauan = server.capitalsOutOfReach();
    if (!diLuarJangkauan && !server.namesCaseSensitive())
        return;
    // Every spelling of the database that the server lists, and the tables in each of them.
    QStringList database = namaDaftar(
        server, QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE LOWER(SCHEMA_NAME) = LOWER(?)"),
        namaDatabase);
    if (database.isEmpty())
        return;
    if (diLuarJangkauan) {
        periksaDiLuarJangkauan(server, namaDatabase, database);
        return;
    }
    database.sort();
    // Each spelling read by its own name, so the server reads that database's tables alone
    // (a name in a function would have it read every database's).
    // Every name in use in the program's database (a view's as well) is known, so that a
    // table the statements set aside there takes none.
    std::vector<TempatTabel> tersimpan;
    QStringList terpakai;
    for (const QString& d : std::as_const(database))
        server.forEach(QStringLiteral("SELECT TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE = 'BASE TABLE' FROM "
                                      "information_schema.TABLES WHERE TABLE_SCHEMA = ?"),
                       {d}, [&](const QVariantList& r) {
                           if (d == namaDatabase)
                               terpakai << r.value(1).toString();
                           if (r.value(2).toInt() == 1)
                               tersimpan.push_back({r.value(0).toString(), r.value(1).toString()});
                           return true;
                       });
    // Once each, in the order of their names' characters, whatever the collation
    // information_schema compares them with: names in two spellings keep one order at every
    // start.
    const auto kunci = [](const TempatTabel& t) { return std::pair(t.database, t.tabel); };
    std::sort(tersimpan.begin(), tersimpan.end(),
              [&](const TempatTabel& a, const TempatTabel& b) { return kunci(a) < kunci(b); });
    tersimpan.erase(std::unique(tersimpan.begin(), tersimpan.end(),
                                [&](const TempatTabel& a, const TempatTabel& b) { return kunci(a) == kunci(b); }),
                    tersimpan.end());
    std::vector<TabelEjaanLain> lain;
    for (const QString& n : tabelProgram()) {
        TabelEjaanLain t{MariaDbDatabase::canonicalTableName(n), {}};
        for (const TempatTabel& p : tersimpan)
            if (sameName(p.tabel, n))
                t.tempat.push_back(p);
        if (t.tempat.empty()
            || (t.tempat.size() == 1 && t.tempat.front().database == namaDatabase && t.tempat.front().tabel == t.nama))
            continue;
        // Which place holds the practice's rows: each is counted, by reading only.
        if (t.tempat.size() > 1)
            for (TempatTabel& p : t.tempat)
                p.baris = server.storedRows(p.database, p.tabel);
        lain.push_back(std::move(t));
    }
    const bool ada = database.contains(namaDatabase);
    if (ada && lain.empty())
        return;
    throw EjaanLain(namaDatabase, ada ? QStringList() : database, std::move(lain), terpakai);
}

void periksaEjaanTabel(Database& db)
{
    if (auto* server = dynamic_cast<MariaDbDatabase*>(&db))
        periksaEjaanServer(*server, server->login().database);
}

// Only what is missing is made, so a statement that fails is a real failure (never a table
// or column that exists already): it is thrown, naming what it was to make, and nothing after
// it is tried, so the tables and columns keep the catalogue's order when a later start makes
// the rest. A table held in another spelling is not missing: nothing is made beside it.
void buatTabelPada(Database& db)
{
    periksaEjaanTabel(db);
    QStringList existing = db.tables();
    for (const QString& table : catalogueTables()) {
        if (!db.tableIn(existing, table).isEmpty())
            continue;
        // A missing table is made whole at once: every catalogue column in order, with its key.
        QStringList defs;
        for (const CatalogueColumn& c : catalogueColumns(table))
            defs << definition(db, c, true);
        try {
            db.execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, defs.join(QStringLiteral(", "))));
        } catch (const DatabaseError& e) {
            throw SkemaTakDibuat(e, table);
        }
        existing << table;
    }
}

void buatKolomPada(Database& db)
{
    const QStringList existing = db.tables();
    QHash<QString, QSet<QString>> known; // lower-cased table -> lower-cased columns
    for (const CatalogueGroup& g : catalogueGroups()) {
        const QString table = db.tableIn(existing, QString::fromLatin1(g.table));
        if (table.isEmpty())
            continue; // its create failed: every statement of the group fails
        const QString keyName = table.toLower();
        if (!known.contains(keyName)) {
            QSet<QString> cols;
            for (const ColumnInfo& c : db.columns(table))
                cols.insert(c.name.toLower());
            known.insert(keyName, cols);
        }
        QSet<QString>& cols = known[keyName];
        for (const CatalogueColumn& c : g.columns) {
            const QString name = QString::fromLatin1(c.name);
            if (cols.contains(name.toLower()))
                continue;
            // A key cannot be added to an existing table here; the column comes without it.
            try {
                db.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table, definition(db, c, false)));
            } catch (const DatabaseError& e) {
                throw SkemaTakDibuat(e, table, name);
            }
            cols.insert(name.toLower());
        }
    }
    buatIndeksPada(db);
    buatKunciPenghitungPada(db);
}

const std::vector<IndeksTambahan>& indeksTambahan()
{
    // The cash book and the cash report select a period; the visit report looks up each
    // visit's cash-book row by its number; the visit report, the visit-number import and the
    // lists by visit date select visits by date; the desk and the earlier-visits list select
    // a patient's visits; the desk reads one day's queue; the patient list reads its rows a
    // part at a time, latest registration first.
    static const std::vector<IndeksTambahan> indeks{
        {"ix_kas_tanggal", "KAS", "Tanggal"},
        {"ix_kas_faktur", "KAS", "Faktur"},
        {"ix_transaksilayanan_tanggal", "TRANSAKSILAYANAN", "Tanggal"},
        {"ix_transaksilayanan_pasienkode", "TRANSAKSILAYANAN", "PasienKode"},
        {"ix_registrasipasien_tanggal", "REGISTRASIPASIEN", "TANGGAL"},
        {"ix_masterpasien_tanggalregistrasi", "MASTERPASIEN", "TanggalRegistrasi"},
    };
    return indeks;
}

namespace {

bool berisi(const QStringList& nama, const QString& dicari)
{
    for (const QString& n : nama)
        if (sameName(n, dicari))
            return true;
    return false;
}

// The index or key `indeks` on `tabel`.`kolom` as the database lists it: whether the table
// and its column are there (nothing to make otherwise), and whether the index is there
// already. Nothing is sent but these reads when it is.
struct KeadaanIndeks {
    bool tabelDanKolom = false;
    bool ada = false;
};

KeadaanIndeks keadaanIndeks(Database& db, const QString& tabel, const QString& kolom, const QString& indeks)
{
    KeadaanIndeks k;
    // The table is looked for first: the file's engine keeps the answer about the columns of
    // a table that is missing as it was, also once the table is made later in the same start.
    const QString tersimpan = db.findTable(tabel);
    if (tersimpan.isEmpty())
        return k;
    for (const ColumnInfo& c : db.columns(tersimpan))
        k.tabelDanKolom = k.tabelDanKolom || sameName(c.name, kolom);
    k.ada = k.tabelDanKolom && berisi(db.indexes(tersimpan), indeks);
    return k;
}

// The indexes and keys whose step waited out its bound for another connection's lock in
// this start, by their database and name. The schema steps that run again in the same start
// (the sign-in's loading, BuatKolom) leave them out: a start waits for each held one once, and
// so do the other desks' writes on its table, which queue behind a pending build. The next
// start (buatSkema) tries them again.
QSet<QString>& tertahan()
{
    static QSet<QString> langkah;
    return langkah;
}

// Runs `langkah`, the step that makes the index or key `nama` on `db`, unless it was held in
// this start. Its failure goes to the event log under `tempat`; one that waited out another
// connection's lock is remembered for the rest of the start.
void buatBilaTakTertahan(Database& db, const char* tempat, const char* nama, const std::function<void()>& langkah)
{
    const QString kunci = db.target() + QLatin1Char('\n') + QLatin1String(nama);
    if (tertahan().contains(kunci))
        return;
    platform::jalankanDiam(tempat, [&] {
        try {
            langkah();
        } catch (const DatabaseError& e) {
            if (e.kind() == DatabaseError::Busy)
                tertahan().insert(kunci);
            throw;
        }
    });
}

} // namespace

void buatIndeksPada(Database& db)
{
    for (const IndeksTambahan& i : indeksTambahan()) {
        // Building an index on a large existing table takes a while once. An index that
        // cannot be made (a full disk, a file that can only be read, another desk holding the
        // file or the table, a user without the right to make indexes) is left out: it only
        // speeds up lists, which read the same rows without it; the failure goes to the event
        // log, and the next start tries again. One that is there is not made again: a user
        // who may only read and write sends no statement that needs more.
        buatBilaTakTertahan(db, "buatIndeksPada", i.nama, [&] {
            const KeadaanIndeks k = keadaanIndeks(db, QLatin1String(i.tabel), QLatin1String(i.kolom), QLatin1String(i.nama));
            if (!k.tabelDanKolom || k.ada)
                return;
            db.execute(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                           .arg(QLatin1String(i.nama), QLatin1String(i.tabel), QLatin1String(i.kolom)));
        });
    }
}

const std::vector<KunciPenghitung>& kunciPenghitung()
{
    static const std::vector<KunciPenghitung> kunci{
        {"ux_fakturtransaksi_tanggal", "FAKTURTRANSAKSI", "TANGGAL", &hitunganHarian},
        {"ux_registrasipasienurut_tanggal", "REGISTRASIPASIENurut", "TANGGAL", &hitunganHarian},
        {"ux_kodeauto_jenis", "KODEAUTO", "Jenis", &hitunganKode},
    };
    return kunci;
}

namespace {

// Leaves one row to each day or kind of the counter that holds several: the one whose
// count is the greatest (the first of them on a tie), untouched; the others are deleted.
// Nothing is locked or written where every day and kind has one row, as at every start
// but the first after such rows were written. Once the deletions are committed, the event
// log says for each day or kind which row stayed and which went, by their values.
void gabungkanBarisKembar(Database& db, const KunciPenghitung& k)
{
    const QString tabel = QLatin1String(k.tabel);
    const QString kolom = QLatin1String(k.kolom);
    QVariantList kembar;
    db.forEach(
        QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL GROUP BY %1 HAVING COUNT(*) > 1").arg(kolom, tabel), {},
        [&](const QVariantList& r) {
            kembar << r.value(0);
            return true;
        });
    if (kembar.isEmpty())
        return;
    const bool server = db.backend() == Backend::MariaDB;
    const auto kutip = [](const QString& nilai) { return QLatin1Char('"') + nilai + QLatin1Char('"'); };
    QStringList catatan;
    Transaction trx(db);
    for (const QVariant& nilaiKunci : std::as_const(kembar)) {
        // The rows are held until the commit: a desk drawing meanwhile waits and then reads
        // the row that stays. The file's transaction holds the whole file already.
        const Rows baris =
            db.query(server ? QStringLiteral("SELECT Nilai FROM %1 WHERE %2 = ? FOR UPDATE").arg(tabel, kolom)
                            : QStringLiteral("SELECT rowid, Nilai FROM %1 WHERE %2 = ?").arg(tabel, kolom),
                     {nilaiKunci});
        if (baris.size() < 2)
            continue;
        int tetap = 0;
        for (int i = 1; i < baris.size(); ++i)
            if (k.hitungan(baris.text(i, QStringLiteral("Nilai")))
                > k.hitungan(baris.text(tetap, QStringLiteral("Nilai"))))
                tetap = i;
        if (server) {
            // The server's rows have no key to name one by: all but one are deleted, the
            // rows of another value first, so that one of the greatest value stays.
            db.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ? ORDER BY (Nilai <=> ?) LIMIT ?").arg(tabel, kolom),
                       {nilaiKunci, baris.value(tetap, QStringLiteral("Nilai")), qint64(baris.size() - 1)});
        } else {
            db.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND rowid <> ?").arg(tabel, kolom),
                       {nilaiKunci, baris.value(tetap, QStringLiteral("rowid"))});
        }
        QStringList dihapus;
        for (int i = 0; i < baris.size(); ++i)
            if (i != tetap)
                dihapus << kutip(baris.text(i, QStringLiteral("Nilai")));
        catatan << QStringLiteral("%1 %2 = %3 tercatat %4 kali: disimpan baris Nilai %5, dihapus baris Nilai %6")
                       .arg(tabel, kolom, kutip(nilaiKunci.toString()))
                       .arg(baris.size())
                       .arg(kutip(baris.text(tetap, QStringLiteral("Nilai"))), dihapus.join(QStringLiteral(", ")));
    }
    trx.commit();
    for (const QString& c : std::as_const(catatan))
        platform::eventLog().write(QStringLiteral("kliniva"), QStringLiteral("buatKunciPenghitungPada: ") + c);
}

} // namespace

void buatKunciPenghitungPada(Database& db)
{
    for (const KunciPenghitung& k : kunciPenghitung()) {
        // A key that cannot be made now (another desk holding the file, another connection
        // holding the table past the start's bounded wait, a full disk, a file or server that
        // can only be read, a user without the right to make indexes) does not stop the
        // start: the draws do not depend on it. On the file a draw holds the whole file while
        // it counts, and on the server every connection works at REPEATABLE READ
        // (mariadbdatabase.cpp), where a draw holds the gap of a missing day. The key guards
        // what those cannot: a desk or tool whose session is set otherwise. Stopping the start
        // over it would keep the practice from its data (a file that can only be read, for
        // one, opens for reading) for no number that would be wrong without it. The failure
        // goes to the event log, and the next start tries again. A counter whose key is there
        // holds no day or kind twice: nothing is read or sent for it.
        buatBilaTakTertahan(db, "buatKunciPenghitungPada", k.nama, [&] {
            const KeadaanIndeks keadaan =
                keadaanIndeks(db, QLatin1String(k.tabel), QLatin1String(k.kolom), QLatin1String(k.nama));
            if (!keadaan.tabelDanKolom || keadaan.ada)
                return;
            gabungkanBarisKembar(db, k);
            db.execute(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
                           .arg(QLatin1String(k.nama), QLatin1String(k.tabel), QLatin1String(k.kolom)));
        });
    }
}

QString pesanKekuranganTabel(Database& db, const QString& table, const QStringList& columns)
{
    try {
        const QString stored = db.findTable(table);
        if (stored.isEmpty())
            return QStringLiteral("Tabel %1 tidak ada di database ini.").arg(table);
        QSet<QString> have;
        for (const ColumnInfo& c : db.columns(stored))
            have.insert(c.name.toLower());
        QStringList missing;
        for (const QString& c : columns)
            if (!have.contains(c.toLower()))
                missing << c;
        if (missing.isEmpty())
            return {};
        return QStringLiteral("Kolom %1 tidak ada di tabel %2.").arg(missing.join(QStringLiteral(", ")), table);
    } catch (const DatabaseError& e) {
        return QStringLiteral("Tabel %1 tidak dapat dibaca: %2").arg(table, e.loggedMessage("schema"));
    }
}

void buatSkema()
{
    Database& db = Koneksi();
    // A new start: what was held in an earlier one is tried again.
    tertahan().clear();
    const TungguKunci batas(db, kTungguKunciSkema);
    if (identitas.isMySql()) {
        buatSkemaServerPada(db);
        return;
    }
    buatTabelPada(db);
    buatKolomPada(db);
}

// The sign-in's loading runs these once more. Every start has made the schema before it
// shows the sign-in (buatSkema), and shows no sign-in when a table or column could not be
// made: here they find everything in place, and a failure (the file held by another desk
// just now) leaves nothing missing. It goes to the event log only. An index or key that
// another connection held in this start is not waited for again (buatBilaTakTertahan).
void BuatTabel()
{
    platform::jalankanDiam("BuatTabel", [] { BukaKoneksi(); });
    platform::jalankanDiam("BuatTabel", [] {
        const TungguKunci batas(Koneksi(), kTungguKunciSkema);
        buatTabelPada(Koneksi());
    });
}

void BuatKolom()
{
    platform::jalankanDiam("BuatKolom", [] { BukaKoneksi(); });
    platform::jalankanDiam("BuatKolom", [] {
        const TungguKunci batas(Koneksi(), kTungguKunciSkema);
        buatKolomPada(Koneksi());
    });
}

} // namespace kliniva::core
