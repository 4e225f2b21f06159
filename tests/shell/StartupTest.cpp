// Start-up: finding and opening the database file, one program per file,
// files that are no database of the program's or cannot be written, the
// conditions of use and the way on to the Front Page.
#include "Control.h"
#include "ProgramFixture.h"

#include "platform/DatabaseLock.h"
#include "platform/ProgramFolder.h"
#include "help/AboutBox.h"
#include "shell/Agreement.h"
#include "shell/App.h"
#include "shell/DatabaseFile.h"
#include "shell/Dialog1.h"
#include "invoices/NewInvoiceWindow.h"
#include "students/ClientWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTextEdit>
#include <QWindow>

namespace velmora::test {
namespace {

// Sets up a database file, runs the program's start on it and checks what the user was told, which
// windows came up and what the file holds afterwards. The fixture records messages and quits in
// dialogs, and file() reaches the database apart from the program's own connection in
// Vlrdatabase5. A good start shows the Agreement, whose Continue button leads to the Front Page; a
// refused start returns false and records one quit. The open database and its lock outlive a
// start, so a test that starts again closes the windows, resets Vlrdatabase5 and releases the lock
// first.
const QString kFailed = "Failed to connect to the database file.";
const QString kAlreadyOpen =
    "The database file is already open in another copy of Velmora, so this copy will now close.";
const QString kReadOnly =
    "The database file cannot be changed, so you can look at your records but nothing you change will be kept.";

class StartupTest : public ProgramTest {
protected:
    // Reads through file() and not Vlrdatabase5, so it shows what is stored in the file, whatever
    // the running program holds.
    QString storedCounter() const { return file().value("SELECT counter FROM HeadingDB"); }
    // The user reads the conditions and presses "Continue".
    void pressContinue()
    {
        // A failed ASSERT returns from this helper only and the calling test runs on, so a test
        // that depends on the Front Page checks Dialog1::ifOpen() itself.
        Agreement *agreement = Agreement::ifOpen();
        ASSERT_NE(agreement, nullptr);
        agreement->PushButton1_Action();
        settle();
    }
    // The start ended: the user was told, and no window is left.
    void expectEndedWithoutAWindow()
    {
        // Counts exactly one quit, so a test that starts several times has to set dialogs.quits
        // back to 0 before each start.
        EXPECT_EQ(dialogs.quits, 1);
        EXPECT_EQ(Agreement::ifOpen(), nullptr);
        settle();
        EXPECT_TRUE(windowsTitled("Agreement").isEmpty());
        EXPECT_TRUE(windowsTitled("Front Page").isEmpty());
    }
};

TEST_F(StartupTest, MissingFileShowsTheOneMessageAndNoWindow)
{
    QFile::remove(databasePath());
    EXPECT_FALSE(startProgram());
    EXPECT_EQ(dialogs.messages,
              QStringList{"Unable to find Vlrdatabase5.rsd. Please ensure this file is in the same folder as this "
                          "application."});
    EXPECT_EQ(dialogs.quits, 1);
    EXPECT_FALSE(Vlrdatabase5);
    EXPECT_EQ(Agreement::ifOpen(), nullptr);
    EXPECT_EQ(Dialog1::ifOpen(), nullptr);
    // Opening never makes a file.
    EXPECT_FALSE(QFile::exists(databasePath()));
    // Name filters ignore letter case unless QDir::CaseSensitive is given, so this also catches a
    // file made under another spelling, which the exists() check could miss.
    EXPECT_TRUE(QDir(folder()).entryList({"*.rsd"}, QDir::Files).isEmpty());
}

TEST_F(StartupTest, FileNamedInAnotherLetterCaseIsFound)
{
    for (const QString name : {"vlrdatabase5.RSD", "Vlrdatabase5.rsd"}) {
        // The second round finds the file under the name the first one gave it, so the source of
        // the rename is looked up on disk each time and not taken from databasePath().
        ASSERT_TRUE(QFile::rename(ProgramFolder::find(kDatabaseFileName), QDir(folder()).filePath(name)));
        EXPECT_TRUE(startProgram()) << name.toStdString();
        EXPECT_TRUE(dialogs.messages.isEmpty());
        ASSERT_TRUE(Vlrdatabase5);
        // endsWith() minds letter case, so the path has to carry the name as it stands on disk,
        // not the spelling in kDatabaseFileName.
        EXPECT_TRUE(Vlrdatabase5->path().endsWith(name));
        // The run ends before the next starts: the file it held is free again.
        closeAllWindows();
        // The connection goes before the lock, so the file is not held open at a moment when
        // another start could take it.
        Vlrdatabase5.reset();
        releaseDatabaseLock();
    }
}

TEST_F(StartupTest, FileThatIsNotADatabaseGivesBothMessagesInOrderAndNoWindow)
{
    QFile::remove(databasePath());
    QFile junk(databasePath());
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // SQLite knows its files by a fixed header, which a run of x lacks. The content must not be
    // empty: SQLite takes a zero-byte file for a new, empty database, and that case has a message
    // of its own in the next test.
    junk.write(QByteArray(4096, 'x'));
    junk.close();

    EXPECT_FALSE(startProgram());
    // The general message comes first, then SQLite's own text for the reason.
    EXPECT_EQ(dialogs.messages, (QStringList{kFailed, "file is not a database"}));
    EXPECT_FALSE(Vlrdatabase5);
    expectEndedWithoutAWindow();
}

TEST_F(StartupTest, AFileWithoutTheFiveTablesSaysWhatIsMissingAndIsLeftAsItWas)
{
    // The cases cover the three wordings: an empty file, a file with other tables but none of the
    // five, and a file lacking just one, where the sentence turns singular and names that table.
    const struct {
        const char *what;
        const char *sql; // on an empty file; null leaves it empty
        QString missing;
    } cases[] = {
        {"a zero-byte file", nullptr,
         "The file is empty, so it holds none of the tables ClientDB, DiaryDB, InvoiceDB, HeadingDB and AttendanceDB."},
        {"another program's database", "CREATE TABLE Recipes (Name TEXT); INSERT INTO Recipes VALUES ('Soup')",
         "The file holds none of the tables ClientDB, DiaryDB, InvoiceDB, HeadingDB and AttendanceDB."},
        {"the program's database without its ledger", "DROP TABLE AttendanceDB",
         "The file does not hold the table AttendanceDB."},
    };
    const QByteArray schema = fileBytes(VELMORA_SCHEMA_FILE);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The checks below compare the whole message list and an exact quit count, so what the
        // previous case left would make this one fail.
        dialogs.messages.clear();
        dialogs.quits = 0;
        QFile::remove(databasePath());
        // Opening for writing creates the file with zero bytes, and the temporary QFile closes it
        // again at the end of the statement.
        QFile(databasePath()).open(QIODevice::WriteOnly);
        // The description also selects the set-up: only the third case begins with "the
        // program's", so it gets the full schema before its DROP. Rewording that text would leave
        // the schema out.
        if (QString(c.what).startsWith("the program's"))
            file().exec(QString::fromUtf8(schema));
        if (c.sql)
            file().exec(c.sql);
        // Taken after the set-up statements and before the start, so a difference found later can
        // only come from the start.
        const QByteArray before = fileBytes(databasePath());

        EXPECT_FALSE(startProgram());
        EXPECT_EQ(dialogs.messages, (QStringList{kFailed, c.missing}));
        EXPECT_FALSE(Vlrdatabase5);
        expectEndedWithoutAWindow();
        EXPECT_EQ(fileBytes(databasePath()), before);
        // Hidden files are listed too, so a refused start may leave nothing at all beside the
        // database.
        EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"VLRdatabase5.rsd"});
    }
}

