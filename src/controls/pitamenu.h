#pragma once
// PitaMenu: the program's ribbon menu. A strip of tabs, below it the groups of the
// selected tab, and in each group a row of buttons with an icon and a caption, all drawn
// from the skin pictures of the theme. The host fills it once (AddTab, AddCat, AddButton,
// then Refresh) and hears ButtonClick with the ID of the clicked button. The ribbon also
// carries the colour theme of the whole program: LoadBackground and BackColor give the
// background of the module windows. A press on it is the press of the tab, the button or the
// group's dialog button under the mouse (platform::PressItems).

#include "controls/designproperties.h"
#include "controls/pitamenu_layout.h"
#include "platform/pressitems.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <memory>

namespace kliniva::controls {

// An error reported by a ribbon member to its caller: number, source and description.
struct PitaError {
    int number = 0;
    QString source;
    QString description;
};

// Error numbers the ribbon reports.
enum PitaErrorNumber : int {
    PitaErrSubscriptOutOfRange = 9,    // a table is full
    PitaErrObjectNotSet = 91,          // AddButton without an image list
    PitaErrResourceNotFound = 326,     // a skin picture that the program does not hold
    PitaErrInvalidPicture = 481,       // bytes that are no picture
    PitaErrImageIndexOutOfBounds = 35600, // the image list has no image of that number
};

// An image list: image number n (counted from 1) is element n - 1.
using PitaImageList = QList<QPixmap>;

class PitaMenu : public QWidget, public platform::PressItems {
    Q_OBJECT

public:
    static constexpr int kMaxTabs = 31;
    static constexpr int kMaxCats = 31;
    static constexpr int kMaxButtons = 91;
    // The control's height: the bar picture (1850) less the 390 twips it stands above the top.
    static constexpr int kHeightTwips = 1460;

    explicit PitaMenu(QWidget* parent = nullptr);
    ~PitaMenu() override;

    // Applies the height rule, lays out the tab strip and the groups of the current tab.
    void Refresh();
    // Append a tab, a group or a button; nothing is drawn. False (with lastError()) when
    // the table is full, or for a button when the image list has no such image (the
    // button row is kept then, without a picture).
    bool AddTab(const QString& zID, const QString& zCaption);
    bool AddCat(const QString& zID, const QString& zTab, const QString& zCaption, bool zDlgButton);
    bool AddButton(const QString& zID, const QString& zSubCat, const QString& zCaption, int zPicture,
                   bool zMore = false, const QString& zToolTip = QString());

    // Theme number 0 "BLACK", 1 "BLUE", 2 "SILVER".
    int Theme() const;
    // Stores the number (outside 0 to 2 becomes 0) and applies the theme at once. False
    // (with lastError()) when a skin picture could not be loaded; the colours and the
    // pictures loaded before the failure stay.
    bool setTheme(int New_Theme);

    bool ButtonCenter() const;
    void setButtonCenter(bool New_BC);

    // The theme's large background picture for the module windows; a null picture (with
    // lastError()) when it cannot be loaded. With a valid `bagian`, only its top-left part
    // of that size.
    QPixmap LoadBackground(const QSize& bagian = QSize());
    // The same for theme `theme` without a ribbon (the failure in `error`).
    static QPixmap latarTema(int theme, const QSize& bagian, PitaError& error);
    // The back colour a ribbon takes with theme `theme` (0 to 2).
    static QColor warnaLatarTema(int theme);

    // Applies the height rule.
    void Resize();

    // Keeps the list for later AddButton calls; buttons added earlier keep their icons.
    void setImageList(const PitaImageList& zImageList);

    QColor BackColor() const;
    QColor ForeColor() const;

    // The error of the last failing member.
    const PitaError& lastError() const;

    // Stored design values ("Theme", "ButtonCenter"; "BackColor" and "ForeColor" are
    // written but not read back). Loading applies no theme.
    void readProperties(const DesignProperties& props);
    void writeProperties(DesignProperties& props) const;

    // Seams and read access for tests and tools.
    void setTextMeasurer(std::shared_ptr<const PitaTextMeasurer> measurer);
    const PitaModel& model() const;
    const PitaElements& elements() const;
    // Pixel rectangle of an element on the widget.
    QRect elementRect(PitaPart part, int index) const;

    // The tab, button or group's dialog button at `pos` by its ID ("tab:", "tombol:", "grup:"
    // before it); empty elsewhere.
    QString pressItemAt(const QPointF& pos) const override;

    QSize sizeHint() const override;

signals:
    void TabClick(const QString& ID, const QString& Caption);
    void CatClick(const QString& ID, const QString& Caption);
    void ButtonClick(const QString& ID, const QString& Caption);
    // A stored design property changed (its key).
    void propertyChanged(const QString& key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void selectTab(int index);

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace kliniva::controls
