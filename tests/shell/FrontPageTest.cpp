// The Front Page: its launch counter, its help area, its buttons, and the
// window system's close request.
#include "Control.h"
#include "ProgramFixture.h"

#include "shell/App.h"
#include "shell/BackupWindow.h"
#include "shell/Dialog1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace velmora::test {
namespace {

// Opens the Front Page on databases prepared in different states, then compares what the page
// shows with what the file holds. The launch count lives in HeadingDB, so tests change it through
// file() before the page opens and read it back with storedCounter(). Other tests drive the page
// by mouse, direct handler calls or a window system close, and read the results from
// App().CallerWIndow and dialogs.quits. Dialog1::instance() returns the page already open, so a
// test that needs another launch must close the windows first.
class FrontPageTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        openDatabase();
    }
    // Reads the count from the file rather than from the page, so a number that was displayed but
    // not stored shows up as a difference.
    QString storedCounter() const { return file().value("SELECT counter FROM HeadingDB"); }
    static QLabel *welcome(Dialog1 *page) { return control<QLabel>(page, "welcomlabel"); }
    static QLineEdit *counter(Dialog1 *page) { return control<QLineEdit>(page, "CounterField"); }
    static QPushButton *button(Dialog1 *page, const char *name) { return control<QPushButton>(page, name); }
};

// One launch: stored is put in the file before the page opens, and the other two members are what
// must hold afterwards.
struct CounterCase {
    const char *stored;
    bool welcomeShown;
    const char *written;
};

// The greeting depends on the count before this launch: stored "3" is the fourth opening, so it
// greets and writes "4", while stored "4" gets no greeting and becomes "5". An empty count is
// treated as zero. 9223372036854775807 is the largest signed 64-bit number, so adding one would
// overflow, and it is left as it was.
TEST_F(FrontPageTest, EachOpeningCountsOneLaunchAndGreetsTheFirstFour)
{
    const CounterCase cases[] = {
        {"", true, "1"}, {"0", true, "1"}, {"3", true, "4"}, {"4", false, "5"}, {"41", false, "42"},
        // A count past every 64-bit whole number cannot be counted on: it stays, never turning negative.
        {"9223372036854775807", false, "9223372036854775807"},
        {"1e300", false, "1e300"},
    };
    for (const CounterCase &c : cases) {
        SCOPED_TRACE(c.stored);
        file().exec(QString("UPDATE HeadingDB SET counter = '%1'").arg(c.stored));
        Dialog1 *page = Dialog1::instance();
        page->show();
        // isVisible() is true only when the parents are shown too, so the page has to be shown
        // before this check.
        EXPECT_EQ(welcome(page)->isVisible(), c.welcomeShown);
        if (c.welcomeShown) {
            EXPECT_EQ(welcome(page)->text(), "Welcome to the Velmora");
        }
        EXPECT_EQ(counter(page)->text(), c.written);
        EXPECT_EQ(storedCounter(), c.written);
        // Without this the next turn would get the same open page from instance(), and its stored
        // value would not be counted.
        closeAllWindows();
    }
}

TEST_F(FrontPageTest, TheCounterSurvivesClosingAndReopeningTheFile)
{
    // Each turn makes one launch and then reopens the database before reading, so 1, 2, 3 can only
    // come from what reached the file.
    for (const char *expected : {"1", "2", "3"}) {
        Dialog1::instance()->show();
        closeAllWindows();
        reopenDatabase();
        EXPECT_EQ(storedCounter(), expected);
    }
}

TEST_F(FrontPageTest, ShowingThePageAgainDoesNotCount)
{
    Dialog1 *page = Dialog1::instance();
    page->show();
    EXPECT_EQ(storedCounter(), "1");
    EXPECT_EQ(Dialog1::instance(), page);
    page->showAgain();
    EXPECT_EQ(storedCounter(), "1");
}

