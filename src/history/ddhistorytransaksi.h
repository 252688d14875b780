#pragma once
// DdHistoryTransaksi: the visit history. Lists the visit rows, all of them or those that
// contain a keyword, newest visit date first, and opens one visit in the detail window.

#include "history/ddhistorytransaksilihat.h"
#include "listwindow/jendelamaster.h"
#include "stores/kunjungan.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

class QLabel;
class QLineEdit;
class QTableView;

namespace kliniva::controls {
class TombolKilau;
}

namespace kliniva::history {



class DdHistoryTransaksi final : public QWidget {
    Q_OBJECT
public:
    explicit DdHistoryTransaksi(QWidget* parent = nullptr);
    ~DdHistoryTransaksi() override;

    // The procedures of the window.
    void Header();
    void IsiLV1();
    void LakukanPencarian();
    void LihatDetail();
    void BiruSemuaTombol();

    // Click of "Search": searches unless the keyword is only blanks.
    void cari();
    // Every activation: the focus into the keyword box.
    void aktivasi();
    // "Keluar".
    void keluar();

    // The detail text of the selected row: cells 1 to 13 joined by line breaks.
    QString teksDetail() const;
    // The visit number of the selected row; a null text when no row is selected.
    QString fakturTerpilih() const;
    int barisTerpilih() const;
    void pilihBaris(int baris);

    listwindow::ModelMaster* model() const { return model_; }
    QTableView* LV1() const { return lv_; }
    QLineEdit* TxtCari() const { return cari_; }
    QLabel* TxtFullScreen() const { return fullScreen_; }
    controls::TombolKilau* CmdCari() const { return cmdCari_; }
    controls::TombolKilau* CmdSemua() const { return cmdSemua_; }
    controls::TombolKilau* CmdKeluar() const { return cmdKeluar_; }
    // The detail window opened from this list, while it is open.
    DdHistoryTransaksiLihat* detail() const { return detail_; }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Fills the list part by part from the visits `baca` reads; a failed read leaves it empty.
    void isi(listwindow::ModelMaster::BacaBagian baca);
    void warnaFullScreen(const QColor& warna);

    listwindow::ModelMaster* model_ = nullptr;
    QTableView* lv_ = nullptr;
    QLineEdit* cari_ = nullptr;
    QLabel* judul_ = nullptr;
    QLabel* fullScreen_ = nullptr;
    QLabel* ket1_ = nullptr;
    QLabel* ket2_ = nullptr;
    controls::TombolKilau* cmdCari_ = nullptr;
    controls::TombolKilau* cmdSemua_ = nullptr;
    controls::TombolKilau* cmdKeluar_ = nullptr;
    QPointer<DdHistoryTransaksiLihat> detail_;
    bool tertutup_ = false;
};

} // namespace kliniva::history
