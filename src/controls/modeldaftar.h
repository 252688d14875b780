#pragma once
// ModelDaftar: a list of plain texts that is read whole at once, under fixed column captions:
// the registration desk's two queue lists and the operator list of the settings window.

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QVector>

namespace kliniva::controls {

// A table of display texts; the captions fix the columns (an empty caption: a column
// without a caption).
class ModelDaftar final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModelDaftar(const QStringList& judul, QObject* parent = nullptr);

    // Replaces every row at once; each row holds one text per column.
    void ganti(QVector<QStringList>&& baris);
    void kosongkan();

    // The text of a cell; empty outside the rows.
    QString sel(int baris, int kolom) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

private:
    QStringList judul_;
    QVector<QStringList> baris_;
};

} // namespace kliniva::controls
