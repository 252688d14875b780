// The tables and columns every connected file is brought to (the counters' keys on the
// server as well).

#include "core/connection.h"
#include "core/globals.h"
#include "core/mysql_backend.h"
#include "core/schema.h"
#include "core/sqlcipherdatabase.h"
#include "platform/doubles.h"
#include "support/diskpenuh.h"
#include "support/testdb.h"

#include <QTest>

using namespace kliniva;
using core::ColumnType;

namespace {

// Tables, columns, declared types and keys of a file, as one comparable text.
QString dump(core::Database& db)
{
    QStringList out;
    for (const QString& t : db.tables()) {
        QStringList cols;
        for (const auto& c : db.columns(t))
            cols << c.name + QLatin1Char(':') + c.declaredType + (c.primaryKey ? QStringLiteral(":KEY") : QString());
        out << t + QStringLiteral("(") + cols.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return out.join(QLatin1Char('\n'));
}

QStringList names(const std::vector<core::ColumnInfo>& cols)
{
    QStringList out;
    for (const auto& c : cols)
        out << c.name;
    return out;
}

// The secondary indexes of a file as "name:table", sorted.
QStringList indeks(core::Database& db)
{
    QStringList out;
    for (const auto& r : db.query(QStringLiteral("SELECT name, tbl_name FROM sqlite_master WHERE type = 'index' "
                                                 "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'")).data)
        out << r.value(0).toString() + QLatin1Char(':') + r.value(1).toString();
    out.sort();
    return out;
}

struct Opened {
    testing::TempDatabase file;
    core::SqlCipherDatabase db;
    Opened() { db.open(file.path(), file.password()); }
};

} // namespace

class TestSchema : public QObject {
    Q_OBJECT
private slots:
    void catalogueShape()
    {
        // Statement counts per group, as the layout lists them.
        const QList<int> expected{39, 15, 3, 5, 3, 3, 27, 7, 21, 4, 2, 2, 7, 8, 2};
        QList<int> counts;
        int total = 0;
        for (const auto& g : core::catalogueGroups()) {
            counts << int(g.columns.size());
            total += int(g.columns.size());
        }
        QCOMPARE(counts, expected);
        QCOMPARE(total, 148);
        QCOMPARE(core::catalogueTables().size(), 14);
        int keys = 0;
        for (const QString& t : core::catalogueTables())
            for (const auto& c : core::catalogueColumns(t))
                keys += c.key ? 1 : 0;
        QCOMPARE(keys, 8);
    }

    void emptyFileBecomesComplete()
    {
        Opened o;
        core::buatTabelPada(o.db);
        core::buatKolomPada(o.db);
        QCOMPARE(o.db.tables(), core::catalogueTables());
        int columns = 0;
        QStringList keyed;
        for (const QString& t : core::catalogueTables()) {
            const auto cols = o.db.columns(t);
            const auto cat = core::catalogueColumns(t);
            QCOMPARE(int(cols.size()), int(cat.size()));
            for (size_t i = 0; i < cols.size(); ++i) {
                QCOMPARE(cols[i].name, QString::fromLatin1(cat[i].name));
                // The declared type without its collation clause.
                QCOMPARE(cols[i].declaredType, o.db.typeName(cat[i].type).section(QLatin1Char(' '), 0, 0));
                QCOMPARE(cols[i].primaryKey, cat[i].key);
                if (cols[i].primaryKey)
                    keyed << t + QLatin1Char('.') + cols[i].name;
            }
            columns += int(cols.size());
            QCOMPARE(o.db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(t)).toInt(), 0);
        }
        QCOMPARE(columns, 142);
        QCOMPARE(keyed, (QStringList{"MASTERUSER.Nama", "MASTERPASIEN.Kode", "MASTERPEMERIKSAANFISIK.Kode",
                                      "MASTERDIAGNOSIS.Kode", "MASTERTINDAKAN.Kode", "MASTERLAYANANTAMBAHAN.Kode",
                                      "TRANSAKSILAYANAN.Faktur", "PENGATURAN.Jenis"}));
        QCOMPARE(names(o.db.columns(QStringLiteral("KAS"))),
                 (QStringList{"Faktur", "Tanggal", "Pemasukan", "Pengeluaran", "Keterangan", "Operator", "Status",
                              "PEMASUKANPENGELUARAN"}));
        const auto user = o.db.columns(QStringLiteral("MASTERUSER"));
        QCOMPARE(user[0].name, QStringLiteral("Kode"));
        QCOMPARE(user[1].name, QStringLiteral("Nama"));
        QVERIFY(user[1].primaryKey);
        // Text columns compare without regard to case.
        o.db.execute(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama) VALUES (?, ?)"), {"psn0000001", "Ani"});
        QCOMPARE(o.db.scalar(QStringLiteral("SELECT count(*) FROM MASTERPASIEN WHERE Nama = ?"), {"ANI"}).toInt(), 1);
        QVERIFY_THROWS_EXCEPTION(core::DatabaseError,
                                 o.db.execute(QStringLiteral("INSERT INTO masterpasien (Kode) VALUES (?)"), {"PSN0000001"}));
    }

