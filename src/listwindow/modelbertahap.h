#pragma once
// ModelBertahap: what the list models that fill a part at a time share: the rows kept
// packed, the rows shown so far, and the driver that reads the parts.

#include "listwindow/pengisibertahap.h"
#include "listwindow/simpananbaris.h"

#include <QAbstractTableModel>

namespace kliniva::listwindow {

class ModelBertahap : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // True while the rest of a fill is still to come.
    bool sedangMengisi() const { return pengisi_->sedangMengisi(); }
    // Reads the rest of a running fill at once.
    void selesaikanIsi() { pengisi_->selesaikan(); }

    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    int rowCount(const QModelIndex& parent = {}) const override;

protected:
    // Shows the rows stored since the last call.
    void terbitkan();

    SimpananBaris simpanan_;
    int baris_ = 0; // rows shown (stored rows are shown at the end of each part)
    PengisiBertahap* pengisi_ = nullptr; // made by the model, with its own steps
};

} // namespace kliniva::listwindow
