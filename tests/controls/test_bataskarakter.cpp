// A field's limit in characters (controls/bataskarakter.h) on a one-line field, a drop-down's
// line and a box of several lines, in a shown window as the operator meets it:
// - what does not fit is kept out before it comes in, so Ctrl+Z gives back what the field
//   held before, as Qt's own limit does;
// - of a text typed, pasted (key or menu), composed or dropped only what fits comes in, and
//   whole as seen: never half a flag, part of a family emoji or a letter without its accent;
// - a box of several lines counts a line break as it will be stored;
// - a key refused that would have made one character with what stands just before it (the
//   second half of a flag typed one half a key) takes the first half out with it, in the
//   step of undo of the keys typed before; no state that undo or redo reaches holds it alone;
// - a stored text longer than the limit comes in whole and stays whole while it is only
//   shortened; cut or replaced, it takes new characters only up to the limit; a text the
//   program sets is cut to its first characters as seen (of a character longer than the
//   limit, to its first code points); an entry of a drop-down picked comes in whole.

#include "controls/bataskarakter.h"
#include "support/hurufpanjang.h"
#include "support/separuh.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

using namespace kliniva;

namespace {

const QString kBendera = QStringLiteral("\U0001F1EE\U0001F1E9");                        // 🇮🇩, 2 code points
const QString kKeluarga = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"); // 5 code points
// The flag's halves, as a key each sends them.
const QString kI = QStringLiteral("\U0001F1EE");
const QString kD = QStringLiteral("\U0001F1E9");
// A man and a woman, and the joiner that makes one emoji of them.
const QString kPria = QStringLiteral("\U0001F468");
const QString kWanita = QStringLiteral("\U0001F469");
const QString kZwj = QStringLiteral("\u200D");

// The kinds of field a limit serves.
enum class Jenis { Baris, Pilihan, Kotak };
// The ways text comes into a field.
enum class Cara { Kunci, Tempel, Komposisi, Menu, Jatuh };

// A shown, active window with one field of the kind, limited to `batas` characters, holding
// `awal` (set by the program: the field's undo starts there) with its cursor at the end and
// the focus.
class Medan {
public:
    Medan(Jenis jenis, int batas, const QString& awal)
        : jenis_(jenis)
    {
        auto* tata = new QVBoxLayout(&jendela_);
        switch (jenis) {
        case Jenis::Baris:
            baris_ = new QLineEdit;
            tata->addWidget(baris_);
            controls::batasiKarakter(baris_, batas);
            break;
        case Jenis::Pilihan:
            pilihan_ = new QComboBox;
            pilihan_->setEditable(true);
            tata->addWidget(pilihan_);
            baris_ = pilihan_->lineEdit();
            controls::batasiKarakter(baris_, batas);
            break;
        case Jenis::Kotak:
            kotak_ = new QPlainTextEdit;
            tata->addWidget(kotak_);
            controls::batasiKarakter(kotak_, batas);
            break;
        }
        jendela_.resize(400, 200);
        jendela_.show();
        jendela_.activateWindow();
        setTeks(awal);
        sasaran()->setFocus();
    }

    bool siap() { return QTest::qWaitForWindowActive(&jendela_) && QApplication::focusWidget() == sasaran(); }

    // The widget that takes the keys: the drop-down for its line.
    QWidget* sasaran() const
    {
        if (pilihan_)
            return pilihan_;
        return baris_ ? static_cast<QWidget*>(baris_) : kotak_;
    }
    // The widget the mouse meets.
    QWidget* permukaan() const { return kotak_ ? kotak_->viewport() : static_cast<QWidget*>(baris_); }
    // The field the limit serves: the drop-down's line for a drop-down.
    QWidget* isian() const { return kotak_ ? static_cast<QWidget*>(kotak_) : baris_; }

    QString teks() const { return kotak_ ? kotak_->toPlainText() : baris_->text(); }
    void setTeks(const QString& t)
    {
        if (kotak_) {
            kotak_->setPlainText(t);
            kotak_->moveCursor(QTextCursor::End);
        } else {
            baris_->setText(t);
            baris_->end(false);
        }
    }
    void kursorKe(int p)
    {
        if (kotak_) {
            QTextCursor c = kotak_->textCursor();
            c.setPosition(p);
            kotak_->setTextCursor(c);
        } else {
            baris_->setCursorPosition(p);
        }
    }
    void pilih(int dari, int panjang)
    {
        if (kotak_) {
            QTextCursor c = kotak_->textCursor();
            c.setPosition(dari);
            c.setPosition(dari + panjang, QTextCursor::KeepAnchor);
            kotak_->setTextCursor(c);
        } else {
            baris_->setSelection(dari, panjang);
        }
    }

