#include "core/connection.h"

#include "core/dbfiles.h"
#include "core/globals.h"
#include "core/mysql_backend.h"
#include "core/sqlcipherdatabase.h"
#include "platform/services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>
#include <QThread>

#include <cerrno>
#include <exception>
#include <future>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace kliniva::core {

namespace {

std::unique_ptr<Database> g_koneksi;
int g_opens = 0;

// What an early open found and made: the file and password it used, and the connection or
// the failure.
struct BukaanAwal {
    QString lokasi;
    QString password;
    std::unique_ptr<SqlCipherDatabase> db;
    std::exception_ptr gagal;
};

std::future<BukaanAwal> g_awal;

// The password a setting gives: the built-in default when it is absent, nothing when it
// cannot serve.
QString passwordDari(const SettingPassword& s)
{
    switch (s.keadaan) {
    case SettingPassword::TidakAda:
        return QStringLiteral("mango rabbit");
    case SettingPassword::Ada:
        return s.nilai;
    case SettingPassword::Kosong:
    case SettingPassword::TakTerbaca:
    case SettingPassword::DiLuarBagian:
    case SettingPassword::TanpaPassword:
    case SettingPassword::BukanTeks:
    case SettingPassword::LinkRusak:
    case SettingPassword::Folder:
    case SettingPassword::TerlaluBesar:
        break;
    }
    return {};
}

// The short text of a password setting that cannot serve (the failure's summary).
QString ringkasanSettingPassword(SettingPassword::Keadaan keadaan)
{
    switch (keadaan) {
    case SettingPassword::Kosong:
        return QStringLiteral("Password database di kliniva.conf kosong.");
    case SettingPassword::DiLuarBagian:
        return QStringLiteral("Baris Password di kliniva.conf ada di luar bagian [Database].");
    case SettingPassword::TanpaPassword:
        return QStringLiteral("kliniva.conf tidak memberi password database.");
    case SettingPassword::BukanTeks:
        return QStringLiteral("kliniva.conf tidak tersimpan sebagai teks biasa.");
    case SettingPassword::TakTerbaca:
        return QStringLiteral("File kliniva.conf tidak dapat dibaca.");
    case SettingPassword::LinkRusak:
        return QStringLiteral("kliniva.conf adalah link yang tidak menuju ke file mana pun.");
    case SettingPassword::Folder:
        return QStringLiteral("kliniva.conf adalah sebuah folder, bukan file.");
    case SettingPassword::TerlaluBesar:
        return QStringLiteral("kliniva.conf terlalu besar untuk sebuah file pengaturan.");
    case SettingPassword::TidakAda:
    case SettingPassword::Ada:
        break;
    }
    return {};
}

BukaanAwal bukaAwal(const QString& folderProgram)
{
    BukaanAwal b;
    const QDir folder(folderProgram);
    const std::optional<QString> lokasi = lokasiDalamIni(folder.filePath(QStringLiteral("database.ini")));
    if (!lokasi || lokasi->isEmpty())
        return b;
    b.lokasi = *lokasi;
    b.password = passwordDalam(folder.filePath(QStringLiteral("kliniva.conf")));
    try {
        auto db = std::make_unique<SqlCipherDatabase>();
        db->open(b.lokasi, b.password);
        b.db = std::move(db);
    } catch (...) {
        b.gagal = std::current_exception();
    }
    return b;
}

// The early open's connection when it opened `lokasi` with `password` and that file is
// still in place. When it found the file held by another desk for the whole wait, that
// failure is thrown: waiting once more would only double the wait. Nothing otherwise (none
// started, other values, a replaced file, another failure: the file may have changed since).
std::unique_ptr<SqlCipherDatabase> ambilBukaanAwal(const QString& lokasi, const QString& password)
{
    if (!g_awal.valid())
        return nullptr;
    BukaanAwal b = g_awal.get();
    if (b.lokasi.isEmpty() || b.lokasi != lokasi || b.password != password)
        return nullptr;
    if (b.gagal) {
        try {
            std::rethrow_exception(b.gagal);
        } catch (const DatabaseError& e) {
            if (e.kind() == DatabaseError::Busy)
                throw;
        } catch (...) {
        }
        return nullptr;
    }
    if (b.db->fileIdentity() == 0 || b.db->fileIdentity() != SqlCipherDatabase::identityOf(b.db->target()))
        return nullptr;
    return std::move(b.db);
}

Database& ensure()
{
    if (!g_koneksi)
        g_koneksi = std::make_unique<SqlCipherDatabase>();
    return *g_koneksi;
}

} // namespace

