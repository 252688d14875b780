// A bare Qt main window: the measure the program's start is compared with
// (bench_mulai). Prints a line once the window has been painted, then ends.

#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

class Jendela final : public QMainWindow {
protected:
    void paintEvent(QPaintEvent* e) override
    {
        QMainWindow::paintEvent(e);
        QTimer::singleShot(0, [] {
            std::printf("siap\n");
            std::fflush(stdout);
            std::_Exit(0);
        });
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
