// The operator store on both back-ends: which row a typed name means, the order of the
// lists, and what an add, an edit and a delete write.

#include "core/connection.h"
#include "stores/pengguna.h"
#include "support/databasefixture.h"

#include <QtTest>

using namespace kliniva;
namespace pengguna = stores::pengguna;

namespace {

void tambah(const QString& nama, const QVariant& sandi, const QStringList& hak = {})
{
    pengguna::Baris b;
    b.nama = nama;
    b.password = sandi;
    for (const QString& k : hak)
        b.hak.insert(k.toLower(), QStringLiteral("True"));
    pengguna::tambah(b);
}

} // namespace

class TestPengguna : public QObject {
    Q_OBJECT
private slots:
    void cariMasuk_data();
    void cariMasuk();
    void listsKeepTheTablesOrder();
    void addWritesOnlyWhatItHolds_data() { testing::barisUjung(); }
    void addWritesOnlyWhatItHolds();
    void editWritesOnlyWhatItHolds_data() { testing::barisUjung(); }
    void editWritesOnlyWhatItHolds();
    void deleteTakesTheExactName_data() { testing::barisUjung(); }
    void deleteTakesTheExactName();
};

void TestPengguna::cariMasuk_data()
{
    testing::kolomUjung();
    QTest::addColumn<QStringList>("tersimpan"); // names in the order they are added
    QTest::addColumn<QString>("diketik");
    QTest::addColumn<QString>("nama"); // empty: no row
    for (const testing::Ujung ujung : testing::semuaUjung) {
        auto baris = [ujung](const char* judul) -> QTestData& { return testing::barisUjung(ujung, judul); };
        baris("exact") << QStringList{"ani", "Budi"} << "Budi" << "Budi";
        baris("other case") << QStringList{"Ani", "BUDI", "budi x"} << "budi" << "BUDI";
        baris("blanks count") << QStringList{"Ani"} << "Ani " << "";
        baris("apostrophe") << QStringList{"O'Brien"} << "o'brien" << "O'Brien";
        baris("none") << QStringList{"Ani"} << "Budi" << "";
        baris("empty table") << QStringList{} << "Ani" << "";
    }
}

void TestPengguna::cariMasuk()
{
    QFETCH(QStringList, tersimpan);
    QFETCH(QString, diketik);
    QFETCH(QString, nama);
    FIXTURE_UJUNG(testing::DatabaseFixture, f);
    for (const QString& n : tersimpan)
        tambah(n, QStringLiteral("sandi ") + n);
    const std::optional<pengguna::Masuk> m = pengguna::cariMasuk(diketik);
    QCOMPARE(m.has_value(), !nama.isEmpty());
    if (m) {
        QCOMPARE(m->nama, nama);
        QCOMPARE(m->password.toString(), QStringLiteral("sandi ") + nama);
    }
}

void TestPengguna::listsKeepTheTablesOrder()
{
    // The file keeps rows in the order they were added (a server table keeps them in its
    // key's order). Added out of name order: the lists follow the table, not the key's index.
    testing::DatabaseFixture f;
    const QStringList nama{"budi", "Ani", "cici", "Adi"};
    for (const QString& n : nama)
        tambah(n, QString());
    QCOMPARE(pengguna::daftarNama(), nama);
    QStringList dariSemua;
    for (const pengguna::Baris& b : pengguna::semua())
        dariSemua << b.nama.toString();
    QCOMPARE(dariSemua, nama);
    QVERIFY(pengguna::adaTabel());
}

