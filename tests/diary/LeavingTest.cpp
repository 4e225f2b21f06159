// Leaving the diary every way it can be left: a page that cannot be kept
// holds the window and the quit with one message; on a file that cannot be
// written the diary says once that the typing was not kept and lets the user
// go; a lock that ends loses nothing.
#include "DiaryFixture.h"

#include "platform/MenuBar.h"
#include "shell/Dialog1.h"

#include <QAction>
#include <QCloseEvent>
#include <QWindow>

namespace velmora::test {
namespace {

class LeavingTest : public DiaryTest {
protected:
    void SetUp() override
    {
        DiaryTest::SetUp();
        // File > Quit runs the program's quit, as at start-up.
        MenuBar::setHandlers([] { App()._AboutMenu_Action(); }, [] { App()._Filequit_Action(); });
        addStudent("500", "Adams", "Ann");
    }

    // The hub, the Front Page and the diary, the diary in front with typing.
    Dialog1 *openAllAndType(const QString &text)
    {
        openHub();
        Dialog1 *front = Dialog1::instance();
        front->showInFront();
        openDiary();
        typeInto("SixAMField", text);
        return front;
    }

public:
    // The two ways to quit: the Front Page's button and its File > Quit.
    static void saveAndExit(Dialog1 *front) { press(control<QPushButton>(front, "PushButton6")); }
    static void fileQuit(Dialog1 *front)
    {
        activate(front);
        MenuBar::updateEnabling(front);
        QAction *quit = MenuBar::item(front, "FileQuit");
        ASSERT_NE(quit, nullptr);
        ASSERT_TRUE(quit->isEnabled());
        quit->trigger();
        QCoreApplication::processEvents();
    }
};

// The window system's close box or Alt+F4 reaches the window as a close
// event on its platform window.
void closeFromTheWindowSystem(QWidget *window)
{
    ASSERT_NE(window->windowHandle(), nullptr);
    QCloseEvent request;
    QCoreApplication::sendEvent(window->windowHandle(), &request);
    QCoreApplication::processEvents();
}

struct QuitWay {
    const char *name;
    void (*quit)(Dialog1 *front);
};

TEST_F(LeavingTest, AQuitWithAPageThatCannotBeKeptStopsWithTheDiarysOneMessageAndClosesNothing)
{
    const QuitWay quits[] = {{"Save and Exit", &LeavingTest::saveAndExit}, {"File > Quit", &LeavingTest::fileQuit}};
    for (const QuitWay &way : quits) {
        SCOPED_TRACE(way.name);
        Dialog1 *front = openAllAndType("Theory");
        refuseNewPages();
        dialogs.messages.clear();
        const int quitsBefore = dialogs.quits;

        way.quit(front);
        EXPECT_EQ(dialogs.messages, QStringList{kDiaryNotSaved}); // once
        EXPECT_EQ(dialogs.quits, quitsBefore);
        ASSERT_NE(diary(), nullptr);
        EXPECT_TRUE(diary()->isVisible());
        EXPECT_EQ(box("SixAMField")->toPlainText(), "Theory");
        ASSERT_NE(ClientWindow::ifOpen(), nullptr);
        EXPECT_TRUE(ClientWindow::ifOpen()->isVisible());
        ASSERT_NE(Dialog1::ifOpen(), nullptr);
        EXPECT_TRUE(Dialog1::ifOpen()->isVisible());
        EXPECT_EQ(pageCount(), 0);

        // Once the page can be kept, the same quit keeps it and ends the program.
        acceptNewPages();
        dialogs.messages.clear();
        way.quit(front);
        settle();
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
        EXPECT_EQ(dialogs.quits, quitsBefore + 1);
        EXPECT_EQ(diary(), nullptr);
        EXPECT_EQ(ClientWindow::ifOpen(), nullptr);
        EXPECT_EQ(Dialog1::ifOpen(), nullptr);
        EXPECT_EQ(file().value("SELECT SixAM FROM DiaryDB WHERE Date = '1-Jan-2010'"), "Theory");
        file().exec("DELETE FROM DiaryDB;");
    }
}

TEST_F(LeavingTest, TheWindowSystemsCloseKeepsThePageOrHoldsTheWindowWithOneMessage)
{
    openAllAndType("Scales");
    refuseNewPages();
    dialogs.messages.clear();
    closeFromTheWindowSystem(diary());
    EXPECT_EQ(dialogs.messages, QStringList{kDiaryNotSaved});
    ASSERT_NE(diary(), nullptr);
    EXPECT_TRUE(diary()->isVisible());

    acceptNewPages();
    closeFromTheWindowSystem(diary());
    settle();
    EXPECT_EQ(diary(), nullptr);
    EXPECT_EQ(file().value("SELECT SixAM FROM DiaryDB WHERE Date = '1-Jan-2010'"), "Scales");
}

void pickDay15(Calendar *calendar)
{
    for (QPushButton *day : calendar->content()->findChildren<QPushButton *>())
        if (day->objectName().startsWith("BevelButton1_") && day->isVisible() && day->text() == "15") {
            QTest::mouseClick(day, Qt::LeftButton);
            return;
        }
    ADD_FAILURE() << "no day 15";
}

// One way of leaving the page shown, and where the diary then is: the date
// it shows, or "" when it has gone.
struct LeaveWay {
    const char *name;
    std::function<void(Dialog1 *front)> leave;
    const char *then;
};

TEST_F(LeavingTest, OnAFileThatCannotBeWrittenEveryWayOutSaysOnceThatTheTypingIsNotKeptAndGoesOn)
{
    const LeaveWay ways[] = {
        {"Day >", [](Dialog1 *) { pressOnDiary("DayNextButton"); }, "2-Jan-2010"},
        {"Month <", [](Dialog1 *) { pressOnDiary("MonthPrevButton"); }, "2-Dec-2009"},
        {"Today's Date", [](Dialog1 *) { pressOnDiary("PushButton1"); }, "1-Jan-2010"},
        {"Calender", [](Dialog1 *) { whileCalendarOpen(pickDay15, [] { pressOnDiary("Clabutton"); }); },
         "15-Jan-2010"},
        {"a date handed in", [](Dialog1 *) { diary()->handDate("5-Mar-2010"); }, "5-Mar-2010"},
        {"Save and close", [](Dialog1 *) { pressOnDiary("PushButton3"); }, ""},
        {"the window system's close", [](Dialog1 *) { closeFromTheWindowSystem(diary()); }, ""},
        {"Save and Exit", [](Dialog1 *front) { saveAndExit(front); }, ""},
    };
    addPage("1-Jan-2010", "SixAM", "Stored");
    Database::setReadOnlyForTests(true);
    openDatabase();
    ASSERT_TRUE(Vlrdatabase5->isReadOnly());
    for (const LeaveWay &way : ways) {
        SCOPED_TRACE(way.name);
        if (!ClientWindow::ifOpen())
            openHub();
        Dialog1 *front = Dialog1::ifOpen() ? Dialog1::ifOpen() : Dialog1::instance();
        front->show();
        if (diary())
            pressOnDiary("PushButton1"); // back to today, nothing typed yet
        openDiary();
        ASSERT_EQ(key(), "1-Jan-2010");
        typeInto("SixAMField", " and lost");
        dialogs.messages.clear();
        const int quitsBefore = dialogs.quits;

        way.leave(front);
        settle();
        EXPECT_EQ(dialogs.messages, QStringList{kDiaryCannotKeep});
        if (QString(way.then).isEmpty()) {
            EXPECT_EQ(diary(), nullptr);
        } else {
            ASSERT_NE(diary(), nullptr);
            EXPECT_EQ(key(), way.then);
            // What is shown is what the file holds; moving on says nothing more.
            EXPECT_EQ(box("SixAMField")->toPlainText(), key() == "1-Jan-2010" ? "Stored" : "");
            pressOnDiary("DayNextButton");
            EXPECT_EQ(dialogs.messages.size(), 1);
        }
        if (QString(way.name) == "Save and Exit") {
            EXPECT_EQ(dialogs.quits, quitsBefore + 1);
            EXPECT_EQ(ClientWindow::ifOpen(), nullptr);
        }
    }
    EXPECT_EQ(pageCount(), 1);
    EXPECT_EQ(file().value("SELECT SixAM FROM DiaryDB"), "Stored");
}

TEST_F(LeavingTest, TypingUnderALockThatEndsIsKeptAtTheNextMove)
{
    addPage("1-Jan-2010", "SixAM", "Stored");
    openDiary();
    typeInto("SixAMField", " and typed");
    auto held = std::make_unique<HeldFile>(databasePath());
    pressOnDiary("DayNextButton");
    EXPECT_EQ(dialogs.messages, QStringList{kDiaryNotSaved});
    EXPECT_EQ(key(), "1-Jan-2010");
    EXPECT_EQ(box("SixAMField")->toPlainText(), "Stored and typed");

    held->release();
    pressOnDiary("DayNextButton");
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(key(), "2-Jan-2010");
    EXPECT_EQ(file().value("SELECT SixAM FROM DiaryDB WHERE Date = '1-Jan-2010'"), "Stored and typed");
    EXPECT_EQ(pageCount(), 1);
}

} // namespace
} // namespace velmora::test
