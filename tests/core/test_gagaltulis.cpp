// What the operator reads of a value its column cannot hold: too long for it, or holding a
// character the column's character set lacks. The field is named by the caption the form
// gives the column the server's text names (in any language of the server's messages,
// MariaDB's and MySQL's forms), or by the column where the form gives none; never by the
// value the text quotes too.

#include "core/database.h"
#include "core/gagaltulis.h"
#include "platform/doubles.h"

#include <QObject>
#include <QTest>

using namespace kliniva;
using core::DatabaseError;

namespace {

// The write's failure as a window meets it, from a driver's failure of `jenis` with `teks`.
core::GagalTulis gagalDari(DatabaseError::Kind jenis, const QString& teks)
{
    try {
        throw DatabaseError(jenis, QStringLiteral("Executing the statement failed: ") + teks);
    } catch (...) {
        return core::alasanGagalTulis("uji");
    }
}

const QString kPanjang = QStringLiteral("Isian \"%1\" terlalu panjang untuk kolomnya di database ini.");
const QString kHuruf = QStringLiteral(
    "Isian \"%1\" memuat karakter yang tidak dapat disimpan oleh kolomnya di database ini (misalnya emoji).");

} // namespace

class TestGagalTulis : public QObject {
    Q_OBJECT
private slots:
    void refusedValueNamesTheField_data()
    {
        QTest::addColumn<int>("jenis");
        QTest::addColumn<QString>("teks");  // the server's own words
        QTest::addColumn<QString>("kolom"); // the column they name
        QTest::addColumn<QString>("pesan"); // with the form's captions
        const int panjang = DatabaseError::TooLong;
        const int huruf = DatabaseError::CharacterNotHeld;
        QTest::newRow("too long, English") << panjang << "Data too long for column 'Nama' at row 1"
                                           << "Nama" << kPanjang.arg(QStringLiteral("Nama Pasien"));
        QTest::newRow("too long, German") << panjang << "Daten zu lang für Feld 'Nama' in Zeile 1"
                                          << "Nama" << kPanjang.arg(QStringLiteral("Nama Pasien"));
        QTest::newRow("character, MariaDB English")
            << huruf
            << "Incorrect string value: '\\xF0\\x9F\\x98\\x80' for column `kliniva`.`MASTERPASIEN`.`Nama` at row 1"
            << "Nama" << kHuruf.arg(QStringLiteral("Nama Pasien"));
        QTest::newRow("character, MariaDB German")
            << huruf
            << "Falscher string-Wert: '\\xF0\\x9F\\x98\\x80' für Feld '`kliniva`.`MASTERPASIEN`.`Nama` in Zeile 1"
            << "Nama" << kHuruf.arg(QStringLiteral("Nama Pasien"));
        QTest::newRow("character, MySQL, a quote in the value")
            << huruf << "Incorrect string value: '\\xF0\\x9F\\x98\\x80 O'Br...' for column 'Alamat' at row 1"
            << "Alamat" << kHuruf.arg(QStringLiteral("Alamat Rumah"));
        QTest::newRow("character, a column the form names not")
            << huruf << "Incorrect string value: '\\xF0\\x9F\\x98\\x80' for column `kliniva`.`KAS`.`Operator` at row 1"
            << "Operator" << kHuruf.arg(QStringLiteral("Operator"));
        QTest::newRow("character, no column named") << huruf << "Incorrect string value"
                                                    << "" << DatabaseError::characterNotHeldMessage({});
        QTest::newRow("another refusal") << int(DatabaseError::Other) << "Unknown column 'Tiada' in 'field list'"
                                         << "" << QStringLiteral("Perintah database tidak dapat dijalankan.");
    }
    void refusedValueNamesTheField()
    {
        QFETCH(int, jenis);
        QFETCH(QString, teks);
        QFETCH(QString, kolom);
        QFETCH(QString, pesan);
        platform::testing::ScopedPlatform p;
        const core::NamaIsian isian{{QStringLiteral("NAMA"), QStringLiteral("Nama Pasien")},
                                    {QStringLiteral("Alamat"), QStringLiteral("Alamat Rumah")}};
        const core::GagalTulis g = gagalDari(DatabaseError::Kind(jenis), teks);
        QCOMPARE(g.kolom, kolom);
        QVERIFY(!g.sibuk);
        QCOMPARE(core::alasanTulis(g, isian), pesan);
        QCOMPARE(core::pesanGagalTulis(QStringLiteral("Data gagal disimpan!"), g, isian),
                 QStringLiteral("Data gagal disimpan!\n") + pesan);
        // Without the form's captions the column itself is named; the server's words go to
        // the event log only.
        QCOMPARE(core::alasanTulis(g), DatabaseError(DatabaseError::Kind(jenis), teks).message());
        QVERIFY(!core::alasanTulis(g).contains(QStringLiteral("\\x")));
        QVERIFY(!p.eventLog.entries.empty());
    }
};

QTEST_GUILESS_MAIN(TestGagalTulis)
#include "test_gagaltulis.moc"
