// Students at a glance: every student in one sortable grid, stepping through
// it, and picking a row to show that student on the Student Details page.
#include "HubFixture.h"

#include "students/SelectionWindow.h"

#include <QApplication>
#include <QHeaderView>
#include <QPointer>

namespace velmora::test {
namespace {

// Compared character for character with the notice's label, so the trailing space is part of the
// expected text.
const QString kSelectHeading =
    QStringLiteral("You must select an item before you can perform that operation. ");

// Drives the grid through real clicks on the hub and on the table. The helpers take no grid
// argument: they look the open grid up again on each call, so they need one open, and they follow
// the new grid when a test closes one and opens another.
class SelectionTest : public HubTest {
protected:
    // The grid is closed before the base class tears down, so a test that stopped early at an
    // assertion does not carry an open grid into that step.
    void TearDown() override
    {
        if (auto *grid = SelectionWindow::ifOpen())
            grid->close();
        settle();
        HubTest::TearDown();
    }

    // Three students whose order differs by last name, first name and number.
    void addThreeStudents()
    {
        // The three orders are 501, 502, 500 by last name, 500, 502, 501 by first name and 500,
        // 501, 502 by number, so a wrong sort column shows up. The extra fields reach the grid as
        // Appointment for Zolman, and as Balance, Lessons and Rate for Adams.
        addStudent("500", "Zolman", "Anna", "appnt='4-Jan-2010'");
        addStudent("501", "Adams", "Carl", "Clinxtr1='-40', Clinxtr2='-1.5', Clinxt3='30'");
        addStudent("502", "Miller", "Bea");
    }

    // Presses the hub's button and returns the grid it opened, active.
    SelectionWindow *openGrid()
    {
        press(onHub<QPushButton>("AtaGlancebttn"));
        SelectionWindow *grid = SelectionWindow::ifOpen();
        // An ASSERT cannot be used in a function that returns a value, so a missing grid is
        // recorded here and null is returned; a caller that goes on to use the pointer has to
        // check it.
        EXPECT_NE(grid, nullptr);
        if (grid)
            activate(grid);
        return grid;
    }

    static QTableView *table() { return control<QTableView>(SelectionWindow::ifOpen(), "SelectionTable"); }

    static QStringList column(int index)
    {
        QStringList cells;
        for (int row = 0; row < rowCount(table()); ++row)
            cells << cellText(table(), row, index);
        return cells;
    }

    static void clickRow(int row)
    {
        // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
        // table itself. The row counts in the order shown now, after any sorting.
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {},
                          table()->visualRect(table()->model()->index(row, 0)).center());
        settle();
    }

    // A user's double-click: press, release, the second press, release.
    static void doubleClickAt(QPoint at)
    {
        QWidget *viewport = table()->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
        // The second press can pick the row and close the grid, and the viewport goes with it; the
        // release is sent just while a grid is still open.
        if (SelectionWindow::ifOpen())
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
        settle();
    }

