// A list read a part at a time: the parts together give the rows of one whole read in the
// same order (ties, empty values, several order columns, a search), and between parts no
// read is held open, so another desk commits while a list is still filling.

#include "core/connection.h"
#include "core/sqlcipherdatabase.h"
#include "listwindow/jendelamaster.h"
#include "platform/doubles.h"
#include "stores/daftar.h"
#include "support/databasefixture.h"
#include "support/testdb.h"
#include "support/tunggudaftar.h"

#include <QTest>

using namespace kliniva;
using stores::daftar::Tabel;

namespace {

// Fills MASTERPASIEN with rows full of ties and empty values, then checks that reads done a part
// at a time give the same keys as one whole read. kodeSatuBaca gathers the first column of a whole
// read (baca or cari), and kodeSebagian gathers it from partial reads (bacaSebagian or
// cariSebagian), each carrying a position list from one part to the next. The table description
// from tabelPasien is shared by both sides of every comparison. The last test builds a real list
// window whose model fills in parts, commits from a second connection while that fill runs, then
// waits for the fill to end.
Tabel tabelPasien()
{
    Tabel t;
    t.tabel = QStringLiteral("MASTERPASIEN");
    t.kolom = {QStringLiteral("Kode"), QStringLiteral("Nama"), QStringLiteral("TanggalRegistrasi")};
    t.kunci = QStringLiteral("Kode");
    t.kolomCari = {QStringLiteral("Kode"), QStringLiteral("Nama"), QStringLiteral("Alamat")};
    return t;
}

// Patients with many equal names and dates, some without either, keys not in stored order,
// on the shared connection.
void isiPasien(int jumlah)
{
    // Every insert runs in one transaction on the shared connection and becomes visible only at
    // the commit at the end.
    core::Transaction tx(core::Koneksi());
    for (int i = 0; i < jumlah; ++i) {
        // Every seventh row (i = 0, 7, 14…) has no name and the rest share five names; every
        // eleventh has no date and the rest share four days. For example, i = 22 gets "Nama 2" and
        // no date, so each order column has many ties.
        const QVariant nama = i % 7 == 0 ? QVariant() : QVariant(QStringLiteral("Nama %1").arg(i % 5));
        const QVariant tanggal =
            i % 11 == 0 ? QVariant() : QVariant(QStringLiteral("2024-01-%1 00:00:00").arg(1 + i % 4, 2, 10, QChar('0')));
        core::Koneksi().execute(
            QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama, Alamat, TanggalRegistrasi) VALUES (?, ?, ?, ?)"),
            {QStringLiteral("K%1").arg((i * 37) % jumlah, 4, 10, QChar('0')), nama,
               i % 3 ? QStringLiteral("Jl. Mawar") : QStringLiteral("Jl. Melati"), tanggal});
    }
    tx.commit();
}

// Returns the first column of every row in the order the read hands them over.
QStringList kodeSatuBaca(const std::function<void(const stores::daftar::PerBaris&)>& baca)
{
    QStringList kode;
    baca([&](const QVariantList& b) {
        kode << b.at(0).toString();
        return true;
    });
    return kode;
}

QStringList kodeSebagian(const std::function<bool(QVariantList&, int, const stores::daftar::PerBaris&)>& baca,
                         int batas)
{
    QStringList kode;
    QVariantList posisi;
    // The same posisi goes back into each call, so each part picks up where the last one stopped.
    // The loop ends when a call returns false, and the cap of 1000 rounds ends a read that never
    // does.
    for (int putaran = 0; putaran < 1000; ++putaran) {
        if (!baca(posisi, batas, [&](const QVariantList& b) {
                kode << b.at(0).toString();
                return true;
            }))
            break;
    }
    return kode;
}

// Overrides the add and edit hooks with empty bodies, so the window can be built with no entry
// dialog.
class DaftarUji final : public listwindow::JendelaMaster {
public:
    explicit DaftarUji(const listwindow::KonfigurasiMaster& k)
        : JendelaMaster(k)
    {
    }

protected:
    void bukaTambah() override {}
    void bukaEdit(const QString&) override {}
};

} // namespace

