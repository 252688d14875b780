#pragma once
// What the cash-book windows share: reading and writing amounts, the texts of dates and
// the list model.

#include "controls/tata.h"
#include "listwindow/modelbertahap.h"
#include "stores/kas.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QDateEdit;
class QWidget;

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

// The date picker of the cash windows ("M/d/yyyy", with its calendar), 375 twips high.
QDateEdit* pemilihTanggalKas(QWidget* induk, const QString& nama, double kiri, double atas, double lebar);

// The raw columns of a cash-book row, in the order the windows read them, and the filter
// words of the period reads.
using stores::kas::KolomKas;
using enum stores::kas::KolomKas;
using stores::kas::samaKata;

// A list of cash rows: the running number, then the window's cells. Each row keeps the raw
// stored values it was read as, packed (delete finds the row again by them); its cells are
// made from them when asked. A fill comes a part at a time (the first part at once, the rest
// in short turns of the event loop); the totals of the amount columns are summed as the rows
// come.
class ModelKas final : public listwindow::ModelBertahap {
    Q_OBJECT
public:
    // Turns the raw stored values of a row (KolomKas) into its cells after the running number.
    using UbahBaris = std::function<QStringList(const QVariantList& asli)>;
    // A totalled column: the cell column (0 is the running number) and the raw column its
    // cell is made from.
    struct KolomJumlah {
        int sel;
        KolomKas asli;
    };
    // The amount a cell of a totalled column shows, from its raw stored value.
    using AngkaAsli = std::function<double(const QVariant& nilai)>;

    // The totals are summed from the raw values as the rows come (the cells are made only
    // when shown).
    ModelKas(const QStringList& judul, UbahBaris ubah, QList<KolomJumlah> kolomJumlah, AngkaAsli angka,
             QObject* parent = nullptr);

    void kosongkan();
    // The raw stored values of a row (KolomKas); empty outside the rows.
    QVariantList asli(int baris) const;
    // The cells of a row after the running number.
    QStringList selBaris(int baris) const;
    // Cell by index: 0 is the running number, 1.. the window's cells.
    QString sel(int baris, int kolom) const;
    // Alignment of a column (Qt::AlignLeft when not set).
    void aturRata(int kolom, Qt::Alignment rata);

    // Empties the list and fills it part by part from what `baca` reads (each row its
    // KolomKas values first): the first part before returning, the rest later. A failed read
    // leaves the list empty (noted under `tempat`). A new fill or an emptying ends one running.
    void isiBertahap(listwindow::PengisiBertahap::BacaBagian baca, const char* tempat);
    // The same with the rows of a cash-book period.
    void isiPeriode(const stores::kas::Periode& periode, const char* tempat);
    // The sum of the amounts of a totalled column over every row read (0 for another column).
    double jumlah(int kolom) const;

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

signals:
    // A fill has read its last row (also at once when the first part held them all, and
    // after a failed read).
    void isiSelesai();

private:
    QStringList judul_;
    QVector<Qt::Alignment> rata_;
    UbahBaris ubah_;
    QList<KolomJumlah> kolomJumlah_;
    AngkaAsli angka_;
    QVector<double> jumlah_;           // by the place of the column in kolomJumlah_
    // simpanan_: the raw values of each row read.
};

using controls::px;

} // namespace kliniva::cashbook
