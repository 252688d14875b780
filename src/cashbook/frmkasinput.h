#pragma once
// The cash entry dialogs FrmKasPemasukan (income) and FrmKasPengeluaran (expense): one
// movement each, booked once, then locked, with its receipt printed on request.

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QTimer;

namespace kliniva::controls {
class TombolKilau;
}

namespace kliniva::cashbook {

class FrmKas;

enum class ArahKas { Pemasukan, Pengeluaran };

// A free document number for a movement: the prefix ("KAS-IN-" or "KAS-OUT-"), the
// moment as "ddMMyyyy-hhmmss". A number already in KAS or already handed to a dialog of
// this run moves on to the next second, so two dialogs never get the same number. Throws
// core::DatabaseError when KAS cannot be read; no number is given then.
QString nomorKas(ArahKas arah, const QDateTime& saat);

class FrmKasInput final : public QWidget {
    Q_OBJECT
public:
    // `daftar`: the cash book window whose list is refilled when the dialog closes.
    explicit FrmKasInput(ArahKas arah, FrmKas* daftar = nullptr, QWidget* parent = nullptr);
    ~FrmKasInput() override;


    // The save ("Simpan"); true when the row was written.
    bool SimpanKas();
    // Locks the inputs.
    void DisableIsian();
    // Prints the receipt ("Cetak").
    void CetakNota();

    QDateEdit* TxtTanggal() const { return tanggal_; }
    QLineEdit* TxtTgl() const { return tgl_; }
    QLineEdit* TxtFaktur() const { return faktur_; }
    QLineEdit* TxtJumlah() const { return jumlah_; }
    QLineEdit* TxtKeterangan() const { return keterangan_; }
    QLabel* LblTampil() const { return tampil_; }
    QLabel* Label7() const { return judul_; }
    controls::TombolKilau* CmdSimpan() const { return simpan_; }
    controls::TombolKilau* CmdCetak() const { return cetak_; }
    controls::TombolKilau* CmdKeluar() const { return keluar_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void tampilkanJumlah();
    void salinTanggal();

    ArahKas arah_;
    QPointer<FrmKas> daftar_;
    QString nomorUsulan_;
    QLabel* judul_;
    QLabel* tampil_;
    QDateEdit* tanggal_;
    QLineEdit* tgl_;
    QLineEdit* faktur_;
    QLineEdit* jumlah_;
    QLineEdit* keterangan_;
    controls::TombolKilau* simpan_;
    controls::TombolKilau* cetak_;
    controls::TombolKilau* keluar_;
    QTimer* timer_;
    bool ditutup_ = false;
};

} // namespace kliniva::cashbook
