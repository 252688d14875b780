// What the operator presses, and a press typed again while a message of its action waits for
// the keys typed during its wait (platform::HeldPress): the same control pressed again, by
// whatever key or button, is dropped before the window or its own keys see it; typing, Tab,
// Esc and the presses of other controls go on as typed; the press goes through again once the
// hold is gone. A press answered in a message box or a file dialog goes on with the press that
// asked.

#include "desktop/desktop.h"
#include "desktop/tekanan.h"
#include "platform/pressitems.h"
#include "platform/services.h"
#include "support/ketikan.h"
#include "support/realdialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>

using namespace kliniva;
using namespace kliniva::platform;
using namespace kliniva::testing;

namespace {

// A push button as the program's are to the desktop: it takes the focus, gives its caption as
// the property "Caption", and counts what presses it (a mouse button, Enter, Space). As the
// program's, it shows itself pressed from a press until its release, and a release after its
// press is a click.
class Tombol final : public QWidget {
public:
    Tombol(const QString& caption, QWidget* parent)
        : QWidget(parent)
    {
        setProperty("Caption", caption);
        setFocusPolicy(Qt::StrongFocus);
        resize(80, 24);
    }
    int ditekan = 0;
    int diklik = 0;
    bool turun = false; // drawn pressed

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        ++ditekan;
        turun = true;
    }
    void mouseReleaseEvent(QMouseEvent*) override { lepas(); }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (!tombolnya(e)) {
            QWidget::keyPressEvent(e);
            return;
        }
        if (!e->isAutoRepeat())
            ++ditekan;
        turun = true;
    }
    void keyReleaseEvent(QKeyEvent* e) override
    {
        if (!tombolnya(e))
            QWidget::keyReleaseEvent(e);
        else if (!e->isAutoRepeat())
            lepas();
    }

private:
    static bool tombolnya(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Space; }
    void lepas()
    {
        if (turun)
            ++diklik;
        turun = false;
    }
};

// A window with "&Simpan" and "Keluar", a field, and its own letters (Ctrl or Alt with S
// presses "Simpan", as a window's PengamatKunci does, seeing the keys before the window).
class Jendela final : public QWidget {
public:
    Jendela()
    {
        resize(300, 120);
        simpan = new Tombol(QStringLiteral("&Simpan"), this);
        keluar = new Tombol(QStringLiteral("Keluar"), this);
        keluar->move(100, 0);
        kotak = new QLineEdit(this);
        kotak->move(0, 40);
        setTabOrder(kotak, simpan);
        setTabOrder(simpan, keluar);
        qApp->installEventFilter(&huruf_);
        show();
        activateWindow();
        static_cast<void>(QTest::qWaitForWindowActive(this)); // what follows checks the focus
    }
    Tombol* simpan;
    Tombol* keluar;
    QLineEdit* kotak;
    int hurufS = 0;

private:
    class Huruf final : public QObject {
    public:
        explicit Huruf(Jendela* j)
            : j_(j)
        {
        }

    protected:
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() != QEvent::KeyPress || o != j_->focusWidget())
                return false;
            if (hurufKunci(static_cast<QKeyEvent*>(e)) != Qt::Key_S)
                return false;
            ++j_->hurufS;
            return true;
        }

    private:
        Jendela* j_;
    };
    Huruf huruf_{this};
};

// How the operator presses "Simpan": a click, Enter or Space on it, or the window's letter.
enum class Cara { Klik, Enter, Spasi, AltS, CtrlS };

void tekanSimpan(Jendela& j, Cara cara)
{
    switch (cara) {
    case Cara::Klik: QTest::mouseClick(j.simpan, Qt::LeftButton); return;
    case Cara::Enter: tekanTanpaPutaran(j.simpan, Qt::Key_Return); return;
    case Cara::Spasi: tekanTanpaPutaran(j.simpan, Qt::Key_Space); return;
    case Cara::AltS: tekanTanpaPutaran(j.simpan, Qt::Key_S, Qt::AltModifier); return;
    case Cara::CtrlS: tekanTanpaPutaran(j.simpan, Qt::Key_S, Qt::ControlModifier); return;
    }
}

// The presses of "Simpan" that reached it or its window's letter.
int tekananSimpan(const Jendela& j)
{
    return j.simpan->ditekan + j.hurufS;
}

