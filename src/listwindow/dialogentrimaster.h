#pragma once
// What the entry dialogs of the list windows share: add or edit mode with the exact key
// of the row being edited, the two save buttons, the keys S and K, and what follows a
// successful save.

#include <QPointer>
#include <QString>
#include <QWidget>

namespace kliniva::controls {
class TombolKilau;
}

namespace kliniva::listwindow {

class JendelaMaster;

class DialogEntriMaster : public QWidget {
public:
    void modeTambah();
    // Edit mode for the row whose stored key is exactly `kunci`.
    void modeEdit(const QString& kunci);
    bool modeEditAktif() const;
    QString kunciEdit() const { return kunci_; }

    virtual void simpanTambah() = 0;
    virtual void simpanEdit() = 0;

    controls::TombolKilau* CmdSimpan = nullptr;
    controls::TombolKilau* CmdSimpanEdit = nullptr;

protected:
    // A fixed-size dialog window serving the list `daftar`.
    explicit DialogEntriMaster(JendelaMaster* daftar);

    // " Data berhasil disimpan    ", then the dialog closes and the list refills; the
    // dialog takes no further input meanwhile.
    void berhasil();
    // Ctrl or Alt with S saves by the shown save button, with K closes. True when handled.
    bool tekanKunci(int huruf);

    QPointer<JendelaMaster> daftar_;
    QString kunci_;
    bool selesai_ = false;
};

} // namespace kliniva::listwindow
