// The settings window inside the main window: opening, activation, resizing, "Keluar",
// the database buttons and the wallpaper.

#include "fixture.h"

#include "controls/colors.h"
#include "controls/tombolkilau.h"
#include "core/globals.h"
#include "settings/frmpengaturan.h"
#include "setup/frmlokasidatabase.h"
#include "setup/frmlokasiserver.h"
#include "setup/frmpengaturandbhapus.h"
#include "shell/aaaatheme.h"
#include "shell/dialog.h"
#include "shell/frmmuka.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "support/pipatanpapenulis.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace kliniva;
using testing::SettingsFixture;

namespace {

// The widget in the main window's active MDI subwindow, or null when none is active; tests compare
// it with a form to see which is in front. It dereferences FrmUtama::instance(), so the main
// window must exist.
QWidget* depan()
{
    QMdiSubWindow* s = shell::FrmUtama::instance()->mdi()->activeSubWindow();
    return s ? s->widget() : nullptr;
}

// JPEG bytes of a one-colour w×h picture made in memory. Old and new pictures get different sizes
// (20×10 and 37×23), so the home screen's pixmap size alone shows which one it loaded.
QByteArray gambarJpeg(int w, int h, QColor warna)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(warna);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG");
    return b;
}

void tulis(const QString& path, const QByteArray& isi)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(isi);
}

// The whole file, or an empty array when it cannot be opened, so a missing target equals neither
// picture.
QByteArray baca(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The first visible widget of type T, or null. Top-level widgets are searched first, then every
// widget, so a form shown as a child of another window is found too. Hidden instances are skipped,
// so a leftover hidden form does not count as open.
template <typename T>
T* jendelaAtas()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && !t->isHidden())
            return t;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* t = qobject_cast<T*>(w); t && !t->isHidden())
            return t;
    return nullptr;
}

} // namespace

class TestPengaturan : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test function and each data row, clearing what that run's SettingsFixture
    // left behind.
    void cleanup() { SettingsFixture::bersihkan(); }

    void opensOnceFromRibbon();
    void keluarUnloadsAndReopensAfresh();
    void resizingFollowsWindow();
    void lokasiDatabaseNo();
    void lokasiDatabaseYesClosesMainWindow();
    void lokasiServerOnServerBackEnd();
    void manageDatabase_data();
    void manageDatabase();
    void wallpaper_data();
    void wallpaper();
    void wallpaperCancelled();
};

void TestPengaturan::opensOnceFromRibbon()
{
    SettingsFixture f(true);
    // buka puts the settings window in an MDI subwindow, and opening the module again must return
    // that same widget rather than a second copy.
    QPointer<settings::FrmPengaturan> w = f.buka();
    QVERIFY(w);
    QVERIFY(shell::FrmUtama::instance()->subJendela(w));
    QCOMPARE(shell::bukaModul("pengaturan"), static_cast<QWidget*>(w));
    QTRY_COMPARE(w->TxtLokasiDatabase->text(), core::LokasiDatabase);
    const QColor palet = shell::AaaaTheme::warna(core::Palet::Transaksi);
    // The five group boxes take the theme's Transaksi colour, while the window itself takes the
    // ribbon colour.
    for (QGroupBox* g : {w->Frame1, w->Frame2, w->Frame3, w->Frame4, w->Frame11})
        QCOMPARE(g->palette().color(QPalette::Window), palet);
    QCOMPARE(w->palette().color(QPalette::Window), shell::FrmUtama::instance()->warnaPita());

    // Each activation shows the path anew.
    core::LokasiDatabase = QStringLiteral("C:\\data\\klinik lain.db");
    // Showing the home screen and then reopening the module activates the window again, and it
    // must reread core::LokasiDatabase.
    shell::tampilkanMuka();
    shell::bukaModul("pengaturan");
    QTRY_COMPARE(w->TxtLokasiDatabase->text(), QStringLiteral("C:\\data\\klinik lain.db"));
}

