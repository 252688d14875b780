#include "listwindow/dialogentrimaster.h"

#include "controls/tombolkilau.h"
#include "listwindow/jendelamaster.h"
#include "listwindow/simpanmaster.h"

namespace kliniva::listwindow {

DialogEntriMaster::DialogEntriMaster(JendelaMaster* daftar)
    : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint)
    , daftar_(daftar)
{
}

void DialogEntriMaster::modeTambah()
{
    kunci_.clear();
    CmdSimpan->show();
    CmdSimpanEdit->hide();
}

void DialogEntriMaster::modeEdit(const QString& kunci)
{
    kunci_ = kunci;
    CmdSimpan->hide();
    CmdSimpanEdit->show();
}

bool DialogEntriMaster::modeEditAktif() const
{
    return !CmdSimpanEdit->isHidden();
}

void DialogEntriMaster::berhasil()
{
    selesai_ = true;
    tampilkanBerhasilSimpan(this, daftar_);
}

bool DialogEntriMaster::tekanKunci(int huruf)
{
    if (selesai_)
        return true;
    if (huruf == Qt::Key_K) {
        close();
        return true;
    }
    if (huruf == Qt::Key_S) {
        // The key is spent on the save even when its checks refuse it.
        if (!CmdSimpan->isHidden())
            simpanTambah();
        else if (!CmdSimpanEdit->isHidden())
            simpanEdit();
        else
            return false;
        return true;
    }
    return false;
}

} // namespace kliniva::listwindow