TEST_F(FrontPageTest, WithoutAHeadingRowOrTableThePageOpensShowsNoWelcomeAndWritesNothing)
{
    // No row, no table, and a table without a counter column. The order matters: CREATE TABLE
    // would fail if the DROP before it had not removed the table.
    const char *breakages[] = {
        "DELETE FROM HeadingDB",
        "DROP TABLE HeadingDB",
        "CREATE TABLE HeadingDB (Name TEXT, Address TEXT, Phone TEXT); INSERT INTO HeadingDB VALUES ('a', 'b', 'c')",
    };
    for (const char *breakage : breakages) {
        SCOPED_TRACE(breakage);
        Vlrdatabase5.reset();
        file().exec(breakage);
        openDatabase();
        // sqlite_master lists the tables, indexes and triggers of the file. It is read after
        // openDatabase() so that the later comparison covers the page's opening alone, and a table
        // or column added by the page would change it.
        const auto before = file().rows("SELECT * FROM sqlite_master");
        Dialog1 *page = Dialog1::instance();
        page->show();
        // The page still shows this launch as number 1, although nothing is stored.
        EXPECT_EQ(counter(page)->text(), "1");
        EXPECT_FALSE(welcome(page)->isVisible()); // not its laid-out placeholder
        EXPECT_TRUE(dialogs.messages.isEmpty());
        EXPECT_EQ(file().rows("SELECT * FROM sqlite_master"), before);
        // After the DELETE the table is still there but empty, so a count of 0 shows that the page
        // added no row of its own.
        if (QString(breakage).startsWith("DELETE")) {
            EXPECT_EQ(file().value("SELECT count(*) FROM HeadingDB"), "0");
        }
        closeAllWindows();
    }
}

TEST_F(FrontPageTest, ACountTheFileRefusesIsSaidAndThePageStillOpens)
{
    // The count is set to 2 before the trigger exists. From then on the trigger aborts each UPDATE
    // that touches a row of HeadingDB, so the page can read the count but not raise it. Since 2 is
    // below 4, the welcome still shows.
    file().exec("UPDATE HeadingDB SET counter = '2';"
                "CREATE TRIGGER refuse BEFORE UPDATE ON HeadingDB BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    Dialog1 *page = Dialog1::instance();
    page->show();
    EXPECT_EQ(dialogs.messages, QStringList{"The launch count could not be saved to the database."});
    EXPECT_EQ(storedCounter(), "2");
    EXPECT_TRUE(welcome(page)->isVisible());
}

TEST_F(FrontPageTest, TheCounterIsKeptOnATableWhoseRowsHaveAnIntegerKey)
{
    // The program lets go of the database before the table is replaced. In SQLite an INTEGER
    // PRIMARY KEY is the rowid itself, so this row has rowid 7, and the update must find it there
    // and leave ID and Name alone.
    Vlrdatabase5.reset();
    file().exec("DROP TABLE HeadingDB; CREATE TABLE HeadingDB (ID INTEGER PRIMARY KEY, Name TEXT, counter TEXT);"
                "INSERT INTO HeadingDB VALUES (7, 'Teacher', '2')");
    openDatabase();
    Dialog1::instance()->show();
    EXPECT_EQ(file().rows("SELECT ID, Name, counter FROM HeadingDB"),
              (std::vector<QStringList>{{"7", "Teacher", "3"}}));
}

TEST_F(FrontPageTest, TheFirstButtonHasTheFocusAfterOpening)
{
    Dialog1 *page = Dialog1::instance();
    activate(page);
    EXPECT_EQ(QApplication::focusWidget(), button(page, "PushButton5"));
}

TEST_F(FrontPageTest, ShownAgainItKeepsTheFocusOnTheFirstButton)
{
    Dialog1 *page = Dialog1::instance();
    activate(page);
    // Another page takes the focus, and its close shows the Front Page again.
    page->PushButton4_Action();
    BackupWindow *backup = BackupWindow::ifOpen();
    ASSERT_NE(backup, nullptr);
    activate(backup);
    // These two checks prove that the focus really left for the backup page; otherwise the last
    // check could pass without the focus ever having moved.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    ASSERT_EQ(QApplication::focusWidget()->window(), backup);
    QTest::mouseClick(control<QPushButton>(backup, "Closebttn"), Qt::LeftButton);
    settle();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page));
    EXPECT_EQ(QApplication::focusWidget(), button(page, "PushButton5"));
}

