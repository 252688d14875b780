// The main window: ribbon by rights, both layouts, module windows, dialogs over the
// window, the exit dialog, the home screen and the window theming.

#include "fixture.h"

#include "controls/pitamenu.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/globals.h"
#include "core/routines.h"
#include "shell/aaaatheme.h"
#include "shell/dialog.h"
#include "shell/frmlogin.h"
#include "shell/frmmuka.h"
#include "shell/frmukeluar.h"
#include "shell/frmutama.h"
#include "shell/inti.h"
#include "shell/modul.h"
#include "support/berkasditahan.h"
#include "support/mainwindow.h"

#include <QApplication>
#include <QLabel>
#include <QWindow>
#include <QLineEdit>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

#include <cmath>
#include <stdexcept>

using namespace kliniva;
using testing::ShellFixture;

namespace {

QStringList kunciTombol(const shell::FrmUtama* u)
{
    QStringList out;
    for (const auto& b : u->pita()->model().buttons)
        out << b.id;
    return out;
}

QStringList judulTab(const shell::FrmUtama* u)
{
    QStringList out;
    for (const auto& t : u->pita()->model().tabs)
        out << t.caption;
    return out;
}

const QStringList kSemuaKlinis{"pasien",           "pemerikasaanfisik", "diagnosis",        "tindakan",
                               "layanantambahan",  "registrasi",        "transaksilayanan", "rm",
                               "historytransaksi", "laporantransaksi",  "password",         "pengaturan"};

QMdiSubWindow* aktif(shell::FrmUtama* u)
{
    return u->mdi()->activeSubWindow();
}

} // namespace

class TestUtama : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ShellFixture::bersihkan(); }

    void ribbonByRights_data();
    void ribbonByRights();
    void ribbonButtonsInTheirTabs();
    void unreadableRightsLeaveNoButton();
    void unreadableAtLoadIsToldOnce_data();
    void unreadableAtLoadIsToldOnce();
    void secondLayout_data();
    void secondLayout();
    void secondLayoutOperatorSeesOnlyKnownColumns();
    void lookupModeReadWithRibbon_data();
    void lookupModeReadWithRibbon();
    void lookupModeWithoutConnection();

    void moduleOpensOnceAndComesForward();
    void closedModuleIsGone();
    void registeredWindowReplacesPlaceholder();
    void windowThatCannotBeBuiltIsTold_data();
    void windowThatCannotBeBuiltIsTold();
    void keysThatOpenNothing_data();
    void keysThatOpenNothing();
    void moduleWindowTakesRibbonLook();

    void dialogHoldsMainWindowWithoutGreying();
    void nestedDialogsHoldUntilLastCloses();
    void pictureWindowStaysUsableBesideADialog();
    void minimisedDialogComesBackWithMainWindow();

    void closeIsHeldForExitDialog();
    void exitDialogNo_data();
    void exitDialogNo();
    void exitDialogYesStartsProgramsAndEnds();
    void exitDialogKeys_data();
    void exitDialogKeys();
    void clickOnHeldWindowGivesDialogTheKeyboard_data();
    void clickOnHeldWindowGivesDialogTheKeyboard();
    void closeGoesAheadWhenNotHeld();

    void homeScreenBuiltInPicture();
    void homeScreenWallpaperAndDamagedReplacement();
    void homeScreenClock();
    void homeScreenClockReadableOnBuiltInPicture_data();
    void homeScreenClockReadableOnBuiltInPicture();
    void homeScreenCannotBeClosed();
    void activationSetsCaptionAndUnloadsSignIn();
};

void TestUtama::ribbonByRights_data()
{
    QTest::addColumn<QString>("nama");
    QTest::addColumn<QStringList>("hak");
    QTest::addColumn<QStringList>("tombol");
    QTest::newRow("no right") << "ani" << QStringList{} << QStringList{};
    QTest::newRow("only Pasien") << "ani" << QStringList{"Pasien", "PasienA"} << QStringList{"pasien"};
    QTest::newRow("all rights") << "ani"
                                << QStringList{"Pasien", "PemeriksaanFisik", "Diagnosis", "Tindakan",
                                               "LayananTambahan", "Registrasi", "Transaksi", "RM",
                                               "HistoryTransaksi", "LaporanTransaksi", "psw", "Pengaturan"}
                                << kSemuaKlinis;
    QTest::newRow("name with apostrophe") << "O'Brien" << QStringList{"RM", "psw"} << QStringList{"rm", "password"};
    QTest::newRow("sign-in skipped") << "" << QStringList{} << kSemuaKlinis;
}

void TestUtama::ribbonByRights()
{
    QFETCH(QString, nama);
    QFETCH(QStringList, hak);
    QFETCH(QStringList, tombol);
    ShellFixture f;
    if (!nama.isEmpty())
        f.tambahOperatorMentah(nama, QString(), hak);
    core::NamaUser = nama;
    shell::FrmUtama* u = shell::FrmUtama::tampilkan();
    QCOMPARE(kunciTombol(u), tombol);
    QCOMPARE(judulTab(u), (QStringList{" TRANSAKSI ", "  MASTER   ", "REGISTRASI"}));
    QCOMPARE(u->pita()->model().cats.size(), 3);
    QCOMPARE(core::TahanTutup, 1);
    // The home screen is the first child window and in front.
    QVERIFY(u->muka());
    QCOMPARE(aktif(u)->widget(), static_cast<QWidget*>(u->muka()));
}

