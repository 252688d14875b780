// The printed header and footer lines of the settings window.

#include "fixture.h"
#include "stores/pengaturan.h"

#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "platform/services.h"
#include "settings/frmpengaturan.h"
#include "support/berkasditahan.h"

#include <QLineEdit>
#include <QtTest>

using namespace kliniva;
using testing::SettingsFixture;

namespace {
const QString kBerhasil =
    QStringLiteral("Pengaturan Header, Footer struk nota berhasil disimpan ke database pusat    ");
const QString kBerubah = QStringLiteral("Pengaturan Header, Footer struk nota ini sudah diubah di tempat lain sejak "
                                        "dibuka. Tutup lalu buka kembali untuk mengedit.");

QList<QLineEdit*> kotak(settings::FrmPengaturan* w)
{
    return {w->TxtHeader1, w->TxtHeader2, w->TxtHeader3, w->TxtFooter1, w->TxtFooter2, w->TxtFooter3};
}
} // namespace

class TestHeader : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { SettingsFixture::bersihkan(); }

    void firstSaveCreatesRow_data();
    void firstSaveCreatesRow();
    void save_data();
    void save();
    void lineLongerThanColumnIsRefused();
    void unreachableDatabaseShowsNoSuccess();
    void linesNotReadAreNotSaved_data();
    void linesNotReadAreNotSaved();
    void linesChangedElsewhereAreKept_data();
    void linesChangedElsewhereAreKept();
    void rowMadeElsewhereKeepsBothDesksLines_data();
    void rowMadeElsewhereKeepsBothDesksLines();
    void savedRowShownAsStored_data();
    void savedRowShownAsStored();
    void onlyChangedLinesAreWritten();
};

// The row made by the first save holds every line as its box shows it: an empty box gives an
// empty line, not a line without a value; the other columns stay without.
void TestHeader::firstSaveCreatesRow_data()
{
    testing::barisUjung();
}
void TestHeader::firstSaveCreatesRow()
{
    FIXTURE_UJUNG(SettingsFixture, f);
    settings::FrmPengaturan* w = f.buka();
    for (QLineEdit* e : kotak(w))
        QCOMPARE(e->text(), QString());
    w->TxtHeader2->setText(QStringLiteral("Klinik Sehat"));
    QMetaObject::invokeMethod(w->CmdHeader, "Click");
    QCOMPARE(f.platform.messages.lastText(), kBerhasil);
    QCOMPARE(f.platform.messages.shown.back().style, 64);
    QCOMPARE(f.hitung("PENGATURAN"), 1);
    const core::Rows r = core::Koneksi().query("SELECT * FROM PENGATURAN WHERE Jenis = 'Header'");
    QCOMPARE(r.size(), 1);
    for (int i = 1; i <= 20; ++i) {
        const QString kolom = QStringLiteral("Nilai%1").arg(i);
        const QVariant v = r.value(0, kolom);
        if (i == 2)
            QCOMPARE(v.toString(), QStringLiteral("Klinik Sehat"));
        else if (i <= 3 || (i >= 11 && i <= 13))
            QVERIFY2(!v.isNull() && v.toString().isEmpty(), qPrintable(kolom));
        else
            QVERIFY2(v.isNull(), qPrintable(kolom));
    }
}

void TestHeader::save_data()
{
    QTest::addColumn<QStringList>("teks");
    QTest::newRow("plain") << QStringList{"Klinik Sehat", "Jl. Melati 1", "Telp 123", "Terima kasih", "Semoga", "lekas sembuh"};
    QTest::newRow("blanks kept") << QStringList{"  Klinik  ", "", " x", "y ", "", "   "};
    QTest::newRow("apostrophe and 250") << QStringList{"dr. O'Neil", QString(250, 'a'), "", "", "", ""};
}

