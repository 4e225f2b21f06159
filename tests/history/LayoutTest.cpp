// The two windows: their titles, sizes, controls at their places with their
// texts and colours, which fields take typing, the Tab order, and the lists'
// headings.
#include "HistoryFixture.h"

#include "Design.h"

#include <QHeaderView>

namespace velmora::test {
namespace {

// Holds the history window and the pick list to a written design. Each test lists its controls as
// Placed rows; expectPlaced compares the geometry itself and hands the rest of the design to
// expectDesigned in one call. Content size, Tab order and column headings are checked beside it.
// The pick list test ends by closing its window with Escape, so whatever needs the open list has
// to come before that.
class LayoutTest : public HistoryTest {};

// A control's place beside its design: text, typing and colour.
struct Placed {
    Designed design;
    // Pixels relative to the control's parent, as QWidget::geometry gives them. TopButton at x 13
    // with width 70 ends at 83, which leaves 20 before BottomButton at 103.
    int x, y, w, h;
};

void expectPlaced(const QWidget *window, std::span<const Placed> controls)
{
    std::vector<Designed> designs;
    for (const Placed &p : controls) {
        designs.push_back(p.design);
        QWidget *widget = control<QWidget>(window, p.design.name);
        // A null widget skips only the geometry check, so the loop still reaches the remaining
        // controls. Its design is already in the list for expectDesigned.
        if (widget) {
            EXPECT_EQ(widget->geometry(), QRect(p.x, p.y, p.w, p.h)) << p.design.name;
        }
    }
    expectDesigned(window, designs);
}

// The caller gives the number of columns because a model may hold more than its window shows: the
// pick list is asked for 3, and columns from 3 on are checked as hidden.
QStringList headings(const QTableView *list, int columns)
{
    QStringList texts;
    for (int column = 0; column < columns; ++column)
        texts << list->model()->headerData(column, Qt::Horizontal).toString();
    return texts;
}

TEST_F(LayoutTest, TheHistoryWindowsControlsStandAtTheirPlacesWithTheirDesign)
{
    // Every control writes in black.
    const Placed controls[] = {
        {{"appointListbox", nullptr, Editing::Unchecked, kBlack}, 77, 244, 110, 208},
        {{"Buttonclose", "Close", Editing::Unchecked, kBlack}, 226, 430, 48, 22},
        {{"fullNameFld", "", Editing::Editable, kBlack}, 20, 65, 224, 22},
        {{"SearchNamebttn", "Search ", Editing::Unchecked, kBlack}, 182, 100, 62, 22},
        {{"SearchNamefld", "", Editing::Editable, kBlack}, 20, 100, 144, 22},
        {{"StaticText1",
          "The Search box  is  for a partial name i.e. \"Rufus\" All Students who's name begin with \"Rufus\" will be "
          "listed.\n\nDouble clicking on the highlighted date will open the Scheduler at the required date.",
          Editing::Unchecked, kBlack},
         20, 134, 267, 90},
        {{"StaticText2", "Fetch Limit of 20 dates", Editing::Unchecked, kBlack}, 66, 34, 229, 21},
        {{"StaticText3", "Student Appointment History", Editing::Unchecked, kBlack}, 48, 8, 226, 20},
    };
    openHub();
    // The window is made directly, without a pick, so no name has been handed over and the list of
    // dates is expected to have 0 rows.
    AppointHistWin *page = AppointHistWin::instance();
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->windowTitle(), "Appointment History");
    EXPECT_EQ(page->content()->size(), QSize(307, 494));
    expectPlaced(page, controls);
    // The labels take no focus.
    expectTabOrder(page, {"appointListbox", "Buttonclose", "fullNameFld", "SearchNamebttn", "SearchNamefld"});
    EXPECT_EQ(headings(dateRows(), 2), (QStringList{"Date", "DateSeconds"}));
    EXPECT_EQ(rowCount(dateRows()), 0);
    EXPECT_EQ(control<QLabel>(page, "StaticText1")->toolTip(), "Select the student whose history you want to view");
}

TEST_F(LayoutTest, ThePickListsControlsStandAtTheirPlacesWithTheirDesign)
{
    const Placed controls[] = {
        {{"TopButton", "Top"}, 13, 279, 70, 20},
        {{"BottomButton", "Bottom"}, 103, 280, 70, 20},
        {{"PrevButton", "Prev"}, 189, 280, 70, 20},
        {{"NextButton", "Next"}, 271, 280, 70, 20},
        {{"CloseButton4", "Close"}, 353, 280, 70, 20},
        {{"SelectionTable"}, 13, 46, 401, 177},
        {{"StaticText1", "Student Appointment History", Editing::Unchecked, 0x4e095f}, 82, 13, 284, 21},
        {{"StudentHISTBttn", "Student Appointment History"}, 131, 235, 190, 22},
    };
    addStudent("500", "Smith", "Rufus");
    openHub();
    StudAppointWindow *list = pressRecentAppointments();
    EXPECT_EQ(list->content()->size(), QSize(431, 309));
    expectPlaced(list, controls);
    // This order is not the order on screen: StudentHISTBttn stands at y 235, above the row of
    // buttons near 280, yet comes last, right after the table.
    expectTabOrder(list, {"TopButton", "BottomButton", "PrevButton", "NextButton", "CloseButton4", "SelectionTable",
                          "StudentHISTBttn"});
    EXPECT_EQ(headings(pickRows(), 3), (QStringList{"Last Name", "First Name", "Client ID"}));
    // Only the three columns show.
    for (int column = 3; column < pickRows()->model()->columnCount(); ++column)
        EXPECT_TRUE(pickRows()->isColumnHidden(column)) << column;
    // Escape is "Close".
    activate(list);
    // The key goes to the window itself rather than to a button, so Escape has to work without
    // "Close" holding the focus.
    QTest::keyClick(list, Qt::Key_Escape);
    settle();
    EXPECT_EQ(pickList(), nullptr);
}

} // namespace
} // namespace velmora::test
