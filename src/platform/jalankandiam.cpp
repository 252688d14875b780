/*
 * Logs a failed step's reason and recovers the text of the exception now being handled.
 */
#include "platform/jalankandiam.h"

#include "platform/services.h"

#include <exception>

namespace kliniva::platform {

void catatGagal(const char* tempat, const QString& alasan)
{
    eventLog().write(QStringLiteral("kliniva"), QString::fromUtf8(tempat) + QStringLiteral(": ") + alasan);
}

QString alasanGagal()
{
    try {
        // Rethrows the active exception; outside a handler this calls std::terminate.
        throw;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace kliniva::platform