void TestHeader::save()
{
    QFETCH(QStringList, teks);
    SettingsFixture f;
    f.sql("INSERT INTO PENGATURAN (Jenis, Nilai1, Nilai4, Nilai11) VALUES ('Header', 'lama', 'tetap', 'kaki lama')");
    f.sql("INSERT INTO PENGATURAN (Jenis, Nilai1) VALUES ('AutoKode', 'MANUAL')");
    settings::FrmPengaturan* w = f.buka();
    QCOMPARE(w->TxtHeader1->text(), QStringLiteral("lama"));
    QCOMPARE(w->TxtFooter1->text(), QStringLiteral("kaki lama"));
    for (int i = 0; i < 6; ++i)
        kotak(w)[i]->setText(teks[i]);
    QMetaObject::invokeMethod(w->CmdHeader, "Click");
    QMetaObject::invokeMethod(w->CmdHeader, "Click"); // saving again changes the same row
    QCOMPARE(f.platform.messages.lastText(), kBerhasil);
    QCOMPARE(f.hitung("PENGATURAN"), 2);
    QCOMPARE(core::Koneksi().scalar("SELECT Nilai4 FROM PENGATURAN WHERE Jenis = 'Header'").toString(),
             QStringLiteral("tetap"));
    QCOMPARE(core::Koneksi().scalar("SELECT Nilai1 FROM PENGATURAN WHERE Jenis = 'AutoKode'").toString(),
             QStringLiteral("MANUAL"));

    // Loaded again, the window shows what was stored, blanks included.
    w->close();
    testing::prosesAcara();
    w = f.buka();
    for (int i = 0; i < 6; ++i)
        QCOMPARE(kotak(w)[i]->text(), teks[i]);
}

void TestHeader::lineLongerThanColumnIsRefused()
{
    SettingsFixture f;
    f.sql("INSERT INTO PENGATURAN (Jenis, Nilai2) VALUES ('Header', 'lama')");
    settings::FrmPengaturan* w = f.buka();
    w->TxtHeader1->setText("baru");
    w->TxtHeader2->setText(QString(251, 'b'));
    QMetaObject::invokeMethod(w->CmdHeader, "Click");
    QVERIFY(f.platform.messages.lastText() != kBerhasil);
    QCOMPARE(f.platform.messages.shown.back().style, 16);
    QCOMPARE(stores::pengaturan::bacaHeader().nilai[1], QStringLiteral("lama"));
    QCOMPARE(stores::pengaturan::bacaHeader().nilai[0], QString());
    QCOMPARE(w->TxtHeader2->text(), QString(251, 'b'));
}

void TestHeader::unreachableDatabaseShowsNoSuccess()
{
    SettingsFixture f;
    settings::FrmPengaturan* w = f.buka();
    w->TxtHeader1->setText("baru");
    core::TutupKoneksi();
    QMetaObject::invokeMethod(w->CmdHeader, "Click");
    QCOMPARE(f.platform.messages.shown.size(), size_t(1));
    QVERIFY(f.platform.messages.lastText() != kBerhasil);
    QCOMPARE(w->TxtHeader1->text(), QStringLiteral("baru"));
    core::BukaKoneksi();
    QCOMPARE(f.hitung("PENGATURAN"), 0);
}

void TestHeader::linesNotReadAreNotSaved_data()
{
    QTest::addColumn<bool>("rusak"); // the settings table damaged, else the file held by another program
    QTest::newRow("busy") << false;
    QTest::newRow("damaged") << true;
}

// Lines that could not be read are told, never shown as blank lines, and "Save" cannot write
// the blank boxes over the stored lines, also once the file can be read again.
void TestHeader::linesNotReadAreNotSaved()
{
    QFETCH(bool, rusak);
    testing::BerkasDitahan lain(300);
    SettingsFixture f;
    f.sql("INSERT INTO PENGATURAN (Jenis, Nilai1, Nilai11) VALUES ('Header', 'Klinik Sehat', 'Terima kasih')");
    if (rusak)
        f.rusakkan({"PENGATURAN"});
    else
        lain.tahan(f.db);
    platform::beginAction();
    settings::FrmPengaturan* w = f.buka();
    testing::prosesAcara(); // a held file is told after the keys typed during the wait
    // One word for the opening: the operator list's failure and the lines' are one.
    QCOMPARE(f.platform.messages.shown.size(), size_t(1));
    QCOMPARE(f.platform.messages.shown.front().title, QStringLiteral("Data Tidak Dapat Dibaca"));
    for (QLineEdit* e : kotak(w))
        QCOMPARE(e->text(), QString());
    QVERIFY(!w->CmdHeader->isEnabled());
    if (rusak)
        return; // the file stays damaged
    lain.lepas();
    platform::beginAction();
    w->TxtHeader2->setText("baru");
    w->simpanHeader();
    QCOMPARE(f.platform.messages.shown.size(), size_t(1));
    const stores::pengaturan::Header h = stores::pengaturan::bacaHeader();
    QCOMPARE(h.nilai[0], QStringLiteral("Klinik Sehat"));
    QCOMPARE(h.nilai[1], QString());
    QCOMPARE(h.kaki[0], QStringLiteral("Terima kasih"));
}