TEST_F(FrontPageTest, OpensPlacedOnTheScreen)
{
    // Its content is 710 by 488 on a 1024 by 768 screen, the top 10 below the middle.
    Dialog1 *page = Dialog1::instance();
    // Across, (1024 - 710) / 2 = 157. Down, (768 - 488) / 2 = 140, plus 10 gives 150.
    EXPECT_EQ(page->pos(), QPoint(157, 150));
}

struct Press {
    int x, y;
    bool opensHelp;
};

// The area is 655 < x < 712 and 0 < y < 31, edges excluded: (656, 1) and (711, 30) are the inner
// corners and count, while x of 655 or 712 and y of 0 or 31 do not.
TEST_F(FrontPageTest, OnlyAPressStrictlyInsideTheHelpAreaOpensHelp)
{
    const Press presses[] = {
        {656, 1, true},   {700, 15, true}, {711, 30, true}, {655, 15, false}, {700, 0, false},
        {712, 15, false}, {700, 31, false}, {100, 100, false}, {655, 0, false},
    };
    Dialog1 *page = Dialog1::instance();
    page->show();
    for (const Press &press : presses) {
        SCOPED_TRACE(testing::Message() << press.x << "," << press.y);
        // A hit leaves 1 here, so it is cleared before each press; otherwise a miss after a hit
        // would still read 1.
        App().CallerWIndow = 0;
        EXPECT_FALSE(page->Event_MouseDown(press.x, press.y));
        EXPECT_EQ(App().CallerWIndow, press.opensHelp ? 1 : 0);
    }
}

TEST_F(FrontPageTest, AClickOnTheHelpCaptionCountsAsAPressInTheArea)
{
    Dialog1 *page = Dialog1::instance();
    activate(page);
    QTest::mouseClick(control(page, "StaticText20"), Qt::LeftButton);
    EXPECT_EQ(App().CallerWIndow, 1);
    App().CallerWIndow = 0;
    QTest::mouseClick(page->content(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(App().CallerWIndow, 0);
}

TEST_F(FrontPageTest, SaveAndExitQuits)
{
    Dialog1 *page = Dialog1::instance();
    activate(page);
    QTest::mouseClick(button(page, "PushButton6"), Qt::LeftButton);
    EXPECT_EQ(dialogs.quits, 1);
}

// The window system's close (its close button, Alt+F4) reaches the window as
// a close event on its platform window.
void closeFromTheWindowSystem(QWidget *window)
{
    // A widget has no platform window until it has been created natively, so callers show or
    // activate it first.
    ASSERT_NE(window->windowHandle(), nullptr);
    QCloseEvent request;
    QCoreApplication::sendEvent(window->windowHandle(), &request);
}

TEST_F(FrontPageTest, TheWindowSystemsCloseIsTakenAsSaveAndExit)
{
    QPointer<Dialog1> page = Dialog1::instance();
    activate(page);
    closeFromTheWindowSystem(page);
    settle();
    // The quit closed the page on its way out, and ended the program once.
    EXPECT_EQ(dialogs.quits, 1);
    EXPECT_EQ(Dialog1::ifOpen(), nullptr);
}

TEST_F(FrontPageTest, FieldsAndButtonsCanBeFoundByTheirNames)
{
    Dialog1 *page = Dialog1::instance();
    EXPECT_EQ(page->windowTitle(), "Front Page");
    EXPECT_EQ(button(page, "PushButton5")->text(), "Student Details and Functions");
    EXPECT_EQ(button(page, "PushButton5")->toolTip(), "Create student records and appointment times.");
    EXPECT_EQ(button(page, "PushButton4")->text(), "Backup Data");
    EXPECT_EQ(button(page, "PushButton4")->toolTip(), "Backup your current data in folders for safe keeping.");
    EXPECT_EQ(button(page, "PushButton6")->text(), "Save and Exit");
    EXPECT_FALSE(counter(page)->accessibleName().isEmpty());
    // The same size that the placement test above calculates with.
    EXPECT_EQ(page->content()->size(), QSize(710, 488));
}

} // namespace
} // namespace velmora::test
