// The month calendar: its grid for every weekday a month can start on, its
// ends at January 1904 and December 2039, and every way of closing it moving
// the diary, to the day picked or to the first of the month shown.
#include "DiaryFixture.h"

#include <QComboBox>

namespace velmora::test {
namespace {

// Clicks the day button with that caption.
void clickDay(Calendar *calendar, const QString &caption)
{
    for (int i = 0; i < Calendar::kDayButtons; ++i) {
        QPushButton *day = control<QPushButton>(calendar, QStringLiteral("BevelButton1_%1").arg(i));
        // The button is found by its caption because a day's element moves with the month's first
        // weekday: 14 February 2010 is element 14, while 15 January 2010 is element 19.
        if (day->isVisible() && day->text() == caption) {
            QTest::mouseClick(day, Qt::LeftButton);
            return;
        }
    }
    ADD_FAILURE() << "no day " << caption.toStdString();
}

// One way of closing the calendar, after it was stepped to February 2010
// (or not), and the diary's page it leads to.
struct CloseWay {
    // Labels the case in failures and is also the text typed into the diary page, so the stored
    // row shows which round wrote it.
    const char *name;
    bool toFebruary;
    std::function<void(Calendar *)> close;
    const char *then;
};

// Drives the calendar either by calling GetDate directly or through the diary's button. GetDate
// returns only once the calendar is closed, so a direct call has its steps queued beforehand on a
// zero timer, and those steps must end by closing it.
class CalendarTest : public DiaryTest {
protected:
    // The captions of the day buttons shown, by element; "" for a hidden one.
    static QStringList grid(Calendar *calendar)
    {
        QStringList out;
        for (int i = 0; i < Calendar::kDayButtons; ++i) {
            QPushButton *day = control<QPushButton>(calendar, QStringLiteral("BevelButton1_%1").arg(i));
            // A hidden button counts as empty whatever caption it still holds; the null QString
            // compares equal to the "" in the expected lists.
            out << (day->isVisible() ? day->text() : QString());
        }
        return out;
    }
    static void click15(Calendar *calendar) { clickDay(calendar, "15"); }
    // Opens the calendar from the diary and closes it that way.
    static void closeCalendar(const CloseWay &way)
    {
        whileCalendarOpen(
            [&way](Calendar *calendar) {
                // One step reaches February only if the calendar opens in January 2010, so the
                // diary must stand in that month first.
                if (way.toFebruary)
                    calendar->PushButton1_Action();
                way.close(calendar);
            },
            [] { pressOnDiary("Clabutton"); });
    }
    static QString shownMonth(Calendar *calendar)
    {
        return control<QComboBox>(calendar, "PopupMonth")->currentText() + ' '
               + control<QComboBox>(calendar, "PopupYear")->currentText();
    }
};

// Months whose first day falls on each weekday, Sunday first, with their lengths.
struct MonthCase {
    int year, month;
    int firstColumn; // 0 Sunday .. 6 Saturday
    int length;
};

TEST_F(CalendarTest, DayOneStandsUnderItsWeekdayAndTheMonthEndsOnItsLastDay)
{
    const MonthCase cases[] = {
        {2015, 2, 0, 28}, // a Sunday, four full rows
        {2010, 2, 1, 28}, {2011, 3, 2, 31}, {2012, 2, 3, 29}, {2010, 4, 4, 30}, {2010, 1, 5, 31},
        {2011, 1, 6, 31}, // a Saturday: the last element holds the 31st
        {2000, 2, 2, 29}, {1904, 2, 1, 29}, {2039, 12, 4, 31},
    };
    openDatabase();
    for (const MonthCase &c : cases) {
        // Fetched anew each round, because a closed calendar is no longer the open one once
        // settle() has run.
        Calendar *calendar = Calendar::instance();
        QTimer::singleShot(0, [&] {
            QStringList expected;
            for (int i = 0; i < Calendar::kDayButtons; ++i) {
                // April 2010 has firstColumn 4: element 4 gives day 1 and element 33 day 30, while
                // element 34 would be 31, past the length, and is expected blank.
                const int day = i - c.firstColumn + 1;
                expected << (day >= 1 && day <= c.length ? QString::number(day) : QString());
            }
            EXPECT_EQ(grid(calendar), expected) << c.year << "-" << c.month;
            calendar->BevelButton21_Action();
        });
        // The 17th goes in and the 1st comes back: the date passed sets the month shown, not the
        // day that Close answers with.
        EXPECT_EQ(calendar->GetDate(QDate(c.year, c.month, 17)), QDate(c.year, c.month, 1));
        settle();
    }
}

TEST_F(CalendarTest, StepsStopAtJanuary1904AndDecember2039AndCrossYearEnds)
{
    openDatabase();
    Calendar *calendar = Calendar::instance();
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(shownMonth(calendar), "December 2010");
        calendar->PushButton1_Action();
        EXPECT_EQ(shownMonth(calendar), "January 2011");
        calendar->PushButton2_Action();
        calendar->PushButton2_Action();
        EXPECT_EQ(shownMonth(calendar), "November 2010");
        control<QComboBox>(calendar, "PopupYear")->setCurrentText("1904");
        control<QComboBox>(calendar, "PopupMonth")->setCurrentIndex(0);
        // Already at the first month offered, so this step must leave it alone instead of going to
        // December 1903.
        calendar->PushButton2_Action();
        EXPECT_EQ(shownMonth(calendar), "January 1904");
        EXPECT_EQ(grid(calendar).mid(0, 6), (QStringList{"", "", "", "", "", "1"})); // a Friday
        control<QComboBox>(calendar, "PopupYear")->setCurrentText("2039");
        control<QComboBox>(calendar, "PopupMonth")->setCurrentIndex(11);
        calendar->PushButton1_Action();
        EXPECT_EQ(shownMonth(calendar), "December 2039");
        control<QComboBox>(calendar, "PopupMonth")->setCurrentText("Jul");
        EXPECT_EQ(shownMonth(calendar), "Jul 2039");
        calendar->PushButton3_Action(); // the present month
        EXPECT_EQ(shownMonth(calendar), "January 2010");
        // Picking a day also closes the calendar, which lets the GetDate call below return.
        click15(calendar);
    });
    EXPECT_EQ(calendar->GetDate(QDate(2010, 12, 9)), QDate(2010, 1, 15));
    settle();
    EXPECT_EQ(Calendar::ifOpen(), nullptr);
}