void TestHeader::linesChangedElsewhereAreKept_data()
{
    testing::kolomUjung();
    QTest::addColumn<bool>("adaRow");  // the row stored when the window opens
    QTest::addColumn<QString>("lain"); // what another desk does meanwhile
    QTest::addColumn<QString>("sisa"); // Nilai1 afterwards; empty: no row
    QTest::addColumn<QString>("pesan");
    const QString baris1 = kBerubah + QStringLiteral("\nIsian yang diubah di tempat lain: \"Header baris 1\".");
    for (const testing::Ujung u : testing::semuaUjung) {
        testing::barisUjung(u, "changed") << true << "UPDATE PENGATURAN SET Nilai1 = 'B' WHERE Jenis = 'Header'"
                                          << "B" << baris1;
        testing::barisUjung(u, "deleted") << true << "DELETE FROM PENGATURAN WHERE Jenis = 'Header'"
                                          << "" << kBerubah;
        testing::barisUjung(u, "made") << false << "INSERT INTO PENGATURAN (Jenis, Nilai1) VALUES ('Header', 'B')"
                                       << "B" << baris1;
    }
}

// The window writes only over the lines it read: a line it writes saved by another desk since
// (in a row made since too), or the row taken away since, is kept, the save is refused and
// told, naming the line, and the boxes keep what was typed.
void TestHeader::linesChangedElsewhereAreKept()
{
    QFETCH(bool, adaRow);
    QFETCH(QString, lain);
    QFETCH(QString, sisa);
    QFETCH(QString, pesan);
    FIXTURE_UJUNG(SettingsFixture, f);
    if (adaRow)
        f.sql("INSERT INTO PENGATURAN (Jenis, Nilai1, Nilai11) VALUES ('Header', 'lama', 'kaki lama')");
    settings::FrmPengaturan* w = f.buka();
    f.sambunganLain()->execute(lain);
    const stores::pengaturan::Header kini = stores::pengaturan::bacaHeader();
    w->TxtHeader1->setText("baru");
    QMetaObject::invokeMethod(w->CmdHeader, "Click");
    QCOMPARE(f.pesan(), QStringList{pesan});
    QCOMPARE(f.platform.messages.shown.back().style, 16);
    QCOMPARE(stores::pengaturan::bacaHeader(), kini);
    QCOMPARE(kini.nilai[0], sisa);
    QCOMPARE(w->TxtHeader1->text(), QStringLiteral("baru"));
}

// Two desks on a database with no header row yet: desk 1 saves a header line, which makes the
// row, while desk 2's window is open; desk 2's footer line is saved into that row, desk 1's line
// kept, and desk 2's window then shows desk 1's line beside its own. Desk 2's own header line
// over the one it now shows goes through.
void TestHeader::rowMadeElsewhereKeepsBothDesksLines_data()
{
    testing::barisUjung();
}
void TestHeader::rowMadeElsewhereKeepsBothDesksLines()
{
    FIXTURE_UJUNG(SettingsFixture, f);
    settings::FrmPengaturan* w = f.buka();
    QVERIFY(w->CmdHeader->isEnabled());
    f.sambunganLain()->execute(QStringLiteral("INSERT INTO PENGATURAN (Jenis, Nilai1) VALUES ('Header', 'Klinik')"));
    w->TxtFooter1->setText("Terima kasih");
    QMetaObject::invokeMethod(w->CmdHeader, "Click");
    QCOMPARE(f.pesan(), QStringList{kBerhasil});
    QCOMPARE(f.hitung("PENGATURAN"), 1);
    stores::pengaturan::Header h = stores::pengaturan::bacaHeader();
    QCOMPARE(h.nilai[0], QStringLiteral("Klinik"));
    QCOMPARE(h.kaki[0], QStringLiteral("Terima kasih"));
    QVERIFY(f.nilai("SELECT Nilai2 FROM PENGATURAN").isNull()); // no line written that desk 2 left alone
    QCOMPARE(w->TxtHeader1->text(), QStringLiteral("Klinik"));
    QCOMPARE(w->TxtFooter1->text(), QStringLiteral("Terima kasih"));

    f.platform.messages.shown.clear();
    w->TxtHeader1->setText("Klinik Sehat");
    QMetaObject::invokeMethod(w->CmdHeader, "Click");
    QCOMPARE(f.pesan(), QStringList{kBerhasil});
    h.nilai[0] = QStringLiteral("Klinik Sehat");
    QCOMPARE(stores::pengaturan::bacaHeader(), h);
}

