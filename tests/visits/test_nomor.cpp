#include "core/mariadbdatabase.h"
#include "stores/kunjungan.h"
#include "test_transaksi_fixture.h"
#include "undianserver.h"
#include "visits/antrian.h"
#include "visits/cctransaksi_simpan.h"
#include "visits/nomor.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace kliniva;
using visits::JenisNomor;

namespace {

// A relay between the program and the test server that can hold back what the program
// sends: once tahanSetelah(n) bytes have passed toward the server, the rest waits until
// lepas(). A test so stops the program in the middle of sending its pictures. lambatkan()
// makes it a slow link instead.
class Perantara {
public:
    explicit Perantara(const core::ServerLogin& server)
    {
        dengar_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (::bind(dengar_, reinterpret_cast<sockaddr*>(&a), n) != 0 || ::listen(dengar_, 4) != 0
            || ::getsockname(dengar_, reinterpret_cast<sockaddr*>(&a), &n) != 0 || ::pipe(bangun_) != 0)
            return;
        port_ = ntohs(a.sin_port);
        tujuan_.sin_family = AF_INET;
        tujuan_.sin_port = htons(quint16(server.port));
        ::inet_pton(AF_INET, server.host == QLatin1String("localhost") ? "127.0.0.1" : qPrintable(server.host),
                    &tujuan_.sin_addr);
        t_ = std::thread([this] { jalan(); });
    }
    ~Perantara()
    {
        berhenti_ = true;
        bangunkan();
        if (t_.joinable())
            t_.join();
        for (int fd : {dengar_, bangun_[0], bangun_[1]})
            if (fd >= 0)
                ::close(fd);
    }
    Perantara(const Perantara&) = delete;
    Perantara& operator=(const Perantara&) = delete;

    unsigned int port() const { return port_; }
    void tahanSetelah(qint64 bita)
    {
        batas_ = terkirim_ + bita;
        bangunkan();
    }
    // True once it holds back what the program sends.
    bool menahan() const { return batas_ >= 0 && terkirim_ >= batas_; }
    void lepas()
    {
        batas_ = -1;
        bangunkan();
    }
    // From now on at most `bitaPerDetik` bytes a second pass toward the server.
    void lambatkan(qint64 bitaPerDetik)
    {
        mulaiLambat_ = std::chrono::steady_clock::now();
        terkirimMulai_ = terkirim_;
        laju_ = bitaPerDetik;
        bangunkan();
    }

private:
    struct Pasangan {
        int program = -1, server = -1;
    };

    void bangunkan()
    {
        const char c = 0;
        [[maybe_unused]] const ssize_t w = ::write(bangun_[1], &c, 1);
    }

    // Copies at most `paling` bytes of what one side has; -1 when that side closed.
    static qint64 salin(int dari, int ke, qint64 paling)
    {
        char buf[65536];
        const ssize_t r = ::read(dari, buf, size_t(std::min<qint64>(paling, qint64(sizeof buf))));
        if (r <= 0)
            return -1;
        for (ssize_t at = 0; at < r;) {
            const ssize_t w = ::write(ke, buf + at, size_t(r - at));
            if (w <= 0)
                return -1;
            at += w;
        }
        return r;
    }

    // How many bytes may pass toward the server now.
    qint64 boleh() const
    {
        qint64 b = qint64(1) << 30;
        if (const qint64 batas = batas_; batas >= 0)
            b = std::min(b, batas - terkirim_);
        if (const qint64 laju = laju_; laju > 0) {
            const double detik = std::chrono::duration<double>(std::chrono::steady_clock::now() - mulaiLambat_).count();
            b = std::min(b, terkirimMulai_ + qint64(detik * double(laju)) - terkirim_);
        }
        return b;
    }