void TestUtama::ribbonButtonsInTheirTabs()
{
    ShellFixture f;
    shell::FrmUtama* u = shell::FrmUtama::tampilkan();
    QStringList perGrup[4];
    for (const auto& b : u->pita()->model().buttons)
        perGrup[b.subCat.toInt()] << b.caption;
    QCOMPARE(perGrup[1], (QStringList{"  TRANSAKSI  ", " DATA RM ", " HISTORY ", " LAPORAN "}));
    QCOMPARE(perGrup[2], (QStringList{"   PASIEN   ", "PEMERIKSAAN", "DIAGNOSIS", "TINDAKAN", "L. TAMBAHAN",
                                      "PASSWORD", "PENGATURAN"}));
    QCOMPARE(perGrup[3], (QStringList{"REGISTRASI"}));
    for (const auto& b : u->pita()->model().buttons)
        QVERIFY2(b.hasPicture, qPrintable(b.id));
}

void TestUtama::unreadableRightsLeaveNoButton()
{
    ShellFixture f;
    f.tambahOperatorMentah(QStringLiteral("ani"), QString(), {"Pasien"});
    core::Koneksi().execute(QStringLiteral("DROP TABLE MASTERUSER"));
    core::NamaUser = QStringLiteral("ani");
    shell::FrmUtama* u = shell::FrmUtama::tampilkan();
    QVERIFY(kunciTombol(u).isEmpty());
    QCOMPARE(judulTab(u).size(), 3);
    // Still closable through the exit dialog.
    u->close();
    QVERIFY(u->dialogKeluar());
}

// What the main window reads as it loads, the operator's rights and the lookup mode, when
// it cannot be read: told once (a file held by another desk after one wait), the rights
// refused and the mode left as it was. A ribbon without its buttons says nothing of why.
void TestUtama::unreadableAtLoadIsToldOnce_data()
{
    QTest::addColumn<QString>("rusak"); // a statement that spoils the file; empty: the file held
    QTest::addColumn<QStringList>("tombol");
    QTest::addColumn<QString>("awal"); // how the message begins
    const QString lain = QStringLiteral("Data tidak dapat dibaca.\r\n\r\n");
    QTest::newRow("operator table gone") << "DROP TABLE MASTERUSER" << QStringList{} << lain;
    QTest::newRow("settings table gone") << "DROP TABLE PENGATURAN" << QStringList{"pasien"} << lain;
    QTest::newRow("file held by another desk")
        << "" << QStringList{} << core::DatabaseError(core::DatabaseError::Busy, {}).message();
}

void TestUtama::unreadableAtLoadIsToldOnce()
{
    QFETCH(QString, rusak);
    QFETCH(QStringList, tombol);
    QFETCH(QString, awal);
    testing::BerkasDitahan lain;
    ShellFixture f;
    f.tambahOperatorMentah(QStringLiteral("ani"), QString(), {"Pasien"});
    f.sql(QStringLiteral("INSERT INTO PENGATURAN (Jenis, Nilai1) VALUES ('AutoKode', 'MANUAL')"));
    core::NamaUser = QStringLiteral("ani");
    core::ModeAutoKode = QString();
    if (rusak.isEmpty())
        lain.tahan(f.db);
    else
        f.sql(rusak);
    lain.aksiBaru();
    shell::FrmUtama* u = shell::FrmUtama::tampilkan();
    QCOMPARE(lain.tungguHabis(), quint64(rusak.isEmpty() ? 1 : 0));
    testing::prosesAcara(); // a held file is told after the keys typed during the wait
    lain.lepas();
    QCOMPARE(kunciTombol(u), tombol);
    QCOMPARE(core::ModeAutoKode, QString());
    QCOMPARE(f.platform.messages.shown.size(), size_t(1));
    QCOMPARE(f.platform.messages.shown.front().title, QStringLiteral("Data Tidak Dapat Dibaca"));
    QVERIFY2(f.platform.messages.lastText().startsWith(awal), qPrintable(f.platform.messages.lastText()));
}

void TestUtama::secondLayout_data()
{
    QTest::addColumn<QString>("edisi");
    QTest::addColumn<QStringList>("tombol");
    const QStringList awal{"barang"};
    const QStringList akhir{"staff", "sewa", "kembali", "datasewa", "katalog", "presensi", "kas",
                            "laporan", "backoffice", "password", "pengaturan", "about"};
    QTest::newRow("kavesta") << "kavesta" << awal + QStringList{"siswa", "guru"} + akhir;
    QTest::newRow("brunelka mixed case") << "BrunElka" << awal + QStringList{"mahasiswa", "dosen"} + akhir;
    QTest::newRow("empty edition") << "" << awal + QStringList{"anggota"} + akhir;
}

void TestUtama::secondLayout()
{
    QFETCH(QString, edisi);
    QFETCH(QStringList, tombol);
    ShellFixture f;
    core::identitas.JenisTampilan = QStringLiteral("LontarVO");
    core::identitas.JenisEdisi = edisi;
    shell::FrmUtama* u = shell::FrmUtama::tampilkan();
    QCOMPARE(judulTab(u), (QStringList{"MASTER", "TRANSAKSI", "BACKOFFICE", "About"}));
    QCOMPARE(kunciTombol(u), tombol);
    QVERIFY(u->pita()->model().buttons.last().caption.startsWith(QLatin1String("LONTARVO\r\n")));
    // " KATALOG " twice: one window, in front.
    QWidget* k1 = shell::bukaModul(QStringLiteral("katalog"));
    shell::tampilkanMuka();
    QWidget* k2 = shell::bukaModul(QStringLiteral("katalog"));
    QVERIFY(k1 && k1 == k2);
    QCOMPARE(aktif(u)->widget(), k1);
    // The about button opens nothing and leaves the window enabled.
    QVERIFY(!shell::bukaModul(QStringLiteral("about")));
    QVERIFY(shell::utamaMenerimaMasukan());
}

