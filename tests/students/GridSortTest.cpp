// Students at a glance sorted by its headings: each new order moves the
// rows round (no reversal of the order before), and the selection stays on
// the student it was on.
#include "HubFixture.h"

#include "students/SelectionWindow.h"

#include <QHeaderView>

namespace velmora::test {
namespace {

class GridSortTest : public HubTest {
protected:
    void TearDown() override
    {
        kit::closeIfOpen<SelectionWindow>();
        HubTest::TearDown();
    }

    static QTableView *grid() { return control<QTableView>(SelectionWindow::ifOpen(), "SelectionTable"); }
    static QStringList column(int index) { return kit::columnTexts(grid(), index); }
    static QString selectedId() { return cellText(grid(), kit::selectedRow(grid()), 2); }

    static void clickHeading(int section)
    {
        QHeaderView *headings = grid()->horizontalHeader();
        QTest::mouseClick(headings->viewport(), Qt::LeftButton, {},
                          QPoint(headings->sectionViewportPosition(section) + 10, headings->height() / 2));
        settle();
    }
};

TEST_F(GridSortTest, TheSelectionStaysOnItsStudentThroughSortsThatMoveEveryRow)
{
    addStudent("503", "Adams", "Dora");
    addStudent("501", "Brown", "Anna");
    addStudent("504", "Cole", "Bea");
    addStudent("502", "Dunn", "Carl");
    openHub();
    press(onHub<QPushButton>("AtaGlancebttn"));
    SelectionWindow *page = kit::opened<SelectionWindow>("student grid");
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(column(0), (QStringList{"Adams", "Brown", "Cole", "Dunn"}));
    page->setListIndex(0); // Dora Adams

    clickHeading(1); // by first name: each row moves one place up, Adams last
    EXPECT_EQ(column(1), (QStringList{"Anna", "Bea", "Carl", "Dora"}));
    EXPECT_EQ(page->listIndex(), 3);
    EXPECT_EQ(selectedId(), "503");

    clickHeading(2); // by number: Adams third
    EXPECT_EQ(column(2), (QStringList{"501", "502", "503", "504"}));
    EXPECT_EQ(page->listIndex(), 2);
    EXPECT_EQ(selectedId(), "503");

    page->setListIndex(1); // Carl Dunn
    clickHeading(0); // by last name again: Dunn last
    EXPECT_EQ(column(0), (QStringList{"Adams", "Brown", "Cole", "Dunn"}));
    EXPECT_EQ(page->listIndex(), 3);
    EXPECT_EQ(selectedId(), "502");
}

} // namespace
} // namespace velmora::test