    void jalan()
    {
        std::vector<Pasangan> pasangan;
        while (!berhenti_) {
            std::vector<pollfd> fds{{dengar_, POLLIN, 0}, {bangun_[0], POLLIN, 0}};
            const bool tahan = boleh() <= 0;
            for (const Pasangan& p : pasangan) {
                fds.push_back({p.program, short(tahan ? 0 : POLLIN), 0});
                fds.push_back({p.server, POLLIN, 0});
            }
            // A slow link lets the next bytes through a few milliseconds later.
            if (::poll(fds.data(), fds.size(), laju_ > 0 ? 5 : 200) <= 0)
                continue;
            if (fds[1].revents & POLLIN) {
                char c[64];
                [[maybe_unused]] const ssize_t r = ::read(bangun_[0], c, sizeof c);
            }
            if (fds[0].revents & POLLIN) {
                Pasangan p;
                p.program = ::accept(dengar_, nullptr, nullptr);
                p.server = ::socket(AF_INET, SOCK_STREAM, 0);
                if (::connect(p.server, reinterpret_cast<const sockaddr*>(&tujuan_), sizeof tujuan_) == 0)
                    pasangan.push_back(p);
                else
                    ::close(p.program), ::close(p.server);
                continue;
            }
            for (size_t i = 0; i < pasangan.size(); ++i) {
                const short dariProgram = fds[2 + 2 * i].revents;
                const short dariServer = fds[3 + 2 * i].revents;
                const qint64 sisa = boleh();
                bool terbuka = true;
                if (sisa > 0 && (dariProgram & (POLLIN | POLLHUP))) {
                    const qint64 n = salin(pasangan[i].program, pasangan[i].server, sisa);
                    terbuka = n > 0;
                    if (terbuka)
                        terkirim_ += n;
                }
                if (terbuka && (dariServer & (POLLIN | POLLHUP)))
                    terbuka = salin(pasangan[i].server, pasangan[i].program, qint64(1) << 30) > 0;
                if (!terbuka) {
                    ::close(pasangan[i].program);
                    ::close(pasangan[i].server);
                    pasangan[i] = {};
                }
            }
            std::erase_if(pasangan, [](const Pasangan& p) { return p.program < 0; });
        }
        for (const Pasangan& p : pasangan)
            ::close(p.program), ::close(p.server);
    }

    int dengar_ = -1;
    int bangun_[2] = {-1, -1};
    unsigned int port_ = 0;
    sockaddr_in tujuan_{};
    std::thread t_;
    std::atomic<qint64> batas_{-1};
    std::atomic<qint64> terkirim_{0};
    std::atomic<qint64> laju_{0}; // bytes a second toward the server; 0: no slower than it goes
    std::chrono::steady_clock::time_point mulaiLambat_; // set before laju_
    qint64 terkirimMulai_ = 0;
    std::atomic<bool> berhenti_{false};
};

// Makes the shared connection reach `server` through `perantara`.
void sambungLewat(const Perantara& perantara, core::ServerLogin server)
{
    server.host = QStringLiteral("127.0.0.1");
    server.port = perantara.port();
    auto sambungan = std::make_unique<core::MariaDbDatabase>();
    sambungan->open(server);
    core::gantiKoneksi(std::move(sambungan));
}

} // namespace

class TestNomor : public QObject {
    Q_OBJECT
private slots:
    void formatHitungan_data()
    {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("akhir");
        QTest::newRow("1") << qint64(1) << "-0001";
        QTest::newRow("9") << qint64(9) << "-0009";
        QTest::newRow("10") << qint64(10) << "-0010";
        QTest::newRow("99") << qint64(99) << "-0099";
        QTest::newRow("100") << qint64(100) << "-0100";
        QTest::newRow("999") << qint64(999) << "-0999";
        QTest::newRow("1000") << qint64(1000) << "-1000";
        QTest::newRow("9999") << qint64(9999) << "-9999";
        QTest::newRow("10000") << qint64(10000) << "-(^_^)";
        QTest::newRow("123456") << qint64(123456) << "-(^_^)";
    }
    void formatHitungan()
    {
        QFETCH(qint64, n);
        QFETCH(QString, akhir);
        const QDate hari(2026, 1, 5);
        QCOMPARE(visits::formatNomor(QStringLiteral("TRS"), hari, n), QStringLiteral("TRS20260105") + akhir);
        QCOMPARE(visits::formatNomor(QString(), hari, n), QStringLiteral("20260105") + akhir);
    }

