#pragma once
// CcTransaksiDetailKunjungan: every stored visit of one patient, the oldest first,
// read-only. The visit form and the registration desk open it for the patient they show.

#include <QString>
#include <QWidget>

class QLabel;
class QTableView;

namespace kliniva::controls {
class TombolKilau;
}
namespace kliniva::listwindow {
class ModelMaster;
}

namespace kliniva::visits {

class CcTransaksiDetailKunjungan final : public QWidget {
    Q_OBJECT
public:
    // `pasienKode` as the opener shows it (blanks kept for the label; the rows are
    // selected by the trimmed number); `pasienNama` the opener's name label.
    CcTransaksiDetailKunjungan(const QString& pasienKode, const QString& pasienNama);

    void Header();
    void IsiLV1();

    QLabel* TxtPasienKode() const { return kode_; }
    QLabel* TxtPasienNama() const { return nama_; }
    QTableView* LV1() const { return lv_; }
    listwindow::ModelMaster* model() const { return model_; }
    controls::TombolKilau* CmdOk() const { return cmdOk_; }

private:
    QString pasienKode_;
    QString pasienNama_;
    QLabel* kode_;
    QLabel* nama_;
    QTableView* lv_;
    listwindow::ModelMaster* model_;
    controls::TombolKilau* cmdOk_;
};

// A stored total as the list shows it: rounded, no decimals, digit grouping; empty for no value.
QString selTotal(const QVariant& nilai);

// Opens the dialog over the main window (TampilkanDialog).
void bukaDetailKunjungan(const QString& pasienKode, const QString& pasienNama);

} // namespace kliniva::visits