    void completeFileUnchanged()
    {
        Opened o;
        core::buatTabelPada(o.db);
        core::buatKolomPada(o.db);
        o.db.execute(QStringLiteral("INSERT INTO PENGATURAN (Jenis, Nilai1) VALUES ('AutoKode', 'MANUAL')"));
        const QString before = dump(o.db);
        core::buatTabelPada(o.db);
        core::buatKolomPada(o.db);
        QCOMPARE(dump(o.db), before);
        QCOMPARE(o.db.scalar(QStringLiteral("SELECT Nilai1 FROM Pengaturan WHERE Jenis = 'AutoKode'")).toString(),
                 QStringLiteral("MANUAL"));
    }

    void olderFilesAreExtended()
    {
        Opened o;
        // An older layout: a cash-book table in lower case lacking its kind column, a visit table
        // without the last two photographs but with a column of its own, the diagnosis fee as
        // some windows spell it, a table the program does not know, and no queue tables.
        o.db.execute(QStringLiteral("CREATE TABLE kas (Faktur TEXT, Tanggal DATETIME, Pemasukan TEXT, Pengeluaran TEXT, "
                                    "Keterangan TEXT, Operator TEXT, Status TEXT)"));
        o.db.execute(QStringLiteral("INSERT INTO kas (Faktur, Pemasukan) VALUES ('TRS1', '5000')"));
        o.db.execute(QStringLiteral("CREATE TABLE TRANSAKSILAYANAN (Faktur TEXT PRIMARY KEY, Tanggal DATETIME, "
                                    "DiagnosisBiaya TEXT, Foto1 BLOB, Foto2 BLOB, Tambahan TEXT)"));
        o.db.execute(QStringLiteral("CREATE TABLE CATATANLAMA (Isi TEXT)"));
        o.db.execute(QStringLiteral("CREATE TABLE MASTERPASIEN (Nama TEXT)")); // key column missing

        core::buatTabelPada(o.db);
        core::buatKolomPada(o.db);

        const QStringList tables = o.db.tables();
        QCOMPARE(tables.filter(QStringLiteral("kas"), Qt::CaseInsensitive).size(), 1);
        QVERIFY(tables.contains(QStringLiteral("CATATANLAMA")));
        QCOMPARE(names(o.db.columns(QStringLiteral("CATATANLAMA"))), QStringList{"Isi"});
        QVERIFY(tables.contains(QStringLiteral("REGISTRASIPASIENurut")));

        QCOMPARE(names(o.db.columns(QStringLiteral("KAS"))),
                 (QStringList{"Faktur", "Tanggal", "Pemasukan", "Pengeluaran", "Keterangan", "Operator", "Status",
                              "PEMASUKANPENGELUARAN"}));
        QCOMPARE(o.db.scalar(QStringLiteral("SELECT Pemasukan FROM KAS WHERE Faktur = 'TRS1'")).toString(),
                 QStringLiteral("5000"));

        const QStringList visit = names(o.db.columns(QStringLiteral("TRANSAKSILAYANAN")));
        QCOMPARE(visit.filter(QStringLiteral("diagnosisbiaya"), Qt::CaseInsensitive).size(), 1);
        QCOMPARE(visit.mid(visit.size() - 2), (QStringList{"Foto3", "Foto4"}));
        QVERIFY(visit.indexOf(QStringLiteral("Tambahan")) < visit.indexOf(QStringLiteral("Foto3")));
        // A key column added to an existing table comes without its key.
        for (const auto& c : o.db.columns(QStringLiteral("MASTERPASIEN")))
            QVERIFY(!c.primaryKey);
        QCOMPARE(names(o.db.columns(QStringLiteral("MASTERPASIEN"))).first(), QStringLiteral("Nama"));
    }