    void hariPertamaDanBerikutnya_data() { testing::barisUjung(); }
    void hariPertamaDanBerikutnya()
    {
        FIXTURE_UJUNG(testing::TransaksiFixture, f);
        const QDate hari(2026, 12, 14);
        QCOMPARE(visits::ambilNomor(JenisNomor::Faktur, hari), QStringLiteral("TRS20261214-0001"));
        QCOMPARE(f.nilai(QStringLiteral("SELECT Nilai FROM FAKTURTRANSAKSI")).toString(), QStringLiteral("1"));
        QCOMPARE(visits::ambilNomor(JenisNomor::Faktur, hari), QStringLiteral("TRS20261214-0002"));
        QCOMPARE(f.hitung(QStringLiteral("FAKTURTRANSAKSI")), 1);
        // A new day starts again at 1, whatever the day before reached.
        QCOMPARE(visits::ambilNomor(JenisNomor::Faktur, hari.addDays(1)), QStringLiteral("TRS20261215-0001"));
        // The queue counter is its own.
        QCOMPARE(visits::ambilNomor(JenisNomor::Antrian, hari), QStringLiteral("20261214-0001"));
        QCOMPARE(visits::ambilNomor(JenisNomor::Faktur, hari), QStringLiteral("TRS20261214-0003"));
        // Clearing the visits does not start the day again.
        f.sql(QStringLiteral("DELETE FROM TRANSAKSILAYANAN"));
        QCOMPARE(visits::ambilNomor(JenisNomor::Faktur, hari), QStringLiteral("TRS20261214-0004"));
    }

    void nilaiTersimpan_data()
    {
        testing::kolomUjung();
        QTest::addColumn<QString>("nilai");
        QTest::addColumn<QString>("akhir");
        QTest::addColumn<QString>("tersimpan");
        for (const testing::Ujung u : testing::semuaUjung) {
            testing::barisUjung(u, "no number") << "abc" << "-0001" << "1";
            testing::barisUjung(u, "empty") << "" << "-0001" << "1";
            testing::barisUjung(u, "9998") << "9998" << "-9999" << "9999";
            testing::barisUjung(u, "9999") << "9999" << "-(^_^)" << "10000";
            testing::barisUjung(u, "beyond") << "10000" << "-(^_^)" << "10001";
        }
    }
    void nilaiTersimpan()
    {
        QFETCH(QString, nilai);
        QFETCH(QString, akhir);
        QFETCH(QString, tersimpan);
        FIXTURE_UJUNG(testing::TransaksiFixture, f);
        const QDate hari(2026, 3, 1);
        f.sql(QStringLiteral("INSERT INTO FAKTURTRANSAKSI (TANGGAL, Nilai) VALUES (?, ?)"), {QVariant(hari), nilai});
        QCOMPARE(visits::ambilNomor(JenisNomor::Faktur, hari), QStringLiteral("TRS20260301") + akhir);
        QCOMPARE(f.nilai(QStringLiteral("SELECT Nilai FROM FAKTURTRANSAKSI")).toString(), tersimpan);
    }

    // Drawn inside a transaction that is given up, the count is not kept.
    void ikutTransaksiPemanggil_data() { testing::barisUjung(); }
    void ikutTransaksiPemanggil()
    {
        FIXTURE_UJUNG(testing::TransaksiFixture, f);
        const QDate hari(2026, 12, 14);
        {
            core::Transaction trx(core::Koneksi());
            QCOMPARE(visits::ambilNomor(JenisNomor::Faktur, hari), QStringLiteral("TRS20261214-0001"));
        }
        QCOMPARE(f.hitung(QStringLiteral("FAKTURTRANSAKSI")), 0);
        QCOMPARE(visits::ambilNomor(JenisNomor::Faktur, hari), QStringLiteral("TRS20261214-0001"));
    }

    void tabelHilangGagal_data() { testing::barisUjung(); }
    void tabelHilangGagal()
    {
        FIXTURE_UJUNG(testing::TransaksiFixture, f);
        f.sql(QStringLiteral("DROP TABLE FAKTURTRANSAKSI"));
        QVERIFY_THROWS_EXCEPTION(core::DatabaseError, visits::ambilNomor(JenisNomor::Faktur, QDate(2026, 1, 1)));
    }

    // Two desks draw the first number of a new day (the automatic code: of its kind) on the
    // server at the same moment: the server undoes one of the two, which draws anew
    // (duaMejaUndianPertama, undianserver.h).
    void hariBaruDiDuaMeja_data() { testing::barisUndian(); }
    void hariBaruDiDuaMeja()
    {
        QFETCH(testing::Undian, undian);
        testing::TransaksiFixture f(testing::Ujung::Server);
        if (!f.siap())
            QSKIP(TANPA_SERVER_UJI);
        testing::duaMejaUndianPertama(f, undian);
    }

