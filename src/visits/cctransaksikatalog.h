#pragma once
// The catalogue pickers of the visit form: one design in four windows (examinations,
// diagnoses, procedures, additional services). A pick writes code, name and fee into the
// visit form's row and closes the picker.

#include "catalogues/katalog.h"
#include "listwindow/pengisibertahap.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableView;

namespace kliniva::controls {
class TombolKilau;
}
namespace kliniva::listwindow {
class FokusSesudahCari;
class ModelMaster;
class PengamatKunci;
}

namespace kliniva::visits {

// The visit form's row that a pick fills.
struct BarisPilihan {
    QPointer<QLabel> kode;
    QPointer<QPlainTextEdit> nama;
    QPointer<QLineEdit> biaya;
};

class CcTransaksiKatalog final : public QWidget {
    Q_OBJECT
public:
    // Loading: Header, the dialog colour, a new connection, IsiLV1.
    CcTransaksiKatalog(catalogues::JenisKatalog jenis, const BarisPilihan& baris);

    void Header();
    void IsiLV1();
    // Fills the list with the rows that match the search box; the list then takes the focus,
    // unless the read failed (listwindow/fokussesudahcari.h).
    void LakukanPencarian();
    // Takes the selected row into the visit form and closes.
    void pilih();
    void keluar();

    QTableView* LV1() const { return lv_; }
    QLineEdit* TxtCari() const { return cari_; }
    controls::TombolKilau* CmdPilih() const { return cmdPilih_; }
    controls::TombolKilau* CmdKeluar() const { return cmdKeluar_; }
    listwindow::ModelMaster* model() const { return model_; }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // Shows the entries `baca` reads, a part at a time; a failed read leaves the list empty.
    void isi(listwindow::PengisiBertahap::BacaBagian baca);
    bool diagnosis() const { return jenis_ == catalogues::JenisKatalog::Diagnosis; }

    catalogues::JenisKatalog jenis_;
    BarisPilihan baris_;
    listwindow::ModelMaster* model_;
    QTableView* lv_;
    QLineEdit* cari_;
    listwindow::FokusSesudahCari* fokus_;
    controls::TombolKilau* cmdPilih_;
    controls::TombolKilau* cmdKeluar_;
};

// The window name of a picker ("CcTransaksiPemeriksaanFisik", ...).
QString namaPemilih(catalogues::JenisKatalog jenis);

} // namespace kliniva::visits
