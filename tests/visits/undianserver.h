#pragma once
// The draws of a desk on the server, for the tests of desks drawing at the same moment: the
// visit save's number, the queue number and the new-patient dialog's automatic code, each
// run as the program runs it, the counter each draws from, and the overlap of two desks'
// first draws of a day or kind.

#include "core/connection.h"
#include "core/database.h"
#include "test_transaksi_fixture.h"
#include "visits/antrian.h"
#include "visits/cctransaksi_simpan.h"
#include "visits/nomor.h"
#include "visits/pasienbaru.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTest>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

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

// True while the connection `id` waits for a row lock another transaction holds.
inline bool menungguKunci(core::Database& pengamat, qlonglong id)
{
    return pengamat
               .scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.INNODB_TRX "
                                      "WHERE trx_mysql_thread_id = ? AND trx_state = 'LOCK WAIT'"),
                       {id})
               .toInt()
        > 0;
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

    UndianBerjalan meja(u);
    // On a failed check the other desk lets go first, so that this desk's draw ends.
    const auto batal = qScopeGuard([&] { lepaskan(*mejaLain); });
    // Until this desk's insert of the row waits for the other's gap.
    const bool menunggu = meja.tungguSampai([&] {
        return pengamat
                   ->scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE INFO LIKE ?"),
                            {QStringLiteral("INSERT INTO %1 %").arg(tabelUndian(u))})
                   .toInt()
            > 0;
    });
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

} // namespace kliniva::testing
