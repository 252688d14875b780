#pragma once
// EeLaporanKas: the cash report. The KAS rows of a period by direction and operator, with
// a direction column, whole-number amounts, a title that follows the direction, the two
// totals, and its printouts (without a question).

#include "cashbook/jendelakas.h"

namespace kliniva::cashbook {

class EeLaporanKas final : public JendelaKas {
    Q_OBJECT
public:
    explicit EeLaporanKas(QWidget* parent = nullptr);
    ~EeLaporanKas() override;

    // Adds the list's columns (at loading).
    void Header();
    // Fills the operator box: "SEMUA", then every operator's name.
    void TampilkanUserName();

    void CetakLAPORAN();
    void cetakPemasukan();
    void cetakPengeluaran();

    QLabel* TxtHeader() const { return header_; }

protected:
    void kosongkanTotal() override;
    // The totals of every row listed (when the fill is complete).
    void tampilkanTotal() override;
    // The title follows the direction.
    void arahDipilih(int pilihan) override;
    void lengkapiCetak(SumberCetak& sumber) const override;

private:
    void dipilih();

    QLabel* header_;
};

} // namespace kliniva::cashbook
