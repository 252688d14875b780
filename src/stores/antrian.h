#pragma once
// The store of the registration desk's queue (REGISTRASIPASIEN): one row per patient
// queued, without key; `StatusPanggil` is "belum" while the patient waits and "sudah"
// once called.

#include "stores/daftar.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>

namespace kliniva::stores::antrian {

// A queue row as stored: each column's stored value (null: no value).
struct Baris {
    QVariant tanggal, waktu, nomorRegistrasi, nomorRekamMedis, nama, alamat, statusPanggil;
};

// What the desk's lists show of a row.
struct Ringkas {
    QString nomorRegistrasi; // as stored
    QString nomorRekamMedis;
    QString nama;
    QString alamat;
};

// The rows of `hari` with the status `status`, earliest queued first.
// The statement that reads the rows of one day with `status`, in arrival order.
Perintah perintahHari(const QDate& hari, const QString& status);
QVector<Ringkas> bacaHari(const QDate& hari, const QString& status);

// Adds the row.
void tambah(const Baris& b);

// Marks the earliest of the rows of `hari` that wait ("belum") under the number exactly
// `nomorRegistrasi` as called ("sudah"), in one transaction, and returns it; nothing when
// no such row waits.
std::optional<Ringkas> panggil(const QDate& hari, const QString& nomorRegistrasi);

// Deletes one row with the number exactly `nomorRegistrasi`, whatever its day and status;
// returns how many went (0 or 1).
qint64 hapusSatu(const QString& nomorRegistrasi);

} // namespace kliniva::stores::antrian