void TestPengaturan::keluarUnloadsAndReopensAfresh()
{
    SettingsFixture f(true);
    f.tambahOperator("Ani", "a");
    QPointer<settings::FrmPengaturan> w = f.buka();
    // The operator list is read when the window loads: one row before Keluar, two after reopening.
    // So Keluar must unload the window, not merely hide it.
    QCOMPARE(w->model()->rowCount(), 1);
    QMetaObject::invokeMethod(w->CmdKeluar, "Click");
    // The QPointer turns null once the window is destroyed. QTRY lets that happen on a later pass
    // of the event loop, after which the home screen must be in front.
    QTRY_VERIFY(!w);
    QVERIFY(!shell::modulTerbuka("pengaturan"));
    QTRY_COMPARE(depan(), static_cast<QWidget*>(shell::FrmUtama::instance()->muka()));
    f.tambahOperator("Budi", "b");
    w = f.buka();
    QCOMPARE(w->model()->rowCount(), 2);
}

void TestPengaturan::resizingFollowsWindow()
{
    SettingsFixture f(true);
    settings::FrmPengaturan* w = f.buka();
    QMdiSubWindow* sub = shell::FrmUtama::instance()->subJendela(w);
    QVERIFY(sub);
    sub->showNormal();
    sub->resize(controls::twipsToPixels(15000), controls::twipsToPixels(9000));
    QTRY_COMPARE(sub->width(), controls::twipsToPixels(15000));
    // lebar and tinggi are read back from the size the subwindow actually got, so the expected
    // positions follow it.
    const int lebar = controls::pixelsToTwips(sub->width());
    const int tinggi = controls::pixelsToTwips(sub->height());
    // Frame2 is 600 twips narrower than the window and LV1 1000; Keluar sits 1600 twips from the
    // right and 1000 from the bottom. At 15000 twips, for example, Frame2 is 14400 twips wide. The
    // 1–2 pixel tolerance absorbs rounding between twips and pixels.
    QVERIFY(qAbs(w->Frame2->width() - controls::twipsToPixels(lebar - 600)) <= 1);
    QVERIFY(qAbs(w->LV1()->width() - controls::twipsToPixels(lebar - 1000)) <= 2);
    QVERIFY(qAbs(w->CmdKeluar->x() - controls::twipsToPixels(lebar - 1600)) <= 1);
    QVERIFY(qAbs(w->CmdKeluar->y() - controls::twipsToPixels(tinggi - 1000)) <= 1);
    const QRect frame1 = w->Frame1->geometry();
    const QRect frame11 = w->Frame11->geometry();
    sub->resize(controls::twipsToPixels(13000), controls::twipsToPixels(8000));
    QTRY_COMPARE(sub->width(), controls::twipsToPixels(13000));
    QCOMPARE(w->Frame1->geometry(), frame1);
    QCOMPARE(w->Frame11->geometry(), frame11);
    // Too narrow for the frame: that adjustment is skipped, the others still apply.
    const int frame2 = w->Frame2->width();
    sub->resize(controls::twipsToPixels(400), controls::twipsToPixels(8000));
    // Only a width under 600 twips is needed, where lebar − 600 would be negative; the exact 400
    // is not required.
    QTRY_VERIFY(sub->width() < controls::twipsToPixels(600));
    QCOMPARE(w->Frame2->width(), frame2);
}

void TestPengaturan::lokasiDatabaseNo()
{
    SettingsFixture f(true);
    settings::FrmPengaturan* w = f.buka();
    // Answer 7 gives No, as the test name says. The box's text with its padding spaces, its style
    // 36 and its title are then checked as shown.
    f.platform.messages.script = {7};
    QMetaObject::invokeMethod(w->CmdLokasiDatabase, "Click");
    const platform::testing::ShownMessage m = f.platform.messages.shown.back();
    QCOMPARE(m.text, QStringLiteral("    Apakah Anda yakin akan menentukan lokasi database ?        "));
    QCOMPARE(m.style, 36);
    QCOMPARE(m.title, QStringLiteral("Konfirmasi"));
    QVERIFY(!setup::FrmLokasiDatabase::instance());
    QVERIFY(shell::FrmUtama::instance());
    QVERIFY(shell::utamaMenerimaMasukan());
}

void TestPengaturan::lokasiDatabaseYesClosesMainWindow()
{
    SettingsFixture f(true);
    QPointer<settings::FrmPengaturan> w = f.buka();
    QMetaObject::invokeMethod(w->CmdLokasiDatabase, "Click"); // Yes is the default
    QVERIFY(setup::FrmLokasiDatabase::instance());
    QCOMPARE(core::TahanTutup, 0);
    // Only after events are processed do the main window and the settings window close, leaving
    // the location dialog visible on its own.
    testing::prosesAcara();
    QTRY_VERIFY(!shell::FrmUtama::instance());
    QTRY_VERIFY(!w);
    QVERIFY(setup::FrmLokasiDatabase::instance()->isVisible());
}