// The last row takes no step: opened from 8 January, Close still moves the diary to the 1st.
const CloseWay kCloseWays[] = {
    {"a day picked", true, [](Calendar *calendar) { clickDay(calendar, "14"); }, "14-Feb-2010"},
    {"Close", true, [](Calendar *calendar) { kit::press(control<QPushButton>(calendar, "BevelButton21")); },
     "1-Feb-2010"},
    {"the close box", true, [](Calendar *calendar) { closeFromTheWindowSystem(calendar); }, "1-Feb-2010"},
    {"Close on the month it opened at", false,
     [](Calendar *calendar) { kit::press(control<QPushButton>(calendar, "BevelButton21")); }, "1-Jan-2010"},
};

TEST_F(CalendarTest, EveryWayOfClosingKeepsThePageShownAndMovesTheDiary)
{
    openDiary();
    for (const CloseWay &way : kCloseWays) {
        SCOPED_TRACE(way.name);
        // Emptied so that the page count below is of this round alone.
        file().exec("DELETE FROM DiaryDB;");
        // The round before left the diary on another date; this button brings it back to 1
        // January, and a week on is the 8th.
        pressOnDiary("PushButton1");
        pressOnDiary("WeekNextButton");
        ASSERT_EQ(key(), "8-Jan-2010");
        typeInto("SixAMField", way.name);
        closeCalendar(way);
        EXPECT_EQ(Calendar::ifOpen(), nullptr);
        EXPECT_EQ(key(), way.then);
        EXPECT_EQ(file().value("SELECT SixAM FROM DiaryDB WHERE Date = '8-Jan-2010'"), way.name);
        // A count of one also shows that the page moved to, with nothing typed in it, added no
        // row.
        EXPECT_EQ(pageCount(), 1);
        EXPECT_TRUE(dialogs.messages.isEmpty());
    }
}

TEST_F(CalendarTest, APageThatCannotBeKeptHoldsTheDiaryWhereItIsHoweverTheCalendarCloses)
{
    openDiary();
    pressOnDiary("WeekNextButton");
    typeInto("SixAMField", "Kept on screen");
    refuseNewPages();
    // The rounds share one page and do not set it up again: a refused move must leave the date,
    // the text and the changed mark as they were, and the next round relies on that.
    for (const CloseWay &way : kCloseWays) {
        SCOPED_TRACE(way.name);
        dialogs.messages.clear();
        closeCalendar(way);
        EXPECT_EQ(dialogs.messages, QStringList{kDiaryNotSaved});
        EXPECT_EQ(key(), "8-Jan-2010");
        EXPECT_EQ(box("SixAMField")->toPlainText(), "Kept on screen");
        EXPECT_TRUE(diary()->TextChanged);
    }
    EXPECT_EQ(pageCount(), 0);
}

TEST_F(CalendarTest, HelpShowsItsMessageAndTheCalendarStays)
{
    openDatabase();
    Calendar *calendar = Calendar::instance();
    QTimer::singleShot(0, [&] {
        press(control<QPushButton>(calendar, "BevelButton211"));
        EXPECT_TRUE(calendar->isVisible());
        // Help leaves the calendar open, so it is closed here to let GetDate return.
        calendar->close();
    });
    calendar->GetDate(QDate(2010, 1, 1));
    EXPECT_EQ(dialogs.messages,
              QStringList{" Drag this calendar to a suitable place on your screen and select the date required and "
                          "observe how the diary goes to the selected date. You can not proceed with use of the diary "
                          "till the Calendar has been closed"});
}

} // namespace
} // namespace velmora::test
