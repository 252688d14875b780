/*
 * Turns off memory dumps, ends through tanpaUtas where no thread can be made, and otherwise opens
 * the database before the application object exists.
 */
#include "app/mulai.h"
#include "platform/dumpmemori.h"
#include "platform/services.h"

#include <QApplication>

int main(int argc, char** argv)
{
    kliniva::platform::matikanDumpMemori();
    kliniva::platform::zonaWaktuSekali();
    if (!kliniva::app::mulaiLebihAwal(kliniva::platform::folderProgramAwal()))
        return kliniva::app::tanpaUtas();
    QApplication app(argc, argv);
    kliniva::app::mulaiProgram();
    return app.exec();
}