// ---- one program per database file ----

TEST_F(StartupTest, ASecondStartOnTheSameFileSaysSoAndLeavesTheFileAlone)
{
    ASSERT_TRUE(startProgram());
    pressContinue();
    // A new file has an empty counter; after the first start and Continue it reads 1. The refused
    // second start must leave it at 1, not 2.
    ASSERT_EQ(storedCounter(), "1");
    const QByteArray before = fileBytes(databasePath());
    // Kept only to compare addresses, showing that the second start did not replace the first
    // one's connection. It dangles once Vlrdatabase5 is reset below.
    Database *first = Vlrdatabase5.get();

    EXPECT_FALSE(startProgram());
    EXPECT_EQ(dialogs.messages, QStringList{kAlreadyOpen});
    EXPECT_EQ(dialogs.quits, 1);
    settle();
    EXPECT_TRUE(windowsTitled("Agreement").isEmpty());
    EXPECT_EQ(windowsTitled("Front Page").size(), 1); // the first program's
    EXPECT_EQ(fileBytes(databasePath()), before);
    EXPECT_EQ(storedCounter(), "1");
    EXPECT_EQ(Vlrdatabase5.get(), first);

    // Once the first has ended, the next start opens the file.
    closeAllWindows();
    Vlrdatabase5.reset();
    releaseDatabaseLock();
    dialogs.messages.clear();
    EXPECT_TRUE(startProgram());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(StartupTest, ALockLeftByAKilledRunDoesNotBlockTheNextStart)
{
    const QString path = databasePath();
    // The lock object is static because a local one would be destroyed when the lambda returns,
    // and the process has to be killed while still holding it.
    ASSERT_TRUE(runInKilledProcess([&] {
        static DatabaseLock held(path);
        return held.take() == DatabaseLock::Outcome::Taken;
    }));
    // Makes sure the start below really meets a leftover lock file and not a clean folder.
    ASSERT_TRUE(QFileInfo::exists(DatabaseLock::lockPath(path)));
    EXPECT_TRUE(startProgram());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    ASSERT_NE(Agreement::ifOpen(), nullptr);
}

// ---- a file that cannot be written ----

TEST_F(StartupTest, AFileThatCannotBeWrittenIsToldOnceAndKeepsNoCount)
{
    // Set before the start, so that the opening of the file already meets it.
    Database::setReadOnlyForTests(true);
    const QByteArray before = fileBytes(databasePath());
    ASSERT_TRUE(startProgram());
    EXPECT_EQ(dialogs.messages, QStringList{kReadOnly});
    ASSERT_TRUE(Vlrdatabase5);
    EXPECT_TRUE(Vlrdatabase5->isReadOnly());
    pressContinue();
    ASSERT_NE(Dialog1::ifOpen(), nullptr);
    EXPECT_EQ(dialogs.messages, QStringList{kReadOnly}); // once
    EXPECT_FALSE(Vlrdatabase5->execute("UPDATE HeadingDB SET counter = '9'"));
    // Continue sets the counter in a writable file, so equal bytes show that neither that count
    // nor the UPDATE above got through.
    EXPECT_EQ(fileBytes(databasePath()), before);
}

TEST_F(StartupTest, AFileOrFolderTheSystemWillNotLetBeWrittenIsToldAsReadOnly)
{
    // Skipped as a whole where either cannot be made immutable, so a run
    // never counts half of it as passed.
    for (const QString &path : {databasePath(), folder()})
        if (!Immutable::possible(path))
            GTEST_SKIP() << "this file system or process cannot make files and folders immutable";
    // The second round locks only the folder. No new file can then be made beside the database,
    // such as the journal SQLite ordinarily writes, and the user must be told the same as for a
    // locked file.
    for (const QString &path : {databasePath(), folder()}) {
        SCOPED_TRACE(path.toStdString());
        // Ends the run of the round before; in the first round nothing has been started yet.
        closeAllWindows();
        Vlrdatabase5.reset();
        releaseDatabaseLock();
        dialogs.messages.clear();
        const QByteArray before = fileBytes(databasePath());
        Immutable locked(path);
        ASSERT_TRUE(locked.active());
        ASSERT_TRUE(startProgram());
        EXPECT_EQ(dialogs.messages, QStringList{kReadOnly});
        pressContinue();
        EXPECT_EQ(fileBytes(databasePath()), before);
    }
}

TEST_F(StartupTest, GoodFileShowsAgreementAndContinueLeavesOneFrontPage)
{
    ASSERT_TRUE(startProgram());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(App().CallerWIndow, 0);
    Agreement *agreement = Agreement::ifOpen();
    ASSERT_NE(agreement, nullptr);
    EXPECT_TRUE(agreement->isVisible());
    EXPECT_EQ(windowsTitled("Agreement").size(), 1);
    EXPECT_TRUE(windowsTitled("Front Page").isEmpty());

    agreement->activateWindow();
    // A real click, so the button's connection to its action is tested as well; pressContinue()
    // calls the action directly.
    QTest::mouseClick(control<QPushButton>(agreement, "PushButton1"), Qt::LeftButton);
    settle();
    EXPECT_EQ(Agreement::ifOpen(), nullptr);
    EXPECT_TRUE(windowsTitled("Agreement").isEmpty());
    EXPECT_EQ(windowsTitled("Front Page").size(), 1);
    ASSERT_NE(Dialog1::ifOpen(), nullptr);
}

TEST_F(StartupTest, ANewDatabaseFileHoldsTheHeadingsPromptsAndTheInvoiceFormShowsThem)
{
    // The test's file is made from the schema as the install makes a new one.
    const QStringList prompts = {"YOUR NAME SHOULD BE TYPED HERE", "Your Address goes here",
                                 "Business numbers and details are entered here"};
    EXPECT_EQ(file().rows("SELECT Name, Address, Phone, counter FROM HeadingDB"),
              (std::vector<QStringList>{prompts + QStringList{""}}));

    // Gives the student page someone to show when its new invoice button is pressed.
    file().exec("INSERT INTO ClientDB (ClientID, LastName, FirstName) VALUES ('500', 'Adams', 'Ann')");
    ASSERT_TRUE(startProgram());
    pressContinue();
    Dialog1 *front = Dialog1::ifOpen();
    ASSERT_NE(front, nullptr);
    QTest::mouseClick(control<QPushButton>(front, "PushButton5"), Qt::LeftButton);
    settle();
    ClientWindow *hub = ClientWindow::ifOpen();
    ASSERT_NE(hub, nullptr);
    QTest::mouseClick(control<QPushButton>(hub, "InvNewBtt"), Qt::LeftButton);
    settle();
    NewInvoiceWindow *form = NewInvoiceWindow::ifOpen();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(control<QLineEdit>(form, "HeadingName")->text(), prompts[0]);
    EXPECT_EQ(control<QTextEdit>(form, "HeadingAddress")->toPlainText(), prompts[1]);
    EXPECT_EQ(control<QTextEdit>(form, "HeadingPhone")->toPlainText(), prompts[2]);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(StartupTest, TheConditionsOfUseFloatAboveTheDocumentWindowsInTheirDesignedPlace)
{
    ASSERT_TRUE(startProgram());
    Agreement *agreement = Agreement::ifOpen();
    ASSERT_NE(agreement, nullptr);
    // The platform's floating kind: above the program's own windows, not above other programs'.
    EXPECT_EQ(agreement->windowType(), Qt::Tool);
    EXPECT_FALSE(agreement->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Centred on the 1024 by 768 screen by its content, 342 by 523.
    EXPECT_EQ(agreement->content()->size(), QSize(342, 523));
    // (1024 - 342) / 2 is 341, and (768 - 523) / 2 is 122.5, cut to 122.
    EXPECT_EQ(agreement->pos(), QPoint(341, 122)) << agreement->pos().x() << "," << agreement->pos().y();
    // It keeps the program running like any page: the About window opened
    // from it and closed again is not the last window closing, and the
    // program's event loop runs on (the test ends it, with 7).
    QObject scope;
    // Turns null if the window is deleted, so the last check can ask about it without touching a
    // dead object.
    QPointer<Agreement> stays = agreement;
    // Queued now and run once exec() is going. The exit waits one more turn after the About window
    // closes, so that a quit caused by that close could end the loop first with 0. A result of 1
    // means the loop ran on but the Agreement was gone or hidden.
    QTimer::singleShot(0, &scope, [&] {
        agreement->_AboutMenu_Action();
        ASSERT_NE(AboutBox::ifOpen(), nullptr);
        AboutBox::ifOpen()->close();
        QTimer::singleShot(0, &scope, [&] { QCoreApplication::exit(stays && stays->isVisible() ? 7 : 1); });
    });
    EXPECT_EQ(QApplication::exec(), 7);
}

TEST_F(StartupTest, TheWindowSystemCannotCloseTheConditionsOfUse)
{
    ASSERT_TRUE(startProgram());
    QPointer<Agreement> agreement = Agreement::ifOpen();
    ASSERT_NE(agreement, nullptr);
    activate(agreement);
    // The request goes to the native window and not the widget, since calling close() on the
    // widget is the program's own way, tested further down. The handle exists only once the window
    // has been created.
    ASSERT_NE(agreement->windowHandle(), nullptr);
    QCloseEvent request; // its close button or Alt+F4, as the window system sends it
    QCoreApplication::sendEvent(agreement->windowHandle(), &request);
    settle();
    ASSERT_TRUE(agreement); // not closed and deleted
    EXPECT_EQ(Agreement::ifOpen(), agreement);
    EXPECT_TRUE(agreement->isVisible());
    EXPECT_EQ(dialogs.quits, 0);

    // The program's own close, as quitting makes it, still closes it.
    agreement->close();
    settle();
    EXPECT_EQ(Agreement::ifOpen(), nullptr);
}

TEST_F(StartupTest, ReturnKeyPressesContinue)
{
    ASSERT_TRUE(startProgram());
    Agreement *agreement = Agreement::ifOpen();
    ASSERT_NE(agreement, nullptr);
    activate(agreement);
    // The key goes to whatever has the focus after opening; the button is not focused first, so
    // this tests what a user meets who just presses Return.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_EQ(windowsTitled("Front Page").size(), 1);
    EXPECT_TRUE(windowsTitled("Agreement").isEmpty());
}

TEST_F(StartupTest, PicturesAreReadOnceAndMissingOnesAreTriedAgain)
{
    const QPixmap first = logosmall2();
    ASSERT_FALSE(first.isNull());
    // Once loaded, the picture stays even if the file goes away.
    QFile::remove(QDir(folder()).filePath("Resources/logosmall.JPG"));
    // Copies of one QPixmap share a cache key while a fresh load gets a new one, so equal keys
    // prove the file was not read again.
    EXPECT_EQ(logosmall2().cacheKey(), first.cacheKey());

    QFile::remove(QDir(folder()).filePath("Resources/music scroll Small.jpg"));
    EXPECT_TRUE(musicscrollSmall1().isNull());
    // QFile::copy() does not overwrite, so this relies on the removal above. The null result
    // before it must not be remembered, or the restored picture would never show.
    QFile::copy(QString(VELMORA_PICTURES_DIR) + "/music scroll Small.jpg",
                QDir(folder()).filePath("Resources/music scroll Small.jpg"));
    EXPECT_FALSE(musicscrollSmall1().isNull());
}

TEST_F(StartupTest, WithoutPicturesTheWindowsStillOpen)
{
    // The whole folder goes before the start, so both the Agreement and the Front Page have to
    // open without their picture files.
    QDir(QDir(folder()).filePath("Resources")).removeRecursively();
    ASSERT_TRUE(startProgram());
    Agreement::ifOpen()->PushButton1_Action();
    settle();
    ASSERT_NE(Dialog1::ifOpen(), nullptr);
    EXPECT_TRUE(Dialog1::ifOpen()->isVisible());
}

} // namespace
} // namespace velmora::test
