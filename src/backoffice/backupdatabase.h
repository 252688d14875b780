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
    QString hasil;      // the dump file
    // The command line as shown to the operator, with the file its output goes to.
    QString teks() const;
};

// The dump into `path`: shows the dump program and the command line, runs the dump program
// on the configured server (host and port on the command line; user and password handed
// to it as its option file on its standard input, through a pipe, never in a file) without
// waiting for it, and, once it has ended, says "berhasil" when it ended well and its output
// is a complete dump, or "gagal" with the reason. The output goes to a file beside `path`
// and replaces `path` only when it is complete. Its "berhasil" carries catatanPemulihan of
// its largest statement.
void BackupMySQL(const QString& path, std::function<void()> selesai = {});

// What a dump's "berhasil" says of its largest statement, `terbesar` bytes (a visit whose
// photographs together pass a server's max_allowed_packet is one such statement): a
// statement larger than the server the program uses takes in one packet (`batasServer`, its
// max_allowed_packet; its default where it is 0), or larger than a server with its default
// settings takes (16 MiB) also where this server was set to take it, is named with the
// max_allowed_packet a restore needs, for the server and its client alike. Empty where
// both take it.
QString catatanPemulihan(qint64 terbesar, qint64 batasServer);

// The dump's save dialog with the proposed name, then BackupMySQL.
void BackupServer(std::function<void()> selesai = {});

// The back office's "Backup &Database": the copy of the database file (BackupDatabase), or
// on the server back-end, which has no file to copy, the dump of the server database
// (BackupServer).
void cadangkanData(std::function<void()> selesai = {});

// The dump program found through the search path ("mysqldump", else "mariadb-dump");
// empty when there is none.
inline std::function<QString()> cariProgramDump;

// The folder where earlier versions wrote the dump's option file: private to the user.
QString folderBerkasOpsi();
// Removes option files (holding a server password) left there by dumps of earlier versions
// that ended before removing them (a crash); run at every start.
void hapusBerkasOpsiLama();

} // namespace kliniva::backoffice
