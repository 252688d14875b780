#pragma once
// What an .xls file declares about its size, read from its compound-file container and the
// records of its workbook stream without reading any cell: the sheet dimensions (the reading
// library sets aside room for every cell of them) and the size of the shared string table.

#include <QString>

namespace kliniva::platform {

struct XlsExtent {
    bool ok = false;          // false: no workbook stream could be found and walked
    qint64 cells = 0;         // rows x columns of every sheet's dimensions, added up
    quint32 maxRows = 0;      // the largest declared row count of a sheet
    quint32 maxColumns = 0;   // the largest declared column count of a sheet
    quint32 strings = 0;      // entries the shared string table declares
};

XlsExtent scanXlsExtent(const QString& path);

} // namespace kliniva::platform
