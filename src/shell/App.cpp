#include "shell/App.h"

#include "help/AboutBox.h"
#include "platform/Dialogs.h"
#include "platform/MenuBar.h"
#include "platform/ProgramFolder.h"
#include "shell/Agreement.h"
#include "shell/Indexes.h"

#include <QDir>

#include <optional>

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

struct CachedPicture {
    const char *file;
    std::optional<QPixmap> picture;

    QPixmap get()
    {
        if (!picture) {
            const QString folder = ProgramFolder::find(QStringLiteral("Resources"));
            const QString path = folder.isEmpty() ? QString() : ProgramFolder::findIn(folder, QString::fromLatin1(file));
            QPixmap loaded;
            if (!path.isEmpty() && loaded.load(path))
                picture = loaded;
            else
                return QPixmap(); // tried again next time
        }
        return *picture;
    }
};

CachedPicture g_logo{"logosmall.JPG", std::nullopt};
CachedPicture g_scroll{"music scroll Small.jpg", std::nullopt};

} // namespace

applume &App()
{
    static applume app;
    return app;
}

QPixmap logosmall2()
{
    return g_logo.get();
}

QPixmap musicscrollSmall1()
{
    return g_scroll.get();
}

void forgetPictures()
{
    g_logo.picture.reset();
    g_scroll.picture.reset();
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
    makeIndexes(*Vlrdatabase5);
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
