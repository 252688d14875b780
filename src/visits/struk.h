#pragma once
// The visit receipt "KWITANSI KUNJUNGAN PASIEN": a text page in Verdana 8 with the
// practice's header and footer lines around the visit's values.

#include "platform/print.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kliniva::visits {

// What the receipt prints, as the visit form shows it.
struct DataStruk {
    QString faktur;
    QString pasienKode; // the stored number of the patient shown
    QString pasienNama;
    QString pasienAlamat;
    QString anamnesa;
    QString fisikNama, fisikBiaya;
    QString diagnosisNama, diagnosisBiaya;
    QString tindakanNama, tindakanBiaya;
    QString layananNama, layananBiaya;
    QString catatan;
    QString totalBiaya;
};

// The "Header" settings row: header lines Nilai1 to Nilai3, footer lines Nilai11 to Nilai13.
struct KepalaStruk {
    QString kepala[3];
    QString kaki[3];
};

// Reads the "Header" row on the shared connection; empty lines when it is missing. A row
// that cannot be read is told to the operator as core/gagalbaca.h says (at every print, a
// busy file once per action) and gives nothing.
std::optional<KepalaStruk> bacaKepalaStruk();

// The leading number of a fee text with no decimals and the digit grouping (150,000).
QString teksRupiah(const QString& teks);

// The pieces of a long text, up to three of at most 50 characters each (1-50, 51-100,
// 101-150), empty ones left out; a piece ends between two characters as seen, so a flag or a
// letter with its accent that would cross a piece's end begins the next piece. A character
// longer than a piece (a letter with scores of accents) is cut by its code points
// (platform::panjangAwal), and the next piece goes on after what was printed.
QStringList potongan50(const QString& teks);

// The receipt as a document of one page, printed on `hari`.
platform::PrintDocument susunStruk(const DataStruk& d, const KepalaStruk& k, const QDate& hari);

// Builds the receipt and sends it to the printer; the result tells a failed print. Nothing
// (and nothing printed) when the header and footer lines cannot be read: that is told.
std::optional<platform::PrintResult> CetakStrukNotaTransaksi(const DataStruk& d, const QDate& hari);

} // namespace kliniva::visits
