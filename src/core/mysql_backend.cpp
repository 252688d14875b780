#include "core/mysql_backend.h"

#include "core/connection.h"
#include "core/globals.h"
#include "core/mariadbdatabase.h"
#include "core/routines.h"
#include "core/schema.h"
#include "core/startup.h"
#include "core/tunggukunci.h"
#include "platform/jalankandiam.h"
#include "platform/secretstore.h"
#include "platform/services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <exception>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kliniva::core {

namespace {

std::unique_ptr<MariaDbDatabase> g_server;
QString g_namaDatabase;

ServerLogin loginNow(const QString& database)
{
    ServerLogin l;
    l.host = ServerMySQL;
    l.port = parsePort(PortMySQL);
    l.user = UserMySQL;
    l.password = PasswordMySQL;
    l.database = database;
    return l;
}

// The settings file holds the server password, so its folder is private to the user and
// the file is created readable and writable by its owner only before anything is written.
bool prepareSettingsFile(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool ok = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return ok;
}

void unloadServerDialog()
{
    if (const auto& unload = shellHooks().unloadServerDialog)
        unload();
}

void showServerDialogAgain(const QString& message)
{
    unloadServerDialog();
    if (const auto& show = shellHooks().showServerDialog)
        show();
    if (!message.isEmpty())
        platform::messages().show(message, platform::StyleExclamation, judulKoneksiGagal());
}

} // namespace

QString pesanServerTakTerjangkau()
{
    return QStringLiteral("Server database tidak bisa dihubungi. Periksa Server, Port, User dan Password, lalu tekan Ok lagi.");
}

QString pesanServerMenolak(const DatabaseError& e)
{
    return QStringLiteral("Server database menjawab, tetapi menolak koneksi ini:\r\n%1\r\n\r\n"
                          "Atasi penyebabnya, lalu tekan Ok lagi.")
        .arg(e.message());
}

QString pesanPortSalah()
{
    return QStringLiteral("Port harus berupa angka 1 sampai 65535.");
}

QString pesanDatabaseTakTerbuka()
{
    return QStringLiteral("Database %1 tidak bisa dibuat atau dibuka di server ini. "
                          "Periksa hak akses user tersebut, lalu tekan Ok lagi.")
        .arg(NamaDatabaseMySQL.isEmpty() ? namaDatabaseServer() : NamaDatabaseMySQL);
}

QString namaDatabaseServer()
{
    return g_namaDatabase.isEmpty() ? QStringLiteral("NamaDatabase") : g_namaDatabase;
}

void setNamaDatabaseServer(const QString& nama)
{
    g_namaDatabase = nama;
}

QString judulKoneksiGagal()
{
    return QStringLiteral("Koneksi Gagal");
}

Database& KoneksiServer()
{
    if (!g_server)
        g_server = std::make_unique<MariaDbDatabase>();
    return *g_server;
}

QString fileServerSettings()
{
    QString app = identitas.NamaAplikasi.trimmed();
    if (app.isEmpty())
        app = QStringLiteral("kliniva");
    // The application name becomes one file name: nothing in it may lead elsewhere.
    app.replace(QLatin1Char('/'), QLatin1Char('_'));
    app.replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (app.startsWith(QLatin1Char('.')))
        app.prepend(QLatin1Char('_'));
    return QDir(folderPengaturanPengguna()).filePath(app + QStringLiteral(".conf"));
}

