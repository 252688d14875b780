#pragma once
// FrmMuka: the home screen behind every module window: the practice's wallpaper stretched
// over the window and a clock at its top right corner.

#include <QPixmap>
#include <QWidget>

class QLabel;
class QTimer;

namespace kliniva::shell {

class FrmMuka : public QWidget {
    Q_OBJECT
public:
    explicit FrmMuka(QWidget* parent = nullptr);

    // Puts "wallpaper.jpg" of the program folder into the image of the edition key and
    // sets which image shows. A file that is missing or no picture leaves the image as it was.
    void AturBackground();
    // Writes the clock text and shows the clock.
    void AturPenampilanJam();

    // The built-in picture shown while no wallpaper could be loaded.
    static QPixmap gambarBawaan();

    QLabel* Image1() const { return image1_; }
    QLabel* ImgKavesta() const { return imgKavesta_; }
    QLabel* ImgBrunelka() const { return imgBrunelka_; }
    QLabel* ImgLovi() const { return imgLovi_; }
    QLabel* LblLihatSekarang() const { return jam_; }
    QTimer* TimerJam() const { return timer_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void aturJam();

    QLabel* image1_;
    QLabel* imgKavesta_;
    QLabel* imgBrunelka_;
    QLabel* imgLovi_;
    QLabel* jam_;
    QTimer* timer_;
};

// Replaces wallpaper.jpg in the program folder by the bytes of the picture file `sumber`,
// read and checked as every picture the operator chooses (platform/filegambar.h): a file
// that is no picture, too large, or no regular file is refused. The copy is written beside
// the target and renamed over it, so the old wallpaper stays whole when anything fails.
// True when wallpaper.jpg now holds the chosen picture.
bool gantiFileWallpaper(const QString& sumber);

} // namespace kliniva::shell
