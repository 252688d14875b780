// A window to look at the ribbon PitaMenu in each theme, filled as the main window fills
// it, and the decorated frame BingkaiHias in each style.
//
//   gallery_pita            shows the window
//   gallery_pita --shot F   writes a picture of the window to F and ends

#include "controls/bingkaihias.h"
#include "controls/pitamenu.h"
#include "controls/ribbonicons.h"

#include <QApplication>
#include <QMouseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

using namespace kliniva::controls;

namespace {

// Sets the theme and image list first, then adds the tabs, the categories and the buttons. Each
// button's group names a category id. Refresh is called once, after everything is added.
void fill(PitaMenu& ribbon, int theme)
{
    ribbon.setTheme(theme);
    ribbon.setImageList(mainRibbonImages());
    ribbon.setButtonCenter(false);
    ribbon.AddTab(QStringLiteral("1"), QStringLiteral(" TRANSAKSI "));
    ribbon.AddTab(QStringLiteral("2"), QStringLiteral("  MASTER   "));
    ribbon.AddTab(QStringLiteral("3"), QStringLiteral("REGISTRASI"));
    // Adds four categories with ids "1" to "4"; no button below is put in group "4".
    for (const char* id : {"1", "2", "3", "4"})
        ribbon.AddCat(QString::fromLatin1(id), QString::fromLatin1(id), QString(), false);
    const struct {
        const char* id;
        const char* group;
        const char* caption;
        int picture;
    } buttons[] = {
        {"pasien", "2", "   PASIEN   ", 31},
        {"pemerikasaanfisik", "2", "PEMERIKSAAN", 32},
        {"diagnosis", "2", "DIAGNOSIS", 33},
        {"tindakan", "2", "TINDAKAN", 34},
        {"layanantambahan", "2", "L. TAMBAHAN", 35},
        {"registrasi", "3", "REGISTRASI", 28},
        {"transaksilayanan", "1", "  TRANSAKSI  ", 36},
        {"rm", "1", " DATA RM ", 41},
        {"historytransaksi", "1", " HISTORY ", 38},
        {"laporantransaksi", "1", " LAPORAN ", 37},
        {"password", "2", "PASSWORD", 19},
        {"pengaturan", "2", "PENGATURAN", 40},
    };
    // Hands each entry's picture number to AddButton as it stands, along with its id, group and
    // padded caption.
    for (const auto& b : buttons)
        ribbon.AddButton(QString::fromLatin1(b.id), QString::fromLatin1(b.group), QString::fromLatin1(b.caption),
                         b.picture);
    ribbon.Refresh();
}

// Builds three rows in one grid: row 0 holds styles 0 to 4, row 1 holds five theme colours, and
// row 2 holds the registration desk's two frames. The widget comes back without a parent; main's
// layout takes it.
QWidget* framesRow()
{
    auto* row = new QWidget;
    auto* grid = new QGridLayout(row);
    const QPixmap icon = mainRibbonImages().value(30);
    for (int style = 0; style <= 4; ++style) {
        auto* frame = new BingkaiHias(QStringLiteral("Gaya %1").arg(style));
        frame->setStyle(style);
        frame->setCaption(QStringLiteral("GAYA %1").arg(style));
        // Style 0 gets no picture. The other styles alternate the icon alignment through style %
        // 2: styles 1 and 3 get 1, and styles 2 and 4 get 0.
        if (style > 0) {
            frame->setPicture(icon);
            frame->setIconAlignment(style % 2);
        }
        frame->setFixedSize(230, 130);
        grid->addWidget(frame, 0, style);
    }
    const int themes[] = {1, 2, 3, 4, 5};
    for (int k = 0; k < 5; ++k) {
        auto* frame = new BingkaiHias(QStringLiteral("Tema"));
        // Only the last theme frame uses style 4; the others use style 1.
        frame->setStyle(k == 4 ? 4 : 1);
        frame->setThemeColor(themes[k]);
        // Only theme 5 gets its own gradient and frame colours set here.
        if (themes[k] == 5) {
            frame->setColorFrom(rgbNumber(255, 158, 158));
            frame->setColorTo(rgbNumber(255, 240, 240));
            frame->setFrameColor(rgbNumber(150, 40, 40));
        }
        frame->setCaption(QStringLiteral("TEMA %1").arg(themes[k]));
        frame->setFixedSize(230, 100);
        grid->addWidget(frame, 1, k);
    }
    // The registration desk's frames.
    auto* outer = new BingkaiHias(QStringLiteral("BingkaiHias1"));
    outer->setCaption(QString());
    outer->setTextBoxHeight(60);
    // Integer division gives 436 × 171.
    outer->setFixedSize(873 / 2, 513 / 3);
    grid->addWidget(outer, 2, 0, 1, 2);
    auto* inner = new BingkaiHias(QStringLiteral("BingkaiHias2"));
    inner->setCaption(QStringLiteral("AKAN DIPANGGIL"));
    inner->setFixedSize(345, 105);
    grid->addWidget(inner, 2, 2, 1, 2);
    return row;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("PitaMenu dan BingkaiHias"));
    auto* layout = new QVBoxLayout(&window);
    const char* names[] = {"0 BLACK", "1 BLUE", "2 SILVER"};
    QList<PitaMenu*> ribbons;
    // Builds one labelled ribbon each for themes 0, 1 and 2, with the label text taken from
    // names[theme].
    for (int theme = 0; theme <= 2; ++theme) {
        layout->addWidget(new QLabel(QStringLiteral("Tema %1").arg(QString::fromLatin1(names[theme]))));
        auto* ribbon = new PitaMenu;
        fill(*ribbon, theme);
        layout->addWidget(ribbon);
        ribbons.append(ribbon);
    }
    // The second BLUE ribbon shows the MASTER tab with its seven buttons and the background.
    auto* master = new PitaMenu;
    master->setButtonCenter(true);
    fill(*master, 1);
    // fill sets ButtonCenter to false, so the setting made before fill is lost and has to be made
    // again here.
    master->setButtonCenter(true);
    {
        // A click on the second tab, as the operator would make it.
        const QPointF at = master->elementRect(PitaPart::TabMouse, 1).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, master->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(master, &press);
        // The release comes at the same point as the press, with no button still held, so the pair
        // makes a full click.
        QMouseEvent release(QEvent::MouseButtonRelease, at, master->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(master, &release);
        // Light the first button as if the mouse rested on it.
        const QPointF over = master->elementRect(PitaPart::ButMouse, 1).center();
        QMouseEvent move(QEvent::MouseMove, over, master->mapToGlobal(over), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // sendEvent delivers the move at once, like the press and release, so the ribbon shows the
        // lit button before the window is shown.
        QApplication::sendEvent(master, &move);
    }
    layout->addWidget(new QLabel(QStringLiteral("Tema 1, tab MASTER, ButtonCenter")));
    layout->addWidget(master);
    auto* bg = new QLabel;
    // QPixmap::scaled ignores the aspect ratio by default, so the background is stretched to
    // exactly 600 × 120.
    bg->setPixmap(master->LoadBackground().scaled(600, 120));
    layout->addWidget(bg);
    layout->addWidget(framesRow());
    window.resize(1200, 1000);

    QStringList args = app.arguments();
    // indexOf gives -1 when "--shot" is absent. A "--shot" with no file name after it also falls
    // through to the normal window.
    const int shot = int(args.indexOf(QStringLiteral("--shot")));
    if (shot >= 0 && shot + 1 < args.size()) {
        window.show();
        // Lets pending events run once before grab renders the window. The program ends with 0
        // whether or not the save succeeds.
        app.processEvents();
        window.grab().save(args.at(shot + 1));
        return 0;
    }
    window.show();
    return app.exec();
}