    void secondaryIndexesWhereTheirTablesExist()
    {
        Opened o;
        // An older file: a cash book in lower case with rows, no other table yet. The column
        // step alone makes the indexes of the tables present and leaves the others out.
        o.db.execute(QStringLiteral("CREATE TABLE kas (Faktur TEXT, Tanggal DATETIME)"));
        o.db.execute(QStringLiteral("INSERT INTO kas (Faktur, Tanggal) VALUES ('TRS1', '2026-01-02 00:00:00')"));
        core::buatKolomPada(o.db);
        QCOMPARE(indeks(o.db), (QStringList{"ix_kas_faktur:kas", "ix_kas_tanggal:kas"}));

        core::buatTabelPada(o.db);
        core::buatKolomPada(o.db);
        const QStringList semua{"ix_kas_faktur:kas",
                                "ix_kas_tanggal:kas",
                                "ix_masterpasien_tanggalregistrasi:MASTERPASIEN",
                                "ix_registrasipasien_tanggal:REGISTRASIPASIEN",
                                "ix_transaksilayanan_pasienkode:TRANSAKSILAYANAN",
                                "ix_transaksilayanan_tanggal:TRANSAKSILAYANAN",
                                "ux_fakturtransaksi_tanggal:FAKTURTRANSAKSI",
                                "ux_kodeauto_jenis:KODEAUTO",
                                "ux_registrasipasienurut_tanggal:REGISTRASIPASIENurut"};
        QCOMPARE(indeks(o.db), semua);
        QCOMPARE(o.db.scalar(QStringLiteral("SELECT Faktur FROM KAS WHERE Tanggal >= ?"), {QDate(2026, 1, 1)}).toString(),
                 QStringLiteral("TRS1"));

        // A later start finds them all and changes nothing.
        const QString before = dump(o.db);
        core::buatTabelPada(o.db);
        core::buatKolomPada(o.db);
        QCOMPARE(indeks(o.db), semua);
        QCOMPARE(dump(o.db), before);
    }