namespace {

const QString kKunciPassword = QStringLiteral("MySQLPASSWORD");
// Set once the operator was told that the password is kept in the settings file.
const QString kKunciDiberitahu = QStringLiteral("PasswordDiFile");

QString layananRahasia()
{
    const QString app = identitas.NamaAplikasi.trimmed();
    return app.isEmpty() ? QStringLiteral("kliniva") : app;
}

QString kunciRahasia()
{
    return QStringLiteral("Server/") + kKunciPassword;
}

// Writes (a value) or removes (nullopt) the password in the settings file.
bool simpanPasswordDiFile(const std::optional<QString>& password)
{
    const QString path = fileServerSettings();
    if (!prepareSettingsFile(path))
        return false;
    {
        QSettings s(path, QSettings::IniFormat);
        s.beginGroup(QStringLiteral("Server"));
        if (password) {
            s.setValue(kKunciPassword, *password);
        } else {
            s.remove(kKunciPassword);
            s.remove(kKunciDiberitahu);
        }
        s.endGroup();
        s.sync();
        if (s.status() != QSettings::NoError)
            return false;
    }
    return ::chmod(QFile::encodeName(path).constData(), 0600) == 0;
}

// Without a secret store the password stays in the owner-only settings file; the
// operator is told so once.
void beritahuPasswordDiFile()
{
    const QString path = fileServerSettings();
    {
        QSettings s(path, QSettings::IniFormat);
        if (s.value(QStringLiteral("Server/") + kKunciDiberitahu).toBool())
            return;
        s.setValue(QStringLiteral("Server/") + kKunciDiberitahu, true);
        s.sync();
    }
    ::chmod(QFile::encodeName(path).constData(), 0600);
    platform::messages().show(pesanPasswordDiFile(), platform::StyleInformation, QStringLiteral("Password Server"));
}

} // namespace

QString pesanPasswordDiFile()
{
    return QStringLiteral("Penyimpanan rahasia desktop tidak tersedia di sini, jadi password server disimpan di file "
                          "pengaturan yang hanya dapat dibaca oleh user ini:\n")
        + fileServerSettings();
}

void BacaPengaturanServer(std::function<void()> selesai)
{
    const QString path = fileServerSettings();
    std::optional<QString> diFile;
    if (QFileInfo::exists(path)) {
        QSettings s(path, QSettings::IniFormat);
        s.beginGroup(QStringLiteral("Server"));
        ServerMySQL = s.value(QStringLiteral("MySQLSERVER"), QStringLiteral("localhost")).toString();
        PortMySQL = s.value(QStringLiteral("MySQLPORT"), QStringLiteral("3306")).toString();
        UserMySQL = s.value(QStringLiteral("MySQLUSER"), QStringLiteral("root")).toString();
        if (s.contains(kKunciPassword))
            diFile = s.value(kKunciPassword).toString();
        s.endGroup();
    } else {
        ServerMySQL = QStringLiteral("localhost");
        PortMySQL = QStringLiteral("3306");
        UserMySQL = QStringLiteral("root");
    }
    PasswordMySQL = diFile.value_or(QString());
    NamaDatabaseMySQL = namaDatabaseServer();

    // The password itself comes from the desktop's secret store. One kept in the settings
    // file (by an earlier version, or while no store ran) moves into the store once it runs.
    platform::secretStore().read(layananRahasia(), kunciRahasia(),
                                 [diFile, selesai](platform::SecretStore::Result r, const QString& rahasia) {
                                     using R = platform::SecretStore::Result;
                                     if (r == R::Ok) {
                                         PasswordMySQL = rahasia;
                                         if (diFile)
                                             simpanPasswordDiFile(std::nullopt);
                                     } else if (r == R::NotFound && diFile) {
                                         const QString password = *diFile;
                                         platform::secretStore().write(
                                             layananRahasia(), kunciRahasia(), password, [](R w) {
                                                 if (w == R::Ok)
                                                     simpanPasswordDiFile(std::nullopt);
                                             });
                                     } else if (r == R::Unavailable && diFile) {
                                         beritahuPasswordDiFile();
                                     }
                                     if (selesai)
                                         selesai();
                                 });
}

