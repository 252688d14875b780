#include "stores/loglogin.h"

#include "core/connection.h"

namespace kliniva::stores::loglogin {

core::Rows semua()
{
    return core::Koneksi().query(QStringLiteral("SELECT * FROM LOGLOGIN"));
}

} // namespace kliniva::stores::loglogin