void TestUtama::secondLayoutOperatorSeesOnlyKnownColumns()
{
    ShellFixture f;
    f.tambahOperatorMentah(QStringLiteral("ani"), QString(), {"Kas", "psw", "Pengaturan", "Pasien"});
    core::NamaUser = QStringLiteral("ani");
    core::identitas.JenisTampilan = QStringLiteral("lontarvo");
    shell::FrmUtama* u = shell::FrmUtama::tampilkan();
    QCOMPARE(kunciTombol(u), (QStringList{"kas", "password", "pengaturan", "about"}));
}

void TestUtama::lookupModeReadWithRibbon_data()
{
    QTest::addColumn<bool>("withRow");
    QTest::addColumn<QVariant>("nilai1");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("expected");
    QTest::newRow("manual") << true << QVariant(QStringLiteral("MANUAL")) << "" << "MANUAL";
    QTest::newRow("trimmed") << true << QVariant(QStringLiteral(" MANUAL ")) << "" << "MANUAL";
    QTest::newRow("small letters kept as read") << true << QVariant(QStringLiteral("manual")) << "" << "manual";
    QTest::newRow("auto") << true << QVariant(QStringLiteral("AUTO")) << "MANUAL" << "AUTO";
    QTest::newRow("empty value") << true << QVariant(QString()) << "MANUAL" << "";
    QTest::newRow("null value keeps mode") << true << QVariant() << "MANUAL" << "MANUAL";
    QTest::newRow("no row keeps mode") << false << QVariant() << "MANUAL" << "MANUAL";
    QTest::newRow("no row, first call") << false << QVariant() << "" << "";
}

void TestUtama::lookupModeReadWithRibbon()
{
    QFETCH(bool, withRow);
    QFETCH(QVariant, nilai1);
    QFETCH(QString, before);
    QFETCH(QString, expected);
    ShellFixture f;
    if (withRow)
        f.sql(QStringLiteral("INSERT INTO PENGATURAN (Jenis, Nilai1) VALUES ('AutoKode', ?)"), {nilai1});
    // Another kind's value is never taken for the mode.
    f.sql(QStringLiteral("INSERT INTO PENGATURAN (Jenis, Nilai1) VALUES ('Header', 'MANUAL')"));
    core::ModeAutoKode = before;
    shell::FrmUtama::tampilkan();
    QCOMPARE(core::ModeAutoKode, expected);
}

void TestUtama::lookupModeWithoutConnection()
{
    ShellFixture f;
    core::gantiKoneksi(nullptr);
    core::ModeAutoKode = QStringLiteral("MANUAL");
    shell::inti::bacaAutoKode(nullptr);
    QCOMPARE(core::ModeAutoKode, QStringLiteral("MANUAL"));
    // The mode that could not be read is told.
    QCOMPARE(f.platform.messages.shown.size(), size_t(1));
    QCOMPARE(f.platform.messages.shown.front().title, QStringLiteral("Data Tidak Dapat Dibaca"));
}

void TestUtama::moduleOpensOnceAndComesForward()
{
    ShellFixture f;
    shell::FrmUtama* u = shell::FrmUtama::tampilkan();
    QSignalSpy klik(u->pita(), &controls::PitaMenu::ButtonClick);
    emit u->pita()->ButtonClick(QStringLiteral("pasien"), QStringLiteral("   PASIEN   "));
    QWidget* pasien = shell::modulTerbuka(QStringLiteral("pasien"));
    QVERIFY(pasien);
    QCOMPARE(aktif(u)->widget(), pasien);
    // A module window opens maximised without title-bar buttons.
    QVERIFY(aktif(u)->isMaximized());
    QVERIFY(aktif(u)->windowFlags().testFlag(Qt::FramelessWindowHint));

    shell::bukaModul(QStringLiteral("diagnosis"));
    QCOMPARE(aktif(u)->widget(), shell::modulTerbuka(QStringLiteral("diagnosis")));
    const int jumlah = u->mdi()->subWindowList().size();
    emit u->pita()->ButtonClick(QStringLiteral("pasien"), QString());
    QCOMPARE(shell::modulTerbuka(QStringLiteral("pasien")), pasien);
    QCOMPARE(aktif(u)->widget(), pasien);
    QCOMPARE(u->mdi()->subWindowList().size(), jumlah);
}

void TestUtama::closedModuleIsGone()
{
    ShellFixture f;
    shell::FrmUtama* u = shell::FrmUtama::tampilkan();
    QPointer<QWidget> w = shell::bukaModul(QStringLiteral("tindakan"));
    QVERIFY(w);
    // "Keluar" of the placeholder.
    auto* keluar = w->findChild<controls::TombolKilau*>();
    QVERIFY(keluar);
    emit keluar->Click();
    QVERIFY(!shell::modulTerbuka(QStringLiteral("tindakan")));
    QCOMPARE(aktif(u)->widget(), static_cast<QWidget*>(u->muka()));
    testing::prosesAcara();
    QVERIFY(w.isNull());
    QWidget* baru = shell::bukaModul(QStringLiteral("tindakan"));
    QVERIFY(baru && baru != w);
}