bool SimpanPengaturanServer()
{
    const QString path = fileServerSettings();
    if (!prepareSettingsFile(path))
        return false;
    {
        QSettings s(path, QSettings::IniFormat);
        s.beginGroup(QStringLiteral("Server"));
        s.setValue(QStringLiteral("MySQLSERVER"), ServerMySQL);
        s.setValue(QStringLiteral("MySQLPORT"), PortMySQL);
        s.setValue(QStringLiteral("MySQLUSER"), UserMySQL);
        s.endGroup();
        s.sync();
        if (s.status() != QSettings::NoError)
            return false;
    }
    if (::chmod(QFile::encodeName(path).constData(), 0600) != 0)
        return false;
    // The password goes to the secret store; only without one into the settings file.
    const QString password = PasswordMySQL;
    platform::secretStore().write(layananRahasia(), kunciRahasia(), password, [password](platform::SecretStore::Result r) {
        if (r == platform::SecretStore::Result::Ok) {
            simpanPasswordDiFile(std::nullopt);
        } else if (simpanPasswordDiFile(password)) {
            beritahuPasswordDiFile();
        }
    });
    return true;
}

void MulaiMySQL()
{
    BacaPengaturanServer([] { SiapkanMySQL(); });
}

void BukaKoneksiServer()
{
    const ServerLogin login = loginNow(QString());
    g_server = std::make_unique<MariaDbDatabase>();
    if (login.port == 0)
        throw DatabaseError(DatabaseError::OpenFailed, QStringLiteral("Invalid port"));
    g_server->open(login);
}

void BuatDatabase()
{
    // A database the user may not make is told by the step after this one: the database does
    // not open, and the server dialog says to check the user's rights (SiapkanMySQL); the
    // server's own reason goes to the event log. One not made for any other cause (the server
    // read-only, its disk full) is told with that cause, never as a matter of rights. One the
    // server lists is not made again: a user who may only work in it may not send that statement. Nor is
    // one the server holds only in another spelling, and none goes on where its tables stand
    // in another: an empty database or table beside the practice's would open as if its data
    // were gone (periksaEjaanServer). Each statement waits for another connection's lock as
    // long as the schema steps after it, and one that waited in vain (a server held whole by
    // a backup agent) is told as the database in use, never as a matter of rights.
    auto& server = static_cast<MariaDbDatabase&>(KoneksiServer());
    std::exception_ptr dikatakan;
    platform::jalankanDiam("BuatDatabase", [&] {
        try {
            const TungguKunci batas(server, kTungguKunciSkema);
            periksaEjaanServer(server, NamaDatabaseMySQL);
            QStringList ada;
            server.forEach(QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE LOWER(SCHEMA_NAME) = LOWER(?)"),
                           {NamaDatabaseMySQL}, [&](const QVariantList& r) {
                               ada << r.value(0).toString();
                               return true;
                           });
            if (!server.storedName(ada, NamaDatabaseMySQL).isEmpty())
                return;
            try {
                server.execute(QStringLiteral("CREATE DATABASE IF NOT EXISTS %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci")
                                   .arg(MariaDbDatabase::quotedName(NamaDatabaseMySQL)));
            } catch (const DatabaseError& e) {
                if (e.kind() == DatabaseError::PermissionDenied)
                    throw;
                throw SkemaTakDibuat::databaseTakDibuat(e, NamaDatabaseMySQL);
            }
        } catch (const DatabaseError& e) {
            if (!dynamic_cast<const EjaanLain*>(&e) && !dynamic_cast<const SkemaTakDibuat*>(&e)
                && e.kind() != DatabaseError::Busy)
                throw;
            dikatakan = std::current_exception();
        }
    });
    if (dikatakan)
        std::rethrow_exception(dikatakan);
}

void BukaKoneksiMySQL()
{
    const ServerLogin login = loginNow(NamaDatabaseMySQL);
    if (auto* current = dynamic_cast<MariaDbDatabase*>(&Koneksi())) {
        if (current->isOpen() && current->login() == login && current->healthy())
            return;
    }
    // The previous connection goes first. A failed open leaves an unopened one in its
    // place that still knows the server: its next statement tries to connect again.
    gantiKoneksi(std::make_unique<MariaDbDatabase>());
    if (login.port == 0)
        return;
    auto fresh = std::make_unique<MariaDbDatabase>();
    try {
        fresh->open(login);
    } catch (...) {
        platform::catatGagal("BukaKoneksiMySQL", platform::alasanGagal());
    }
    gantiKoneksi(std::move(fresh));
}