    // Days and kinds that a counter holds more than once (written before the counters had
    // their keys, by desks whose sessions held no gap of a missing day): the start keeps of
    // each the row with the greatest count, as it is, deletes the others, and then makes the
    // counter's key, which refuses a second row from then on. Every other row stays, those
    // without a day as well. On the file and on the server, each through its start's step.
    void counterRowsMergedBeforeTheirKeys_data()
    {
        QTest::addColumn<bool>("server");
        QTest::newRow("file") << false;
        QTest::newRow("server") << true;
    }
    void counterRowsMergedBeforeTheirKeys()
    {
        QFETCH(bool, server);
        platform::testing::ScopedPlatform env;
        std::unique_ptr<testing::TempServerDatabase> tempatServer;
        std::unique_ptr<Opened> berkas;
        core::Database* db = nullptr;
        std::unique_ptr<core::Database> sambunganServer;
        if (server) {
            tempatServer = std::make_unique<testing::TempServerDatabase>(false);
            if (!tempatServer->ok())
                QSKIP(TANPA_SERVER_UJI);
            sambunganServer = tempatServer->connect();
            db = sambunganServer.get();
            core::buatTabelMySQLPada(*db);
        } else {
            berkas = std::make_unique<Opened>();
            db = &berkas->db;
        }
        // The tables as an earlier version made them: without the counters' keys.
        core::buatTabelPada(*db);
        const QDate d1(2026, 12, 14), d2(2026, 12, 15), d3(2026, 12, 16), d4(2026, 12, 17);
        auto isi = [&](const char* tabel, const char* kolom, const QList<std::pair<QVariant, QString>>& baris) {
            for (const auto& [kunci, nilai] : baris)
                db->execute(QStringLiteral("INSERT INTO %1 (%2, Nilai) VALUES (?, ?)")
                                .arg(QLatin1String(tabel), QLatin1String(kolom)),
                            {kunci, nilai});
        };
        // The greatest count, not the greatest text; a text without a number counts 0.
        isi("FAKTURTRANSAKSI", "TANGGAL",
            {{d1, "7"},
             {d1, "12"},
             {d1, "3"},
             {d2, "abc"},
             {d2, "2"},
             {d3, "4"},
             {d3, "4"},
             {d4, "5"},
             {QVariant(), "9"},
             {QVariant(), "9"}});
        isi("REGISTRASIPASIENurut", "TANGGAL", {{d1, "1"}, {d1, "2"}, {d2, "6"}});
        // A kind is the same whatever its letter case, as the draws read it.
        isi("KODEAUTO", "Jenis", {{"NRM", "PSN0000009"}, {"nrm", "PSN0000011"}, {"NRM", "PSN0000010"}, {"LAIN", "X1"}});

        auto mulai = [&] {
            if (server) {
                core::buatSkemaServerPada(*db);
            } else {
                core::buatTabelPada(*db);
                core::buatKolomPada(*db);
            }
        };
        auto baris = [&](const char* tabel, const char* kolom) {
            QStringList out;
            for (const QVariantList& r :
                 db->query(QStringLiteral("SELECT %1, Nilai FROM %2").arg(QLatin1String(kolom), QLatin1String(tabel)))
                     .data) {
                const QString kunci = r.value(0).isNull() ? QStringLiteral("-")
                    : QLatin1String(kolom) == "Jenis"     ? r.value(0).toString()
                                                      : core::fromDbDateTime(r.value(0)).date().toString(Qt::ISODate);
                out << kunci + QLatin1Char('|') + r.value(1).toString();
            }
            out.sort();
            return out;
        };
        auto catatan = [&] {
            QStringList out;
            for (const auto& [sumber, teks] : env.eventLog.entries)
                out << teks;
            return out.join(QLatin1Char('\n'));
        };
        mulai();
        // The event log says of each day or kind held twice which row stayed and which went.
        QStringList gabungan;
        for (const auto& [sumber, teks] : env.eventLog.entries) {
            QVERIFY2(teks.startsWith(QLatin1String("buatKunciPenghitungPada: ")), qPrintable(teks));
            gabungan << teks.section(QLatin1Char(' '), 1, 2) + QLatin1Char(' ') + teks.section(QStringLiteral(" tercatat "), 1);
        }
        gabungan.sort();
        QCOMPARE(gabungan,
                 (QStringList{
                     R"(FAKTURTRANSAKSI TANGGAL 2 kali: disimpan baris Nilai "2", dihapus baris Nilai "abc")",
                     R"(FAKTURTRANSAKSI TANGGAL 2 kali: disimpan baris Nilai "4", dihapus baris Nilai "4")",
                     R"(FAKTURTRANSAKSI TANGGAL 3 kali: disimpan baris Nilai "12", dihapus baris Nilai "7", "3")",
                     R"(KODEAUTO Jenis 3 kali: disimpan baris Nilai "PSN0000011", dihapus baris Nilai "PSN0000009", "PSN0000010")",
                     R"(REGISTRASIPASIENurut TANGGAL 2 kali: disimpan baris Nilai "2", dihapus baris Nilai "1")"}));
        env.eventLog.entries.clear();
        const QStringList faktur{"-|9", "-|9", "2026-12-14|12", "2026-12-15|2", "2026-12-16|4", "2026-12-17|5"};
        const QStringList antrian{"2026-12-14|2", "2026-12-15|6"};
        const QStringList kode{"LAIN|X1", "nrm|PSN0000011"};
        QCOMPARE(baris("FAKTURTRANSAKSI", "TANGGAL"), faktur);
        QCOMPARE(baris("REGISTRASIPASIENurut", "TANGGAL"), antrian);
        QCOMPARE(baris("KODEAUTO", "Jenis"), kode);

        // The keys refuse a second row of a day or kind.
        const QList<std::tuple<const char*, const char*, QVariant>> kedua{{"FAKTURTRANSAKSI", "TANGGAL", d4},
                                                                          {"REGISTRASIPASIENurut", "TANGGAL", d2},
                                                                          {"KODEAUTO", "Jenis", "Nrm"}};
        for (const auto& [tabel, kolom, kunci] : kedua) {
            try {
                db->execute(QStringLiteral("INSERT INTO %1 (%2, Nilai) VALUES (?, '1')")
                                .arg(QLatin1String(tabel), QLatin1String(kolom)),
                            {kunci});
                QFAIL(qPrintable(QStringLiteral("%1 took a second row").arg(QLatin1String(tabel))));
            } catch (const core::DatabaseError& e) {
                QVERIFY2(e.isDuplicateKey(), e.what());
            }
        }
        // A later start finds one row of each and changes nothing.
        mulai();
        QCOMPARE(baris("FAKTURTRANSAKSI", "TANGGAL"), faktur);
        QCOMPARE(baris("REGISTRASIPASIENurut", "TANGGAL"), antrian);
        QCOMPARE(baris("KODEAUTO", "Jenis"), kode);
        QVERIFY2(env.eventLog.entries.empty(), qPrintable(catatan()));
    }

