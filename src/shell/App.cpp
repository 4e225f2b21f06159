#include "shell/App.h"

#include "help/AboutBox.h"
#include "platform/Dialogs.h"
#include "platform/MenuBar.h"
#include "platform/ProgramFolder.h"
#include "shell/Agreement.h"

#include <QDir>

namespace velmora {

namespace {

// The file types the program tells the platform of; nothing filters by them.
struct FileType {
    const char *group, *global, *name, *extensions;
};
[[maybe_unused]] constexpr FileType kFileTypes[] = {
    {"FileTypes", "pTextDatabase", "text/database", ""},
    {"FileTypes", "pImage", "jpg", "jpg"},
    {"FileTypes1", "pjpg", "Image", ".jpg"},
    {"FileTypes1", "pUntitled", "Untitled", ""},
};

} // namespace

applume &App()
{
    static applume app;
    return app;
}

bool applume::Event_Open()
{
    Dialogs &dialogs = Dialogs::current();
    const QString file = ProgramFolder::find(kDatabaseFileName);
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        dialogs.message(QStringLiteral(
            "Unable to find Vlrdatabase5.rsd. Please ensure this file is in the same folder as this application."));
        dialogs.quit();
        return false;
    }
    QString error;
    Vlrdatabase5 = Database::open(file, &error);
    if (!Vlrdatabase5) {
        dialogs.message(QStringLiteral("Failed to connect to the database file."));
        dialogs.message(error);
        dialogs.quit();
        return false;
    }
    Agreement::instance()->showInFront();
    return true;
}

void applume::_AboutMenu_Action()
{
    AboutBox::instance()->showInFront();
}

void applume::_Filequit_Action()
{
    Dialogs::current().quit();
}

bool startProgram()
{
    MenuBar::setHandlers([] { App()._AboutMenu_Action(); }, [] { App()._Filequit_Action(); });
    return App().Event_Open();
}

} // namespace velmora
