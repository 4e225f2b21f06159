// The ledger's entry form and the row commands: new entries numbered after
// the highest number, edits written back to the entry they were opened on,
// the date and amount checks, and deleting an entry after confirmation.
#include "LedgerFixture.h"

#include "platform/MenuBar.h"

#include <QAction>

#include <string>

namespace velmora::test {
namespace {

// Drives the ledger's entry form through its real controls and checks the result in three places:
// the database file, the ledger's list and the messages and questions recorded in dialogs. Each
// test starts with two students, Ann as 500 and Max as 501, and opens the hub, then the ledger,
// then the form, in that order, since each is reached from the one before. Answers to questions
// are queued before the action that asks them. Tests that loop over cases empty the ledger table
// and the recorded messages between rounds, so that a round sees just its own results.
class EntryFormTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        addStudent("500", "Adams", "Ann");
        addStudent("501", "Miller", "Max");
    }

    // Types into the form's fields: date, credit, debit, method, show, comments.
    void fill(const QString &date, const QString &credit, const QString &debit, const QString &method = "Cash",
              const QString &show = "Yes", const QString &comments = "Lesson")
    {
        // The comments are left out of this list because that control is a QTextEdit, while these
        // five are QLineEdits.
        const std::pair<const char *, QString> fields[] = {
            {"PaymentDateField", date}, {"AmountPaidField", credit}, {"Debitfld", debit},
            {"MethodField", method},    {"ShowField", show},
        };
        // Clearing first makes an empty argument leave an empty field, even in an edit or a new
        // entry that opened with a value such as "0.00".
        for (const auto &[name, text] : fields) {
            onForm<QLineEdit>(name)->clear();
            typeOver(onForm<QLineEdit>(name), text);
        }
        onForm<QTextEdit>("CommentsField")->setPlainText(comments);
    }
    // The same button stores a new entry and saves an edit; just its caption differs, so this
    // serves both kinds of test.
    static void enter() { press(onForm<QPushButton>("EnterRecordButton")); }
};

TEST_F(EntryFormTest, NewEntryOpensForTheLedgersStudentWithTodaysDate)
{
    openHub();
    openLedger();
    NewAttendanceWindow *form = pressForForm("NewEntryButton11");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "New Attendance/Payment Record");
    EXPECT_EQ(onForm<QPushButton>("EnterRecordButton")->text(), "New Record");
    EXPECT_EQ(onForm<QLabel>("AttendanceLabel")->text(), "Ann Adams");
    EXPECT_EQ(onForm<QLineEdit>("PaymentDateField")->text(), "1-Jan-2010");
    EXPECT_EQ(onForm<QLineEdit>("ClientIDField")->text(), "500");
    EXPECT_EQ(onForm<QLineEdit>("AmountPaidField")->text(), "0.00");
    EXPECT_EQ(onForm<QLineEdit>("Debitfld")->text(), "");
    EXPECT_EQ(onForm<QLineEdit>("RefIDfld")->text(), "");
    EXPECT_TRUE(onForm<QLineEdit>("ClientIDField")->isReadOnly());
    EXPECT_TRUE(onForm<QLineEdit>("RefIDfld")->isReadOnly());
    // Quit waits while the form is in front.
    form->Event_EnableMenuItems();
    EXPECT_FALSE(MenuBar::item(form, "FileQuit")->isEnabled());
}

// The highest number before, and the number a new entry takes.
struct NumberCase {
    // These numbers are given to Max's entries while the new entry is Ann's, so the cases also
    // show that numbering runs across students.
    std::vector<const char *> present;
    const char *next;
};

TEST_F(EntryFormTest, ANewEntryIsStoredUnderTheNextNumberAndListed)
{
    // With 9 and 10 present, a comparison as text would take 9 as the highest and give 10 again;
    // by number the answer is 11. An empty table starts at 1.
    const NumberCase cases[] = {
        {{}, "1"},
        {{"9", "10"}, "11"}, // by number: 10 is above 9
        {{"1", "2", "999"}, "1000"},
    };
    openDatabase();
    for (const NumberCase &c : cases) {
        SCOPED_TRACE(c.next);
        file().exec("DELETE FROM AttendanceDB;");
        for (const char *number : c.present)
            addEntry(number, "501", "1", "");
        // The hub and ledger are opened afresh each round, so the pages start from the rows just
        // written straight to the file.
        reopenHub();
        openLedger();
        pressForForm("NewEntryButton11");
        fill("3-mar-09", "$25", "$30");
        enter();
        EXPECT_EQ(NewAttendanceWindow::ifOpen(), nullptr);
        // The typed values are stored in their tidied form: "3-mar-09" becomes "3-Mar-2009" and
        // "$25" becomes "25". The empty fifth value is the invoice number, which the form has no
        // field for.
        EXPECT_EQ(entry(c.next), std::vector<QStringList>({{"500", "3-Mar-2009", "25", "30", "", "Cash", "Yes",
                                                            "Lesson"}}));
        // Max's entries are in the file too, but the list holds just Ann's new one, which is why
        // it is row 0.
        EXPECT_EQ(column(8), QStringList({c.next}));
        EXPECT_EQ(selectedRow(), 0);
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
        AttendanceWindow::ifOpen()->close();
        settle();
    }
}

