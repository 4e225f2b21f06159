// The two windows: their titles, sizes, controls at their places with their
// texts, and the lists' headings.
#include "HistoryFixture.h"

#include <QHeaderView>

namespace velmora::test {
namespace {

class LayoutTest : public HistoryTest {};

struct Placed {
    const char *name;
    int x, y, w, h;
    const char *text; // nullptr: a control without text
};

void expectPlaced(const QWidget *window, const Placed &p)
{
    QWidget *widget = control<QWidget>(window, p.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), QRect(p.x, p.y, p.w, p.h)) << p.name;
    if (!p.text)
        return;
    if (auto *button = qobject_cast<QPushButton *>(widget)) {
        EXPECT_EQ(button->text(), p.text) << p.name;
    } else if (auto *label = qobject_cast<QLabel *>(widget)) {
        EXPECT_EQ(label->text(), p.text) << p.name;
    } else if (auto *line = qobject_cast<QLineEdit *>(widget)) {
        EXPECT_EQ(line->text(), p.text) << p.name;
    }
}

QStringList headings(const QTableView *list, int columns)
{
    QStringList texts;
    for (int column = 0; column < columns; ++column)
        texts << list->model()->headerData(column, Qt::Horizontal).toString();
    return texts;
}

TEST_F(LayoutTest, TheHistoryWindowsControlsStandAtTheirPlacesWithTheirTexts)
{
    const Placed controls[] = {
        {"appointListbox", 77, 244, 110, 208, nullptr},
        {"Buttonclose", 226, 430, 48, 22, "Close"},
        {"fullNameFld", 20, 65, 224, 22, ""},
        {"SearchNamebttn", 182, 100, 62, 22, "Search "},
        {"SearchNamefld", 20, 100, 144, 22, ""},
        {"StaticText1", 20, 134, 267, 90,
         "The Search box  is  for a partial name i.e. \"Rufus\" All Students who's name begin with \"Rufus\" will be "
         "listed.\n\nDouble clicking on the highlighted date will open the Scheduler at the required date."},
        {"StaticText2", 66, 34, 229, 21, "Fetch Limit of 20 dates"},
        {"StaticText3", 48, 8, 226, 20, "Student Appointment History"},
    };
    openHub();
    AppointHistWin *page = AppointHistWin::instance();
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->windowTitle(), "Appointment History");
    EXPECT_EQ(page->content()->size(), QSize(307, 494));
    for (const Placed &p : controls)
        expectPlaced(page, p);
    EXPECT_EQ(headings(dateRows(), 2), (QStringList{"Date", "DateSeconds"}));
    EXPECT_EQ(rowCount(dateRows()), 0);
    EXPECT_EQ(control<QLabel>(page, "StaticText1")->toolTip(), "Select the student whose history you want to view");
}

TEST_F(LayoutTest, ThePickListsControlsStandAtTheirPlacesWithTheirTexts)
{
    const Placed controls[] = {
        {"TopButton", 13, 279, 70, 20, "Top"},
        {"BottomButton", 103, 280, 70, 20, "Bottom"},
        {"PrevButton", 189, 280, 70, 20, "Prev"},
        {"NextButton", 271, 280, 70, 20, "Next"},
        {"CloseButton4", 353, 280, 70, 20, "Close"},
        {"SelectionTable", 13, 46, 401, 177, nullptr},
        {"StaticText1", 82, 13, 284, 21, "Student Appointment History"},
        {"StudentHISTBttn", 131, 235, 190, 22, "Student Appointment History"},
    };
    addStudent("500", "Smith", "Rufus");
    openHub();
    StudAppointWindow *list = pressRecentAppointments();
    EXPECT_EQ(list->content()->size(), QSize(431, 309));
    for (const Placed &p : controls)
        expectPlaced(list, p);
    EXPECT_EQ(headings(pickRows(), 3), (QStringList{"Last Name", "First Name", "Client ID"}));
    // Only the three columns show.
    for (int column = 3; column < pickRows()->model()->columnCount(); ++column)
        EXPECT_TRUE(pickRows()->isColumnHidden(column)) << column;
    // Escape is "Close".
    activate(list);
    QTest::keyClick(list, Qt::Key_Escape);
    settle();
    EXPECT_EQ(pickList(), nullptr);
}

} // namespace
} // namespace velmora::test
