#include "stores/barisdibaca.h"

#include "core/connection.h"

namespace kliniva::stores {

core::Rows bacaUntukDiubah(const QString& sql, const QVariantList& params)
{
    core::Database& db = core::Koneksi();
    Q_ASSERT(db.inTransaction());
    if (db.backend() == core::Backend::MariaDB)
        return db.query(sql + QStringLiteral(" FOR UPDATE"), params);
    return db.query(sql, params);
}

QString pesanBerubah(const QString& apa)
{
    return apa + QStringLiteral(" sudah diubah di tempat lain sejak dibuka. Tutup lalu buka kembali untuk mengedit.");
}

} // namespace kliniva::stores