class TestPengisian : public QObject {
    Q_OBJECT
private slots:
    void partsGiveTheRowsOfOneRead_data()
    {
        QTest::addColumn<QString>("teksUrutan");
        QTest::addColumn<QString>("syarat");
        QTest::addColumn<int>("batas");
        // The orders of the lists ("+": sorted rather than walked along an index, ties in
        // stored order), with empty values first when rising and last when falling.
        QTest::newRow("date falling") << "+TanggalRegistrasi DESC" << "" << 7;
        QTest::newRow("date rising") << "+TanggalRegistrasi ASC" << "" << 7;
        QTest::newRow("name then date") << "+Nama, +TanggalRegistrasi DESC" << "" << 5;
        QTest::newRow("name falling then key") << "+Nama DESC, +Kode" << "" << 9;
        // No "+" on the key, so this case walks an index rather than sorting.
        QTest::newRow("key") << "Kode ASC" << "" << 10;
        // With an empty order, both reads give the rows as stored.
        QTest::newRow("as stored") << "" << "" << 6;
        QTest::newRow("under a condition") << "+TanggalRegistrasi DESC" << "Alamat = 'Jl. Melati'" << 4;
        // A batas of 1000 exceeds the 90 rows, so the whole list arrives in the first part.
        QTest::newRow("one part holds all") << "+TanggalRegistrasi DESC" << "" << 1000;
    }

    void partsGiveTheRowsOfOneRead()
    {
        QFETCH(QString, teksUrutan);
        QFETCH(QString, syarat);
        QFETCH(int, batas);
        testing::DatabaseFixture f;
        isiPasien(90);
        const stores::daftar::Urutan urutan(teksUrutan);
        Tabel t = tabelPasien();
        // The condition goes on the copy t, so the whole read and the partial read filter alike.
        t.syarat = syarat;
        const QStringList utuh = kodeSatuBaca([&](const stores::daftar::PerBaris& p) {
            stores::daftar::baca(t, {}, {}, urutan, p);
        });
        // Ensures enough rows to span several parts: at least 21 rows with a batas of 7 means at
        // least three parts.
        QVERIFY(utuh.size() > 20);
        const QStringList bertahap = kodeSebagian(
            [&](QVariantList& posisi, int n, const stores::daftar::PerBaris& p) {
                return stores::daftar::bacaSebagian(t, {}, {}, urutan, posisi, n, p);
            },
            batas);
        QCOMPARE(bertahap, utuh);
    }

    void partsGiveTheRowsOfOneReadOnTheServer()
    {
        testing::DatabaseFixture f(testing::Ujung::Server);
        if (!f.siap())
            QSKIP(TANPA_SERVER_UJI);
        isiPasien(90);
        const Tabel t = tabelPasien();
        // The server settles ties by the key: the whole read names it last.
        const struct {
            const char* urutan;
            const char* utuh;
        } kasus[] = {
            {"TanggalRegistrasi DESC", "TanggalRegistrasi DESC, Kode"},
            {"TanggalRegistrasi ASC", "TanggalRegistrasi ASC, Kode"},
            {"Nama, TanggalRegistrasi DESC", "Nama, TanggalRegistrasi DESC, Kode"},
            {"Nama DESC, Kode", "Nama DESC, Kode"},
            {"", "Kode"},
        };
        for (const auto& k : kasus) {
            // The partial read gets the order without the key, while the whole read gets
            // urutanUtuh from the same entry. The message of QVERIFY2 names the order that failed.
            const stores::daftar::Urutan urutan(QString::fromLatin1(k.urutan));
            const stores::daftar::Urutan urutanUtuh(QString::fromLatin1(k.utuh));
            const QStringList utuh = kodeSatuBaca(
                [&](const stores::daftar::PerBaris& p) { stores::daftar::baca(t, {}, {}, urutanUtuh, p); });
            const QStringList bertahap = kodeSebagian(
                [&](QVariantList& posisi, int n, const stores::daftar::PerBaris& p) {
                    return stores::daftar::bacaSebagian(t, {}, {}, urutan, posisi, n, p);
                },
                7);
            QVERIFY2(bertahap == utuh, k.urutan);
            const QStringList cariUtuh = kodeSatuBaca([&](const stores::daftar::PerBaris& p) {
                stores::daftar::cari(t, QStringLiteral("melati"), urutanUtuh, p);
            });
            const QStringList cariBertahap = kodeSebagian(
                [&](QVariantList& posisi, int n, const stores::daftar::PerBaris& p) {
                    return stores::daftar::cariSebagian(t, QStringLiteral("melati"), urutan, posisi, n, p);
                },
                6);
            QVERIFY2(cariBertahap == cariUtuh, k.urutan);
            // "melati" matches the address of every third row, so an empty search would make the
            // equality above prove nothing.
            QVERIFY(!cariUtuh.isEmpty());
        }
    }