Database& Koneksi()
{
    return ensure();
}

void gantiKoneksi(std::unique_ptr<Database> db)
{
    g_koneksi = std::move(db);
    if (!g_koneksi)
        g_koneksi = std::make_unique<SqlCipherDatabase>();
}

void TutupKoneksi()
{
    if (g_koneksi)
        g_koneksi->close();
}

void BukaKoneksi()
{
    if (identitas.isMySql())
        BukaKoneksiMySQL();
    else
        BukaKoneksiAccess();
}

void BukaKoneksiAccess()
{
    UserDatabase = QStringLiteral("admin");
    const SettingPassword setting = bacaSettingPassword(passwordSettingPath());
    PasswordDatabase = passwordDari(setting);
    if (!setting.dapatDipakai()) {
        // No file opens without its password: said as such, not as a file that is not a database.
        g_koneksi = std::make_unique<SqlCipherDatabase>();
        throw DatabaseError(DatabaseError::OpenFailed,
                            QStringLiteral("%1: no usable database password").arg(passwordSettingPath()),
                            ringkasanSettingPassword(setting.keadaan));
    }

    const QString path = QFileInfo(LokasiDatabase).absoluteFilePath();
    if (auto* current = dynamic_cast<SqlCipherDatabase*>(g_koneksi.get())) {
        if (current->isOpen() && !LokasiDatabase.isEmpty() && current->target() == path
            && current->password() == PasswordDatabase
            && current->fileIdentity() != 0 && current->fileIdentity() == SqlCipherDatabase::identityOf(path)
            && current->healthy())
            return;
    }

    // The previous connection goes first; a failed open leaves an unopened one in its place.
    g_koneksi = std::make_unique<SqlCipherDatabase>();
    ++g_opens;
    auto fresh = ambilBukaanAwal(LokasiDatabase, PasswordDatabase);
    if (!fresh) {
        fresh = std::make_unique<SqlCipherDatabase>();
        fresh->open(LokasiDatabase, PasswordDatabase);
    }
    g_koneksi = std::move(fresh);
}

void bukaKoneksiLebihAwal(const QString& folderProgram)
{
    if (identitas.isMySql() || folderProgram.isEmpty())
        return;
    // Qt takes the first thread it sees for its main thread, and the open below uses Qt's
    // files: this thread is made known first, even before the application object exists.
    QThread::currentThread();
    // An earlier one not taken yet is finished first: one early connection at a time.
    if (g_awal.valid())
        g_awal.wait();
    try {
        g_awal = std::async(std::launch::async, bukaAwal, folderProgram);
    } catch (const std::system_error&) {
        // No thread to be had: the connection's first use opens the file, as without this call.
    }
}

int opensCount()
{
    return g_opens;
}

QString lokasiIniPath()
{
    return platform::programFolder().file(QStringLiteral("database.ini"));
}

void BacaLokasiDatabase()
{
    if (const std::optional<QString> lokasi = lokasiDalamIni(lokasiIniPath()))
        LokasiDatabase = *lokasi;
}

