/*
 * Drives a shell script from the source tree to start, halt, resume and stop a throw-away server,
 * and reads its login from the environment file the script writes into a temporary folder. mulai
 * must succeed before henti, lanjut, keDiskKecil or jadikanServerUji do anything. selesai, which
 * the destructor runs, undoes them in reverse order: it restores the environment, removes the
 * small disk, then stops the server. jadikanServerUji saves and overwrites the
 * KLINIVA_TEST_MARIADB_* variables, so that helpers reading them connect here.
 */
#include "support/serversementara.h"

#include "support/processguard.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

namespace kliniva::testing {

namespace {

const char* const kVariabel[] = {"KLINIVA_TEST_MARIADB_HOST", "KLINIVA_TEST_MARIADB_PORT", "KLINIVA_TEST_MARIADB_USER",
                                 "KLINIVA_TEST_MARIADB_PASSWORD"};

QString script()
{
    // The tests know the source tree through their data folder.
    const QString data = QProcessEnvironment::systemEnvironment().value(QStringLiteral("KLINIVA_TEST_DATA"));
    // Two levels up from the data folder, e.g. src/tests/data gives
    // src/scripts/mariadb-test-server.sh.
    return QDir::cleanPath(data + QStringLiteral("/../../scripts/mariadb-test-server.sh"));
}

} // namespace

ServerSementara::~ServerSementara()
{
    selesai();
}

bool ServerSementara::jalankan(const QString& perintah, QString* keluaran, const QStringList& opsi)
{
    QProcess p;
    ProcessGuard jaga(p);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"), QStringList{script(), perintah, envFile_} + opsi);
    // Each command gets two minutes. A timeout, a crash or a non-zero exit all count as failure,
    // and the merged output is still handed back for the caller's message.
    const bool selesaiBaik = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (keluaran)
        *keluaran = QString::fromLocal8Bit(p.readAll());
    return selesaiBaik;
}

bool ServerSementara::mulai(QString* galat, const QStringList& opsiServer)
{
    if (!folder_.isValid())
        return false;
    envFile_ = folder_.filePath(QStringLiteral("server.env"));
    QString keluaran;
    if (!jalankan(QStringLiteral("start"), &keluaran, opsiServer)) {
        if (galat)
            *galat = keluaran;
        return false;
    }
    // Set as soon as the script succeeded, even if reading the env file below fails, so that
    // selesai still stops the server.
    jalan_ = true;
    QFile f(envFile_);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QStringList baris = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    // Takes the first line of the form "export NAME=value" and returns its value as written. A
    // missing name gives an empty string, so a missing host or a port of 0 makes mulai false.
    auto nilai = [&baris](const QString& nama) {
        const QString awal = QStringLiteral("export ") + nama + QLatin1Char('=');
        for (const QString& b : baris)
            if (b.startsWith(awal))
                return b.mid(awal.size());
        return QString();
    };
    login_.host = nilai(QStringLiteral("KLINIVA_TEST_MARIADB_HOST"));
    login_.port = nilai(QStringLiteral("KLINIVA_TEST_MARIADB_PORT")).toUInt();
    login_.user = nilai(QStringLiteral("KLINIVA_TEST_MARIADB_USER"));
    login_.password = nilai(QStringLiteral("KLINIVA_TEST_MARIADB_PASSWORD"));
    // Where keDiskKecil puts the small disk.
    folderData_ = nilai(QStringLiteral("KLINIVA_TEST_MARIADB_DIR")) + QStringLiteral("/data");
    return !login_.host.isEmpty() && login_.port > 0;
}

QString ServerSementara::mulaiBilaAdaServerUji(const QStringList& opsiServer)
{
    if (!serverUji())
        return QStringLiteral(TANPA_SERVER_UJI);
    QString galat;
    if (!mulai(&galat, opsiServer))
        return QStringLiteral("no server of the test's own: ") + galat;
    return {};
}

bool ServerSementara::henti()
{
    return jalan_ && jalankan(QStringLiteral("halt"));
}

bool ServerSementara::lanjut()
{
    return jalan_ && jalankan(QStringLiteral("resume"));
}

bool ServerSementara::lanjutDengan(const QStringList& opsiServer)
{
    // The script takes an empty option as none.
    return jalan_ && jalankan(QStringLiteral("resume"), nullptr, opsiServer.isEmpty() ? QStringList{QString()} : opsiServer);
}

void ServerSementara::selesai()
{
    if (!lingkunganSemula_.empty()) {
        // The fixtures' table database goes while its server is there.
        hapusSkemaServerUji();
        for (const auto& [nama, nilai] : lingkunganSemula_)
            qputenv(nama.constData(), nilai);
        lingkunganSemula_.clear();
    }
    if (jalan_ && disk_) {
        // The disk goes while nothing holds its files; the server's own folder after it.
        jalankan(QStringLiteral("halt"));
        disk_.reset();
    }
    if (jalan_)
        jalankan(QStringLiteral("stop"));
    jalan_ = false;
}

QString ServerSementara::keDiskKecil(const QStringList& opsiServer)
{
    if (!jalan_ || !henti())
        return QStringLiteral("the server of the test's own did not stop");
    // Room for what the server makes at its start (its temporary tablespace, 12 MiB), and
    // for a few databases of the program.
    disk_ = std::make_unique<DiskPenuh>(DiskPenuh::DiAtas{folderData_, 48 * 1024, 512});
    if (!disk_->ok()) {
        const QString alasan = disk_->alasan();
        disk_.reset();
        // The server is resumed on its old disk, so it keeps running while the test skips with the
        // reason.
        lanjut();
        return alasan;
    }
    if (!lanjutDengan(opsiServer + QStringList{QStringLiteral("--innodb-autoextend-increment=1")}))
        return QStringLiteral("the server did not start again on its small disk");
    return {};
}

bool ServerSementara::penuhkan()
{
    return disk_ && disk_->penuhkan();
}

void ServerSementara::kosongkan()
{
    if (disk_)
        disk_->kosongkan();
}

void ServerSementara::jadikanServerUji()
{
    // Runs once, and only while the server runs. A second call would overwrite the saved originals
    // with this server's own values.
    if (!jalan_ || !lingkunganSemula_.empty())
        return;
    for (const char* nama : kVariabel)
        lingkunganSemula_.emplace_back(nama, qgetenv(nama));
    qputenv(kVariabel[0], login_.host.toUtf8());
    qputenv(kVariabel[1], QByteArray::number(login_.port));
    qputenv(kVariabel[2], login_.user.toUtf8());
    qputenv(kVariabel[3], login_.password.toUtf8());
}

} // namespace kliniva::testing
