#pragma once
// FrmKatalog: searches the item catalogue (the books store) by a keyword and shows an item
// in the item view FrmKatalogLihat.

#include "stores/barang.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QTreeWidget;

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
    QTreeWidget* lv1() const { return lv1_; }
    QLabel* txtFullScreen() const { return fullScreen_; }
    QLabel* keteranganTabel() const { return ketTabel_; }
    controls::TombolKilau* cmdCari() const { return cari_; }
    controls::TombolKilau* cmdSemua() const { return semua_; }
    controls::TombolKilau* cmdKeluar() const { return keluar_; }
    // The item view opened last, while it is open.
    FrmKatalogLihat* lihat() const { return lihat_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void isiDari(const std::function<QVector<stores::barang::Baris>()>& baca);

    QLineEdit* txtCari_ = nullptr;
    QTreeWidget* lv1_ = nullptr;
    QLabel* fullScreen_ = nullptr;
    QLabel* ket1_ = nullptr;
    QLabel* ket2_ = nullptr;
    QLabel* ketTabel_ = nullptr;
    controls::TombolKilau* cari_ = nullptr;
    controls::TombolKilau* semua_ = nullptr;
    controls::TombolKilau* keluar_ = nullptr;
    QPointer<FrmKatalogLihat> lihat_;
};

} // namespace kliniva::backoffice