    static void clickHeading(int section)
    {
        QHeaderView *headings = table()->horizontalHeader();
        // Ten pixels in from the section's left edge keeps the press on the heading and off the
        // border between two headings, where it would start a column resize.
        QTest::mouseClick(headings->viewport(), Qt::LeftButton, {},
                          QPoint(headings->sectionViewportPosition(section) + 10, headings->height() / 2));
        settle();
    }
};

TEST_F(SelectionTest, ListsEveryStudentInLastNameOrderWithTheFirstRowSelected)
{
    addThreeStudents();
    openHub();
    // Two steps take the hub from Adams (501) past Miller (502) to Zolman (500), so the hub's
    // student and the grid's first row differ.
    press(onHub<QPushButton>("NextButton"));
    press(onHub<QPushButton>("NextButton"));
    ASSERT_EQ(shownId(), "500"); // the hub shows the last student
    SelectionWindow *grid = openGrid();
    ASSERT_NE(grid, nullptr);

    EXPECT_EQ(grid->windowTitle(), "Client Selection List");
    EXPECT_EQ(grid->content()->size(), QSize(571, 394));
    // Its 571 by 394 content centred on the 1024 by 768 screen, 10 below the middle.
    EXPECT_EQ(grid->y(), 197);
    // (1024 - 571) / 2 is 226.5, cut to 226; down the screen, (768 - 394) / 2 is 187, and 10 more
    // makes 197.
    EXPECT_EQ(grid->x(), 226);
    EXPECT_EQ(grid->windowModality(), Qt::ApplicationModal);
    QStringList headings;
    for (int i = 0; i < table()->model()->columnCount(); ++i)
        headings << table()->model()->headerData(i, Qt::Horizontal).toString();
    EXPECT_EQ(headings, (QStringList{"Last Name", "First Name", "Client ID", "Balance", "Lessons", "Rate",
                                     "Appointment"}));
    EXPECT_EQ(column(0), (QStringList{"Adams", "Miller", "Zolman"}));
    // The stored texts as they are: no money or date formatting, empty stays empty.
    const QStringList adams = {"Adams", "Carl", "501", "-40", "-1.5", "30", ""};
    const QStringList zolman = {"Zolman", "Anna", "500", "", "", "", "4-Jan-2010"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(cellText(table(), 0, i), adams[i]) << i;
        EXPECT_EQ(cellText(table(), 2, i), zolman[i]) << i;
    }
    // Row 0 is Adams although the hub is on Zolman: the grid opens on its first row, not on the
    // hub's student.
    EXPECT_EQ(grid->listIndex(), 0);
    // Only highlighted: the hub still shows its student, and stays open behind.
    EXPECT_EQ(shownId(), "500");
    EXPECT_TRUE(ClientWindow::ifOpen()->isVisible());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(SelectionTest, PickAfterASortShowsTheStudentOfThePickedRow)
{
    // Picked by the button and by a double-click on the row.
    const bool byDoubleClick[] = {false, true};
    // Each way of picking starts from closed windows and freshly added students, so the second
    // round does not inherit the first one's sort or hub position.
    for (const bool doubleClick : byDoubleClick) {
        closeAllWindows();
        file().exec("DELETE FROM ClientDB;");
        addThreeStudents();
        openHub();
        openGrid();
        clickHeading(1); // "First Name": Anna Zolman, Bea Miller, Carl Adams
        ASSERT_EQ(column(1), (QStringList{"Anna", "Bea", "Carl"}));
        // Row 0 is Zolman now, Adams in last-name order.
        if (doubleClick) {
            doubleClickAt(table()->visualRect(table()->model()->index(0, 0)).center());
        } else {
            clickRow(0);
            press(control<QPushButton>(SelectionWindow::ifOpen(), "PushButton1"));
        }
        settle();

        EXPECT_EQ(SelectionWindow::ifOpen(), nullptr) << doubleClick;
        ClientWindow *hub = ClientWindow::ifOpen();
        ASSERT_NE(hub, nullptr);
        EXPECT_TRUE(hub->isVisible());
        EXPECT_EQ(shownId(), "500") << doubleClick;
        EXPECT_EQ(onHub<QLineEdit>("LastNameField")->text(), "Zolman");
        // The pick was grid row 0 but the hub lands on its own row 2. Had the row number been
        // carried over instead of the student's number, the hub would show Adams.
        EXPECT_EQ(hub->listIndex(), 2); // Zolman's row in last-name order
        EXPECT_TRUE(dialogs.messages.isEmpty());
    }
}

TEST_F(SelectionTest, HeadingClicksSortUpThenDown)
{
    addThreeStudents();
    openHub();
    openGrid();
    clickHeading(2);
    EXPECT_EQ(column(2), (QStringList{"500", "501", "502"}));
    clickHeading(2);
    EXPECT_EQ(column(2), (QStringList{"502", "501", "500"}));
    // The last click left the grid sorted downwards by number; a different heading starts upwards
    // again.
    clickHeading(0);
    EXPECT_EQ(column(0), (QStringList{"Adams", "Miller", "Zolman"}));
}

TEST_F(SelectionTest, PickFindsTheStudentByNumberWhenTheHubsListIsInAnOlderOrder)
{
    addThreeStudents();
    openHub();
    ASSERT_EQ(shownId(), "501");
    // Adams becomes Young: stored at once, while the hub's list keeps its order.
    typeOver(onHub<QLineEdit>("LastNameField"), "Young");
    tabOut(onHub<QLineEdit>("LastNameField"));
    ASSERT_EQ(stored("LastName", "501"), "Young");
    openGrid();
    ASSERT_EQ(column(0), (QStringList{"Miller", "Young", "Zolman"}));
    // Row 1 is Young (501) here, but row 1 of the hub's list is still Miller (502), so a pick by
    // position would show the wrong student.
    clickRow(1);
    press(control<QPushButton>(SelectionWindow::ifOpen(), "PushButton1"));
    EXPECT_EQ(shownId(), "501");
    EXPECT_EQ(onHub<QLineEdit>("LastNameField")->text(), "Young");
    EXPECT_EQ(ClientWindow::ifOpen()->listIndex(), 0); // its row in the hub's older list
}

TEST_F(SelectionTest, PickWithoutASelectedRowShowsTheNotice)
{
    addThreeStudents();
    openHub();
    // Opened the way the invoice list opens it: no row selected.
    SelectionWindow *grid = SelectionWindow::instance();
    grid->showInFront();
    activate(grid);
    ASSERT_EQ(grid->listIndex(), -1);

    // An ASSERT inside this lambda leaves the lambda and not the test, so a failed first try still
    // lets the second one run.
    const auto tryPick = [&](bool doubleClick) {
        // Cleared before each try, so the 4 found afterwards was set by this pick and is not left
        // over from the one before.
        App().CallerWIndow = 0;
        if (doubleClick) // below the last row
            doubleClickAt(QPoint(20, table()->viewport()->height() - 5));
        else
            press(control<QPushButton>(grid, "PushButton1"));
        settle();
        SelectionErrorDialog *notice = SelectionErrorDialog::ifOpen();
        ASSERT_NE(notice, nullptr) << doubleClick;
        EXPECT_EQ(App().CallerWIndow, 4);
        EXPECT_EQ(control<QLabel>(notice, "StaticText8")->text(), kSelectHeading);
        press(control<QPushButton>(notice, "PushButton1"));
        // The page stays open with nothing changed.
        EXPECT_EQ(SelectionWindow::ifOpen(), grid);
        EXPECT_EQ(grid->listIndex(), -1);
        EXPECT_EQ(shownId(), "501");
    };
    tryPick(false);
    tryPick(true);

    // The refused picks leave the page usable: Next from no selection goes to the first row.
    press(control<QPushButton>(grid, "NextButton"));
    EXPECT_EQ(grid->listIndex(), 0);
}

TEST_F(SelectionTest, SteppingStopsAtTheEnds)
{
    // The values index the buttons array below, so both must keep the order Prev, Next, Top,
    // Bottom.
    enum Button { Prev, Next, Top, Bottom };
    const struct {
        const char *name;
        bool students;
        // Row selected before the press, with -1 for none; "to" is the row expected afterwards.
        // Prev from 2 gives 1, while Next from 2, the last of three rows, stays at 2.
        int from;
        Button button;
        int to;
        // Prev on an empty grid is the one case that beeps; the other presses that cannot move
        // stay silent.
        int beeps;
    } cases[] = {
        {"empty Prev", false, -1, Prev, -1, 1},
        {"empty Next", false, -1, Next, -1, 0},
        {"empty Top", false, -1, Top, -1, 0},
        {"empty Bottom", false, -1, Bottom, -1, 0},
        {"Prev from the first row", true, 0, Prev, 0, 0},
        {"Prev with none selected", true, -1, Prev, -1, 0},
        {"Prev", true, 2, Prev, 1, 0},
        {"Next from the last row", true, 2, Next, 2, 0},
        {"Next with none selected", true, -1, Next, 0, 0},
        {"Next", true, 0, Next, 1, 0},
        {"Top", true, 2, Top, 0, 0},
        {"Bottom", true, -1, Bottom, 2, 0},
    };
    for (const auto &c : cases) {
        closeAllWindows();
        file().exec("DELETE FROM ClientDB;");
        if (c.students)
            addThreeStudents();
        openHub();
        SelectionWindow *grid = openGrid();
        const QString hubShows = shownId();
        // Needed because opening a grid with students already selects row 0, which would hide the
        // cases that start from -1.
        grid->setListIndex(c.from);
        // Reset after the windows have opened, so the count covers the button press alone.
        dialogs.beeps = 0;
        QAbstractButton *buttons[] = {control<QPushButton>(grid, "PrevButton"), control<QPushButton>(grid, "NextButton"), control<QPushButton>(grid, "TopButton1"),
                                      control<QPushButton>(grid, "BottomButton1")};
        press(buttons[c.button]);
        EXPECT_EQ(grid->listIndex(), c.to) << c.name;
        EXPECT_EQ(dialogs.beeps, c.beeps) << c.name;
        EXPECT_EQ(shownId(), hubShows) << c.name; // stepping never reaches the hub
        EXPECT_EQ(SelectionErrorDialog::ifOpen(), nullptr) << c.name;
    }
}

TEST_F(SelectionTest, TabLeavesTheGridWithoutMovingItsSelection)
{
    addThreeStudents();
    openHub();
    SelectionWindow *grid = openGrid();
    table()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), table());
    // A table view by default uses Tab to move to the next cell, which could shift the selected
    // row; here it must hand the focus on to the pick button.
    QTest::keyClick(table(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), control<QPushButton>(grid, "PushButton1"));
    EXPECT_EQ(grid->listIndex(), 0);
}