// "Simpan" pressed down by `cara` and not let up; lepasSimpan lets it up, the key in the
// window that holds `di` (the focus may be in a box by then), the mouse button on "Simpan".
void tahanSimpan(Jendela& j, Cara cara)
{
    switch (cara) {
    case Cara::Klik: tahanMouse(j.simpan); return;
    case Cara::Enter: tahanKunci(j.simpan, Qt::Key_Return); return;
    case Cara::Spasi: tahanKunci(j.simpan, Qt::Key_Space); return;
    case Cara::AltS: tahanKunci(j.simpan, Qt::Key_S, Qt::AltModifier); return;
    case Cara::CtrlS: tahanKunci(j.simpan, Qt::Key_S, Qt::ControlModifier); return;
    }
}

void lepasSimpan(Jendela& j, Cara cara, QWidget* di)
{
    switch (cara) {
    case Cara::Klik: lepasMouse(j.simpan); return;
    case Cara::Enter: lepasKunci(di, Qt::Key_Return); return;
    case Cara::Spasi: lepasKunci(di, Qt::Key_Space); return;
    case Cara::AltS: lepasKunci(di, Qt::Key_S, Qt::AltModifier); return;
    case Cara::CtrlS: lepasKunci(di, Qt::Key_S, Qt::ControlModifier); return;
    }
}

// Where the release of a press dropped goes: onto "Simpan" once the action's box has been
// answered, while the box shows (a mouse button's to the window the box blocks, which takes
// none; a key's into the box), or nowhere in the program (let up over another program).
enum class Lepas { SesudahKotak, SelamaKotak, TakDatang };

// A control that draws two items of its own, its left and its right half.
class DuaBagian final : public QWidget, public PressItems {
public:
    explicit DuaBagian(QWidget* parent)
        : QWidget(parent)
    {
        resize(100, 30);
    }
    QString pressItemAt(const QPointF& pos) const override
    {
        return pos.x() < width() / 2 ? QStringLiteral("kiri") : QStringLiteral("kanan");
    }
};

// The presses that reach the controls it watches (a mouse button or a key), the desktop having
// let them through.
class Sampai final : public QObject {
public:
    explicit Sampai(const QList<QObject*>& di)
    {
        for (QObject* o : di)
            o->installEventFilter(this);
    }
    int kali = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::KeyPress)
            ++kali;
        return false;
    }
};

// A window of controls each holding several items: a list of three rows and two columns with
// its header (read only, as the program's lists), a tab bar of three tabs, and a control that draws its own two.
class JendelaItem final : public QWidget {
public:
    JendelaItem()
    {
        resize(400, 300);
        daftar = new QTableWidget(3, 2, this);
        daftar->setGeometry(0, 0, 300, 150);
        daftar->setEditTriggers(QAbstractItemView::NoEditTriggers); // a list, as the program's
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c)
                daftar->setItem(r, c, new QTableWidgetItem(QStringLiteral("%1%2").arg(r).arg(c)));
        tab = new QTabBar(this);
        for (const char* t : {"Satu", "Dua", "Tiga"})
            tab->addTab(QString::fromLatin1(t));
        tab->setGeometry(0, 160, 300, 30);
        gambar = new DuaBagian(this);
        gambar->move(0, 200);
        show();
        activateWindow();
        static_cast<void>(QTest::qWaitForWindowActive(this));
    }
    QTableWidget* daftar;
    QTabBar* tab;
    DuaBagian* gambar;

    // A click on the list's cell.
    void klikSel(int baris, int kolom)
    {
        QTest::mouseClick(daftar->viewport(), Qt::LeftButton, {},
                          daftar->visualRect(daftar->model()->index(baris, kolom)).center());
    }
    // Delete on the list's row, the focus in the list (an arrow key's move is no press).
    void hapusBaris(int baris)
    {
        daftar->setFocus();
        daftar->setCurrentCell(baris, 1);
        tekanTanpaPutaran(daftar, Qt::Key_Delete);
    }
    void klikKepala(int kolom)
    {
        QHeaderView* kepala = daftar->horizontalHeader();
        QTest::mouseClick(kepala->viewport(), Qt::LeftButton, {},
                          QPoint(kepala->sectionViewportPosition(kolom) + kepala->sectionSize(kolom) / 2,
                                 kepala->height() / 2));
    }
    void klikTab(int i) { QTest::mouseClick(tab, Qt::LeftButton, {}, tab->tabRect(i).center()); }
    void klikGambar(bool kiri)
    {
        QTest::mouseClick(gambar, Qt::LeftButton, {}, QPoint(kiri ? 25 : 75, 15));
    }
};

