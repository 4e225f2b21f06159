#include "shell/BackupWindow.h"

#include "platform/DatabaseCopy.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/Screen.h"
#include "shell/App.h"
#include "shell/DatabaseFile.h"
#include "shell/Dialog1.h"
#include "shell/FrontPageDestinations.h"
#include "ui_BackupWindow.h"

#include <QDir>
#include <QFileInfo>

namespace velmora {

namespace {

// The name the page gives the database file; the live file may carry it in any letter case.
const QString kSuggestedName = QStringLiteral("VLRdatabase5.rsd");
const QString kBackupFolder = QStringLiteral("Backup Database");

// A replacement must hold every table the program works on.
const QStringList &kTables = kProgramTables;

const QString kSaved = QStringLiteral("Your Data base file VLRdatabase5.rsd has been saved in The selected folder");
const QString kBackedUp = QStringLiteral(
    "Your Database has been saved in a sub-folder called 'Backup Database' in your Velmora folder .");
const QString kReplaced = QStringLiteral("This program will now close and transfer the replacement database");

const QString kSaveOntoItself =
    QStringLiteral("The database cannot be saved over itself, so nothing was saved; please choose another place or name.");
const QString kSaveFailed = QStringLiteral(
    "The database could not be saved there, and any file already at that place was left as it was.");
const QString kBackupFolderIsFile = QStringLiteral(
    "There is a file called 'Backup Database' in your Velmora folder where the backup folder belongs, so no backup was made.");
const QString kBackupFolderFailed =
    QStringLiteral("The folder 'Backup Database' could not be made in your Velmora folder, so no backup was made.");
const QString kBackupFailed =
    QStringLiteral("The backup could not be made, and the earlier backup copy was left as it was.");
const QString kReplaceWithItself =
    QStringLiteral("The selected file is the database already in use, so nothing was replaced.");
const QString kNotADatabase =
    QStringLiteral("The selected file is not a Velmora database, so nothing was replaced.");
const QString kDamaged =
    QStringLiteral("The selected database is damaged, so nothing was replaced.");
const QString kReplaceCopyFailed =
    QStringLiteral("The selected database could not be copied, so nothing was replaced.");
const QString kReplaceFailed =
    QStringLiteral("The database file could not be replaced, and your current data is still in use.");
const QString kReplaceFailedClosed = QStringLiteral(
    "The database file could not be replaced and your current data could not be opened again, so the program will now close.");

// The connection is closed for good: every page, shown or hidden, goes
// without storing, and the program ends.
void endWithoutStoring()
{
    Window::leaveWithoutStoring();
    Window::leaveAll();
    Dialogs::current().quit();
}

} // namespace

BackupWindow::BackupWindow() : m_ui(std::make_unique<Ui::BackupWindowForm>())
{
    m_ui->setupUi(content());
    // Modal without a close box: "Close" and the end of the program are the ways out.
    setUp({.title = QStringLiteral("Backup Data"),
           .width = 752,
           .height = 627,
           .kind = WindowKind::Document,
           .modal = true});

    connect(m_ui->SaveDbBttn, &QPushButton::clicked, this, &BackupWindow::SaveDbBttn_Action);
    connect(m_ui->BacupDbBttn, &QPushButton::clicked, this, &BackupWindow::BacupDbBttn_Action);
    connect(m_ui->DBReplacebtt, &QPushButton::clicked, this, &BackupWindow::DBReplacebtt_Action);
    connect(m_ui->Closebttn, &QPushButton::clicked, this, &BackupWindow::Closebttn_Action);
}

BackupWindow::~BackupWindow() = default;

void BackupWindow::Event_Open() {}

// Copies come from the open connection, so they hold every change made so far
// and are consistent; the place picked keeps its old file until the copy is whole.
void BackupWindow::SaveDbBttn_Action()
{
    if (!Vlrdatabase5 || !Vlrdatabase5->isOpen())
        return;
    Dialogs &dialogs = Dialogs::current();
    const QString target = dialogs.saveFile(kSuggestedName, ProgramFolder::path());
    if (target.isEmpty())
        return;
    if (isSameFile(target, Vlrdatabase5->path())) {
        dialogs.message(kSaveOntoItself);
        return;
    }
    QString error;
    if (!copyDatabaseTo(*Vlrdatabase5, target, &error)) {
        dialogs.message(kSaveFailed);
        return;
    }
    dialogs.message(kSaved);
}

// One backup copy is kept, under the database file's own name; the earlier
// one is replaced only by a complete new copy.
void BackupWindow::BacupDbBttn_Action()
{
    if (!Vlrdatabase5 || !Vlrdatabase5->isOpen())
        return;
    Dialogs &dialogs = Dialogs::current();
    QString folder = ProgramFolder::find(kBackupFolder);
    if (folder.isEmpty()) {
        folder = QDir(ProgramFolder::path()).filePath(kBackupFolder);
        if (!QDir().mkdir(folder)) {
            dialogs.message(kBackupFolderFailed);
            return;
        }
    } else if (!QFileInfo(folder).isDir()) {
        dialogs.message(kBackupFolderIsFile);
        return;
    }
    const QString name = QFileInfo(Vlrdatabase5->path()).fileName();
    QString target = ProgramFolder::findIn(folder, name);
    if (target.isEmpty())
        target = QDir(folder).filePath(name);

    QString error;
    if (!copyDatabaseTo(*Vlrdatabase5, target, &error)) {
        dialogs.message(kBackupFailed);
        return;
    }
    dialogs.message(kBackedUp);
}

// The database file is only replaced by a checked, complete copy of the file
// picked; until that copy is renamed into place the old file stays and stays
// in use. The picked file itself is only read.
void BackupWindow::DBReplacebtt_Action()
{
    Dialogs &dialogs = Dialogs::current();
    // The backup copy is the one to try first, so the dialog starts beside it.
    const QString backups = ProgramFolder::find(kBackupFolder);
    const QString chosen =
        dialogs.openFile(kSuggestedName, QFileInfo(backups).isDir() ? backups : ProgramFolder::path());
    QString live = Vlrdatabase5 ? Vlrdatabase5->path() : ProgramFolder::item(kSuggestedName);
    if (chosen.isEmpty())
        return;
    // Through a link the file replaced is the one the program works on (and
    // holds the lock of); the link stays and reaches the new data.
    if (const QString resolved = QFileInfo(live).canonicalFilePath(); !resolved.isEmpty())
        live = resolved;
    if (isSameFile(chosen, live)) {
        dialogs.message(kReplaceWithItself);
        return;
    }
    QString error;
    if (!holdsTables(chosen, kTables, &error)) {
        dialogs.message(kNotADatabase);
        return;
    }
    if (!passesStructureCheck(chosen, &error)) {
        dialogs.message(kDamaged);
        return;
    }
    StagedDatabaseCopy copy(live);
    if (!copy.writeFromFile(chosen, &error) || !copy.holds(kTables, &error)) {
        dialogs.message(kReplaceCopyFailed);
        return;
    }

    // The file is released before it is replaced. The connection object stays
    // (closed), so a page that still reads or writes through it on its way out
    // gets a plain failure instead of touching the replaced file.
    const bool wasOpen = Vlrdatabase5 && Vlrdatabase5->isOpen();
    if (wasOpen) {
        Vlrdatabase5->commit();
        Vlrdatabase5->close();
    }
    if (!copy.commit(&error)) {
        if (wasOpen) {
            auto reopened = Database::open(live, &error);
            if (!reopened) {
                dialogs.message(kReplaceFailedClosed);
                endWithoutStoring();
                return;
            }
            Vlrdatabase5 = std::move(reopened);
        }
        dialogs.message(kReplaceFailed);
        return;
    }

    // What the pages hold has nowhere left to go: the file in place is the
    // one chosen, and it stays as it was. The Front Page is only brought
    // back: making one now would read the closed connection.
    Window::leaveWithoutStoring();
    if (Dialog1 *front = Dialog1::ifOpen())
        front->showAgain();
    dialogs.message(kReplaced);
    endWithoutStoring();
}

void BackupWindow::Closebttn_Action()
{
    close();
    if (Dialog1 *front = Dialog1::ifOpen())
        front->showAgain();
}

void BackupWindow::Event_Close()
{
    if (Dialog1 *front = Dialog1::ifOpen()) {
        front->repaint();
        front->activateWindow();
    }
}

void showBackupPage()
{
    BackupWindow::instance()->showInFront();
}

} // namespace velmora
