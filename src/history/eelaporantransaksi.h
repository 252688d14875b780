#pragma once
// EeLaporanTransaksi: the visit report on screen for a range of visit dates and one or
// every operator, with the five fee totals, and its printout.

#include "listwindow/periodelaporan.h"
#include "platform/print.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;
class QTimer;

namespace kliniva::controls {
class TombolKilau;
}
namespace kliniva::listwindow {
class ModelMaster;
}

namespace kliniva::history {

// What one printout of the report shows.
struct IsiLaporan {
    std::optional<QStringList> header;  // Nilai1 to Nilai3 of the settings row "Header"; none without the row
    QString judul;                      // the title label
    QVector<QStringList> baris;         // cells 1 to 10 of each list row
    QString tanggal1, tanggal2;         // the two date texts
    QString operatorTeks;               // the operator box's text
    QStringList total;                  // the five total labels
    QDateTime saatCetak;
    QString namaUser;
};

// The report's text pages: up to 60 rows each, each page with the header lines, title,
// captions, summary and footer. An empty list gives a document without pages.
platform::PrintDocument dokumenLaporan(const IsiLaporan& isi);

class EeLaporanTransaksi final : public QWidget {
    Q_OBJECT
public:
    explicit EeLaporanTransaksi(QWidget* parent = nullptr);

    // The procedures of the window.
    void Header();
    void TampilkanUserName();
    void IsiLV1();
    void CetakLAPORAN();
    // An entry chosen from the operator list.
    void pilihOperator(int indeks);
    // "Keluar".
    void keluar();

    // What the printout would show now. Throws core::DatabaseError when the settings row
    // "Header" cannot be read.
    IsiLaporan isiCetak() const;

    listwindow::ModelMaster* model() const { return model_; }
    QTableView* LV1() const { return lv_; }
    QDateEdit* TxtTanggal1() const { return periode_->TxtTanggal1(); }
    QDateEdit* TxtTanggal2() const { return periode_->TxtTanggal2(); }
    QLineEdit* TxtTgl1() const { return periode_->TxtTgl1(); }
    QLineEdit* TxtTgl2() const { return periode_->TxtTgl2(); }
    QComboBox* TxtOperator() const { return periode_->TxtOperator(); }
    QTimer* Timer1() const { return periode_->Timer1(); }
    QLabel* TxtHeader() const { return header_; }
    // Totals 0 to 4: examination, diagnosis, procedure, additional service, all fees.
    QLabel* total(int i) const { return total_[i]; }
    controls::TombolKilau* CmdCetak() const { return cmdCetak_; }
    controls::TombolKilau* CmdKeluar() const { return cmdKeluar_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // The totals of every visit listed (when the fill is complete).
    void tampilkanTotal();

    listwindow::ModelMaster* model_ = nullptr;
    QTableView* lv_ = nullptr;
    // The dates, their texts and timer, the operator box, the refills.
    listwindow::PeriodeLaporan* periode_ = nullptr;
    QLabel* header_ = nullptr;
    QLabel* total_[5] = {};
    double jumlah_[5] = {}; // the totals of the fill so far
    controls::TombolKilau* cmdCetak_ = nullptr;
    controls::TombolKilau* cmdKeluar_ = nullptr;
    bool tertutup_ = false;
};

} // namespace kliniva::history
