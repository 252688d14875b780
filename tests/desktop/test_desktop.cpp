// The desktop's message boxes and file dialogs as the real back ends of the seams: where
// a box goes, its size on the screen, its text copied, that its answer always arrives, and
// when a file dialog answers.

#include "core/mysql_backend.h"
#include "core/schema.h"
#include "core/startup.h"
#include "desktop/desktop.h"
#include "desktop/jendela.h"
#include "platform/services.h"
#include "support/realdialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>

using namespace kliniva::platform;
using namespace kliniva::testing;

namespace {

// The real boxes over a shown, active main window, and on request a modeless dialog window
// of its own over that, as the program's entry dialogs are.
struct Desktop {
    Desktop()
    {
        main.show();
        static_cast<void>(QTest::qWaitForWindowActive(&main)); // the tests check what follows
    }
    QPointer<QWidget> dialog()
    {
        auto* d = new QWidget(&main, Qt::Dialog);
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->resize(200, 100);
        d->show();
        d->activateWindow();
        static_cast<void>(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }));
        return d;
    }
    RealDialogs real;
    QMainWindow main;
};

// The text of a box as it shows it.
QLabel* teksKotak(const QMessageBox* box)
{
    return box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
}

// Texts taller than any screen: many short lines; one long paragraph; the stop of a start on a
// practice restored from a server that keeps names in lower case, every one of its 26 tables
// in two spellings, as the program words it.
QString teksTinggi(const QString& jenis)
{
    if (jenis == QLatin1String("lines")) {
        QStringList baris;
        for (int i = 1; i <= 200; ++i)
            baris << QStringLiteral("Baris %1 dari pesan yang panjang").arg(i);
        return baris.join(QStringLiteral("\r\n"));
    }
    if (jenis == QLatin1String("paragraph"))
        return QStringLiteral("Data kunjungan pasien tidak dapat disimpan karena database sedang dipakai. ").repeated(150)
            + QStringLiteral("AKHIR");
    const QString nama = QStringLiteral("Kliniva");
    std::vector<kliniva::core::TabelEjaanLain> tabel;
    QStringList terpakai;
    QStringList program;
    for (const kliniva::core::TabelMySQL& t : kliniva::core::tabelMySQL())
        program << t.table;
    for (const QString& t : kliniva::core::catalogueTables())
        if (!program.contains(t, Qt::CaseInsensitive))
            program << t;
    for (const QString& t : program) {
        tabel.push_back({t, {{nama, t, 0}, {nama, t.toLower(), 3}}});
        terpakai << t << t.toLower();
    }
    return kliniva::core::pesanSkemaGagal(kliniva::core::EjaanLain(nama, {}, std::move(tabel), terpakai),
                                          QStringLiteral("kliniva@server:3306/Kliniva"));
}

} // namespace

