#pragma once
// The patient picker of the two desks (the visit form's CcTransaksiPasien and the
// registration desk's CcRegistrasiPasien: one window, two owners).
//
// A desk opens its own picker from its "Cari " button with
//
//     visits::PemilihPasien::buka(TxtKodePasien, QStringLiteral("CcTransaksiPasien"));
//
// which puts the focus into the desk's number box and shows the picker over the disabled
// main window (shell::TampilkanDialog). The operator browses or searches the patients
// (newest registration first); the pick sets the box's text to empty and then to the
// chosen patient number, so the box's own change handling looks the patient up, and
// closes the picker. Closing without a pick leaves the box as it was. The picker moves
// no focus and writes no table.

#include "listwindow/jendelamaster.h"
#include "stores/pasien.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QTableView;

namespace kliniva::controls {
class TombolKilau;
}
namespace kliniva::listwindow {
class FokusSesudahCari;
}

namespace kliniva::visits {


class PemilihPasien final : public QWidget {
    Q_OBJECT
public:
    // Loading: columns, the picker colour, a new connection, every patient in the list.
    // `kotakNomor` is the desk's patient-number box that a pick writes.
    PemilihPasien(QLineEdit* kotakNomor, const QString& namaJendela);

    // Focus into `kotakNomor`, then a new picker over the disabled main window.
    static PemilihPasien* buka(QLineEdit* kotakNomor, const QString& namaJendela);

    void Header();
    void IsiLV1();
    // Fills the list with the rows that match the search box; the list then takes the focus,
    // unless the read failed (listwindow/fokussesudahcari.h).
    void LakukanPencarian();
    // Writes the selected row's number into the desk's box (empty first) and closes.
    void pilih();

    // The patient number of the selected row; empty without a selection.
    QString nomorTerpilih() const;
    listwindow::ModelMaster* model() const { return model_; }

    QTableView* LV1;
    QLabel* Label2;
    QLineEdit* TxtCari;
    controls::TombolKilau* CmdPilih;
    controls::TombolKilau* CmdKeluar;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // Fills the list from the patients `baca` returns; a failed read leaves it empty.
    void isi(listwindow::ModelMaster::BacaBagian baca);

    QPointer<QLineEdit> kotak_;
    listwindow::ModelMaster* model_;
    listwindow::FokusSesudahCari* fokus_;
};

} // namespace kliniva::visits
