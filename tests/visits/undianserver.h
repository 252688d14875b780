#pragma once
// The draws of a desk on the server, for the tests of desks drawing at the same moment: the
// visit save's number, the queue number and the new-patient dialog's automatic code, each
// run as the program runs it, the counter each draws from, the overlap of two desks' first
// draws of a day or kind, and four desks, each a process of its own, drawing while another
// connection holds the counter's first row.

#include "core/connection.h"
#include "core/database.h"
#include "core/globals.h"
#include "core/mariadbdatabase.h"
#include "platform/doubles.h"
#include "support/processguard.h"
#include "support/serverditahan.h"
#include "support/testdb.h"
#include "test_transaksi_fixture.h"
#include "visits/antrian.h"
#include "visits/cctransaksi_simpan.h"
#include "visits/nomor.h"
#include "visits/pasienbaru.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace kliniva::testing {

enum class Undian { Kunjungan, Antrian, KodeAuto };

} // namespace kliniva::testing

Q_DECLARE_METATYPE(kliniva::testing::Undian)

namespace kliniva::testing {

// The data column "undian" with a row for each of the three draws.
inline void barisUndian()
{
    QTest::addColumn<Undian>("undian");
    QTest::newRow("visit save") << Undian::Kunjungan;
    QTest::newRow("queue number") << Undian::Antrian;
    QTest::newRow("automatic code") << Undian::KodeAuto;
}

// The data columns "undian" and "terkomit": each draw, with the other desk's new row of the
// day (or kind) committed or given up.
inline void barisUndianDanAkhir()
{
    QTest::addColumn<Undian>("undian");
    QTest::addColumn<bool>("terkomit");
    for (const auto& [nama, u] :
         {std::pair{"visit save", Undian::Kunjungan}, std::pair{"queue number", Undian::Antrian},
          std::pair{"automatic code", Undian::KodeAuto}}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, committed").arg(QLatin1String(nama)))) << u << true;
        QTest::newRow(qPrintable(QStringLiteral("%1, rolled back").arg(QLatin1String(nama)))) << u << false;
    }
}

inline const QDate kHariUndian(2026, 12, 14);

// The counter a draw counts in, and the column that names its row.
inline QString tabelUndian(Undian u)
{
    switch (u) {
    case Undian::Kunjungan:
        return QStringLiteral("FAKTURTRANSAKSI");
    case Undian::Antrian:
        return QStringLiteral("REGISTRASIPASIENurut");
    case Undian::KodeAuto:
        return QStringLiteral("KODEAUTO");
    }
    return {};
}
inline QString kolomUndian(Undian u)
{
    return u == Undian::KodeAuto ? QStringLiteral("Jenis") : QStringLiteral("TANGGAL");
}
// The counter's row of the draws on kHariUndian: the day, or the patient number's kind.
inline QVariant kunciUndian(Undian u)
{
    return u == Undian::KodeAuto ? QVariant(QStringLiteral("NRM")) : QVariant(kHariUndian);
}
// What the counter's row holds after the n-th draw, and the number that draw handed out.
inline QString nilaiUndian(Undian u, int n)
{
    return u == Undian::KodeAuto ? visits::formatNomorRekamMedis(n) : QString::number(n);
}
inline QString nomorUndian(Undian u, int n)
{
    switch (u) {
    case Undian::Kunjungan:
        return QStringLiteral("TRS20261214-%1").arg(n, 4, 10, QLatin1Char('0'));
    case Undian::Antrian:
        return QStringLiteral("20261214-%1").arg(n, 4, 10, QLatin1Char('0'));
    case Undian::KodeAuto:
        return visits::formatNomorRekamMedis(n);
    }
    return {};
}
// The other desk's statements on the counter's row.
inline QString bacaBarisUndian(Undian u)
{
    return QStringLiteral("SELECT Nilai FROM %1 WHERE %2 = ? FOR UPDATE").arg(tabelUndian(u), kolomUndian(u));
}
inline QString tambahBarisUndian(Undian u)
{
    return QStringLiteral("INSERT INTO %1 (%2, Nilai) VALUES (?, ?)").arg(tabelUndian(u), kolomUndian(u));
}

struct HasilUndian {
    bool ok = false;
    QString nomor;
    QString kesalahan;
};

// What the operator is told when another desk held the counter past the draw's wait: the
// counter's own words, or for "Auto" (which has none) the busy database's.
inline QString pesanTerkunci(Undian u)
{
    switch (u) {
    case Undian::Kunjungan:
        return visits::NomorTerkunci(visits::JenisNomor::Faktur, {}).message();
    case Undian::Antrian:
        return visits::NomorTerkunci(visits::JenisNomor::Antrian, {}).message();
    case Undian::KodeAuto:
        break;
    }
    return core::DatabaseError::summaryOf(core::DatabaseError::Busy);
}

// Draws as the program does, on the shared connection, on kHariUndian: saves a visit of
// patient P1 (its number and cash-book row; with `foto` as its first photograph), draws a
// queue number, or draws the automatic patient number ("Auto").
inline HasilUndian undi(Undian u, const QByteArray& foto = {})
{
    HasilUndian h;
    try {
        if (u == Undian::Kunjungan) {
            visits::DataKunjungan d;
            d.pasienKode = QStringLiteral("P1");
            d.totalBiaya = QStringLiteral("1000");
            d.foto[0] = foto;
            const visits::HasilSimpan s = visits::simpanKunjungan(d, kHariUndian);
            h.ok = s.ok;
            h.nomor = s.faktur;
            h.kesalahan = s.kesalahan;
        } else {
            h.nomor = u == Undian::Antrian ? visits::ambilNomorAntrian(kHariUndian) : visits::buatNomorRekamMedis();
            h.ok = true;
        }
    } catch (const core::DatabaseError& e) {
        h.kesalahan = e.message();
    }
    return h;
}

// This desk's draw, in a thread of its own on the shared connection while the test acts
// as the other desk; ended (joined) when the object goes, on any path.
class UndianBerjalan {
public:
    explicit UndianBerjalan(Undian u, const QByteArray& foto = {})
        : t_([this, u, foto] {
            hasil_ = undi(u, foto);
            selesai_ = true;
        })
    {
    }
    ~UndianBerjalan() { tunggu(); }
    UndianBerjalan(const UndianBerjalan&) = delete;
    UndianBerjalan& operator=(const UndianBerjalan&) = delete;