    void searchPartsGiveTheRowsOfOneSearch_data()
    {
        QTest::addColumn<QString>("kata");
        QTest::newRow("many") << "Melati";
        QTest::newRow("few") << "K001";
        QTest::newRow("none") << "tidak ada";
        // A typed "%" must give the same rows in parts as in one search.
        QTest::newRow("wildcard typed") << "%";
    }

    void searchPartsGiveTheRowsOfOneSearch()
    {
        QFETCH(QString, kata);
        testing::DatabaseFixture f;
        isiPasien(90);
        const Tabel t = tabelPasien();
        const stores::daftar::Urutan urutan(QStringLiteral("+TanggalRegistrasi DESC"));
        const QStringList utuh = kodeSatuBaca([&](const stores::daftar::PerBaris& p) {
            stores::daftar::cari(t, kata, urutan, p);
        });
        const QStringList bertahap = kodeSebagian(
            [&](QVariantList& posisi, int n, const stores::daftar::PerBaris& p) {
                return stores::daftar::cariSebagian(t, kata, urutan, posisi, n, p);
            },
            4);
        QCOMPARE(bertahap, utuh);
    }

    void anotherDeskCommitsWhileTheListFills()
    {
        testing::DatabaseFixture f;
        // Enough rows for the first part, two further parts and ten rows more.
        const int jumlah = listwindow::ModelMaster::kBagianPertama + 2 * listwindow::ModelMaster::kBagian + 10;
        isiPasien(jumlah);

        listwindow::KonfigurasiMaster k;
        k.namaJendela = QStringLiteral("DaftarUji");
        k.tabel = QStringLiteral("MASTERPASIEN");
        k.kolom = {{QStringLiteral("KODE"), 1000, QStringLiteral("Kode"), {}},
                   {QStringLiteral("NAMA"), 1000, QStringLiteral("Nama"), {}}};
        k.urutanAwal = stores::daftar::Urutan(QStringLiteral("+TanggalRegistrasi DESC"));
        // Building the window starts the fill, and the first part is already in the model when the
        // constructor returns.
        DaftarUji w(k);
        // The first screen is there, the rest still to come.
        QCOMPARE(w.model()->rowCount(), listwindow::ModelMaster::kBagianPertama);
        QVERIFY(w.model()->canFetchMore({}));

        // The other desk does not wait: a commit on its own connection goes through at once.
        const int tunggu = core::SqlCipherDatabase::busyTimeoutMs;
        // The zero wait applies only while meja2 opens and is restored before begin. If the list's
        // read still held a lock between parts, the commit would then fail at once rather than
        // wait.
        core::SqlCipherDatabase::busyTimeoutMs = 0;
        core::SqlCipherDatabase meja2;
        meja2.open(f.db.path(), f.db.password());
        core::SqlCipherDatabase::busyTimeoutMs = tunggu;
        meja2.begin();
        meja2.execute(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama) VALUES ('BARU', 'Pasien baru')"));
        meja2.commit();
        meja2.close();

        // Waits for the remaining parts, which are read after the new row was committed.
        QVERIFY(testing::tungguIsi(w.model()));
        // The new patient, without a date, comes last; every row is there once.
        QCOMPARE(w.model()->rowCount(), jumlah + 1);
        // Index jumlah is the last of jumlah + 1 rows. Column 2 is NAMA, because column 0 holds
        // the row number.
        QCOMPARE(w.model()->kunci(jumlah), QStringLiteral("BARU"));
        QCOMPARE(w.model()->sel(jumlah, 2), QStringLiteral("Pasien baru"));
        // Exactly jumlah + 1 distinct keys means no row was repeated or skipped across the part
        // boundaries, even with the insert between parts.
        QSet<QString> kunci;
        for (int r = 0; r < w.model()->rowCount(); ++r)
            kunci.insert(w.model()->kunci(r));
        QCOMPARE(kunci.size(), jumlah + 1);
    }
};

QTEST_MAIN(TestPengisian)
#include "test_pengisian.moc"
