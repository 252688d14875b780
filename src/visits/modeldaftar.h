#pragma once
// The plain text model of the registration desk's queue lists and the patient pickers.

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QVector>

namespace kliniva::visits {

// A table of display texts with fixed column captions.
class ModelDaftar final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModelDaftar(const QStringList& judul, QObject* parent = nullptr);

    // Replaces every row at once; each row holds one text per column.
    void ganti(QVector<QStringList>&& baris);
    void kosongkan();

    QString sel(int baris, int kolom) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

private:
    QStringList judul_;
    QVector<QStringList> baris_;
};

} // namespace kliniva::visits