    // A key whose text is `t`, as a keyboard (or an emoji picker behind it) hands it over.
    void ketik(const QString& t)
    {
        QKeyEvent tekan(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, t);
        QApplication::sendEvent(sasaran(), &tekan);
        QKeyEvent lepas(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, t);
        QApplication::sendEvent(sasaran(), &lepas);
    }

    // Puts `t` in the way named, at the cursor (a drop: at the end of the text).
    void masukkan(Cara cara, const QString& t)
    {
        switch (cara) {
        case Cara::Kunci:
            ketik(t);
            break;
        case Cara::Tempel:
            QGuiApplication::clipboard()->setText(t);
            QTest::keyClick(sasaran(), Qt::Key_V, Qt::ControlModifier);
            break;
        case Cara::Komposisi: {
            QInputMethodEvent e;
            e.setCommitString(t);
            QApplication::sendEvent(sasaran(), &e);
            break;
        }
        case Cara::Menu: {
            QGuiApplication::clipboard()->setText(t);
            const QPoint titik(5, 5);
            QContextMenuEvent e(QContextMenuEvent::Mouse, titik, permukaan()->mapToGlobal(titik));
            QApplication::sendEvent(permukaan(), &e);
            QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QAction* tempel = nullptr;
            for (QAction* a : menu->actions())
                if (a->text().startsWith(QLatin1String("&Paste")))
                    tempel = a;
            QVERIFY(tempel);
            menu->close();
            tempel->trigger();
            break;
        }
        case Cara::Jatuh: {
            QMimeData data;
            data.setText(t);
            // Past the end of the text, on its first line.
            const QPoint titik(permukaan()->width() - 4, kotak_ ? 8 : permukaan()->height() / 2);
            QDragEnterEvent masuk(titik, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(permukaan(), &masuk);
            QDragMoveEvent gerak(titik, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(permukaan(), &gerak);
            QDropEvent e(titik, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(permukaan(), &e);
            break;
        }
        }
    }

    void urungkan() { QTest::keyClick(sasaran(), Qt::Key_Z, Qt::ControlModifier); }
    void ulangi() { QTest::keySequence(sasaran(), QKeySequence::keyBindings(QKeySequence::Redo).value(0)); }
    bool bisaUrungkan() const { return kotak_ ? kotak_->document()->isUndoAvailable() : baris_->isUndoAvailable(); }
    bool bisaUlangi() const { return kotak_ ? kotak_->document()->isRedoAvailable() : baris_->isRedoAvailable(); }

    // Every state Ctrl+Z reaches, back to the field's first, then every state redo reaches
    // from there, in order.
    QStringList jalanUndoRedo()
    {
        QStringList keadaan{teks()};
        for (int i = 0; i < 100 && bisaUrungkan(); ++i) {
            urungkan();
            keadaan << teks();
        }
        for (int i = 0; i < 100 && bisaUlangi(); ++i) {
            ulangi();
            keadaan << teks();
        }
        return keadaan;
    }

    // The texts the field tells those who follow it while `langkah` runs.
    QStringList teksSelama(const std::function<void()>& langkah)
    {
        QStringList dilihat;
        const QMetaObject::Connection c =
            kotak_ ? QObject::connect(kotak_, &QPlainTextEdit::textChanged, [&] { dilihat << teks(); })
                   : QObject::connect(baris_, &QLineEdit::textChanged, [&] { dilihat << teks(); });
        langkah();
        QObject::disconnect(c);
        return dilihat;
    }

private:
    Jenis jenis_;
    QWidget jendela_;
    QLineEdit* baris_ = nullptr;
    QComboBox* pilihan_ = nullptr;
    QPlainTextEdit* kotak_ = nullptr;
};

const char* namaJenis(Jenis j)
{
    switch (j) {
    case Jenis::Baris:
        return "line";
    case Jenis::Pilihan:
        return "drop-down";
    case Jenis::Kotak:
        return "box";
    }
    return "";
}

} // namespace

Q_DECLARE_METATYPE(Jenis)
Q_DECLARE_METATYPE(Cara)

namespace {

// A row for each kind of field.
void barisJenis()
{
    QTest::addColumn<Jenis>("jenis");
    for (Jenis j : {Jenis::Baris, Jenis::Pilihan, Jenis::Kotak})
        QTest::newRow(namaJenis(j)) << j;
}

} // namespace

class TestBatasKarakter : public QObject {
    Q_OBJECT
private slots:
    // "Ani" set, the field filled by typing, two keys more refused: Ctrl+Z gives "Ani" back.
    void undoAfterARefusedKey_data() { barisJenis(); }
    void undoAfterARefusedKey()
    {
        QFETCH(Jenis, jenis);
        Medan m(jenis, 10, QStringLiteral("Ani"));
        QVERIFY(m.siap());
        QTest::keyClicks(m.sasaran(), QStringLiteral("bcdefgh"));
        QCOMPARE(m.teks(), QStringLiteral("Anibcdefgh"));
        QTest::keyClicks(m.sasaran(), QStringLiteral("xy"));
        m.ketik(kBendera);
        QCOMPARE(m.teks(), QStringLiteral("Anibcdefgh"));
        m.urungkan();
        QCOMPARE(m.teks(), QStringLiteral("Ani"));
    }

    // "Ani" in a field with room for `ruang` characters more; `masuk` put in each way: what
    // comes in, and Ctrl+Z giving back "Ani".
    void onlyWhatFitsComesInWhole_data()
    {
        QTest::addColumn<Jenis>("jenis");
        QTest::addColumn<Cara>("cara");
        QTest::addColumn<int>("ruang");
        QTest::addColumn<QString>("masuk");
        QTest::addColumn<QString>("hasil");
        struct Kasus {
            const char* nama;
            int ruang;
            QString masuk;
            QString hasil;
        };
        const QList<Kasus> kasus{
            {"flag with room", 2, kBendera, kBendera},
            {"flag one short", 1, kBendera, QString()},
            {"letters then a family", 6, QStringLiteral("ab") + kKeluarga, QStringLiteral("ab")},
            {"accent one short", 2, QStringLiteral("xe\u0301"), QStringLiteral("x")},
            {"letters, some fit", 3, QStringLiteral("abcdef"), QStringLiteral("abc")},
            // One character longer than the whole limit, after the field's first: left out whole,
            // as where the text is cut (only a field's first is cut by its code points).
            {"letter longer than the limit", 2, testing::hurufPanjang(9), QString()},
        };
        const QList<std::pair<Cara, const char*>> semuaCara{{Cara::Kunci, "key"},
                                                            {Cara::Tempel, "Ctrl+V"},
                                                            {Cara::Komposisi, "composed"},
                                                            {Cara::Menu, "menu's Paste"},
                                                            {Cara::Jatuh, "drop"}};
        for (Jenis j : {Jenis::Baris, Jenis::Pilihan, Jenis::Kotak})
            for (const auto& [cara, namaCara] : semuaCara) {
                // A drop-down's line has no menu of its own, and takes no drop here.
                if (j == Jenis::Pilihan && (cara == Cara::Menu || cara == Cara::Jatuh))
                    continue;
                for (const Kasus& k : kasus)
                    QTest::addRow("%s, %s: %s", namaJenis(j), namaCara, k.nama)
                        << j << cara << k.ruang << k.masuk << k.hasil;
            }
    }
    void onlyWhatFitsComesInWhole()
    {
        QFETCH(Jenis, jenis);
        QFETCH(Cara, cara);
        QFETCH(int, ruang);
        QFETCH(QString, masuk);
        QFETCH(QString, hasil);
        Medan m(jenis, 3 + ruang, QStringLiteral("Ani"));
        QVERIFY(m.siap());
        m.masukkan(cara, masuk);
        QCOMPARE(m.teks(), QStringLiteral("Ani") + hasil);
        m.urungkan();
        QCOMPARE(m.teks(), QStringLiteral("Ani"));
    }

    // Keys of one code point each (an on-screen keyboard, a remote tool) typed after "Ani" in a
    // field with room for `ruang` characters more. Where a flag's second half is refused, its
    // first goes too, and Ctrl+Z gives back "Ani" (the keys before and the half went in one
    // step), never a lone half; so goes a joiner whose emoji is refused. A letter before a
    // refused accent is a character of its own and stays. Those who follow the field's text
    // learn of the refused key's outcome alone, never of a step on the way; redo does not
    // bring the half back.
    void halfCharacterGoesWithTheRefusedKey_data()
    {
        QTest::addColumn<Jenis>("jenis");
        QTest::addColumn<int>("ruang");
        QTest::addColumn<QStringList>("kunci");
        QTest::addColumn<QString>("hasil");
        for (Jenis j : {Jenis::Baris, Jenis::Pilihan, Jenis::Kotak}) {
            QTest::addRow("%s: a flag's halves alone", namaJenis(j)) << j << 1 << QStringList{kI, kD} << QString();
            QTest::addRow("%s: a flag's halves after a letter", namaJenis(j))
                << j << 2 << QStringList{QStringLiteral("b"), kI, kD} << QStringLiteral("b");
            QTest::addRow("%s: a flag's halves after a flag", namaJenis(j))
                << j << 3 << QStringList{kI, kD, kI, kD} << kBendera;
            QTest::addRow("%s: a joiner after an emoji", namaJenis(j))
                << j << 2 << QStringList{kPria, kZwj, kWanita} << kPria;
            QTest::addRow("%s: an accent after a letter", namaJenis(j))
                << j << 2 << QStringList{QStringLiteral("b"), QStringLiteral("e"), QStringLiteral("\u0301")}
                << QStringLiteral("be");
        }
    }
    void halfCharacterGoesWithTheRefusedKey()
    {
        QFETCH(Jenis, jenis);
        QFETCH(int, ruang);
        QFETCH(QStringList, kunci);
        QFETCH(QString, hasil);
        Medan m(jenis, 3 + ruang, QStringLiteral("Ani"));
        QVERIFY(m.siap());
        for (const QString& k : kunci.first(kunci.size() - 1))
            m.ketik(k);
        const QString sebelum = m.teks();
        const QStringList dilihat = m.teksSelama([&] { m.ketik(kunci.last()); });
        QCOMPARE(m.teks(), QStringLiteral("Ani") + hasil);
        QCOMPARE(dilihat, m.teks() == sebelum ? QStringList() : QStringList{m.teks()});
        // Redo has nothing that brings the half back; undo gives "Ani".
        m.ulangi();
        QCOMPARE(m.teks(), QStringLiteral("Ani") + hasil);
        m.urungkan();
        QCOMPARE(m.teks(), QStringLiteral("Ani"));
    }

    // Nothing already there is pushed out: a key or a paste in the middle of a full field, or
    // over a selection, takes only the room there is.
    void nothingIsPushedOut_data() { barisJenis(); }
    void nothingIsPushedOut()
    {
        QFETCH(Jenis, jenis);
        Medan m(jenis, 5, QStringLiteral("Anita"));
        QVERIFY(m.siap());
        m.kursorKe(2);
        m.ketik(QStringLiteral("x"));
        QCOMPARE(m.teks(), QStringLiteral("Anita"));
        m.pilih(1, 2);
        m.masukkan(Cara::Tempel, QStringLiteral("XYZ"));
        QCOMPARE(m.teks(), QStringLiteral("AXYta"));
    }

    // A box of several lines counts each line break as the desktop stores it (CR LF: two),
    // or as the count it is given says.
    void lineBreakCountsAsStored()
    {
        Medan m(Jenis::Kotak, 5, QStringLiteral("Ani"));
        QVERIFY(m.siap());
        QTest::keyClick(m.sasaran(), Qt::Key_Return);
        QCOMPARE(m.teks(), QStringLiteral("Ani\n"));
        m.setTeks(QStringLiteral("Anix"));
        QTest::keyClick(m.sasaran(), Qt::Key_Return);
        QCOMPARE(m.teks(), QStringLiteral("Anix"));
        m.masukkan(Cara::Tempel, QStringLiteral("\r\ny"));
        QCOMPARE(m.teks(), QStringLiteral("Anix"));

        auto* kotak = qobject_cast<QPlainTextEdit*>(m.sasaran());
        controls::batasiKarakter(kotak, 5, [](const QString& t) { return qsizetype(t.size()); });
        QTest::keyClick(m.sasaran(), Qt::Key_Return);
        QCOMPARE(m.teks(), QStringLiteral("Anix\n"));
        QCOMPARE(controls::batasKarakter(kotak), 5);
    }

    // A text longer than the limit, given as stored (or held when the limit was lowered under
    // it), comes in whole and stays whole while it is only shortened: a key that lengthens it
    // is refused, and so is one over a selection that would leave it past the limit with
    // anything new in it. Cut under the limit or replaced whole, by keys or a paste, it takes
    // new characters only up to the limit; undo gives the stored text back whole.
    void storedLongerTextIsOnlyShortened_data()
    {
        QTest::addColumn<Jenis>("jenis");
        QTest::addColumn<bool>("disimpan"); // given as stored, else the limit lowered under it
        for (Jenis j : {Jenis::Baris, Jenis::Pilihan, Jenis::Kotak}) {
            QTest::addRow("%s: stored", namaJenis(j)) << j << true;
            QTest::addRow("%s: limit lowered", namaJenis(j)) << j << false;
        }
    }
    void storedLongerTextIsOnlyShortened()
    {
        QFETCH(Jenis, jenis);
        QFETCH(bool, disimpan);
        const QString tersimpan = QStringLiteral("Anita Sari");
        Medan m(jenis, disimpan ? 5 : 10, QString());
        QVERIFY(m.siap());
        if (disimpan) {
            controls::terimaUtuh(m.isian(), tersimpan);
            m.setTeks(tersimpan);
        } else {
            m.setTeks(tersimpan);
            if (auto* kotak = qobject_cast<QPlainTextEdit*>(m.isian()))
                controls::batasiKarakter(kotak, 5);
            else
                controls::batasiKarakter(qobject_cast<QLineEdit*>(m.isian()), 5);
        }
        QCOMPARE(m.teks(), tersimpan);
        QCOMPARE(controls::batasKarakter(m.isian()), 5);
        m.ketik(QStringLiteral("x"));
        QCOMPARE(m.teks(), tersimpan);
        QTest::keyClick(m.sasaran(), Qt::Key_Backspace);
        QCOMPARE(m.teks(), QStringLiteral("Anita Sar"));
        m.pilih(0, 2);
        m.ketik(QStringLiteral("Y"));
        QCOMPARE(m.teks(), QStringLiteral("Anita Sar"));
        m.pilih(0, 6);
        m.ketik(QStringLiteral("Y"));
        QCOMPARE(m.teks(), QStringLiteral("YSar"));
        QTest::keyClicks(m.sasaran(), QStringLiteral("ZZ"));
        QCOMPARE(m.teks(), QStringLiteral("YZSar"));
        QTest::keyClick(m.sasaran(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(m.sasaran(), QStringLiteral("Budi Santoso"));
        QCOMPARE(m.teks(), QStringLiteral("Budi "));
        const QStringList keadaan = m.jalanUndoRedo();
        QVERIFY2(keadaan.contains(tersimpan), qPrintable(keadaan.join(QLatin1Char('|'))));
        QCOMPARE(m.teks(), QStringLiteral("Budi "));
        while (m.bisaUrungkan())
            m.urungkan();
        QCOMPARE(m.teks(), tersimpan);
        QTest::keyClick(m.sasaran(), Qt::Key_A, Qt::ControlModifier);
        m.masukkan(Cara::Tempel, QStringLiteral("Citra Dewi K"));
        QCOMPARE(m.teks(), QStringLiteral("Citra"));
    }

    // Keys typed one code point each until a second half is refused, after edits of every
    // kind: typing that replaced a selection (which Qt keeps in one step with its removal),
    // an edit elsewhere after the first half, a joiner. The first half goes, and no state that
    // undo or redo then reaches holds a lone half; undo goes back to the field's first text
    // and redo forth to where the refused key left it. A key is a code point; "^A" selects
    // all, "<" and ">" put the cursor at the start and the end.
    void halfNeverComesBackByUndoOrRedo_data()
    {
        QTest::addColumn<Jenis>("jenis");
        QTest::addColumn<QString>("awal");
        QTest::addColumn<int>("batas");
        QTest::addColumn<QStringList>("langkah");
        QTest::addColumn<QString>("hasil");
        const QString sepuluh = QStringLiteral("0123456789");
        QStringList sembilan{QStringLiteral("^A")};
        for (QChar c : QStringLiteral("abcdefghi"))
            sembilan << QString(c);
        for (Jenis j : {Jenis::Baris, Jenis::Pilihan, Jenis::Kotak}) {
            QTest::addRow("%s: a flag after a replaced selection", namaJenis(j))
                << j << sepuluh << 10 << (sembilan + QStringList{kI, kD}) << QStringLiteral("abcdefghi");
            QTest::addRow("%s: a flag after an edit elsewhere", namaJenis(j))
                << j << QStringLiteral("Ani") << 6
                << QStringList{QStringLiteral("b"), kI, QStringLiteral("<"), QStringLiteral("x"), QStringLiteral(">"), kD}
                << QStringLiteral("xAnib");
            QTest::addRow("%s: a joiner after a replaced selection", namaJenis(j))
                << j << QStringLiteral("0123") << 4
                << QStringList{QStringLiteral("^A"), QStringLiteral("a"), QStringLiteral("b"), kPria, kZwj, kWanita}
                << QStringLiteral("ab") + kPria;
        }
    }
    void halfNeverComesBackByUndoOrRedo()
    {
        QFETCH(Jenis, jenis);
        QFETCH(QString, awal);
        QFETCH(int, batas);
        QFETCH(QStringList, langkah);
        QFETCH(QString, hasil);
        Medan m(jenis, batas, awal);
        QVERIFY(m.siap());
        for (const QString& l : langkah) {
            if (l == QLatin1String("^A"))
                QTest::keyClick(m.sasaran(), Qt::Key_A, Qt::ControlModifier);
            else if (l == QLatin1String("<"))
                m.kursorKe(0);
            else if (l == QLatin1String(">"))
                m.kursorKe(int(m.teks().size()));
            else
                m.ketik(l);
        }
        QCOMPARE(m.teks(), hasil);
        const QStringList keadaan = m.jalanUndoRedo();
        for (const QString& k : keadaan)
            QVERIFY2(!testing::adaSeparuh(k), qPrintable(keadaan.join(QLatin1Char('|'))));
        QVERIFY2(keadaan.contains(awal), qPrintable(keadaan.join(QLatin1Char('|'))));
        QCOMPARE(m.teks(), hasil);
    }

    // A text the program sets keeps its first characters as seen.
    void programTextCutToItsFirstCharacters_data() { barisJenis(); }
    void programTextCutToItsFirstCharacters()
    {
        QFETCH(Jenis, jenis);
        Medan m(jenis, 4, QString());
        QVERIFY(m.siap());
        m.setTeks(QStringLiteral("Ani") + kBendera + QStringLiteral("b"));
        QCOMPARE(m.teks(), QStringLiteral("Ani"));
        m.setTeks(QStringLiteral("Ani") + kKeluarga);
        QCOMPARE(m.teks(), QStringLiteral("Ani"));
        m.setTeks(QStringLiteral("Anie\u0301"));
        QCOMPARE(m.teks(), QStringLiteral("Ani"));
        m.setTeks(QStringLiteral("Anik"));
        QCOMPARE(m.teks(), QStringLiteral("Anik"));
        // A first character longer than the limit: its first code points, never nothing.
        m.setTeks(testing::hurufPanjang(9));
        QCOMPARE(m.teks(), testing::hurufPanjang(4));
    }

    // An entry of a drop-down (a stored text, here longer than the limit) comes into its line
    // whole when it is picked; a key that would lengthen it is refused, and a text that is no
    // entry is held to the limit as before.
    void dropDownEntryComesInWhole()
    {
        Medan m(Jenis::Pilihan, 4, QString());
        QVERIFY(m.siap());
        auto* pilihan = qobject_cast<QComboBox*>(m.sasaran());
        pilihan->addItems({QStringLiteral("Anita Sari"), QStringLiteral("Budi")});
        pilihan->setCurrentIndex(-1);
        QCOMPARE(m.teks(), QString());
        QTest::keyClick(pilihan, Qt::Key_Down);
        QCOMPARE(pilihan->currentIndex(), 0);
        QCOMPARE(m.teks(), QStringLiteral("Anita Sari"));
        m.ketik(QStringLiteral("x"));
        QCOMPARE(m.teks(), QStringLiteral("Anita Sari"));
        m.setTeks(QString());
        m.setTeks(QStringLiteral("Citra Dewi"));
        QCOMPARE(m.teks(), QStringLiteral("Citr"));
    }
};

QTEST_MAIN(TestBatasKarakter)
#include "test_bataskarakter.moc"
