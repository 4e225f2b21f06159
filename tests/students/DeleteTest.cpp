// Deleting through the shared confirm-and-delete dialog, and the shared notice.
#include "HubFixture.h"

#include "invoices/InvoiceWindow.h"
#include "ledger/AttendanceWindow.h"

#include <QApplication>

namespace velmora::test {
namespace {

// Drives deletion from the button press to the database rows: a question opens, an answer is
// given, then the tables, the page shown and the collected messages are checked. The rows set up
// here give Miller and Adams ledger rows and an invoice each, so a deletion that reaches too far
// shows in the counts. askToDeleteMiller raises the question from the hub, and askFrom builds on
// it to reach the ledger or the invoice list. App().CallerWIndow is shared state: it records which
// page asked and selects the notice's texts. Tests that alter tables directly do so before the hub
// is opened or reopened, so the page is built from those rows.
class DeleteTest : public HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        addStudent("500", "Adams", "Ann");
        addStudent("501", "Miller", "Max");
        addStudent("502", "Zolman", "Zoe");
        // Ledger rows 1 and 2 are Miller's and row 3 is Adams's; invoice 200 is Miller's and 201
        // is Adams's. Zolman has neither. Deleting Miller must therefore take the ledger from
        // three rows to one and leave both invoices.
        file().exec("INSERT INTO AttendanceDB (RefID, ClientID, Amount) VALUES ('1', '501', '30'), ('2', '501', '30'), "
                    "('3', '500', '30');"
                    "INSERT INTO InvoiceDB (RefID, ClientID, Name) VALUES ('200', '501', 'Miller'), "
                    "('201', '500', 'Adams');");
    }

    // Shows Miller and asks to delete him.
    DeleteClientDialog *askToDeleteMiller()
    {
        // The hub opens on the first student by last name, Adams, so a single Next reaches Miller.
        // The check on 501 catches a hub that started elsewhere before anything is deleted.
        openHub();
        press(onHub<QPushButton>("NextButton"));
        EXPECT_EQ(shownId(), "501");
        press(onHub<QPushButton>("DeleteClientButton"));
        DeleteClientDialog *confirm = DeleteClientDialog::ifOpen();
        EXPECT_NE(confirm, nullptr);
        // The expectation above doesn't stop the helper, and a fatal assertion can't be used in a
        // function that returns a value. Hence the null check here and the caller's own assertion
        // on the result.
        if (confirm)
            activate(confirm);
        return confirm;
    }

    // Miller's page of that kind, opened from the hub, and its delete button pressed.
    template <class Page>
    void askFrom(const char *hubButton, const char *deleteButton)
    {
        // Run only to bring the hub to Miller. The question it raises is closed again, so that the
        // one found later can only come from the page's own delete button.
        askToDeleteMiller();
        closeDialogs();
        press(onHub<QPushButton>(hubButton));
        Page *page = kit::opened<Page>("page");
        // A fatal assertion leaves this helper but not the test that called it. The caller still
        // has to check that a question is open.
        ASSERT_NE(page, nullptr);
        press(control<QPushButton>(page, deleteButton));
    }
};

TEST_F(DeleteTest, YesRemovesTheStudentAndTheLedgerRowsKeepsTheInvoicesAndShowsTheLastStudent)
{
    DeleteClientDialog *confirm = askToDeleteMiller();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(App().CallerWIndow, 1);
    EXPECT_EQ(confirm->windowTitle(), "Confirmation");
    EXPECT_EQ(control<QLabel>(confirm, "StaticText8")->text(), "Are you sure you wish to remove Max Miller from the Database ?");
    EXPECT_EQ(control<QLabel>(confirm, "StaticText7")->text(),
              "This button will permanently remove the selected Student from your VLRdatabase5. It will also remove "
              "any attendance/payment records that he or she may have. It will leave all Invoice records for this "
              "client for your future reference. You may also remove this individually from the Invoice List. ");

    press(control<QPushButton>(confirm, "YesButton"));
    EXPECT_EQ(DeleteClientDialog::ifOpen(), nullptr);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // The counts that follow are read after a reopen, so they show what reached the database
    // rather than what an open page still holds.
    reopenDatabase();
    EXPECT_EQ(count("ClientDB", "ClientID = '501'"), 0);
    EXPECT_EQ(count("ClientDB"), 2);
    EXPECT_EQ(count("AttendanceDB", "ClientID = '501'"), 0);
    EXPECT_EQ(count("AttendanceDB", "ClientID = '500'"), 1);
    // Both invoices remain, Miller's 200 included, although his two ledger rows are gone.
    EXPECT_EQ(count("InvoiceDB"), 2);

    // A fresh page, showing the last student by last name.
    ClientWindow *hub = ClientWindow::ifOpen();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->isVisible());
    EXPECT_EQ(rowCount(control<QTableView>(hub, "SelectionTable")), 2);
    // The index counts from zero: of the two rows left, Adams is 0 and Zolman is 1.
    EXPECT_EQ(hub->listIndex(), 1);
    EXPECT_EQ(shownId(), "502");
    EXPECT_EQ(onHub<QLineEdit>("LastNameField")->text(), "Zolman");

    // Miller's number stays with his invoice.
    activate(hub);
    press(onHub<QPushButton>("NewClientButton"));
    EXPECT_EQ(shownId(), "503");
}

