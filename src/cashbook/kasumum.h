#pragma once
// What the cash-book windows share: reading and writing amounts, the texts of dates and
// the list model.

#include "controls/tata.h"
#include "listwindow/pengisibertahap.h"
#include "stores/kas.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace kliniva::cashbook {

// A number as plain number text (no grouping, a point as decimal separator).
QString teksKas(double angka);
// A number rounded to a whole number (half away from zero) with a comma between groups
// of three digits: 12500 -> "12,500", -2500 -> "-2,500".
QString ribuan(double angka);
// A number rounded to a whole number, a half going to the even neighbour.
double bulatGenap(double angka);

// "dd MMMM yyyy" with the English month name (the period texts of the printouts).
QString tanggalPanjang(const QDate& d);
// "dd-MMMM-yyyy" with the English month name (the receipt).
QString tanggalNota(const QDate& d);
// "dd-MM-yyyy" of a stored date; empty for no value.
QString tanggalSel(const QVariant& nilai);

// The raw columns of a cash-book row, in the order the windows read them, and the filter
// words of the period reads.
using stores::kas::KolomKas;
using enum stores::kas::KolomKas;
using stores::kas::samaKata;

// A list of cash rows: the running number, then the window's cells; each row also keeps
// the raw stored values it was made from. A fill comes a part at a time (the first part at
// once, the rest in short turns of the event loop).
class ModelKas final : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Baris {
        QStringList sel;    // the cells after the running number
        QVariantList asli;  // the raw stored values (KolomKas)
    };

    explicit ModelKas(const QStringList& judul, QObject* parent = nullptr);

    void kosongkan();

    // Turns the raw stored values of a row (KolomKas) into its cells after the running number.
    using UbahBaris = std::function<QStringList(const QVariantList& asli)>;
    // Empties the list and fills it part by part from what `baca` reads (each row its
    // KolomKas values first): the first part before returning, the rest later. A failed read
    // leaves the list empty (noted under `tempat`). A new fill or an emptying ends one running.
    void isiBertahap(listwindow::PengisiBertahap::BacaBagian baca, UbahBaris ubah, const char* tempat);
    // True while the rest of a fill is still to come.
    bool sedangMengisi() const { return pengisi_->sedangMengisi(); }
    // Reads the rest of a running fill at once.
    void selesaikanIsi() { pengisi_->selesaikan(); }
    // The sum of a column's amounts (0 is the running number) over every row shown.
    double jumlah(int kolom) const;

    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    const Baris& baris(int i) const { return baris_.at(i); }
    // Cell by index: 0 is the running number, 1.. the window's cells.
    QString sel(int baris, int kolom) const;
    // Alignment of a column (Qt::AlignLeft when not set).
    void aturRata(int kolom, Qt::Alignment rata);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

private:
    QStringList judul_;
    QVector<Qt::Alignment> rata_;
    QVector<Baris> baris_;
    QVector<Baris> baru_; // rows of the part being read, shown at its end
    UbahBaris ubah_;
    listwindow::PengisiBertahap* pengisi_;

signals:
    // A fill has read its last row (also at once when the first part held them all, and
    // after a failed read).
    void isiSelesai();
};

using controls::px;

} // namespace kliniva::cashbook