class TestDesktop : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { pasangDesktop(); }
    void cleanupTestCase() { setDesktopDialogs(nullptr, nullptr); }

    // The real message box keeps text and title byte for byte, shows the buttons of its
    // style, does not block, and reports the button pressed.
    void realMessageBox_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("defaultButton");
        QTest::newRow("0 ok") << 0 << "OK" << int(AnswerOk) << "OK";
        QTest::newRow("48 ok") << 48 << "OK" << int(AnswerOk) << "OK";
        QTest::newRow("64 ok") << 64 << "OK" << int(AnswerOk) << "OK";
        QTest::newRow("36 yes") << 36 << "Yes" << int(AnswerYes) << "Yes";
        QTest::newRow("36 no") << 36 << "No" << int(AnswerNo) << "Yes";
        QTest::newRow("308 yes") << 308 << "Yes" << int(AnswerYes) << "No";
        QTest::newRow("308 no") << 308 << "No" << int(AnswerNo) << "No";
        QTest::newRow("305 ok") << 305 << "OK" << int(AnswerOk) << "Cancel";
        QTest::newRow("305 cancel") << 305 << "Cancel" << int(AnswerCancel) << "Cancel";
        QTest::newRow("33 ok") << 33 << "OK" << int(AnswerOk) << "OK";
    }
    void realMessageBox()
    {
        QFETCH(int, style);
        QFETCH(QString, press);
        QFETCH(int, answer);
        QFETCH(QString, defaultButton);
        RealDialogs real;
        int got = -1;
        const QString text = QStringLiteral("   Tentukan dulu lokasi databasenya    ");
        messages().show(text, style, QString(), [&](int a) { got = a; });
        QCOMPARE(got, -1); // nothing waits inside show()
        QMessageBox* box = waitForBox();
        QVERIFY(box);
        QCOMPARE(box->text(), text);
        // An empty title bar: a blank, since the desktop would put the program's name in an empty one.
        QVERIFY(!box->windowTitle().isEmpty() && box->windowTitle().trimmed().isEmpty());
        QCOMPARE(box->buttons().size(), (style & 0x0F) == 0 ? 1 : 2);
        QVERIFY(box->defaultButton());
        QCOMPARE(box->defaultButton()->text().remove(QLatin1Char('&')), defaultButton);
        QVERIFY(kliniva::testing::press(box, press));
        QCOMPARE(got, answer);
        QVERIFY(openBoxes().isEmpty());
    }

    // A box is at least as wide as its title bar needs for the whole title beside the window
    // icon and the title bar's buttons, whatever the length of its text, and stays within the
    // screen's free area (Qt makes a box of a long word as wide as a small screen); its title
    // bar holds the close box alone.
    void boxHoldsItsTitle_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("short text, long title") << "OK" << "KLINIVA (ORV)";
        QTest::newRow("one word, longer title") << "Gagal" << "Lokasi database tidak bisa diakses";
        QTest::newRow("empty title") << "   Tentukan dulu lokasi databasenya    " << "";
        QTest::newRow("long text") << QString(300, QLatin1Char('x')) << "Gagal";
    }
    void boxHoldsItsTitle()
    {
        QFETCH(QString, text);
        QFETCH(QString, title);
        Desktop desk;
        messages().show(text, StyleExclamation, title, {});
        QMessageBox* box = waitForBox();
        QVERIFY(box);
        QFont bold = QApplication::font("QMdiSubWindowTitleBar");
        bold.setBold(true);
        const QFontMetrics fm(bold);
        // The title in bold, the icon and a close box at least as wide as the bar is high.
        const int needed = fm.horizontalAdvance(box->windowTitle()) + 2 * (fm.height() + 8);
        QVERIFY2(box->width() >= needed, qPrintable(QStringLiteral("%1 < %2").arg(box->width()).arg(needed)));
        // Also after Qt has laid the box out anew (as it does on the desktop once shown).
        QEvent relayout(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(box, &relayout);
        QVERIFY2(box->width() >= needed, qPrintable(QStringLiteral("%1 < %2").arg(box->width()).arg(needed)));
        // The text still has its room: the whole box lays out at that width.
        QVERIFY(box->height() >= box->layout()->totalMinimumSize().height());
        QVERIFY(box->screen()->availableGeometry().contains(box->frameGeometry()));
        const Qt::WindowFlags f = box->windowFlags();
        QVERIFY(f.testFlag(Qt::CustomizeWindowHint) && f.testFlag(Qt::WindowTitleHint));
        QVERIFY(f.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!f.testFlag(Qt::WindowMinimizeButtonHint) && !f.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(box->minimumSize(), box->maximumSize());
        QVERIFY(kliniva::testing::press(box, QStringLiteral("OK")));
    }

    // A text that would make a box taller than the screen scrolls inside it: the box stays
    // within the screen's free area with its buttons, the whole text (no line cut at the side)
    // is reached by Page Down from the button, and the keys answer as in every box.
    void longTextScrollsInsideTheBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("answer");
        QTest::newRow("200 lines, Enter") << teksTinggi(QStringLiteral("lines")) << 1 << int(Qt::Key_Return)
                                          << int(AnswerOk);
        QTest::newRow("a long paragraph, Esc")
            << teksTinggi(QStringLiteral("paragraph")) << 1 << int(Qt::Key_Escape) << int(AnswerCancel);
        QTest::newRow("the stop of a moved practice, Enter")
            << teksTinggi(QStringLiteral("ejaan")) << int(StyleExclamation) << int(Qt::Key_Return) << int(AnswerOk);
        QTest::newRow("200 lines, the letter of No")
            << teksTinggi(QStringLiteral("lines")) << int(StyleQuestionYesNo) << int(Qt::Key_N) << int(AnswerNo);
    }
    void longTextScrollsInsideTheBox()
    {
        QFETCH(QString, text);
        QFETCH(int, style);
        QFETCH(int, key);
        QFETCH(int, answer);
        Desktop desk;
        int got = -1;
        messages().show(text, style, QStringLiteral("Koneksi Gagal"), [&](int a) { got = a; });
        QMessageBox* box = waitForBox();
        QVERIFY(box);
        QTRY_VERIFY(box->isActiveWindow());
        QCOMPARE(box->text(), text);
        const QRect bebas = box->screen()->availableGeometry();
        QVERIFY(bebas.contains(box->frameGeometry()));
        QVERIFY(box->width() >= kliniva::platform::lebarUntukJudul(box));
        for (QAbstractButton* b : box->buttons()) {
            QVERIFY(b->isVisible());
            QVERIFY(box->rect().contains(QRect(b->mapTo(box, QPoint()), b->size())));
        }
        QLabel* label = teksKotak(box);
        QVERIFY(label);
        auto* area = box->findChild<QScrollArea*>();
        QVERIFY(area);
        QCOMPARE(area->widget(), label);
        QCOMPARE(label->text(), text);
        QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
        QVERIFY(label->height() >= label->heightForWidth(label->width()));
        QScrollBar* bar = area->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), 0);
        // The focus stays on the button; Page Down goes on to the text's end.
        QCOMPARE(QApplication::focusWidget(), box->defaultButton());
        for (int i = 0; i < 1000 && bar->value() < bar->maximum(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        QCOMPARE(label->mapTo(area->viewport(), QPoint(0, label->height())).y(), area->viewport()->height());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
        QVERIFY(bar->value() < bar->maximum());
        QCOMPARE(QApplication::focusWidget(), box->defaultButton());
        // A new style, after which Qt lays a box with an icon out anew: the same box (its
        // height from the frame the window manager has told by then).
        const int lebar = box->width();
        QStyle* gaya = QStyleFactory::create(QStringLiteral("Fusion"));
        gaya->setParent(qApp);
        box->setStyle(gaya);
        settle();
        QCOMPARE(box->width(), lebar);
        QVERIFY(bebas.contains(box->frameGeometry()));
        area = box->findChild<QScrollArea*>();
        QVERIFY(area);
        QCOMPARE(label->parentWidget(), area->viewport());
        QVERIFY(label->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QTRY_COMPARE(got, answer);
        QTRY_VERIFY(openBoxes().isEmpty());
    }

    // A box whose text fits is Qt's own box: the same size and place as a QMessageBox of
    // that text shows over the same window, the text in its place.
    void boxThatFitsIsQtsOwn_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("one line") << "   Tentukan dulu lokasi databasenya    ";
        QTest::newRow("two lines") << "Daftar pasien tidak dapat dibaca.\r\nDatabase sedang dipakai komputer lain; coba "
                                      "lagi sebentar lagi.";
        QTest::newRow("a paragraph that wraps")
            << QStringLiteral("Data kunjungan pasien tidak dapat disimpan karena database sedang dipakai. ").repeated(8);
        QStringList baris;
        for (int i = 1; i <= 15; ++i)
            baris << QStringLiteral("Baris %1 dari pesan yang muat di layar").arg(i);
        QTest::newRow("15 lines") << baris.join(QStringLiteral("\r\n"));
    }
    void boxThatFitsIsQtsOwn()
    {
        QFETCH(QString, text);
        Desktop desk;
        messages().show(text, StyleExclamation, QString(), {});
        QMessageBox* box = waitForBox();
        QVERIFY(box);
        QTRY_VERIFY(box->isActiveWindow());
        QVERIFY(!box->findChild<QScrollArea*>());
        QCOMPARE(teksKotak(box)->parentWidget(), box);
        const QRect kotak = box->geometry();
        QVERIFY(kliniva::testing::press(box, QStringLiteral("OK")));

        QMessageBox qt(&desk.main);
        qt.setWindowFlags(kliniva::platform::benderaDialog(Qt::Dialog) | Qt::MSWindowsFixedSizeDialogHint);
        qt.setWindowTitle(kliniva::platform::judulJendela(QString()));
        qt.setText(text);
        qt.setTextFormat(Qt::PlainText);
        qt.setIcon(QMessageBox::Warning);
        qt.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        qt.open();
        QVERIFY(QTest::qWaitForWindowExposed(&qt));
        QCOMPARE(kotak, qt.geometry());
        qt.close();
    }

    // The text of a box is selected with the mouse and copied with Ctrl+C as it reads (its
    // line breaks as written); with nothing selected Ctrl+C copies the whole text. The
    // focus stays on the button: Enter still answers it.
    void boxTextIsCopied_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("copied");
        const QString text = QStringLiteral("Jalankan perintah berikut:\r\n\r\nUSE `Kliniva`;\r\nRENAME TABLE `masteruser` "
                                            "TO `MASTERUSER`;\r\nmasteruser\u00a0(1\u00a0baris)");
        QTest::newRow("dragged over with the mouse") << text << "drag" << text;
        QTest::newRow("a part over a line break") << text << "USE `Kliniva`;\nRENAME TABLE"
                                                  << "USE `Kliniva`;\r\nRENAME TABLE";
        QTest::newRow("nothing selected") << text << "" << text;
        const QString tinggi = teksTinggi(QStringLiteral("ejaan"));
        QTest::newRow("the whole of a text that scrolls") << tinggi << "all" << tinggi;
    }
    void boxTextIsCopied()
    {
        QFETCH(QString, text);
        QFETCH(QString, select);
        QFETCH(QString, copied);
        Desktop desk;
        int got = -1;
        messages().show(text, 1, QString(), [&](int a) { got = a; });
        QMessageBox* box = waitForBox();
        QVERIFY(box);
        QTRY_VERIFY(box->isActiveWindow());
        QLabel* label = teksKotak(box);
        QVERIFY(label);
        QVERIFY(label->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QGuiApplication::clipboard()->setText(QStringLiteral("sebelumnya"));
        if (select == QLatin1String("drag")) {
            QTest::mousePress(label, Qt::LeftButton, {}, QPoint(1, 1));
            QTest::mouseMove(label, QPoint(label->width() / 2, label->height() / 2));
            QTest::mouseMove(label, QPoint(label->width() - 1, label->height() - 1));
            QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(label->width() - 1, label->height() - 1));
            QVERIFY(label->hasSelectedText());
        } else if (select == QLatin1String("all")) {
            label->setSelection(0, int(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).size()));
        } else if (!select.isEmpty()) {
            label->setSelection(int(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).indexOf(select)),
                                int(select.size()));
        }
        QCOMPARE(label->hasSelectedText(), !select.isEmpty());
        QCOMPARE(QApplication::focusWidget(), box->defaultButton());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        QVERIFY(box->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(got, int(AnswerOk));
    }

    // Where a window manager minimises a box anyway, it comes back: at once when its window
    // stays on screen, and with its window when both went.
    void minimisedBoxComesBack()
    {
        Desktop desk;
        QMainWindow& main = desk.main;
        messages().show(QStringLiteral("Data berhasil dihapus    "), StyleInformation, QStringLiteral(" "), {});
        QPointer<QMessageBox> box = waitForBox();
        QVERIFY(box);
        box->setWindowState(Qt::WindowMinimized);
        QTRY_VERIFY(!box->windowState().testFlag(Qt::WindowMinimized));
        QVERIFY(box->isVisible());

        main.setWindowState(Qt::WindowMinimized);
        box->setWindowState(Qt::WindowMinimized);
        QTest::qWait(500);
        QVERIFY(box->windowState().testFlag(Qt::WindowMinimized)); // it went with its window
        main.setWindowState(Qt::WindowNoState);
        QTRY_VERIFY(!box->windowState().testFlag(Qt::WindowMinimized));
        QVERIFY(kliniva::testing::press(box, QStringLiteral("OK")));
    }

    // A box asked for by a dialog that closes at once (a delete dialog after its deletion)
    // shows over the window the dialog served, and its answer still arrives.
    void boxOutlivesTheDialogThatAskedForIt()
    {
        Desktop desk;
        QMainWindow& main = desk.main;
        QPointer<QWidget> dlg = desk.dialog();
        QCOMPARE(QApplication::activeWindow(), dlg.data());
        int got = 0;
        messages().show(QStringLiteral("Data berhasil dihapus    "), StyleInformation, QStringLiteral(" "),
                        [&](int a) { got = a; });
        dlg->close();
        QMessageBox* box = waitForBox();
        QVERIFY(box);
        QVERIFY(!dlg);
        QCOMPARE(box->parentWidget(), &main);
        QCOMPARE(ownerOf(box), &main);
        QCOMPARE(box->windowModality(), Qt::WindowModal);
        QTRY_VERIFY(box->isActiveWindow());
        QVERIFY(kliniva::testing::press(box, QStringLiteral("OK")));
        QCOMPARE(got, int(AnswerOk));
    }

    // A box over a dialog that stays open belongs to that dialog, above it, with the focus.
    // When the dialog goes while the box is open, the box moves to the main window.
    void boxStaysWithALivingWindow()
    {
        Desktop desk;
        QMainWindow& main = desk.main;
        QPointer<QWidget> dlg = desk.dialog();
        QCOMPARE(QApplication::activeWindow(), dlg.data());
        int got = 0;
        messages().show(QStringLiteral("     Kode harus diisi    "), StyleOkOnly, QString(), [&](int a) { got = a; });
        QPointer<QMessageBox> box = waitForBox();
        QVERIFY(box);
        QCOMPARE(ownerOf(box), dlg.data());
        QTRY_VERIFY(box->isActiveWindow());
        QVERIFY(!dlg->isActiveWindow());

        delete dlg.data();
        settle();
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QCOMPARE(ownerOf(box), &main);
        QVERIFY(kliniva::testing::press(box, QStringLiteral("OK")));
        QCOMPARE(got, int(AnswerOk));
    }

    // A box asked for from the answer of another box belongs to the window under both.
    void boxFromTheAnswerOfABox()
    {
        Desktop desk;
        QStringList log;
        messages().show(QStringLiteral("satu"), StyleOkOnly, QString(), [&](int) {
            log << QStringLiteral("satu");
            messages().show(QStringLiteral("dua"), StyleOkOnly, QString(), [&](int) { log << QStringLiteral("dua"); });
        });
        QCOMPARE(answer(QStringLiteral("OK")), QStringLiteral("satu"));
        QMessageBox* second = waitForBox();
        QVERIFY(second);
        QCOMPARE(second->text(), QStringLiteral("dua"));
        QCOMPARE(ownerOf(second), &desk.main);
        QVERIFY(kliniva::testing::press(second, QStringLiteral("OK")));
        QCOMPARE(log, (QStringList{"satu", "dua"}));
    }

    // Two boxes asked in one go over the same window show one after the other, in the
    // order asked, never one hiding the other; each answer reaches its own callback.
    void boxesAskedTogetherShowInTurn()
    {
        Desktop desk;
        QStringList log;
        messages().show(QStringLiteral("satu"), StyleExclamation, QString(), [&](int) { log << QStringLiteral("satu"); });
        messages().show(QStringLiteral("dua"), StyleInformation, QString(), [&](int) { log << QStringLiteral("dua"); });
        QMessageBox* first = waitForBox();
        QVERIFY(first);
        QTest::qWait(20);
        QCOMPARE(openBoxes().size(), 1);
        QCOMPARE(first->text(), QStringLiteral("satu"));
        QTRY_VERIFY(first->isActiveWindow());
        QVERIFY(kliniva::testing::press(first, QStringLiteral("OK")));
        QTRY_COMPARE(openBoxes().size(), 1);
        QMessageBox* second = waitForBox();
        QCOMPARE(second->text(), QStringLiteral("dua"));
        QCOMPARE(ownerOf(second), &desk.main);
        QTRY_VERIFY(second->isActiveWindow());
        QVERIFY(kliniva::testing::press(second, QStringLiteral("OK")));
        QCOMPARE(log, (QStringList{"satu", "dua"}));
    }

    // A box asked by the event that also opens a window over the one the operator was in
    // (a picker whose list could not be read) belongs to the new window, above it.
    void boxBelongsToTheWindowOpenedWithIt()
    {
        Desktop desk;
        auto* picker = new QWidget(&desk.main, Qt::Dialog);
        picker->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<QWidget> guard(picker);
        messages().show(QStringLiteral("Daftar pasien tidak dapat dibaca"), StyleExclamation, QString());
        picker->show();
        QMessageBox* box = waitForBox();
        QVERIFY(box);
        QCOMPARE(ownerOf(box), picker);
        QVERIFY(kliniva::testing::press(box, QStringLiteral("OK")));
        QVERIFY(guard);
        picker->close();
    }

    // The operator's actions: a key or a mouse button pressed in a window, a box's button
    // included, begins the next one; a window activated or a focus moved by the program does
    // not (what it brings about belongs to the action that caused it).
    void pressesBeginActions_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("begins");
        QTest::newRow("key in the window") << "key" << true;
        QTest::newRow("click in the window") << "click" << true;
        QTest::newRow("click on a box's button") << "box" << true;
        QTest::newRow("window activated") << "activate" << false;
        QTest::newRow("focus moved") << "focus" << false;
    }
    void pressesBeginActions()
    {
        QFETCH(QString, step);
        QFETCH(bool, begins);
        Desktop desk;
        auto* field = new QLineEdit(&desk.main);
        desk.main.setCentralWidget(field);
        QPointer<QWidget> dlg;
        QMessageBox* box = nullptr;
        if (step == QLatin1String("activate")) {
            dlg = desk.dialog();
        } else if (step == QLatin1String("box")) {
            messages().show(QStringLiteral("Database sedang dipakai komputer lain; coba lagi sebentar lagi."),
                            StyleExclamation, QStringLiteral("Data Tidak Dapat Dibaca"));
            box = waitForBox();
            QVERIFY(box);
            QTRY_VERIFY(box->isActiveWindow());
        }
        settle();
        const quint64 before = currentAction();
        if (step == QLatin1String("key"))
            QTest::keyClick(field, Qt::Key_A);
        else if (step == QLatin1String("click"))
            QTest::mouseClick(field, Qt::LeftButton);
        else if (step == QLatin1String("box"))
            QTest::mouseClick(box->buttons().value(0), Qt::LeftButton);
        else if (step == QLatin1String("activate"))
            desk.main.activateWindow();
        else
            field->setFocus();
        if (dlg)
            QTRY_VERIFY(desk.main.isActiveWindow());
        settle();
        QCOMPARE(currentAction() != before, begins);
        QVERIFY(openBoxes().isEmpty());
        if (dlg)
            dlg->close();
    }

    // The real file dialog answers once it has closed: a message shown from its answer
    // belongs to the window under it. A cancelled dialog gives back the name it held.
    void fileDialogAnswersAfterClosing()
    {
        Desktop desk;
        QMainWindow& main = desk.main;
        QTemporaryDir dir;
        QString picked;
        bool accepted = false;
        FileDialogs::OpenRequest req;
        req.fileName = QStringLiteral("usulan.mdb");
        req.folder = dir.path();
        req.save = true;
        QPointer<QFileDialog> seen;
        fileDialogs().open(req, [&](const QString& f, bool ok) {
            picked = f;
            accepted = ok;
            QVERIFY(!seen || !seen->isVisible());
            messages().show(f, StyleOkOnly, QString());
        });
        seen = waitForFileDialog();
        QVERIFY(seen);
        QCOMPARE(ownerOf(seen), &main);
        const QString target = dir.filePath(QStringLiteral("salinan.mdb"));
        QVERIFY(choose(seen, target));
        QVERIFY(accepted);
        QCOMPARE(picked, QDir::toNativeSeparators(target));
        QMessageBox* box = waitForBox();
        QVERIFY(box);
        QCOMPARE(box->text(), picked);
        QCOMPARE(ownerOf(box), &main);
        QVERIFY(kliniva::testing::press(box, QStringLiteral("OK")));

        fileDialogs().open(req, [&](const QString& f, bool ok) {
            picked = f;
            accepted = ok;
        });
        cancel(waitForFileDialog());
        QVERIFY(!accepted);
        QCOMPARE(picked, QStringLiteral("usulan.mdb"));
    }

    // A box asked for while no window is active and the program's one window is not
    // yet shown (a dialog loading, or loaded anew in place of the one that asked): it
    // belongs to that window, not to none, so it cannot fall behind it.
    void boxAskedBeforeTheOnlyWindowShows()
    {
        RealDialogs real;
        // Shown without being activated, as the desktop may leave a window for a while.
        QWidget only;
        only.setAttribute(Qt::WA_ShowWithoutActivating);
        only.setWindowTitle(QStringLiteral("Lokasi Server"));
        int got = -1;
        messages().show(QStringLiteral("Server database tidak bisa dihubungi."), StyleExclamation, QString(),
                        [&](int a) { got = a; });
        only.show();
        QMessageBox* box = waitForBox();
        QVERIFY(box);
        QCOMPARE(ownerOf(box), &only);
        QCOMPARE(box->windowModality(), Qt::WindowModal);
        QVERIFY(kliniva::testing::press(box, QStringLiteral("OK")));
        QCOMPARE(got, int(AnswerOk));
    }

    // The file dialog's filter list shows each description the way the window words it,
    // once, without its patterns behind it a second time; the list holds only the files
    // the chosen filter's patterns match.
    void fileDialogFilterTexts_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("pattern in the description")
            << "File Gambar format JPG (*.jpg)|*.jpg" << QStringList{"File Gambar format JPG (*.jpg)"}
            << QStringList{"a.jpg"};
        QTest::newRow("extension in the description")
            << "File Backup (.mdb)|*.mdb" << QStringList{"File Backup (.mdb)"} << QStringList{"c.mdb"};
        QTest::newRow("description only, two patterns")
            << "Excel file|*.xls;*.xlsx" << QStringList{"Excel file"} << QStringList{"d.xls", "e.xlsx"};
        QTest::newRow("pattern without brackets")
            << "File Database *.mdb|*.mdb" << QStringList{"File Database *.mdb"} << QStringList{"c.mdb"};
        QTest::newRow("blanks and a bracket of names")
            << "File Gambar  (JPG, BMP, GIF, PNG)|*.jpg;*.bmp;*.gif;*.png"
            << QStringList{"File Gambar  (JPG, BMP, GIF, PNG)"} << QStringList{"a.jpg", "b.png"};
        QTest::newRow("two filters") << "Backup Database|*.mdb;*.mdbx|Semua|*.*"
                                     << QStringList{"Backup Database", "Semua"} << QStringList{"c.mdb"};
        QTest::newRow("two filters, the second chosen")
            << "Backup Database|*.mdb;*.mdbx|Gambar|*.jpg;*.png" << QStringList{"Backup Database", "Gambar"}
            << QStringList{"a.jpg", "b.png"};
    }
    void fileDialogFilterTexts()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, listed);
        Desktop desk;
        QTemporaryDir dir;
        for (const char* name : {"a.jpg", "b.png", "c.mdb", "d.xls", "e.xlsx", "f.txt"})
            writeFile(dir.filePath(QString::fromLatin1(name)), "x");
        FileDialogs::OpenRequest req;
        req.folder = dir.path();
        req.filter = filter;
        fileDialogs().open(req, [](const QString&, bool) {});
        QFileDialog* dialog = waitForFileDialog();
        QVERIFY(dialog);
        const auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        QStringList items;
        for (int i = 0; i < types->count(); ++i)
            items << types->itemText(i);
        QCOMPARE(items, shown);
        if (QByteArray(QTest::currentDataTag()).endsWith("chosen")) {
            auto* pilih = const_cast<QComboBox*>(types);
            pilih->setCurrentIndex(1);
            emit pilih->activated(1);
        }
        const auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
        QVERIFY(list);
        auto names = [list] {
            QStringList out;
            const QModelIndex root = list->rootIndex();
            for (int r = 0; r < list->model()->rowCount(root); ++r)
                out << list->model()->index(r, 0, root).data().toString();
            out.sort();
            return out;
        };
        QTRY_COMPARE(names(), listed);
        cancel(dialog);
    }
};

QTEST_MAIN(TestDesktop)
#include "test_desktop.moc"
