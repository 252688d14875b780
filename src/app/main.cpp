#include "app/mulai.h"
#include "core/connection.h"
#include "platform/services.h"

#include <QApplication>

int main(int argc, char** argv)
{
    kliniva::platform::zonaWaktuSekali();
    // The database file's key is derived while the application object and the first window
    // are built.
    kliniva::core::bukaKoneksiLebihAwal(kliniva::platform::folderProgramAwal());
    QApplication app(argc, argv);
    kliniva::app::mulaiProgram();
    return app.exec();
}
