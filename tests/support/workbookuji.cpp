#include "support/workbookuji.h"

#include "platform/workbook.h"

namespace kliniva::testing {

QString tulisWorkbook(const QString& path, const QString& sheet, const QList<QVariantList>& rows)
{
    platform::WorkbookWriter w;
    if (!w.create(path, sheet))
        return {};
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            w.writeValue(r, c, rows.at(r).at(c));
    return w.close() ? path : QString();
}

} // namespace kliniva::testing
