#pragma once
// FrmKatalog: searches the item catalogue (the books store) by a keyword and shows an item
// in the item view FrmKatalogLihat. The list fills a part at a time, as the master lists do.

#include "listwindow/pengisibertahap.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QTableView;

namespace kliniva::listwindow {
class ModelMaster;
}

namespace kliniva::controls {
class TombolKilau;
}

namespace kliniva::backoffice {

class FrmKatalogLihat final : public QWidget {
    Q_OBJECT
public:
    explicit FrmKatalogLihat(QWidget* parent = nullptr);
    // The value label of a caption ("Kode", "Judul", ..., "Stok").
    QLabel* nilai(const QString& judul) const;
    controls::TombolKilau* tombolClose() const { return close_; }

private:
    QList<QLabel*> nilai_;
    QStringList judul_;
    controls::TombolKilau* close_ = nullptr;
};

class FrmKatalog final : public QWidget {
    Q_OBJECT
public:
    explicit FrmKatalog(QWidget* parent = nullptr);

    void IsiLV1();
    void LakukanPencarian();
    void LihatDetail();
    void BiruSemuaTombol();

    QLineEdit* txtCari() const { return txtCari_; }
    QTableView* lv1() const { return lv1_; }
    listwindow::ModelMaster* model() const { return model_; }
    QLabel* keteranganTabel() const { return ketTabel_; }
    controls::TombolKilau* cmdCari() const { return cari_; }
    controls::TombolKilau* cmdSemua() const { return semua_; }
    // The item view opened last, while it is open.
    FrmKatalogLihat* lihat() const { return lihat_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Fills the list part by part from what `baca` reads; when its first part cannot be
    // read the list keeps what it showed. A search on Enter (core::LingkupKetikan) waits for a
    // held file once for the keys typed meanwhile, told after them (core/ketikansibuk.h).
    void isiDari(listwindow::PengisiBertahap::BacaBagian baca);
    // Shows why the list could not be read (or what the table lacks).
    void gagalBaca(const core::GagalBaca& gagal);

    QLineEdit* txtCari_ = nullptr;
    QTableView* lv1_ = nullptr;
    listwindow::ModelMaster* model_ = nullptr;
    QLabel* fullScreen_ = nullptr;
    QLabel* ket1_ = nullptr;
    QLabel* ket2_ = nullptr;
    QLabel* ketTabel_ = nullptr;
    controls::TombolKilau* cari_ = nullptr;
    controls::TombolKilau* semua_ = nullptr;
    controls::TombolKilau* keluar_ = nullptr;
    QPointer<FrmKatalogLihat> lihat_;
    // The first parts' reads on a file that another program holds.
    core::KetikanSibuk ketikan_;
};

} // namespace kliniva::backoffice
