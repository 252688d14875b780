// The printed header and footer lines of the settings window.

#include "fixture.h"
#include "stores/pengaturan.h"

#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "settings/frmpengaturan.h"

#include <QLineEdit>
#include <QtTest>

using namespace kliniva;
using testing::SettingsFixture;

namespace {
const QString kBerhasil =
    QStringLiteral("Pengaturan Header, Footer struk nota berhasil disimpan ke database pusat    ");

QList<QLineEdit*> kotak(settings::FrmPengaturan* w)
{
    return {w->TxtHeader1, w->TxtHeader2, w->TxtHeader3, w->TxtFooter1, w->TxtFooter2, w->TxtFooter3};
}
} // namespace

class TestHeader : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { SettingsFixture::bersihkan(); }

    void firstSaveCreatesRow();
    void save_data();
    void save();
    void lineLongerThanColumnIsRefused();
    void unreachableDatabaseShowsNoSuccess();
};

void TestHeader::firstSaveCreatesRow()
{
    SettingsFixture f;
    settings::FrmPengaturan* w = f.buka();
    for (QLineEdit* e : kotak(w))
        QCOMPARE(e->text(), QString());
    QMetaObject::invokeMethod(w->CmdHeader, "Click");
    QCOMPARE(f.platform.messages.lastText(), kBerhasil);
    QCOMPARE(f.platform.messages.shown.back().style, 64);
    QCOMPARE(f.hitung("PENGATURAN"), 1);
    const stores::pengaturan::Header h = stores::pengaturan::bacaHeader();
    QVERIFY(h.ada);
    QCOMPARE(h.nilai[0], QString());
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

QTEST_MAIN(TestHeader)
#include "test_header.moc"
