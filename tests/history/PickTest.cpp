// The pick list: it opens from "Recent Appointments" on the hub's student,
// found by number; its steps; a pick shows the student on the hub and hands
// the name to the history; a refused pick closes only the diary.
#include "HistoryFixture.h"

namespace velmora::test {
namespace {

// Drives the pick list between the hub and the history and checks how a pick can end. Students
// stored before openHub are on the hub's list, while one stored afterwards is known only to the
// pick list, and one test relies on that gap. The usual path is to show a student on the hub, open
// the list, and pick; the pick closes an open diary, shows the student on the hub and hands the
// name to the history. Refusals are read from dialogs.messages or the notice, together with the
// windows and the hub's student that must stay as they were.
class PickTest : public HistoryTest {
protected:
    // Two students share a last name, so a test can tell a pick by student from a pick by last
    // name. Cy Young sorts after both Smiths and so stands at row 2.
    void addThree()
    {
        addStudent("500", "Smith", "Anna");
        addStudent("501", "Smith", "Bob");
        addStudent("502", "Young", "Cy");
    }
    // The number in the pick list's highlighted row, or "" for none.
    static QString highlightedId()
    {
        // The row can be -1 when nothing is selected, and cellText must not be asked for that row.
        const int row = selectedRow(pickRows());
        return row < 0 ? QString() : cellText(pickRows(), row, 2);
    }
};

TEST_F(PickTest, TheListOpensOnTheHubsStudentWithEveryStudentInStudentOrder)
{
    addThree();
    openHub();
    // The first student is not in the first row by chance alone: going through 501, 502 and 500
    // needs three different highlights, so a list that opened on one fixed row would fail.
    for (const char *id : {"501", "502", "500"}) {
        ASSERT_EQ(ClientWindow::ifOpen()->showStudent(StudentRow(id)), Showing::Shown);
        StudAppointWindow *list = pressRecentAppointments();
        EXPECT_EQ(list->windowTitle(), " Selection List");
        EXPECT_EQ(highlightedId(), id);
        // The expected order is read from the file by last name, so the two Smiths are compared in
        // the order the file returns them, not in one written down here.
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
    // The new student is still being typed when the button is pressed. The record has to be stored
    // before the list is filled, or its number would not be there to highlight.
    pressRecentAppointments();
    ASSERT_EQ(stored("LastName", id), "Adams");
    EXPECT_EQ(highlightedId(), id);
}

TEST_F(PickTest, ANewStudentWithoutALastNameIsRefusedOnceAndOnlyAnUntypedOneOpensTheList)
{
    addThree();
    openHub();
    press(onHub<QPushButton>("NewClientButton"));
    const QString id = shownId();
    typeOver(onHub<QLineEdit>("FirstNameField"), "Dee");
    // The button is pressed directly because pressRecentAppointments expects a list to open, and
    // here it must not.
    press(onHub<QPushButton>("ClinetAppoint"));
    EXPECT_EQ(dialogs.messages, QStringList{kNoLastName});
    EXPECT_EQ(pickList(), nullptr);
    EXPECT_EQ(onHub<QLineEdit>("FirstNameField")->text(), "Dee");

    // With the typing taken back there is nothing to keep: the list opens,
    // with no row selected, and nothing more is said.
    typeOver(onHub<QLineEdit>("FirstNameField"), "");
    QTest::keyClick(onHub<QLineEdit>("FirstNameField"), Qt::Key_Backspace);
    pressRecentAppointments();
    // The messages were not cleared, so this is still the first refusal; a second one would make
    // two entries.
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
    // Bob's pages use two different hour columns and both must be found. Anna's 1-Mar-2010 must
    // stay out, which a search by "Smith" alone would not manage.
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
    // The page carries the name Cy will have after the change below. A history handed the old "Cy
    // Young" would list nothing.
    addPage("4-Mar-2010", "TenAM", "Cy Adams");
    openHub();
    ASSERT_EQ(ClientWindow::ifOpen()->showStudent(StudentRow("502")), Showing::Shown);
    typeOver(onHub<QLineEdit>("LastNameField"), "Adams");
    tabOut(onHub<QLineEdit>("LastNameField"));
    ASSERT_EQ(stored("LastName", "502"), "Adams");
    pressRecentAppointments();
    EXPECT_EQ(highlightedId(), "502");
    // A double-click on the row is the other way to pick, and it has to end as StudentHISTBttn
    // does: list closed, student on the hub, history open.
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
    // The page is added after the first search while student and name stay the same, so the date
    // can appear only if the second pick searches again.
    addPage("9-Mar-2010", "TenAM", "Bob Smith");
    historyOf("501");
    EXPECT_EQ(listed(), (QStringList{"9-Mar-2010", "1-Mar-2010"}));
}

// One press: the row selected beforehand, the button, and the row expected afterwards, with -1 for
// no selection.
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
    // The two ends differ. Prev from row 0 goes to -1, no selection, and stays there, while Next
    // from the last row, 2, stays on 2. From -1, Next enters the list at row 0.
    const StepCase cases[] = {
        {1, "TopButton", 0},  {0, "BottomButton", 2}, {0, "PrevButton", -1}, {-1, "PrevButton", -1},
        {-1, "NextButton", 0}, {2, "NextButton", 2},   {2, "PrevButton", 1},  {1, "NextButton", 2},
    };
    for (const StepCase &c : cases) {
        // Each case sets its own starting row, so none depends on where the previous one ended.
        list->setListIndex(c.from);
        press(control<QPushButton>(list, c.button));
        EXPECT_EQ(selectedRow(pickRows()), c.to) << c.from << " " << c.button;
    }
    EXPECT_EQ(dialogs.beeps, 0);
    press(control<QPushButton>(list, "CloseButton4"));

    file().exec("DELETE FROM ClientDB;");
    // The earlier list was closed above, so this window is opened on the emptied table. It is
    // opened directly and not through the hub's button.
    list = StudAppointWindow::instance();
    list->showInFront();
    const struct {
        const char *button;
        int beeps;
    } empty[] = {{"TopButton", 0}, {"BottomButton", 0}, {"NextButton", 0}, {"PrevButton", 1}};
    for (const auto &c : empty) {
        // The count restarts for each button, so a beep is charged to the one that gave it; only
        // Prev is expected to beep here.
        dialogs.beeps = 0;
        press(control<QPushButton>(list, c.button));
        EXPECT_EQ(selectedRow(pickRows()), -1) << c.button;
        EXPECT_EQ(dialogs.beeps, c.beeps) << c.button;
    }
}

TEST_F(PickTest, APickWithNoRowSelectedClosesTheDiaryKeepingItsPageThenShowsTheNotice)
{
    addThree();
    addPage("1-Mar-2010", "TenAM", "Bob Smith");
    openHub();
    ASSERT_EQ(ClientWindow::ifOpen()->showStudent(StudentRow("501")), Showing::Shown);
    for (bool doubleClick : {false, true}) {
        openDiary();
        // Both rounds type into the same page, 1-Jan-2010. The second finds "Scales" already there
        // and adds to it, so "ScalesArpeggios" also proves that the first round's text was read
        // back.
        typeInto("TenAMField", doubleClick ? "Arpeggios" : "Scales");
        StudAppointWindow *list = pressRecentAppointments();
        // The list opens with the hub's student highlighted, so the selection has to be removed to
        // make a pick of nothing.
        list->setListIndex(-1);
        // Set to 0 in each round so that the 4 checked below was written by this pick and is not
        // left over from the round before.
        App().CallerWIndow = 0;
        if (doubleClick)
            doubleClickRow(pickRows(), 99); // below the rows
        else
            press(control<QPushButton>(list, "StudentHISTBttn"));
        SelectionErrorDialog *notice = SelectionErrorDialog::ifOpen();
        ASSERT_NE(notice, nullptr) << doubleClick;
        EXPECT_EQ(App().CallerWIndow, 4);
        EXPECT_EQ(control<QLabel>(notice, "StaticText8")->text(), kSelectItemHeading);
        // The diary went first, keeping its page; nothing else changed.
        EXPECT_EQ(diary(), nullptr) << doubleClick;
        EXPECT_EQ(file().value("SELECT TenAM FROM DiaryDB WHERE Date = '1-Jan-2010'"),
                  doubleClick ? "ScalesArpeggios" : "Scales");
        press(control<QPushButton>(notice, "PushButton1"));
        EXPECT_EQ(pickList(), list);
        EXPECT_EQ(history(), nullptr);
        EXPECT_EQ(shownId(), "501");
        press(control<QPushButton>(list, "CloseButton4"));
    }
    // One page is the stored 1-Mar-2010, the other the 1-Jan-2010 page that both rounds wrote to.
    EXPECT_EQ(pageCount(), 2);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PickTest, AStudentTheHubsListDoesNotHoldIsRefusedAndNoHistoryOpens)
{
    addThree();
    openHub();
    ASSERT_EQ(ClientWindow::ifOpen()->showStudent(StudentRow("501")), Showing::Shown);
    openDiary();
    // Stored behind the hub's back: the pick list reads it, the hub's list does not hold it.
    addStudent("503", "Aaron", "Al");
    StudAppointWindow *list = pressRecentAppointments();
    // "Aaron" sorts before "Smith", so the student added late stands at row 0; the next line makes
    // sure of it before the pick.
    list->setListIndex(0);
    ASSERT_EQ(cellText(pickRows(), 0, 2), "503");
    press(control<QPushButton>(list, "StudentHISTBttn"));
    EXPECT_EQ(dialogs.messages,
              QStringList{"That student is not on the Student Details page's list, so no history is shown."});
    EXPECT_EQ(pickList(), list);
    EXPECT_EQ(diary(), nullptr); // it closed first, as every pick closes it
    EXPECT_EQ(history(), nullptr);
    EXPECT_EQ(shownId(), "501");
}

TEST_F(PickTest, AStudentTheHubCannotReadIsSaidOnceAndNoHistoryOfAnotherOpens)
{
    // The file held by another program as the pick is made, or the picked
    // student's row damaged.
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "held" : "damaged");
        addThree();
        if (!held)
            addStudentThatCannotBeRead("503", "Zed", "Zoe");
        openHub();
        ASSERT_EQ(shownId(), "500");
        StudAppointWindow *list = pressRecentAppointments();
        list->setListIndex(held ? 2 : 3); // Cy Young, or Zoe Zed
        // The file is held only after the list has been filled, so the pick is what meets the
        // lock. In the damaged round the pointer is null and is not used.
        auto lock = held ? std::make_unique<HeldFile>(databasePath()) : nullptr;
        press(control<QPushButton>(list, "StudentHISTBttn"));
        EXPECT_EQ(dialogs.messages, QStringList{kStudentUnreadable});
        EXPECT_EQ(pickList(), list);
        EXPECT_EQ(history(), nullptr);
        // The hub must still show 500 in full. A number or last name already changed to the picked
        // student would mean a half-finished switch.
        EXPECT_EQ(shownId(), "500");
        EXPECT_EQ(onHub<QLineEdit>("LastNameField")->text(), "Smith");