    // Four desks of the program draw while another connection holds the day's (the kind's)
    // first row uncommitted, then commits it or gives it up (empatMejaBarisDitahan,
    // undianserver.h).
    void empatMejaBarisDitahan_data() { testing::barisUndianDanAkhir(); }
    void empatMejaBarisDitahan()
    {
        QFETCH(testing::Undian, undian);
        QFETCH(bool, terkomit);
        testing::TransaksiFixture f(testing::Ujung::Server);
        if (!f.siap())
            QSKIP(TANPA_SERVER_UJI);
        const std::unique_ptr<core::Database> mejaLain = f.sambunganLain();
        testing::empatMejaBarisDitahan(f, *mejaLain, undian, terkomit);
    }

    // A counter that another desk keeps locked: the save draws once, then tells the
    // operator and writes nothing.
    void kunciTakLepasDiberitahukan()
    {
        testing::TransaksiFixture f(testing::Ujung::Server);
        if (!f.siap())
            QSKIP(TANPA_SERVER_UJI);
        const QDate hari(2026, 12, 14);
        f.sql(QStringLiteral("INSERT INTO FAKTURTRANSAKSI (TANGGAL, Nilai) VALUES (?, '7')"), {QVariant(hari)});
        testing::DatabaseFixture::tungguKunciSebentar(core::Koneksi());
        const std::unique_ptr<core::Database> mejaLain = f.sambunganLain();
        mejaLain->begin();
        mejaLain->query(QStringLiteral("SELECT Nilai FROM FAKTURTRANSAKSI WHERE TANGGAL = ? FOR UPDATE"), {QVariant(hari)});
        visits::DataKunjungan d;
        d.pasienKode = QStringLiteral("P1");
        const visits::HasilSimpan h = visits::simpanKunjungan(d, hari);
        mejaLain->rollback();
        QVERIFY(!h.ok);
        QCOMPARE(h.kesalahan, visits::NomorTerkunci(JenisNomor::Faktur, {}).message());
        QCOMPARE(f.hitung(QStringLiteral("TRANSAKSILAYANAN")), 0);
        QCOMPARE(f.hitung(QStringLiteral("KAS")), 0);
        QCOMPARE(f.nilai(QStringLiteral("SELECT Nilai FROM FAKTURTRANSAKSI")).toString(), QStringLiteral("7"));
    }

    // The longest wait at a desk: another desk or program holds the counter for good, its
    // row (read FOR UPDATE) or its whole table (LOCK TABLES ... READ, through the metadata
    // lock), while this desk's connection would wait far longer than the test waits for the
    // draw. The visit save, the queue draw and "Auto" each wait the draw's own short wait,
    // then tell; nothing is written, and the connection waits as before for its later
    // statements.
    void kunciDitahanMejaLain_data()
    {
        QTest::addColumn<testing::Undian>("undian");
        QTest::addColumn<bool>("tabel");
        for (const auto& [nama, u] : {std::pair{"visit save", testing::Undian::Kunjungan},
                                      std::pair{"queue number", testing::Undian::Antrian},
                                      std::pair{"automatic code", testing::Undian::KodeAuto}}) {
            QTest::addRow("%s, its row held", nama) << u << false;
            QTest::addRow("%s, its table held", nama) << u << true;
        }
    }
    void kunciDitahanMejaLain()
    {
        QFETCH(testing::Undian, undian);
        QFETCH(bool, tabel);
        constexpr int tungguSambungan = 120;
        testing::ServerDitahan mejaLain{std::chrono::seconds(tungguSambungan)};
        testing::TransaksiFixture f(testing::Ujung::Server);
        if (!f.siap())
            QSKIP(TANPA_SERVER_UJI);
        const QString tabelUndian = testing::tabelUndian(undian);
        f.sql(testing::tambahBarisUndian(undian), {testing::kunciUndian(undian), testing::nilaiUndian(undian, 7)});
        if (tabel)
            mejaLain.tahanTabel(f.server->login(), tabelUndian);
        else
            mejaLain.tahanBaris(f.server->login(), testing::bacaBarisUndian(undian), {testing::kunciUndian(undian)});

        testing::UndianBerjalan meja(undian, QByteArray(200000, 'f'));
        const auto lepas = qScopeGuard([&] { mejaLain.lepas(); });
        // Until the draw ends on its own while the other desk holds the counter, 30 s at most
        // (the connection would wait 120 s).
        meja.tungguSampai([] { return false; });
        QVERIFY2(meja.selesai(), "the draw waited for the counter as long as its connection would");
        const testing::HasilUndian hasil = meja.tunggu();
        mejaLain.lepas();
        // What ended it was the draw's own wait, run out once; how long that took is the
        // machine's business.
        QCOMPARE(mejaLain.tungguHabis(), quint64(1));
        QVERIFY(!hasil.ok);
        QCOMPARE(hasil.kesalahan, testing::pesanTerkunci(undian));
        QCOMPARE(f.nilai(QStringLiteral("SELECT Nilai FROM %1").arg(tabelUndian)).toString(),
                 testing::nilaiUndian(undian, 7));
        QCOMPARE(f.hitung(QStringLiteral("TRANSAKSILAYANAN")), 0);
        QCOMPARE(f.hitung(QStringLiteral("KAS")), 0);
        QCOMPARE(f.hitung(QStringLiteral("REGISTRASIPASIEN")), 0);
        for (const char* tunggu : {"lock_wait_timeout", "innodb_lock_wait_timeout"})
            QCOMPARE(f.nilai(QStringLiteral("SELECT @@SESSION.%1").arg(QLatin1String(tunggu))).toInt(), tungguSambungan);
    }