void TestUtama::registeredWindowReplacesPlaceholder()
{
    ShellFixture f;
    int dibuat = 0;
    shell::daftarkanModul(QStringLiteral("rm"), [&dibuat] {
        ++dibuat;
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("AaRMUji"));
        return w;
    });
    shell::FrmUtama::tampilkan();
    QWidget* w = shell::bukaModul(QStringLiteral("rm"));
    QCOMPARE(w->objectName(), QStringLiteral("AaRMUji"));
    shell::bukaModul(QStringLiteral("rm"));
    QCOMPARE(dibuat, 1);
    shell::daftarkanModul(QStringLiteral("rm"), {});
}

void TestUtama::windowThatCannotBeBuiltIsTold_data()
{
    QTest::addColumn<int>("jenis"); // DatabaseError::Kind; -1: not a database failure
    QTest::addColumn<QString>("awal");
    QTest::newRow("busy file") << int(core::DatabaseError::Busy)
                               << QStringLiteral("Database sedang dipakai komputer lain");
    QTest::newRow("damaged file") << int(core::DatabaseError::Damaged)
                                  << QStringLiteral("Data tidak dapat dibaca; berkas database mungkin rusak.");
    QTest::newRow("another failure") << -1 << QStringLiteral("Data tidak dapat dibaca.");
}

// A module window whose building fails opens nothing, and the click says why instead of
// doing nothing; the next click tries again.
void TestUtama::windowThatCannotBeBuiltIsTold()
{
    QFETCH(int, jenis);
    QFETCH(QString, awal);
    ShellFixture f;
    bool gagal = true;
    shell::daftarkanModul(QStringLiteral("rm"), [&]() -> QWidget* {
        if (gagal) {
            if (jenis < 0)
                throw std::runtime_error("tidak ada memori");
            throw core::DatabaseError(core::DatabaseError::Kind(jenis), QStringLiteral("engine text"));
        }
        return new QWidget;
    });
    const auto lepas = qScopeGuard([] { shell::daftarkanModul(QStringLiteral("rm"), {}); });
    shell::FrmUtama::tampilkan();
    platform::beginAction();
    QVERIFY(!shell::bukaModul(QStringLiteral("rm")));
    QVERIFY(!shell::modulTerbuka(QStringLiteral("rm")));
    testing::prosesAcara(); // a held file is told after the keys typed during the wait
    QCOMPARE(f.platform.messages.shown.size(), size_t(1));
    QVERIFY2(f.platform.messages.shown.back().text.startsWith(awal),
             qPrintable(f.platform.messages.shown.back().text));
    QVERIFY(!f.platform.messages.shown.back().text.contains(QLatin1String("engine text")));
    QVERIFY(!f.platform.eventLog.entries.empty());

    gagal = false;
    platform::beginAction();
    QVERIFY(shell::bukaModul(QStringLiteral("rm")));
    QCOMPARE(f.platform.messages.shown.size(), size_t(1));
}

void TestUtama::keysThatOpenNothing_data()
{
    QTest::addColumn<QString>("kunci");
    QTest::newRow("other letter case") << "Pasien";
    QTest::newRow("caption instead of key") << "   PASIEN   ";
    QTest::newRow("unknown") << "xyz";
    QTest::newRow("empty") << "";
    QTest::newRow("second layout button without window") << "barang";
}

void TestUtama::keysThatOpenNothing()
{
    QFETCH(QString, kunci);
    ShellFixture f;
    shell::FrmUtama* u = shell::FrmUtama::tampilkan();
    const int jumlah = u->mdi()->subWindowList().size();
    QVERIFY(!shell::bukaModul(kunci));
    QCOMPARE(u->mdi()->subWindowList().size(), jumlah);
}

void TestUtama::moduleWindowTakesRibbonLook()
{
    ShellFixture f;
    shell::FrmUtama* u = shell::FrmUtama::tampilkan();
    QWidget* w = shell::bukaModul(QStringLiteral("laporantransaksi"));
    QCOMPARE(w->palette().color(QPalette::Window), QColor(142, 176, 218));
    QCOMPARE(u->warnaPita(), QColor(142, 176, 218));
    if (!u->latarPita().isNull())
        QVERIFY(!shell::gambarLatar(w).isNull());
    // Dialog kinds take the palette.
    QWidget input;
    shell::TerapkanTemaForm(&input, shell::JenisTema::Input);
    QCOMPARE(input.palette().color(QPalette::Window), QColor(200, 226, 255));
    QCOMPARE(shell::AaaaTheme::warna(core::Palet::Laporan), QColor(216, 229, 248));
}

