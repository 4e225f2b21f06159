// The diary's window: its controls at their places with their texts, the
// hidden date fields, the focus order and the help area's strict bounds.
#include "DiaryFixture.h"

#include "Design.h"

#include "help/HelpWindow.h"
#include "platform/Controls.h"

#include <QFrame>

namespace velmora::test {
namespace {

class LayoutTest : public DiaryTest {};

struct Placed {
    const char *name;
    int x, y, w, h;
    const char *text;
};

TEST_F(LayoutTest, ControlsStandAtTheirPlacesWithTheirTexts)
{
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
    EXPECT_FALSE(page->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(page->minimumSize(), page->maximumSize());
    for (const Placed &p : buttons) {
        QPushButton *button = onDiary<QPushButton>(p.name);
        EXPECT_EQ(button->geometry(), QRect(p.x, p.y, p.w, p.h)) << p.name;
        EXPECT_EQ(button->text(), p.text) << p.name;
        EXPECT_FALSE(button->isDefault()) << p.name;
    }
    for (const Placed &p : labels) {
        QLabel *label = onDiary<QLabel>(p.name);
        EXPECT_EQ(label->geometry(), QRect(p.x, p.y, p.w, p.h)) << p.name;
        EXPECT_EQ(label->text(), p.text) << p.name;
    }
    EXPECT_EQ(onDiary<QLabel>("DiaryHeader")->text(), "Diary and \nScheduler");
    EXPECT_EQ(onDiary<QLabel>("StaticText17")->buddy(), box("SixAMField"));
    EXPECT_EQ(box("ninePMField")->geometry(), QRect(419, 506, 136, 58));
    EXPECT_EQ(box("MemosField")->geometry(), QRect(244, 346, 156, 116));
    EXPECT_EQ(box("TwelveAMField")->geometry(), QRect(97, 439, 136, 58));
    // Every label stands inside the window.
    for (QLabel *label : page->content()->findChildren<QLabel *>())
        EXPECT_TRUE(QRect(0, 0, 653, 650).contains(label->geometry()) || label->parentWidget() != page->content())
            << label->objectName().toStdString();
    // The booking buttons leave the focus in the box.
    EXPECT_EQ(onDiary<QPushButton>("gotolastnameBtt")->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(onDiary<QPushButton>("PushButton2")->focusPolicy() & Qt::ClickFocus);
}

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
        EXPECT_GT(field->fontMetrics().horizontalAdvance(shown), field->width()) << name << " holds it whole";
        EXPECT_EQ(firstShownPosition(field), 0) << name;
    }
}

TEST_F(LayoutTest, TheDateFieldsStayHiddenAndTheLabelShowsTheLongDate)
{
    openDiary();
    for (const char *hidden : {"EnterDateField", "EditField1", "Fieldshortdate"})
        EXPECT_FALSE(onDiary<QLineEdit>(hidden)->isVisible()) << hidden;
    EXPECT_EQ(key(), "1-Jan-2010");
    EXPECT_EQ(onDiary<QLabel>("CurrentDateLabel")->text(), QLocale().toString(QDate(2010, 1, 1), QLocale::LongFormat));
}

TEST_F(LayoutTest, TheNinePmBoxComesAfterTheCalendarButtonInTheFocusOrder)
{
    DiaryWindow *page = openDiary();
    const auto tabFrom = [page](QWidget *from) {
        from->setFocus(Qt::TabFocusReason);
        QTest::keyClick(from, Qt::Key_Tab);
        return page->focusWidget();
    };
    EXPECT_EQ(tabFrom(box("SixAMField")), box("SevenAMField"));
    EXPECT_EQ(tabFrom(box("EightPMField")), onDiary<QPushButton>("DayPrevButton"));
    EXPECT_EQ(tabFrom(onDiary<QPushButton>("Clabutton")), box("ninePMField"));
    EXPECT_EQ(tabFrom(box("ninePMField")), onDiary<QLineEdit>("LastclntField"));
}

TEST_F(LayoutTest, TheHelpAreaOpensTheSchedulerHelpOnlyStrictlyInsideIt)
{
    struct Press {
        int x, y;
        bool opens;
    };
    const Press presses[] = {{605, 15, false}, {606, 1, true}, {606, 0, false}, {653, 29, true},
                             {654, 15, false}, {630, 30, false}, {620, 12, true}};
    DiaryWindow *page = openDiary();
    EXPECT_EQ(fillColour(onDiary<QFrame>("HelpRectangle")), QColor(0xCF, 0x05, 0x02));
    for (const Press &p : presses) {
        App().CallerWIndow = 0;
        const QPoint at(p.x, p.y);
        QWidget *target = page->content()->childAt(at);
        if (!target)
            target = page->content();
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(page->content(), at));
        settle();
        HelpWindow *help = HelpWindow::ifOpen();
        EXPECT_EQ(help != nullptr, p.opens) << p.x << "," << p.y;
        EXPECT_EQ(App().CallerWIndow, p.opens ? CallerScheduler : 0) << p.x << "," << p.y;
        if (help) {
            EXPECT_EQ(help->headingColour(), QColor(0xCF, 0x05, 0x02));
            help->close();
            settle();
        }
    }
}

} // namespace
} // namespace velmora::test
