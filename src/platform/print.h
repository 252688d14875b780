#pragma once
// Printing: a document is a list of pages, each a list of positioned items (text in a
// font, or an image in a rectangle). Positions and sizes are points (1/72 inch) from the
// top left corner of the printable area. Windows build documents; the printer seam sends
// them to the default printer, to a PDF file, or to a recording double in tests.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace kliniva::platform {

struct PrintFont {
    QString name = QStringLiteral("Arial");
    double size = 10.0; // points
    bool bold = false;
    bool italic = false;
    QColor color = Qt::black;
    bool operator==(const PrintFont&) const = default;
};

struct PrintItem {
    enum Kind { Text, Image };
    Kind kind = Text;
    PrintFont font;
    QPointF pos;   // top left of the text line
    QString text;  // one line; never holds a line break
    QImage image;
    QRectF rect;   // where the image goes
};

struct PrintPage {
    QList<PrintItem> items;
};

struct PrintDocument {
    QString title;
    QList<PrintPage> pages;
};

struct PrintResult {
    bool ok = true;
    QString error; // why the job failed, for the operator
};

class Printer {
public:
    virtual ~Printer() = default;
    virtual PrintResult print(const PrintDocument& doc) = 0;
};

// Keeps every document; can be told to fail the next jobs.
class RecordingPrinter final : public Printer {
public:
    PrintResult print(const PrintDocument& doc) override;
    QList<PrintDocument> documents;
    bool fail = false;
    QString failReason = QStringLiteral("Printer tidak tersedia");
};

// The printer in use; starts on the default printer; setPrinter(nullptr) restores it.
// The default printer is the desktop's (desktop/desktop.h puts it in place at the start);
// until then every job fails.
Printer& printer();
void setPrinter(Printer* p);
// The default printer; nullptr: none.
void setDesktopPrinter(Printer* p);

// The font of the screen and the printer for a print font.
QFont toQFont(const PrintFont& font);

// Font metrics in points, as the printer lays text out.
double textWidth(const PrintFont& font, const QString& text);
double lineHeight(const PrintFont& font);
double averageCharWidth(const PrintFont& font);

// Writes text the way a line printer's cursor moves: a current position, print columns
// of the font's average character width counted from 1, and line ends.
class PageWriter {
public:
    explicit PageWriter(PrintPage& page) : page_(page) {}
    void setFont(const PrintFont& font) { font_ = font; }
    // Moves to print column n; when that lies left of the position, to column n of the next line.
    void tab(int column);
    // Prints text at the position; a line break inside continues at the left edge of the next line.
    void print(const QString& text);
    // Ends the current line.
    void newLine();
    QPointF position() const { return {x_, y_}; }

private:
    PrintPage& page_;
    PrintFont font_;
    double x_ = 0;
    double y_ = 0;
};

// One page holding the image at its natural size (the widget's pixels at its logical dpi).
PrintDocument imageDocument(const QImage& image, double dpi, const QString& title = {});

} // namespace kliniva::platform