void TestUtama::dialogHoldsMainWindowWithoutGreying()
{
    ShellFixture f;
    shell::FrmUtama* u = shell::FrmUtama::tampilkan();
    QVERIFY(QTest::qWaitForWindowExposed(u));
    // The ribbon's "  MASTER   " tab in front, by a click on its "PASIEN".
    QVERIFY(testing::clickRibbonButton(QStringLiteral("pasien")));
    QWidget* w = shell::modulTerbuka(QStringLiteral("pasien"));
    QVERIFY(w);
    auto* kotak = new QLineEdit(w);
    kotak->show();
    kotak->setFocus();

    QPointer<QWidget> d = new QWidget;
    auto* isian = new QLineEdit(d);
    shell::TampilkanDialog(d, kotak);
    QVERIFY(d->isVisible());
    QCOMPARE(d->parentWidget(), static_cast<QWidget*>(u));
    QVERIFY(d->isWindow());
    QCOMPARE(d->windowModality(), Qt::WindowModal);
    QVERIFY(!shell::utamaMenerimaMasukan());
    // The window behind keeps its look: nothing in it is disabled, so nothing is drawn in
    // the disabled colours.
    QStringList mati;
    for (QWidget* c : u->findChildren<QWidget*>())
        if (c->window() == u && !c->isEnabled())
            mati << QString::fromLatin1(c->metaObject()->className()) + QLatin1Char(' ') + c->objectName();
    QCOMPARE(mati, QStringList{});
    // Yet it takes no input: a click on a ribbon button, as the desktop delivers it, opens
    // nothing, and keys go nowhere.
    QVERIFY(testing::clickRibbonButton(QStringLiteral("diagnosis")));
    QVERIFY(!shell::modulTerbuka(QStringLiteral("diagnosis")));
    for (char c : {'a', 'b', 'c'})
        QTest::keyClick(u->windowHandle(), c);
    QCOMPARE(kotak->text(), QString());
    // The dialog itself takes input.
    QVERIFY(isian->isEnabled());

    d->close();
    QVERIFY(shell::utamaMenerimaMasukan());
    QCOMPARE(aktif(u)->widget(), w);
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(kotak));
    testing::prosesAcara();
    QVERIFY(d.isNull());
    QVERIFY(testing::clickRibbonButton(QStringLiteral("diagnosis")));
    QVERIFY(shell::modulTerbuka(QStringLiteral("diagnosis")));
}

void TestUtama::nestedDialogsHoldUntilLastCloses()
{
    ShellFixture f;
    shell::FrmUtama::tampilkan();
    QPointer<QWidget> a = new QWidget;
    QPointer<QWidget> b = new QWidget;
    shell::TampilkanDialog(a);
    shell::TampilkanDialog(b);
    b->close();
    QVERIFY(!shell::utamaMenerimaMasukan());
    // A dialog deleted without closing also lets go.
    delete a.data();
    QVERIFY(shell::utamaMenerimaMasukan());
}

void TestUtama::pictureWindowStaysUsableBesideADialog()
{
    ShellFixture f;
    shell::FrmUtama* u = shell::FrmUtama::tampilkan();
    QVERIFY(QTest::qWaitForWindowExposed(u));
    QPointer<QWidget> d = new QWidget;
    d->resize(200, 100);
    shell::TampilkanDialog(d);
    // A window of the main window shown beside the dialog, as the picture viewers are.
    auto* gambar = new QWidget(u, Qt::Tool);
    gambar->setAttribute(Qt::WA_DeleteOnClose);
    auto* tombol = new QPushButton(QStringLiteral("Close"), gambar);
    gambar->resize(200, 100);
    connect(tombol, &QPushButton::clicked, gambar, &QWidget::close);
    QPointer<QWidget> g = gambar;
    shell::tampilkanBebas(gambar);
    QVERIFY(QTest::qWaitForWindowExposed(gambar));
    QCOMPARE(g->parentWidget(), static_cast<QWidget*>(u)); // it goes with the main window
    // It takes the operator's click while the dialog still holds the main window.
    QTest::mouseClick(gambar->windowHandle(), Qt::LeftButton, {}, tombol->geometry().center());
    QTRY_VERIFY(!g || !g->isVisible());
    QVERIFY(d->isVisible());
    QVERIFY(!shell::utamaMenerimaMasukan());
    d->close();
    QVERIFY(shell::utamaMenerimaMasukan());
}

void TestUtama::minimisedDialogComesBackWithMainWindow()
{
    ShellFixture f;
    shell::FrmUtama* u = shell::FrmUtama::tampilkan();
    QVERIFY(QTest::qWaitForWindowExposed(u));
    QPointer<QWidget> d = new QWidget;
    d->resize(200, 100);
    shell::TampilkanDialog(d);
    const auto kecil = [](const QWidget* w) { return w->windowState().testFlag(Qt::WindowMinimized); };

    // Minimised alone, the dialog comes back at once: the main window it holds stays on screen.
    d->setWindowState(Qt::WindowMinimized);
    QTRY_VERIFY(!kecil(d));
    QVERIFY(d->isVisible());

    // Minimised together with the main window, it comes back when the main window does.
    u->setWindowState(Qt::WindowMinimized);
    d->setWindowState(Qt::WindowMinimized);
    QTest::qWait(500);
    QVERIFY(kecil(d));
    u->setWindowState(Qt::WindowMaximized);
    QTRY_VERIFY(!kecil(d));
    QVERIFY(d->isVisible());
    QVERIFY(!shell::utamaMenerimaMasukan());
    d->close();
    QVERIFY(shell::utamaMenerimaMasukan());
}

