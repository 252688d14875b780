#include "listwindow/modelbertahap.h"

namespace kliniva::listwindow {

bool ModelBertahap::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && sedangMengisi();
}

void ModelBertahap::fetchMore(const QModelIndex& parent)
{
    // The view reached the last row shown: the next part now rather than at the next turn.
    if (!parent.isValid())
        pengisi_->bacaSatuBagian(PengisiBertahap::kBagian);
}

int ModelBertahap::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : baris_;
}

void ModelBertahap::terbitkan()
{
    const int tersimpan = simpanan_.jumlahBaris();
    if (tersimpan == baris_)
        return;
    beginInsertRows({}, baris_, tersimpan - 1);
    baris_ = tersimpan;
    endInsertRows();
}

} // namespace kliniva::listwindow