TEST_F(SelectionTest, CloseAndEscapeLeaveTheHubsStudent)
{
    const bool byEscape[] = {false, true};
    for (const bool escape : byEscape) {
        closeAllWindows();
        file().exec("DELETE FROM ClientDB;");
        addThreeStudents();
        openHub();
        press(onHub<QPushButton>("NextButton"));
        SelectionWindow *grid = openGrid();
        // Highlights Zolman (500) while the hub is on Miller (502), so a close that wrongly acted
        // as a pick would change the number shown.
        clickRow(2);
        if (escape)
            QTest::keyClick(table(), Qt::Key_Escape);
        else
            press(control<QPushButton>(grid, "CloseButton4"));
        settle();
        EXPECT_EQ(SelectionWindow::ifOpen(), nullptr) << escape;
        EXPECT_EQ(shownId(), "502") << escape;
        EXPECT_EQ(ClientWindow::ifOpen()->listIndex(), 1) << escape;
        EXPECT_TRUE(dialogs.messages.isEmpty());
    }
}

TEST_F(SelectionTest, TheGridGivesUpItsRowsAsItCloses)
{
    addThreeStudents();
    openHub();
    SelectionWindow *grid = openGrid();
    ASSERT_NE(grid, nullptr);
    // The model is fetched while the grid is open, since table() cannot find it once the window
    // has closed. The 3 is the number of students added above.
    expectRowsGoneOnClose(grid, table()->model(), 3);
}