// An item pressed: the press that began the action, the same item pressed again (by the same
// way or another), and another item of the same control; the controls they reach.
struct TekanItem {
    std::function<void(JendelaItem&)> mulai;
    std::function<void(JendelaItem&)> ulang;
    std::function<void(JendelaItem&)> lain;
    std::function<QList<QObject*>(JendelaItem&)> sampai;
};

} // namespace

Q_DECLARE_METATYPE(Cara)
Q_DECLARE_METATYPE(Lepas)
Q_DECLARE_METATYPE(TekanItem)

class TestTekanan : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { pasangDesktop(); }
    void cleanupTestCase() { setDesktopDialogs(nullptr, nullptr); }

    // Held: the button pressed, by whatever way, and pressed again by every way (its key's
    // release too), reaches nothing; once the hold has gone, a press goes through again.
    void theSamePressByAnyWayIsDropped_data()
    {
        QTest::addColumn<Cara>("pertama");
        QTest::newRow("clicked") << Cara::Klik;
        QTest::newRow("Enter on it") << Cara::Enter;
        QTest::newRow("Space on it") << Cara::Spasi;
        QTest::newRow("Alt+S") << Cara::AltS;
        QTest::newRow("Ctrl+S") << Cara::CtrlS;
    }
    void theSamePressByAnyWayIsDropped()
    {
        QFETCH(Cara, pertama);
        Jendela j;
        j.simpan->setFocus();
        tekanSimpan(j, pertama);
        QCOMPARE(tekananSimpan(j), 1);
        auto tahan = std::make_unique<HeldPress>();
        for (Cara lagi : {Cara::Klik, Cara::Enter, Cara::Spasi, Cara::AltS, Cara::CtrlS})
            tekanSimpan(j, lagi);
        QCOMPARE(tekananSimpan(j), 1);
        QVERIFY(j.simpan->hasFocus());
        tahan.reset();
        tekanSimpan(j, Cara::Enter);
        QCOMPARE(tekananSimpan(j), 2);
    }

    // Held: what is not that press goes on as typed: typing into the field (a space and an
    // "s" among it), Tab, a press of another button; and the held button's press after a
    // press of the other button is that one's, not held.
    void whatIsNoRepeatGoesOn()
    {
        Jendela j;
        j.simpan->setFocus();
        tekanSimpan(j, Cara::Klik);
        const HeldPress tahan;
        j.kotak->setFocus();
        ketikTanpaPutaran(j.kotak, QStringLiteral("a s\n"));
        QCOMPARE(j.kotak->text(), QStringLiteral("a s"));
        tekanTanpaPutaran(j.kotak, Qt::Key_Tab);
        QVERIFY(j.simpan->hasFocus());
        tekanTanpaPutaran(j.simpan, Qt::Key_Tab);
        QVERIFY(j.keluar->hasFocus());
        tekanTanpaPutaran(j.keluar, Qt::Key_Return);
        QTest::mouseClick(j.keluar, Qt::LeftButton);
        QCOMPARE(j.keluar->ditekan, 2);
        QCOMPARE(tekananSimpan(j), 1);
    }

    // A hold made while the held press is another's: the press that began the action is the
    // one held, nothing before it; without a press (typing began the action) nothing is.
    void theHoldIsOfTheActionsOwnPress()
    {
        Jendela j;
        tekanSimpan(j, Cara::Klik);
        j.kotak->setFocus();
        ketikTanpaPutaran(j.kotak, QStringLiteral("x"));
        {
            const HeldPress tahan;
            tekanSimpan(j, Cara::Klik);
            QCOMPARE(tekananSimpan(j), 2);
        }
        tekanSimpan(j, Cara::Klik);
        QTest::mouseClick(j.keluar, Qt::LeftButton);
        {
            const HeldPress tahan;
            tekanSimpan(j, Cara::Klik);
            QCOMPARE(tekananSimpan(j), 4);
            QTest::mouseClick(j.keluar, Qt::LeftButton);
            QCOMPARE(j.keluar->ditekan, 1);
        }
    }

    // A press dropped during the hold and let up only after it, with the action's box between:
    // nothing of it is left once the hold is over. The next press of "Simpan", by the same way,
    // reaches it whole: pressed, drawn pressed, let go, a click. The box is answered by the
    // other hand (a mouse button's press by Enter), so that nothing but that next press comes
    // between.
    void aPressDroppedLeavesNothingOnceItsHoldIsOver_data()
    {
        QTest::addColumn<Cara>("cara");
        QTest::addColumn<Lepas>("lepas");
        const std::pair<const char*, Cara> caraCara[] = {
            {"clicked", Cara::Klik}, {"Enter", Cara::Enter}, {"Space", Cara::Spasi}, {"Alt+S", Cara::AltS}};
        const std::pair<const char*, Lepas> lepasLepas[] = {{"let up after its box", Lepas::SesudahKotak},
                                                             {"let up while its box shows", Lepas::SelamaKotak},
                                                             {"never let up in the program", Lepas::TakDatang}};
        for (const auto& [nama, cara] : caraCara)
            for (const auto& [namaLepas, lepas] : lepasLepas)
                QTest::addRow("%s, %s", nama, namaLepas) << cara << lepas;
    }
    void aPressDroppedLeavesNothingOnceItsHoldIsOver()
    {
        QFETCH(Cara, cara);
        QFETCH(Lepas, lepas);
        const RealDialogs real;
        Jendela j;
        j.simpan->setFocus();
        tekanSimpan(j, cara);
        auto tahan = std::make_unique<HeldPress>();
        tahanSimpan(j, cara);
        QCOMPARE(tekananSimpan(j), 1);
        // The action's message, on screen as its hold ends.
        messages().show(QStringLiteral("Data tidak tersimpan."), StyleExclamation, QStringLiteral("Data Tidak Tersimpan"));
        QMessageBox* kotak = waitForBox();
        QVERIFY(kotak);
        tahan.reset();
        QTRY_VERIFY(kotak->isActiveWindow());
        if (lepas == Lepas::SelamaKotak)
            lepasSimpan(j, cara, kotak);
        if (cara == Cara::Klik)
            enterOn(kotak);
        else
            QVERIFY(press(kotak, QStringLiteral("OK")));
        QTRY_VERIFY(j.isActiveWindow());
        if (lepas == Lepas::SesudahKotak)
            lepasSimpan(j, cara, j.simpan);
        QCOMPARE(tekananSimpan(j), 1);
        QVERIFY(!j.simpan->turun);

        tekanSimpan(j, cara);
        QCOMPARE(tekananSimpan(j), 2);
        QVERIFY(!j.simpan->turun);
        if (cara != Cara::AltS) // the window's letter presses "Simpan" at once
            QCOMPARE(j.simpan->diklik, 2);
    }

    // A key held down on the button during the hold is one press, dropped whole: its repeats,
    // during the hold and after it, and its release. The next press goes through.
    void aKeyHeldDownIsOnePressDroppedWhole()
    {
        Jendela j;
        j.simpan->setFocus();
        tekanSimpan(j, Cara::Enter);
        auto tahan = std::make_unique<HeldPress>();
        tahanKunci(j.simpan, Qt::Key_Return);
        for (int i = 0; i < 2; ++i) {
            lepasKunci(j.simpan, Qt::Key_Return, Qt::NoModifier, true);
            tahanKunci(j.simpan, Qt::Key_Return, Qt::NoModifier, true);
            if (i == 0)
                tahan.reset();
        }
        lepasKunci(j.simpan, Qt::Key_Return);
        QCOMPARE(tekananSimpan(j), 1);
        QVERIFY(!j.simpan->turun);
        tekanSimpan(j, Cara::Enter);
        QCOMPARE(tekananSimpan(j), 2);
        QCOMPARE(j.simpan->diklik, 2);
    }

    // A control of several items: the press is the item pressed. Held, that item pressed again
    // (a list's row in whatever column, by a click or Delete) is dropped; another item of the
    // same control goes on, and the held one stays held after it; once the hold is over, the
    // held item goes through again.
    void onlyTheItemPressedIsHeld_data()
    {
        QTest::addColumn<TekanItem>("tekan");
        const auto daftar = [](JendelaItem& j) -> QList<QObject*> { return {j.daftar, j.daftar->viewport()}; };
        QTest::newRow("a list's row clicked") << TekanItem{[](JendelaItem& j) { j.klikSel(0, 1); },
                                                           [](JendelaItem& j) { j.klikSel(0, 0); },
                                                           [](JendelaItem& j) { j.klikSel(1, 1); }, daftar};
        QTest::newRow("a list's row by Delete") << TekanItem{[](JendelaItem& j) { j.hapusBaris(0); },
                                                             [](JendelaItem& j) { j.hapusBaris(0); },
                                                             [](JendelaItem& j) { j.hapusBaris(1); }, daftar};
        QTest::newRow("a list's row by Delete, clicked") << TekanItem{[](JendelaItem& j) { j.hapusBaris(0); },
                                                                      [](JendelaItem& j) { j.klikSel(0, 0); },
                                                                      [](JendelaItem& j) { j.klikSel(2, 0); }, daftar};
        QTest::newRow("a header's section") << TekanItem{
            [](JendelaItem& j) { j.klikKepala(0); }, [](JendelaItem& j) { j.klikKepala(0); },
            [](JendelaItem& j) { j.klikKepala(1); },
            [](JendelaItem& j) -> QList<QObject*> { return {j.daftar->horizontalHeader()->viewport()}; }};
        QTest::newRow("a tab bar's tab") << TekanItem{
            [](JendelaItem& j) { j.klikTab(0); }, [](JendelaItem& j) { j.klikTab(0); },
            [](JendelaItem& j) { j.klikTab(1); },
            [](JendelaItem& j) -> QList<QObject*> { return {j.tab}; }};
        QTest::newRow("an item a control draws") << TekanItem{
            [](JendelaItem& j) { j.klikGambar(true); }, [](JendelaItem& j) { j.klikGambar(true); },
            [](JendelaItem& j) { j.klikGambar(false); },
            [](JendelaItem& j) -> QList<QObject*> { return {j.gambar}; }};
    }
    void onlyTheItemPressedIsHeld()
    {
        QFETCH(TekanItem, tekan);
        JendelaItem j;
        Sampai sampai(tekan.sampai(j));
        tekan.mulai(j);
        QCOMPARE(sampai.kali, 1);
        {
            const HeldPress tahan;
            tekan.ulang(j);
            QCOMPARE(sampai.kali, 1);
            tekan.lain(j);
            QCOMPARE(sampai.kali, 2);
            tekan.ulang(j);
            QCOMPARE(sampai.kali, 2);
        }
        tekan.ulang(j);
        QCOMPARE(sampai.kali, 3);
    }

    // The press that asked a question goes on through its answer: an action begun by the
    // box's Yes holds the button that asked, whether the box was answered by a key or a click.
    void anAnswerGoesOnWithThePressThatAsked_data()
    {
        QTest::addColumn<bool>("klik");
        QTest::newRow("Enter on the box") << false;
        QTest::newRow("a click on Yes") << true;
    }
    void anAnswerGoesOnWithThePressThatAsked()
    {
        QFETCH(bool, klik);
        const RealDialogs real;
        Jendela j;
        tekanSimpan(j, Cara::Klik);
        std::unique_ptr<HeldPress> tahan;
        messages().show(QStringLiteral("Hapus?"), StyleQuestionYesNo, QString(),
                        [&tahan](int jawab) {
                            if (jawab == AnswerYes)
                                tahan = std::make_unique<HeldPress>();
                        });
        QMessageBox* kotak = waitForBox();
        QVERIFY(kotak);
        QTRY_VERIFY(kotak->isActiveWindow());
        if (klik)
            QVERIFY(press(kotak, QStringLiteral("Yes")));
        else
            enterOn(kotak);
        QTRY_VERIFY(tahan);
        QTRY_VERIFY(j.isActiveWindow());
        tekanSimpan(j, Cara::Klik);
        tekanSimpan(j, Cara::Enter);
        QCOMPARE(tekananSimpan(j), 1);
        tahan.reset();
        tekanSimpan(j, Cara::Klik);
        QCOMPARE(tekananSimpan(j), 2);
    }

    // The same through a file dialog whose name the operator typed: Enter in the list of
    // completions that typing shows (a popup of no window's own) is the answer's, not a press
    // of its own.
    void aFileChosenGoesOnWithThePressThatAsked()
    {
        const RealDialogs real;
        Jendela j;
        tekanSimpan(j, Cara::Klik);
        std::unique_ptr<HeldPress> tahan;
        FileDialogs::OpenRequest minta;
        minta.save = true;
        fileDialogs().open(minta, [&tahan](const QString&, bool) { tahan = std::make_unique<HeldPress>(); });
        QFileDialog* dialog = waitForFileDialog();
        QVERIFY(dialog);
        auto* nama = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(nama && nama->completer());
        QTest::keyClick(nama->completer()->popup(), Qt::Key_Return);
        QTemporaryDir folder;
        QVERIFY(choose(dialog, folder.filePath(QStringLiteral("salinan.mdb"))));
        QTRY_VERIFY(tahan);
        QTRY_VERIFY(j.isActiveWindow());
        tekanSimpan(j, Cara::Klik);
        QCOMPARE(tekananSimpan(j), 1);
    }
};

QTEST_MAIN(TestTekanan)
#include "test_tekanan.moc"
