/*
 * Measures print fonts in points through a 72 dpi image and lays text onto pages with a
 * cursor-style writer. printer() returns the override set by setPrinter, otherwise the desktop
 * printer, which is a printer that always fails until one is installed. PageWriter keeps x and y
 * in points. print adds one text item per line and advances x by its width, and newLine returns x
 * to 0 and moves y down one line height.
 */
#include "platform/print.h"

#include <QFontMetricsF>

namespace kliniva::platform {

namespace {

Printer* g_override = nullptr;

// Without a desktop there is no printer to send a job to.
class NoPrinter final : public Printer {
public:
    PrintResult print(const PrintDocument&) override { return {false, QStringLiteral("Tidak ada printer default")}; }
};

NoPrinter g_noPrinter;
Printer* g_default = &g_noPrinter;

// A paint device of 72 dots per inch, so metrics come out in points.
const QImage& pointDevice()
{
    static QImage img = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        // 72 dots per inch in dots per metre: 72 / 0.0254 ≈ 2834.6, rounded to 2835, so one pixel
        // is one point.
        const int dpm = qRound(72.0 / 0.0254);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return img;
}

QFontMetricsF metrics(const PrintFont& f)
{
    return QFontMetricsF(toQFont(f), &pointDevice());
}

} // namespace

QFont toQFont(const PrintFont& f)
{
    QFont font(f.name);
    // A zero or negative size falls back to 10 points.
    font.setPointSizeF(f.size > 0 ? f.size : 10.0);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    return font;
}

double textWidth(const PrintFont& font, const QString& text)
{
    return metrics(font).horizontalAdvance(text);
}

double lineHeight(const PrintFont& font)
{
    return metrics(font).height();
}

double averageCharWidth(const PrintFont& font)
{
    return metrics(font).averageCharWidth();
}

PrintResult RecordingPrinter::print(const PrintDocument& doc)
{
    if (fail)
        return {false, failReason};
    documents.append(doc);
    return {};
}

Printer& printer()
{
    return g_override ? *g_override : *g_default;
}

void setDesktopPrinter(Printer* p)
{
    g_default = p ? p : &g_noPrinter;
}

void setPrinter(Printer* p)
{
    g_override = p;
}

void PageWriter::tab(int column)
{
    const double target = (column - 1) * averageCharWidth(font_);
    // A column left of the cursor starts a new line. The 0.01 tolerance keeps a tab to the current
    // x on the same line. With an average width of 5, column 3 is x 10.
    if (target < x_ - 0.01)
        newLine();
    x_ = target;
}

void PageWriter::print(const QString& text)
{
    QString t = text;
    // CRLF is replaced first so it makes one break, not two; a lone CR then also counts as a
    // break.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = t.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            newLine();
        }
        const QString& line = lines.at(i);
        if (line.isEmpty())
            continue;
        PrintItem item;
        item.kind = PrintItem::Text;
        item.font = font_;
        item.pos = QPointF(x_, y_);
        item.text = line;
        page_.items.append(item);
        x_ += textWidth(font_, line);
    }
}

void PageWriter::newLine()
{
    x_ = 0;
    y_ += lineHeight(font_);
}

PrintDocument imageDocument(const QImage& image, double dpi, const QString& title)
{
    PrintDocument doc;
    doc.title = title;
    PrintPage page;
    PrintItem item;
    item.kind = PrintItem::Image;
    item.image = image;
    const double d = dpi > 0 ? dpi : 96.0;
    item.rect = QRectF(0, 0, image.width() * 72.0 / d, image.height() * 72.0 / d);
    page.items.append(item);
    doc.pages.append(page);
    return doc;
}


} // namespace kliniva::platform
