#include "stores/denda.h"

#include "core/connection.h"

namespace kliniva::stores::denda {

core::Rows semua()
{
    return core::Koneksi().query(QStringLiteral("SELECT * FROM PENDAPATANDENDA"));
}

} // namespace kliniva::stores::denda
