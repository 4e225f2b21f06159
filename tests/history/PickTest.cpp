// The pick list: it opens from "Recent Appointments" on the hub's student,
// found by number; its steps; a pick shows the student on the hub and hands
// the name to the history; a refused pick changes nothing.
#include "HistoryFixture.h"

namespace velmora::test {
namespace {

class PickTest : public HistoryTest {
protected:
    void addThree()
    {
        addStudent("500", "Smith", "Anna");
        addStudent("501", "Smith", "Bob");
        addStudent("502", "Young", "Cy");
    }
    // The number in the pick list's highlighted row, or "" for none.
    static QString highlightedId()
    {
        const int row = selectedRow(pickRows());
        return row < 0 ? QString() : cellText(pickRows(), row, 2);
    }
};

TEST_F(PickTest, TheListOpensOnTheHubsStudentWithEveryStudentInStudentOrder)
{
    addThree();
    openHub();
    for (const char *id : {"501", "502", "500"}) {
        ASSERT_TRUE(ClientWindow::ifOpen()->showStudent(id));
        StudAppointWindow *list = pressRecentAppointments();
        EXPECT_EQ(list->windowTitle(), " Selection List");
        EXPECT_EQ(highlightedId(), id);
        const auto students = file().rows("SELECT LastName, FirstName, ClientID FROM ClientDB ORDER BY LastName");
        ASSERT_EQ(rowCount(pickRows()), int(students.size()));
        for (int row = 0; row < int(students.size()); ++row)
            for (int column = 0; column < 3; ++column)
                EXPECT_EQ(cellText(pickRows(), row, column), students[size_t(row)][column]) << row;
        press(control<QPushButton>(list, "CloseButton4"));
        EXPECT_EQ(pickList(), nullptr);
        EXPECT_EQ(history(), nullptr);
    }
}

TEST_F(PickTest, AStudentStoredAMomentAgoIsHighlighted)
{
    addThree();
    openHub();
    press(onHub<QPushButton>("NewClientButton"));
    const QString id = shownId();
    typeOver(onHub<QLineEdit>("LastNameField"), "Adams");
    pressRecentAppointments();
    ASSERT_EQ(stored("LastName", id), "Adams");
    EXPECT_EQ(highlightedId(), id);
}

TEST_F(PickTest, ANewStudentWithoutALastNameIsRefusedOnceAndTheListOpensWithNoRowSelected)
{
    addThree();
    openHub();
    press(onHub<QPushButton>("NewClientButton"));
    const QString id = shownId();
    typeOver(onHub<QLineEdit>("FirstNameField"), "Dee");
    pressRecentAppointments();
    EXPECT_EQ(dialogs.messages, QStringList{kNoLastName});
    EXPECT_EQ(count("ClientDB", QStringLiteral("ClientID = '%1'").arg(id)), 0);
    EXPECT_EQ(rowCount(pickRows()), 3);
    EXPECT_EQ(selectedRow(pickRows()), -1);
}

TEST_F(PickTest, TwoStudentsWithOneLastNameEachShowTheirOwnHistory)
{
    addThree();
    addPage("1-Mar-2010", "TenAM", "Anna Smith");
    addPage("2-Mar-2010", "TenAM", "Bob Smith");
    addPage("3-Mar-2010", "ElevenAM", "Bob Smith");
    openHub();
    historyOf("501");
    EXPECT_EQ(shownId(), "501");
    EXPECT_EQ(pickList(), nullptr);
    EXPECT_EQ(control<QLineEdit>(history(), "fullNameFld")->text(), "Bob Smith");
    EXPECT_EQ(listed(), (QStringList{"3-Mar-2010", "2-Mar-2010"}));

    // Picked again with the history open: the same window shows Anna's dates.
    historyOf("500");
    EXPECT_EQ(shownId(), "500");
    EXPECT_EQ(listed(), QStringList{"1-Mar-2010"});
}

TEST_F(PickTest, ALastNameChangedOnTheHubStillPicksThatStudent)
{
    addThree();
    addPage("4-Mar-2010", "TenAM", "Cy Adams");
    openHub();
    ASSERT_TRUE(ClientWindow::ifOpen()->showStudent("502"));
    typeOver(onHub<QLineEdit>("LastNameField"), "Adams");
    tabOut(onHub<QLineEdit>("LastNameField"));
    ASSERT_EQ(stored("LastName", "502"), "Adams");
    pressRecentAppointments();
    EXPECT_EQ(highlightedId(), "502");
    doubleClickRow(pickRows(), selectedRow(pickRows()));
    EXPECT_EQ(pickList(), nullptr);
    EXPECT_EQ(shownId(), "502");
    ASSERT_NE(history(), nullptr);
    EXPECT_EQ(control<QLineEdit>(history(), "fullNameFld")->text(), "Cy Adams");
    EXPECT_EQ(listed(), QStringList{"4-Mar-2010"});
}

TEST_F(PickTest, TheSameNameHandedAgainSearchesAgain)
{
    addThree();
    addPage("1-Mar-2010", "TenAM", "Bob Smith");
    openHub();
    historyOf("501");
    ASSERT_EQ(listed(), QStringList{"1-Mar-2010"});
    addPage("9-Mar-2010", "TenAM", "Bob Smith");
    historyOf("501");
    EXPECT_EQ(listed(), (QStringList{"9-Mar-2010", "1-Mar-2010"}));
}

struct StepCase {
    int from;
    const char *button;
    int to;
};

TEST_F(PickTest, TheStepsStopAtBothEndsAndOnlyPrevOnAnEmptyListBeeps)
{
    addThree();
    openHub();
    StudAppointWindow *list = pressRecentAppointments();
    const StepCase cases[] = {
        {1, "TopButton", 0},  {0, "BottomButton", 2}, {0, "PrevButton", -1}, {-1, "PrevButton", -1},
        {-1, "NextButton", 0}, {2, "NextButton", 2},   {2, "PrevButton", 1},  {1, "NextButton", 2},
    };
    for (const StepCase &c : cases) {
        list->setListIndex(c.from);
        press(control<QPushButton>(list, c.button));
        EXPECT_EQ(selectedRow(pickRows()), c.to) << c.from << " " << c.button;
    }
    EXPECT_EQ(dialogs.beeps, 0);
    press(control<QPushButton>(list, "CloseButton4"));

    file().exec("DELETE FROM ClientDB;");
    list = StudAppointWindow::instance();
    list->showInFront();
    const struct {
        const char *button;
        int beeps;
    } empty[] = {{"TopButton", 0}, {"BottomButton", 0}, {"NextButton", 0}, {"PrevButton", 1}};
    for (const auto &c : empty) {
        dialogs.beeps = 0;
        press(control<QPushButton>(list, c.button));
        EXPECT_EQ(selectedRow(pickRows()), -1) << c.button;
        EXPECT_EQ(dialogs.beeps, c.beeps) << c.button;
    }
}

TEST_F(PickTest, APickWithNoRowSelectedClosesNoDiaryAndChangesNothing)
{
    addThree();
    addPage("1-Mar-2010", "TenAM", "Bob Smith");
    openHub();
    ASSERT_TRUE(ClientWindow::ifOpen()->showStudent("501"));
    DiaryWindow *open = openDiary();
    typeInto("TenAMField", "Scales");
    for (bool doubleClick : {false, true}) {
        StudAppointWindow *list = pressRecentAppointments();
        list->setListIndex(-1);
        App().CallerWIndow = 0;
        if (doubleClick)
            doubleClickRow(pickRows(), 99); // below the rows
        else
            press(control<QPushButton>(list, "StudentHISTBttn"));
        SelectionErrorDialog *notice = SelectionErrorDialog::ifOpen();
        ASSERT_NE(notice, nullptr) << doubleClick;
        EXPECT_EQ(App().CallerWIndow, 4);
        EXPECT_EQ(control<QLabel>(notice, "StaticText8")->text(), kSelectItemHeading);
        press(control<QPushButton>(notice, "PushButton1"));
        EXPECT_EQ(pickList(), list);
        EXPECT_EQ(diary(), open);
        EXPECT_EQ(history(), nullptr);
        EXPECT_EQ(shownId(), "501");
        press(control<QPushButton>(list, "CloseButton4"));
    }
    // Nothing of the diary's edit was stored or lost: it is still on its page.
    EXPECT_EQ(box("TenAMField")->toPlainText(), "Scales");
    EXPECT_EQ(pageCount(), 1);
}

TEST_F(PickTest, AStudentTheHubsListDoesNotHoldIsRefusedBeforeAnythingCloses)
{
    addThree();
    openHub();
    ASSERT_TRUE(ClientWindow::ifOpen()->showStudent("501"));
    openDiary();
    // Stored behind the hub's back: the pick list reads it, the hub's list does not hold it.
    addStudent("503", "Aaron", "Al");
    StudAppointWindow *list = pressRecentAppointments();
    list->setListIndex(0);
    ASSERT_EQ(cellText(pickRows(), 0, 2), "503");
    press(control<QPushButton>(list, "StudentHISTBttn"));
    EXPECT_EQ(dialogs.messages,
              QStringList{"That student is not on the Student Details page's list, so no history is shown."});
    EXPECT_EQ(pickList(), list);
    EXPECT_NE(diary(), nullptr);
    EXPECT_EQ(history(), nullptr);
    EXPECT_EQ(shownId(), "501");
}

TEST_F(PickTest, APickClosesAnOpenDiaryWhichKeepsItsPage)
{
    addThree();
    openHub();
    openDiary();
    typeInto("TenAMField", "Scales");
    historyOf("502");
    EXPECT_EQ(diary(), nullptr);
    EXPECT_EQ(file().value("SELECT TenAM FROM DiaryDB WHERE Date = '1-Jan-2010'"), "Scales");
}

} // namespace
} // namespace velmora::test
