#include "core/startup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kliniva::core::Main();
    return app.exec();
}
