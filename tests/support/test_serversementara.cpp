// The private test server starts where a port it would choose is held as the local port of
// a connection (as the many connections of tests running beside it hold ports): a server
// cannot listen there, while the search for a free port sees nothing listening.

#include "support/serversementara.h"

#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace kliniva;

namespace {

class Soket {
public:
    Soket() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {}
    explicit Soket(int fd) : fd_(fd) {}
    ~Soket()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Soket(const Soket&) = delete;
    Soket& operator=(const Soket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

sockaddr_in loopback(quint16 port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

quint16 portSendiri(int fd)
{
    sockaddr_in a{};
    socklen_t n = sizeof a;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) != 0)
        return 0;
    return ntohs(a.sin_port);
}

bool tersambung(quint16 port)
{
    Soket s;
    const sockaddr_in a = loopback(port);
    return ::connect(s.fd(), reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
}

} // namespace

class TestServerSementara : public QObject {
    Q_OBJECT

private slots:
    void startsBesideAConnectionHoldingItsPort()
    {
        const QStringList tempat{qEnvironmentVariable("PATH").split(QLatin1Char(':')) +
                                 QStringList{QStringLiteral("/usr/sbin"), QStringLiteral("/usr/libexec")}};
        if (QStandardPaths::findExecutable(QStringLiteral("mariadbd"), tempat).isEmpty() &&
            QStandardPaths::findExecutable(QStringLiteral("mysqld"), tempat).isEmpty())
            QSKIP("no MariaDB server program here");

        // A connection between two sockets of this test; its client end holds a local port.
        Soket dengar;
        const sockaddr_in siapa = loopback(0);
        QVERIFY(::bind(dengar.fd(), reinterpret_cast<const sockaddr*>(&siapa), sizeof siapa) == 0);
        QVERIFY(::listen(dengar.fd(), 1) == 0);
        const sockaddr_in ke = loopback(portSendiri(dengar.fd()));
        Soket klien;
        QVERIFY(::connect(klien.fd(), reinterpret_cast<const sockaddr*>(&ke), sizeof ke) == 0);
        Soket terima(::accept(dengar.fd(), nullptr, nullptr));
        QVERIFY(terima.fd() >= 0);
        const quint16 dipegang = portSendiri(klien.fd());
        QVERIFY(dipegang > 0);
        QVERIFY(!tersambung(dipegang)); // nobody listens there

        // The server is made to try that port first.
        qputenv("KLINIVA_TEST_MARIADB_FIRST_PORT", QByteArray::number(dipegang));
        testing::ServerSementara server;
        QString galat;
        const bool mulai = server.mulai(&galat);
        qunsetenv("KLINIVA_TEST_MARIADB_FIRST_PORT");
        QVERIFY2(mulai, qPrintable(galat));
        QVERIFY(server.login().port != dipegang);
        QVERIFY(tersambung(static_cast<quint16>(server.login().port)));

        // Stopped and started again, it listens on the port it was given.
        QVERIFY(server.henti());
        QVERIFY(!tersambung(static_cast<quint16>(server.login().port)));
        QVERIFY(server.lanjut());
        QVERIFY(tersambung(static_cast<quint16>(server.login().port)));
    }
};

QTEST_GUILESS_MAIN(TestServerSementara)
#include "test_serversementara.moc"
