#pragma once
// FrmKas: the cash book. Lists the KAS rows of a period by direction and operator with
// total income, total expense and balance; opens the entry dialogs, deletes a row after
// confirmation and prints the list.

#include "cashbook/frmkasinput.h"
#include "cashbook/jendelakas.h"

#include <QPointer>

namespace kliniva::cashbook {

class FrmKas final : public JendelaKas {
    Q_OBJECT
public:
    explicit FrmKas(QWidget* parent = nullptr);
    ~FrmKas() override;

    // Shows "Pemasukan", "Pengeluaran" and "Hapus" by the operator's cash rights.
    void AturKetersediaanTombol();
    // Every activation: the rights again, then the list.
    void aktivasi() override;

    // The buttons' steps.
    void bukaPemasukan();
    void bukaPengeluaran();
    void hapus();
    void cetak();            // asks, then CetakLAPORAN
    void CetakLAPORAN();
    void cetakPemasukan();
    void cetakPengeluaran();

    int barisTerpilih() const;
    void pilihBaris(int baris);
    FrmKasInput* dialogInput() const { return input_; }

    QLabel* TxtSaldo() const { return saldo_; }
    controls::TombolKilau* CmdPemasukan() const { return cmdMasuk_; }
    controls::TombolKilau* CmdPengeluaran() const { return cmdKeluarKas_; }
    controls::TombolKilau* CmdHapus() const { return cmdHapus_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void kosongkanTotal() override;
    // The totals of every row listed (when the fill is complete).
    void tampilkanTotal() override;
    void barisPertamaDatang() override;
    void lengkapiCetak(SumberCetak& sumber) const override;

private:
    void bukaInput(int arah);

    QLabel* saldo_;
    controls::TombolKilau* cmdMasuk_;
    controls::TombolKilau* cmdKeluarKas_;
    controls::TombolKilau* cmdHapus_;
    QPointer<FrmKasInput> input_;
};

} // namespace kliniva::cashbook
