#pragma once
// The cash book module: registration of its windows with the main window.

namespace kliniva::cashbook {

// Registers the cash book under the ribbon key "kas" and the cash report under its own key.
void pasangKas();

// Brings the cash report to the front, loading it first when it is not loaded (the
// report menu's "Laporan  Aliran Kas (Cash Flow)").
void bukaLaporanKas();

} // namespace kliniva::cashbook
