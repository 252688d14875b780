// The settings window's operator list: its cells and the deletion of operators.

#include "fixture.h"

#include "core/connection.h"
#include "core/globals.h"
#include "platform/services.h"
#include "settings/frmoperator.h"
#include "settings/frmpengaturan.h"
#include "shell/hakakses.h"
#include "support/berkasditahan.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QTableView>
#include <QtTest>

using namespace kliniva;
using testing::SettingsFixture;

namespace {
// The text shown when a deletion cannot run, either because no line is chosen or because its row
// is gone from the table.
const QString kEksekusi = QStringLiteral("Eksekusi tidak dapat dijalankan..");

// Returns the first line whose name cell (column 1) equals nama exactly, spaces included, and -1
// when there is none; the tests find rows this way instead of assuming an order.
int barisDenganNama(settings::FrmPengaturan* w, const QString& nama)
{
    for (int b = 0; b < w->model()->rowCount(); ++b)
        if (w->model()->sel(b, 1) == nama)
            return b;
    return -1;
}
} // namespace

class TestDaftarOperator : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { SettingsFixture::bersihkan(); }

    void cellsOfEachLine();
    void emptyTableButtonsDoNothing();
    void deleteOperator_data();
    void deleteOperator();
    void deleteSignedInAndLast();
    void deleteOfVanishedRow();
    void deleteWithoutSelection();
    void failedReadIsTold_data();
    void failedReadIsTold();
};

void TestDaftarOperator::cellsOfEachLine()
{
    SettingsFixture f;
    // Ani holds Pasien, LayananTambahanB, LayananTambahanC and Pengaturan; the other two operators
    // hold no rights.
    f.tambahOperator("Ani", "rahasia", {"Pasien", "LayananTambahanB", "LayananTambahanC", "Pengaturan"});
    f.tambahOperator(" O'Neil ", "x");
    f.tambahOperator("Citra", "y");
    f.sql("UPDATE MASTERUSER SET Alamat = 'Jl. 1', telpon = '0812' WHERE Nama = 'Ani'");
    settings::FrmPengaturan* w = f.buka();
    controls::ModelDaftar* m = w->model();
    QCOMPARE(m->rowCount(), 3);
    // There are 29 columns: six fixed ones, then the rights columns in table order from column 6.
    // Column 28 is therefore the 23rd right, LayananTambahanB, and LayananTambahanC and Pengaturan
    // have no column even though they are granted.
    QCOMPARE(m->columnCount(), 29);
    QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("No"));
    QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nama"));
    QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Psw"));
    QCOMPARE(m->headerData(3, Qt::Horizontal).toString(), QString());
    for (int b = 0; b < 3; ++b) {
        QCOMPARE(m->sel(b, 0), QString::number(b + 1));
        // The password cell shows the same mask on every line.
        QCOMPARE(m->sel(b, 2), QStringLiteral("   ?   "));
        QCOMPARE(m->sel(b, 5), QString());
    }
    const int ani = barisDenganNama(w, "Ani");
    QVERIFY(ani >= 0);
    QVERIFY(barisDenganNama(w, " O'Neil ") >= 0);
    QCOMPARE(m->sel(ani, 3), QStringLiteral("Jl. 1"));
    QCOMPARE(m->sel(ani, 4), QStringLiteral("0812"));
    QCOMPARE(m->sel(ani, 6), shell::NilaiHakBenar());  // Pasien
    QCOMPARE(m->sel(ani, 7), shell::NilaiHakSalah());  // PasienA
    QCOMPARE(m->sel(ani, 28), shell::NilaiHakBenar()); // LayananTambahanB, the last shown
    // No cell shows the stored password.
    const QString hash = f.baris("Ani").value("password").toString();
    for (int c = 0; c < m->columnCount(); ++c)
        QVERIFY(m->sel(ani, c) != hash);
    // Password, address and phone columns start closed.
    QCOMPARE(w->LV1()->columnWidth(2), 0);
    QVERIFY(w->LV1()->columnWidth(1) > 0);
    // The first line is selected when the window opens.
    QCOMPARE(w->barisTerpilih(), 0);
}

void TestDaftarOperator::emptyTableButtonsDoNothing()
{
    SettingsFixture f;
    settings::FrmPengaturan* w = f.buka();
    QCOMPARE(w->model()->rowCount(), 0);
    w->editOperator();
    // With no rows, Edit opens no dialog and Delete shows no message, while Add still opens the
    // dialog in add mode.
    QVERIFY(!w->dialogOperator());
    w->hapusOperator();
    QVERIFY(f.platform.messages.shown.empty());
    w->tambahOperator();
    QVERIFY(w->dialogOperator());
    QVERIFY(!w->dialogOperator()->modeEditAktif());
}

void TestDaftarOperator::deleteOperator_data()
{
    QTest::addColumn<int>("jawab");
    QTest::addColumn<bool>("terhapus");
    // This is the scripted answer to the question: 6 in the row named yes and 7 in the row named
    // no; only the yes row deletes.
    QTest::newRow("yes") << 6 << true;
    QTest::newRow("no") << 7 << false;
}