TEST_F(EntryFormTest, ASavedEntryLeavesTheShownFiguresUntilTheyAreRecalculated)
{
    addEntry("1", "500", "10", "");
    openHub();
    openLedger();
    press(onLedger<QPushButton>("PushButton3"));
    pressForForm("NewEntryButton11");
    fill("2-Jan-2010", "5", "");
    enter();
    // Adding the new credit of 5 to the 10 already worked out would give 15; the figure stays at
    // 10 because nobody has pressed Recalculate Balance again.
    EXPECT_EQ(field("Balancefld"), "10");
    EXPECT_EQ(column(4), QStringList({"", ""}));
    EXPECT_EQ(selectedRow(), 1);
}

// These texts speak of the credit. The debit has its own wording, which its test spells out.
const char kNotANumber[] = "The credit must be a number, such as 40 or 12.50.";
// The limit itself is allowed: 1000000000000 is kept and 1000000000000.01 is refused with this
// message.
const char kTooLarge[] =
    "The credit is more than the ledger can add up exactly; it must be at most $1,000,000,000,000.00.";
const char kPartOfACent[] = "The credit must be in whole cents, such as 40 or 12.50.";

// A typed amount and what the ledger keeps of it; no kept value: refused
// with that message.
struct AmountCase {
    // An empty kept value differs from none: "" means the amount is accepted and stored as empty
    // text, while std::nullopt means it is refused. The refusal text is read just in the second
    // case.
    const char *typed;
    std::optional<const char *> kept;
    const char *refusal = kNotANumber;
};

// A whole number of 401 digits.
const std::string kPastAnyDouble = "1" + std::string(400, '0');

TEST_F(EntryFormTest, AmountsMustBeNumbersAndAreKeptAsPlainNumbers)
{
    // Commas pass where they group thousands, so "1,200" is kept as 1200 but "12,50" is refused.
    // Accepted amounts keep the decimals as typed: "12.5" is not padded to 12.50, and "10.500" is
    // not shortened.
    const AmountCase cases[] = {
        {"40", "40"},
        {"$25", "25"},
        {"1,200", "1200"},
        {"$1,200.50", "1200.50"},
        {"12.5", "12.5"},
        {"", ""},
        {" 7 ", "7"},
        {"  12.50  ", "12.50"},
        {"4O", std::nullopt},
        {"forty", std::nullopt},
        {"12,50", std::nullopt},
        {"12 50", std::nullopt},
        {"1 200.50", std::nullopt},
        {"$ 12", "12"}, // the "$" goes first, the blank is then at the start
        {"1.2.3", std::nullopt},
        {"$", ""},
        // A part of a cent would be rounded in the totals without a word.
        {"10.005", std::nullopt, kPartOfACent},
        {"$1,200.501", std::nullopt, kPartOfACent},
        {"-0.001", std::nullopt, kPartOfACent},
        {".5", ".5"},
        {"10.500", "10.500"}, // whole cents, as typed
        // The most the ledger adds up exactly, and just past it either way.
        {"1000000000000", "1000000000000"},
        {"-1,000,000,000,000.00", "-1000000000000.00"},
        {"1000000000000.01", std::nullopt, kTooLarge},
        {"-1000000000000.01", std::nullopt, kTooLarge},
        {"9999999999999", std::nullopt, kTooLarge},
        {"99999999999999999999", std::nullopt, kTooLarge},
        // Past any number a double holds: too large, never taken as 0.
        {kPastAnyDouble.c_str(), std::nullopt, kTooLarge},
    };
    openHub();
    openLedger();
    // One ledger page stays open for every case; just the form is opened anew. Rows deleted from
    // the file between rounds therefore go behind the list's back, which is why the checks read
    // the file and not the list.
    for (const AmountCase &c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.messages.clear();
        file().exec("DELETE FROM AttendanceDB;");
        pressForForm("NewEntryButton11");
        fill("1-Jan-2010", c.typed, "");
        enter();
        if (c.kept) {
            EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
            // The table was emptied at the start of the round, so the one Amount in it is the one
            // just entered.
            EXPECT_EQ(file().value("SELECT Amount FROM AttendanceDB"), *c.kept);
        } else {
            EXPECT_EQ(dialogs.messages, QStringList({c.refusal}));
            EXPECT_EQ(file().value("SELECT count(*) FROM AttendanceDB"), "0");
            ASSERT_NE(NewAttendanceWindow::ifOpen(), nullptr);
            // A refused amount stays in the field without its "$" but otherwise as typed, so
            // "$1,200.501" is left as "1,200.501" with its comma.
            EXPECT_EQ(onForm<QLineEdit>("AmountPaidField")->text(), QString(c.typed).remove('$'));
            // A refused form stays open, so it has to be cancelled before the next round can open
            // a fresh one.
            press(onForm<QPushButton>("CancelButton"));
        }
        // The form was in front, so the ledger is made active again before its button is pressed
        // in the next round.
        activate(AttendanceWindow::ifOpen());
    }
}