void TestPengaturan::lokasiServerOnServerBackEnd()
{
    SettingsFixture f(true);
    QPointer<settings::FrmPengaturan> w = f.buka();
    // The back-end type is read at the click, and mysql sends it to the server dialog instead. It
    // is set back to access before the checks, so nothing later sees mysql.
    core::identitas.JenisDatabase = QStringLiteral("mysql");
    QMetaObject::invokeMethod(w->CmdLokasiDatabase, "Click");
    core::identitas.JenisDatabase = QStringLiteral("access");
    QVERIFY(setup::frmLokasiServer());
    QVERIFY(!setup::FrmLokasiDatabase::instance());
    QTRY_VERIFY(!shell::FrmUtama::instance());
    setup::tutupFrmLokasiServer();
}

void TestPengaturan::manageDatabase_data()
{
    // Each row scripts the answers to up to two questions. The manage-database form opens only
    // when both are answered Yes (6, 6); an empty script takes the defaults, which leave it
    // closed.
    QTest::addColumn<QList<int>>("jawaban");
    QTest::addColumn<bool>("terbuka");
    QTest::newRow("no at first") << QList<int>{7} << false;
    QTest::newRow("no at second") << QList<int>{6, 7} << false;
    QTest::newRow("defaults") << QList<int>{} << false;
    QTest::newRow("yes twice") << QList<int>{6, 6} << true;
}

void TestPengaturan::manageDatabase()
{
    QFETCH(QList<int>, jawaban);
    QFETCH(bool, terbuka);
    SettingsFixture f(true);
    settings::FrmPengaturan* w = f.buka();
    f.platform.messages.script.assign(jawaban.begin(), jawaban.end());
    QMetaObject::invokeMethod(w->CmdDatabaseHapus, "Click");
    const auto& shown = f.platform.messages.shown;
    QCOMPARE(shown.at(0).text, QStringLiteral("Masuk ke manage database ? Untuk melanjutkan klik Yes !   "));
    QCOMPARE(shown.at(0).style, 308);
    QCOMPARE(shown.at(0).title, QStringLiteral("Peringatan"));
    // The second box appears only after the first is answered Yes; its title is empty.
    if (shown.size() > 1) {
        QCOMPARE(shown.at(1).text,
                 QStringLiteral("Klik YES untuk melanjutkan masuk ke manage database, klik NO untuk membatalkan "));
        QCOMPARE(shown.at(1).style, 260);
        QCOMPARE(shown.at(1).title, QString());
    }
    // While the form is open the main window takes no input. Closing it gives input back and
    // leaves the settings module open.
    QPointer<setup::FrmPengaturanDBHapus> d = jendelaAtas<setup::FrmPengaturanDBHapus>();
    QCOMPARE(bool(d), terbuka);
    QCOMPARE(shell::utamaMenerimaMasukan(), !terbuka);
    if (d) {
        QMetaObject::invokeMethod(d->CmdClose, "Click");
        QTRY_VERIFY(shell::utamaMenerimaMasukan());
        QVERIFY(shell::modulTerbuka("pengaturan"));
    }
}

void TestPengaturan::wallpaper_data()
{
    QTest::addColumn<QString>("pilihan"); // "gambar", "bukan", "hilang", "sendiri", "pipa", "besar"
    QTest::addColumn<bool>("diganti");
    // Only a real JPEG at another place replaces the wallpaper; every other choice leaves the old
    // bytes.
    QTest::newRow("a picture elsewhere") << "gambar" << true;
    QTest::newRow("not a picture") << "bukan" << false;
    QTest::newRow("missing file") << "hilang" << false;
    QTest::newRow("the wallpaper itself") << "sendiri" << false;
    // Choices that must not hold the program: refused at once, the wallpaper stays.
    QTest::newRow("a named pipe nobody writes") << "pipa" << false;
    QTest::newRow("a file over the size limit") << "besar" << false;
}

