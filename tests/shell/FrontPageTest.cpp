// The Front Page: its launch counter, its help area and its buttons.
#include "ProgramFixture.h"

#include "shell/App.h"
#include "shell/Dialog1.h"
#include "ui_Dialog1.h"

#include <QApplication>
#include <QTest>

namespace velmora::test {
namespace {

class FrontPageTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        openDatabase();
    }
    QString storedCounter() const { return file().value("SELECT counter FROM HeadingDB"); }
};

struct CounterCase {
    const char *stored;
    bool welcomeShown;
    const char *written;
};

TEST_F(FrontPageTest, EachOpeningCountsOneLaunchAndGreetsTheFirstFour)
{
    const CounterCase cases[] = {
        {"", true, "1"}, {"0", true, "1"}, {"3", true, "4"}, {"4", false, "5"}, {"41", false, "42"},
    };
    for (const CounterCase &c : cases) {
        SCOPED_TRACE(c.stored);
        file().exec(QString("UPDATE HeadingDB SET counter = '%1'").arg(c.stored));
        Dialog1 *page = Dialog1::instance();
        page->show();
        EXPECT_EQ(page->ui()->welcomlabel->isVisible(), c.welcomeShown);
        if (c.welcomeShown) {
            EXPECT_EQ(page->ui()->welcomlabel->text(), "Welcome to the Velmora");
        }
        EXPECT_EQ(page->ui()->CounterField->text(), c.written);
        EXPECT_EQ(storedCounter(), c.written);
        closeAllWindows();
    }
}

TEST_F(FrontPageTest, TheCounterSurvivesClosingAndReopeningTheFile)
{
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

TEST_F(FrontPageTest, WithoutAHeadingRowOrTableThePageOpensAndWritesNothing)
{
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
        const auto before = file().rows("SELECT * FROM sqlite_master");
        Dialog1 *page = Dialog1::instance();
        page->show();
        EXPECT_EQ(page->ui()->CounterField->text(), "1");
        EXPECT_EQ(page->ui()->welcomlabel->text(), "Untitled");
        EXPECT_TRUE(dialogs.messages.isEmpty());
        EXPECT_EQ(file().rows("SELECT * FROM sqlite_master"), before);
        if (QString(breakage).startsWith("DELETE")) {
            EXPECT_EQ(file().value("SELECT count(*) FROM HeadingDB"), "0");
        }
        closeAllWindows();
    }
}

TEST_F(FrontPageTest, TheFirstButtonHasTheFocusAfterOpening)
{
    Dialog1 *page = Dialog1::instance();
    activate(page);
    EXPECT_EQ(QApplication::focusWidget(), page->ui()->PushButton5);
}

TEST_F(FrontPageTest, ShownAgainItKeepsTheFocusOnTheFirstButton)
{
    Dialog1 *page = Dialog1::instance();
    activate(page);
    page->hide();
    page->showAgain();
    activate(page);
    EXPECT_EQ(QApplication::focusWidget(), page->ui()->PushButton5);
}

TEST_F(FrontPageTest, OpensPlacedOnTheScreen)
{
    Dialog1 *page = Dialog1::instance();
    EXPECT_EQ(page->x(), int((1024.0 - page->width()) / 2));
    EXPECT_EQ(page->y(), int((768.0 - page->height()) / 2 + 10));
}

struct Press {
    int x, y;
    bool opensHelp;
};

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
        App().CallerWIndow = 0;
        EXPECT_FALSE(page->Event_MouseDown(press.x, press.y));
        EXPECT_EQ(App().CallerWIndow, press.opensHelp ? 1 : 0);
    }
}

TEST_F(FrontPageTest, AClickOnTheHelpCaptionCountsAsAPressInTheArea)
{
    Dialog1 *page = Dialog1::instance();
    activate(page);
    QTest::mouseClick(page->ui()->StaticText20, Qt::LeftButton);
    EXPECT_EQ(App().CallerWIndow, 1);
    App().CallerWIndow = 0;
    QTest::mouseClick(page->content(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(App().CallerWIndow, 0);
}

TEST_F(FrontPageTest, SaveAndExitQuits)
{
    Dialog1 *page = Dialog1::instance();
    activate(page);
    QTest::mouseClick(page->ui()->PushButton6, Qt::LeftButton);
    EXPECT_EQ(dialogs.quits, 1);
}

TEST_F(FrontPageTest, FieldsAndButtonsCanBeFoundByTheirNames)
{
    Dialog1 *page = Dialog1::instance();
    EXPECT_EQ(page->windowTitle(), "Front Page");
    EXPECT_EQ(page->ui()->PushButton5->text(), "Student Details and Functions");
    EXPECT_EQ(page->ui()->PushButton5->toolTip(), "Create student records and appointment times.");
    EXPECT_EQ(page->ui()->PushButton4->text(), "Backup Data");
    EXPECT_EQ(page->ui()->PushButton4->toolTip(), "Backup your current data in folders for safe keeping.");
    EXPECT_EQ(page->ui()->PushButton6->text(), "Save and Exit");
    EXPECT_FALSE(page->ui()->CounterField->accessibleName().isEmpty());
    EXPECT_EQ(page->content()->size(), QSize(710, 488));
}

} // namespace
} // namespace velmora::test