void TestHeader::savedRowShownAsStored_data()
{
    testing::kolomUjung();
    QTest::addColumn<QString>("lain"); // what another desk saves into the row after the window read it
    for (const testing::Ujung u : testing::semuaUjung) {
        testing::barisUjung(u, "another line") << "UPDATE PENGATURAN SET Nilai11 = 'kaki B' WHERE Jenis = 'Header'";
        testing::barisUjung(u, "the same line to the same text, and another")
            << "UPDATE PENGATURAN SET Nilai1 = 'baru', Nilai12 = 'kaki dua' WHERE Jenis = 'Header'";
        testing::barisUjung(u, "a line to no value") << "UPDATE PENGATURAN SET Nilai11 = NULL WHERE Jenis = 'Header'";
    }
}

// Desk 2 saves lines into the row while desk 1's window is open; desk 1 saves its header line,
// and its boxes then show the row as stored: its own line, and desk 2's beside it. Desk 1's
// next save writes over what the boxes show: a line desk 2 saved, changed by desk 1, goes
// through, and nothing else is written.
void TestHeader::savedRowShownAsStored()
{
    QFETCH(QString, lain);
    FIXTURE_UJUNG(SettingsFixture, f);
    f.sql("INSERT INTO PENGATURAN (Jenis, Nilai1, Nilai2, Nilai11) VALUES ('Header', 'lama', 'dua', 'kaki lama')");
    settings::FrmPengaturan* w = f.buka();
    f.sambunganLain()->execute(lain);
    w->TxtHeader1->setText("baru");
    QMetaObject::invokeMethod(w->CmdHeader, "Click");
    QCOMPARE(f.pesan(), QStringList{kBerhasil});
    stores::pengaturan::Header h = stores::pengaturan::bacaHeader();
    QCOMPARE(h.nilai[0], QStringLiteral("baru"));
    const QString tersimpan[] = {h.nilai[0], h.nilai[1], h.nilai[2], h.kaki[0], h.kaki[1], h.kaki[2]};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(kotak(w)[i]->text(), tersimpan[i]);

    f.platform.messages.shown.clear();
    w->TxtFooter1->setText("kaki A");
    QMetaObject::invokeMethod(w->CmdHeader, "Click");
    QCOMPARE(f.pesan(), QStringList{kBerhasil});
    h.kaki[0] = QStringLiteral("kaki A");
    QCOMPARE(stores::pengaturan::bacaHeader(), h);
    QCOMPARE(w->TxtFooter1->text(), QStringLiteral("kaki A"));
}

// Lines another program stored (one without a value, one longer than a line holds) are shown
// as they can be, and a save writes only the lines the operator changed: the long line does not
// stop the save of another, and the line without a value stays without.
void TestHeader::onlyChangedLinesAreWritten()
{
    SettingsFixture f;
    const QString panjang(300, QLatin1Char('p'));
    f.sql("INSERT INTO PENGATURAN (Jenis, Nilai1, Nilai2, Nilai3, Nilai11) VALUES ('Header', 'Klinik', NULL, ?, 'kaki')",
          {panjang});
    settings::FrmPengaturan* w = f.buka();
    QCOMPARE(w->TxtHeader3->text(), panjang);
    w->TxtHeader1->setText("Klinik Sehat");
    QMetaObject::invokeMethod(w->CmdHeader, "Click");
    QCOMPARE(f.platform.messages.lastText(), kBerhasil);
    const core::Rows r = core::Koneksi().query("SELECT Nilai1, Nilai2, Nilai3, Nilai11, Nilai12 FROM PENGATURAN");
    QCOMPARE(r.text(0, "Nilai1"), QStringLiteral("Klinik Sehat"));
    QVERIFY(r.value(0, "Nilai2").isNull());
    QCOMPARE(r.text(0, "Nilai3"), panjang);
    QCOMPARE(r.text(0, "Nilai11"), QStringLiteral("kaki"));
    QVERIFY(r.value(0, "Nilai12").isNull());

    // Saved again from the same window: what it saved is what it compares with now.
    w->TxtFooter2->setText("lekas sembuh");
    QMetaObject::invokeMethod(w->CmdHeader, "Click");
    QCOMPARE(f.platform.messages.lastText(), kBerhasil);
    QCOMPARE(f.nilai("SELECT Nilai12 FROM PENGATURAN").toString(), QStringLiteral("lekas sembuh"));
    QCOMPARE(f.nilai("SELECT Nilai1 FROM PENGATURAN").toString(), QStringLiteral("Klinik Sehat"));

    // A long line changed is refused as before.
    w->TxtHeader3->setText(panjang + "q");
    QMetaObject::invokeMethod(w->CmdHeader, "Click");
    QVERIFY(f.platform.messages.lastText().contains(QStringLiteral("paling banyak 250 karakter")));
    QCOMPARE(f.nilai("SELECT Nilai3 FROM PENGATURAN").toString(), panjang);
}

QTEST_MAIN(TestHeader)
#include "test_header.moc"
