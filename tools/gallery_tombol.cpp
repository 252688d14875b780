// A window to look at the push button TombolKilau: every style in every state side by side
// (drawn once, as pictures), the program's own button looks, and a row of live buttons per
// style to try the mouse, the keyboard and the focus on.
//
//   gallery_tombol            shows the window
//   gallery_tombol --shot F   writes a picture of the window to F and ends

#include "controls/tombolkilau.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

using namespace kliniva::controls;

namespace {

// Captions for styles 0 to 7, read as kStyleNames[style] by the grid loop below, which runs style
// from 0 to 7, so the array needs all eight entries.
const char* const kStyleNames[] = {"0 XP", "1 datar", "2 kilap", "3 kilap", "4 kilap", "5 kilap", "6 bayang",
                                   "7 kilap"};

// One column of the state grid: its caption, the ButtonState passed to RedrawButton, and whether
// the button is enabled while it is painted.
struct Look {
    const char* name;
    ButtonState state;
    bool enabled;
};
// Order matters, because main takes entry 0 as the resting look and entry 3 as the hover look for
// the program buttons; the two disabled entries reuse StateNormal and StateHover with enabled set
// to false.
const Look kLooks[] = {
    {"Normal", StateNormal, true},   {"Ditekan", StatePressed, true}, {"Fokus", StateFocused, true},
    {"Hover", StateHover, true},     {"Checked", StateChecked, true}, {"Nonaktif", StateNormal, false},
    {"Nonaktif hover", StateHover, false},
};

// A picture of one button painted in one state.
QLabel* still(QWidget* form, int style, const Look& look, const QString& caption, QSize size,
              ColorNumber up = rgbNumber(80, 153, 233))
{
    auto* button = new TombolKilau(caption, form);
    // Kept hidden so the helper button takes no place on the page; only the copied picture is
    // shown, through the label.
    button->hide();
    button->setFont(QFont(QStringLiteral("Tahoma"), 9));
    button->setButtonStyle(style);
    button->setColorButtonUp(up);
    button->setEnabled(look.enabled);
    button->resize(size);
    // Called after resize and before mask() is read below, so the shape matches the button's final
    // size.
    button->ApplyButtonShape();
    ButtonState s = look.state;
    button->RedrawButton(s);
    // copy() gives the label its own image, apart from the surface the button keeps.
    QImage img = button->surface().copy();
    // Show the window shape: pixels outside it take the form's colour.
    const QRegion shape = button->mask();
    // An empty region means the button has no shape, so the whole rectangle stays as painted.
    if (!shape.isEmpty()) {
        const QColor back = form->palette().color(QPalette::Window);
        // Tests each pixel against the region; a 97 x 33 picture means 3201 lookups, done once per
        // picture.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (!shape.contains(QPoint(x, y)))
                    img.setPixelColor(x, y, back);
    }
    // The label and the hidden button are both children of form, so both live as long as the page.
    auto* label = new QLabel(form);
    label->setPixmap(QPixmap::fromImage(img));
    return label;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QString shot;
    const QStringList args = app.arguments();
    // indexOf gives -1 when the flag is absent, and at > 0 skips index 0, the program's own path;
    // a "--shot" with nothing after it is ignored and the window is shown.
    const int at = args.indexOf(QStringLiteral("--shot"));
    if (at > 0 && at + 1 < args.size())
        shot = args.at(at + 1);

    auto* page = new QWidget;
    QPalette pal = page->palette();
    // still() reads this Window colour to paint the pixels outside each button's shape, so the
    // pictures blend into the page.
    pal.setColor(QPalette::Window, QColor(228, 236, 247));
    page->setPalette(pal);
    page->setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(page);

    outer->addWidget(new QLabel(QStringLiteral("<b>Setiap gaya dalam setiap keadaan</b>"), page));
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    // Row 0 holds the state captions from column 1 on; column 0 is left for the style names.
    for (int c = 0; c < int(std::size(kLooks)); ++c)
        grid->addWidget(new QLabel(QString::fromLatin1(kLooks[c].name), page), 0, c + 1);
    // Rows 1 to 8 are styles 0 to 7; with seven looks that makes 56 pictures.
    for (int style = 0; style <= 7; ++style) {
        grid->addWidget(new QLabel(QStringLiteral("Gaya ") + QString::fromLatin1(kStyleNames[style]), page), style + 1,
                        0);
        for (int c = 0; c < int(std::size(kLooks)); ++c)
            grid->addWidget(still(page, style, kLooks[c], QStringLiteral("&Simpan"), QSize(97, 33)), style + 1, c + 1);
    }

    outer->addWidget(new QLabel(QStringLiteral("<b>Tombol program</b>"), page));
    auto* program = new QGridLayout;
    outer->addLayout(program);
    const Look rest = kLooks[0];
    const Look hover = kLooks[3];
    program->addWidget(still(page, 0, rest, QStringLiteral("&Tambah"), QSize(73, 25)), 0, 0);
    program->addWidget(still(page, 0, hover, QStringLiteral("&Edit"), QSize(73, 25)), 0, 1);
    program->addWidget(still(page, 1, hover, QStringLiteral("Cari"), QSize(73, 25)), 0, 2);
    // Style 7 buttons drawn with the colour passed as the last argument instead of the default
    // blue.
    program->addWidget(still(page, 7, rest, QStringLiteral("&Hapus"), QSize(97, 33), rgbNumber(255, 128, 128)), 0, 3);
    program->addWidget(still(page, 7, rest, QStringLiteral("&Batal"), QSize(97, 33), rgbNumber(0, 128, 0)), 0, 4);
    program->addWidget(still(page, 5, rest, QStringLiteral("Ya"), QSize(121, 33)), 0, 5);
    program->addWidget(still(page, 5, hover, QStringLiteral("Tidak"), QSize(121, 33)), 0, 6);
    program->addWidget(still(page, 7, rest, QStringLiteral(">-- Panggil  -->"), QSize(113, 17)), 0, 7);

    outer->addWidget(new QLabel(QStringLiteral("<b>Tombol hidup</b> (arahkan, tekan, Tab, Enter)"), page));
    auto* live = new QGridLayout;
    outer->addLayout(live);
    auto* status = new QLabel(QStringLiteral("-"), page);
    // Each style is a column with three rows, c 0 plain, 1 checked, 2 disabled, the grid above
    // turned on its side.
    for (int style = 0; style <= 7; ++style) {
        for (int c = 0; c < 3; ++c) {
            auto* button = new TombolKilau(QStringLiteral("Gaya %1").arg(style), page);
            button->setFont(QFont(QStringLiteral("Tahoma"), 9));
            button->setButtonStyle(style);
            button->setFixedSize(97, 33);
            if (c == 1)
                button->setChecked(true);
            if (c == 2)
                button->setEnabled(false);
            const QString name = QStringLiteral("gaya %1 %2").arg(style).arg(c == 0 ? "biasa" : c == 1 ? "checked" : "nonaktif");
            // name is captured by value, so each button reports its own style and row to the
            // status line.
            QObject::connect(button, &TombolKilau::Click, status, [status, name] { status->setText(QStringLiteral("Click: ") + name); });
            QObject::connect(button, &TombolKilau::MouseEnter, status, [status, name] { status->setText(QStringLiteral("MouseEnter: ") + name); });
            QObject::connect(button, &TombolKilau::MouseLeave, status, [status, name] { status->setText(QStringLiteral("MouseLeave: ") + name); });
            live->addWidget(button, c, style);
        }
    }
    outer->addWidget(status);

    QScrollArea scroll;
    scroll.setWidget(page);
    scroll.setWidgetResizable(true);
    scroll.setPalette(pal);
    scroll.setWindowTitle(QStringLiteral("TombolKilau"));
    // 30 pixels more than the page asks for, room for the scroll area's frame and bars.
    scroll.resize(page->sizeHint() + QSize(30, 30));
    if (!shot.isEmpty()) {
        // The page is never shown on this path, so it is given its size hint before grab paints
        // it.
        page->adjustSize();
        page->grab().save(shot);
        // Returns before the event loop, so the window never appears.
        return 0;
    }
    scroll.show();
    return app.exec();
}
