/*
 * Prints a PrintDocument through QPrinter, to a PDF file when a path was given or else to the
 * default printer, and turns a window's current image into such a document. Item positions count
 * in points (1/72 inch) and are scaled to the printer's resolution.
 */
#include "desktop/qtprinter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

namespace kliniva::platform {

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

    // A 600 dpi printer gives 600/72 ≈ 8.33, so an item at x=72 lands 600 device pixels, one inch,
    // in.
    const double scale = printer.resolution() / 72.0;
    bool first = true;
    for (const PrintPage& page : doc.pages) {
        // The first page exists once begin succeeds, so only later pages need newPage.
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
            // Text positions mark the line's top; adding the ascent reaches the baseline drawText
            // expects.
            painter.drawText(QPointF(item.pos.x() * scale, item.pos.y() * scale + fm.ascent()), item.text);
        }
    }
    if (!painter.end())
        return {false, QStringLiteral("Pencetakan gagal")};
    // The printer's error state is checked even when end() succeeds.
    if (printer.printerState() == QPrinter::Error)
        return {false, QStringLiteral("Pencetakan gagal")};
    return {};
}

PrintDocument windowImageDocument(QWidget* window, const QString& title)
{
    if (!window)
        return {};
    const QPixmap pix = window->grab();
    QImage image = pix.toImage();
    image.setDevicePixelRatio(1.0);
    // With the image's ratio reset to 1, the resolution handed on matches the grab's pixels: 96
    // logical dpi at ratio 2 gives 192.
    return imageDocument(image, window->logicalDpiX() * pix.devicePixelRatio(), title);
}

} // namespace kliniva::platform