void TestPengguna::addWritesOnlyWhatItHolds()
{
    FIXTURE_UJUNG(testing::DatabaseFixture, f);
    tambah(QStringLiteral(" Ani "), QStringLiteral("h1"), {"Pasien", "psw", "KasC"});
    const std::optional<pengguna::Baris> b = pengguna::cari(QStringLiteral(" Ani "));
    QVERIFY(b);
    QVERIFY(!pengguna::cari(QStringLiteral("Ani")));
    QCOMPARE(b->password.toString(), QStringLiteral("h1"));
    // Fields without a value stay empty.
    QVERIFY(b->kode.isNull() && b->alamat.isNull() && b->telpon.isNull());
    // Every rights column comes back under its lower-case name; those not written are empty.
    QCOMPARE(b->hak.value(QStringLiteral("pasien")).toString(), QStringLiteral("True"));
    QCOMPARE(b->hak.value(QStringLiteral("psw")).toString(), QStringLiteral("True"));
    QCOMPARE(b->hak.value(QStringLiteral("kasc")).toString(), QStringLiteral("True"));
    QVERIFY(b->hak.contains(QStringLiteral("pengaturan")));
    QVERIFY(b->hak.value(QStringLiteral("pengaturan")).isNull());
    QVERIFY(!b->hak.contains(QStringLiteral("nama")) && !b->hak.contains(QStringLiteral("password")));
    // A name already stored is refused.
    QVERIFY_THROWS_EXCEPTION(core::DatabaseError, tambah(QStringLiteral(" Ani "), QString()));
}

void TestPengguna::editWritesOnlyWhatItHolds()
{
    FIXTURE_UJUNG(testing::DatabaseFixture, f);
    tambah(QStringLiteral("Ani"), QStringLiteral("lama"), {"Pasien", "RM"});
    tambah(QStringLiteral("Budi"), QStringLiteral("b"), {"Pasien"});

    // A new name and rights; the password left out keeps the stored one.
    pengguna::Baris baru;
    baru.nama = QStringLiteral("Ani Baru");
    baru.hak.insert(QStringLiteral("pasien"), QStringLiteral("False"));
    baru.hak.insert(QStringLiteral("pengaturan"), QStringLiteral("True"));
    QCOMPARE(pengguna::ubah(QStringLiteral("Ani"), baru), pengguna::HasilUbah::Berhasil);
    QVERIFY(!pengguna::cari(QStringLiteral("Ani")));
    std::optional<pengguna::Baris> b = pengguna::cari(QStringLiteral("Ani Baru"));
    QVERIFY(b);
    QCOMPARE(b->password.toString(), QStringLiteral("lama"));
    QCOMPARE(b->hak.value(QStringLiteral("pasien")).toString(), QStringLiteral("False"));
    QCOMPARE(b->hak.value(QStringLiteral("pengaturan")).toString(), QStringLiteral("True"));
    QCOMPARE(b->hak.value(QStringLiteral("rm")).toString(), QStringLiteral("True")); // not in the edit

    // The password alone.
    pengguna::Baris sandi;
    sandi.password = QStringLiteral("baru");
    QCOMPARE(pengguna::ubah(QStringLiteral("Ani Baru"), sandi), pengguna::HasilUbah::Berhasil);
    QCOMPARE(pengguna::cariMasuk(QStringLiteral("Ani Baru"))->password.toString(), QStringLiteral("baru"));

    // A name no longer stored writes nothing; the other operator is untouched.
    QCOMPARE(pengguna::ubah(QStringLiteral("Ani"), sandi), pengguna::HasilUbah::TidakDitemukan);
    QCOMPARE(pengguna::cariMasuk(QStringLiteral("Budi"))->password.toString(), QStringLiteral("b"));
    // A rename onto another operator's name is refused and changes nothing.
    pengguna::Baris jadiBudi;
    jadiBudi.nama = QStringLiteral("Budi");
    QVERIFY_THROWS_EXCEPTION(core::DatabaseError, pengguna::ubah(QStringLiteral("Ani Baru"), jadiBudi));
    QVERIFY(pengguna::cari(QStringLiteral("Ani Baru")));
    QCOMPARE(pengguna::daftarNama().size(), 2);
}

void TestPengguna::deleteTakesTheExactName()
{
    FIXTURE_UJUNG(testing::DatabaseFixture, f);
    tambah(QStringLiteral("Ani"), QString());
    tambah(QStringLiteral("O'Brien"), QString());
    QCOMPARE(pengguna::hapus(QStringLiteral("Budi")), 0);
    QCOMPARE(pengguna::hapus(QStringLiteral("O'Brien")), 1);
    QCOMPARE(pengguna::daftarNama(), QStringList{QStringLiteral("Ani")});
    QCOMPARE(pengguna::hapus(QStringLiteral("O'Brien")), 0);
}

QTEST_MAIN(TestPengguna)
#include "test_pengguna.moc"
