// Moving through the diary: the day, week and thirty-day steps across month
// ends, year ends and 29 February, today, a handed date, and the two hub
// buttons that bring the diary forward.
#include "DiaryFixture.h"

namespace velmora::test {
namespace {

// Moves the diary with its step buttons, with handDate and with the hub's two buttons, then reads
// the page shown through key() and the stored rows through SQL. Typing always comes before the
// move that should save it, and the file is read only after that move. The hub tests switch
// between the windows with activate before pressing a button in the other one. Many tests also
// look at dialogs.messages, which gathers over a test until it is cleared, so an empty list at the
// end speaks for all the steps before it.
class MovingTest : public DiaryTest {};

// A start date, the button pressed there and the date expected after it, both dates in the form
// key() returns.
struct StepCase {
    const char *from;
    const char *button;
    const char *to;
};

// Sets each start with handDate, so no case depends on where the one before it ended, except for
// the extra week step after the loop.
TEST_F(MovingTest, EachStepMovesItsDaysFromThePageShown)
{
    // The month buttons move thirty days, not a calendar month: 31 January 2010 plus 30 passes the
    // 28 days of February and ends on 2 March, and the same step back returns to 31 January.
    const StepCase cases[] = {
        {"31-Jan-2010", "MonthNextButton", "2-Mar-2010"}, {"2-Mar-2010", "MonthPrevButton", "31-Jan-2010"},
        {"1-Mar-2012", "DayPrevButton", "29-Feb-2012"},   {"28-Feb-2011", "DayNextButton", "1-Mar-2011"},
        {"31-Dec-2009", "DayNextButton", "1-Jan-2010"},   {"1-Jan-2010", "DayPrevButton", "31-Dec-2009"},
        {"26-Dec-2009", "WeekNextButton", "2-Jan-2010"},  {"2-Jan-2010", "WeekPrevButton", "26-Dec-2009"},
        {"29-Feb-2012", "MonthPrevButton", "30-Jan-2012"}, {"15-Feb-2000", "WeekNextButton", "22-Feb-2000"},
        // A year no two-digit short date may move into another century.
        {"31-Dec-2029", "DayNextButton", "1-Jan-2030"},    {"5-Jan-1999", "MonthNextButton", "4-Feb-1999"},
    };
    DiaryWindow *page = openDiary();
    for (const StepCase &c : cases) {
        // Stops the test if the start is refused, since the button would then step from the
        // previous case's page.
        ASSERT_TRUE(page->handDate(c.from)) << c.from;
        pressOnDiary(c.button);
        EXPECT_EQ(key(), c.to) << c.from << " " << c.button;
    }
    // Three steps on: the week counts from the page shown, not from today.
    pressOnDiary("WeekNextButton");
    // The last case ended on 4-Feb-1999, and seven days on is 11-Feb-1999; counting from today
    // would give 8-Jan-2010.
    EXPECT_EQ(key(), "11-Feb-1999");
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

TEST_F(MovingTest, TodaySavesTheEditAndShowsTodaysPageAgain)
{
    openDiary();
    pressOnDiary("WeekNextButton");
    pressOnDiary("PushButton1");
    EXPECT_EQ(key(), "1-Jan-2010");
    typeInto("TenAMField", "Theory");
    // The diary is on today's page already, so this press moves nowhere, yet it must still store
    // the typing and show it again.
    pressOnDiary("PushButton1");
    EXPECT_EQ(box("TenAMField")->toPlainText(), "Theory");
    EXPECT_EQ(file().value("SELECT TenAM FROM DiaryDB WHERE Date = '1-Jan-2010'"), "Theory");
}

// Covers dates in another letter case, the same date twice, texts that are no date and an empty
// text. A refused text returns false, gives one message and leaves the page where it was.
TEST_F(MovingTest, AHandedDateMovesTheDiaryEveryTimeAndOneThatIsNoDateMovesNothing)
{
    addPage("5-Mar-2010", "SixAM", "Recital");
    DiaryWindow *page = openDiary();
    typeInto("SixAMField", "New year");
    EXPECT_TRUE(page->handDate("5-mar-2010")); // saves the page shown first
    // The month was handed in as "mar"; the key has the capital form again.
    EXPECT_EQ(key(), "5-Mar-2010");
    EXPECT_EQ(box("SixAMField")->toPlainText(), "Recital");
    EXPECT_EQ(file().value("SELECT SixAM FROM DiaryDB WHERE Date = '1-Jan-2010'"), "New year");

    pressOnDiary("DayNextButton");
    EXPECT_TRUE(page->handDate("5-mar-2010")); // the same text as before still moves
    EXPECT_EQ(key(), "5-Mar-2010");

    // The list holds a day that February lacks, a month name that is not English, a plain word and
    // a date without its year.
    for (const char *noDate : {"31-Feb-2010", "5-Mrz-2010", "five", "5-Mar"}) {
        dialogs.messages.clear();
        EXPECT_FALSE(page->handDate(noDate)) << noDate;
        EXPECT_EQ(key(), "5-Mar-2010") << noDate;
        EXPECT_EQ(dialogs.messages.size(), 1) << noDate;
    }
    dialogs.messages.clear();
    // An empty text gets a message of its own, so the wording is checked here and not just the
    // count.
    EXPECT_FALSE(page->handDate(""));
    EXPECT_EQ(dialogs.messages, QStringList{"You must enter a date in the Date Field."});
    EXPECT_EQ(key(), "5-Mar-2010");
}

// Presses the same hub button first with no student and then with two, and finally steps the hub
// to the second while the diary stays open.
TEST_F(MovingTest, SchedulerButtonOpensTodaysPageForTheShownStudentOrTellsThatNoneIsShown)
{
    openHub(); // no student stored: none is shown
    press(onHub<QPushButton>("Schedbttn"));
    EXPECT_EQ(DiaryWindow::ifOpen(), nullptr);
    EXPECT_EQ(App().CallerWIndow, CallerFrontPage);
    EXPECT_NE(SelectionErrorDialog::ifOpen(), nullptr);
    closeDialogs();
    addStudent("500", "Adams", "Ann");
    addStudent("501", "Baker", "Bo");
    // The students were added while the hub was open, so it is opened again before the button is
    // tried.
    reopenHub();

    press(onHub<QPushButton>("Schedbttn"));
    ASSERT_NE(diary(), nullptr);
    EXPECT_TRUE(diary()->isVisible());
    EXPECT_EQ(key(), "1-Jan-2010");
    EXPECT_EQ(onDiary<QLineEdit>("Lastclnt1stNm")->text(), "Ann");
    EXPECT_EQ(onDiary<QLineEdit>("LastclntField")->text(), "Adams");
    EXPECT_EQ(pageCount(), 0); // opening stores nothing

    // The hub shows another student: the strip follows.
    activate(ClientWindow::ifOpen());
    // Schedbttn is not pressed again here; the change in the hub alone must reach the diary's two
    // name fields.
    press(onHub<QPushButton>("NextButton"));
    EXPECT_EQ(onDiary<QLineEdit>("LastclntField")->text(), "Baker");
    EXPECT_EQ(onDiary<QLineEdit>("Lastclnt1stNm")->text(), "Bo");
}

TEST_F(MovingTest, AppointmentButtonSavesThePageShownThenShowsTheAppointmentsPage)
{
    // The extra argument gives the student the appointment date that GotodateBttn goes to.
    addStudent("500", "Adams", "Ann", "appnt='14-Feb-2010'");
    addPage("14-Feb-2010", "FourPM", "Ann Adams");
    openHub();
    press(onHub<QPushButton>("GotodateBttn"));
    ASSERT_NE(diary(), nullptr);
    EXPECT_EQ(key(), "14-Feb-2010");
    EXPECT_EQ(box("FourPMField")->toPlainText(), "Ann Adams");
    EXPECT_EQ(onDiary<QLineEdit>("LastclntField")->text(), "Adams");

    // Typing on another page is kept before the button moves the diary.
    activate(diary());
    // Moves from 14 to 15 February, so the text typed next belongs to a different page from the
    // one the button shows.
    pressOnDiary("DayNextButton");
    typeInto("NineAMField", "Not lost");
    activate(ClientWindow::ifOpen());
    press(onHub<QPushButton>("GotodateBttn"));
    EXPECT_EQ(key(), "14-Feb-2010");
    EXPECT_EQ(file().value("SELECT NineAM FROM DiaryDB WHERE Date = '15-Feb-2010'"), "Not lost");
}

// The first press opens the diary on today; the second, after a week's step, must leave it on 8
// January and not return it to today.
TEST_F(MovingTest, AppointmentButtonWithoutAnAppointmentBringsTheDiaryForwardWhereItIs)
{
    addStudent("500", "Adams", "Ann");
    openHub();
    press(onHub<QPushButton>("GotodateBttn"));
    ASSERT_NE(diary(), nullptr);
    EXPECT_EQ(key(), "1-Jan-2010");
    activate(diary());
    pressOnDiary("WeekNextButton");
    activate(ClientWindow::ifOpen());
    press(onHub<QPushButton>("GotodateBttn"));
    EXPECT_EQ(key(), "8-Jan-2010");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(MovingTest, SaveAndCloseShowsTheHubAndTheNextUseOpensTodayAfresh)
{
    addStudent("500", "Adams", "Ann");
    openHub();
    press(onHub<QPushButton>("Schedbttn"));
    activate(diary());
    // Goes to 31-Jan-2010, so the key checked after reopening shows that the old page was not
    // kept.
    pressOnDiary("MonthNextButton");
    pressOnDiary("PushButton3");
    EXPECT_EQ(DiaryWindow::ifOpen(), nullptr);
    EXPECT_TRUE(ClientWindow::ifOpen()->isVisible());
    press(onHub<QPushButton>("Schedbttn"));
    EXPECT_EQ(key(), "1-Jan-2010");
    EXPECT_FALSE(diary()->TextChanged);
}

// Runs three cases on one hub and brings the diary to 8-Jan-2010 before each press, so the
// expected page tells whether the button moved it.
TEST_F(MovingTest, BothSchedulerButtonsBringAMinimisedDiaryBackWhereTheyMeanIt)
{
    struct Case {
        const char *button;
        const char *appointment;
        const char *then; // the page the diary shows after the press
    };
    const Case cases[] = {
        {"Schedbttn", "14-Feb-2010", "8-Jan-2010"}, // where it was
        {"GotodateBttn", "14-Feb-2010", "14-Feb-2010"},
        {"GotodateBttn", "", "8-Jan-2010"}, // no appointment: where it was
    };
    addStudent("500", "Adams", "Ann");
    openHub();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.appointment);
        // The update has no WHERE clause and changes each stored student, here only Adams. An
        // empty text stands for no appointment.
        file().exec(QStringLiteral("UPDATE ClientDB SET appnt = '%1'").arg(c.appointment));
        reopenHub();
        press(onHub<QPushButton>("Schedbttn"));
        ASSERT_NE(diary(), nullptr);
        activate(diary());
        // Going to today first makes the week step end on 8 January, whatever page the previous
        // case left.
        pressOnDiary("PushButton1");
        pressOnDiary("WeekNextButton");
        diary()->showMinimized();
        settle();
        // Without a diary that is really minimised, the checks after the press would pass without
        // proving anything.
        ASSERT_TRUE(diary()->isMinimized());

        activate(ClientWindow::ifOpen());
        press(onHub<QPushButton>(c.button));
        EXPECT_FALSE(diary()->isMinimized());
        EXPECT_TRUE(diary()->isVisible());
        EXPECT_EQ(key(), c.then);
    }
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

} // namespace
} // namespace velmora::test
