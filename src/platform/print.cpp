#include "platform/print.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

namespace kliniva::platform {

namespace {

Printer* g_override = nullptr;

QFont toQFont(const PrintFont& f)
{
    QFont font(f.name);
    font.setPointSizeF(f.size > 0 ? f.size : 10.0);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    return font;
}

// A paint device of 72 dots per inch, so metrics come out in points.
const QImage& pointDevice()
{
    static QImage img = [] {
        QImage i(1, 1, QImage::Format_RGB32);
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

PrintResult QtPrinter::print(const PrintDocument& doc)
{
    const bool toPdf = !pdfPath_.isEmpty();
    if (!toPdf && QPrinterInfo::defaultPrinter().isNull())
        return {false, QStringLiteral("Tidak ada printer default")};

    QPrinter printer(QPrinter::HighResolution);
    if (toPdf) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath_);
    }
    if (!doc.title.isEmpty())
        printer.setDocName(doc.title);

    QPainter painter;
    if (!painter.begin(&printer))
        return {false, QStringLiteral("Printer tidak dapat dibuka")};

    const double scale = printer.resolution() / 72.0;
    bool first = true;
    for (const PrintPage& page : doc.pages) {
        if (!first && !printer.newPage()) {
            painter.end();
            return {false, QStringLiteral("Halaman baru tidak dapat dibuat")};
        }
        first = false;
        for (const PrintItem& item : page.items) {
            if (item.kind == PrintItem::Image) {
                const QRectF r(item.rect.x() * scale, item.rect.y() * scale, item.rect.width() * scale,
                               item.rect.height() * scale);
                painter.drawImage(r, item.image);
                continue;
            }
            painter.setFont(toQFont(item.font));
            painter.setPen(item.font.color);
            const QFontMetricsF fm(painter.font(), &printer);
            painter.drawText(QPointF(item.pos.x() * scale, item.pos.y() * scale + fm.ascent()), item.text);
        }
    }
    if (!painter.end())
        return {false, QStringLiteral("Pencetakan gagal")};
    if (printer.printerState() == QPrinter::Error)
        return {false, QStringLiteral("Pencetakan gagal")};
    return {};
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
    static QtPrinter real;
    return g_override ? *g_override : real;
}

void setPrinter(Printer* p)
{
    g_override = p;
}

void PageWriter::tab(int column)
{
    const double target = (column - 1) * averageCharWidth(font_);
    if (target < x_ - 0.01)
        newLine();
    x_ = target;
}

void PageWriter::print(const QString& text)
{
    QString t = text;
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

PrintDocument windowImageDocument(QWidget* window, const QString& title)
{
    if (!window)
        return {};
    const QPixmap pix = window->grab();
    QImage image = pix.toImage();
    image.setDevicePixelRatio(1.0);
    return imageDocument(image, window->logicalDpiX() * pix.devicePixelRatio(), title);
}

} // namespace kliniva::platform
