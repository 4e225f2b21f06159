// The month calendar as designed: the pop-ups' items, the buttons' captions,
// the weekday letters in their colours and the Tab order, read off the
// calendar the diary opens.
#include "DiaryFixture.h"

#include "Design.h"

#include <string>

namespace velmora::test {
namespace {

class CalendarDesignTest : public DiaryTest {};

constexpr int kWeekend = 0xff0002;
constexpr int kWeekday = 0x4750ff;

// Every year offered, in order.
std::string years()
{
    QStringList items;
    for (int year = 1904; year <= 2039; ++year)
        items << QString::number(year);
    return items.join(QLatin1Char('|')).toStdString();
}

TEST_F(CalendarDesignTest, TheCalendarShowsItsDesignedTextsColoursAndTabOrder)
{
    const std::string offered = years();
    const Designed calendarControls[] = {
        {"PopupMonth", "January|February|March|April|May|June|Jul|August|September|October|November|December"},
        {"PopupYear", offered.c_str()},
        {"PushButton1", ">"},
        {"PushButton2", "<"},
        {"PushButton3", "-"},
        coloured("StaticText1_0", "S", kWeekend),
        coloured("StaticText1_1", "M", kWeekday),
        coloured("StaticText1_2", "T", kWeekday),
        coloured("StaticText1_3", "W", kWeekday),
        coloured("StaticText1_4", "T", kWeekday),
        coloured("StaticText1_5", "F", kWeekday),
        coloured("StaticText1_6", "S", kWeekend),
        {"BevelButton21", "Close"},
        {"BevelButton211", "Help"},
    };
    openDiary();
    whileCalendarOpen(
        [&](Calendar *calendar) {
            EXPECT_EQ(calendar->windowTitle(), "Choose a Date");
            expectDesigned(calendar, calendarControls);
            // The day buttons and the letters take no focus.
            expectTabOrder(calendar, {"PopupMonth", "PopupYear", "PushButton1", "PushButton2", "PushButton3",
                                      "BevelButton21", "BevelButton211"});
            calendar->BevelButton21_Action();
        },
        [] { pressOnDiary("Clabutton"); });
}

} // namespace
} // namespace velmora::test
