// A bare Qt main window: the measure the program's start is compared with
// (bench_mulai). Prints a line once the window has been painted, then ends.

#include "siap.h"

#include <QApplication>
#include <QMainWindow>

namespace {

class Jendela final : public QMainWindow {
protected:
    void paintEvent(QPaintEvent* e) override
    {
        QMainWindow::paintEvent(e);
        kliniva::bench::siapSetelahDigambar();
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Jendela w;
    w.resize(800, 600);
    w.show();
    return app.exec();
}
