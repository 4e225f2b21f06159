// From a listed date into the diary, and away: a double-click opens the
// diary at that date; "Close" closes an open diary and opens none.
#include "HistoryFixture.h"

#include <QApplication>

namespace velmora::test {
namespace {

// Checks how the history window acts on the diary: a double-click on a date row opens or moves it,
// and Buttonclose takes it away together with the history. A test stores a student, and pages
// where it needs dates, then opens the hub and lets historyOf pick the student so the dates are
// listed before a row is clicked. Rows count from 0 with the latest date first. Typed text is
// looked up in DiaryDB as well as on screen, so a page lost on the way fails even when the windows
// look right.
class DiaryLinkTest : public HistoryTest {};

TEST_F(DiaryLinkTest, ADoubleClickOpensTheDiaryAtThatDatesPage)
{
    addStudent("500", "Smith", "Rufus");
    addPage("9-Jan-2010", "EightAM", "Rufus Smith");
    addPage("31-Dec-2009", "NinePM", "Rufus Smith, recital");
    openHub();
    historyOf("500");
    // The clicks below go by row number, so the order has to be certain first: row 1 stands for
    // 31-Dec-2009 and row 0 for 9-Jan-2010.
    ASSERT_EQ(listed(), (QStringList{"9-Jan-2010", "31-Dec-2009"}));
    ASSERT_EQ(diary(), nullptr);
    doubleClickRow(dateRows(), 1);
    ASSERT_NE(diary(), nullptr);
    EXPECT_TRUE(diary()->isVisible());
    EXPECT_EQ(key(), "31-Dec-2009");
    EXPECT_EQ(box("ninePMField")->toPlainText(), "Rufus Smith, recital");
    // The history blocks no window: the user can type into the diary it opened.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // With the diary open on an edited page, the page is kept before it moves.
    typeInto("TenAMField", "Scales");
    doubleClickRow(dateRows(), 0);
    EXPECT_EQ(key(), "9-Jan-2010");
    EXPECT_EQ(box("EightAMField")->toPlainText(), "Rufus Smith");
    // The text is looked for under the date that was left. Stored under the new date, or not at
    // all, it would fail here.
    EXPECT_EQ(file().value("SELECT TenAM FROM DiaryDB WHERE Date = '31-Dec-2009'"), "Scales");
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

TEST_F(DiaryLinkTest, ADoubleClickWithNoDateListedOpensNoDiary)
{
    addStudent("500", "Smith", "Rufus");
    openHub();
    historyOf("500");
    ASSERT_TRUE(listed().isEmpty());
    // With no rows, index(0, 0) is invalid, so the click lands at x 10, five pixels above the
    // bottom of the empty viewport.
    doubleClickRow(dateRows(), 0);
    EXPECT_EQ(diary(), nullptr);
}

TEST_F(DiaryLinkTest, CloseClosesAnOpenDiaryKeepingItsPageAndOpensNone)
{
    addStudent("500", "Smith", "Rufus");
    addPage("9-Jan-2010", "EightAM", "Rufus Smith");
    openHub();
    historyOf("500");
    // The first round closes with no diary open, so a Close that created a diary merely to shut it
    // would show up at the check below.
    press(control<QPushButton>(history(), "Buttonclose"));
    EXPECT_EQ(history(), nullptr);
    EXPECT_EQ(diary(), nullptr);

    historyOf("500");
    doubleClickRow(dateRows(), 0);
    typeInto("TenAMField", "Scales");
    press(control<QPushButton>(history(), "Buttonclose"));
    EXPECT_EQ(history(), nullptr);
    EXPECT_EQ(diary(), nullptr);
    EXPECT_EQ(file().value("SELECT TenAM FROM DiaryDB WHERE Date = '9-Jan-2010'"), "Scales");
    EXPECT_TRUE(ClientWindow::ifOpen()->isVisible());
}

TEST_F(DiaryLinkTest, ADoubleClickBringsAMinimisedDiaryBackAtTheDate)
{
    addStudent("500", "Smith", "Rufus");
    addPage("9-Jan-2010", "EightAM", "Rufus Smith");
    openHub();
    historyOf("500");
    doubleClickRow(dateRows(), 0);
    ASSERT_NE(diary(), nullptr);
    // The diary leaves the listed date first. Otherwise the last check would pass if the
    // double-click only restored the window and never turned the page.
    pressOnDiary("DayNextButton");
    diary()->showMinimized();
    settle();
    ASSERT_TRUE(diary()->isMinimized());

    activate(history());
    doubleClickRow(dateRows(), 0);
    EXPECT_FALSE(diary()->isMinimized());
    EXPECT_TRUE(diary()->isVisible());
    EXPECT_EQ(key(), "9-Jan-2010");
}

TEST_F(DiaryLinkTest, TheHistoryComesBackInFrontWhenTheDiaryItOpenedCloses)
{
    addStudent("500", "Smith", "Rufus");
    addPage("9-Jan-2010", "EightAM", "Rufus Smith");
    openHub();
    historyOf("500");
    doubleClickRow(dateRows(), 0);
    ASSERT_NE(diary(), nullptr);
    // The diary is made the active window before it closes, so the later activeWindow check shows
    // that the front place really passed back to the history.
    activate(diary());
    typeInto("TenAMField", "Scales");
    pressOnDiary("PushButton3"); // Save and close
    EXPECT_EQ(diary(), nullptr);
    EXPECT_EQ(file().value("SELECT TenAM FROM DiaryDB WHERE Date = '9-Jan-2010'"), "Scales");
    ASSERT_NE(history(), nullptr);
    EXPECT_TRUE(history()->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), history());
    EXPECT_TRUE(ClientWindow::ifOpen()->isVisible());
}

TEST_F(DiaryLinkTest, ADiaryThatCannotKeepItsPageHoldsTheCloseAndThePickThatWouldCloseIt)
{
    addStudent("500", "Smith", "Rufus");
    addPage("9-Jan-2010", "EightAM", "Rufus Smith");
    openHub();
    historyOf("500");
    doubleClickRow(dateRows(), 0);
    typeInto("TenAMField", "Scales");
    // Refusing starts only after the diary is open and typed into, so that keeping the page is the
    // one step that can fail.
    refuseNewPages();

    // The history's Close: the diary says why, once, and both stay.
    press(control<QPushButton>(history(), "Buttonclose"));
    EXPECT_EQ(dialogs.messages, QStringList{kDiaryNotSaved});
    ASSERT_NE(history(), nullptr);
    EXPECT_TRUE(history()->isVisible());
    ASSERT_NE(diary(), nullptr);
    EXPECT_EQ(box("TenAMField")->toPlainText(), "Scales");

    // A pick in the student list closes the diary: it stays, and so does the list.
    dialogs.messages.clear();
    activate(ClientWindow::ifOpen());
    pressRecentAppointments();
    press(control<QPushButton>(pickList(), "StudentHISTBttn"));
    // The messages were cleared before this pick, so one entry means that the pick itself reported
    // the failure, and did so once.
    EXPECT_EQ(dialogs.messages, QStringList{kDiaryNotSaved});
    ASSERT_NE(pickList(), nullptr);
    EXPECT_TRUE(pickList()->isVisible());
    ASSERT_NE(diary(), nullptr);

    // The same Close goes through once pages are accepted, and the text typed before both refusals
    // reaches the file.
    acceptNewPages();
    press(control<QPushButton>(history(), "Buttonclose"));
    EXPECT_EQ(history(), nullptr);
    EXPECT_EQ(diary(), nullptr);
    EXPECT_EQ(file().value("SELECT TenAM FROM DiaryDB WHERE Date = '9-Jan-2010'"), "Scales");
}

} // namespace
} // namespace velmora::test