    bool selesai() const { return selesai_; }
    // Why a wait for the draw came to nothing: it ended first, or is still running.
    QString keadaan() const
    {
        if (!selesai_)
            return QStringLiteral("the draw is still running");
        return QStringLiteral("the draw ended first: ") + (hasil_.ok ? hasil_.nomor : hasil_.kesalahan);
    }
    // Waits for the draw's end.
    const HasilUndian& tunggu()
    {
        if (t_.joinable())
            t_.join();
        return hasil_;
    }
    // Waits until `syarat` holds, or the draw ended, 30 s at most; true for the first. It
    // asks every 150 ms: the server's list of transactions (menungguKunci) is made anew only
    // when it was not read for 0.1 s.
    bool tungguSampai(const std::function<bool()>& syarat) const
    {
        QElapsedTimer t;
        t.start();
        while (!selesai_ && t.elapsed() < 30000) {
            if (syarat())
                return true;
            QThread::msleep(150);
        }
        return false;
    }

private:
    HasilUndian hasil_;
    std::atomic<bool> selesai_{false};
    std::thread t_;
};

// Gives up the transaction of another desk's connection, if it has one; quietly, as a
// test's clean-up on a failed check.
inline void lepaskan(core::Database& meja)
{
    try {
        if (meja.inTransaction())
            meja.rollback();
    } catch (const core::DatabaseError&) {
    }
}

// Two desks draw the first number of a day (the automatic code: of its kind) at the same
// moment on the server: each holds the gap where the missing row would go and waits for the
// other's, and the server undoes one of the two. That desk draws anew, once the other's
// number is written, and each number is handed out once. The other desk here is a
// connection of the test's, a desk of the program like this one and the heavier of the
// two, so that the server undoes the program's draw.
inline void duaMejaUndianPertama(TransaksiFixture& f, Undian u)
{
    const std::unique_ptr<core::Database> mejaLain = f.sambunganLain();
    const std::unique_ptr<core::Database> pengamat = f.sambunganLain();
    mejaLain->begin();
    for (int i = 0; i < 50; ++i)
        mejaLain->execute(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama) VALUES (?, 'Meja lain')"),
                          {QStringLiteral("L%1").arg(i)});
    QCOMPARE(mejaLain->query(bacaBarisUndian(u), {kunciUndian(u)}).size(), 0);
    const qint64 id = f.nilai(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();

    UndianBerjalan meja(u);
    // On a failed check the other desk lets go first, so that this desk's draw ends.
    const auto batal = qScopeGuard([&] { lepaskan(*mejaLain); });
    // Until this desk's insert of the row waits for the other's gap (not another test
    // program's insert into the same table on the same server).
    const bool menunggu =
        meja.tungguSampai([&] { return menjalankan(*pengamat, id, QStringLiteral("INSERT INTO %1 ").arg(tabelUndian(u))); });
    QVERIFY2(menunggu,
             qPrintable(QStringLiteral("this desk's draw never waited for the other desk's (its read held "
                                       "no gap of the missing row); ")
                        + meja.keadaan()));
    try {
        mejaLain->execute(tambahBarisUndian(u), {kunciUndian(u), nilaiUndian(u, 1)});
        mejaLain->commit();
    } catch (const core::DatabaseError& e) {
        QFAIL(qPrintable(QStringLiteral("the other desk was undone: ") + e.message()));
    }
    const HasilUndian hasil = meja.tunggu();
    QVERIFY2(hasil.ok, qPrintable(hasil.kesalahan));
    QCOMPARE(hasil.nomor, nomorUndian(u, 2));
    QCOMPARE(f.hitung(tabelUndian(u)), 1);
    QCOMPARE(f.nilai(QStringLiteral("SELECT Nilai FROM %1").arg(tabelUndian(u))).toString(), nilaiUndian(u, 2));
    if (u == Undian::Kunjungan)
        QCOMPARE(f.hitung(QStringLiteral("KAS")), 1);
}

// ---- desks of their own -------------------------------------------------------------

// A desk of the program in a process of its own: the test program itself, started with
// "--meja-undian", the name of the database on the test server the environment names, the
// draw (Undian as a number) and the desk's number (in its session as @kliniva_meja, for a
// test's trigger). It connects as the program does and writes "SIAP" and its connection's
// id; once it reads a line it draws, writes "OK" and the number or "GAGAL" and the
// operator's message, and ends.
inline std::optional<int> jalankanMejaUndian(int argc, char** argv)
{
    if (argc < 5 || qstrcmp(argv[1], "--meja-undian") != 0)
        return std::nullopt;
    QCoreApplication app(argc, argv);
    const auto tulis = [](const QString& baris) {
        std::printf("%s\n", qPrintable(baris));
        std::fflush(stdout);
    };
    platform::testing::ScopedPlatform platform;
    std::optional<core::ServerLogin> login = serverUji();
    if (!login) {
        tulis(QStringLiteral("GAGAL no test server named"));
        return 1;
    }
    login->database = QString::fromLocal8Bit(argv[2]);
    const NilaiServer nilai(*login);
    core::identitas.JenisDatabase = QStringLiteral("mysql");
    try {
        auto db = std::make_unique<core::MariaDbDatabase>();
        db->open(*login);
        core::gantiKoneksi(std::move(db));
        core::Koneksi().execute(QStringLiteral("SET @kliniva_meja = %1").arg(QByteArray(argv[4]).toInt()));
        tulis(QStringLiteral("SIAP ") + core::Koneksi().scalar(QStringLiteral("SELECT CONNECTION_ID()")).toString());
    } catch (const core::DatabaseError& e) {
        tulis(QStringLiteral("GAGAL ") + QString::fromUtf8(e.what()));
        return 1;
    }
    char mulai[16];
    if (!std::fgets(mulai, sizeof mulai, stdin))
        return 1;
    const HasilUndian h = undi(static_cast<Undian>(QByteArray(argv[3]).toInt()));
    tulis(h.ok ? QStringLiteral("OK ") + h.nomor : QStringLiteral("GAGAL ") + h.kesalahan);
    core::gantiKoneksi(nullptr);
    return 0;
}

// The test's end of a desk of its own (jalankanMejaUndian); ended on any path out.
class MejaUndian {
public:
    MejaUndian(const QString& database, Undian u, int nomor)
        : jaga_(p_)
    {
        p_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p_.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--meja-undian"), database, QString::number(int(u)), QString::number(nomor)});
    }
    MejaUndian(const MejaUndian&) = delete;
    MejaUndian& operator=(const MejaUndian&) = delete;

