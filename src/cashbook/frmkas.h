#pragma once
// FrmKas: the cash book. Lists the KAS rows of a period by direction and operator with
// total income, total expense and balance; opens the entry dialogs, deletes a row after
// confirmation and prints the list.

#include "cashbook/cetakkas.h"
#include "cashbook/frmkasinput.h"

#include <QPointer>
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

class FrmKas final : public QWidget {
    Q_OBJECT
public:
    explicit FrmKas(QWidget* parent = nullptr);
    ~FrmKas() override;

    // Refills the list, the totals and the choice of print button from the filters.
    void IsiLV1();
    // Shows "Pemasukan", "Pengeluaran" and "Hapus" by the operator's cash rights.
    void AturKetersediaanTombol();
    // Every activation: the rights again, then the list.
    void aktivasi();

    // The buttons' steps.
    void bukaPemasukan();
    void bukaPengeluaran();
    void hapus();
    void cetak();            // asks, then CetakLAPORAN
    void CetakLAPORAN();
    void cetakPemasukan();
    void cetakPengeluaran();
    void keluar();

    // What the printouts read of the window.
    SumberCetak sumberCetak() const;

    int barisTerpilih() const;
    void pilihBaris(int baris);
    FrmKasInput* dialogInput() const { return input_; }

    QDateEdit* TxtTanggal1() const { return tanggal1_; }
    QDateEdit* TxtTanggal2() const { return tanggal2_; }
    QLineEdit* TxtTgl1() const { return tgl1_; }
    QLineEdit* TxtTgl2() const { return tgl2_; }
    QComboBox* TxtPemasukanPengeluaran() const { return arah_; }
    QComboBox* TxtOperator() const { return operator_; }
    QLabel* TxtPemasukan() const { return totalMasuk_; }
    QLabel* TxtPengeluaran() const { return totalKeluar_; }
    QLabel* TxtSaldo() const { return saldo_; }
    QTableView* LV1() const { return lv_; }
    ModelKas* model() const { return model_; }
    controls::TombolKilau* CmdPemasukan() const { return cmdMasuk_; }
    controls::TombolKilau* CmdPengeluaran() const { return cmdKeluarKas_; }
    controls::TombolKilau* CmdHapus() const { return cmdHapus_; }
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
    void bukaInput(int arah);

    QDateEdit* tanggal1_;
    QDateEdit* tanggal2_;
    QLineEdit* tgl1_;
    QLineEdit* tgl2_;
    QComboBox* arah_;
    QComboBox* operator_;
    QLabel* totalMasuk_;
    QLabel* totalKeluar_;
    QLabel* saldo_;
    QTableView* lv_;
    ModelKas* model_;
    controls::TombolKilau* cmdMasuk_;
    controls::TombolKilau* cmdKeluarKas_;
    controls::TombolKilau* cmdHapus_;
    controls::TombolKilau* cmdCetak_;
    controls::TombolKilau* cmdCetakMasuk_;
    controls::TombolKilau* cmdCetakKeluar_;
    controls::TombolKilau* cmdKeluar_;
    QTimer* timer_;
    QPointer<FrmKasInput> input_;
    bool dimuat_ = false;
};

} // namespace kliniva::cashbook
