#include "controls/labelnilai.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QTextLayout>
#include <QToolTip>

namespace kliniva::controls {

namespace {

// The value's lines, line breaks in any form, each without the blanks around it; the empty
// ones left out.
QStringList barisNilai(const QString& teks)
{
    static const QRegularExpression pemisah(QStringLiteral("\\r\\n|\\r|\\n"));
    QStringList baris;
    for (const QString& b : teks.split(pemisah)) {
        const QString t = b.trimmed();
        if (!t.isEmpty())
            baris << t;
    }
    return baris;
}

// `teks` without the blanks at its end.
QString tanpaBlankAkhir(QString teks)
{
    while (!teks.isEmpty() && teks.back().isSpace())
        teks.chop(1);
    return teks;
}

// `teks` in lines of at most `lebar` pixels in `huruf`, broken between words (within a word
// only where the word alone is wider), at most `maks` lines; the last one ends in "…" where
// the rest does not fit on it.
QStringList bungkus(const QString& teks, const QFont& huruf, int lebar, int maks)
{
    const QFontMetrics ukur(huruf);
    QStringList hasil;
    QTextLayout tata(teks, huruf);
    QTextOption opsi;
    opsi.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    tata.setTextOption(opsi);
    tata.beginLayout();
    for (;;) {
        QTextLine baris = tata.createLine();
        if (!baris.isValid())
            break;
        baris.setLineWidth(lebar);
        if (hasil.size() + 1 >= maks) {
            // The last line the label holds takes the rest, cut where it is too wide.
            hasil << ukur.elidedText(teks.mid(baris.textStart()).trimmed(), Qt::ElideRight, lebar);
            break;
        }
        hasil << tanpaBlankAkhir(teks.mid(baris.textStart(), baris.textLength()));
    }
    tata.endLayout();
    return hasil;
}

} // namespace

QString barisDisambung(const QString& teks)
{
    QString hasil;
    for (const QString& b : barisNilai(teks)) {
        if (!hasil.isEmpty())
            hasil += hasil.back().isPunct() ? QStringLiteral(" ") : QStringLiteral(", ");
        hasil += b;
    }
    return hasil;
}

LabelNilai::LabelNilai(QWidget* induk)
    : QLabel(induk)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QString LabelNilai::teksTampil() const
{
    const QString sambung = barisDisambung(text());
    if (sambung.isEmpty())
        return {};
    const QRect ruang = contentsRect();
    const int maks = qMax(1, ruang.height() / qMax(1, fontMetrics().lineSpacing()));
    return bungkus(sambung, font(), ruang.width(), maks).join(QLatin1Char('\n'));
}

QString LabelNilai::teksTip() const
{
    const QStringList baris = barisNilai(text());
    // Shown whole and as it is (wrapped between its words where the label holds several
    // lines): no tooltip.
    const bool utuh = baris.size() <= 1
        && QString(teksTampil()).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified()
            == barisDisambung(text()).simplified();
    return utuh ? QString() : baris.join(QLatin1Char('\n'));
}

QSize LabelNilai::sizeHint() const
{
    return size();
}

QSize LabelNilai::minimumSizeHint() const
{
    return size();
}

void LabelNilai::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    QPainter p(this);
    style()->drawItemText(&p, contentsRect(), int(alignment()), palette(), isEnabled(), teksTampil(),
                          foregroundRole());
}

bool LabelNilai::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        const auto* h = static_cast<QHelpEvent*>(e);
        const QString tip = teksTip();
        if (tip.isEmpty()) {
            QToolTip::hideText();
            e->ignore();
            return true;
        }
        // Shown as the characters themselves, never as markup, each line as it is.
        QToolTip::showText(h->globalPos(),
                           QStringLiteral("<p style='white-space:pre-wrap'>") + tip.toHtmlEscaped()
                               + QStringLiteral("</p>"),
                           this, rect());
        return true;
    }
    return QLabel::event(e);
}

} // namespace kliniva::controls