HasilSiapkan SiapkanMySQL(bool beriPesan)
{
    try {
        BukaKoneksiServer();
    } catch (const DatabaseError& e) {
        if (parsePort(PortMySQL) != 0 && !serverTakTerjangkau(e)) {
            // A server answered and refused: told always, with its reason, never as a server
            // that cannot be reached.
            platform::catatGagal("SiapkanMySQL", QString::fromUtf8(e.what()));
            showServerDialogAgain(pesanServerMenolak(e));
            return HasilSiapkan::ServerMenolak;
        }
        const QString why = parsePort(PortMySQL) == 0 ? pesanPortSalah() : pesanServerTakTerjangkau();
        showServerDialogAgain(beriPesan ? why : QString());
        return HasilSiapkan::ServerTakTerjangkau;
    } catch (...) {
        const QString why = parsePort(PortMySQL) == 0 ? pesanPortSalah() : pesanServerTakTerjangkau();
        showServerDialogAgain(beriPesan ? why : QString());
        return HasilSiapkan::ServerTakTerjangkau;
    }
    try {
        BuatDatabase();
    } catch (const DatabaseError& e) {
        // The practice's database, or its tables, held in another spelling, or the database
        // not made while another connection held the server: told as the schema steps' own
        // failures are, and nothing is made.
        platform::catatGagal("SiapkanMySQL", QString::fromUtf8(e.what()));
        showServerDialogAgain(pesanSkemaGagal(e, KoneksiServer().target() + NamaDatabaseMySQL));
        return HasilSiapkan::SkemaGagal;
    }
    // A database that does not open is told just below, as the server dialog's notice.
    platform::jalankanDiam("SiapkanMySQL", [] { BukaKoneksi(); });
    if (!Koneksi().isOpen() || Koneksi().backend() != Backend::MariaDB) {
        // Without its database the program cannot store anything: back to the server dialog.
        showServerDialogAgain(pesanDatabaseTakTerbuka());
        return HasilSiapkan::DatabaseTakTerbuka;
    }
    // Every table and column before the sign-in reads anything. Tables that cannot be made
    // are told over the server dialog, whose "Ok" tries again; the sign-in does not open on
    // a database without them.
    try {
        buatSkema();
    } catch (const DatabaseError& e) {
        platform::catatGagal("SiapkanMySQL", QString::fromUtf8(e.what()));
        showServerDialogAgain(pesanSkemaGagal(e, Koneksi().target()));
        return HasilSiapkan::SkemaGagal;
    }
    unloadServerDialog();
    if (const auto& show = shellHooks().showSignIn)
        show();
    return HasilSiapkan::Siap;
}

const std::vector<TabelMySQL>& tabelMySQL()
{
    static const std::vector<TabelMySQL> tables = {
        {QStringLiteral("MASTERUSER"), QStringLiteral("nama"), true},
        {QStringLiteral("MASTERBARANG"), QStringLiteral("kode"), true},
        {QStringLiteral("MASTERANGGOTA"), QStringLiteral("kode"), true},
        {QStringLiteral("KELAS"), QStringLiteral("kode"), false},
        {QStringLiteral("DATASEWA"), QStringLiteral("kode"), true},
        {QStringLiteral("TEMP_DATASEWA"), QStringLiteral("kode"), false},
        {QStringLiteral("TEMPORER_KEMBALI1"), QStringLiteral("kode"), false},
        {QStringLiteral("TEMPORER_KEMBALI2"), QStringLiteral("kode"), false},
        {QStringLiteral("PENDAPATANSEWA"), QStringLiteral("kode"), false},
        {QStringLiteral("PENDAPATANDENDA"), QStringLiteral("kode"), true},
        {QStringLiteral("TRS"), QStringLiteral("kode"), false},
        {QStringLiteral("TRK"), QStringLiteral("kode"), false},
        {QStringLiteral("KAS"), QStringLiteral("kode"), true},
        {QStringLiteral("PRESENSI"), QStringLiteral("kode"), false},
        {QStringLiteral("PENGATURAN"), QStringLiteral("jenis"), true},
        {QStringLiteral("LOGLOGIN"), QStringLiteral("kode"), true},
    };
    return tables;
}