// Three ways of declining must have the same effect. Return counts as one of them, so a hasty key
// press on the question can't delete.
TEST_F(DeleteTest, NoReturnAndEscapeRemoveNothing)
{
    const struct {
        const char *name;
        std::function<void(DeleteClientDialog *)> answer;
    } answers[] = {
        {"No", [](DeleteClientDialog *d) { press(control<QPushButton>(d, "NoButton")); }},
        {"Return", [](DeleteClientDialog *d) { QTest::keyClick(d, Qt::Key_Return); }},
        {"Escape", [](DeleteClientDialog *d) { QTest::keyClick(d, Qt::Key_Escape); }},
    };
    for (const auto &a : answers) {
        DeleteClientDialog *confirm = askToDeleteMiller();
        ASSERT_NE(confirm, nullptr) << a.name;
        a.answer(confirm);
        settle();
        EXPECT_EQ(DeleteClientDialog::ifOpen(), nullptr) << a.name;
        EXPECT_EQ(count("ClientDB"), 3) << a.name;
        EXPECT_EQ(count("AttendanceDB"), 3) << a.name;
        EXPECT_EQ(shownId(), "501") << a.name;
        // The helper presses Next once and expects 501, so each round has to begin with the hub
        // back on Adams.
        reopenHub();
    }
}

// Space presses whichever button has the focus. With the focus on "No", a stray Space declines,
// and this must hold for callers 1, 2 and 3 alike.
TEST_F(DeleteTest, EveryCallersQuestionOpensWithTheFocusOnNoSoSpaceDeletesNothing)
{
    // The three pages that ask, each by its own delete button on Miller's rows.
    const struct {
        const char *name;
        int code;
        // The questions differ in how they are reached: code 1 comes straight from the hub, while
        // 2 and 3 go through a page opened from it with Miller selected.
        std::function<void()> ask;
    } callers[] = {
        {"Delete Student", 1, [this] { askToDeleteMiller(); }},
        {"the ledger's Delete Entry", 2, [this] { askFrom<AttendanceWindow>("Attenbut", "DeleteEntryButton"); }},
        {"the invoice list's Delete Selected Invoice", 3,
         [this] { askFrom<InvoiceWindow>("Invoicebttn", "EraseInvoiceButton"); }},
    };
    for (const auto &caller : callers) {
        SCOPED_TRACE(caller.name);
        caller.ask();
        DeleteClientDialog *confirm = DeleteClientDialog::ifOpen();
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(App().CallerWIndow, caller.code);
        activate(confirm);
        EXPECT_EQ(QApplication::focusWidget(), control<QPushButton>(confirm, "NoButton"));
        // Sent to the widget that really has the focus, not to "No" by name. If the focus were on
        // "Yes", the row counts below would change.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        settle();
        EXPECT_EQ(DeleteClientDialog::ifOpen(), nullptr);
        EXPECT_EQ(count("ClientDB"), 3);
        EXPECT_EQ(count("AttendanceDB"), 3);
        EXPECT_EQ(count("InvoiceDB"), 2);
        EXPECT_TRUE(dialogs.messages.isEmpty());
        closeDialogs();
        // The ledger or invoice page of this round must not stay open into the next, which starts
        // again from the hub.
        closeAllWindows();
    }
}