void TestUtama::closeIsHeldForExitDialog()
{
    ShellFixture f;
    shell::FrmUtama* u = shell::FrmUtama::tampilkan();
    QVERIFY(!u->close());
    QVERIFY(shell::FrmUtama::instance());
    shell::FrmUKeluar* k = u->dialogKeluar();
    QVERIFY(k && k->isVisible());
    QCOMPARE(k->Label1()->text(), QStringLiteral("Keluar dari program ini ?"));
    QCOMPARE(k->palette().color(QPalette::Window), QColor(200, 226, 255));
    QVERIFY(!shell::utamaMenerimaMasukan());
    // A second close while the dialog is open does not ask twice.
    QVERIFY(!u->close());
    QCOMPARE(u->jumlahDialog(), 1);
    QCOMPARE(u->dialogKeluar(), k);
}

void TestUtama::exitDialogNo_data()
{
    QTest::addColumn<bool>("kotakTutup");
    QTest::newRow("Tidak") << false;
    QTest::newRow("close box") << true;
}

void TestUtama::exitDialogNo()
{
    QFETCH(bool, kotakTutup);
    ShellFixture f;
    shell::FrmUtama* u = shell::FrmUtama::tampilkan();
    shell::bukaModul(QStringLiteral("pasien"));
    u->close();
    QPointer<shell::FrmUKeluar> k = u->dialogKeluar();
    if (kotakTutup)
        k->close();
    else
        emit k->CmDTidak()->Click();
    testing::prosesAcara();
    QVERIFY(k.isNull());
    QVERIFY(shell::utamaMenerimaMasukan());
    QCOMPARE(aktif(u)->widget(), static_cast<QWidget*>(u->muka()));
    QCOMPARE(f.platform.launcher.started.size(), 0);
    QCOMPARE(f.platform.process.ends, 0);
    QVERIFY(core::Koneksi().isOpen());
}

void TestUtama::exitDialogYesStartsProgramsAndEnds()
{
    ShellFixture f;
    shell::FrmUtama* u = shell::FrmUtama::tampilkan();
    u->close();
    const QString folder = f.platform.folder.path();
    const QString d = QDir(folder).filePath(QStringLiteral("VadoVezezeD.exe"));
    // The first one is missing: the others still start.
    f.platform.launcher.failing << d;
    emit u->dialogKeluar()->CmdYa()->Click();
    QCOMPARE(f.platform.launcher.started,
             (QStringList{d, QDir(folder).filePath(QStringLiteral("VadoVezezeE.exe")),
                          QDir(folder).filePath(QStringLiteral("VadoVezezeF.exe"))}));
    for (const QString& p : f.platform.launcher.started)
        QVERIFY(QDir::isAbsolutePath(p));
    QCOMPARE(f.platform.process.ends, 1);
    QVERIFY(!core::Koneksi().isOpen());
    QVERIFY(f.platform.messages.shown.empty());
}

namespace {

// A close request as the window system brings it: the title bar's close box, or the window
// manager's Alt+F4 (neither key nor click reaches the program).
void mintaTutup(QWidget* w)
{
    QCloseEvent permintaan;
    QSpontaneKeyEvent::setSpontaneous(&permintaan);
    qApp->notify(w->windowHandle(), &permintaan);
}

} // namespace

void TestUtama::exitDialogKeys_data()
{
    // How the close came (the window manager's Alt+F4, of which the program sees the Alt; the
    // close box after a click in the window; the close box after Tab and Esc answered the exit
    // dialog the close box had opened; the close box after Alt+Tab to another program and a
    // click on the title bar back, of which the program sees only the Alt going down and the
    // focus going and coming), the keys then typed in the exit dialog, whether the
    // program ends, and where the focus is when the dialog opens, with or without the
    // keyboard's ring.
    QTest::addColumn<QString>("cara");
    QTest::addColumn<QString>("tombol");
    QTest::addColumn<bool>("berakhir");
    QTest::addColumn<bool>("cincin");
    QTest::newRow("Alt+F4, Esc: Tidak") << "alt+f4" << "esc" << false << true;
    QTest::newRow("Alt+F4, Enter: Ya, the first button") << "alt+f4" << "enter" << true << true;
    QTest::newRow("Alt+F4, Tab, Enter: Tidak") << "alt+f4" << "tab enter" << false << true;
    QTest::newRow("Alt+F4, Tab, Esc: Tidak") << "alt+f4" << "tab esc" << false << true;
    QTest::newRow("click, Esc: Tidak") << "klik" << "esc" << false << false;
    QTest::newRow("click, Enter: Ya") << "klik" << "enter" << true << false;
    QTest::newRow("Tab, Esc in the dialog, the close box, Esc: Tidak") << "esc" << "esc" << false << false;
    QTest::newRow("Tab, Esc in the dialog, the close box, Enter: Ya") << "esc" << "enter" << true << false;
    QTest::newRow("Alt+Tab away and back, the close box, Esc: Tidak") << "alt+tab" << "esc" << false << false;
}

