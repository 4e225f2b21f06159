/*
 * Starts the program, runs the event loop, then closes the application object, the database and
 * its lock, in that order.
 */
#include "shell/App.h"
#include "shell/DatabaseFile.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    if (!velmora::startProgram())
        return 1;
    const int status = QApplication::exec();
    velmora::App().Event_Close();
    velmora::Vlrdatabase5.reset();
    velmora::releaseDatabaseLock();
    return status;
}