TEST_F(EntryFormTest, ARefusedDebitStoresNothing)
{
    openHub();
    openLedger();
    pressForForm("NewEntryButton11");
    // The credit of 20 is acceptable by itself. That no row appears shows that a bad debit stops
    // the whole entry, not just its own column.
    fill("1-Jan-2010", "20", "thirty");
    enter();
    EXPECT_EQ(dialogs.messages, QStringList({"The debit must be a number, such as 40 or 12.50."}));
    EXPECT_EQ(file().value("SELECT count(*) FROM AttendanceDB"), "0");
    EXPECT_NE(NewAttendanceWindow::ifOpen(), nullptr);

    dialogs.messages.clear();
    // The second attempt is made in the form that the first refusal left open. 30.125 is a number,
    // so it gets past the first check and fails on the half cent.
    fill("1-Jan-2010", "20", "30.125");
    enter();
    EXPECT_EQ(dialogs.messages, QStringList({"The debit must be in whole cents, such as 40 or 12.50."}));
    EXPECT_EQ(file().value("SELECT count(*) FROM AttendanceDB"), "0");
    EXPECT_NE(NewAttendanceWindow::ifOpen(), nullptr);
}

TEST_F(EntryFormTest, RowsStoredWithAPartOfACentReadAsBefore)
{
    // Written straight to the file, this amount never meets the form's check, which would refuse
    // it.
    addEntry("1", "500", "10.005", "");
    openHub();
    openLedger();
    press(onLedger<QPushButton>("PushButton3"));
    EXPECT_EQ(column(3), QStringList({"10.005"}));
    // The check is that a total appears at all; how 10.005 is rounded in it is left open.
    EXPECT_FALSE(field("CreditTotfld").isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

// The window system closes the form (its close box, Alt+F4, which the
// window manager draws although the form asks for none): typing there is
// asked about. What was typed, the answer, and what follows.
struct FormCloseCase {
    // In the cases below, stored and stays are never both true: Yes stores and closes, No closes
    // without storing, and Cancel keeps the form open. Without typing there is no question and the
    // form simply closes.
    const char *name;
    bool editing;
    bool typed;
    std::optional<Answer> answer; // none: no question
    bool stored;
    bool stays;
};

TEST_F(EntryFormTest, TheWindowSystemsCloseAsksAboutTypingNotStored)
{
    const FormCloseCase cases[] = {
        {"nothing typed in a new entry", false, false, std::nullopt, false, false},
        {"nothing typed in an edit", true, false, std::nullopt, false, false},
        {"a new entry, Yes", false, true, Answer::Yes, true, false},
        {"a new entry, No", false, true, Answer::No, false, false},
        {"a new entry, Cancel", false, true, Answer::Cancel, false, true},
        {"an edit, Yes", true, true, Answer::Yes, true, false},
        {"an edit, No", true, true, Answer::No, false, false},
        {"an edit, Cancel", true, true, Answer::Cancel, false, true},
    };
    openDatabase();
    for (const FormCloseCase &c : cases) {
        SCOPED_TRACE(c.name);
        file().exec("DELETE FROM AttendanceDB;");
        // Every round starts with entry 4, also those for a new entry, so the row count is 1
        // unless a second entry was stored.
        addEntry("4", "500", "50", "");
        reopenHub();
        openLedger();
        dialogs.messages.clear();
        dialogs.questions.clear();
        // No row is selected here first: an edit opens because the ledger already has a row
        // selected when it comes up.
        NewAttendanceWindow *form = pressForForm(c.editing ? "ViewRecord11" : "NewEntryButton11");
        ASSERT_NE(form, nullptr);
        if (c.typed)
            typeOver(onForm<QLineEdit>("MethodField"), "Cheque");
        // "$50" is the amount the edit opened with: no typing.
        typeOver(onForm<QLineEdit>("AmountPaidField"), c.editing ? "$50" : "0.00");
        // The answer must be waiting before the close, because the question is asked while the
        // close is being handled.
        if (c.answer)
            dialogs.questionAnswers.enqueue(*c.answer);
        closeFromTheWindowSystem(form);
        settle();

        const QString question = c.editing
                                     ? "The changes to entry 4 have not been stored. Store them before they go?"
                                     : "This entry has not been stored. Store it before it goes?";
        // With no answer expected, the list of questions must be empty, which shows that the form
        // closed without asking.
        EXPECT_EQ(dialogs.questions, c.answer ? QStringList({question}) : QStringList());
        EXPECT_EQ(NewAttendanceWindow::ifOpen() != nullptr, c.stays);
        const int rows = file().value("SELECT count(*) FROM AttendanceDB").toInt();
        // If no row matches, group_concat gives NULL, which is read here as an empty text. If two
        // rows matched it would give "Cheque,Cheque", so the comparison also shows that no more
        // than one row was written.
        const QString method = file().value("SELECT group_concat(Method) FROM AttendanceDB WHERE Method = 'Cheque'");
        // A stored new entry makes a second row; a stored edit rewrites entry 4 and leaves the
        // count at 1.
        EXPECT_EQ(rows, c.stored && !c.editing ? 2 : 1);
        EXPECT_EQ(method, c.stored ? "Cheque" : "");
        // The list must show the stored method too, so storing on the way out updates the ledger
        // as the form's button does.
        if (c.stored) {
            EXPECT_TRUE(column(5).contains("Cheque"));
        }
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
        if (c.stays) {
            ASSERT_NE(NewAttendanceWindow::ifOpen(), nullptr);
            EXPECT_EQ(onForm<QLineEdit>("MethodField")->text(), "Cheque");
            // No answer is queued for this press: Cancel closes the form although it still holds
            // typing.
            press(onForm<QPushButton>("CancelButton"));
            EXPECT_EQ(NewAttendanceWindow::ifOpen(), nullptr);
        }
        AttendanceWindow::ifOpen()->close();
        settle();
    }
}

TEST_F(EntryFormTest, AStoreRefusedOnTheWayOutKeepsTheFormWithItsTyping)
{
    openHub();
    openLedger();
    NewAttendanceWindow *form = pressForForm("NewEntryButton11");
    fill("32-Jan-2010", "5", "");
    // Yes asks for the entry to be stored, which runs into the date check. The refusal has to stop
    // the close as well, or the typing would be lost.
    dialogs.questionAnswers.enqueue(Answer::Yes);
    closeFromTheWindowSystem(form);
    settle();
    EXPECT_EQ(dialogs.messages, QStringList({"Incorrect Date Format\reg. 1-Jan-2005 is an acceptable date (DD-MMM-YYYY)"}));
    ASSERT_NE(NewAttendanceWindow::ifOpen(), nullptr);
    EXPECT_EQ(onForm<QLineEdit>("PaymentDateField")->text(), "32-Jan-2010");
    EXPECT_EQ(file().value("SELECT count(*) FROM AttendanceDB"), "0");

    // Cancel and Escape go as they always did, without a question.
    dialogs.questions.clear();
    // The form still holds the refused typing, the state that brought up a question when the
    // window system closed it. Escape must drop it silently.
    QTest::keyClick(onForm<QLineEdit>("MethodField"), Qt::Key_Escape);
    settle();
    EXPECT_EQ(NewAttendanceWindow::ifOpen(), nullptr);
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_EQ(file().value("SELECT count(*) FROM AttendanceDB"), "0");
}

// A typed date and the message it gets (empty: stored as checked).
struct DateCase {
    // A null message marks a date that is accepted, and stored is then what the file must hold.
    // For a refused date stored is null and is not read.
    const char *typed;
    const char *message;
    const char *stored;
};

TEST_F(EntryFormTest, TheDateIsCheckedWithTheFormsOwnMessages)
{
    // The two refusals differ in wording: a date without its dashes gets the text without "eg.",
    // while a day that does not exist gets the one with it. An empty date is allowed and stored
    // empty.
    const DateCase cases[] = {
        {"3 Mar 2009", "Incorrect Date Format\r 1-Jan-2005 is an acceptable date (DD-MMM-YYYY)", nullptr},
        {"32-Jan-2009", "Incorrect Date Format\reg. 1-Jan-2005 is an acceptable date (DD-MMM-YYYY)", nullptr},
        {"3-Mar-2009", nullptr, "3-Mar-2009"},
        {"", nullptr, ""},
    };
    openHub();
    openLedger();
    for (const DateCase &c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.messages.clear();
        file().exec("DELETE FROM AttendanceDB;");
        pressForForm("NewEntryButton11");
        fill(c.typed, "10", "");
        enter();
        if (c.message) {
            EXPECT_EQ(dialogs.messages, QStringList({c.message}));
            EXPECT_EQ(file().value("SELECT count(*) FROM AttendanceDB"), "0");
            ASSERT_NE(NewAttendanceWindow::ifOpen(), nullptr);
            // The refused date stays in the field exactly as typed, ready to be corrected.
            EXPECT_EQ(onForm<QLineEdit>("PaymentDateField")->text(), c.typed);
            press(onForm<QPushButton>("CancelButton"));
        } else {
            EXPECT_TRUE(dialogs.messages.isEmpty());
            EXPECT_EQ(file().value("SELECT Date FROM AttendanceDB"), c.stored);
        }
        activate(AttendanceWindow::ifOpen());
    }
}

TEST_F(EntryFormTest, EditOpensOnTheSelectedEntryAndWritesBackToItWhateverIsSelectedSince)
{
    addEntry("1", "500", "", "30");
    // Entry 2 carries invoice number 201, as a copied payment does, so that the test can see
    // whether an edit keeps it.
    addEntry("2", "500", "50", "", "5-Jan-2010", "201");
    addEntry("3", "500", "", "30");
    openHub();
    openLedger();
    // Rows count from 0, so this is entry 2.
    selectRow(1);
    NewAttendanceWindow *form = pressForForm("ViewRecord11");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Edit Attendance/Payment Record");
    EXPECT_EQ(onForm<QPushButton>("EnterRecordButton")->text(), "Save Edits");
    EXPECT_EQ(onForm<QLabel>("NewPaymentLabel")->text(), "Edit Payment or Attendance Record");
    EXPECT_EQ(onForm<QLineEdit>("RefIDfld")->text(), "2");
    EXPECT_EQ(onForm<QLineEdit>("PaymentDateField")->text(), "5-Jan-2010");
    EXPECT_EQ(onForm<QLineEdit>("AmountPaidField")->text(), "50");
    EXPECT_EQ(onForm<QLineEdit>("Debitfld")->text(), "");
    EXPECT_EQ(onForm<QTextEdit>("CommentsField")->toPlainText(), "Row 2");

    // Entry 3 is now the selected one. An edit that looked up its target again on saving would
    // overwrite this entry.
    selectRow(2); // whatever the list selects by now
    fill("6-Jan-2010", "55", "", "Cheque", "No", "Paid late");
    enter();
    EXPECT_EQ(NewAttendanceWindow::ifOpen(), nullptr);
    // The 201 is still there although the form neither shows nor sets it: the edit leaves that
    // column alone.
    EXPECT_EQ(entry("2"), std::vector<QStringList>(
                              {{"500", "6-Jan-2010", "55", "", "201", "Cheque", "No", "Paid late"}}));
    EXPECT_EQ(entry("3"), std::vector<QStringList>({{"500", "1-Jan-2010", "", "30", "", "Cash", "Yes", "Row 3"}}));
    EXPECT_EQ(column(7), QStringList({"", "201", ""}));
    EXPECT_EQ(file().value("SELECT count(*) FROM AttendanceDB"), "3");
}

TEST_F(EntryFormTest, ADoubleClickOpensTheSameEditAndWithoutASelectionOnlyTheNotice)
{
    addEntry("1", "500", "5", "");
    openHub();
    openLedger();
    selectRow(0);
    // visualRect gives the cell in the viewport's coordinates, so the clicks below are sent to the
    // viewport and not to the table itself.
    const QRect cell = ledgerList()->visualRect(ledgerList()->model()->index(0, 1));
    // A double click is a press, a release and a second press on the same cell.
    QTest::mouseClick(ledgerList()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(ledgerList()->viewport(), Qt::LeftButton, {}, cell.center());
    settle();
    ASSERT_NE(NewAttendanceWindow::ifOpen(), nullptr);
    EXPECT_EQ(onForm<QLineEdit>("RefIDfld")->text(), "1");
    press(onForm<QPushButton>("CancelButton"));

    // This clears the current cell along with the selection, so the command has no row left to
    // fall back on.
    ledgerList()->selectionModel()->clear();
    press(onLedger<QPushButton>("ViewRecord11"));
    EXPECT_EQ(NewAttendanceWindow::ifOpen(), nullptr);
    EXPECT_NE(SelectionErrorDialog::ifOpen(), nullptr);
    EXPECT_EQ(App().CallerWIndow, CallerStudentDetails);
}

TEST_F(EntryFormTest, AnEditThatCannotBeWrittenKeepsTheFormOpenAndSaysSo)
{
    addEntry("1", "500", "5", "");
    openHub();
    openLedger();
    selectRow(0);
    pressForForm("ViewRecord11");
    fill("1-Jan-2010", "8", "");
    // The trigger is added once the form is open and filled. It makes the UPDATE fail inside
    // SQLite, so the row keeps its 5 and the form must report the failure.
    file().exec("CREATE TRIGGER refuse BEFORE UPDATE ON AttendanceDB BEGIN SELECT RAISE(ABORT, 'no'); END;");
    enter();
    EXPECT_EQ(dialogs.messages, QStringList({"The changes could not be saved to the database; the form keeps them."}));
    EXPECT_NE(NewAttendanceWindow::ifOpen(), nullptr);
    EXPECT_EQ(file().value("SELECT Amount FROM AttendanceDB"), "5");
    file().exec("DROP TRIGGER refuse;");

}

const char kChangedSinceRead[] = "This entry was changed since the list was read; the list is read again.";

// Another page changed the entry since the list was read (the invoice form
// re-dated its copy of a paid invoice), or removed it: an edit or a delete
// of it says so, reads the list again, and writes nothing.
struct ChangedCase {
    // The expected dates are joined with commas in list order, to be compared with the list's date
    // column.
    const char *name;
    const char *change;
    const char *listedAfter; // the dates the list shows once read again
};

const ChangedCase kChanged[] = {
    {"re-dated", "UPDATE AttendanceDB SET Date = '9-Feb-2010' WHERE RefID = '2';", "1-Jan-2010,9-Feb-2010"},
    {"removed", "DELETE FROM AttendanceDB WHERE RefID = '2';", "1-Jan-2010"},
};

TEST_F(EntryFormTest, AnEntryChangedSinceTheListWasReadIsNeitherEditedNorDeleted)
{
    openDatabase();
    for (const ChangedCase &c : kChanged) {
        // Each change is tried with both commands, giving four rounds, since a delete and an edit
        // reach the changed entry by different paths.
        for (const bool deleting : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (deleting ? ", deleted" : ", edited"));
            file().exec("DELETE FROM AttendanceDB;");
            addEntry("1", "500", "", "30");
            addEntry("2", "500", "50", "", "5-Jan-2010", "201");
            reopenHub();
            openLedger();
            dialogs.messages.clear();
            selectRow(1);
            // The form is opened and filled before the file changes, so it holds an edit of an
            // entry that is no longer as it was read.
            if (!deleting) {
                pressForForm("ViewRecord11");
                fill("6-Jan-2010", "55", "");
            }
            file().exec(c.change);
            // The snapshot is taken after the outside change and before the command. It includes
            // rowid, so a row that was deleted and put back under a new rowid would be noticed as
            // well.
            const auto before = file().rows("SELECT rowid, * FROM AttendanceDB ORDER BY rowid");
            if (deleting) {
                press(onLedger<QPushButton>("DeleteEntryButton"));
                // The confirmation comes after the change too, so answering Yes must still not
                // delete the entry.
                press(control<QPushButton>(DeleteClientDialog::ifOpen(), "YesButton"));
            } else {
                enter();
            }
            settle();
            EXPECT_EQ(dialogs.messages, QStringList({kChangedSinceRead}));
            EXPECT_EQ(file().rows("SELECT rowid, * FROM AttendanceDB ORDER BY rowid"), before);
            // The list shows the outside change at once: the new date 9-Feb-2010 in one case, and
            // one row fewer in the other.
            EXPECT_EQ(column(1).join(','), c.listedAfter);
            if (!deleting) {
                // The form keeps what was typed.
                ASSERT_NE(NewAttendanceWindow::ifOpen(), nullptr);
                EXPECT_EQ(onForm<QLineEdit>("AmountPaidField")->text(), "55");
                press(onForm<QPushButton>("CancelButton"));
            }
            AttendanceWindow::ifOpen()->close();
            settle();
        }
    }
}

TEST_F(EntryFormTest, ClearFormKeepsTheStudentDebitAndNumberAndTheEditOverwritesTheSameEntry)
{
    addEntry("4", "500", "50", "30");
    openHub();
    openLedger();
    selectRow(0);
    pressForForm("ViewRecord11");
    press(onForm<QPushButton>("ClearFormButton"));
    EXPECT_EQ(onForm<QLineEdit>("ClientIDField")->text(), "500");
    EXPECT_EQ(onForm<QLineEdit>("Debitfld")->text(), "30");
    EXPECT_EQ(onForm<QLineEdit>("RefIDfld")->text(), "4");
    // Clearing leaves the credit empty, not at the "0.00" that a new entry opens with.
    EXPECT_EQ(onForm<QLineEdit>("AmountPaidField")->text(), "");
    enter();
    // Saving the cleared form is accepted and blanks the date, credit, method, show and comments
    // of entry 4, while the debit of 30 stays.
    EXPECT_EQ(entry("4"), std::vector<QStringList>({{"500", "", "", "30", "", "", "", ""}}));
}

TEST_F(EntryFormTest, ReturnEntersTheRecordAndEscapeCancels)
{
    openHub();
    openLedger();
    pressForForm("NewEntryButton11");
    fill("2-Jan-2010", "$15", "");
    // Return must store what is in the field that still has the focus, including turning "$15"
    // into 15.
    QTest::keyClick(onForm<QLineEdit>("AmountPaidField"), Qt::Key_Return); // still in the credit field
    settle();
    EXPECT_EQ(NewAttendanceWindow::ifOpen(), nullptr);
    EXPECT_EQ(file().value("SELECT Amount FROM AttendanceDB"), "15");

    activate(AttendanceWindow::ifOpen());
    pressForForm("NewEntryButton11");
    fill("3-Jan-2010", "20", "");
    QTest::keyClick(onForm<QLineEdit>("MethodField"), Qt::Key_Escape);
    settle();
    EXPECT_EQ(NewAttendanceWindow::ifOpen(), nullptr);
    // The one row is the entry stored with Return; the one dropped with Escape added nothing.
    EXPECT_EQ(file().value("SELECT count(*) FROM AttendanceDB"), "1");
}

TEST_F(EntryFormTest, CancelLeavesTheLedgerAsItWas)
{
    addEntry("1", "500", "5", "");
    openHub();
    openLedger();
    pressForForm("NewEntryButton11");
    fill("1-Jan-2010", "99", "");
    press(onForm<QPushButton>("CancelButton"));
    EXPECT_EQ(NewAttendanceWindow::ifOpen(), nullptr);
    EXPECT_EQ(file().value("SELECT count(*) FROM AttendanceDB"), "1");
    EXPECT_EQ(column(8), QStringList({"1"}));
}

TEST_F(EntryFormTest, TheFormKeepsTheLedgersStudentWhateverTheHubShows)
{
    openHub();
    openLedger();
    // The hub moves on to Max while the ledger stays open on Ann. A form that asked the hub for
    // its student would store the entry under 501.
    ASSERT_EQ(shownStudent().showStudent(StudentRow("501")), Showing::Shown);
    pressForForm("NewEntryButton11");
    EXPECT_EQ(onForm<QLineEdit>("ClientIDField")->text(), "500");
    fill("1-Jan-2010", "5", "");
    enter();
    EXPECT_EQ(file().value("SELECT ClientID FROM AttendanceDB"), "500");
    EXPECT_EQ(column(8), QStringList({"1"}));
}

TEST_F(EntryFormTest, DeleteRemovesTheEntryAfterYesAndNothingAfterNo)
{
    addEntry("1", "500", "5", "");
    addEntry("2", "500", "7", "");
    openHub();
    openLedger();
    // Working out the balance now, 5 and 7 making 12, gives the check after the delete a figure to
    // compare with.
    press(onLedger<QPushButton>("PushButton3"));
    selectRow(0);
    press(onLedger<QPushButton>("DeleteEntryButton"));
    ASSERT_NE(DeleteClientDialog::ifOpen(), nullptr);
    EXPECT_EQ(App().CallerWIndow, CallerStudentDetails);
    press(control<QPushButton>(DeleteClientDialog::ifOpen(), "NoButton"));
    EXPECT_EQ(file().value("SELECT count(*) FROM AttendanceDB"), "2");
    EXPECT_EQ(column(8), QStringList({"1", "2"}));

    // The confirmation took the front, so the ledger is made active and the row selected again
    // before the second attempt.
    activate(AttendanceWindow::ifOpen());
    selectRow(0);
    press(onLedger<QPushButton>("DeleteEntryButton"));
    press(control<QPushButton>(DeleteClientDialog::ifOpen(), "YesButton"));
    EXPECT_EQ(file().value("SELECT group_concat(RefID) FROM AttendanceDB"), "2");
    EXPECT_EQ(column(8), QStringList({"2"}));
    EXPECT_EQ(field("Balancefld"), "12"); // not worked out again
    // Reading through a newly opened database shows that the delete reached the file and was not
    // just seen by the connection that made it.
    reopenDatabase();
    EXPECT_EQ(file().value("SELECT count(*) FROM AttendanceDB WHERE RefID = '1'"), "0");
}

TEST_F(EntryFormTest, AnEntryTheFileWillNotLetGoStaysInTheList)
{
    addEntry("1", "500", "5", "");
    openHub();
    openLedger();
    selectRow(0);
    // The trigger makes SQLite refuse the DELETE, so the row must stay in both the list and the
    // file; taking it off the list first would leave the two in disagreement.
    file().exec("CREATE TRIGGER keep BEFORE DELETE ON AttendanceDB BEGIN SELECT RAISE(ABORT, 'no'); END;");
    press(onLedger<QPushButton>("DeleteEntryButton"));
    press(control<QPushButton>(DeleteClientDialog::ifOpen(), "YesButton"));
    EXPECT_EQ(dialogs.messages, QStringList({"The entry could not be deleted from the database, so it was kept."}));
    EXPECT_EQ(column(8), QStringList({"1"}));
    EXPECT_EQ(file().value("SELECT count(*) FROM AttendanceDB"), "1");
    file().exec("DROP TRIGGER keep;");
}

// Numbers another tool left twice: Ann has an entry 7, and so has Max, twice.
// Each edit and delete reaches the entry the list shows, and no other.
TEST_F(EntryFormTest, AnEntryWhoseNumberIsTakenTwiceIsEditedAndDeletedAlone)
{
    addEntry("7", "500", "40", "");
    addEntry("7", "501", "5", "");
    addEntry("7", "501", "9", "");
    // Ordering by rowid keeps the rows in the order they were added, so each expected table below
    // can be read against the three lines above.
    const auto everyEntry = [this] {
        return file().rows("SELECT RefID, ClientID, Amount, Method FROM AttendanceDB ORDER BY rowid");
    };
    openHub();
    ASSERT_EQ(shownStudent().showStudent(StudentRow("501")), Showing::Shown);
    openLedger();
    // Both of Max's rows have number 7 and student 501, so the credit is what tells them apart
    // here.
    ASSERT_EQ(column(3), QStringList({"5", "9"}));

    // This is the entry with credit 9. An update that matched on number and student would change
    // the one with 5 as well.
    selectRow(1);
    pressForForm("ViewRecord11");
    fill("2-Jan-2010", "12", "", "Cheque");
    enter();
    EXPECT_EQ(everyEntry(), std::vector<QStringList>({{"7", "500", "40", "Cash"},
                                                      {"7", "501", "5", "Cash"},
                                                      {"7", "501", "12", "Cheque"}}));
    EXPECT_EQ(column(3), QStringList({"5", "12"}));
    // The edited row keeps its place and its selection when the list is updated.
    EXPECT_EQ(selectedRow(), 1);

    activate(AttendanceWindow::ifOpen());
    // Row 0 is the entry with credit 5. After the delete, Ann's entry 7 and Max's edited one must
    // both remain.
    selectRow(0);
    press(onLedger<QPushButton>("DeleteEntryButton"));
    press(control<QPushButton>(DeleteClientDialog::ifOpen(), "YesButton"));
    EXPECT_EQ(everyEntry(), std::vector<QStringList>({{"7", "500", "40", "Cash"}, {"7", "501", "12", "Cheque"}}));
    EXPECT_EQ(column(3), QStringList({"12"}));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

TEST_F(EntryFormTest, DeleteWithoutASelectionShowsTheNoticeOnly)
{
    addEntry("1", "500", "5", "");
    openHub();
    openLedger();
    ledgerList()->selectionModel()->clear();
    press(onLedger<QPushButton>("DeleteEntryButton"));
    // The selection is checked before the confirmation is shown, so there is no dialog in which
    // Yes could be pressed for no entry.
    EXPECT_EQ(DeleteClientDialog::ifOpen(), nullptr);
    EXPECT_NE(SelectionErrorDialog::ifOpen(), nullptr);
    EXPECT_EQ(file().value("SELECT count(*) FROM AttendanceDB"), "1");
}

} // namespace
} // namespace velmora::test