    // A draw whose insert of the day's (the kind's) first row meets other desks' draws
    // again and again, told as a deadlock or as the counter's key refusing the row (here by
    // a trigger, the first `kali` times, or every time): drawn anew as often as that takes
    // while its wait lasts; still meeting them when the wait is over, it is told as the
    // counter another desk holds (not in the server's words), and nothing is written.
    void bentrokBerulang_data()
    {
        QTest::addColumn<testing::Undian>("undian");
        QTest::addColumn<int>("galat"); // the server's error number the trigger raises
        QTest::addColumn<int>("kali");  // how many inserts it refuses; 0: every one
        for (const auto& [nama, u] : {std::pair{"visit save", testing::Undian::Kunjungan},
                                      std::pair{"queue number", testing::Undian::Antrian},
                                      std::pair{"automatic code", testing::Undian::KodeAuto}}) {
            QTest::addRow("%s, deadlock 6 times", nama) << u << 1213 << 6;
            QTest::addRow("%s, refused 6 times", nama) << u << 1062 << 6;
            QTest::addRow("%s, deadlock past the wait", nama) << u << 1213 << 0;
        }
    }
    void bentrokBerulang()
    {
        QFETCH(testing::Undian, undian);
        QFETCH(int, galat);
        QFETCH(int, kali);
        testing::TransaksiFixture f(testing::Ujung::Server);
        if (!f.siap())
            QSKIP(TANPA_SERVER_UJI);
        const QString tabel = testing::tabelUndian(undian);
        f.sql(QStringLiteral("CREATE TRIGGER bentrok BEFORE INSERT ON %1 FOR EACH ROW BEGIN "
                             "SET @kliniva_coba = IFNULL(@kliniva_coba, 0) + 1; "
                             "IF %2 = 0 OR @kliniva_coba <= %2 THEN "
                             "SIGNAL SQLSTATE '%3' SET MYSQL_ERRNO = %4, MESSAGE_TEXT = 'another desk'; "
                             "END IF; END")
                  .arg(tabel)
                  .arg(kali)
                  .arg(galat == 1213 ? QStringLiteral("40001") : QStringLiteral("23000"))
                  .arg(galat));
        const testing::HasilUndian hasil = testing::undi(undian);
        if (kali > 0) {
            QVERIFY2(hasil.ok, qPrintable(hasil.kesalahan));
            QCOMPARE(hasil.nomor, testing::nomorUndian(undian, 1));
            QCOMPARE(f.nilai(QStringLiteral("SELECT @kliniva_coba")).toInt(), kali + 1);
            QCOMPARE(f.nilai(QStringLiteral("SELECT Nilai FROM %1").arg(tabel)).toString(),
                     testing::nilaiUndian(undian, 1));
        } else {
            QVERIFY(!hasil.ok);
            QCOMPARE(hasil.kesalahan, testing::pesanTerkunci(undian));
            QCOMPARE(f.hitung(tabel), 0);
        }
        const int kunjungan = undian == testing::Undian::Kunjungan && kali > 0 ? 1 : 0;
        QCOMPARE(f.hitung(QStringLiteral("TRANSAKSILAYANAN")), kunjungan);
        QCOMPARE(f.hitung(QStringLiteral("KAS")), kunjungan);
    }

