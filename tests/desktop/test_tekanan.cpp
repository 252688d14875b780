// What the operator presses, and a press typed again while a message of its action waits for
// the keys typed during its wait (platform::HeldPress): the same control pressed again, by
// whatever key or button, is dropped before the window or its own keys see it; typing, Tab,
// Esc and the presses of other controls go on as typed; the press goes through again once the
// hold is gone. A press answered in a message box or a file dialog goes on with the press that
// asked.

#include "desktop/desktop.h"
#include "desktop/tekanan.h"
#include "platform/services.h"
#include "support/ketikan.h"
#include "support/realdialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace kliniva;
using namespace kliniva::platform;
using namespace kliniva::testing;

namespace {

// A push button as the program's are to the desktop: it takes the focus, gives its caption as
// the property "Caption", and counts what presses it (a mouse button, Enter, Space).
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

protected:
    void mousePressEvent(QMouseEvent*) override { ++ditekan; }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Space)
            ++ditekan;
        else
            QWidget::keyPressEvent(e);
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

} // namespace

Q_DECLARE_METATYPE(Cara)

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
