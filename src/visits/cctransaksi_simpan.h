#pragma once
// Storing a visit: the visit row in TRANSAKSILAYANAN, its income row in KAS and the
// day's visit number, written together or not at all.

#include "core/gagaltulis.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <array>

namespace kliniva::visits {

// The visit as the visit form holds it.
struct DataKunjungan {
    QString pasienKode;  // the patient-number box exactly as typed
    QString pasienNama;
    QString anamnesa;
    QString fisikKode, fisikNama, fisikBiaya;
    QString diagnosisKode, diagnosisNama, diagnosisBiaya;
    QString tindakanKode, tindakanNama, tindakanBiaya;
    QString layananKode, layananNama, layananBiaya;
    QString catatan;
    QString totalBiaya;
    std::array<QByteArray, 4> foto; // empty: no picture in the slot
};

// A cash-book income row.
struct BarisKas {
    QString faktur;
    QDate tanggal;
    double pemasukan = 0;
    QString keterangan;
};

// The text of a visit's cash-book Keterangan (at most 250 characters).
QString keteranganKas(const QString& faktur, const QString& pasienKode, const QString& pasienNama);

// Adds an income row to KAS on the shared connection, with the signed-in operator.
// Throws core::DatabaseError.
void tulisBarisKas(const BarisKas& baris);

struct HasilSimpan {
    bool ok = false;
    QString faktur;    // the number the visit was stored under
    QString kesalahan; // why it was not stored
    core::GagalTulis gagal; // the same, as the database refused it
};

// Draws the visit number of `hari` and writes the visit row and its income row in one
// transaction on the shared connection; the photographs travel to the database before the
// number is drawn. On failure nothing of the visit is written; a number drawn is then used
// up all the same, so the next save draws the next one. On a server the save waits for a
// day's counter that another desk holds kTungguNomor at most (visits/nomor.h), counted from
// its first draw, after the photographs, and then fails saying so.
HasilSimpan simpanKunjungan(const DataKunjungan& d, const QDate& hari);

} // namespace kliniva::visits
