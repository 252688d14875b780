#pragma once
// Copies of the practice data: an encrypted copy of the database file at a chosen path,
// and a dump of the server database started in the background.

#include <QString>
#include <QStringList>
#include <functional>

namespace kliniva::backoffice {

// "yyyy-MM-dd-Database.mdb" of the clock's date.
QString namaUsulanSalinan();
// "yyyy-MM-dd-hh-mm-ss-<database>.sql" of the clock's time and the server database's name.
QString namaUsulanDump();

// Writes an encrypted, owner-only copy of the open database into `target` (through a
// temporary file beside it, renamed into place; an earlier file of that name is replaced).
// Refuses the database file itself. False with the reason when no copy was made.
bool salinDatabaseKe(const QString& target, QString* galat = nullptr);

// "Backup &Database": the save dialog with the proposed name, the two path messages,
// the copy and its outcome message. `selesai` runs after the last message is answered.
void BackupDatabase(std::function<void()> selesai = {});

// What a dump runs: the dump program by absolute path and its arguments (no password).
struct PerintahDump {
    QString program;
    QStringList argumen;
    QString berkasOpsi; // the owner-only option file holding the password
    QString hasil;      // the dump file
    // The command line as shown to the operator, with the file its output goes to.
    QString teks() const;
};

// The dump into `path`: shows the dump program and the command line, writes the option
// file, runs the dump program on the configured server (host and port on the command
// line, the password only in the option file) without waiting for it, and, once it has
// ended, says "berhasil" when it ended well and its output is a complete dump, or
// "gagal" with the reason. The output goes to a file beside `path` and replaces `path`
// only when it is complete. The option file is removed as soon as the dump program has
// read it (its first output) or has ended.
void BackupMySQL(const QString& path, std::function<void()> selesai = {});

// The dump's save dialog with the proposed name, then BackupMySQL.
void BackupServer(std::function<void()> selesai = {});

// The dump program found through the search path ("mysqldump", else "mariadb-dump");
// empty when there is none.
inline std::function<QString()> cariProgramDump;

// The folder of the option files: private to the user.
QString folderBerkasOpsi();
// Removes option files left behind by dumps of programs that have ended (a crash).
void hapusBerkasOpsiLama();

} // namespace kliniva::backoffice
