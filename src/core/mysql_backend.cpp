#include "core/mysql_backend.h"

namespace kliniva::core {

void BukaKoneksiMySQL()
{
}

} // namespace kliniva::core
