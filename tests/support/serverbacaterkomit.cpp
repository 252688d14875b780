/*
 * Starts a private server with READ-COMMITTED isolation and an empty SQL mode, then reads both
 * globals back over an admin connection and keeps the reason in alasan_ when either did not take
 * hold. jadikanServerUji only hands the server over when that check passed.
 */
#include "support/serverbacaterkomit.h"

namespace kliniva::testing {

ServerBacaTerkomit::ServerBacaTerkomit(const QStringList& opsiLain)
{
    alasan_ = server_.mulaiBilaAdaServerUji(
        QStringList{QStringLiteral("--transaction-isolation=READ-COMMITTED"), QStringLiteral("--sql-mode=")} + opsiLain);
    if (!alasan_.isEmpty())
        return;
    try {
        core::MariaDbDatabase admin;
        admin.open(server_.login());
        // Reading the global back confirms that the startup option took effect; any other value
        // leaves a reason, so ok() turns false.
        const QString bawaan = admin.scalar(QStringLiteral("SELECT @@GLOBAL.tx_isolation")).toString();
        if (bawaan != QLatin1String("READ-COMMITTED"))
            alasan_ = QStringLiteral("the server of the test's own runs at %1, not READ-COMMITTED").arg(bawaan);
        else if (!admin.scalar(QStringLiteral("SELECT @@GLOBAL.sql_mode")).toString().isEmpty())
            alasan_ = QStringLiteral("the server of the test's own has an SQL mode of its own");
    } catch (const core::DatabaseError& e) {
        alasan_ = QStringLiteral("the server of the test's own does not answer: ") + QString::fromUtf8(e.what());
    }
}

void ServerBacaTerkomit::jadikanServerUji()
{
    if (ok())
        server_.jadikanServerUji();
}

} // namespace kliniva::testing