void TestPengaturan::wallpaper()
{
    QFETCH(QString, pilihan);
    QFETCH(bool, diganti);
    SettingsFixture f(true);
    // The wallpaper is wallpaper.jpg in the platform folder. It starts as a red 20×10 picture, so
    // a refused choice can be told from a taken one.
    const QString target = QDir(f.platform.folder.folder).filePath("wallpaper.jpg");
    const QByteArray lama = gambarJpeg(20, 10, Qt::red);
    tulis(target, lama);
    QTemporaryDir lain;
    const QByteArray baru = gambarJpeg(37, 23, Qt::blue);
    QString sumber;
    std::unique_ptr<testing::PipaTanpaPenulis> pipa;
    if (pilihan == "gambar") {
        sumber = lain.filePath("foto klinik.JPG");
        tulis(sumber, baru);
    } else if (pilihan == "bukan") {
        sumber = lain.filePath("catatan.jpg");
        tulis(sumber, "bukan gambar");
    } else if (pilihan == "hilang") {
        sumber = lain.filePath("tidak ada.jpg");
    } else if (pilihan == "pipa") {
        // A named pipe with no writer can block a reader on open, so menahan() checks afterwards
        // that the click did not wait on it.
        pipa = std::make_unique<testing::PipaTanpaPenulis>(lain.filePath("pipa.jpg"));
        QVERIFY(pipa->ok());
        sumber = pipa->path();
    } else if (pilihan == "besar") {
        // The new picture followed by 100 MB (a sparse file: no disk is used).
        sumber = lain.filePath("besar.jpg");
        tulis(sumber, baru);
        // QFile::resize pads with zero bytes. The file still begins with a valid JPEG, so only its
        // size can get it refused.
        QVERIFY(QFile::resize(sumber, 100LL * 1024 * 1024));
    } else {
        // sendiri: the chosen file is the wallpaper itself, which must stay byte for byte as it
        // was.
        sumber = target;
    }
    QPointer<settings::FrmPengaturan> w = f.buka();
    // Waiting until the settings window is in front gives meaning to the later check that the home
    // screen comes forward.
    QTRY_COMPARE(depan(), static_cast<QWidget*>(w));
    f.platform.files.script = {sumber};
    QMetaObject::invokeMethod(w->CmdWallpaperSoftware, "Click");
    if (pipa)
        QVERIFY2(!pipa->menahan(), "the wallpaper change waited on the pipe");
    QCOMPARE(f.platform.files.requests.size(), size_t(1));
    QCOMPARE(f.platform.files.requests[0].filter, QStringLiteral("File Gambar JPG (*.jpg)|*.jpg"));
    QCOMPARE(baca(target), diganti ? baru : lama);
    // Whatever the choice, the folder ends with wallpaper.jpg alone; no copy or partial file is
    // left beside it.
    QVERIFY(QDir(f.platform.folder.folder).entryList(QDir::Files) == QStringList{"wallpaper.jpg"});
    // The home screen is in front, shows the file, and the settings window stays loaded.
    shell::FrmMuka* muka = shell::FrmUtama::instance()->muka();
    QTRY_COMPARE(depan(), static_cast<QWidget*>(muka));
    QVERIFY(w);
    QCOMPARE(shell::bukaModul("pengaturan"), static_cast<QWidget*>(w));
    QCOMPARE(muka->ImgKavesta()->pixmap().size(), diganti ? QSize(37, 23) : QSize(20, 10));
    QVERIFY(f.platform.messages.shown.empty());
}

void TestPengaturan::wallpaperCancelled()
{
    SettingsFixture f(true);
    const QString target = QDir(f.platform.folder.folder).filePath("wallpaper.jpg");
    const QByteArray lama = gambarJpeg(20, 10, Qt::red);
    tulis(target, lama);
    settings::FrmPengaturan* w = f.buka();
    QTRY_COMPARE(depan(), static_cast<QWidget*>(w));
    // nullopt scripts a cancelled file dialog. The wallpaper is untouched and, unlike a choice,
    // the settings window stays in front.
    f.platform.files.script = {std::nullopt};
    QMetaObject::invokeMethod(w->CmdWallpaperSoftware, "Click");
    QCOMPARE(baca(target), lama);
    QCOMPARE(depan(), static_cast<QWidget*>(w));
}

QTEST_MAIN(TestPengaturan)
#include "test_pengaturan.moc"
