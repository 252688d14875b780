// A visit save on both back-ends: the day's number, the visit row and its cash-book income
// row written together, found again by the cash book's day and the visit report; a save
// that fails leaves nothing of the visit and uses its number up.

#include "core/connection.h"
#include "core/globals.h"
#include "stores/kas.h"
#include "stores/kunjungan.h"
#include "support/bacasekaligus.h"
#include "test_transaksi_fixture.h"
#include "visits/cctransaksi_simpan.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kliniva;

namespace {

const QDate kHari(2026, 12, 14);

visits::DataKunjungan data(const QString& catatan)
{
    visits::DataKunjungan d;
    d.pasienKode = QStringLiteral("PSN0000001");
    d.pasienNama = QStringLiteral("Ṡiti O'Neil");
    d.diagnosisNama = QStringLiteral("Flu");
    d.diagnosisBiaya = QStringLiteral("20000");
    d.catatan = catatan;
    d.totalBiaya = QStringLiteral(" 65000");
    d.foto[1] = QByteArray(5000, '\0');
    return d;
}

QStringList kasHari(const QDate& hari)
{
    QStringList out;
    testing::periodeSekaligus({hari, hari, QStringLiteral("SEMUA"), QStringLiteral("SEMUA")},
                              [&](const QVariantList& b) {
                                  out << b.value(stores::kas::KFaktur).toString() + QLatin1Char('|')
                                          + b.value(stores::kas::KPemasukan).toString() + QLatin1Char('|')
                                          + b.value(stores::kas::KOperator).toString();
                                  return true;
                              });
    out.sort();
    return out;
}

} // namespace

class TestSimpan : public QObject {
    Q_OBJECT
private slots:
    void visitAndIncomeTogether_data() { testing::barisUjung(); }
    void visitAndIncomeTogether()
    {
        FIXTURE_UJUNG(testing::TransaksiFixture, f);
        core::NamaUser = QStringLiteral("Ani");
        const visits::HasilSimpan a = visits::simpanKunjungan(data("satu"), kHari);
        const visits::HasilSimpan b = visits::simpanKunjungan(data("dua"), kHari);
        QVERIFY2(a.ok && b.ok, qPrintable(a.kesalahan + b.kesalahan));
        QCOMPARE(a.faktur, QStringLiteral("TRS20261214-0001"));
        QCOMPARE(b.faktur, QStringLiteral("TRS20261214-0002"));

        const std::optional<stores::kunjungan::Baris> v = stores::kunjungan::cari(a.faktur);
        QVERIFY(v);
        QCOMPARE(v->tanggal.toDate(), kHari);
        QCOMPARE(v->pasienNama.toString(), QStringLiteral("Ṡiti O'Neil"));
        QCOMPARE(v->diagnosisBiaya.toString(), QStringLiteral("20000"));
        QCOMPARE(v->totalBiaya.toString(), QStringLiteral("65000"));
        QVERIFY(v->foto[0].isNull());
        QCOMPARE(v->foto[1].toByteArray(), QByteArray(5000, '\0'));

        // The income rows belong to the day of the visit, in the cash book and in the report.
        QCOMPARE(kasHari(kHari), (QStringList{"TRS20261214-0001|65000|Ani", "TRS20261214-0002|65000|Ani"}));
        QCOMPARE(kasHari(kHari.addDays(-1)), QStringList{});
        QCOMPARE(kasHari(kHari.addDays(1)), QStringList{});
        QStringList laporan;
        testing::laporanSekaligus(kHari, kHari, QStringLiteral("ani"), [&](const QVariantList& r) {
            laporan << r.value(0).toString();
            return true;
        });
        laporan.sort();
        QCOMPARE(laporan, (QStringList{"TRS20261214-0001", "TRS20261214-0002"}));
    }

