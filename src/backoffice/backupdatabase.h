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
    // The command line as shown to the operator.
    QString teks() const;
};

// The dump into `path`: shows the dump program and the command line, writes the option
// file, starts the dump program without waiting, and says "berhasil" or "gagal". The
// option file is removed once the program has had time to read it, and at the latest
// when this program ends.
void BackupMySQL(const QString& path, std::function<void()> selesai = {});

// The dump's save dialog with the proposed name, then BackupMySQL.
void BackupServer(std::function<void()> selesai = {});

// How long the option file is kept after the dump program was started (milliseconds).
inline int masaBerkasOpsiMs = 60000;

// The dump program found through the search path ("mysqldump"); empty when there is none.
inline std::function<QString()> cariProgramDump;

} // namespace kliniva::backoffice
