// The Student Details page: reaching it, showing and stepping through the
// students, new student numbers and storing, the help area and the menus.
#include "HubFixture.h"

#include "help/HelpWindow.h"
#include "shell/Dialog1.h"
#include "shell/FrontPageDestinations.h"
#include "students/SelectionWindow.h"

#include <QAction>
#include <QApplication>

namespace velmora::test {
namespace {

class HubPageTest : public HubTest {};

// The test goes through the front page's own button instead of openHub(), because reaching the
// page from there is part of what is checked. The connection has to be open first: openPage()
// would see to that, but this route does not use it.
TEST_F(HubPageTest, FrontPageOpensItEmptyWhenThereAreNoStudents)
{
    openDatabase();
    Dialog1 *front = Dialog1::instance();
    activate(front);
    press(control<QPushButton>(front, "PushButton5"));

    ClientWindow *hub = ClientWindow::ifOpen();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->isVisible());
    EXPECT_EQ(hub->windowTitle(), "Student Details");
    EXPECT_EQ(hub->content()->size(), QSize(758, 584));
    // Its 758 by 584 content centred on the 1024 by 768 screen, 10 below the middle.
    EXPECT_EQ(hub->y(), 102);
    // Across, (1024 - 758) / 2 = 133. Down, (768 - 584) / 2 = 92, and the 10 extra give the 102
    // checked above.
    EXPECT_EQ(hub->x(), 133);
    EXPECT_EQ(rowCount(control<QTableView>(hub, "SelectionTable")), 0);
    EXPECT_FALSE(control<QTableView>(hub, "SelectionTable")->isVisible());
    // With no rows there is nothing to select, and the index is -1; the first student would be row
    // 0.
    EXPECT_EQ(hub->listIndex(), -1);
    // The fields are looked up by type, not by name, so a line edit added to the page later is
    // covered too and must also start empty.
    for (QLineEdit *line : hub->findChildren<QLineEdit *>())
        EXPECT_TRUE(line->text().isEmpty()) << line->objectName().toStdString();
    EXPECT_TRUE(control<QTextEdit>(hub, "CommentsField")->toPlainText().isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(HubPageTest, ShowsTheFirstStudentByLastNameWithEveryField)
{
    // Adams is neither the first row added nor the lowest number, so showing 501 can come only
    // from the order by last name.
    addStudent("500", "Zolman", "Anna");
    // The fourth argument is raw SQL that addStudent() pastes after SET. Unlike the last name, its
    // quotes are not doubled there, so the caller has to write it ready for SQLite.
    addStudent("501", "Adams", "Bea",
               "StreetName='1 High St', Suburb='Kew', Zip='3101', City='Melbourne', EMail='bea@example.com', "
               "Fax='0400', PhoneHome='9876', PhoneWork='9123', DOB='7-Feb-1998', Comments='Piano\nGrade 3', "
               "appnt='4-Jan-2010', Clinxtr1='12.5', Clinxtr2='2', Clinxt3='30'");
    addStudent("502", "Miller");
    openHub();

    EXPECT_EQ(rowCount(onHub<QTableView>("SelectionTable")), 3);
    EXPECT_EQ(ClientWindow::ifOpen()->listIndex(), 0);
    const std::pair<const char *, const char *> shown[] = {
        {"LastNameField", "Adams"},       {"FirstNameField", "Bea"},        {"IDField", "501"},
        {"StreetNameField", "1 High St"}, {"SuburbField", "Kew"},           {"ZipField", "3101"},
        {"CityField", "Melbourne"},       {"EMailField", "bea@example.com"}, {"FaxField", "0400"},
        {"PhoneHomeField", "9876"},       {"PhoneWorkField", "9123"},       {"DOBField", "7-Feb-1998"},
        {"apptfield", "4-Jan-2010"},
    };
    for (const auto &[name, text] : shown)
        EXPECT_EQ(onHub<QLineEdit>(name)->text(), text) << name;
    EXPECT_EQ(onHub<QTextEdit>("CommentsField")->toPlainText(), "Piano\nGrade 3");
    // The hidden list carries the ledger figures and the appointment.
    QStringList cells;
    // Columns 3 to 5 are Clinxtr1, Clinxtr2 and Clinxt3, and column 6 is appnt. All seven values
    // differ, so two swapped columns would show up in the comparison below.
    for (int column = 0; column < 7; ++column)
        cells << cellText(onHub<QTableView>("SelectionTable"), 0, column);
    EXPECT_EQ(cells, (QStringList{"Adams", "Bea", "501", "12.5", "2", "30", "4-Jan-2010"}));
    // Showing a student is not an edit.
    EXPECT_FALSE(ClientWindow::ifOpen()->TextChanged);
}

TEST_F(HubPageTest, PrevAndNextStopAtBothEnds)
{
    // By last name the order is Adams 501, Miller 502, Zolman 500, which differs from the order by
    // number.
    addStudent("500", "Zolman");
    addStudent("501", "Adams");
    addStudent("502", "Miller");
    openHub();

    // The buttons are looked up once and kept, which holds because the page stays open through all
    // the steps. From 501, Prev stays put; Next gives 502, then 500, then stays; Prev gives 502,
    // then 501, then stays. A page that wrapped round would show 500 at the first step.
    const struct {
        QAbstractButton *button;
        const char *shown;
    } steps[] = {
        {onHub<QPushButton>("PrevButton"), "501"}, {onHub<QPushButton>("NextButton"), "502"}, {onHub<QPushButton>("NextButton"), "500"},
        {onHub<QPushButton>("NextButton"), "500"}, {onHub<QPushButton>("PrevButton"), "502"}, {onHub<QPushButton>("PrevButton"), "501"},
        {onHub<QPushButton>("PrevButton"), "501"},
    };
    // The same button appears several times in the table, so a failure is told apart by its step
    // number.
    int step = 0;
    for (const auto &s : steps) {
        press(s.button);
        EXPECT_EQ(shownId(), s.shown) << "step " << step;
        ++step;
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(HubPageTest, WithOneStudentNeitherButtonMoves)
{
    addStudent("500", "Solo");
    openHub();
    // The one student is both first and last, so each button is at its end straight away and row 0
    // must stay selected.
    for (QAbstractButton *button : {onHub<QPushButton>("NextButton"), onHub<QPushButton>("PrevButton")}) {
        press(button);
        EXPECT_EQ(ClientWindow::ifOpen()->listIndex(), 0);
        EXPECT_EQ(shownId(), "500");
    }
}

TEST_F(HubPageTest, ClosedAndReopenedPageStartsAgainAtTheFirstStudent)
{
    addStudent("500", "Zolman");
    addStudent("501", "Adams");
    openDatabase();
    // The front page is shown before the student page, because the test expects to find it visible
    // once CloseButton1 has closed that page.
    Dialog1::instance()->showInFront();
    openHub();
    // Moves to Zolman (500), so that a reopened page which kept its old place would show 500 and
    // not the 501 expected below.
    press(onHub<QPushButton>("NextButton"));
    // The field is not left here. The edit is still in progress when CloseButton1 is pressed, so
    // closing has to save it.
    typeOver(onHub<QLineEdit>("CityField"), "x");
    ASSERT_TRUE(ClientWindow::ifOpen()->TextChanged);

    press(onHub<QPushButton>("CloseButton1"));
    EXPECT_EQ(ClientWindow::ifOpen(), nullptr);
    EXPECT_TRUE(Dialog1::ifOpen()->isVisible());
    EXPECT_EQ(stored("City", "500"), "x"); // the edit was saved on the way out

    showStudentDetails();
    ClientWindow *again = ClientWindow::ifOpen();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(shownId(), "501");
    EXPECT_FALSE(again->TextChanged);
    EXPECT_FALSE(again->AcceptableNumber);
}

// The next number over what the file holds.
struct Numbering {
    // Also used as the suffix of the generated test name, so it must be unique in the table and
    // made of characters GoogleTest accepts there, such as letters and digits.
    const char *name;
    const char *rows; // SQL run on the file before the page opens
    const char *next;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure,
    // where it would otherwise dump the bytes of the struct.
    friend void PrintTo(const Numbering &n, std::ostream *out) { *out << n.name; }
};

// HubTest already brings in the GoogleTest base class, so the parameter is added with
// WithParamInterface; TestWithParam would bring in a second copy of that base.
class NewStudentNumberTest : public HubTest, public ::testing::WithParamInterface<Numbering> {};

// The rows go into the file before the page opens, then New Student is pressed and the number
// offered is compared. The second half types a last name and presses Next, which proves that the
// number can really be stored and is not merely displayed.
TEST_P(NewStudentNumberTest, NewStudentTakesTheNextFreeNumber)
{
    file().exec(GetParam().rows);
    openHub();
    press(onHub<QPushButton>("NewClientButton"));
    EXPECT_EQ(shownId(), GetParam().next);
    EXPECT_EQ(QApplication::focusWidget(), onHub<QLineEdit>("LastNameField"));

    // Stored under that number once it has a last name.
    dialogs.messages.clear();
    QTest::keyClicks(onHub<QLineEdit>("LastNameField"), "Newman");
    press(onHub<QPushButton>("NextButton"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(stored("LastName", GetParam().next), "Newman");
}

// The number offered is one above the highest found among the students, the invoices and the
// attendance rows, or 500 when there are none: student 500 with an attendance row for 640 gives
// 641. Numbers must be compared as numbers. As text, '999' ranks above '1000', so the highest
// would be taken as 999 and 1000 would be offered again although a student has it.
INSTANTIATE_TEST_SUITE_P(
    Table, NewStudentNumberTest,
    ::testing::Values(
        Numbering{"EmptyTable", "", "500"},
        Numbering{"AfterNineHundredNinetyNine",
                  "INSERT INTO ClientDB (ClientID, LastName) VALUES ('501', 'A'), ('999', 'B');", "1000"},
        Numbering{"AfterOneThousand",
                  "INSERT INTO ClientDB (ClientID, LastName) VALUES ('999', 'A'), ('1000', 'B');", "1001"},
        // The highest student was deleted; an invoice still carries the number.
        Numbering{"NotTheNumberOfADeletedStudentsInvoice",
                  "INSERT INTO ClientDB (ClientID, LastName) VALUES ('500', 'A');"
                  "INSERT INTO InvoiceDB (RefID, ClientID, Name) VALUES ('200', '501', 'Gone');",
                  "502"},
        Numbering{"NotTheNumberOfLeftoverLedgerRows",
                  "INSERT INTO ClientDB (ClientID, LastName) VALUES ('500', 'A');"
                  "INSERT INTO AttendanceDB (RefID, ClientID) VALUES ('1', '640');",
                  "641"},
        Numbering{"InvoicesOfADeletedOnlyStudent",
                  "INSERT INTO InvoiceDB (RefID, ClientID, Name) VALUES ('200', '500', 'Gone');", "501"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(HubPageTest, NewStudentIsStoredWithEveryFieldAndTheListIsReadAgain)
{
    addStudent("500", "Miller");
    openHub();
    press(onHub<QPushButton>("NewClientButton"));
    ASSERT_EQ(shownId(), "501");
    // The targets are held as QWidget because the comments are a QTextEdit and the others are line
    // edits; typeOver() and tabOut() accept either.
    const std::pair<QWidget *, const char *> typed[] = {
        {onHub<QLineEdit>("LastNameField"), "Brown"},   {onHub<QLineEdit>("FirstNameField"), "Cy"},     {onHub<QLineEdit>("StreetNameField"), "2 Low Rd"},
        {onHub<QLineEdit>("SuburbField"), "Carlton"},   {onHub<QLineEdit>("ZipField"), "3053"},         {onHub<QLineEdit>("CityField"), "Melbourne"},
        {onHub<QLineEdit>("EMailField"), "cy@x.org"},   {onHub<QLineEdit>("FaxField"), "0411"},         {onHub<QLineEdit>("PhoneHomeField"), "9000"},
        {onHub<QLineEdit>("PhoneWorkField"), "9001"},   {onHub<QLineEdit>("DOBField"), "3-mar-09"},     {onHub<QTextEdit>("CommentsField"), "Violin"},
    };
    for (const auto &[target, text] : typed) {
        typeOver(target, text);
        tabOut(target);
    }
    EXPECT_EQ(count("ClientDB"), 1); // leaving the fields of an unstored student writes nothing

    press(onHub<QPushButton>("NextButton"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    reopenDatabase();
    const auto row = file().rows("SELECT LastName, FirstName, StreetName, Suburb, Zip, City, EMail, Fax, PhoneHome, "
                                 "PhoneWork, DOB, Comments, appnt FROM ClientDB WHERE ClientID = '501'");
    ASSERT_EQ(row.size(), 1u);
    // The birth date typed as 3-mar-09 is stored as 3-Mar-2009, with the month's capital and the
    // full year. The last column is the appointment, which was never typed and is stored as empty
    // text.
    EXPECT_EQ(row[0], (QStringList{"Brown", "Cy", "2 Low Rd", "Carlton", "3053", "Melbourne", "cy@x.org", "0411", "9000",
                                   "9001", "3-Mar-2009", "Violin", ""}));
    // The list was read again with the new student selected, so "Next" went
    // on from Brown to the student after him by last name.
    EXPECT_EQ(rowCount(onHub<QTableView>("SelectionTable")), 2);
    EXPECT_EQ(shownId(), "500");
    EXPECT_EQ(onHub<QLineEdit>("LastNameField")->text(), "Miller");
}

TEST_F(HubPageTest, TwoStudentsSharingANumberAreEachShownAndWrittenByTheirOwnRow)
{
    // Left so by another tool: two rows under one number.
    addStudent("500", "Adams", "Ann", "City='Kew'");
    // The second row is inserted directly. Giving addStudent() a city for it would run its UPDATE
    // by ClientID, which matches both rows, and Adams would become 'Ely' too.
    file().exec("INSERT INTO ClientDB (ClientID, LastName, FirstName, City) VALUES ('500', 'Baker', 'Bo', 'Ely');");
    // stored() looks a row up by ClientID and could not tell these two apart, so both rows are
    // read whole, in a fixed order by last name.
    const auto rows = [this] { return file().rows("SELECT LastName, FirstName, City FROM ClientDB ORDER BY LastName"); };
    openHub();
    ASSERT_EQ(onHub<QLineEdit>("LastNameField")->text(), "Adams");
    press(onHub<QPushButton>("NextButton"));
    EXPECT_EQ(onHub<QLineEdit>("LastNameField")->text(), "Baker");
    EXPECT_EQ(onHub<QLineEdit>("CityField")->text(), "Ely");

    // Each edit reaches the row shown, whichever way the field is left.
    typeOver(onHub<QLineEdit>("CityField"), "York");
    tabOut(onHub<QLineEdit>("CityField"));
    typeOver(onHub<QLineEdit>("FirstNameField"), "Bob");
    press(onHub<QPushButton>("PrevButton"));
    EXPECT_EQ(onHub<QLineEdit>("FirstNameField")->text(), "Ann");
    // York was saved by leaving the field with Tab, Bob by pressing Prev with the field still
    // being edited. Adams must be unchanged, since a write by number alone would have reached both
    // rows.
    EXPECT_EQ(rows(), (std::vector<QStringList>{{"Adams", "Ann", "Kew"}, {"Baker", "Bob", "York"}}));

    // Found by the start of the last name: the row found is shown.
    press(onHub<QPushButton>("FindButton"));
    FindDialog *find = FindDialog::ifOpen();
    ASSERT_NE(find, nullptr);
    activate(find);
    QTest::keyClicks(control<QLineEdit>(find, "FindField"), "Bak");
    press(control<QPushButton>(find, "FindButton"));
    EXPECT_EQ(onHub<QLineEdit>("LastNameField")->text(), "Baker");
    typeOver(onHub<QLineEdit>("CityField"), "Leeds");
    tabOut(onHub<QLineEdit>("CityField"));
    EXPECT_EQ(rows(), (std::vector<QStringList>{{"Adams", "Ann", "Kew"}, {"Baker", "Bob", "Leeds"}}));

    // Picked in the grid: the row picked is shown.
    press(onHub<QPushButton>("PrevButton"));
    // Adams has to be on the page before the grid opens; with Baker already there, picking Baker
    // would prove nothing.
    ASSERT_EQ(onHub<QLineEdit>("LastNameField")->text(), "Adams");
    press(onHub<QPushButton>("AtaGlancebttn"));
    SelectionWindow *grid = SelectionWindow::ifOpen();
    ASSERT_NE(grid, nullptr);
    grid->setListIndex(1);
    press(control<QPushButton>(grid, "PushButton1"));
    EXPECT_EQ(SelectionWindow::ifOpen(), nullptr);
    EXPECT_EQ(onHub<QLineEdit>("LastNameField")->text(), "Baker");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(HubPageTest, AFailedStoreKeepsTheTypedStudentOnThePage)
{
    addStudent("500", "Miller");
    openHub();
    // The database refuses every new student from here on.
    file().exec("CREATE TRIGGER refuse BEFORE INSERT ON ClientDB BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // The trigger fires on inserts alone, so New Student still works out and shows a number, 501;
    // it is storing the row that fails.
    press(onHub<QPushButton>("NewClientButton"));
    typeOver(onHub<QLineEdit>("LastNameField"), "Brown");
    tabOut(onHub<QLineEdit>("LastNameField"));

    // Each of these buttons first tries to store the new student. The page must survive every
    // failure, CloseButton1 included, which is also why the button pointers collected here stay
    // valid throughout the loop.
    for (QPushButton *button : {onHub<QPushButton>("NextButton"), onHub<QPushButton>("PrevButton"),
                                    onHub<QPushButton>("NewClientButton"), onHub<QPushButton>("FindButton"), onHub<QPushButton>("CloseButton1")}) {
        SCOPED_TRACE(button->text().toStdString());
        dialogs.messages.clear();
        press(button);
        // The whole list is compared, so a second message, or one repeated by the same press,
        // fails as well.
        EXPECT_EQ(dialogs.messages, QStringList{"The new student could not be saved to the database."});
        ASSERT_NE(ClientWindow::ifOpen(), nullptr);
        EXPECT_TRUE(ClientWindow::ifOpen()->isVisible());
        // After New Student this also shows that no further number was taken: it would have been
        // 502.
        EXPECT_EQ(shownId(), "501");
        EXPECT_EQ(onHub<QLineEdit>("LastNameField")->text(), "Brown");
    }
    EXPECT_EQ(count("ClientDB"), 1);

    // Once the database takes it again, the same student is stored.
    file().exec("DROP TRIGGER refuse;");
    press(onHub<QPushButton>("NextButton"));
    EXPECT_EQ(stored("LastName", "501"), "Brown");
}

TEST_F(HubPageTest, AFieldBeingEditedIsSavedWhenThePageClosesAnyWay)
{
    addStudent("500", "Miller");
    openHub();
    typeOver(onHub<QLineEdit>("StreetNameField"), "7 Quit Lane");
    // Guards the point of the test: if the field had already lost the focus, the edit could have
    // been saved before the close.
    ASSERT_TRUE(onHub<QLineEdit>("StreetNameField")->hasFocus());
    // The program's quit closes every window without moving the focus first.
    ClientWindow::ifOpen()->close();
    settle();
    EXPECT_EQ(stored("StreetName", "500"), "7 Quit Lane");
}

TEST_F(HubPageTest, NewStudentWithoutALastNameIsRefusedWithWhatWasTypedKept)
{
    openHub();
    // Nothing shown and nothing typed yet: nothing to keep, nothing to say.
    press(onHub<QPushButton>("NewClientButton"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // The table is empty, so the numbering starts at 500.
    EXPECT_EQ(shownId(), "500");

    typeOver(onHub<QLineEdit>("FirstNameField"), "Nameless");
    typeOver(onHub<QLineEdit>("PhoneHomeField"), "9000");
    // This second press would clear the page for another student, but the one on it has typed text
    // and no last name. It is refused, and the number and both fields stay.
    press(onHub<QPushButton>("NewClientButton"));
    EXPECT_EQ(dialogs.messages, QStringList{kNoLastName});
    EXPECT_EQ(shownId(), "500");
    EXPECT_EQ(onHub<QLineEdit>("FirstNameField")->text(), "Nameless");
    EXPECT_EQ(onHub<QLineEdit>("PhoneHomeField")->text(), "9000");
    EXPECT_EQ(count("ClientDB"), 0);
}

TEST_F(HubPageTest, EveryButtonFirstEndsTheEditOfTheFocusedField)
{
    addStudent("500", "Adams");
    addStudent("501", "Miller");
    // Buttons pressed without taking the focus, as a keyboard or another
    // platform presses them: the field being edited still saves first.
    const char *buttons[] = {"NextButton", "PrevButton", "NewClientButton", "FindButton", "DeleteClientButton",
                             "CloseButton1", "AtaGlancebttn", "InvNewBtt"};
    for (const char *name : buttons) {
        // Without a WHERE clause this resets both students, undoing what the round before saved.
        // It runs before the page is reopened so that the page reads the reset values.
        file().exec("UPDATE ClientDB SET StreetName = 'old', FirstName = 'First';");
        reopenHub();
        ASSERT_EQ(shownId(), "500");
        // The text carries the button's name, so a value saved in an earlier round cannot pass for
        // this one.
        typeOver(onHub<QLineEdit>("StreetNameField"), QString("new ") + name);
        ASSERT_EQ(QApplication::focusWidget(), onHub<QLineEdit>("StreetNameField"));
        // click() triggers the button without moving the focus, so the save cannot come from the
        // field losing it through a mouse press.
        onHub<QAbstractButton>(name)->click();
        settle();
        EXPECT_EQ(stored("StreetName", "500"), QString("new ") + name) << name;
        // No field of the student shown before is emptied (New Student clears the page).
        EXPECT_EQ(stored("FirstName", "500"), "First") << name;
        EXPECT_EQ(stored("LastName", "500"), "Adams") << name;
        // A dialog left open by the button, such as the find dialog, would otherwise still be
        // there in the next round.
        closeDialogs();
    }
}

TEST_F(HubPageTest, NewStudentKeepsAnEditInProgressForTheStudentShownBefore)
{
    addStudent("500", "Adams", "Ann");
    openHub();
    // The field is left in mid-edit. New Student must write Anne to 500 before it empties the
    // fields and shows 501; in the other order the edit would be lost or go to the wrong number.
    typeOver(onHub<QLineEdit>("FirstNameField"), "Anne");
    press(onHub<QPushButton>("NewClientButton"));
    EXPECT_EQ(shownId(), "501");
    EXPECT_TRUE(onHub<QLineEdit>("FirstNameField")->text().isEmpty());
    // Leaving the emptied fields writes to the new number, which has no row.
    tabOut(onHub<QLineEdit>("LastNameField"));
    tabOut(onHub<QLineEdit>("FirstNameField"));
    const auto row = file().rows("SELECT LastName, FirstName FROM ClientDB WHERE ClientID = '500'");
    ASSERT_EQ(row.size(), 1u);
    // Had leaving the emptied fields written to 500, both names would now be blank.
    EXPECT_EQ(row[0], (QStringList{"Adams", "Anne"}));
}

TEST_F(HubPageTest, PagesButtonsRefuseWhileNoStudentIsShown)
{
    openHub();
    // New Student, Find, Next and Prev are not in this list: they have a use without a student on
    // the page, and the notice itself points to the last three.
    const char *buttons[] = {"DeleteClientButton", "InvNewBtt", "Attenbut", "Incomebttn",
                             "Schedbttn",          "Invoicebttn", "ClntBillbtt"};
    for (const char *name : buttons) {
        // Reset in each round, so the 1 checked below was set by this press and not left by the
        // one before.
        App().CallerWIndow = 0;
        press(onHub<QAbstractButton>(name));
        SelectionErrorDialog *notice = SelectionErrorDialog::ifOpen();
        ASSERT_NE(notice, nullptr) << name;
        EXPECT_EQ(App().CallerWIndow, 1) << name;
        EXPECT_EQ(control<QLabel>(notice, "StaticText8")->text(), kNoStudentHeading) << name;
        EXPECT_EQ(control<QLabel>(notice, "StaticText7")->text(), kNoStudentBody) << name;
        // The notice must be gone before the next round, or ifOpen() could return this one and
        // hide a button that shows none.
        press(control<QPushButton>(notice, "PushButton1"));
        EXPECT_EQ(SelectionErrorDialog::ifOpen(), nullptr) << name;
    }
    // Refused before anything is stored or said.
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(DeleteClientDialog::ifOpen(), nullptr);
    EXPECT_EQ(count("ClientDB"), 0);
}

TEST_F(HubPageTest, HelpAreaTakesOnlyPressesStrictlyInsideAndThenStoresTheStudent)
{
    openHub();
    press(onHub<QPushButton>("NewClientButton"));
    dialogs.messages.clear();
    QTest::keyClicks(onHub<QLineEdit>("LastNameField"), "Helper");

    // On the area's left edge (x 706) nothing happens.
    QTest::mouseClick(onHub<QFrame>("HelpRectangle"), Qt::LeftButton, {}, QPoint(0, 20));
    settle();
    EXPECT_EQ(App().CallerWIndow, 0);
    EXPECT_EQ(HelpWindow::ifOpen(), nullptr);
    // The new student is still unstored, so a press on the edge has not triggered the save either.
    EXPECT_EQ(count("ClientDB"), 0);

    // Just inside its bottom-left corner (707, 37).
    QTest::mouseClick(onHub<QFrame>("HelpRectangle"), Qt::LeftButton, {}, QPoint(1, 40));
    settle();
    // The click points are in the frame's own coordinates: (1, 40) falls on (707, 37) of the page,
    // which puts the frame's corner at (706, -3). The help route leaves 2 here, while the notice
    // about a missing student leaves 1.
    EXPECT_EQ(App().CallerWIndow, 2);
    HelpWindow *help = HelpWindow::ifOpen();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(stored("LastName", "500"), "Helper");
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // closeDialogs() does not cover the help window, so the test closes it itself.
    help->close();
    settle();
}

TEST_F(HubPageTest, QuitIsDisabledWhileThePageIsInFront)
{
    ClientWindow *hub = openHub();
    // The item has to exist and be disabled, not be left out of the menu; the next line also
    // dereferences it.
    ASSERT_NE(hub->menuItem("FileQuit"), nullptr);
    EXPECT_FALSE(hub->menuItem("FileQuit")->isEnabled());
    EXPECT_TRUE(hub->menuItem("AboutMenu")->isEnabled());
    EXPECT_TRUE(hub->menuItem("AboutMenu")->isVisible());
}

} // namespace
} // namespace velmora::test
