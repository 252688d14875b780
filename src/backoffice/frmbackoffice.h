#pragma once
// FrmBackOffice: workbook imports and exports, the member cards and barcode labels, the
// database copy, the wallpaper change and the (hidden) server dump.

#include "backoffice/umum.h"
#include "controls/labeltautansorot.h"
#include "core/database.h"
#include "listwindow/eksporbertahap.h"
#include "listwindow/pengisibertahap.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace kliniva::controls {
class TombolKilau;
}

namespace kliniva::backoffice {

// A link of the export group: its caption, the read of the rows it exports a part at a
// time (every column as stored), the workbook's file name, and which of the columns read
// hold dates.
struct TautanEkspor {
    QString judul;
    listwindow::PengisiBertahap::BacaBagian baca;
    QString namaBerkas;
    std::function<QList<bool>()> kolomTanggal;
};
const QList<TautanEkspor>& daftarEkspor();

// Exports the rows of a link to a new workbook opened in the spreadsheet program; the
// values of its date columns become date cells, as in the program's other exports.
listwindow::EksporBertahap* eksporTabel(const TautanEkspor& t);

class FrmBackOffice final : public QWidget {
    Q_OBJECT
public:
    explicit FrmBackOffice(QWidget* parent = nullptr);

    void BiruSemuaTombol() { tautan_.BiruSemuaTombol(); }
    // Shows the frames of the edition key (at every activation).
    void aturFrameEdisi();
    void FungsiRubahWallpaper();

    controls::LabelTautanSorot* tautan(const QString& judul) const;
    const QList<controls::LabelTautanSorot*>& semuaTautan() const { return tautan_.semua(); }
    QWidget* frameEdisi(const QString& nama) const;
    controls::TombolKilau* tombol(const QString& nama) const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    controls::KelompokTautan tautan_;
    QList<QWidget*> frameEdisi_;
    controls::TombolKilau* keluar_ = nullptr;
};

// Keys of the windows the back office opens.
QString kunciKartu();
QString kunciBarcode();
QString kunciImportBuku();

} // namespace kliniva::backoffice
