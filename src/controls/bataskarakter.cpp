#include "controls/bataskarakter.h"

#include "platform/karakter.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>

#include <algorithm>
#include <optional>
#include <utility>

namespace kliniva::controls {

namespace {

// A box of several lines counted as the desktop stores what is typed in it: a line break as
// CR LF.
qsizetype hitungBanyakBaris(const QString& tampil)
{
    return platform::jumlahKarakter(tampil) + tampil.count(QLatin1Char('\n'));
}

// A key that types its text into a field, by the rule of Qt's own fields: a formatting
// character, or a printable one (or one of private use, or a character of two units) pressed
// without Ctrl alone or Ctrl with Shift.
bool mengetik(const QKeyEvent* k)
{
    const QString t = k->text();
    if (t.isEmpty())
        return false;
    const QChar c = t.at(0);
    if (c.category() == QChar::Other_Format)
        return true;
    if (k->modifiers() == Qt::ControlModifier || k->modifiers() == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse
           || (c.isHighSurrogate() && t.size() > 1 && t.at(1).isLowSurrogate());
}

// True when `t` is `utuh` with none or some of its characters (code points) taken out, in
// the order they stand in it.
bool diambilDari(QStringView t, QStringView utuh)
{
    if (t.size() > utuh.size())
        return false;
    const QList<uint> a = t.toUcs4();
    const QList<uint> b = utuh.toUcs4();
    qsizetype j = 0;
    for (const uint c : a) {
        while (j < b.size() && b.at(j) != c)
            ++j;
        if (j == b.size())
            return false;
        ++j;
    }
    return true;
}

// Where two texts differ: the UTF-16 units they share at the start and, after those, at the
// end; neither ends inside a pair of units.
struct Beda {
    qsizetype awal;
    qsizetype akhir;
};

Beda beda(QStringView lama, QStringView baru)
{
    const qsizetype m = std::min(lama.size(), baru.size());
    qsizetype awal = 0;
    while (awal < m && lama.at(awal) == baru.at(awal))
        ++awal;
    if (awal > 0 && awal < m && (lama.at(awal).isLowSurrogate() || baru.at(awal).isLowSurrogate()))
        --awal;
    qsizetype akhir = 0;
    while (akhir < m - awal && lama.at(lama.size() - 1 - akhir) == baru.at(baru.size() - 1 - akhir))
        ++akhir;
    if (akhir > 0 && (lama.at(lama.size() - akhir).isLowSurrogate() || baru.at(baru.size() - akhir).isLowSurrogate()))
        --akhir;
    return {awal, akhir};
}

// What a box of several lines shows of a text put into it: each line break one.
QString sebagaiBaris(QString teks)
{
    teks.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar& c : teks)
        if (c == QLatin1Char('\r') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char('\n');
    return teks;
}

// The limit of one field, and the filter of the events by which the operator puts text into
// it: a key that types or pastes, a composed text, a drop, the middle button's paste and the
// field's own menu. What does not fit is kept out before it comes in, so the field's undo
// keeps its history. For a one-line field it is also the field's validator, which holds the
// limit for a text the program sets (and refuses anything else that would go past it); a box
// of several lines holds it for such a text when its text changes.
class Pembatas final : public QValidator {
public:
    Pembatas(QLineEdit* baris, int batas)
        : QValidator(baris)
        , batas(batas)
        , hitung([](const QString& t) { return platform::jumlahKarakter(t); })
        , baris_(baris)
        , lama_(baris->text())
    {
        jagaUtuh();
        baris->installEventFilter(this);
        // A drop-down's line takes its keys through the drop-down.
        if (auto* pilihan = qobject_cast<QComboBox*>(baris->parentWidget()); pilihan && pilihan->lineEdit() == baris) {
            pilihan_ = pilihan;
            pilihan->installEventFilter(this);
        }
    }

    Pembatas(QPlainTextEdit* kotak, int batas, HitungKolom hitung)
        : QValidator(kotak)
        , batas(batas)
        , hitung(std::move(hitung))
        , kotak_(kotak)
        , lama_(kotak->toPlainText())
    {
        jagaUtuh();
        kotak->installEventFilter(this);
        kotak->viewport()->installEventFilter(this);
        // The document's own signal, which a box's blocked signals do not keep back.
        connect(kotak->document(), &QTextDocument::contentsChanged, this, [this] { berubah(); });
    }

    int batas;
    HitungKolom hitung;
    // The stored text the field was given, as it shows it: the field may hold it, or it with
    // characters taken out, past the limit.
    mutable QString utuh;

    // Keeps what the field holds whole when it is past the limit (a limit lowered under it).
    void jagaUtuh()
    {
        if (const QString t = teks(); !boleh(t))
            utuh = t;
    }

    State validate(QString& teks, int& posisi) const override
    {
        if (std::exchange(tolakSekali_, false))
            return Invalid;
        // While the field's steps are made again every state passes as it was.
        if (menyusun_) {
            lama_ = teks;
            return Acceptable;
        }
        // An entry of its drop-down (a stored text the operator picks) comes in whole, and
        // stays whole while it is only shortened.
        const bool entri = pilihan_ && pilihan_->findText(teks) >= 0;
        if (entri && !boleh(teks))
            utuh = teks;
        if (entri || boleh(teks)) {
            lama_ = teks;
            return Acceptable;
        }
        const QString jadi = potong(lama_, teks, posisi);
        // An edit of which nothing fits is refused: the field takes it back, and its undo
        // keeps what came before. A text the program sets (the field has no undo then) is cut.
        if (jadi == lama_ && baris_->isUndoAvailable())
            return Invalid;
        teks = jadi;
        lama_ = jadi;
        return Acceptable;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (hanyaBaca())
            return false;
        switch (e->type()) {
        case QEvent::KeyPress:
            return kunci(static_cast<QKeyEvent*>(e));
        case QEvent::InputMethod:
            komposisi(static_cast<QInputMethodEvent*>(e));
            return false;
        case QEvent::Drop:
            return o != pilihan_ && jatuh(static_cast<QDropEvent*>(e));
        case QEvent::MouseButtonRelease:
            return o != pilihan_ && tengah(static_cast<QMouseEvent*>(e));
        case QEvent::ContextMenu:
            return o != pilihan_ && menu(static_cast<QContextMenuEvent*>(e));
        default:
            return false;
        }
    }

private:
    QString teks() const { return baris_ ? baris_->text() : kotak_->toPlainText(); }
    bool hanyaBaca() const { return baris_ ? baris_->isReadOnly() : kotak_->isReadOnly(); }

    // The selection, or the cursor where there is none, in UTF-16 units.
    std::pair<qsizetype, qsizetype> pilihan() const
    {
        if (baris_)
            return baris_->hasSelectedText() ? std::pair<qsizetype, qsizetype>(baris_->selectionStart(), baris_->selectionEnd())
                                             : std::pair<qsizetype, qsizetype>(baris_->cursorPosition(), baris_->cursorPosition());
        const QTextCursor c = kotak_->textCursor();
        return {c.selectionStart(), c.selectionEnd()};
    }

    void kursorKe(qsizetype p)
    {
        if (baris_) {
            baris_->setCursorPosition(int(p));
            return;
        }
        QTextCursor c = kotak_->textCursor();
        c.setPosition(int(p));
        kotak_->setTextCursor(c);
    }

    // Moves a one-line field's cursor away and back, so that what follows is a step of its
    // undo of its own, as Qt's own paste is.
    void pisahkanLangkah()
    {
        const int p = baris_->cursorPosition();
        if (baris_->hasSelectedText() || baris_->text().isEmpty())
            return;
        // Unseen by those who follow the cursor: it ends where it was.
        const QSignalBlocker diam(baris_);
        baris_->setCursorPosition(p > 0 ? p - 1 : p + 1);
        baris_->setCursorPosition(p);
    }

    // Puts `t` in place of the selection as the operator's paste would: one step of undo.
    void sisipkan(const QString& t)
    {
        if (baris_) {
            pisahkanLangkah();
            baris_->insert(t);
            pisahkanLangkah();
        } else {
            QTextCursor c = kotak_->textCursor();
            c.beginEditBlock();
            c.insertText(t);
            c.endEditBlock();
            kotak_->setTextCursor(c);
        }
    }

    // True when `t` may stand in the field: it is within the limit, or it is the stored text
    // the field was given with none or some of its characters taken out (the operator
    // shortening it). A text that only replaced it, or put anything into it, is held to the
    // limit, however short it is of the stored one.
    bool boleh(const QString& t) const
    {
        return hitung(t) <= batas || (!utuh.isEmpty() && diambilDari(t, utuh));
    }

    // The units of `masuk`, put in place of units [dari, sampai) of `kini`, that come in: all
    // of it when the text may then stand in the field (boleh), else its longest start that
    // ends between two characters as seen and leaves the text within the limit (none when
    // nothing does; within the field's first character when it is longer than the limit,
    // between two of its code points).
    qsizetype muat(const QString& kini, qsizetype dari, qsizetype sampai, const QString& masuk) const
    {
        const auto jadi = [&](qsizetype n) {
            QString t;
            t.reserve(kini.size() - (sampai - dari) + n);
            t += QStringView(kini).left(dari);
            t += QStringView(masuk).left(n);
            t += QStringView(kini).mid(sampai);
            return t;
        };
        if (masuk.isEmpty() || boleh(jadi(masuk.size())))
            return masuk.size();
        if (hitung(jadi(0)) > batas)
            return 0;
        // The counts grow with each character put in: the last end that fits, by halves. A
        // field's first character as seen longer than the whole limit, which no field holds
        // whole, is cut by its code points, as every cut of a text is (platform/karakter.h).
        QList<qsizetype> ujung = platform::batasGrafem(masuk);
        if (dari == 0 && ujung.size() > 1 && hitung(masuk.left(ujung.at(1))) > batas)
            ujung = platform::tempatPotong(masuk);
        qsizetype bisa = 0;
        qsizetype tidak = ujung.size() - 1;
        while (tidak - bisa > 1) {
            const qsizetype tengah = (bisa + tidak) / 2;
            if (hitung(jadi(ujung.at(tengah))) <= batas)
                bisa = tengah;
            else
                tidak = tengah;
        }
        return ujung.at(bisa);
    }

    // What stays of `baru`, the field's text after a change that went past the limit, with
    // the cursor at `posisi` after it; the field held `lama` before. A change that put text in
    // before the cursor keeps the text around it and takes what fits of what came in; any
    // other (a text set by the program) the longest start of it that fits.
    QString potong(const QString& lama, const QString& baru, int& posisi) const
    {
        const qsizetype sisa = baru.size() - posisi;
        const bool sisipan = posisi >= 0 && sisa >= 0 && sisa <= lama.size()
                             && QStringView(baru).mid(posisi) == QStringView(lama).right(sisa);
        if (!sisipan) {
            const qsizetype n = muat(QString(), 0, 0, baru);
            posisi = int(std::min<qsizetype>(posisi, n));
            return baru.left(n);
        }
        // What both share before the cursor stayed; it ends between two characters as seen.
        const qsizetype sampai = lama.size() - sisa;
        qsizetype awal = 0;
        const qsizetype batasAwal = std::min<qsizetype>(posisi, sampai);
        while (awal < batasAwal && baru.at(awal) == lama.at(awal))
            ++awal;
        const QList<qsizetype> ujung = platform::batasGrafem(QStringView(baru).left(posisi));
        awal = *std::prev(std::upper_bound(ujung.begin(), ujung.end(), awal));
        const QString masuk = baru.mid(awal, posisi - awal);
        const qsizetype n = muat(lama, awal, sampai, masuk);
        posisi = int(awal + n);
        QString jadi = lama.left(awal);
        jadi += QStringView(masuk).left(n);
        jadi += QStringView(lama).mid(sampai);
        return jadi;
    }

    // Puts of `masuk`, typed or pasted in place of the selection, what fits. False when all of
    // it fits: the field's own handling puts it in.
    bool ambilYangMuat(const QString& masuk)
    {
        const auto [dari, sampai] = pilihan();
        const qsizetype n = muat(teks(), dari, sampai, masuk);
        if (n == masuk.size())
            return false;
        if (n > 0)
            sisipkan(masuk.left(n));
        return true;
    }

    // The text a paste from `mode` puts in, as the field shows it.
    QString papan(QClipboard::Mode mode) const
    {
        const QString t = QGuiApplication::clipboard()->text(mode);
        return kotak_ ? sebagaiBaris(t) : t;
    }

    bool kunci(const QKeyEvent* k)
    {
        if (k->matches(QKeySequence::Paste)) {
            const bool pilihanX = QGuiApplication::clipboard()->supportsSelection()
                                  && k->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
                                  && k->key() == Qt::Key_Insert;
            return ambilYangMuat(papan(pilihanX ? QClipboard::Selection : QClipboard::Clipboard));
        }
        if (kotak_ && (k->matches(QKeySequence::InsertParagraphSeparator)
                       || k->matches(QKeySequence::InsertLineSeparator)))
            return ambilYangMuat(QStringLiteral("\n"));
        if (mengetik(k)) {
            const QString masuk = k->text();
            const auto [dari, sampai] = pilihan();
            if (muat(teks(), dari, sampai, masuk) > 0)
                return ambilYangMuat(masuk);
            if (dari == sampai)
                lepasSeparuh(dari, masuk);
            return true;
        }
        return false;
    }

    bool bisaUrungkan() const { return baris_ ? baris_->isUndoAvailable() : kotak_->document()->isUndoAvailable(); }
    void urungkan() { baris_ ? baris_->undo() : kotak_->undo(); }
    void ulangi() { baris_ ? baris_->redo() : kotak_->redo(); }

    // Puts `t` in place of the `panjang` units at `awal`, as one step of the field's undo of
    // its own where it can be (a one-line field puts typing in after a removal in the step of
    // the removal, as its own typing does).
    void ganti(qsizetype awal, qsizetype panjang, const QString& t)
    {
        if (baris_) {
            if (panjang > 0) {
                baris_->setSelection(int(awal), int(panjang));
                baris_->insert(t);
            } else {
                baris_->setCursorPosition(int(awal));
                sisipkan(t);
            }
            return;
        }
        QTextCursor c = kotak_->textCursor();
        c.setPosition(int(awal));
        c.setPosition(int(awal + panjang), QTextCursor::KeepAnchor);
        c.beginEditBlock();
        c.removeSelectedText();
        c.insertText(t);
        c.endEditBlock();
        kotak_->setTextCursor(c);
    }

    // After a key at `posisi` refused whole: what stands just before it only as the first part
    // of the character the key would have made with it (half a flag typed as its two halves,
    // one key each; a joiner after an emoji) goes too, and from the field's undo and redo as
    // well: the field's steps are taken back to the one that put the half in (typing that
    // replaced a selection takes the selection's removal with it), and each is made again
    // without the half, so no state that undo or redo reaches holds it alone. A half that no
    // step put in (a text the program set) goes in a step of its own.
    void lepasSeparuh(qsizetype posisi, const QString& masuk)
    {
        const QString kini = teks();
        const qsizetype n = platform::separuhSebelum(kini, posisi, masuk);
        if (n == 0)
            return;
        QWidget* isian = baris_ ? static_cast<QWidget*>(baris_) : kotak_;
        // The states the field's steps made, newest first, each with where the half stands in
        // it; the walk ends at the state before the step that put it in.
        QList<std::pair<QString, qsizetype>> langkah{{kini, posisi - n}};
        // Every state the field reaches on the way passes as it is: each held in it before
        // (or is such a state without the half).
        const QScopedValueRollback susun(menyusun_, true);
        // The state the steps are made again from: where the step that put the half in
        // began, or the field's first state when no step did (a text the program set); that
        // one keeps the half, and the first step made again takes it out.
        QString dasar;
        {
            // Those who follow the field's text see only where it ends, never the steps on the
            // way.
            const QSignalBlocker diam(isian);
            while (bisaUrungkan()) {
                urungkan();
                const QString lalu = teks();
                const auto [baru, h] = langkah.last();
                const Beda d = beda(lalu, baru);
                if (h + n <= d.awal)
                    langkah.append({lalu, h});
                else if (h >= baru.size() - d.akhir)
                    langkah.append({lalu, h - baru.size() + lalu.size()});
                else
                    break; // this step put the half in
            }
            dasar = teks();
        }
        // The states to make again, oldest first, each without the half, none the same as the
        // one before it (the step that put the half in alone goes).
        QStringList jadi;
        QString sebelumnya = dasar;
        for (auto it = langkah.crbegin(); it != langkah.crend(); ++it) {
            const QString t = QString(it->first).remove(it->second, n);
            if (t != sebelumnya)
                jadi << t;
            sebelumnya = t;
        }
        if (jadi.isEmpty()) {
            // The field stands where the step that put the half in began: made again and taken
            // back where it is seen, and kept out of redo.
            {
                const QSignalBlocker diam(isian);
                ulangi();
            }
            urungkan();
            buangUlangi();
            kursorKe(posisi - n);
            return;
        }
        QString sekarang = dasar;
        for (qsizetype i = 0; i < jadi.size(); ++i) {
            const QString& t = jadi.at(i);
            const Beda d = beda(sekarang, t);
            std::optional<QSignalBlocker> diam;
            if (i + 1 < jadi.size())
                diam.emplace(isian);
            ganti(d.awal, sekarang.size() - d.akhir - d.awal, t.mid(d.awal, t.size() - d.akhir - d.awal));
            sekarang = t;
        }
        kursorKe(posisi - n);
    }

    // Drops what the field's redo would do again. A one-line field has no call for it: it
    // drops it with a change that it then refuses, as it does for any change refused.
    void buangUlangi()
    {
        if (kotak_) {
            kotak_->document()->clearUndoRedoStacks(QTextDocument::RedoStack);
            return;
        }
        if (!baris_->isRedoAvailable())
            return;
        const QSignalBlocker diam(baris_);
        tolakSekali_ = true;
        baris_->insert(QStringLiteral(" "));
        tolakSekali_ = false;
    }

    void komposisi(QInputMethodEvent* e)
    {
        const QString masuk = kotak_ ? sebagaiBaris(e->commitString()) : e->commitString();
        if (masuk.isEmpty())
            return;
        // The selection goes first; the text composed then takes the place it names.
        const auto [dari, sampai] = pilihan();
        QString kini = teks();
        kini.remove(dari, sampai - dari);
        const qsizetype awal = std::clamp<qsizetype>(dari + e->replacementStart(), 0, kini.size());
        const qsizetype akhir = std::clamp<qsizetype>(awal + e->replacementLength(), awal, kini.size());
        const qsizetype n = muat(kini, awal, akhir, masuk);
        if (n < masuk.size())
            e->setCommitString(masuk.left(n), e->replacementStart(), e->replacementLength());
    }

    bool jatuh(QDropEvent* e)
    {
        if (!e->mimeData()->hasText())
            return false;
        // A move inside the field takes out what it puts in.
        const QObject* asal = e->source();
        if (e->dropAction() == Qt::MoveAction && asal
            && (asal == baris_ || (kotak_ && (asal == kotak_ || asal == kotak_->viewport()))))
            return false;
        const QString masuk = kotak_ ? sebagaiBaris(e->mimeData()->text()) : e->mimeData()->text();
        const QPoint titik = e->position().toPoint();
        const qsizetype p = baris_ ? baris_->cursorPositionAt(titik) : kotak_->cursorForPosition(titik).position();
        const qsizetype n = muat(teks(), p, p, masuk);
        if (n == masuk.size())
            return false;
        if (n > 0) {
            kursorKe(p);
            sisipkan(masuk.left(n));
            e->setDropAction(Qt::CopyAction);
            e->accept();
        } else {
            e->ignore();
        }
        return true;
    }

    // The middle button's paste of the selection (a one-line field's at its cursor, a box's
    // where it was clicked).
    bool tengah(const QMouseEvent* e)
    {
        if (e->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
            return false;
        const QString masuk = papan(QClipboard::Selection);
        const qsizetype p = baris_ ? baris_->cursorPosition() : kotak_->cursorForPosition(e->position().toPoint()).position();
        const qsizetype n = muat(teks(), p, p, masuk);
        if (n == masuk.size())
            return false;
        kursorKe(p);
        if (n > 0)
            sisipkan(masuk.left(n));
        return true;
    }

    // The field's own menu, its Paste taking what fits.
    bool menu(const QContextMenuEvent* e)
    {
        QWidget* w = baris_ ? static_cast<QWidget*>(baris_) : kotak_;
        if (w->contextMenuPolicy() != Qt::DefaultContextMenu)
            return false;
        QMenu* m = baris_ ? baris_->createStandardContextMenu() : kotak_->createStandardContextMenu();
        if (!m)
            return false;
        const QString tempel = QLineEdit::tr("&Paste");
        for (QAction* a : m->actions()) {
            if (a->objectName() != QLatin1String("edit-paste") && !(baris_ && a->text().startsWith(tempel)))
                continue;
            QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
            connect(a, &QAction::triggered, this, [this] {
                if (hanyaBaca() || ambilYangMuat(papan(QClipboard::Clipboard)))
                    return;
                if (baris_)
                    baris_->paste();
                else
                    kotak_->paste();
            });
        }
        m->setAttribute(Qt::WA_DeleteOnClose);
        m->popup(e->globalPos());
        return true;
    }

    // A box of several lines after each change: a text the program set past the limit (or
    // one that came in by a way not watched here) is cut as a one-line field cuts it.
    void berubah()
    {
        if (memotong_)
            return;
        const QString t = kotak_->toPlainText();
        if (menyusun_ || boleh(t)) {
            lama_ = t;
            return;
        }
        // No cursor (-1) while the program sets the whole text.
        int posisi = kotak_->textCursor().position();
        const QString jadi = potong(lama_, t, posisi);
        memotong_ = true;
        kotak_->setPlainText(jadi);
        if (posisi >= 0)
            kursorKe(posisi);
        memotong_ = false;
        lama_ = jadi;
    }

    QLineEdit* baris_ = nullptr;
    QPlainTextEdit* kotak_ = nullptr;
    QComboBox* pilihan_ = nullptr;
    mutable QString lama_; // the field's text as last held to the limit
    mutable bool tolakSekali_ = false; // the next change is refused (buangUlangi)
    bool memotong_ = false;
    bool menyusun_ = false; // the field's steps are being made again (lepasSeparuh)
};

Pembatas* pembatasDari(const QWidget* isian)
{
    for (QObject* o : isian->children())
        if (auto* p = dynamic_cast<Pembatas*>(o))
            return p;
    return nullptr;
}

} // namespace

void batasiKarakter(QLineEdit* isian, int batas)
{
    if (Pembatas* p = pembatasDari(isian)) {
        p->batas = batas;
        p->jagaUtuh();
        return;
    }
    isian->setValidator(new Pembatas(isian, batas));
}

void batasiKarakter(QPlainTextEdit* kotak, int batas, HitungKolom hitung)
{
    if (Pembatas* p = pembatasDari(kotak)) {
        p->batas = batas;
        if (hitung)
            p->hitung = std::move(hitung);
        p->jagaUtuh();
        return;
    }
    new Pembatas(kotak, batas, hitung ? std::move(hitung) : HitungKolom(hitungBanyakBaris));
}

int batasKarakter(const QWidget* isian)
{
    const Pembatas* p = isian ? pembatasDari(isian) : nullptr;
    return p ? p->batas : 0;
}

void terimaUtuh(QWidget* isian, const QString& teks)
{
    if (Pembatas* p = isian ? pembatasDari(isian) : nullptr)
        p->utuh = teks;
}

} // namespace kliniva::controls