void TestDaftarOperator::deleteOperator()
{
    QFETCH(int, jawab);
    QFETCH(bool, terhapus);
    SettingsFixture f;
    f.tambahOperator("Ani", "a");
    f.tambahOperator(" O'Neil ", "b");
    f.tambahOperator("Citra", "c");
    settings::FrmPengaturan* w = f.buka();
    // Checks that the model's signals and structure stay consistent while the row is removed.
    QAbstractItemModelTester uji(w->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    w->pilihBaris(barisDenganNama(w, " O'Neil "));
    f.platform.messages.script = {jawab};
    w->hapusOperator();
    QCOMPARE(f.platform.messages.shown.size(), size_t(1));
    // The name is not trimmed: four spaces, then " O'Neil " with its own spaces, then three
    // spaces, so five spaces come before O'Neil and four after it.
    QCOMPARE(f.platform.messages.shown[0].text, QStringLiteral("Yakin hapus:     O'Neil    ??"));
    QCOMPARE(f.platform.messages.shown[0].style, 4);
    QCOMPARE(f.platform.messages.shown[0].title, QString());
    QCOMPARE(f.hitung("MASTERUSER"), terhapus ? 2 : 3);
    QCOMPARE(f.baris(" O'Neil ").isEmpty(), terhapus);
    QCOMPARE(w->model()->rowCount(), terhapus ? 2 : 3);
    if (terhapus) {
        // The running numbers restart from 1 once the list is refilled after the removal.
        QCOMPARE(w->model()->sel(0, 0), QStringLiteral("1"));
        QCOMPARE(w->model()->sel(1, 0), QStringLiteral("2"));
        QCOMPARE(barisDenganNama(w, " O'Neil "), -1);
    }
}

void TestDaftarOperator::deleteSignedInAndLast()
{
    SettingsFixture f;
    f.tambahOperator("Ani", "a", {"Pengaturan", "PasienA"});
    core::NamaUser = "Ani";
    settings::FrmPengaturan* w = f.buka();
    w->hapusOperator(); // Yes is the default answer
    QCOMPARE(f.hitung("MASTERUSER"), 0);
    QCOMPARE(w->model()->rowCount(), 0);
    // The signed-in name stays; its rights now read as refused.
    QCOMPARE(core::NamaUser, QStringLiteral("Ani"));
    QVERIFY(!shell::HakOperator::pengguna().punya("PasienA"));
}

void TestDaftarOperator::deleteOfVanishedRow()
{
    SettingsFixture f;
    f.tambahOperator("Ani", "a");
    settings::FrmPengaturan* w = f.buka();
    // The row disappears from the table behind the open window, which still lists it.
    f.sql("DELETE FROM MASTERUSER");
    w->hapusOperator();
    QCOMPARE(f.platform.messages.lastText(), kEksekusi);
    QCOMPARE(f.platform.messages.shown.size(), size_t(1));
    QCOMPARE(w->model()->rowCount(), 1); // not refilled
}

void TestDaftarOperator::deleteWithoutSelection()
{
    SettingsFixture f;
    f.tambahOperator("Ani", "a");
    settings::FrmPengaturan* w = f.buka();
    // -1 leaves no line selected.
    w->pilihBaris(-1);
    w->hapusOperator();
    QCOMPARE(f.platform.messages.lastText(), kEksekusi);
    QCOMPARE(f.hitung("MASTERUSER"), 1);
    // Edit without a selection opens no dialog either.
    w->editOperator();
    QVERIFY(!w->dialogOperator());
}


// A list that cannot be read is told, never shown as a practice without operators: a damaged
// file with the advice to have it checked, a file that another program holds as busy.
void TestDaftarOperator::failedReadIsTold_data()
{
    QTest::addColumn<bool>("rusak"); // damaged, else held by another program
    QTest::newRow("damaged") << true;
    QTest::newRow("busy") << false;
}

void TestDaftarOperator::failedReadIsTold()
{
    QFETCH(bool, rusak);
    testing::BerkasDitahan lain(300);
    SettingsFixture f;
    f.tambahOperator("Ani", "1");
    // Either the MASTERUSER table is damaged or the whole file is held by another connection; both
    // cases must end in the same titled exclamation message, and only its text differs.
    if (rusak)
        f.rusakkan({"MASTERUSER"});
    else
        lain.tahan(f.db);
    platform::beginAction();
    settings::FrmPengaturan* w = f.buka();
    // Nothing is listed in either case, so it is the message, not an empty list, that tells of the
    // failure.
    QCOMPARE(w->model()->rowCount(), 0);
    testing::prosesAcara(); // a held file is told after the keys typed during the wait
    // Exactly one message is shown, so the failure is not told twice.
    QCOMPARE(f.platform.messages.shown.size(), size_t(1));
    const auto& m = f.platform.messages.shown.front();
    QCOMPARE(m.title, QStringLiteral("Data Tidak Dapat Dibaca"));
    QCOMPARE(m.style, int(platform::StyleExclamation));
    if (rusak)
        QVERIFY2(m.text.startsWith(QStringLiteral("Data tidak dapat dibaca; berkas database mungkin rusak.")) &&
                     m.text.contains(QStringLiteral("Hubungi pengelola komputer")),
                 qPrintable(m.text));
    else
        QCOMPARE(m.text, QStringLiteral("Database sedang dipakai komputer lain; coba lagi sebentar lagi."));
}

QTEST_MAIN(TestDaftarOperator)
#include "test_daftaroperator.moc"
