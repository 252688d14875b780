#include "support/serverbacaterkomit.h"

#include "support/testdb.h"

namespace kliniva::testing {

namespace {

const char* const kVariabel[] = {"KLINIVA_TEST_MARIADB_HOST", "KLINIVA_TEST_MARIADB_PORT", "KLINIVA_TEST_MARIADB_USER",
                                 "KLINIVA_TEST_MARIADB_PASSWORD"};

} // namespace

ServerBacaTerkomit::ServerBacaTerkomit(const QStringList& opsiLain)
{
    if (!serverUji()) {
        alasan_ = QStringLiteral(TANPA_SERVER_UJI);
        return;
    }
    QString galat;
    if (!server_.mulai(&galat, QStringList{QStringLiteral("--transaction-isolation=READ-COMMITTED"),
                                           QStringLiteral("--sql-mode=")}
                                   + opsiLain)) {
        alasan_ = QStringLiteral("no server of the test's own: ") + galat;
        return;
    }
    try {
        core::MariaDbDatabase admin;
        admin.open(server_.login());
        const QString bawaan = admin.scalar(QStringLiteral("SELECT @@GLOBAL.tx_isolation")).toString();
        if (bawaan != QLatin1String("READ-COMMITTED"))
            alasan_ = QStringLiteral("the server of the test's own runs at %1, not READ-COMMITTED").arg(bawaan);
        else if (!admin.scalar(QStringLiteral("SELECT @@GLOBAL.sql_mode")).toString().isEmpty())
            alasan_ = QStringLiteral("the server of the test's own has an SQL mode of its own");
    } catch (const core::DatabaseError& e) {
        alasan_ = QStringLiteral("the server of the test's own does not answer: ") + QString::fromUtf8(e.what());
    }
}

ServerBacaTerkomit::~ServerBacaTerkomit()
{
    if (lingkunganSemula_.empty())
        return;
    // The fixtures' table database goes while its server is there.
    hapusSkemaServerUji();
    for (const auto& [nama, nilai] : lingkunganSemula_)
        qputenv(nama.constData(), nilai);
}

void ServerBacaTerkomit::jadikanServerUji()
{
    if (!ok() || !lingkunganSemula_.empty())
        return;
    for (const char* nama : kVariabel)
        lingkunganSemula_.emplace_back(nama, qgetenv(nama));
    const core::ServerLogin l = server_.login();
    qputenv(kVariabel[0], l.host.toUtf8());
    qputenv(kVariabel[1], QByteArray::number(l.port));
    qputenv(kVariabel[2], l.user.toUtf8());
    qputenv(kVariabel[3], l.password.toUtf8());
}

} // namespace kliniva::testing