// With no student left, the page shows the number the next one would get. Invoices count towards
// it: with nothing stored it is 500, but an invoice still carrying 500 pushes it to 501.
TEST_F(DeleteTest, DeletingTheOnlyStudentLeavesTheNextNumberShown)
{
    const struct {
        const char *name;
        const char *invoices;
        const char *shown;
    } cases[] = {
        {"no invoices", "DELETE FROM InvoiceDB;", "500"},
        {"an invoice keeps the number", "DELETE FROM InvoiceDB; INSERT INTO InvoiceDB (RefID, ClientID) VALUES "
                                        "('300', '500');",
         "501"},
    };
    for (const auto &c : cases) {
        // The ledger is emptied too, because its rows carry 500 and 501 and would raise the next
        // number to 502. Each case likewise clears the invoices first, as Miller's carries 501.
        file().exec(QStringLiteral("DELETE FROM ClientDB; DELETE FROM AttendanceDB;"
                                   "INSERT INTO ClientDB (ClientID, LastName) VALUES ('500', 'Only');")
                    + c.invoices);
        // Rebuilds the page from the rows just written; otherwise it could still show the students
        // of the previous state.
        reopenHub();
        press(onHub<QPushButton>("DeleteClientButton"));
        ASSERT_NE(DeleteClientDialog::ifOpen(), nullptr) << c.name;
        press(control<QPushButton>(DeleteClientDialog::ifOpen(), "YesButton"));
        EXPECT_EQ(count("ClientDB"), 0) << c.name;
        EXPECT_EQ(rowCount(onHub<QTableView>("SelectionTable")), 0) << c.name;
        EXPECT_TRUE(onHub<QLineEdit>("LastNameField")->text().isEmpty()) << c.name;
        EXPECT_EQ(shownId(), c.shown) << c.name;
    }
}

// The student and the ledger rows must go together or not at all. SQLite's ABORT undoes just the
// failing statement, so a student deleted in an earlier statement would stay deleted unless that
// is rolled back as well.
TEST_F(DeleteTest, AFailedDeleteRemovesNeitherTheStudentNorTheLedgerRows)
{
    // The ledger rows cannot go; so the student must stay too.
    file().exec("CREATE TRIGGER keep BEFORE DELETE ON AttendanceDB BEGIN SELECT RAISE(ABORT, 'kept'); END;");
    DeleteClientDialog *confirm = askToDeleteMiller();
    ASSERT_NE(confirm, nullptr);
    press(control<QPushButton>(confirm, "YesButton"));
    EXPECT_EQ(dialogs.messages, QStringList{"The student could not be deleted, so nothing was removed."});
    EXPECT_EQ(DeleteClientDialog::ifOpen(), nullptr);
    reopenDatabase();
    // Miller and both his ledger rows are still there after the reopen, and the hub hasn't moved
    // off him.
    EXPECT_EQ(count("ClientDB", "ClientID = '501'"), 1);
    EXPECT_EQ(count("AttendanceDB", "ClientID = '501'"), 2);
    EXPECT_EQ(shownId(), "501");
}

// A new, blank page has no last name, so there is nobody to ask about. The notice takes the place
// of the question, under the same code 1, and the count of three shows that the blank page isn't
// stored as a row.
TEST_F(DeleteTest, EmptyLastNameShowsTheNoticeInstead)
{
    openHub();
    press(onHub<QPushButton>("NewClientButton"));
    press(onHub<QPushButton>("DeleteClientButton"));
    EXPECT_EQ(DeleteClientDialog::ifOpen(), nullptr);
    ASSERT_NE(SelectionErrorDialog::ifOpen(), nullptr);
    EXPECT_EQ(App().CallerWIndow, 1);
    EXPECT_EQ(control<QLabel>(SelectionErrorDialog::ifOpen(), "StaticText8")->text(), kNoStudentHeading);
    EXPECT_EQ(count("ClientDB"), 3);
}

