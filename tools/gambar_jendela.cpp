// Writes a picture of every window and dialog of the program, both ribbon layouts, on a
// small sample database, one PNG per window named by the window, for a person to review
// the whole program at a glance.
//
//   gambar_jendela FOLDER
//
// Run offscreen (QT_QPA_PLATFORM=offscreen) it draws each window's content. Run on an X
// display with a window manager it takes each window from the screen, title bar included.

#include "semuajendela/semuajendela.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {

// The offscreen platform's notes about what it cannot do say nothing about the pictures.
void pesan(QtMsgType jenis, const QMessageLogContext&, const QString& teks)
{
    if (teks.startsWith(QLatin1String("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(teks));
    if (jenis == QtFatalMsg)
        std::abort();
}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(pesan);
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: gambar_jendela FOLDER\n");
        return 2;
    }
    QDir folder(args[1]);
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make the folder %s\n", qPrintable(args[1]));
        return 1;
    }
    const bool layar = QGuiApplication::platformName() != QLatin1String("offscreen");
    int jumlah = 0;
    int gagal = 0;
    kliniva::alat::SemuaJendela semua;
    semua.jalankan([&](const QString& nama, QWidget* jendela) {
        QPixmap gambar;
        if (layar) {
            // Give the window manager a moment to frame and paint the window.
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 400) {
                QCoreApplication::processEvents();
                QThread::msleep(20);
            }
            const QRect r = jendela->frameGeometry();
            if (QScreen* s = jendela->screen())
                gambar = s->grabWindow(0, r.x(), r.y(), r.width(), r.height());
        } else {
            gambar = jendela->grab();
        }
        const QString file = folder.filePath(nama + QStringLiteral(".png"));
        if (gambar.isNull() || !gambar.save(file)) {
            std::fprintf(stderr, "%s: no picture\n", qPrintable(nama));
            ++gagal;
            return;
        }
        ++jumlah;
    });
    std::printf("%d pictures in %s\n", jumlah, qPrintable(folder.absolutePath()));
    return gagal ? 1 : 0;
}