    // A number some visit holds already (a counter set back): the save fails saying so,
    // writes neither row, and the next save draws the number after it.
    void failedSaveWritesNothing_data() { testing::barisUjung(); }
    void failedSaveWritesNothing()
    {
        FIXTURE_UJUNG(testing::TransaksiFixture, f);
        stores::kunjungan::Baris ada;
        ada.faktur = QStringLiteral("TRS20261214-0001");
        ada.tanggal = kHari;
        stores::kunjungan::tambah(ada);
        const visits::HasilSimpan gagal = visits::simpanKunjungan(data("gagal"), kHari);
        QVERIFY(!gagal.ok);
        QCOMPARE(gagal.kesalahan, QStringLiteral("Nomor transaksi TRS20261214-0001 sudah dipakai."));
        QCOMPARE(f.hitung(QStringLiteral("KAS")), 0);
        QCOMPARE(f.hitung(QStringLiteral("TRANSAKSILAYANAN")), 1);
        const visits::HasilSimpan lagi = visits::simpanKunjungan(data("lagi"), kHari);
        QVERIFY2(lagi.ok, qPrintable(lagi.kesalahan));
        QCOMPARE(lagi.faktur, QStringLiteral("TRS20261214-0002"));
        QCOMPARE(f.hitung(QStringLiteral("KAS")), 1);
        QCOMPARE(stores::kunjungan::cari(lagi.faktur)->catatan.toString(), QStringLiteral("lagi"));
    }

    // Photographs near the server's packet limit (16 MB by default): three of 6 MB and one
    // of exactly the limit are stored whole with the visit and its income row; one larger
    // than the server takes fails the save with its own message, and nothing of the visit
    // is written. The file takes either.
    void fotoBesar_data()
    {
        QTest::addColumn<testing::Ujung>("ujung");
        QTest::addColumn<QList<qint64>>("ukuran");
        QTest::addColumn<bool>("tersimpanDiServer");
        constexpr qint64 mb = 1024 * 1024;
        for (const testing::Ujung u : testing::semuaUjung) {
            testing::barisUjung(u, "three of 6 MB") << QList<qint64>{6 * mb, 6 * mb, 6 * mb, 0} << true;
            testing::barisUjung(u, "four near the limit")
                << QList<qint64>{6 * mb, 6 * mb, 16 * mb - 1, 16 * mb} << true;
            testing::barisUjung(u, "one of 18.6 MB") << QList<qint64>{qint64(18.6 * mb), 0, 0, 0} << false;
        }
    }
    void fotoBesar()
    {
        QFETCH(QList<qint64>, ukuran);
        QFETCH(bool, tersimpanDiServer);
        FIXTURE_UJUNG(testing::TransaksiFixture, f);
        const bool tersimpan = tersimpanDiServer || f.ujung() == testing::Ujung::Berkas;
        QTemporaryDir dir;
        visits::DataKunjungan d = data("foto");
        for (int i = 0; i < 4; ++i)
            d.foto[size_t(i)] = ukuran[i] ? testing::fotoBerukuran(dir.filePath(QStringLiteral("%1.jpg").arg(i)), ukuran[i], i)
                                          : QByteArray();
        const visits::HasilSimpan h = visits::simpanKunjungan(d, kHari);
        QVERIFY2(h.ok == tersimpan, qPrintable(h.kesalahan));
        if (!tersimpan) {
            QVERIFY2(h.kesalahan.startsWith(QStringLiteral("Data terlalu besar untuk diterima server database: server "
                                                           "menerima paling besar 16,0 MB per nilai")),
                     qPrintable(h.kesalahan));
            QVERIFY(!h.kesalahan.contains(QStringLiteral("terputus")));
            QCOMPARE(f.hitung(QStringLiteral("TRANSAKSILAYANAN")), 0);
            QCOMPARE(f.hitung(QStringLiteral("KAS")), 0);
            return;
        }
        const std::optional<std::array<QVariant, 4>> foto = stores::kunjungan::foto(h.faktur);
        QVERIFY(foto);
        for (int i = 0; i < 4; ++i)
            QVERIFY2((*foto)[size_t(i)].toByteArray() == d.foto[size_t(i)], qPrintable(QString::number(i)));
        QCOMPARE(kasHari(kHari), QStringList{h.faktur + QStringLiteral("|65000|")});
    }
};

QTEST_MAIN(TestSimpan)
#include "test_simpan.moc"
