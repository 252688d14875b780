// The medical-record export: header, order, values as stored, no photographs.

#include "fixture.h"
#include "records/aarm.h"
#include "support/workbookuji.h"

#include <QLineEdit>
#include <QTest>

using namespace kliniva;
using testing::RekamMedisFixture;

// Fills a throw-away records table, runs the records export and reads the written workbook back to
// check its header, its row order, and that values come out as the stored text with no
// photographs. The second case checks that an empty table still gives the 23-column header row
// alone.
class TestEksporRM : public QObject {
    Q_OBJECT
private slots:
    void exportReadsBackAsStored()
    {
        RekamMedisFixture f;
        // The fee and total are stored as text, one with a dot and one with a leading space and
        // zero, and the note holds a CR LF break, so the export's handling of each can be seen;
        // the photo column has no place in the header.
        f.rekam("TRS20240301-0002", {{"Tanggal", QDate(2024, 3, 1)},
                                     {"PasienKode", "P1"},
                                     {"DiagNosisBiaya", "150.000"},
                                     {"TotalBiaya", " 0150"},
                                     {"Catatan", "baris1\r\nbaris2"},
                                     {"Keterangan", "ket"},
                                     {"Foto1", QByteArray("\xff\xd8 foto")}});
        f.rekam("RM-1", {{"PemeriksaanFisikNama", "Tensi"}, {"PemeriksaanFisikKode", "PF1"}});
        f.rekam("", {{"PasienKode", "tanpa nomor"}});
        f.rekam("A-1", {{"Tanggal", QDate(2025, 1, 2)}});

        // A search in the list does not narrow the export.
        records::AaRM w;
        w.TxtCari()->setText("RM-1");
        w.LakukanPencarian();

        const platform::HasilEkspor h = records::eksporRekamMedis()->tunggu();
        QVERIFY(h.tertulis);
        // Four records were written but three are counted, because the one with an empty number is
        // not exported.
        QCOMPARE(h.baris, 3);
        // The written file is handed to the fixture's opener exactly once, and nothing else is
        // opened.
        QCOMPARE(f.opener.opened, QStringList{h.path});
        const testing::WorkbookContent wb = testing::bacaWorkbook(h.path);
        QVERIFY(wb.ok);
        const QList<QVariantList>& rows = wb.sheets.value(0).rows;
        QCOMPARE(rows.size(), 4);
        // The 23 names are compared exactly, mixed casing included; PemeriksaanFisikNama comes
        // before its Kode at index 8 and 9, unlike the other groups.
        const QStringList judul{"Faktur",          "Tanggal",          "PasienKode",      "PasienNama",
                                "RegistrasiBiaya", "AnamnesaKode",     "AnamnesaNama",    "AnamnesaBiaya",
                                "PemeriksaanFisikNama", "PemeriksaanFisikKode", "PemeriksaanFisikBiaya",
                                "DiagNosisKode",   "DiagnosisNama",    "DiagNosisBiaya",  "TindakanKode",
                                "TindakanNama",    "TindakanBiaya",    "LayananTambahanKode",
                                "LayananTambahanNama", "LayananTambahanBiaya", "Catatan", "TotalBiaya",
                                "Keterangan"};
        QCOMPARE(rows[0].size(), judul.size());
        for (int i = 0; i < judul.size(); ++i)
            QCOMPARE(rows[0][i].toString(), judul[i]);
        // Ordered by number as text; the entry without a number is left out.
        QCOMPARE(rows[1][0].toString(), QStringLiteral("A-1"));
        // Text order puts A-1 before RM-1 before TRS20240301-0002, since A, R and T compare first.
        QCOMPARE(rows[2][0].toString(), QStringLiteral("RM-1"));
        QCOMPARE(rows[3][0].toString(), QStringLiteral("TRS20240301-0002"));
        QCOMPARE(rows[1][1].toDateTime().date(), QDate(2025, 1, 2));
        QVERIFY(!rows[2][1].isValid()); // no date: empty cell
        QCOMPARE(rows[2][8].toString(), QStringLiteral("Tensi"));
        QCOMPARE(rows[2][9].toString(), QStringLiteral("PF1"));
        // Texts as stored, fees and total included.
        QCOMPARE(rows[3][13].toString(), QStringLiteral("150.000"));
        // Index 13 is DiagNosisBiaya and index 21 is TotalBiaya: "150.000" stays a string rather
        // than a number, and " 0150" keeps its space and zero.
        QCOMPARE(rows[3][13].metaType().id(), QMetaType::QString);
        QCOMPARE(rows[3][21].toString(), QStringLiteral(" 0150"));
        QCOMPARE(rows[3][22].toString(), QStringLiteral("ket"));
        // For the note only "contains" is checked, which leaves room for how its CR LF break is
        // written.
        QVERIFY(rows[3][20].toString().contains(QStringLiteral("baris2")));
    }

    void emptyTableGivesHeaderOnly()
    {
        RekamMedisFixture f;
        const platform::HasilEkspor h = records::eksporRekamMedis()->tunggu();
        QVERIFY(h.tertulis);
        const testing::WorkbookContent wb = testing::bacaWorkbook(h.path);
        QCOMPARE(wb.sheets.value(0).rows.size(), 1);
        // The same 23 header columns as the filled export.
        QCOMPARE(wb.sheets.value(0).rows[0].size(), 23);
    }
};

QTEST_MAIN(TestEksporRM)
#include "test_eksporrm.moc"
