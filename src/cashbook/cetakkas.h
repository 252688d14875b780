#pragma once
// The cash printouts: the receipt of one booked movement and the six printouts of the
// cash lists (the cash book window's and the cash report window's, each in full, income
// only and expense only). Documents are built first, then sent through the print layer.

#include "platform/print.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace kliniva::cashbook {

// The settings row "Header": the header lines Nilai1..Nilai3 and the footer lines
// Nilai11..Nilai13, a missing value read as an empty text.
struct BarisHeader {
    QStringList kepala; // three lines
    QStringList kaki;   // three lines
};
// The row read from the shared connection; nothing when there is none. Throws
// core::DatabaseError when it cannot be read.
std::optional<BarisHeader> bacaHeader();

// ---- receipt -------------------------------------------------------------------------

struct DataNota {
    QString judul;      // "NOTA PEMASUKAN KAS" or "NOTA PENGELUARAN KAS"
    QString faktur;     // the number box as it stands
    QDate tanggal;
    QString jumlah;     // the amount box as typed
    QString keterangan; // as typed
};

platform::PrintDocument dokumenNota(const DataNota& nota, const std::optional<BarisHeader>& header,
                                    const QString& namaUser);
// Prints the receipt; a printer failure, and header lines that cannot be read (nothing is
// printed then), are told to the operator. True when it went out.
bool cetakNota(const DataNota& nota);

// ---- list printouts ------------------------------------------------------------------

enum class JenisCetak {
    KasSemua,            // cash book "Cetak"
    KasPemasukan,        // cash book "Cetak Pemasukan"
    KasPengeluaran,      // cash book "Cetak Pengeluaran"
    LaporanSemua,        // cash report "Cetak"
    LaporanPemasukan,    // cash report "Cetak Pemasukan"
    LaporanPengeluaran,  // cash report "Cetak Pengeluaran"
};

// What a printout takes from its window.
struct SumberCetak {
    QVector<QStringList> baris; // each row's cells from index 1 (element 0 is cell 1)
    QString tgl1, tgl2;         // the period texts
    QString operatorKas;        // the operator box's text
    QString pemasukan, pengeluaran, saldo; // the total labels as shown
    QString judul;              // the report title (cash report only)
};

// The document of a printout; no page at all for an empty list.
platform::PrintDocument dokumenLaporan(JenisCetak jenis, const SumberCetak& sumber,
                                       const std::optional<BarisHeader>& header, const QDateTime& sekarang,
                                       const QString& namaUser);
// Reads the header row, builds the printout and prints it. An empty list prints nothing;
// a printer failure, and header lines that cannot be read (nothing is printed then), are
// told to the operator. True unless one of them failed.
bool cetakLaporan(JenisCetak jenis, const SumberCetak& sumber);

} // namespace kliniva::cashbook
