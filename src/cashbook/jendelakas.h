#pragma once
// JendelaKas: what the cash book and the cash report share. The period (two date pickers
// over the boxes that keep their long texts for the printouts, copied by a timer) and the
// operator box, with the refills, as all period windows have them (listwindow::PeriodeLaporan);
// the direction box, the list of the period's cash rows with its totals, the three print
// buttons of which the direction shows one, and "Keluar".

#include "cashbook/cetakkas.h"
#include "listwindow/periodelaporan.h"

#include <QWidget>

#include <initializer_list>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;

namespace kliniva::controls {
class TombolKilau;
}

namespace kliniva::cashbook {

class ModelKas;

class JendelaKas : public QWidget {
    Q_OBJECT
public:
    ~JendelaKas() override;

    // Refills the list from the period, direction and operator; the totals follow when the
    // last row has come. The direction chooses the print button.
    void IsiLV1();
    // Every activation: the list again.
    virtual void aktivasi();
    void keluar();

    // What the printouts read of the window: every row of the period (the fill is completed
    // first), the period texts, the operator and the totals.
    SumberCetak sumberCetak() const;

    QDateEdit* TxtTanggal1() const { return periode_->TxtTanggal1(); }
    QDateEdit* TxtTanggal2() const { return periode_->TxtTanggal2(); }
    QLineEdit* TxtTgl1() const { return periode_->TxtTgl1(); }
    QLineEdit* TxtTgl2() const { return periode_->TxtTgl2(); }
    QComboBox* TxtPemasukanPengeluaran() const { return arah_; }
    QComboBox* TxtOperator() const { return operator_; }
    QLabel* TxtPemasukan() const { return totalMasuk_; }
    QLabel* TxtPengeluaran() const { return totalKeluar_; }
    QTableView* LV1() const { return lv_; }
    ModelKas* model() const { return model_; }
    controls::TombolKilau* CmdCetak() const { return cmdCetak_; }
    controls::TombolKilau* CmdCetakPemasukan() const { return cmdCetakMasuk_; }
    controls::TombolKilau* CmdCetakPengeluaran() const { return cmdCetakKeluar_; }
    controls::TombolKilau* CmdKeluar() const { return cmdKeluar_; }

protected:
    // `nama`: the window's name; `tempatIsi`: where a failed fill is noted; `laporan`: the
    // report's rule for the direction (see stores::kas::Periode).
    JendelaKas(const QString& nama, const char* tempatIsi, bool laporan, QWidget* parent);

    // The parts in the order each window builds them:
    // The period in `bingkai`: the labels at 120 twips from its left edge at `atas1` and
    // `atas2`, the pickers `lebarPemilih` wide at `kiri`.
    void bangunPeriode(QWidget* bingkai, int atas1, int atas2, int kiri, int lebarPemilih);
    // The direction ("SEMUA", "PEMASUKAN", "PENGELUARAN") and operator boxes under their
    // labels at `atas`; the operator box holding `operatorAwal`.
    void bangunPilihan(int atas, const QStringList& operatorAwal);
    // The list, its top left corner at (120, `atas`) twips, its bottom `sisaBawah` twips above
    // the window's; its model follows (pasangModel).
    void bangunDaftar(int atas, int sisaBawah);
    // The list's model, and the widths of its columns in twips.
    void pasangModel(ModelKas* model, std::initializer_list<int> lebar);
    // The print buttons and "Keluar" (which closes the window); only "Cetak" shows.
    void bangunTombolCetak();
    // A button of the window, placed by resizeEvent.
    controls::TombolKilau* tombol(const QString& nama, const QString& teks, int lebar);
    // A label in blue, sized to its text.
    QLabel* labelBiru(const QString& teks, QWidget* induk, int kiri, int atas);

    // Loading: the frame of the period takes the window's colour; a new connection (noted
    // under `tempat` when it cannot be opened: the fills then fail); the period from
    // `hariMundur` days before today to today.
    void muatPeriode(QWidget* bingkai, const char* tempat, int hariMundur);
    // Then: a change of a date or of the operator's text refills, the period texts are copied
    // every `selang` ms, and each activation refills (aktivasi).
    void ikutiPeriode(int selang);

    // The totals are emptied at a refill and shown when the fill has read its last row.
    virtual void kosongkanTotal() = 0;
    virtual void tampilkanTotal() = 0;
    // The fill's first row has come.
    virtual void barisPertamaDatang();
    // The direction chose print button `pilihan` (0 all, 1 income, 2 expense, -1 none).
    virtual void arahDipilih(int pilihan);
    // What a window's printouts take besides.
    virtual void lengkapiCetak(SumberCetak& sumber) const;

    void resizeEvent(QResizeEvent* e) override;

    listwindow::PeriodeLaporan* periode_ = nullptr;
    QComboBox* arah_ = nullptr;
    QComboBox* operator_ = nullptr;
    QLabel* totalMasuk_ = nullptr;
    QLabel* totalKeluar_ = nullptr;
    QTableView* lv_ = nullptr;
    ModelKas* model_ = nullptr;
    controls::TombolKilau* cmdCetak_ = nullptr;
    controls::TombolKilau* cmdCetakMasuk_ = nullptr;
    controls::TombolKilau* cmdCetakKeluar_ = nullptr;
    controls::TombolKilau* cmdKeluar_ = nullptr;

private:
    const char* tempatIsi_;
    bool laporan_;
    // Where resizeEvent keeps the list (twips).
    int atasDaftar_ = 0;
    int sisaBawah_ = 0;
};

} // namespace kliniva::cashbook