    void visitColumnsAppendAfterOwn()
    {
        Opened o;
        o.db.execute(QStringLiteral("CREATE TABLE TRANSAKSILAYANAN (Faktur TEXT PRIMARY KEY, Foto1 BLOB, Foto2 BLOB, "
                                    "Tambahan TEXT)"));
        core::buatKolomPada(o.db);
        const QStringList visit = names(o.db.columns(QStringLiteral("TRANSAKSILAYANAN")));
        QCOMPARE(visit.mid(0, 4), (QStringList{"Faktur", "Foto1", "Foto2", "Tambahan"}));
        QCOMPARE(visit.mid(visit.size() - 2), (QStringList{"Foto3", "Foto4"}));
        QCOMPARE(visit.size(), 27 + 1);
        // A key column present without its key stays without it.
        o.db.execute(QStringLiteral("CREATE TABLE PENGATURAN (Jenis TEXT)"));
        core::buatKolomPada(o.db);
        QVERIFY(!o.db.columns(QStringLiteral("PENGATURAN"))[0].primaryKey);
    }

    // On a full disk a table or column that cannot be made is thrown, with the disk full as
    // its reason, and nothing after it is tried (so a later start adds the rest in the
    // catalogue's order). What is complete already needs no room: it passes, and so do its
    // secondary indexes that cannot be made (they only speed up lists) and its counters'
    // keys that cannot be made, nor their rows merged (the file's draws hold the whole file
    // while they count): that failure goes to the event log, and the next start with room
    // makes them.
    void schemaOnAFullDisk_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("thrown");
        QTest::newRow("a new file") << "new" << true;
        QTest::newRow("an older file lacking columns") << "older" << true;
        QTest::newRow("a complete file without its indexes") << "no indexes" << false;
        QTest::newRow("a complete file without its counters' keys, a day counted twice") << "no keys" << false;
        QTest::newRow("a complete file") << "complete" << false;
    }
    void schemaOnAFullDisk()
    {
        QFETCH(QString, file);
        QFETCH(bool, thrown);
        platform::testing::ScopedPlatform env;
        testing::DiskPenuh disk;
        if (!disk.ok())
            QSKIP(qPrintable(disk.alasan()));
        core::SqlCipherDatabase db;
        db.open(disk.path(), QStringLiteral("mango rabbit"));
        if (file != QLatin1String("new")) {
            disk.kosongkan();
            if (file == QLatin1String("older"))
                db.execute(QStringLiteral("CREATE TABLE MASTERPASIEN (Kode TEXT PRIMARY KEY)"));
            core::buatTabelPada(db);
            if (file != QLatin1String("older"))
                core::buatKolomPada(db);
            if (file == QLatin1String("no indexes"))
                testing::hapusIndeks(db);
            if (file == QLatin1String("no keys")) {
                for (const core::KunciPenghitung& k : core::kunciPenghitung())
                    db.execute(QStringLiteral("DROP INDEX %1").arg(QLatin1String(k.nama)));
                db.execute(QStringLiteral("INSERT INTO FAKTURTRANSAKSI (TANGGAL, Nilai) VALUES (?, '3'), (?, '8')"),
                           {QDate(2026, 12, 14), QDate(2026, 12, 14)});
            }
            QVERIFY(disk.penuhkan());
        }
        const QString before = dump(db);
        const QStringList indexesBefore = indeks(db);
        try {
            core::buatTabelPada(db);
            core::buatKolomPada(db);
            QVERIFY2(!thrown, "a schema that cannot be made passed as made");
        } catch (const core::DatabaseError& e) {
            QVERIFY2(thrown, e.what());
            QCOMPARE(e.kind(), core::DatabaseError::DiskFull);
        }
        QCOMPARE(dump(db), before);
        QCOMPARE(indeks(db), indexesBefore);
        if (file == QLatin1String("older"))
            QCOMPARE(names(db.columns(QStringLiteral("MASTERPASIEN"))), QStringList{"Kode"});
        if (file == QLatin1String("no keys")) {
            QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM FAKTURTRANSAKSI")).toInt(), 2);
            bool tercatat = false;
            for (const auto& [sumber, teks] : env.eventLog.entries)
                tercatat = tercatat || teks.startsWith(QLatin1String("buatKunciPenghitungPada: "));
            QVERIFY(tercatat);
        }

        // With room again, the next start makes what is missing, in the catalogue's order.
        disk.kosongkan();
        core::buatTabelPada(db);
        core::buatKolomPada(db);
        QStringList tables = db.tables();
        QStringList expected = core::catalogueTables();
        tables.sort();
        expected.sort();
        QCOMPARE(tables, expected);
        QCOMPARE(names(db.columns(QStringLiteral("MASTERPASIEN"))).mid(0, 3), (QStringList{"Kode", "Nama", "Alamat"}));
        QCOMPARE(indeks(db).size(), int(core::indeksTambahan().size() + core::kunciPenghitung().size()));
        if (file == QLatin1String("no keys"))
            QCOMPARE(db.scalar(QStringLiteral("SELECT group_concat(Nilai) FROM FAKTURTRANSAKSI")).toString(),
                     QStringLiteral("8"));
    }

    void unreachableDatabaseIsQuiet()
    {
        platform::testing::ScopedPlatform env;
        core::LokasiDatabase = env.folder.file(QStringLiteral("tidak-ada.mdb"));
        core::BuatTabel();
        core::BuatKolom();
        QVERIFY(env.messages.shown.empty());
        QVERIFY(!core::Koneksi().isOpen());
    }

    void routinesUseTheSharedConnection()
    {
        platform::testing::ScopedPlatform env;
        testing::TempDatabase t;
        core::LokasiDatabase = t.path();
        core::BuatTabel();
        core::BuatKolom();
        QCOMPARE(core::Koneksi().tables(), core::catalogueTables());
        core::TutupKoneksi();
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "test_schema.moc"
