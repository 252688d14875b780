#pragma once
// FrmOperator: the operator dialog. A name, a password typed twice and the 34 rights
// boxes of MASTERUSER. Opened by the settings window's operator list to add an operator
// (CmdSimpan) or to change one (CmdSimpanEdit).

#include "controls/nilaitampil.h"
#include "stores/pengguna.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <optional>
#include <vector>

class QCheckBox;
class QLineEdit;

namespace kliniva::core {
struct GagalTulis;
}

namespace kliniva::controls {
class TombolKilau;
}

namespace kliniva::settings {

class FrmPengaturan;

// One rights box: the column it writes, its object name, caption and place (twips).
struct KotakHak {
    const char* kolom;
    const char* nama;
    const char* teks;
    int left;
    int top;
    int width;
    int height;
    bool jendela; // a window box ("MS Sans Serif" 12); the others use the dialog's font
};

// The 34 boxes, in the order of the rights columns of MASTERUSER.
const std::vector<KotakHak>& kotakHak();

class FrmOperator final : public QWidget {
    Q_OBJECT
public:
    // Loading: the dialog colour; no data is read. `daftar` is the settings window whose
    // operator list a successful save refills (may be null).
    explicit FrmOperator(FrmPengaturan* daftar = nullptr);

    // Add mode: CmdSimpan shown, CmdSimpanEdit hidden.
    void modeTambah();
    // Change mode for the row whose stored name is exactly `nama`.
    void modeEdit(const QString& nama);
    bool modeEditAktif() const;
    // The stored name of the row being changed (change mode).
    QString namaEdit() const { return namaEdit_; }

    // Ticks the boxes whose column in `baris` (column name -> value) holds the stored true.
    void centangDari(const QVariantMap& baris);
    // Change mode's fields from the operator's row as read: the name and the ticked rights
    // (the password boxes stay empty). The row is kept as read: the save writes only over it,
    // and, every field of the dialog noted as filled, only what the operator changes.
    void isiDariRecord(const stores::pengguna::Baris& op);
    // The words for an operator no longer stored under the name being changed.
    static QString pesanTidakDitemukan();

    // The saves of the two "Simpan" buttons.
    void TambahUserBaruFresh();
    void SimpanUserEdit();

    QCheckBox* kotak(const QString& kolom) const;

    QLineEdit* TxtNama = nullptr;
    QLineEdit* TxtPassword1 = nullptr;
    QLineEdit* TxtPassword2 = nullptr;
    controls::TombolKilau* CmdSimpan = nullptr;
    controls::TombolKilau* CmdSimpanEdit = nullptr;
    controls::TombolKilau* CmdKeluar = nullptr;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool periksa(const QString& pesanNama, const QString& pesanSandi);
    // Each box's column (lower case) and the value its state stores; for an edit only the
    // boxes the operator changed.
    QVariantMap nilaiHak() const;
    void gagal();
    // A write that did not go through: a busy file is told already; a name another operator
    // has is told with the dialog's one failure message, anything else with its reason.
    void laporGagal(const core::GagalTulis& gagal);
    void berhasil();

    QPointer<FrmPengaturan> daftar_;
    QString namaEdit_;
    // The changed operator's row as it was read, to find a change made meanwhile elsewhere.
    std::optional<stores::pengguna::Baris> asli_;
    // What every field showed of it (nothing in add mode).
    controls::NilaiTampil tampil_;
    std::vector<QCheckBox*> kotak_;
    bool selesai_ = false;
};

} // namespace kliniva::settings
