/*
 * A flat table of display strings under fixed column captions: ganti and kosongkan replace or drop
 * every row inside a model reset, so attached views re-read everything, and data and headerData
 * serve the texts left-aligned and vertically centred through sel.
 */
#include "visits/modeldaftar.h"

namespace kliniva::visits {

// ---- model --------------------------------------------------------------------------

ModelDaftar::ModelDaftar(const QStringList& judul, QObject* parent)
    : QAbstractTableModel(parent)
    , judul_(judul)
{
}

void ModelDaftar::ganti(QVector<QStringList>&& baris)
{
    // The reset brackets the swap, so no view reads rows mid-replacement.
    beginResetModel();
    baris_ = std::move(baris);
    endResetModel();
}

void ModelDaftar::kosongkan()
{
    beginResetModel();
    baris_.clear();
    endResetModel();
}

QString ModelDaftar::sel(int baris, int kolom) const
{
    if (baris < 0 || baris >= baris_.size())
        return {};
    // A row shorter than the captions yields an empty text: a two-text row read at column 3 gives
    // "".
    return baris_[baris].value(kolom);
}

int ModelDaftar::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(baris_.size());
}

int ModelDaftar::columnCount(const QModelIndex& parent) const
{
    // The count follows the captions, so a row's texts beyond them are never shown.
    return parent.isValid() ? 0 : int(judul_.size());
}

QVariant ModelDaftar::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return sel(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant ModelDaftar::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole)
        return judul_.value(section);
    if (o == Qt::Horizontal && role == Qt::TextAlignmentRole) // a list column's default: left
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return QAbstractTableModel::headerData(section, o, role);
}

} // namespace kliniva::visits