    // Its connection's id once it is connected; 0 when it failed (keluaran() says why).
    qlonglong siap()
    {
        const QString b = baris();
        if (!b.startsWith(QLatin1String("SIAP ")))
            return 0;
        return b.mid(5).toLongLong();
    }
    void mulai()
    {
        p_.write("MULAI\n");
        p_.waitForBytesWritten(5000);
    }
    // True once it has written its outcome (or ended without one).
    bool selesai()
    {
        p_.waitForReadyRead(0);
        return p_.canReadLine() || p_.state() == QProcess::NotRunning;
    }
    // Its draw's outcome.
    HasilUndian hasil()
    {
        const QString b = baris();
        HasilUndian h;
        h.ok = b.startsWith(QLatin1String("OK "));
        if (h.ok)
            h.nomor = b.mid(3);
        else if (b.startsWith(QLatin1String("GAGAL ")))
            h.kesalahan = b.mid(6);
        else
            h.kesalahan = QStringLiteral("the desk ended without its outcome");
        return h;
    }
    QString keluaran() const { return keluaran_; }

private:
    // Its next line; empty when it ended first or took longer than a minute.
    QString baris()
    {
        QElapsedTimer t;
        t.start();
        while (!p_.canReadLine()) {
            if (t.elapsed() > 60000 || (p_.state() == QProcess::NotRunning && !p_.waitForReadyRead(0)))
                return {};
            p_.waitForReadyRead(50);
        }
        keluaran_ = QString::fromUtf8(p_.readLine()).trimmed();
        return keluaran_;
    }

