#include "listwindow/dialogentrimaster.h"

#include "controls/tombolkilau.h"
#include "desktop/jendela.h"
#include "core/gagaltulis.h"
#include "listwindow/jendelamaster.h"
#include "listwindow/simpanmaster.h"

#include <QPlainTextEdit>

namespace kliniva::listwindow {

DialogEntriMaster::DialogEntriMaster(JendelaMaster* daftar)
    : QWidget(nullptr, platform::benderaDialog(Qt::Dialog) | Qt::MSWindowsFixedSizeDialogHint)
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

void DialogEntriMaster::jalankanSimpan(const std::function<std::optional<Gagal>()>& tulis)
{
    std::optional<Gagal> gagal;
    if (const auto g = core::tulisAtauBeritahuSibuk(this, "DialogEntriMaster.jalankanSimpan", [&] { gagal = tulis(); })) {
        // A busy file is told already; the dialog stays as it is for another try.
        if (!g->diberitahu)
            laporGagal(&*g, Gagal::Database);
        return;
    }
    if (gagal) {
        laporGagal(nullptr, *gagal);
        return;
    }
    berhasil();
}

std::optional<DialogEntriMaster::Gagal> DialogEntriMaster::gagalDari(stores::HasilUbah hasil)
{
    switch (hasil) {
    case stores::HasilUbah::Berhasil:
        break;
    case stores::HasilUbah::TidakDitemukan:
        return Gagal::TidakDitemukan;
    case stores::HasilUbah::Berubah:
        return Gagal::Berubah;
    }
    return std::nullopt;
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

QString teksMultibaris(const QPlainTextEdit* box)
{
    QString t = box->toPlainText();
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void isiMultibaris(QPlainTextEdit* box, const QString& teks)
{
    QString s = teks;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box->setPlainText(s);
}

} // namespace kliniva::listwindow