// The question does open here, since a last name has been typed. The missing row is found out only
// after "Yes", which then raises the notice.
TEST_F(DeleteTest, WithoutASelectedRowYesDeletesNothingAndSaysSo)
{
    // An empty list selects no row: a new student typed on it is not stored yet.
    file().exec("DELETE FROM ClientDB;");
    openHub();
    press(onHub<QPushButton>("NewClientButton"));
    dialogs.messages.clear(); // the empty page's "Every Record must have a valid Lastname"
    QTest::keyClicks(onHub<QLineEdit>("LastNameField"), "Brown");
    // An index of -1 means no row is selected. The rest of the test depends on it, so a failure
    // stops here.
    ASSERT_EQ(ClientWindow::ifOpen()->listIndex(), -1);
    press(onHub<QPushButton>("DeleteClientButton"));
    ASSERT_NE(DeleteClientDialog::ifOpen(), nullptr);
    press(control<QPushButton>(DeleteClientDialog::ifOpen(), "YesButton"));

    // The code was 1 when the student page asked. It is 4 now, which makes the notice speak of
    // selecting an item instead of a missing student.
    EXPECT_EQ(App().CallerWIndow, 4);
    ASSERT_NE(SelectionErrorDialog::ifOpen(), nullptr);
    EXPECT_EQ(control<QLabel>(SelectionErrorDialog::ifOpen(), "StaticText8")->text(),
              "You must select an item before you can perform that operation. ");
    EXPECT_EQ(count("ClientDB"), 0);
    EXPECT_EQ(count("AttendanceDB"), 3); // nothing was deleted
    // The page was built again: empty, with the number the next student takes
    // (the ledger rows still carry 500 and 501).
    EXPECT_EQ(shownId(), "502");
    EXPECT_TRUE(onHub<QLineEdit>("LastNameField")->text().isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// The dialog deletes nothing by itself here: it passes the key back to the function given at
// opening. The question's heading is the same for both codes, while the explanation differs.
TEST_F(DeleteTest, LedgerRowsAndInvoicesGoByTheKeyTheirPageHandsOver)
{
    const struct {
        int code;
        const char *key;
        const char *table;
        const char *body;
    } cases[] = {
        {2, "2", "AttendanceDB",
         "This button will permanently remove the currently selected Attendance record from the VLRdatabase5. The "
         "currently selected record is the one in the list that is highlighted (appears in a different colour)."},
        {3, "200", "InvoiceDB",
         "The currently selected record is the one in the list that is highlighted (appears in a different colour)."},
    };
    openHub();
    for (const auto &c : cases) {
        int dropped = 0;
        // The opening page hands over the key and its own deletion.
        const QString table = QString::fromLatin1(c.table);
        // The counter is captured by reference, which holds because "Yes" is pressed before the
        // round ends. The table name is copied into the function.
        DeleteClientDialog *confirm =
            DeleteClientDialog::open(CallerCode(c.code), c.key, [&dropped, table](const QString &key) {
                // A table name can't be a bound parameter in SQL, so it is joined into the text;
                // the key is bound.
                Vlrdatabase5->execute("DELETE FROM " + table + " WHERE RefID = ?", {key});
                ++dropped;
            });
        EXPECT_EQ(control<QLabel>(confirm, "StaticText8")->text(), "Are you sure you wish to remove the currently selected record ?");
        EXPECT_EQ(control<QLabel>(confirm, "StaticText7")->text(), c.body);
        const int before = count(c.table);
        press(control<QPushButton>(confirm, "YesButton"));
        // One row less than before: the ledger goes from 3 to 2 and the invoices from 2 to 1. The
        // checks after it make sure that it was the row with the given key, and that the function
        // ran once.
        EXPECT_EQ(count(c.table), before - 1) << c.table;
        EXPECT_EQ(count(c.table, QStringLiteral("RefID = '%1'").arg(c.key)), 0) << c.table;
        EXPECT_EQ(dropped, 1) << c.table;
        EXPECT_EQ(count("ClientDB"), 3);
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// Codes 1 to 4 have texts of their own, with 2 and 4 alike and 3 differing only in "item/record".
// A code outside them, here 9, gets a general heading and an empty explanation.
TEST_F(DeleteTest, TheNoticeSaysWhatEachCodeNeeds)
{
    const QString selectItem = "You must select an item before you can perform that operation. ";
    const QString clicking = "Clicking on different items in the list changes the selected item. ";
    const struct {
        int code;
        QString heading, body;
    } cases[] = {
        {1, kNoStudentHeading, kNoStudentBody},
        {2, selectItem,
         "The selected item is the item or record in the list that is highlighted ie. is in a different colour. " + clicking},
        {3, selectItem,
         "The selected item is the item/record in the list that is highlighted ie. is in a different colour. " + clicking},
        {4, selectItem,
         "The selected item is the item or record in the list that is highlighted ie. is in a different colour. " + clicking},
        {9, "You must select an item from the list in order to perform that operation.", ""},
    };
    openHub();
    for (const auto &c : cases) {
        // Set before the notice is shown, because the notice has no other way to learn which texts
        // this round expects.
        App().CallerWIndow = c.code;
        SelectionErrorDialog *notice = SelectionErrorDialog::instance();
        notice->showInFront();
        EXPECT_EQ(notice->windowTitle(), "Help Guide");
        EXPECT_EQ(control<QLabel>(notice, "StaticText8")->text(), c.heading) << c.code;
        EXPECT_EQ(control<QLabel>(notice, "StaticText7")->text(), c.body) << c.code;
        activate(notice);
        // Odd codes are closed with Return and even ones with Escape, so both keys are tried:
        // Return for 1, 3 and 9, Escape for 2 and 4.
        QTest::keyClick(notice, c.code % 2 ? Qt::Key_Return : Qt::Key_Escape);
        settle();
        EXPECT_EQ(SelectionErrorDialog::ifOpen(), nullptr) << c.code;
    }
}

// Just the database is opened, not the hub. Pressing the notice's button must then bring up the
// hub on its first student, Adams.
TEST_F(DeleteTest, ClosingTheNoticeWithTheHubClosedOpensIt)
{
    openDatabase();
    App().CallerWIndow = 1;
    SelectionErrorDialog::instance()->showInFront();
    press(control<QPushButton>(SelectionErrorDialog::ifOpen(), "PushButton1"));
    ClientWindow *hub = ClientWindow::ifOpen();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->isVisible());
    EXPECT_EQ(shownId(), "500");
}

TEST_F(DeleteTest, TheExplanationFitsBetweenTheSeparatorLines)
{
    // The rules run from x 27 to 356, the first ends at y 59 and the second starts at y 166.
    const QRect between(27, 59, 329, 166 - 59);
    // The explanation's length depends on the code, so each is measured. No deletion is handed
    // over, as the dialog is closed without an answer.
    for (CallerCode code : {CallerFrontPage, CallerStudentDetails, CallerInvoiceList}) {
        openHub();
        DeleteClientDialog *confirm = DeleteClientDialog::open(code, QStringLiteral("1"), nullptr);
        QLabel *explanation = control<QLabel>(confirm, "StaticText7");
        EXPECT_TRUE(between.contains(explanation->geometry())) << code;
        // The height the wrapped text needs at the label's width must not exceed the label's
        // height, or its last lines would be cut off.
        EXPECT_LE(explanation->heightForWidth(explanation->width()), explanation->height()) << code;
        confirm->close();
        settle();
    }
}

// The key 501 is valid and has ledger rows, but with a null function the dialog must report the
// problem and leave both tables alone.
TEST_F(DeleteTest, YesWithNothingHandedOverDeletesNothingAndSaysSo)
{
    openHub();
    DeleteClientDialog *confirm = DeleteClientDialog::open(CallerFrontPage, QStringLiteral("501"), nullptr);
    press(control<QPushButton>(confirm, "YesButton"));
    EXPECT_EQ(dialogs.messages, QStringList{"Nothing was given to delete, so nothing was removed."});
    EXPECT_EQ(count("ClientDB"), 3);
    EXPECT_EQ(count("AttendanceDB"), 3);
    EXPECT_EQ(DeleteClientDialog::ifOpen(), nullptr);
}

// The number alone doesn't identify a student here, so the deletion has to pick the row shown.
// Ledger rows go only with the last student who has their number.
TEST_F(DeleteTest, OfTwoStudentsSharingANumberOnlyTheOneShownGoesAndTheOtherKeepsTheLedgerRows)
{
    // Left so by another tool: Baker under Adams's number, shown after her.
    file().exec("INSERT INTO ClientDB (ClientID, LastName, FirstName) VALUES ('500', 'Baker', 'Bo');");
    // Queries again at each call, so the same helper gives the list after the first and after the
    // second deletion.
    const auto students = [this] { return file().rows("SELECT LastName FROM ClientDB ORDER BY LastName"); };
    openHub();
    press(onHub<QPushButton>("NextButton"));
    ASSERT_EQ(onHub<QLineEdit>("LastNameField")->text(), "Baker");
    press(onHub<QPushButton>("DeleteClientButton"));
    ASSERT_NE(DeleteClientDialog::ifOpen(), nullptr);
    press(control<QPushButton>(DeleteClientDialog::ifOpen(), "YesButton"));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(students(), (std::vector<QStringList>{{"Adams"}, {"Miller"}, {"Zolman"}}));
    // The rows under the number cannot tell whose they are: Adams, still there, keeps them.
    EXPECT_EQ(count("AttendanceDB", "ClientID = '500'"), 1);

    // The last one under the number takes them with her.
    press(onHub<QPushButton>("PrevButton"));
    // After the first deletion the page shows the last student, Zolman. Two steps back pass Miller
    // and reach Adams.
    press(onHub<QPushButton>("PrevButton"));
    ASSERT_EQ(onHub<QLineEdit>("LastNameField")->text(), "Adams");
    press(onHub<QPushButton>("DeleteClientButton"));
    press(control<QPushButton>(DeleteClientDialog::ifOpen(), "YesButton"));
    EXPECT_EQ(students(), (std::vector<QStringList>{{"Miller"}, {"Zolman"}}));
    EXPECT_EQ(count("AttendanceDB", "ClientID = '500'"), 0);
    EXPECT_EQ(count("AttendanceDB", "ClientID = '501'"), 2);
}

} // namespace
} // namespace velmora::test
