#pragma once
// The desktop's printing: documents rendered through QPrinter, and window images as pages.

#include "platform/print.h"

#include <QString>

class QWidget;

namespace kliniva::platform {

// Renders through QPrinter: to the default printer, or to a PDF file when a path is given.
class QtPrinter final : public Printer {
public:
    explicit QtPrinter(const QString& pdfPath = {}) : pdfPath_(pdfPath) {}
    PrintResult print(const PrintDocument& doc) override;

private:
    QString pdfPath_;
};

// The image of a window's inner area as it shows now, as one page.
PrintDocument windowImageDocument(QWidget* window, const QString& title = {});

} // namespace kliniva::platform