TEST_F(SelectionTest, WithNoStudentsTheHubButtonOpensAnEmptyGridWithoutAWord)
{
    openHub();
    // Nothing typed on the empty page: nothing to store, nothing to say.
    SelectionWindow *grid = openGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(rowCount(table()), 0);
    // The headings do not depend on the rows: all seven columns are there with no student, and the
    // selection is -1 instead of row 0.
    EXPECT_EQ(table()->model()->columnCount(), 7);
    EXPECT_EQ(grid->listIndex(), -1);
    EXPECT_EQ(count("ClientDB"), 0);
}

TEST_F(SelectionTest, HubButtonStoresANewStudentWhoThenStandsInTheGrid)
{
    addThreeStudents();
    openHub();
    press(onHub<QPushButton>("NewClientButton"));
    typeOver(onHub<QLineEdit>("LastNameField"), "Baker");
    // The last name still has the caret when the button is pressed, so the page has to be stored
    // before the grid reads its rows.
    openGrid();
    EXPECT_EQ(column(0), (QStringList{"Adams", "Baker", "Miller", "Zolman"}));
    // Baker stands at row 1, yet row 0 is selected: a newly stored student gets no special
    // selection.
    EXPECT_EQ(SelectionWindow::ifOpen()->listIndex(), 0);
    // 503 follows 502, the highest number among the three students added.
    EXPECT_EQ(stored("LastName", "503"), "Baker");
}

} // namespace
} // namespace velmora::test