    // Another desk draws while this desk's photographs are on their way to the server:
    // its draw goes through at once, and this desk's visit is stored under the number
    // after it, its photographs whole. The photographs are held up half-way by a relay
    // between this desk and the server.
    void nomorLainSelagiFotoDikirim()
    {
        testing::TransaksiFixture f(testing::Ujung::Server);
        if (!f.siap())
            QSKIP(TANPA_SERVER_UJI);
        const QDate hari(2026, 12, 14);
        f.sql(QStringLiteral("INSERT INTO FAKTURTRANSAKSI (TANGGAL, Nilai) VALUES (?, '7')"), {QVariant(hari)});
        Perantara perantara(f.server->login());
        QVERIFY(perantara.port() > 0);
        sambungLewat(perantara, f.server->login());
        const auto kembali = qScopeGuard([&] { core::gantiKoneksi(f.server->connect()); });

        visits::DataKunjungan d;
        d.pasienKode = QStringLiteral("P1");
        d.totalBiaya = QStringLiteral("1000");
        for (int i = 0; i < 4; ++i)
            d.foto[size_t(i)] = QByteArray(3 * 1024 * 1024, char('a' + i));
        perantara.tahanSetelah(6 * 1024 * 1024);
        visits::HasilSimpan hasil;
        std::thread meja([&] { hasil = visits::simpanKunjungan(d, hari); });
        auto selesai = qScopeGuard([&] {
            perantara.lepas();
            meja.join();
        });
        QTRY_VERIFY_WITH_TIMEOUT(perantara.menahan(), 30000);

        const std::unique_ptr<core::Database> mejaLain = f.sambunganLain();
        testing::DatabaseFixture::tungguKunciSebentar(*mejaLain);
        try {
            core::Transaction trx(*mejaLain);
            QCOMPARE(mejaLain->query(QStringLiteral("SELECT Nilai FROM FAKTURTRANSAKSI WHERE TANGGAL = ? FOR UPDATE"),
                                     {QVariant(hari)}).text(0, QStringLiteral("Nilai")),
                     QStringLiteral("7"));
            mejaLain->execute(QStringLiteral("UPDATE FAKTURTRANSAKSI SET Nilai = '8' WHERE TANGGAL = ?"), {QVariant(hari)});
            trx.commit();
        } catch (const core::DatabaseError& e) {
            QFAIL(qPrintable(QStringLiteral("the other desk waited for this one's photographs: ") + e.message()));
        }
        QVERIFY(perantara.menahan());
        selesai.dismiss();
        perantara.lepas();
        meja.join();
        QVERIFY2(hasil.ok, qPrintable(hasil.kesalahan));
        QCOMPARE(hasil.faktur, QStringLiteral("TRS20261214-0009"));
        const std::optional<std::array<QVariant, 4>> foto = stores::kunjungan::foto(hasil.faktur);
        QVERIFY(foto);
        for (int i = 0; i < 4; ++i)
            QVERIFY2((*foto)[size_t(i)].toByteArray() == d.foto[size_t(i)], qPrintable(QString::number(i)));
    }