        if (held) { // once the file answers, the pick goes through
            // The list stayed open with row 2 selected, so the same button can be pressed again
            // without another selection.
            lock->release();
            press(control<QPushButton>(list, "StudentHISTBttn"));
            EXPECT_EQ(shownId(), "502");
            ASSERT_NE(history(), nullptr);
            EXPECT_EQ(control<QLineEdit>(history(), "fullNameFld")->text(), "Cy Young");
            // The damaged round stores the same three students again, so the first round's
            // windows, rows and message must be gone. Otherwise numbers 500 to 502 would exist
            // twice and the old message would spoil the comparison with a single entry.
            closeAllWindows();
            Vlrdatabase5.reset();
            file().exec("DELETE FROM ClientDB;");
            dialogs.messages.clear();
        }
    }
}

TEST_F(PickTest, OfTwoStudentsSharingANumberTheOnePickedIsShown)
{
    // Left so by another tool: two rows under one number.
    addStudent("500", "Smith", "Anna");
    file().exec("INSERT INTO ClientDB (ClientID, LastName, FirstName) VALUES ('500', 'Young', 'Cy');");
    openHub();
    press(onHub<QPushButton>("NextButton"));
    ASSERT_EQ(onHub<QLineEdit>("LastNameField")->text(), "Young");
    // The list opens on the row the hub shows, and a pick of the other shows it.
    StudAppointWindow *list = pressRecentAppointments();
    // The number 500 fits both rows, so a lookup by number alone would stop at row 0. The list
    // must land on row 1, where Young stands.
    EXPECT_EQ(selectedRow(pickRows()), 1);
    list->setListIndex(0);
    press(control<QPushButton>(list, "StudentHISTBttn"));
    EXPECT_EQ(onHub<QLineEdit>("LastNameField")->text(), "Smith");
    ASSERT_NE(history(), nullptr);
    EXPECT_EQ(control<QLineEdit>(history(), "fullNameFld")->text(), "Anna Smith");

    // The second pick goes the other way, from Smith to Young. Code that took the first row with
    // the number would pass the pick above and fail this one.
    list = pressRecentAppointments();
    EXPECT_EQ(selectedRow(pickRows()), 0);
    list->setListIndex(1);
    press(control<QPushButton>(list, "StudentHISTBttn"));
    EXPECT_EQ(onHub<QLineEdit>("LastNameField")->text(), "Young");
    EXPECT_EQ(control<QLineEdit>(history(), "fullNameFld")->text(), "Cy Young");
}

TEST_F(PickTest, APickClosesAnOpenDiaryWhichKeepsItsPage)
{
    addThree();
    openHub();
    openDiary();
    typeInto("TenAMField", "Scales");
    // This pick has a valid row, unlike the one that brings up the notice, and historyOf itself
    // stops the test if no history opens. The diary must close on this path too, with its text
    // stored.
    historyOf("502");
    EXPECT_EQ(diary(), nullptr);
    EXPECT_EQ(file().value("SELECT TenAM FROM DiaryDB WHERE Date = '1-Jan-2010'"), "Scales");
}

} // namespace
} // namespace velmora::test
