#pragma once
// EeLaporanKas: the cash report. The KAS rows of a period by direction and operator, with
// a direction column, whole-number amounts, a title that follows the direction, the two
// totals, and its printouts (without a question).

#include "cashbook/cetakkas.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;
class QTimer;

namespace kliniva::controls {
class TombolKilau;
}

namespace kliniva::cashbook {

class ModelKas;

class EeLaporanKas final : public QWidget {
    Q_OBJECT
public:
    explicit EeLaporanKas(QWidget* parent = nullptr);
    ~EeLaporanKas() override;

    // Adds the list's columns (at loading).
    void Header();
    // Fills the operator box: "SEMUA", then every operator's name.
    void TampilkanUserName();
    // Refills the list, the totals, the title and the choice of print button.
    void IsiLV1();

    void CetakLAPORAN();
    void cetakPemasukan();
    void cetakPengeluaran();
    void keluar();

    SumberCetak sumberCetak() const;

    QDateEdit* TxtTanggal1() const { return tanggal1_; }
    QDateEdit* TxtTanggal2() const { return tanggal2_; }
    QLineEdit* TxtTgl1() const { return tgl1_; }
    QLineEdit* TxtTgl2() const { return tgl2_; }
    QComboBox* TxtPemasukanPengeluaran() const { return arah_; }
    QComboBox* TxtOperator() const { return operator_; }
    QLabel* TxtHeader() const { return header_; }
    QLabel* TxtPemasukan() const { return totalMasuk_; }
    QLabel* TxtPengeluaran() const { return totalKeluar_; }
    QTableView* LV1() const { return lv_; }
    ModelKas* model() const { return model_; }
    controls::TombolKilau* CmdCetak() const { return cmdCetak_; }
    controls::TombolKilau* CmdCetakPemasukan() const { return cmdCetakMasuk_; }
    controls::TombolKilau* CmdCetakPengeluaran() const { return cmdCetakKeluar_; }
    controls::TombolKilau* CmdKeluar() const { return cmdKeluar_; }

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void salinTanggal();
    // The totals of every row listed (when the fill is complete).
    void tampilkanTotal();
    void dipilih();

    QLabel* header_;
    QDateEdit* tanggal1_;
    QDateEdit* tanggal2_;
    QLineEdit* tgl1_;
    QLineEdit* tgl2_;
    QComboBox* arah_;
    QComboBox* operator_;
    QLabel* totalMasuk_;
    QLabel* totalKeluar_;
    QTableView* lv_;
    ModelKas* model_;
    controls::TombolKilau* cmdCetak_;
    controls::TombolKilau* cmdCetakMasuk_;
    controls::TombolKilau* cmdCetakKeluar_;
    controls::TombolKilau* cmdKeluar_;
    QTimer* timer_;
    bool dimuat_ = false;
};

} // namespace kliniva::cashbook
