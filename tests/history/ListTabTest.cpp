// Tab in the pick list and in the history's list of dates goes on to the
// page's next control and leaves the selected row where it was.
#include "HistoryFixture.h"

#include <QApplication>

namespace velmora::test {
namespace {

class ListTabTest : public HistoryTest {};

// Tab in the list, from its second row: the focus is on the control after
// it in the page's tab order, and the second row is still selected.
void expectTabLeaves(QWidget *page, QTableView *list, const char *next)
{
    ASSERT_NE(page, nullptr);
    kit::activate(page);
    list->selectRow(1);
    const QString selected = cellText(list, 1, 0);
    list->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), list);
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(page, next));
    EXPECT_EQ(kit::selectedRow(list), 1);
    EXPECT_EQ(cellText(list, kit::selectedRow(list), 0), selected);
}

TEST_F(ListTabTest, TabLeavesThePickListAndTheHistoryWithoutMovingTheirSelection)
{
    addStudent("500", "Smith", "Rufus");
    addStudent("501", "Young", "Cy");
    addPages({"1-Mar-2010", "2-Mar-2010", "3-Mar-2010"}, "TenAM", "Rufus Smith");
    openHub();
    pressRecentAppointments();
    {
        SCOPED_TRACE("the pick list");
        expectTabLeaves(pickList(), pickRows(), "StudentHISTBttn");
    }
    pickList()->setListIndex(0);
    press(control<QPushButton>(pickList(), "StudentHISTBttn"));
    ASSERT_NE(history(), nullptr);
    ASSERT_EQ(rowCount(dateRows()), 3);
    SCOPED_TRACE("the history");
    expectTabLeaves(history(), dateRows(), "Buttonclose");
}

} // namespace
} // namespace velmora::test
