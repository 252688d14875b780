#pragma once
// The test of the database location: the connection to LokasiDatabase, and on failure the
// message, a new start of the program and the end of this one.

namespace kliniva::core {

// Tests the connection to LokasiDatabase; on failure shows the message, starts the
// program anew and ends this process (PesanKoneksiGagal). True when it opened.
bool TesKon();

// The failure message of the location test, a new start of the program and the end of this one.
void PesanKoneksiGagal();

} // namespace kliniva::core
