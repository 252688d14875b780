#include "shell/hakakses.h"

#include "core/gagalbaca.h"
#include "core/globals.h"
#include "shell/frmutama.h"
#include "stores/pengguna.h"

namespace kliniva::shell {

QString NilaiHakBenar()
{
    return QStringLiteral("True");
}

QString NilaiHakSalah()
{
    return QStringLiteral("False");
}

bool HakBenar(const QVariant& nilai)
{
    return stores::pengguna::hakBenar(nilai);
}

HakOperator HakOperator::semua()
{
    HakOperator h;
    h.semua_ = true;
    return h;
}

HakOperator HakOperator::baca(const QString& nama, QObject* pemilik)
{
    HakOperator h;
    // Refused, and told: a ribbon without its buttons, or a list without its add, edit and
    // delete, would look like rights taken away.
    core::bacaAtauBeritahu(pemilik ? pemilik : FrmUtama::instance(), "HakOperator.baca", [&] {
        if (const auto baris = stores::pengguna::cari(nama))
            h.hak_ = baris->hak;
    });
    return h;
}

HakOperator HakOperator::pengguna(QObject* pemilik)
{
    return core::NamaUser.isEmpty() ? semua() : baca(core::NamaUser, pemilik);
}

bool HakOperator::punya(const QString& kolom) const
{
    if (semua_)
        return true;
    if (!hak_)
        return false;
    return HakBenar(hak_->value(kolom.toLower()));
}

} // namespace kliniva::shell
