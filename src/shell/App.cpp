#include "shell/App.h"

#include "help/AboutBox.h"
#include "platform/DatabaseCopy.h"
#include "platform/DatabaseLock.h"
#include "platform/Dialogs.h"
#include "platform/MenuBar.h"
#include "platform/ProgramFolder.h"
#include "shell/Agreement.h"
#include "shell/DatabaseFile.h"
#include "shell/Indexes.h"

#include <QDir>

#include <memory>

namespace velmora {

namespace {

// Held from a successful start to the end of the run.
std::unique_ptr<DatabaseLock> g_lock;

const QString kAlreadyOpen =
    QStringLiteral("The database file is already open in another copy of Velmora, so this copy will now close.");
const QString kReadOnly = QStringLiteral(
    "The database file cannot be changed, so you can look at your records but nothing you change will be kept.");

// A replacement or a save killed before its copy was put in place leaves a
// hidden copy as big as the database; nothing else would ever remove one in
// the program folder, or beside the file the database links to. A copy that
// another running program is writing there now holds itself and stays.
void removeCopiesCutShort(const QString &databaseFile)
{
    const QString programFolder = QFileInfo(ProgramFolder::path()).canonicalFilePath();
    removeLeftoverCopies(programFolder);
    const QString reached = QFileInfo(databaseFile).canonicalFilePath();
    if (!reached.isEmpty() && QFileInfo(reached).path() != programFolder)
        removeLeftoverCopies(QFileInfo(reached).path());
}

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
    // The lock comes first: a second copy must not even read the file.
    auto lock = std::make_unique<DatabaseLock>(file);
    const DatabaseLock::Outcome locked = lock->take();
    if (locked == DatabaseLock::Outcome::InUse) {
        dialogs.message(kAlreadyOpen);
        dialogs.quit();
        return false;
    }
    // Where no lock can be made, no journal can be made either: the file is
    // only read, so a second copy there can do no harm.
    QString error;
    auto db = Database::open(file, &error, kProgramTables, locked != DatabaseLock::Outcome::Taken);
    if (!db) {
        dialogs.message(QStringLiteral("Failed to connect to the database file."));
        dialogs.message(error);
        dialogs.quit();
        return false;
    }
    g_lock = std::move(lock);
    Vlrdatabase5 = std::move(db);
    if (Vlrdatabase5->isReadOnly()) {
        dialogs.message(kReadOnly);
    } else {
        makeIndexes(*Vlrdatabase5);
        removeCopiesCutShort(file);
    }
    Agreement::instance()->showInFront();
    return true;
}

void releaseDatabaseLock()
{
    g_lock.reset();
}

void applume::_AboutMenu_Action()
{
    AboutBox::instance()->showInFront();
}

void applume::_Filequit_Action()
{
    // Every page stores as its close would before anything closes; a page
    // that cannot keeps the program running with every page as it was.
    if (Window::leaveAll())
        Dialogs::current().quit();
}

bool startProgram()
{
    MenuBar::setHandlers([] { App()._AboutMenu_Action(); }, [] { App()._Filequit_Action(); });
    return App().Event_Open();
}

} // namespace velmora
