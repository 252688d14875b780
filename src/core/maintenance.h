#pragma once
// The database maintenance of the dialog "Pengaturan Database": emptying whole tables,
// and the backup and the restore of the database file.

#include "core/database.h"

#include <QString>

#include <functional>

namespace kliniva::core {

// The eight clearings: six with a link (A1 to A6), two without a control.
enum class Pembersihan {
    Pasien,
    TransaksiLayanan,
    Diagnosis,
    PendapatanDenda,
    Kas,
    LogLogin,
    PenjualanDetail,
    KasCashFlow,
};

struct TeksPembersihan {
    QString table;
    QString question;
    QString success;
    QString successTitle;
};
const TeksPembersihan& teksPembersihan(Pembersihan p);

// Deletes every row of the clearing's table on Koneksi in one transaction: all or nothing.
// Throws DatabaseError when the table cannot be opened or a row cannot be deleted.
void kosongkanTabel(Pembersihan p);

// Writes an encrypted copy of the open database into `target` (a relative path counts from
// the current folder), readable by its owner only: first into a hidden temporary file in
// the target's folder, then renamed over it, on disk before this returns. Refuses the
// database file itself. Leftover temporary files of copies that were cut off are removed
// from that folder first. False with the reason on any failure; the target is then untouched.
// `jenis`: the database's failure (Busy after a wait for a file another desk holds, to be told
// after the keys typed during it: tampilkanGagal), DatabaseError::Other for any other.
bool cadangkanDatabase(const QString& target, QString* galat = nullptr, DatabaseError::Kind* jenis = nullptr);
// "Backup Database" in both layouts: the copy (cadangkanDatabase) into `target` and its outcome
// told, "Database berhasil dibackup", or "Backup belum berhasil dikerjakan" with why on a second
// line; a copy that waited for a file another desk holds is told once the keys typed during
// the wait have been handed on (tampilkanGagal). `selesai` runs when the message is answered.
void cadangkanDanBeritahu(const QString& target, std::function<void()> selesai = {});

enum class HasilRestore {
    Berhasil,
    BukanDatabase, // the chosen file does not open with the password, is damaged or holds no tables
    Sibuk,         // another desk held the database for longer than the wait
    Gagal,
};
// Replaces the content of the database LokasiDatabase by that of the backup `source`,
// inside the database file and under its own locking (other desks wait, then see the
// restored data). The former content is written, in the same transaction, into a hidden
// temporary file beside it, which takes its own name (the database's name,
// ".sebelum-restore-" and the time) only once the transaction has committed: either both
// are done and on disk, or nothing changes, and a file of that name always holds the whole
// former content. What earlier restores and copies that were cut off left in the folder is
// settled first (bereskanSisa). The file keeps its name, owner and mode; Koneksi stays open
// on it. `kept` receives the name of the kept file, `galat` the reason of a failure.
HasilRestore pulihkanDatabase(const QString& source, QString* kept = nullptr, QString* galat = nullptr);

// Settles what restores and copies that were cut off (the program killed, the computer
// switched off) left in `folder`, the database's folder; only files of this program that no
// running copy uses are touched. The former content of a restore that had committed but not
// yet named it takes its own name; the partial content of a restore that did not commit is
// removed (the engine first undoes what that restore wrote into it), as are the hidden
// files of cut-off copies and the engine's own journal list of such a restore. `password`
// is the database's, with which the restore wrote. Returns how many files were settled.
int bereskanSisa(const QString& folder, const QString& password);

} // namespace kliniva::core