// The cash book lists its rows in key order. The program gives each new row its key (the
// server's moment of the insert, then a random part: stores/kas.cpp); the column's default
// in the same form keys a row that a statement of another program adds without one. It is
// only a fallback: some servers evaluate the moment of such a default once and reuse it.
// A bare UUID would not do: its text begins with the low bits of its time, which wrap
// every seven minutes.
QString saatKunciKas()
{
    return QStringLiteral("DATE_FORMAT(UTC_TIMESTAMP(6), '%Y%m%d%H%i%s%f')");
}

const QString kKunciKas = QStringLiteral("(CONCAT(%1, '-', UUID()))").arg(saatKunciKas());

QString perintahTabelMySQL(const TabelMySQL& t)
{
    const QString column = t.table == QLatin1String("KAS")
                               ? QStringLiteral("`%1` VARCHAR(100) NOT NULL DEFAULT %2").arg(t.key, kKunciKas)
                               : QStringLiteral("`%1` VARCHAR(100)").arg(t.key);
    return QStringLiteral("CREATE TABLE IF NOT EXISTS `%1` (%2, PRIMARY KEY (`%3`)) "
                          "ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;")
        .arg(t.table, column, t.key);
}

void buatTabelMySQLPada(Database& db)
{
    // Only a table the server does not list is made ("IF NOT EXISTS" still, for another desk
    // starting at the same moment), so a user who may only read and write sends none on a
    // database that has them all. One that a window reads and that cannot be made is a real
    // failure, thrown to the start naming it; one that no statement of the program uses is
    // left out, to the event log, and tried again at the next start.
    // A table held in another spelling is not missing: nothing is made beside it, and the
    // start stops (periksaEjaanTabel).
    periksaEjaanTabel(db);
    const QStringList ada = db.tables();
    for (const TabelMySQL& t : tabelMySQL()) {
        if (!db.tableIn(ada, t.table).isEmpty())
            continue;
        if (!t.dipakai) {
            platform::jalankanDiam("buatTabelMySQLPada", [&] { db.execute(perintahTabelMySQL(t)); });
            continue;
        }
        try {
            db.execute(perintahTabelMySQL(t));
        } catch (const DatabaseError& e) {
            throw SkemaTakDibuat(e, t.table);
        }
    }
    // A cash book made before its key followed the moment of the insert gets that key
    // for its new rows, once: a key whose default the server shows in that form is left as
    // it is. Left as it was when the server refuses: the program gives every row it writes a
    // key of that form itself (stores/kas.cpp), and the default serves only rows that another
    // program adds without one.
    platform::jalankanDiam("buatTabelMySQLPada", [&] {
        const QString kas = db.findTable(QStringLiteral("KAS"));
        if (kas.isEmpty())
            return;
        const Rows kolom = db.query(QStringLiteral("SELECT COLUMN_DEFAULT, COLUMN_TYPE, CHARACTER_SET_NAME, "
                                                   "COLLATION_NAME, COLUMN_COMMENT FROM information_schema.COLUMNS "
                                                   "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? AND COLUMN_NAME = 'kode'"),
                                    {kas});
        if (kolom.empty()
            || kolom.text(0, QStringLiteral("COLUMN_DEFAULT")).contains(QLatin1String("utc_timestamp"), Qt::CaseInsensitive))
            return;
        // MySQL 8.0 takes an expression as a column's default in the column's definition from
        // 8.0.13 on, but in ALTER COLUMN ... SET DEFAULT only in a later release: the column is
        // defined anew as it is stored (its type, character set and collation; a key is never
        // null), with the default. A column that carries more than a table of the program
        // gives it (a comment), or another type, is left as it is.
        static const QRegularExpression teks(QStringLiteral("^varchar\\(\\d+\\)$"),
                                             QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression nama(QStringLiteral("^\\w+$"));
        const QString jenis = kolom.text(0, QStringLiteral("COLUMN_TYPE"));
        const QString set = kolom.text(0, QStringLiteral("CHARACTER_SET_NAME"));
        const QString urutan = kolom.text(0, QStringLiteral("COLLATION_NAME"));
        if (!teks.match(jenis).hasMatch() || !nama.match(set).hasMatch() || !nama.match(urutan).hasMatch()
            || !kolom.text(0, QStringLiteral("COLUMN_COMMENT")).isEmpty())
            return;
        db.execute(QStringLiteral("ALTER TABLE `KAS` MODIFY COLUMN `kode` %1 CHARACTER SET %2 COLLATE %3 NOT NULL DEFAULT %4")
                       .arg(jenis, set, urutan, kKunciKas));
    });
}

void BuatTabelMySQL()
{
    buatTabelMySQLPada(Koneksi());
}

const std::vector<KolomPinjam>& kolomPinjam()
{
    static const std::vector<KolomPinjam> kolom = [] {
        std::vector<KolomPinjam> k;
        const QString barang = QStringLiteral("MASTERBARANG");
        for (const char* n : {"Kode", "Judul", "Pengarang", "PENERBIT", "TahunTerbit", "TempatTerbit", "Halaman",
                              "Tinggi", "ddc", "isbn", "Jumlah", "Sumber", "Tanggal", "NoInventaris", "Rak",
                              "keterangan"}) {
            const QString nama = QString::fromLatin1(n);
            // Texts as the book import writes them; title and note may be long.
            const bool panjang = nama == QLatin1String("Judul") || nama == QLatin1String("keterangan");
            k.push_back({barang, nama, panjang ? ColumnType::Memo : ColumnType::Text250});
        }
        for (const char* n : {"Kode", "Nama", "Kelas", "Jenis"})
            k.push_back({QStringLiteral("MASTERANGGOTA"), QString::fromLatin1(n), ColumnType::Text250});
        return k;
    }();
    return kolom;
}

QStringList kolomPinjam(const QString& table)
{
    QStringList out;
    for (const KolomPinjam& k : kolomPinjam())
        if (k.table.compare(table, Qt::CaseInsensitive) == 0)
            out << k.column;
    return out;
}

void buatKolomMySQLPada(Database& db)
{
    QString table;
    QSet<QString> have;
    for (const KolomPinjam& k : kolomPinjam()) {
        if (k.table != table) {
            table = k.table;
            have.clear();
            for (const ColumnInfo& c : db.columns(table))
                have.insert(c.name.toLower());
            if (have.isEmpty())
                continue; // the table itself is missing
        }
        if (have.isEmpty() || have.contains(k.column.toLower()))
            continue;
        // Only a missing column is added: a failure is a real one, thrown to the start.
        try {
            db.execute(QStringLiteral("ALTER TABLE `%1` ADD COLUMN `%2` %3").arg(table, k.column, db.typeName(k.type)));
        } catch (const DatabaseError& e) {
            throw SkemaTakDibuat(e, table, k.column);
        }
        have.insert(k.column.toLower());
    }
}

void BuatKolomMySQL()
{
    buatKolomMySQLPada(Koneksi());
}

void buatSkemaServerPada(Database& db)
{
    buatTabelMySQLPada(db);
    buatTabelPada(db);
    buatKolomMySQLPada(db);
    buatKolomPada(db);
}

} // namespace kliniva::core