std::optional<QString> lokasiDalamIni(const QString& iniPath)
{
    QFile f(iniPath);
    if (!QFileInfo(f.fileName()).isFile() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A database file's path is a line of text; anything larger is not a database.ini.
    if (f.size() > 64 * 1024)
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    if (bytes.isEmpty())
        return std::nullopt;
    QString text = QString::fromUtf8(bytes);
    if (text.contains(QChar::ReplacementCharacter))
        text = QString::fromLatin1(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line break ends the last line; it does not start another one.
    if (!lines.isEmpty() && lines.last().isEmpty() && text.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    if (lines.isEmpty())
        return std::nullopt;
    return lines.last().trimmed();
}

void SimpanLokasiDatabase()
{
    QSaveFile f(lokasiIniPath());
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(LokasiDatabase.toUtf8());
    f.write("\r\n");
    f.commit();
}

QString passwordSettingPath()
{
    return platform::programFolder().file(QStringLiteral("kliniva.conf"));
}

QString configuredPassword()
{
    return passwordDalam(passwordSettingPath());
}

namespace {

// kliniva.conf as lines of text, each without its line end; nothing when it cannot be read,
// and then `bukanTeks` tells a file that was read but is no plain text (a UTF-16 byte order
// mark or zero bytes: saved as "Unicode", its lines are not what they look like in an editor).
// A setting is a few lines: anything larger is not a kliniva.conf.
std::optional<QStringList> barisSetting(const QString& path, QString* akhirBaris = nullptr, bool* bukanTeks = nullptr)
{
    if (bukanTeks)
        *bukanTeks = false;
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly) || f.size() > batasSettingPassword)
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    if (bytes.contains('\0') || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        if (bukanTeks)
            *bukanTeks = true;
        return std::nullopt;
    }
    QString text = QString::fromUtf8(bytes);
    if (text.contains(QChar::ReplacementCharacter))
        text = QString::fromLatin1(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    if (akhirBaris)
        *akhirBaris = text.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The section a line opens ("Database" for "[Database]"); nothing for other lines.
std::optional<QString> bagianDari(const QString& line)
{
    const QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
        return std::nullopt;
    return t.mid(1, t.size() - 2).trimmed();
}

bool bagianDatabase(const QString& name)
{
    return name.compare(QLatin1String("Database"), Qt::CaseInsensitive) == 0;
}

// The value of a "Password=" line; nothing for other lines and remarks.
std::optional<QString> nilaiPassword(const QString& line)
{
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')))
        return std::nullopt;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0 || line.left(eq).trimmed().compare(QLatin1String("Password"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return line.mid(eq + 1).trimmed();
}

} // namespace

namespace {

// The name a chain of links ends at: the first one on the way that is no link (for a link
// that leads to nothing, the missing file or folder), as an absolute path.
QString ujungLink(const QString& path)
{
    QString kini = QFileInfo(path).absoluteFilePath();
    for (int langkah = 0; langkah < 40; ++langkah) {
        const QByteArray native = QFile::encodeName(kini);
        struct stat sb {};
        if (::lstat(native.constData(), &sb) != 0 || !S_ISLNK(sb.st_mode))
            break;
        QByteArray tujuan(4096, Qt::Uninitialized);
        const ssize_t n = ::readlink(native.constData(), tujuan.data(), size_t(tujuan.size()));
        if (n <= 0)
            break;
        kini =
            QDir::cleanPath(QDir(QFileInfo(kini).absolutePath()).absoluteFilePath(QFile::decodeName(tujuan.left(n))));
    }
    return kini;
}

// What stands under the setting's name before its content is read: nothing (no kliniva.conf),
// or what keeps it from being read as a setting. Nothing is followed or changed: a link that
// leads nowhere is named as such and left as it is.
std::optional<SettingPassword> tempatSetting(const QString& path)
{
    SettingPassword s;
    const QByteArray native = QFile::encodeName(path);
    struct stat nama {};
    if (::lstat(native.constData(), &nama) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return s; // no kliniva.conf at all
        s.keadaan = SettingPassword::TakTerbaca;
        return s;
    }
    struct stat isi {};
    if (::stat(native.constData(), &isi) != 0) {
        const int sebab = errno;
        if (S_ISLNK(nama.st_mode) && (sebab == ENOENT || sebab == ENOTDIR || sebab == ELOOP)) {
            s.keadaan = SettingPassword::LinkRusak;
            s.putaran = sebab == ELOOP;
            if (!s.putaran)
                s.tujuan = ujungLink(path);
        } else {
            s.keadaan = SettingPassword::TakTerbaca;
        }
        return s;
    }
    if (S_ISDIR(isi.st_mode)) {
        s.keadaan = SettingPassword::Folder;
        return s;
    }
    if (S_ISREG(isi.st_mode) && qint64(isi.st_size) > batasSettingPassword) {
        s.keadaan = SettingPassword::TerlaluBesar;
        s.ukuran = qint64(isi.st_size);
        return s;
    }
    return std::nullopt;
}

} // namespace

SettingPassword bacaSettingPassword(const QString& path)
{
    SettingPassword s;
    if (const std::optional<SettingPassword> tempat = tempatSetting(path))
        return *tempat;
    bool bukanTeks = false;
    const std::optional<QStringList> lines = barisSetting(path, nullptr, &bukanTeks);
    if (!lines) {
        s.keadaan = bukanTeks ? SettingPassword::BukanTeks : SettingPassword::TakTerbaca;
        return s;
    }
    bool inDatabase = false;
    QString section;
    int misplaced = 0;
    QString misplacedUnder;
    for (qsizetype i = 0; i < lines->size(); ++i) {
        const QString& line = lines->at(i);
        if (const std::optional<QString> opened = bagianDari(line)) {
            section = *opened;
            inDatabase = bagianDatabase(section);
            continue;
        }
        const std::optional<QString> value = nilaiPassword(line);
        if (!value)
            continue;
        if (!inDatabase) {
            if (misplaced == 0) {
                misplaced = int(i) + 1;
                misplacedUnder = section;
            }
            continue;
        }
        // The last line counts, as a later line of an INI file replaces an earlier one.
        s.nilai = *value;
        s.keadaan = s.nilai.isEmpty() ? SettingPassword::Kosong : SettingPassword::Ada;
    }
    // A kliniva.conf that gives no password is no absent one: the default would key or open
    // the file in its place without a word. A password written in the wrong place is named.
    if (s.keadaan == SettingPassword::TidakAda) {
        s.keadaan = misplaced > 0 ? SettingPassword::DiLuarBagian : SettingPassword::TanpaPassword;
        s.baris = misplaced;
        s.bagian = misplacedUnder;
    }
    return s;
}

QString pesanSettingPassword(const SettingPassword& setting, const QString& path)
{
    switch (setting.keadaan) {
    case SettingPassword::Kosong:
        return QStringLiteral("Password database di %1 kosong: baris \"Password=\" tidak berisi apa pun.\r\n\r\n"
                              "Tulis password database sesudah \"Password=\" (sama seperti di komputer lain yang "
                              "memakai database ini), lalu buka program ini lagi.")
            .arg(QDir::toNativeSeparators(path));
    case SettingPassword::TakTerbaca:
        return QStringLiteral("File %1, tempat password database, tidak dapat dibaca.\r\n\r\n"
                              "Periksa izin file itu, lalu buka program ini lagi.")
            .arg(QDir::toNativeSeparators(path));
    case SettingPassword::DiLuarBagian:
        return QStringLiteral("Baris %1 di %2, \"Password=...\", %3, bukan di bagian [Database]: password itu "
                              "tidak dipakai, dan tanpa password database tidak ada yang dibuka.\r\n\r\n"
                              "Pindahkan baris itu ke bawah baris [Database], lalu buka program ini lagi.")
            .arg(setting.baris)
            .arg(QDir::toNativeSeparators(path),
                 setting.bagian.isEmpty() ? QStringLiteral("ada sebelum bagian mana pun")
                                          : QStringLiteral("ada di bagian [%1]").arg(setting.bagian));
    case SettingPassword::TanpaPassword:
        return QStringLiteral("File %1 tidak memberi password database: di bagian [Database] tidak ada baris "
                              "\"Password=...\".\r\n\r\n"
                              "Tulis password database di bawah baris [Database] sebagai \"Password=\" diikuti "
                              "passwordnya (sama seperti di komputer lain yang memakai database ini), lalu buka "
                              "program ini lagi.")
            .arg(QDir::toNativeSeparators(path));
    case SettingPassword::BukanTeks:
        return QStringLiteral("File %1, tempat password database, tidak tersimpan sebagai teks biasa (misalnya "
                              "tersimpan sebagai Unicode/UTF-16), sehingga password database di dalamnya tidak "
                              "terbaca.\r\n\r\n"
                              "Simpan file itu lagi sebagai teks biasa (UTF-8 atau ANSI), lalu buka program ini lagi.")
            .arg(QDir::toNativeSeparators(path));
    case SettingPassword::LinkRusak:
        if (setting.putaran)
            return QStringLiteral("File %1, tempat password database, adalah link yang berputar: link itu menunjuk "
                                  "ke link lain yang akhirnya kembali ke dirinya sendiri, tidak pernah ke sebuah "
                                  "file, sehingga password database tidak dapat dibaca.\r\n\r\n"
                                  "Arahkan link itu ke file kliniva.conf yang benar (link itu tidak diubah oleh "
                                  "program), lalu buka program ini lagi.")
                .arg(QDir::toNativeSeparators(path));
        return QStringLiteral("File %1, tempat password database, adalah link ke %2, tetapi %2 tidak ada "
                              "(misalnya drive jaringan tempatnya belum tersambung), sehingga password database "
                              "tidak dapat dibaca.\r\n\r\n"
                              "Sambungkan atau pulihkan %2 (link itu tidak diubah oleh program), lalu buka program "
                              "ini lagi.")
            .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(setting.tujuan));
    case SettingPassword::Folder:
        return QStringLiteral("%1, tempat password database, adalah sebuah folder, bukan file.\r\n\r\n"
                              "Ganti folder itu dengan file kliniva.conf yang berisi password database (sama seperti "
                              "di komputer lain yang memakai database ini), lalu buka program ini lagi.")
            .arg(QDir::toNativeSeparators(path));
    case SettingPassword::TerlaluBesar:
        return QStringLiteral("File %1, tempat password database, berukuran %2 byte, lebih besar dari sebuah file "
                              "pengaturan (paling besar %3 byte), sehingga tidak dibaca; itu bukan kliniva.conf yang "
                              "benar.\r\n\r\n"
                              "Ganti file itu dengan kliniva.conf yang berisi password database, lalu buka program "
                              "ini lagi.")
            .arg(QDir::toNativeSeparators(path))
            .arg(setting.ukuran)
            .arg(batasSettingPassword);
    case SettingPassword::TidakAda:
    case SettingPassword::Ada:
        break;
    }
    return {};
}

QString passwordDalam(const QString& path)
{
    return passwordDari(bacaSettingPassword(path));
}

bool saveConfiguredPassword(const QString& password)
{
    // Read back, the value loses the blanks at its ends and ends at a line break.
    if (password.isEmpty() || password.trimmed() != password || password.contains(QLatin1Char('\n'))
        || password.contains(QLatin1Char('\r')))
        return false;
    const QString path = passwordSettingPath();
    QStringList lines;
    QString lineEnd = QStringLiteral("\n");
    // Whatever stands under the name (a link that leads nowhere included) is read or left alone,
    // never replaced by a new file.
    if (const std::optional<SettingPassword> tempat = tempatSetting(path);
        !tempat || tempat->keadaan != SettingPassword::TidakAda) {
        const std::optional<QStringList> read = barisSetting(path, &lineEnd);
        if (!read)
            return false;
        lines = *read;
    }
    // Every Password line of the section goes; the new one follows the section's head.
    qsizetype head = -1;
    bool inDatabase = false;
    for (qsizetype i = 0; i < lines.size();) {
        if (const std::optional<QString> section = bagianDari(lines[i])) {
            inDatabase = bagianDatabase(*section);
            if (inDatabase && head < 0)
                head = i;
        } else if (inDatabase && nilaiPassword(lines[i])) {
            lines.removeAt(i);
            continue;
        }
        ++i;
    }
    const QString entry = QStringLiteral("Password=") + password;
    if (head >= 0) {
        lines.insert(head + 1, entry);
    } else {
        lines << QStringLiteral("[Database]") << entry;
    }
    const QByteArray content = (lines.join(lineEnd) + lineEnd).toUtf8();

    // Written whole into an owner-only file beside it, then put in its place.
    const QString folder = QFileInfo(path).absolutePath();
    const QString temp = claimTempName(folder, QFileInfo(path).fileName());
    bool ok = createOwnerOnlyFile(temp);
    if (ok) {
        QFile f(temp);
        ok = f.open(QIODevice::WriteOnly) && f.write(content) == content.size() && f.flush();
        f.close();
        ok = ok && syncFile(temp) && renameDurably(temp, path);
    }
    if (!ok)
        QFile::remove(temp);
    releaseTempName(temp);
    return ok;
}

} // namespace kliniva::core
