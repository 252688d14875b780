#pragma once
// The database maintenance of the dialog "Pengaturan Database": emptying whole tables,
// and the backup and the restore of the database file.

#include <QString>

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
// False when the table cannot be opened or a row cannot be deleted.
bool kosongkanTabel(Pembersihan p);

// Writes an encrypted copy of the open database into `target`: first into a temporary file
// in the target's folder, then renamed over it. Refuses the database file itself. False on
// any failure; the target is then untouched.
bool cadangkanDatabase(const QString& target);

enum class HasilRestore { Berhasil, BukanDatabase, Gagal };
// Replaces the database file LokasiDatabase by a copy of `source`: `source` must open with
// the database password; the old file is kept beside it (its name + ".sebelum-restore-" and
// the time) and the new one takes its place by rename; Koneksi is closed and opened again.
// `kept` receives the name of the kept file.
HasilRestore pulihkanDatabase(const QString& source, QString* kept = nullptr);

} // namespace kliniva::core
