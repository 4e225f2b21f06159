// The diary's window: its controls at their places with their texts and
// colours, the hidden date fields, the focus order and the help area's
// strict bounds.
#include "DiaryFixture.h"

#include "Design.h"

#include "help/HelpWindow.h"
#include "platform/Controls.h"

#include <QFrame>

namespace velmora::test {
namespace {

// Opens the diary on its own, or from the hub for the last viewed student, and compares its live
// controls with expected values. Geometry and texts are matched exactly, while colours and editing
// states go through expectDesigned and the focus chain through expectTabOrder. The last test
// clicks points on and around the help area's edges and watches both the help window and
// App().CallerWIndow, which it sets back to 0 before each click. Controls are looked up by object
// name, so renaming one in the window breaks its row here.
class LayoutTest : public DiaryTest {};

// One control's object name, its rectangle and its text. The rectangle is compared with
// geometry(), so x and y count from the control's parent, not from the screen.
struct Placed {
    const char *name;
    int x, y, w, h;
    const char *text;
};

// Walks two tables and compares each row exactly, so a shift of one pixel fails; the name streamed
// into each check tells which row it was. Window flags, focus policies and a few boxes are checked
// apart from the tables.
TEST_F(LayoutTest, ControlsStandAtTheirPlacesWithTheirTexts)
{
    // Near twins differ on purpose: WeekPrevButton is 50 by 19 and WeekNextButton 52 by 20, so a
    // row cannot be copied from its neighbour.
    const Placed buttons[] = {
        {"Clabutton", 275, 88, 107, 20, "Calender"},
        {"PushButton1", 276, 137, 100, 22, "Today's Date"},
        {"DayPrevButton", 245, 228, 50, 19, "<"},
        {"DayNextButton", 346, 228, 52, 19, ">"},
        {"WeekPrevButton", 245, 252, 50, 19, "<"},
        {"WeekNextButton", 346, 252, 52, 20, ">"},
        {"MonthPrevButton", 246, 280, 50, 19, "<"},
        {"MonthNextButton", 347, 280, 52, 20, ">"},
        {"PrintPageButton", 268, 491, 107, 20, "Print Page"},
        {"gotolastnameBtt", 16, 599, 161, 29, "Go to highlighted last name"},
        {"PushButton2", 189, 599, 329, 29, "Schedule the above student to the selected Date and Time"},
        {"PushButton3", 528, 600, 95, 26, "Save and close"},
    };
    // A mark or caption whose text this platform's fonts draw larger than the
    // design's control grows to hold it, about the same centre.
    const Placed labels[] = {
        {"StaticText9", 565, 33, 48, 15, "2.00pm"},   {"StaticText7", 44, 435, 49, 27, "12:00pm"},
        {"StaticText60", 565, 47, 43, 14, "2:15pm"},  {"StaticText59", 566, 531, 48, 16, "9:30pm"},
        {"StaticText76", 568, 547, 43, 14, "9:45pm"}, {"StaticText17", 44, 33, 48, 15, "6:00am"},
        {"StaticText18", 300, 230, 32, 15, "Day"},    {"StaticText21", 297, 329, 51, 16, "Memos:"},
        {"StaticText55", 45, 454, 45, 14, "12:15pm"}, {"StaticText56", 45, 481, 45, 14, "12:45pm"},
        {"StaticText1", 275, 573, 101, 16, "Last viewed student"},
    };
    DiaryWindow *page = openDiary();
    EXPECT_EQ(page->windowTitle(), "Scheduler");
    EXPECT_EQ(page->content()->size(), QSize(653, 650));
    // A minimise box alone: no close box, no zoom, no resizing.
    EXPECT_TRUE(page->windowFlags() & Qt::WindowMinimizeButtonHint);
    // The two hints are joined before the mask, so either one being set fails the check.
    EXPECT_FALSE(page->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint));
    // Qt keeps a window from being resized when its minimum and maximum sizes are equal.
    EXPECT_EQ(page->minimumSize(), page->maximumSize());
    for (const Placed &p : buttons) {
        QPushButton *button = onDiary<QPushButton>(p.name);
        EXPECT_EQ(button->geometry(), QRect(p.x, p.y, p.w, p.h)) << p.name;
        EXPECT_EQ(button->text(), p.text) << p.name;
        // In a Qt dialog the default button answers Enter pressed elsewhere, so none of the twelve
        // may be one.
        EXPECT_FALSE(button->isDefault()) << p.name;
    }
    for (const Placed &p : labels) {
        QLabel *label = onDiary<QLabel>(p.name);
        EXPECT_EQ(label->geometry(), QRect(p.x, p.y, p.w, p.h)) << p.name;
        EXPECT_EQ(label->text(), p.text) << p.name;
    }
    // The space before the line break belongs to the text and has to match as well.
    EXPECT_EQ(onDiary<QLabel>("DiaryHeader")->text(), "Diary and \nScheduler");
    // A label's buddy is the widget it stands for, which ties the 6:00am mark to the box beside
    // it.
    EXPECT_EQ(onDiary<QLabel>("StaticText17")->buddy(), box("SixAMField"));
    // The hour boxes checked here are both 136 by 58. This one ends at x 419 + 136 = 555, which
    // leaves a gap before the 9:30pm mark at 566.
    EXPECT_EQ(box("ninePMField")->geometry(), QRect(419, 506, 136, 58));
    EXPECT_EQ(box("MemosField")->geometry(), QRect(244, 346, 156, 116));
    EXPECT_EQ(box("TwelveAMField")->geometry(), QRect(97, 439, 136, 58));
    // Every label stands inside the window.
    for (QLabel *label : page->content()->findChildren<QLabel *>())
        EXPECT_TRUE(QRect(0, 0, 653, 650).contains(label->geometry()) || label->parentWidget() != page->content())
            << label->objectName().toStdString();
    // The booking buttons leave the focus in the box.
    EXPECT_EQ(onDiary<QPushButton>("gotolastnameBtt")->focusPolicy(), Qt::NoFocus);
    // Only the click bit is tested, because this button must still be reachable with Tab, as the
    // focus order test expects. The button above takes no focus of either kind.
    EXPECT_FALSE(onDiary<QPushButton>("PushButton2")->focusPolicy() & Qt::ClickFocus);
}

// Goes through the hub's Schedbttn, because the two name fields are filled from the student the
// hub shows.
TEST_F(LayoutTest, ALongLastViewedNameShowsFromItsStart)
{
    const QString first = QStringLiteral("Maximiliana-Konstantina Evangeline");
    const QString last = QStringLiteral("Wolfeschlegelsteinhausenbergerdorff-Featherstonehaugh");
    addStudent("500", last, first);
    openHub();
    press(onHub<QPushButton>("Schedbttn"));
    activate(diary());
    for (const auto &[name, shown] : {std::pair{"Lastclnt1stNm", first}, std::pair{"LastclntField", last}}) {
        QLineEdit *field = onDiary<QLineEdit>(name);
        EXPECT_EQ(field->text(), shown) << name;
        // Guards the next check: a name that fitted its field would start at position 0 anyway and
        // prove nothing.
        EXPECT_GT(field->fontMetrics().horizontalAdvance(shown), field->width()) << name << " holds it whole";
        // QLineEdit puts the cursor at the end after setText and scrolls to it, so a long name
        // would show its tail unless the cursor is brought back to the start.
        EXPECT_EQ(firstShownPosition(field), 0) << name;
    }
}

// Reads the hidden Fieldshortdate through key(), since a hidden field still holds its text, and
// compares the visible label with the same day written out in full.
TEST_F(LayoutTest, TheDateFieldsStayHiddenAndTheLabelShowsTheLongDate)
{
    openDiary();
    for (const char *hidden : {"EnterDateField", "EditField1", "Fieldshortdate"})
        EXPECT_FALSE(onDiary<QLineEdit>(hidden)->isVisible()) << hidden;
    EXPECT_EQ(key(), "1-Jan-2010");
    // The expected text is built with QLocale, because the long form differs from one machine's
    // language to another, while the key above is fixed English text.
    EXPECT_EQ(onDiary<QLabel>("CurrentDateLabel")->text(), QLocale().toString(QDate(2010, 1, 1), QLocale::LongFormat));
}

// Colours are written 0xRRGGBB: this one is red 0, green 128, blue 255.
constexpr int kBlue = 0x0080ff;
constexpr int kGrey = 0x808080;
// Just two quarter marks have this colour, 1:15pm and 5:45pm; the other quarter marks are grey.
constexpr int kOlive = 0x808040;
constexpr int kRed = 0xff0000;

// Makes the row for a plain text, whose editing state is not checked and whose background stays at
// the default of Designed. Rows that need a background or an editing state are written out in full
// in the table.
constexpr Designed mark(const char *name, const char *text, int colour)
{
    return {name, text, Editing::Unchecked, colour};
}

// The four marks beside each box, a box a line: the hour, a quarter past,
// the half hour and a quarter to.
const Designed kMarksAndTexts[] = {
    mark("StaticText17", "6:00am", kBlue),  mark("StaticText37", "6:15am", kGrey),
    mark("StaticText23", "6:30am", kBlue),  mark("StaticText38", "6:45am", kGrey),
    mark("StaticText2", "7:00am", kBlue),   mark("StaticText45", "7:15am", kGrey),
    mark("StaticText24", "7:30am", kBlue),  mark("StaticText46", "7:45am", kGrey),
    mark("StaticText3", "8:00am", kBlue),   mark("StaticText47", "8:15am", kGrey),
    mark("StaticText25", "8:30am", kBlue),  mark("StaticText48", "8:45am", kGrey),
    mark("StaticText4", "9:00am", kBlue),   mark("StaticText49", "9:15am", kGrey),
    mark("StaticText26", "9:30am", kBlue),  mark("StaticText50", "9:45am", kGrey),
    mark("StaticText5", "10:00am", kBlue),  mark("StaticText51", "10:15am", kGrey),
    mark("StaticText27", "10:30am", kBlue), mark("StaticText52", "10:45am", kGrey),
    mark("StaticText6", "11:00am", kBlue),  mark("StaticText53", "11:15am", kGrey),
    mark("StaticText28", "11:30am", kBlue), mark("StaticText54", "11:45am", kGrey),
    mark("StaticText7", "12:00pm", kBlue),  mark("StaticText55", "12:15pm", kGrey),
    mark("StaticText29", "12:30pm", kBlue), mark("StaticText56", "12:45pm", kGrey),
    mark("StaticText39", "1:00pm", kBlue),  mark("StaticText57", "1:15pm", kOlive),
    mark("StaticText40", "1:30pm", kBlue),  mark("StaticText58", "1:45pm", kGrey),
    mark("StaticText9", "2.00pm", kBlue),   mark("StaticText60", "2:15pm", kGrey),
    mark("StaticText31", "2:30pm", kBlue),  mark("StaticText62", "2:45pm", kGrey),
    mark("StaticText10", "3:00pm", kBlue),  mark("StaticText63", "3:15pm", kGrey),
    mark("StaticText32", "3:30pm", kBlue),  mark("StaticText64", "3:45pm", kGrey),
    mark("StaticText11", "4:00pm", kBlue),  mark("StaticText65", "4:15pm", kGrey),
    mark("StaticText33", "4:30pm", kBlue),  mark("StaticText66", "4:45pm", kGrey),
    mark("StaticText12", "5:00pm", kBlue),  mark("StaticText67", "5:15pm", kGrey),
    mark("StaticText34", "5:30pm", kBlue),  mark("StaticText68", "5:45pm", kOlive),
    mark("StaticText13", "6:00pm", kBlue),  mark("StaticText69", "6:15pm", kGrey),
    mark("StaticText35", "6:30pm", kBlue),  mark("StaticText70", "6:45pm", kGrey),
    mark("StaticText14", "7:00pm", kBlue),  mark("StaticText71", "7:15pm", kGrey),
    mark("StaticText36", "7:30pm", kBlue),  mark("StaticText72", "7:45pm", kGrey),
    mark("StaticText43", "8:00pm", kBlue),  mark("StaticText73", "8:15pm", kGrey),
    mark("StaticText44", "8:30pm", kBlue),  mark("StaticText74", "8:45pm", kGrey),
    mark("StaticText42", "9:00pm", kBlue),  mark("StaticText75", "9:15pm", kGrey),
    mark("StaticText59", "9:30pm", kBlue),  mark("StaticText76", "9:45pm", kGrey),
    // The middle column, the last viewed student and the help area.
    mark("DiaryHeader", "Diary and \nScheduler", kBlack),
    mark("StaticText18", "Day", kBlack),
    mark("StaticText19", "Week", kBlack),
    mark("StaticText20", "Month", kBlack),
    mark("StaticText21", "Memos:", kBlack),
    {"CurrentDateLabel", nullptr, Editing::Unchecked, kBlack},
    {"Lastclnt1stNm", "", Editing::Editable, kRed, kWhite},
    {"LastclntField", "", Editing::ReadOnly, kRed, kWhite},
    mark("StaticText1", "Last viewed student", kRed),
    {"HelpRectangle", nullptr, Editing::Unchecked, kAnyColour, 0xcf0502},
    mark("StaticText22", "Help !", kWhite),
};

// Makes two passes with expectDesigned on one open diary: first the fixed table, then rows built
// from kBoxNames, so a box added to that list is checked here too.
TEST_F(LayoutTest, TheMarksAndTextsShowInTheirDesignedColours)
{
    DiaryWindow *page = openDiary();
    expectDesigned(page, kMarksAndTexts);
    // Every box, the memo's too, takes typing, black on white, empty until a page is stored.
    std::vector<QByteArray> names;
    // Designed holds bare character pointers, so the converted names must live in this vector
    // until the last check has run. Calling toLatin1() inside the second loop would leave each row
    // pointing into a temporary already destroyed.
    for (const QString &name : kBoxNames)
        names.push_back(name.toLatin1());
    std::vector<Designed> boxes;
    for (const QByteArray &name : names)
        boxes.push_back({name.constData(), "", Editing::Editable, kBlack, kWhite});
    expectDesigned(page, boxes);
}

// The expected order does not follow the places on screen. The month buttons come next before
// previous, and four stops lie between WeekPrevButton and WeekNextButton. The read-only
// LastclntField is a stop too.
TEST_F(LayoutTest, TabGoesThroughTheBoxesAndButtonsInTheDesignedOrder)
{
    // The 9 PM box comes after the Calendar button, not after the 8 PM box;
    // the hidden date fields and "Go to highlighted last name" take no focus.
    expectTabOrder(openDiary(), {"SixAMField",    "SevenAMField",  "EightAMField",    "NineAMField",
                                 "TenAMField",    "ElevenAMField", "TwelveAMField",   "OnePMField",
                                 "TwoPMField",    "ThreePMField",  "FourPMField",     "FivePMField",
                                 "SixPMField",    "SevenPMField",  "EightPMField",    "DayPrevButton",
                                 "DayNextButton", "WeekPrevButton", "MonthNextButton", "MonthPrevButton",
                                 "MemosField",    "PrintPageButton", "WeekNextButton", "Clabutton",
                                 "ninePMField",   "LastclntField", "Lastclnt1stNm",   "PushButton1",
                                 "PushButton2",   "PushButton3"});
}

// The area is bounded by x 605 and 654 and by y 0 and 30, and a point on one of these lines does
// not count as inside. Each press is sent to whatever control lies under the point, as a real
// click would be.
TEST_F(LayoutTest, TheHelpAreaOpensTheSchedulerHelpOnlyStrictlyInsideIt)
{
    struct Press {
        int x, y;
        bool opens;
    };
    // Each edge has a press on it and one just inside: x 605 and 606 at the left, 654 and 653 at
    // the right, y 0 and 1 at the top, 30 and 29 at the bottom. The last press lies well inside.
    const Press presses[] = {{605, 15, false}, {606, 1, true}, {606, 0, false}, {653, 29, true},
                             {654, 15, false}, {630, 30, false}, {620, 12, true}};
    DiaryWindow *page = openDiary();
    EXPECT_EQ(fillColour(onDiary<QFrame>("HelpRectangle")), QColor(0xCF, 0x05, 0x02));
    for (const Press &p : presses) {
        // A press that opens the help leaves CallerScheduler behind, so without this reset the
        // following press at y 0 would fail its check for 0.
        App().CallerWIndow = 0;
        const QPoint at(p.x, p.y);
        QWidget *target = page->content()->childAt(at);
        // The content is 653 wide, so its columns run from 0 to 652. At x 653 and 654 childAt
        // finds nothing, and the click goes to the content itself.
        if (!target)
            target = page->content();
        // The point is turned into the target's own coordinates, since mouseClick counts from the
        // widget it is given.
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(page->content(), at));
        settle();
        HelpWindow *help = HelpWindow::ifOpen();
        EXPECT_EQ(help != nullptr, p.opens) << p.x << "," << p.y;
        // The caller may change only when the help opens, so a press outside must leave the 0 set
        // above.
        EXPECT_EQ(App().CallerWIndow, p.opens ? CallerScheduler : 0) << p.x << "," << p.y;
        if (help) {
            EXPECT_EQ(help->headingColour(), QColor(0xCF, 0x05, 0x02));
            // Closed before the next press, or ifOpen() would find this window and a press outside
            // would seem to have opened it.
            help->close();
            settle();
        }
    }
}

} // namespace
} // namespace velmora::test
