#pragma once
// The windows of the second ribbon layout's back office, registered with the main window.

namespace kliniva::backoffice {

// Registers the report menu ("laporan"), the back office ("backoffice"), the catalogue
// search ("katalog"), the member cards ("kartu") and the windows the back office opens
// (barcode labels, book import). Call once before the main window opens.
void pasangBackOffice();

} // namespace kliniva::backoffice