    // A save whose photographs crawl over a slow link (four of 1 MiB at 1 MiB a second, most
    // of a wait of kTungguNomor) while another desk holds the day's counter: the draw's wait
    // starts when the draw starts, so the save waits for the counter as long as a save
    // without photographs would. A desk that lets go within that wait gets this visit stored
    // under the number after its own; one that holds on gets it refused after the whole
    // wait, with nothing of it written.
    void tungguNomorSesudahFotoLambat_data()
    {
        QTest::addColumn<bool>("dilepas"); // the other desk lets go 3 s into the draw's wait
        QTest::newRow("let go within the wait") << true;
        QTest::newRow("held past the wait") << false;
    }
    void tungguNomorSesudahFotoLambat()
    {
        QFETCH(bool, dilepas);
        testing::TransaksiFixture f(testing::Ujung::Server);
        if (!f.siap())
            QSKIP(TANPA_SERVER_UJI);
        const QDate hari(2026, 12, 14);
        f.sql(QStringLiteral("INSERT INTO FAKTURTRANSAKSI (TANGGAL, Nilai) VALUES (?, '7')"), {QVariant(hari)});
        Perantara perantara(f.server->login());
        QVERIFY(perantara.port() > 0);
        sambungLewat(perantara, f.server->login());
        const auto kembali = qScopeGuard([&] { core::gantiKoneksi(f.server->connect()); });
        const int tungguSambungan = f.nilai(QStringLiteral("SELECT @@SESSION.innodb_lock_wait_timeout")).toInt();
        QVERIFY(tungguSambungan > visits::kTungguNomor.count());
        const qint64 id = f.nilai(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
        const std::unique_ptr<core::Database> mejaLain = f.sambunganLain();
        const std::unique_ptr<core::Database> pengamat = f.sambunganLain();
        mejaLain->begin();
        mejaLain->query(QStringLiteral("SELECT Nilai FROM FAKTURTRANSAKSI WHERE TANGGAL = ? FOR UPDATE"), {QVariant(hari)});

        constexpr qint64 mib = 1024 * 1024;
        visits::DataKunjungan d;
        d.pasienKode = QStringLiteral("P1");
        d.totalBiaya = QStringLiteral("1000");
        for (int i = 0; i < 4; ++i)
            d.foto[size_t(i)] = QByteArray(mib, char('a' + i));
        perantara.lambatkan(mib);
        QElapsedTimer t;
        t.start();
        visits::HasilSimpan hasil;
        std::atomic<qint64> selesaiPada{-1}; // set once `hasil` holds the outcome
        std::thread meja([&] {
            hasil = visits::simpanKunjungan(d, hari);
            selesaiPada = t.elapsed();
        });
        auto selesai = qScopeGuard([&] {
            if (mejaLain->inTransaction())
                mejaLain->rollback();
            meja.join();
        });
        // Until this desk's draw waits for the counter (the draws of other test programs on
        // the same server are none of its business).
        while (!testing::menjalankan(*pengamat, id, QStringLiteral("SELECT Nilai FROM FAKTURTRANSAKSI "))) {
            if (selesaiPada >= 0)
                QFAIL(qPrintable(QStringLiteral("ended before its draw waited: ") + hasil.kesalahan));
            QVERIFY2(t.elapsed() < 60000, "the draw never waited for the other desk");
            QThread::msleep(20);
        }
        const qint64 tarik = t.elapsed();
        QVERIFY2(tarik >= 3000, qPrintable(QStringLiteral("the photographs took only %1 ms").arg(tarik)));
        if (dilepas) {
            QThread::msleep(3000);
            if (const qint64 akhir = selesaiPada; akhir >= 0)
                QFAIL(qPrintable(QStringLiteral("gave up %1 ms into its wait: ").arg(akhir - tarik) + hasil.kesalahan));
            mejaLain->execute(QStringLiteral("UPDATE FAKTURTRANSAKSI SET Nilai = '8' WHERE TANGGAL = ?"), {QVariant(hari)});
            mejaLain->commit();
        }
        selesai.dismiss();
        meja.join();
        const qint64 tunggu = selesaiPada - tarik;
        if (mejaLain->inTransaction())
            mejaLain->rollback();

        if (dilepas) {
            QVERIFY2(hasil.ok, qPrintable(hasil.kesalahan));
            QCOMPARE(hasil.faktur, QStringLiteral("TRS20261214-0009"));
            const std::optional<std::array<QVariant, 4>> foto = stores::kunjungan::foto(hasil.faktur);
            QVERIFY(foto);
            for (int i = 0; i < 4; ++i)
                QVERIFY2((*foto)[size_t(i)].toByteArray() == d.foto[size_t(i)], qPrintable(QString::number(i)));
            QCOMPARE(f.hitung(QStringLiteral("KAS")), 1);
        } else {
            QVERIFY(!hasil.ok);
            QCOMPARE(hasil.kesalahan, visits::NomorTerkunci(JenisNomor::Faktur, {}).message());
            const qint64 penuh = std::chrono::milliseconds(visits::kTungguNomor).count();
            QVERIFY2(tunggu >= penuh - 1000, qPrintable(QStringLiteral("waited %1 ms for the counter").arg(tunggu)));
            QCOMPARE(f.hitung(QStringLiteral("TRANSAKSILAYANAN")), 0);
            QCOMPARE(f.hitung(QStringLiteral("KAS")), 0);
            QCOMPARE(f.nilai(QStringLiteral("SELECT Nilai FROM FAKTURTRANSAKSI")).toString(), QStringLiteral("7"));
            QCOMPARE(f.nilai(QStringLiteral("SELECT @@SESSION.innodb_lock_wait_timeout")).toInt(), tungguSambungan);
        }
    }
};

UNDIAN_MAIN(TestNomor)
#include "test_nomor.moc"
