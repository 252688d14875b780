#pragma once
// The server back-end, selected by the identity value JenisDatabase "mysql".

namespace kliniva::core {

// Opens the connection to the configured server; never reports a failure to its caller.
void BukaKoneksiMySQL();

} // namespace kliniva::core
