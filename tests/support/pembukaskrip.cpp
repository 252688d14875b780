/*
 * Writes an executable shell script into a temporary folder. The script notes its argument count
 * and first argument in a file, then runs the given body. diberi reads that note back, e.g.
 * "1|/tmp/a.xlsx".
 */
#include "support/pembukaskrip.h"

#include <QFile>

namespace kliniva::testing {

PembukaSkrip::PembukaSkrip(const QString& badan)
{
    QFile f(program());
    if (!dir_.isValid() || !f.open(QIODevice::WriteOnly))
        return;
    const QString catatan = dir_.filePath(QStringLiteral("diberi"));
    f.write(QStringLiteral("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '%1'\n%2\n").arg(catatan, badan).toUtf8());
    f.close();
    // ok_ stays false when the folder or the script could not be made.
    ok_ = f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QString PembukaSkrip::program() const
{
    return dir_.filePath(QStringLiteral("pembuka"));
}

QString PembukaSkrip::diberi() const
{
    QFile f(dir_.filePath(QStringLiteral("diberi")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace kliniva::testing
