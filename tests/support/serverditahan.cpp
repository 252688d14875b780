#include "support/serverditahan.h"

#include "platform/services.h"

#include <QThread>

namespace kliniva::testing {

ServerDitahan::ServerDitahan(std::chrono::seconds tunggu, std::chrono::seconds batas)
    : tunggu_(tunggu)
    , semula_(core::MariaDbDatabase::tungguKunci)
    , batas_(batas)
{
    core::MariaDbDatabase::tungguKunci = tunggu;
    jam_.start();
}

ServerDitahan::~ServerDitahan()
{
    lepas();
    core::MariaDbDatabase::tungguKunci = semula_;
}

void ServerDitahan::sambung(const core::ServerLogin& login)
{
    lepas();
    lain_ = std::make_unique<core::MariaDbDatabase>();
    lain_->open(login);
    lain_->execute(QStringLiteral("SET SESSION wait_timeout = %1").arg(batas_.count()));
}

void ServerDitahan::tahanTabel(const core::ServerLogin& login, const QString& tabel)
{
    sambung(login);
    lain_->execute(QStringLiteral("LOCK TABLES %1 READ").arg(tabel));
}

void ServerDitahan::tahanTabelTulis(const core::ServerLogin& login, const QStringList& tabel)
{
    sambung(login);
    lain_->execute(QStringLiteral("LOCK TABLES %1 WRITE").arg(tabel.join(QStringLiteral(" WRITE, "))));
}

void ServerDitahan::tahanServer(const core::ServerLogin& login)
{
    sambung(login);
    lain_->execute(QStringLiteral("FLUSH TABLES WITH READ LOCK"));
}

void ServerDitahan::tahanBaris(const core::ServerLogin& login, const QString& pilih, const QVariantList& params)
{
    sambung(login);
    lain_->begin();
    lain_->query(pilih, params);
}

void ServerDitahan::lepas()
{
    if (!lain_)
        return;
    // Let go on the holder's own connection before closing it: the server ends a closed
    // connection's session in its own time, so a statement run right after the close (one
    // that does not wait, core::TanpaTunggu) could still find the lock held. close() rolls
    // the open transaction back the same way, on the connection, before it ends.
    try {
        lain_->execute(QStringLiteral("UNLOCK TABLES"));
    } catch (const core::DatabaseError&) {
        // The server dropped the idle connection (batas): its session has ended already.
    }
    lain_->close();
    lain_.reset();
}

void ServerDitahan::aksiBaru()
{
    platform::beginAction();
    jamBaru();
}

void ServerDitahan::jamBaru()
{
    jam_.start();
    tungguAwal_ = core::MariaDbDatabase::waitsRunOut();
}

MejaBersamaan::MejaBersamaan(std::function<void()> kerja)
    : benang_([this, kerja = std::move(kerja)] {
        try {
            kerja();
        } catch (const core::DatabaseError& e) {
            galat_ = e;
        }
        selesai_ = true;
    })
{
}

MejaBersamaan::~MejaBersamaan()
{
    tunggu();
}

QString MejaBersamaan::tungguMenjalankan(core::Database& pengamat, qlonglong id, const QString& awal) const
{
    QElapsedTimer jam;
    jam.start();
    while (!menjalankan(pengamat, id, awal)) {
        if (selesai_)
            return galat_ ? QString::fromUtf8(galat_->what())
                          : QStringLiteral("the work went through without running \"%1\"").arg(awal);
        if (jam.elapsed() >= 120000)
            return QStringLiteral("the work never ran \"%1\"").arg(awal);
        QThread::msleep(20);
    }
    return {};
}

void MejaBersamaan::tunggu()
{
    if (benang_.joinable())
        benang_.join();
}

bool menungguKunci(core::Database& pengamat, qlonglong id)
{
    return pengamat
               .scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.INNODB_TRX "
                                      "WHERE trx_mysql_thread_id = ? AND trx_state = 'LOCK WAIT'"),
                       {id})
               .toInt()
        > 0;
}

bool menjalankan(core::Database& pengamat, qlonglong id, const QString& awal)
{
    return pengamat
               .scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ? AND INFO LIKE ?"),
                       {id, awal + QLatin1Char('%')})
               .toInt()
        > 0;
}

} // namespace kliniva::testing