void TestUtama::exitDialogKeys()
{
    QFETCH(QString, cara);
    QFETCH(QString, tombol);
    QFETCH(bool, berakhir);
    QFETCH(bool, cincin);
    ShellFixture f;
    shell::FrmUtama* u = shell::FrmUtama::tampilkan();
    QVERIFY(QTest::qWaitForWindowActive(u));
    if (cara == QLatin1String("alt+f4")) {
        // The Alt reaches the program; the window manager takes the F4 and asks for the close.
        QTest::keyPress(u->windowHandle(), Qt::Key_Alt, Qt::AltModifier);
        mintaTutup(u);
        QTest::keyRelease(u->windowHandle(), Qt::Key_Alt);
    } else if (cara == QLatin1String("alt+tab")) {
        QTest::keyPress(u->windowHandle(), Qt::Key_Alt, Qt::AltModifier);
        for (const Qt::ApplicationState keadaan : {Qt::ApplicationInactive, Qt::ApplicationActive}) {
            QApplicationStateChangeEvent pindah(keadaan);
            QSpontaneKeyEvent::setSpontaneous(&pindah);
            qApp->notify(qApp, &pindah);
        }
        mintaTutup(u);
    } else {
        QTest::mouseClick(u->windowHandle(), Qt::LeftButton, {}, QPoint(u->width() / 2, u->height() / 2));
        mintaTutup(u);
        if (cara == QLatin1String("esc")) {
            QPointer<shell::FrmUKeluar> pertama = u->dialogKeluar();
            QVERIFY(pertama);
            QVERIFY(QTest::qWaitForWindowActive(pertama));
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(pertama->CmdYa()));
            QTest::keyClick(pertama->windowHandle(), Qt::Key_Tab);
            QVERIFY(pertama->CmDTidak()->FocusMarkShown());
            QTest::keyClick(pertama->windowHandle(), Qt::Key_Escape);
            QTRY_VERIFY(pertama.isNull());
            QVERIFY(QTest::qWaitForWindowActive(u));
            mintaTutup(u);
        }
    }
    QPointer<shell::FrmUKeluar> k = u->dialogKeluar();
    QVERIFY(k);
    QVERIFY(QTest::qWaitForWindowActive(k));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(k->CmdYa()));
    QCOMPARE(k->CmdYa()->FocusMarkShown(), cincin);
    for (const QString& t : tombol.split(QLatin1Char(' '))) {
        QVERIFY(k);
        if (t == QLatin1String("tab")) {
            QTest::keyClick(k->windowHandle(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(k->CmDTidak()));
            QVERIFY(k->CmDTidak()->FocusMarkShown());
            QVERIFY(!k->CmdYa()->FocusMarkShown());
        } else {
            QTest::keyClick(k->windowHandle(), t == QLatin1String("esc") ? Qt::Key_Escape : Qt::Key_Return);
        }
    }
    testing::prosesAcara();
    QCOMPARE(f.platform.process.ends, berakhir ? 1 : 0);
    QCOMPARE(f.platform.launcher.started.size(), berakhir ? 3 : 0);
    if (!berakhir) {
        QVERIFY(k.isNull());
        QVERIFY(shell::utamaMenerimaMasukan());
        QCOMPARE(aktif(u)->widget(), static_cast<QWidget*>(u->muka()));
        QVERIFY(core::Koneksi().isOpen());
    }
}

void TestUtama::clickOnHeldWindowGivesDialogTheKeyboard_data()
{
    QTest::addColumn<bool>("keluar"); // the exit dialog, else a dialog with a field
    QTest::newRow("dialog") << false;
    QTest::newRow("exit dialog") << true;
}

void TestUtama::clickOnHeldWindowGivesDialogTheKeyboard()
{
    QFETCH(bool, keluar);
    ShellFixture f;
    shell::FrmUtama* u = shell::FrmUtama::tampilkan();
    QVERIFY(QTest::qWaitForWindowActive(u));
    QPointer<QWidget> d;
    QLineEdit* isian = nullptr;
    if (keluar) {
        u->close();
        d = u->dialogKeluar();
    } else {
        d = new QWidget;
        d->resize(200, 100);
        isian = new QLineEdit(d);
        shell::TampilkanDialog(d);
    }
    QVERIFY(QTest::qWaitForWindowActive(d));
    // A click into the main window: the window manager makes it the active window, and Qt
    // holds the click itself. The dialog takes the keyboard back.
    QTest::mouseClick(u->windowHandle(), Qt::LeftButton, {}, QPoint(u->width() / 2, u->height() / 2));
    u->windowHandle()->requestActivate();
    QTRY_COMPARE(QGuiApplication::focusWindow(), d->windowHandle());
    QVERIFY(d->isActiveWindow());
    QVERIFY(!shell::utamaMenerimaMasukan());
    // What is typed next reaches it.
    QWindow* fokus = QGuiApplication::focusWindow();
    QCOMPARE(fokus, d->windowHandle());
    if (keluar) {
        QTest::keyClick(fokus, Qt::Key_Escape);
        testing::prosesAcara();
        QVERIFY(d.isNull());
        QCOMPARE(f.platform.process.ends, 0);
    } else {
        for (char c : {'a', 'b', 'c'})
            QTest::keyClick(fokus, c);
        QCOMPARE(isian->text(), QStringLiteral("abc"));
    }
}

void TestUtama::closeGoesAheadWhenNotHeld()
{
    ShellFixture f;
    QPointer<shell::FrmUtama> u = shell::FrmUtama::tampilkan();
    QPointer<QWidget> w = shell::bukaModul(QStringLiteral("pasien"));
    core::TahanTutup = 0;
    shell::FrmUtama::unload();
    testing::prosesAcara();
    QVERIFY(u.isNull());
    QVERIFY(w.isNull());
    QVERIFY(f.platform.messages.shown.empty());
    // A later load builds a new ribbon.
    shell::FrmUtama* baru = shell::FrmUtama::tampilkan();
    QCOMPARE(kunciTombol(baru), kSemuaKlinis);
}

