#include "stores/sewa.h"

#include "core/connection.h"

namespace kliniva::stores::sewa {

core::Rows semua()
{
    return core::Koneksi().query(QStringLiteral("SELECT * FROM DATASEWA"));
}

} // namespace kliniva::stores::sewa