    QProcess p_;
    ProcessGuard jaga_; // after p_: ends it before it goes
    QString keluaran_;
};

// Four desks of the program, each a process of its own, draw (saves of a visit, queue
// numbers, or "Auto") at the same moment while `mejaLain` holds the counter's first row of
// the day (of the kind) uncommitted; every desk waits for it, and it is then committed or
// given up. Given up, it leaves the desks the gap where it was: each holds it and inserts
// the row, and the server undoes one desk after another while they draw anew. The desks
// stand at different distances from the server, as desks on a network do: a trigger makes
// the n-th desk's insert come 50 ms × (n - 1) after its read, so that desks meet again and
// again rather than all at once. Each desk gets a number of its own all the same, none is
// told busy, and the day (the kind) keeps one counter row holding the last count.
inline void empatMejaBarisDitahan(TransaksiFixture& f, core::Database& mejaLain, Undian u, bool terkomit)
{
    f.sql(QStringLiteral("CREATE TRIGGER jarak_meja BEFORE INSERT ON %1 FOR EACH ROW "
                         "SET @kliniva_tunda = SLEEP(IFNULL(@kliniva_meja - 1, 0) * 0.05)")
              .arg(tabelUndian(u)));
    const std::unique_ptr<core::Database> pengamat = f.sambunganLain();
    mejaLain.begin();
    mejaLain.execute(tambahBarisUndian(u), {kunciUndian(u), nilaiUndian(u, 1)});
    // On a failed check the row is let go, so that the desks end.
    const auto lepas = qScopeGuard([&] { lepaskan(mejaLain); });

    std::vector<std::unique_ptr<MejaUndian>> meja;
    for (int i = 1; i <= 4; ++i)
        meja.push_back(std::make_unique<MejaUndian>(f.server->nama(), u, i));
    QList<qlonglong> id;
    for (const auto& m : meja) {
        id << m->siap();
        QVERIFY2(id.last() > 0, qPrintable(QStringLiteral("a desk did not connect: ") + m->keluaran()));
    }
    for (const auto& m : meja)
        m->mulai();
    // Until every desk waits for the other connection's row, 30 s at most. Asked every
    // 150 ms: the server's list of transactions (menungguKunci) is made anew only when it
    // was not read for 0.1 s.
    QElapsedTimer t;
    t.start();
    while (!std::all_of(id.begin(), id.end(), [&](qlonglong i) { return menungguKunci(*pengamat, i); })) {
        for (const auto& m : meja)
            if (m->selesai()) {
                const HasilUndian h = m->hasil();
                QFAIL(qPrintable(QStringLiteral("a desk ended before the row was let go: ")
                                 + (h.ok ? h.nomor : h.kesalahan)));
            }
        QVERIFY2(t.elapsed() < 30000, "the desks never all waited for the other connection's row");
        QThread::msleep(150);
    }
    if (terkomit)
        mejaLain.commit();
    else
        mejaLain.rollback();

    QSet<QString> nomor;
    for (const auto& m : meja) {
        const HasilUndian h = m->hasil();
        QVERIFY2(h.ok, qPrintable(h.kesalahan));
        QVERIFY2(!nomor.contains(h.nomor), qPrintable(QStringLiteral("handed out twice: ") + h.nomor));
        nomor << h.nomor;
    }
    const int awal = terkomit ? 1 : 0;
    QSet<QString> harap;
    for (int n = awal + 1; n <= awal + 4; ++n)
        harap << nomorUndian(u, n);
    QCOMPARE(nomor, harap);
    QCOMPARE(f.hitung(tabelUndian(u)), 1);
    QCOMPARE(f.nilai(QStringLiteral("SELECT Nilai FROM %1").arg(tabelUndian(u))).toString(), nilaiUndian(u, awal + 4));
    if (u == Undian::Kunjungan) {
        QCOMPARE(f.hitung(QStringLiteral("TRANSAKSILAYANAN")), 4);
        QCOMPARE(f.hitung(QStringLiteral("KAS")), 4);
    }
}

} // namespace kliniva::testing

// The main of a test program whose tests start desks of their own (MejaUndian).
#define UNDIAN_MAIN(TestObject)                                                                              \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        if (const std::optional<int> meja = kliniva::testing::jalankanMejaUndian(argc, argv))                \
            return *meja;                                                                                    \
        QApplication app(argc, argv);                                                                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
