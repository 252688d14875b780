#include "catalogues/katalog.h"
#include "core/startup.h"
#include "patients/pasien.h"
#include "platform/fonts.h"
#include "shell/shell.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kliniva::platform::pasangFont();
    kliniva::shell::pasangShell();
    kliniva::patients::pasangPasien();
    kliniva::catalogues::pasangKatalog();
    kliniva::core::Main();
    return app.exec();
}
