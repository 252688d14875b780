#pragma once
// A private throw-away MariaDB server for one test program, started through
// scripts/mariadb-test-server.sh, for tests that stop and start their server. The shared
// test server (KLINIVA_TEST_MARIADB_*) is never stopped: other test programs use it.

#include "core/mariadbdatabase.h"
#include "support/diskpenuh.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

namespace kliniva::testing {

class ServerSementara {
public:
    ServerSementara() = default;
    ~ServerSementara();
    ServerSementara(const ServerSementara&) = delete;
    ServerSementara& operator=(const ServerSementara&) = delete;

    // Starts the server, with `opsiServer` for mariadbd (at this start and every lanjut());
    // false with the script's output in `galat` when it could not.
    bool mulai(QString* galat = nullptr, const QStringList& opsiServer = {});
    // Starts it where the environment names a test server (servers run here); empty when it
    // runs, otherwise why not, for the test's skip.
    QString mulaiBilaAdaServerUji(const QStringList& opsiServer = {});
    // Stops the server and keeps its data; lanjut() starts it again on the same port.
    bool henti();
    bool lanjut();
    // lanjut() with `opsiServer` in place of the options it was started with, from now on
    // (none: without any), as its administrator changes its configuration file.
    bool lanjutDengan(const QStringList& opsiServer);
    // Stops it for good and removes its data (first the small disk it runs on, where it does).
    void selesai();

    // Moves its data onto a small disk of its own (DiskPenuh over its data folder), with room
    // to run and to make a few databases, and starts it there again, with `opsiServer` in
    // place of the options it was started with: empty when it runs there, otherwise why not
    // (no right to mount). Its system tablespace grows a megabyte at a time there, so that it
    // never asks for more room than the disk has. penuhkan() takes every free byte and entry
    // of that disk, and kosongkan() gives them back: what the server writes meanwhile (a
    // database or table made) fails as on a practice's server whose disk is full.
    QString keDiskKecil(const QStringList& opsiServer);
    bool penuhkan();
    void kosongkan();

    // The login of the test user, without a database.
    core::ServerLogin login() const { return login_; }

    // Makes it this test program's test server until it stops: the environment's
    // KLINIVA_TEST_MARIADB_* name it, so serverUji() and the fixtures on the server back-end
    // work on it. Call it before the program's first fixture on a server: the program's
    // tables are made once per program, on the server of its first fixture (and dropped
    // before it stops).
    void jadikanServerUji();

private:
    bool jalankan(const QString& perintah, QString* keluaran = nullptr, const QStringList& opsi = {});

    QTemporaryDir folder_;
    QString envFile_;
    core::ServerLogin login_;
    QString folderData_;
    std::unique_ptr<DiskPenuh> disk_;
    bool jalan_ = false;
    std::vector<std::pair<QByteArray, QByteArray>> lingkunganSemula_;
};

} // namespace kliniva::testing
