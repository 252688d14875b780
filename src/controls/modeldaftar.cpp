/*
 * Holds a read-only table of texts: ganti swaps all rows inside a model reset, so attached views
 * reload everything at once, and each cell or caption lookup goes through sel or judul_, where an
 * index out of range gives an empty text.
 */
#include "controls/modeldaftar.h"

namespace kliniva::controls {

ModelDaftar::ModelDaftar(const QStringList& judul, QObject* parent)
    : QAbstractTableModel(parent)
    , judul_(judul)
{
}

void ModelDaftar::ganti(QVector<QStringList>&& baris)
{
    beginResetModel();
    baris_ = std::move(baris);
    endResetModel();
}

void ModelDaftar::kosongkan()
{
    ganti({});
}

QString ModelDaftar::sel(int baris, int kolom) const
{
    if (baris < 0 || baris >= baris_.size())
        return {};
    // QStringList::value gives an empty text for a column the row lacks, e.g. column 2 of a row of
    // two texts.
    return baris_.at(baris).value(kolom);
}

int ModelDaftar::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(baris_.size());
}

int ModelDaftar::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(judul_.size());
}

QVariant ModelDaftar::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return sel(index.row(), index.column());
}

QVariant ModelDaftar::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole)
        return judul_.value(section);
    return QAbstractTableModel::headerData(section, o, role);
}

} // namespace kliniva::controls
