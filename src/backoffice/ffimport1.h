#pragma once
// FfImport1: the book import window of the lending layout, the spreadsheet import frame
// with the sixteen book columns of MASTERBARANG. It has no mode box: every previewed row
// is added as a new book, its cells as the preview shows them.

#include "import/importxls.h"

namespace kliniva::backoffice {

const import_::DefinisiImport& definisiBuku();

} // namespace kliniva::backoffice