void TestUtama::homeScreenBuiltInPicture()
{
    ShellFixture f;
    shell::FrmUtama* u = shell::FrmUtama::tampilkan();
    shell::FrmMuka* m = u->muka();
    QVERIFY(!m->Image1()->isVisibleTo(m));
    QVERIFY(m->ImgKavesta()->isVisibleTo(m));
    QCOMPARE(m->ImgKavesta()->pixmap().toImage(), shell::FrmMuka::gambarBawaan().toImage());
    m->resize(700, 500);
    QCOMPARE(m->ImgKavesta()->geometry(), QRect(0, 0, 700, 500));
    QVERIFY(m->ImgKavesta()->hasScaledContents());
}

void TestUtama::homeScreenWallpaperAndDamagedReplacement()
{
    ShellFixture f;
    QImage gambar(40, 30, QImage::Format_RGB32);
    gambar.fill(QColor(10, 200, 30));
    const QString path = f.platform.folder.file(QStringLiteral("wallpaper.jpg"));
    QVERIFY(gambar.save(path, "JPG"));
    core::identitas.JenisEdisi = QStringLiteral("Lovi");
    shell::FrmUtama* u = shell::FrmUtama::tampilkan();
    shell::FrmMuka* m = u->muka();
    QVERIFY(m->ImgLovi()->isVisibleTo(m));
    QVERIFY(!m->ImgKavesta()->isVisibleTo(m));
    QCOMPARE(m->ImgLovi()->pixmap().size(), QSize(40, 30));
    // The picture was read into memory: a damaged file later leaves it on screen.
    QFile rusak(path);
    QVERIFY(rusak.open(QIODevice::WriteOnly | QIODevice::Truncate));
    rusak.write("bukan gambar");
    rusak.close();
    m->AturBackground();
    QCOMPARE(m->ImgLovi()->pixmap().size(), QSize(40, 30));
}

void TestUtama::homeScreenClock()
{
    ShellFixture f;
    f.platform.clock.current = QDateTime(QDate(2026, 12, 14), QTime(13, 5, 0));
    shell::FrmUtama* u = shell::FrmUtama::tampilkan();
    shell::FrmMuka* m = u->muka();
    QVERIFY(!m->LblLihatSekarang()->isVisibleTo(m));
    QCOMPARE(m->TimerJam()->interval(), 500);
    QVERIFY(m->TimerJam()->isActive());
    m->AturPenampilanJam();
    QVERIFY(m->LblLihatSekarang()->isVisibleTo(m));
    QCOMPARE(m->LblLihatSekarang()->text(), QStringLiteral("Senin  14-12-2026  13:05"));
    m->resize(800, 600);
    const QRect r = m->LblLihatSekarang()->geometry();
    QCOMPARE(r.right() + 1, 800);
    QCOMPARE(r.top(), 16);
}

void TestUtama::homeScreenClockReadableOnBuiltInPicture_data()
{
    QTest::addColumn<QSize>("ukuran");
    QTest::newRow("1366 x 768 desktop") << QSize(1366, 630);
    QTest::newRow("800 x 600 desktop") << QSize(800, 460);
    QTest::newRow("wide and low") << QSize(1600, 300);
    QTest::newRow("narrow and tall") << QSize(640, 900);
}

void TestUtama::homeScreenClockReadableOnBuiltInPicture()
{
    // Without wallpaper.jpg the built-in picture is behind the white clock: every pixel
    // under the clock keeps a contrast of at least 4.5 to white.
    QFETCH(QSize, ukuran);
    ShellFixture f;
    shell::FrmUtama* u = shell::FrmUtama::tampilkan();
    shell::FrmMuka* m = u->muka();
    m->AturPenampilanJam();
    m->resize(ukuran);
    const QRect jam = m->LblLihatSekarang()->geometry();
    m->LblLihatSekarang()->hide();
    const QImage latar = m->grab().toImage();
    auto linear = [](int c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    double terang = 0;
    for (int y = jam.top(); y <= jam.bottom(); ++y)
        for (int x = jam.left(); x <= jam.right(); ++x) {
            const QColor c = latar.pixelColor(x, y);
            terang = std::max(terang, 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue()));
        }
    const double kontras = 1.05 / (terang + 0.05);
    QVERIFY2(kontras >= 4.5, qPrintable(QString::number(kontras)));
}

void TestUtama::homeScreenCannotBeClosed()
{
    ShellFixture f;
    shell::FrmUtama* u = shell::FrmUtama::tampilkan();
    QPointer<shell::FrmMuka> m = u->muka();
    shell::tutupModul(m);
    m->close();
    testing::prosesAcara();
    QVERIFY(!m.isNull());
    QCOMPARE(aktif(u)->widget(), static_cast<QWidget*>(m.data()));
}

void TestUtama::activationSetsCaptionAndUnloadsSignIn()
{
    ShellFixture f;
    core::identitas.JudulProgram = QStringLiteral("Judul Uji");
    shell::FrmUtama* u = shell::FrmUtama::tampilkan();
    if (!u->isActiveWindow()) {
        QCOMPARE(u->windowTitle(), QStringLiteral("-"));
        u->activateWindow();
        if (!QTest::qWaitForWindowActive(u))
            QSKIP("The platform does not activate windows");
    }
    QCOMPARE(u->windowTitle(), QStringLiteral("Judul Uji"));
    QVERIFY(!shell::FrmLogin::instance());
}

QTEST_MAIN(TestUtama)
#include "test_utama.moc"
