// Marking paid, the typed paid date and deleting on the invoice list, and the
// income between two dates.

#include "ListFixture.h"

namespace velmora::test {

namespace {
// The messages are compared whole with what the list said, so a changed space or letter in the
// program's text fails these tests.
const QString kCopying = QStringLiteral("Copying this payment into the student's Attendance and Payment records.");
const QString kCopied =
    QStringLiteral("This Record has already been copied to the Attendance and Payment database");
// The leading space and the missing one after the full stop belong to the expected text.
const QString kNoAmount = QStringLiteral(" A valid payment needs to be in the Payment field for a date to be "
                                         "entered.Please go to the related invoice page");
} // namespace

class PayTest : public ListTest {};

// The first press makes the ledger copy, the second must find it through the invoice number in
// Attndxtr2 and leave both records as they are.
TEST_F(PayTest, MarkPaidCopiesThePaymentOnceAndKeepsAStoredDate)
{
    addStudent("503", "Adams", "Ann");
    addInvoice("215", "503", "$400.00");
    // The ids are stored as text, where '9' sorts after '41'. The copy must get 42, one above the
    // highest number; taking the highest text would give 10.
    file().exec("INSERT INTO AttendanceDB (RefID, ClientID) VALUES ('41', '1'), ('9', '1');");
    clock.fixed = QDateTime(QDate(2010, 7, 3), QTime(10, 0));
    openList();
    // No row is selected here by hand: the list opens with its last row selected, and there is one
    // invoice.
    pressOnList("MrkPaid");
    EXPECT_EQ(dialogs.messages, QStringList{kCopying});
    // The copy holds the amount without its dollar sign, the clock's day as its date, and the
    // invoice number 215 in Attndxtr2, which ties it to the invoice.
    EXPECT_EQ(file().rows("SELECT RefID, ClientID, Date, Amount, Attndxtr2, Comments FROM AttendanceDB WHERE "
                          "RefID = '42'"),
              (std::vector<QStringList>{{"42", "503", "3-Jul-2010", "400.00", "215",
                                         "This payment was copied from the Invoice Database when the invoice was "
                                         "marked as paid  (refer to invoice number in the Invoice list)"}}));
    EXPECT_EQ(file().rows("SELECT Paid, Paidate FROM InvoiceDB"),
              (std::vector<QStringList>{{"Paid", "3-Jul-2010"}}));
    EXPECT_EQ(cellText(list(), 0, 6), "Paid");
    EXPECT_EQ(cellText(list(), 0, 7), "3-Jul-2010");

    // The teacher corrects the copy (a part payment, another day). Again, a
    // month later: no second copy, the correction stands, and the invoice
    // keeps its paid date.
    file().exec("UPDATE AttendanceDB SET Amount = '390.00', Date = '1-Jul-2010' WHERE RefID = '42';");
    // Messages pile up across presses, so they are cleared for the next comparison to see those of
    // the second press alone.
    dialogs.messages.clear();
    // The clock moves on so that a paid date written again would show as 9-Aug-2010 instead of
    // passing unnoticed.
    clock.fixed = QDateTime(QDate(2010, 8, 9), QTime(10, 0));
    pressOnList("MrkPaid");
    EXPECT_EQ(dialogs.messages, QStringList{kCopied});
    // Looked up by invoice number and not by RefID 42, so that a second copy under a new id would
    // appear here as a second row.
    EXPECT_EQ(file().rows("SELECT RefID, Date, Amount FROM AttendanceDB WHERE Attndxtr2 = '215'"),
              (std::vector<QStringList>{{"42", "1-Jul-2010", "390.00"}}));
    EXPECT_EQ(file().value("SELECT Paidate FROM InvoiceDB"), "3-Jul-2010");
    EXPECT_EQ(cellText(list(), 0, 7), "3-Jul-2010");
}

// An invoice is known by its number and its student together. Marking, typing a date and deleting
// are each done on Ann's invoice, and after each one Ben's records are compared with how they
// stood at the start.
TEST_F(PayTest, OneStudentsInvoiceNeverReachesAnotherStudentsOfTheSameNumber)
{
    // Another tool left two invoices numbered 300: Ben's (read first) is
    // paid, with a copy the teacher corrected; Ann's is not paid.
    addStudent("500", "Adams", "Ann");
    addStudent("501", "Brown", "Ben");
    addInvoice("300", "501", "$250.00", "1-Jan-2010", "Paid", "1-Mar-2010", "Brown");
    addInvoice("300", "500", "$100.00", "1-Jan-2010", "", "", "Adams");
    file().exec("INSERT INTO AttendanceDB (RefID, ClientID, Date, Amount, Attndxtr2) "
                "VALUES ('1', '501', '2-Mar-2010', '200.00', '300');");
    // Reads Ben's invoice and his ledger rows afresh at each call. A write that went by the number
    // 300 alone would change one of the two.
    const auto bens = [this] {
        return std::pair{file().rows("SELECT Total, Paid, Paidate FROM InvoiceDB WHERE ClientID = '501'"),
                         file().rows("SELECT RefID, Date, Amount FROM AttendanceDB WHERE ClientID = '501'")};
    };
    const auto bensBefore = bens();
    clock.fixed = QDateTime(QDate(2010, 7, 3), QTime(10, 0));
    openList();
    // Both rows show the number 300, so Ann's is found by the student id in column 1. The lambda
    // must return nothing, because ASSERT_GE leaves it with a bare return when the row is missing
    // (indexOf gives -1).
    const auto selectAnns = [this] {
        const int row = int(column(1).indexOf("500"));
        ASSERT_GE(row, 0);
        selectRow(row);
    };

    selectAnns();
    pressOnList("MrkPaid");
    EXPECT_EQ(dialogs.messages, QStringList{kCopying});
    EXPECT_EQ(file().rows("SELECT Paid, Paidate FROM InvoiceDB WHERE ClientID = '500'"),
              (std::vector<QStringList>{{"Paid", "3-Jul-2010"}}));
    // Ann gets a copy of her own with the next id, 2. Ben's copy of the same number must not count
    // as hers, or the message would have been that it was copied already.
    EXPECT_EQ(ledger(), (std::vector<QStringList>{{"1", "501", "2-Mar-2010", "200.00", "300"},
                                                  {"2", "500", "3-Jul-2010", "100.00", "300"}}));
    EXPECT_EQ(bens(), bensBefore);

    // Ann's invoice now has its copy, so a new date has to move both of her dates and add no
    // ledger row.
    selectAnns();
    typePaidDate(selectedRow(), "4-Jul-2010");
    EXPECT_EQ(file().rows("SELECT Paidate FROM InvoiceDB WHERE ClientID = '500'"),
              (std::vector<QStringList>{{"4-Jul-2010"}}));
    EXPECT_EQ(file().rows("SELECT Date FROM AttendanceDB WHERE ClientID = '500'"),
              (std::vector<QStringList>{{"4-Jul-2010"}}));
    EXPECT_EQ(bens(), bensBefore);

    selectAnns();
    pressOnList("EraseInvoiceButton");
    press(control<QPushButton>(DeleteClientDialog::ifOpen(), "YesButton"));
    settle();
    // One invoice must be left in the file and in the list. Deleting by number would have taken
    // both.
    EXPECT_EQ(file().rows("SELECT ClientID FROM InvoiceDB"), (std::vector<QStringList>{{"501"}}));
    EXPECT_EQ(column(1), QStringList{"501"});
    EXPECT_EQ(bens(), bensBefore);
}

// Calls the store directly, without a window. Ben's invoice is inserted first, so a lookup by
// number alone would come upon his row before Ann's.
TEST_F(PayTest, TheFormsStoreWritesTheInvoiceOfItsOwnStudent)
{
    addStudent("500", "Adams", "Ann");
    addStudent("501", "Brown", "Ben");
    addInvoice("300", "501", "$250.00", "1-Jan-2010", "", "", "Brown");
    addInvoice("300", "500", "$100.00", "1-Jan-2010", "", "", "Adams");
    openDatabase();
    // The columns hold what goes into the invoice row, while paidDate and amount are for the
    // ledger copy, where the amount has no dollar sign: $120.00 in the invoice is 120.00 there.
    InvoiceStore::Invoice ann;
    ann.refId = "300";
    ann.clientId = "500";
    ann.columns.setField("Total", "$120.00");
    ann.columns.setField("Paid", "Paid");
    ann.columns.setField("Paidate", "5-Mar-2010");
    ann.paidDate = "5-Mar-2010";
    ann.amount = "120.00";
    // The ledger is empty, so storing a paid invoice has to report that it made a copy.
    EXPECT_EQ(InvoiceStore::store(ann), InvoiceStore::Stored::WithNewCopy);
    EXPECT_EQ(file().rows("SELECT ClientID, Total, Paidate FROM InvoiceDB ORDER BY rowid"),
              (std::vector<QStringList>{{"501", "$250.00", ""}, {"500", "$120.00", "5-Mar-2010"}}));
    // Reading back takes number and student too: the same number gives $120.00 for Ann and $250.00
    // for Ben.
    ASSERT_EQ(InvoiceStore::readInvoice("300", "500")->field("Total"), "$120.00");
    EXPECT_EQ(InvoiceStore::readInvoice("300", "501")->field("Total"), "$250.00");
}

// The status and the ledger disagree on purpose in both invoices. Invoice 200 says PAID but has no
// copy, so one is made; invoice 201 has no status but has a copy, so none is added.
TEST_F(PayTest, TheLedgerDecidesWhetherThePaymentWasCopied)
{
    addStudent("500", "Adams", "Ann");
    // Paid by status but never copied; copied but the status lost.
    addInvoice("200", "500", "$10.00", "1-Jan-2010", "PAID", "");
    addInvoice("201", "500", "$20.00", "1-Jan-2010", "", "");
    file().exec("INSERT INTO AttendanceDB (RefID, ClientID, Amount, Attndxtr2) VALUES ('1', '500', '20.00', '201');"
                // Another student's row with the same number is not this copy.
                "INSERT INTO AttendanceDB (RefID, ClientID, Amount, Attndxtr2) VALUES ('2', '777', '5.00', '200');");
    openList();
    selectRow(0);
    pressOnList("MrkPaid");
    selectRow(1);
    pressOnList("MrkPaid");
    // Both presses are checked at once, in order: the first row copies, the second says it was
    // copied before.
    EXPECT_EQ(dialogs.messages, (QStringList{kCopying, kCopied}));
    EXPECT_EQ(count("AttendanceDB", "ClientID = '500' AND Attndxtr2 = '200'"), 1);
    EXPECT_EQ(count("AttendanceDB", "ClientID = '500' AND Attndxtr2 = '201'"), 1);
    // The new id is 3 because ids are counted over all students: the highest so far, 2, belongs to
    // student 777.
    EXPECT_EQ(file().value("SELECT RefID FROM AttendanceDB WHERE ClientID = '500' AND Attndxtr2 = '200'"), "3");
}

// Goes through the refusals first, while invoice 200 is still unpaid, then the invoice without an
// amount, then two accepted dates on the same invoice. The ledger rows expected at the end rely on
// nothing having been stored by the refusals.
TEST_F(PayTest, ATypedPaidDateIsCheckedThenStoredWithItsOneLedgerCopy)
{
    addStudent("500", "Adams", "Ann");
    addInvoice("200", "500", "$50.00");
    // This invoice has no total. It serves the case where the date is good and the missing amount
    // is what stops it.
    addInvoice("201", "500", "");
    openList();

    // The wordings differ slightly by the kind of mistake. Empty text has its own message; an
    // unknown month and a five-digit year give the one with 2007is run together; a day of 32, the
    // year 1850 and slashes give the one with the space.
    struct Refused {
        const char *typed;
        const char *message;
    } refused[] = {
        {"", "Date Due box must contain a valid date\reg. 1-Jan-2007 is an acceptable date (DD-MMM-YYYY)"},
        {"5-Foo-2010", "Incorrect Date Format\reg. 1-Jan-2007is an acceptable date (DD-MMM-YYYY)"},
        {"1-Jan-20100", "Incorrect Date Format\reg. 1-Jan-2007is an acceptable date (DD-MMM-YYYY)"},
        {"32-Jan-2010", "Incorrect Date Format\reg. 1-Jan-2007 is an acceptable date (DD-MMM-YYYY)"},
        {"1-Jan-1850", "Incorrect Date Format\reg. 1-Jan-2007 is an acceptable date (DD-MMM-YYYY)"},
        {"1/1/2010", "Incorrect Date Format\reg. 1-Jan-2007 is an acceptable date (DD-MMM-YYYY)"},
    };
    for (const Refused &r : refused) {
        dialogs.messages.clear();
        typePaidDate(0, r.typed);
        EXPECT_EQ(dialogs.messages, QStringList{r.message}) << r.typed;
        EXPECT_EQ(cellText(list(), 0, 7), "") << r.typed; // not stored, not kept
    }
    // Joined with a slash, the two columns are checked in one go: a bare slash means both are
    // empty texts. A NULL in either would make the whole value NULL and fail the check.
    EXPECT_EQ(file().value("SELECT Paid || '/' || Paidate FROM InvoiceDB WHERE RefID = '200'"), "/");
    EXPECT_EQ(count("AttendanceDB"), 0);

    // No amount: the payment message, nothing stored.
    dialogs.messages.clear();
    typePaidDate(1, "1-Jan-2010");
    EXPECT_EQ(dialogs.messages, QStringList{kNoAmount});
    EXPECT_EQ(file().value("SELECT Paidate FROM InvoiceDB WHERE RefID = '201'"), "");
    EXPECT_EQ(cellText(list(), 1, 7), "");

    // An unpaid invoice becomes paid with its copy; a second date corrects
    // the dates of both, and the amount the teacher corrected in the copy stays.
    dialogs.messages.clear();
    // The date is stored in the program's form and not as typed: jan becomes Jan and the year 10
    // becomes 2010.
    typePaidDate(0, "1-jan-10");
    EXPECT_EQ(cellText(list(), 0, 7), "1-Jan-2010");
    EXPECT_EQ(ledger(), (std::vector<QStringList>{{"1", "500", "1-Jan-2010", "50.00", "200"}}));
    // Sets the copy apart from the invoice's $50.00. If the second date wrote the whole copy anew,
    // the amount would go back to 50.00.
    file().exec("UPDATE AttendanceDB SET Amount = '45.00';");
    typePaidDate(0, "05-Feb-2010");
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // The leading zero of a typed day is kept: 05-Feb-2010 is stored just so, in the invoice and
    // in the copy.
    EXPECT_EQ(file().rows("SELECT Paid, Paidate FROM InvoiceDB WHERE RefID = '200'"),
              (std::vector<QStringList>{{"Paid", "05-Feb-2010"}}));
    EXPECT_EQ(ledger(), (std::vector<QStringList>{{"1", "500", "05-Feb-2010", "45.00", "200"}}));
    EXPECT_EQ(cellText(list(), 0, 7), "05-Feb-2010");
    EXPECT_EQ(cellText(list(), 0, 6), "Paid");
}

// Every way the list closes while a paid date is still being typed into its
// cell: the date is entered as Return would enter it.
struct PaidDateCloseCase {
    // Used in the failure trace, and also compared with "the quit" to know whether a quit is
    // expected, so that text must stay the same in both places.
    const char *name;
    // Run while the list is open and a date is being typed. It looks the window up when called,
    // since the table is built before there is one.
    std::function<void()> close;
};

// The order matters: the test of dates that cannot be stored takes the first two entries by their
// index.
const PaidDateCloseCase kPaidDateCloses[] = {
    {"the window system's close box or Alt+F4", [] { closeFromTheWindowSystem(InvoiceWindow::ifOpen()); }},
    {"the quit", [] { App()._Filequit_Action(); }},
    {"its own Close", [] { kit::press(control<QPushButton>(InvoiceWindow::ifOpen(), "CloseButton5")); }},
    {"Student List", [] { kit::press(control<QPushButton>(InvoiceWindow::ifOpen(), "ClientListButton")); }},
};

// Each round starts from emptied tables and a newly opened list, closes it one way and expects the
// same records, so that no way of closing loses or alters the date.
TEST_F(PayTest, APaidDateBeingTypedIsEnteredHoweverTheListCloses)
{
    addStudent("500", "Adams", "Ann");
    openDatabase();
    for (const PaidDateCloseCase &c : kPaidDateCloses) {
        SCOPED_TRACE(c.name);
        // Emptying the ledger makes the ids start over, which is why each round expects the copy
        // to have id 1.
        file().exec("DELETE FROM InvoiceDB; DELETE FROM AttendanceDB;");
        addInvoice("200", "500", "$50.00");
        // A second unpaid invoice, to show that the date lands in the row it was typed into and
        // nowhere else.
        addInvoice("201", "500", "$20.00");
        dialogs.messages.clear();
        dialogs.quits = 0;
        openList();
        // The editor is left open without Return. The closing itself has to enter the text.
        ASSERT_NE(startTypingPaidDate(0, "3-feb-10"), nullptr);
        c.close();
        settle();
        EXPECT_EQ(InvoiceWindow::ifOpen(), nullptr);
        EXPECT_EQ(file().rows("SELECT RefID, Paid, Paidate FROM InvoiceDB ORDER BY RefID"),
                  (std::vector<QStringList>{{"200", "Paid", "3-Feb-2010"}, {"201", "", ""}}));
        EXPECT_EQ(ledger(), (std::vector<QStringList>{{"1", "500", "3-Feb-2010", "50.00", "200"}}));
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
        // The quit must go through once the date is stored; the other ways close the list without
        // ending the program.
        EXPECT_EQ(dialogs.quits, std::string(c.name) == "the quit" ? 1 : 0);
        // A way of closing may leave the selection window open. It is closed and the hub brought
        // back, so that the next round starts from the same state.
        kit::closeIfOpen<SelectionWindow>();
        reopenHub();
    }
}

// The counterpart of the test before: when the date cannot be entered, closing has to stop. Each
// refusal is tried with the close box and with the quit, and afterwards the list must still be
// able to close.
TEST_F(PayTest, APaidDateThatCannotBeStoredKeepsTheListOpenWithIt)
{
    addStudent("500", "Adams", "Ann");
    addInvoice("200", "500", "$50.00");
    openDatabase();
    // The first case fails in the date check before anything is written; the second passes the
    // check and fails in the file.
    struct Refusal {
        const char *name;
        const char *typed;
        const char *message;
        const char *cause; // plain SQL that makes the store fail, or nothing
    } refusals[] = {
        {"a date the check refuses", "5-Foo-2010", "Incorrect Date Format\reg. 1-Jan-2007is an acceptable date (DD-MMM-YYYY)",
         nullptr},
        {"a store the file refuses", "5-Feb-2010", "The payment could not be saved to the database; nothing was changed.",
         "CREATE TRIGGER refuse BEFORE UPDATE ON InvoiceDB BEGIN SELECT RAISE(ABORT, 'no'); END;"},
    };
    for (const Refusal &r : refusals) {
        for (const PaidDateCloseCase &c : {kPaidDateCloses[0], kPaidDateCloses[1]}) {
            SCOPED_TRACE(std::string(r.name) + ", " + c.name);
            dialogs.messages.clear();
            dialogs.quits = 0;
            openList();
            QLineEdit *editor = startTypingPaidDate(0, r.typed);
            ASSERT_NE(editor, nullptr);
            // The trigger is set after typing has begun and before the close, so it is the store
            // made by the closing that fails.
            if (r.cause)
                file().exec(r.cause);
            c.close();
            settle();
            // Said once; the list stays with the date in its cell, the quit stops.
            EXPECT_EQ(dialogs.messages, QStringList{r.message});
            ASSERT_NE(InvoiceWindow::ifOpen(), nullptr);
            // The same editor must still sit in the cell. A new one with the same text would mean
            // that the first had been closed on the way.
            EXPECT_EQ(list()->indexWidget(list()->model()->index(0, 7)), editor);
            EXPECT_EQ(editor->text(), r.typed);
            EXPECT_EQ(dialogs.quits, 0);
            // Dropped in each round, because the next one creates a trigger of the same name and
            // SQLite refuses a second.
            if (r.cause)
                file().exec("DROP TRIGGER refuse;");
            EXPECT_EQ(file().rows("SELECT Paid, Paidate FROM InvoiceDB"), (std::vector<QStringList>{{"", ""}}));
            EXPECT_EQ(count("AttendanceDB"), 0);
            // Escape throws the typing away; the list then goes.
            QTest::keyClick(editor, Qt::Key_Escape);
            settle();
            EXPECT_EQ(cellText(list(), 0, 7), "");
            // With the typing thrown away nothing is waiting to be stored, so the same close that
            // was refused now goes through.
            InvoiceWindow::ifOpen()->close();
            settle();
            EXPECT_EQ(InvoiceWindow::ifOpen(), nullptr);
            reopenHub();
        }
    }
}

// Paying writes the invoice and the ledger, and the two must succeed or fail together. The trigger
// refuses the ledger row alone, so an invoice left marked Paid would show that half was kept.
TEST_F(PayTest, APaymentWhoseLedgerCopyCannotBeWrittenLeavesTheInvoiceUnpaid)
{
    addStudent("500", "Adams", "Ann");
    addInvoice("200", "500", "$50.00", "1-Jan-2010", "", "");
    openList();
    file().exec("CREATE TRIGGER refuse BEFORE INSERT ON AttendanceDB BEGIN SELECT RAISE(ABORT, 'no'); END;");
    const QString notSaved = QStringLiteral("The payment could not be saved to the database; nothing was changed.");
    // Marked paid today, and a paid date typed in: each would make the copy.
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed" : "marked");
        dialogs.messages.clear();
        if (typed)
            typePaidDate(0, "3-Feb-2010");
        else
            pressOnList("MrkPaid");
        // The last message is compared and not the whole list, so a message said before the
        // failure does not matter here.
        EXPECT_EQ(dialogs.messages.last(), notSaved);
        EXPECT_EQ(file().rows("SELECT Paid, Paidate FROM InvoiceDB"), (std::vector<QStringList>{{"", ""}}));
        EXPECT_EQ(count("AttendanceDB"), 0);
        // The cells must match the file as well: a list that showed Paid before the store had
        // succeeded would fail here.
        EXPECT_EQ(cellText(list(), 0, 6), "");
        EXPECT_EQ(cellText(list(), 0, 7), "");
    }
    file().exec("DROP TRIGGER refuse;");
}

// Answers No first and checks that both invoices are there, then Yes on the same row. The ledger
// row belongs to invoice 200, the one deleted, and has to outlive it.
TEST_F(PayTest, DeleteAsksFirstAndKeepsTheLedgerCopy)
{
    addStudent("500", "Adams", "Ann");
    addInvoice("200", "500", "$10.00", "1-Jan-2010", "Paid", "1-Jan-2010");
    addInvoice("201", "500", "$20.00");
    file().exec("INSERT INTO AttendanceDB (RefID, ClientID, Amount, Attndxtr2) VALUES ('1', '500', '10.00', '200');");
    openList();
    selectRow(0);
    pressOnList("EraseInvoiceButton");
    ASSERT_NE(DeleteClientDialog::ifOpen(), nullptr);
    // The application notes which window asked for the deletion; here it must name the invoice
    // list.
    EXPECT_EQ(App().CallerWIndow, CallerInvoiceList);
    press(control<QPushButton>(DeleteClientDialog::ifOpen(), "NoButton"));
    settle();
    EXPECT_EQ(count("InvoiceDB"), 2);
    EXPECT_EQ(column(4), (QStringList{"200", "201"}));

    selectRow(0);
    pressOnList("EraseInvoiceButton");
    press(control<QPushButton>(DeleteClientDialog::ifOpen(), "YesButton"));
    settle();
    EXPECT_EQ(file().rows("SELECT RefID FROM InvoiceDB"), (std::vector<QStringList>{{"201"}}));
    EXPECT_EQ(column(4), (QStringList{"201"}));
    EXPECT_EQ(count("AttendanceDB"), 1);
}

// The trigger makes SQLite refuse the deletion after the user has said Yes. The list has to go by
// the outcome in the file, keep its row and say so.
TEST_F(PayTest, ARefusedDeleteKeepsTheRow)
{
    addStudent("500", "Adams", "Ann");
    addInvoice("200", "500", "$10.00");
    openList();
    file().exec("CREATE TRIGGER keep BEFORE DELETE ON InvoiceDB BEGIN SELECT RAISE(ABORT, 'kept'); END;");
    pressOnList("EraseInvoiceButton");
    press(control<QPushButton>(DeleteClientDialog::ifOpen(), "YesButton"));
    settle();
    EXPECT_EQ(count("InvoiceDB"), 1);
    EXPECT_EQ(column(4), (QStringList{"200"}));
    EXPECT_EQ(dialogs.messages.last(), "The invoice could not be deleted from the database; it is still there.");
}

// ---- Income ----

class IncomeTest : public ListTest {
protected:
    // Opens the page from the hub's button, as the user does, and makes it the active window. A
    // missing page is recorded with EXPECT_NE, as ASSERT_NE cannot be used in a function that
    // returns a value; null is then returned.
    Paymentwindow *openIncome()
    {
        openHub();
        press(onHub<QPushButton>("Incomebttn"));
        Paymentwindow *page = Paymentwindow::ifOpen();
        EXPECT_NE(page, nullptr);
        if (page)
            activate(page);
        return page;
    }
    // Looks the page up at each call, so no pointer is kept to a page that has since been closed.
    // The page must be open.
    static QLineEdit *field(const char *name) { return control<QLineEdit>(Paymentwindow::ifOpen(), name); }
    static void sum() { press(control<QPushButton>(Paymentwindow::ifOpen(), "TotalSumButton")); }
};

// With the clock in May 2012 the To date expected is the last day of that year. The total stays
// empty until the button is pressed.
TEST_F(IncomeTest, OpensWithTheDefaultDatesAndHidesTheHub)
{
    addStudent("500", "Adams", "Ann");
    clock.fixed = QDateTime(QDate(2012, 5, 5), QTime(9, 0));
    openIncome();
    EXPECT_EQ(field("FromField")->text(), "1-Jan-2009");
    EXPECT_EQ(field("ToField")->text(), "31-Dec-2012");
    EXPECT_EQ(field("TotalAmountField")->text(), "");
    EXPECT_FALSE(ClientWindow::ifOpen()->isVisible());
}

// The invoices sit on, just inside and just outside the bounds, with different amounts, so a wrong
// total tells which invoice was wrongly counted or left out.
TEST_F(IncomeTest, SumsInCentsThePaidInvoicesBetweenTheDatesBoundsIncluded)
{
    addStudent("500", "Adams", "Ann");
    addInvoice("200", "500", "$2.00", "", "Paid", "10-Mar-2010");    // on From
    addInvoice("201", "500", "$3.50", "", "Paid", "20-Mar-2010");    // on To
    addInvoice("202", "500", "$100.00", "", "Paid", "9-Mar-2010");   // the day before From
    // The comma must be read as part of the number: this counts as 100,010 cents.
    addInvoice("203", "500", "$1,000.10", "", "Paid", "21-Mar-2010"); // the day after To
    // These two amounts have no exact binary fraction, and as doubles 0.10 and 0.20 do not add up
    // to exactly 0.30. In cents they are 10 + 20 = 30.
    addInvoice("204", "500", "$0.10", "", "Paid", "15-Mar-2010");
    addInvoice("205", "500", "$0.20", "", "Paid", "15-Mar-2010");
    addInvoice("206", "500", "$50.00", "", "", "");                  // unpaid
    // If this were carried over into March it would count in the ranges with an empty From and the
    // whole year, and add $7.00 to each.
    addInvoice("207", "500", "$7.00", "", "Paid", "31-Feb-2010");    // no such day
    addInvoice("208", "500", "", "", "Paid", "16-Mar-2010");         // no amount
    openIncome();
    // 10 to 20 March takes 2.00 + 3.50 + 0.10 + 0.20 = 5.80. An empty From sets no lower bound and
    // adds the 100.00 of 9 March, giving 105.80; the whole year adds 1,000.10, giving 1,105.90. An
    // empty To or dates the wrong way round let nothing through. Sums under a dollar show no
    // leading zero, but nothing at all shows as $0.00.
    struct Range {
        const char *from;
        const char *to;
        const char *total;
    } ranges[] = {
        {"10-Mar-2010", "20-Mar-2010", "$5.80"},
        {"11-Mar-2010", "19-Mar-2010", "$.30"},
        {"", "20-Mar-2010", "$105.80"},
        {"1-Jan-2010", "31-Dec-2010", "$1,105.90"},
        {"10-Mar-2010", "", "$0.00"},
        {"21-Mar-2010", "10-Mar-2010", "$0.00"},
        {"1-Jan-2011", "31-Dec-2011", "$0.00"},
    };
    for (const Range &r : ranges) {
        field("FromField")->setText(r.from);
        field("ToField")->setText(r.to);
        sum();
        EXPECT_EQ(field("TotalAmountField")->text(), r.total) << r.from << " to " << r.to;
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// A paid date counts in whatever form another tool stored it, as long as it
// names a day of the calendar; the numbers are read from their start.
TEST_F(IncomeTest, APaidDateCountsInEveryFormThatNamesADay)
{
    addStudent("500", "Adams", "Ann");
    openIncome();
    // Where From is empty there is no lower bound, so a case that does not count there is refused
    // for its text and not for lying too early. Where From is 5-Mar-2010, the case of 4 March
    // shows that the day is really compared.
    struct Case {
        const char *stored;
        const char *from;
        bool counts;
    } cases[] = {
        {"1-jan-2010", "1-Jan-2010", true},
        {"31-DEC-2010", "1-Jan-2010", true},
        {"05-Mar-2010", "5-Mar-2010", true},
        {"005-mAr-02010", "5-Mar-2010", true},
        {"4-Mar-2010", "5-Mar-2010", false},
        {" 5-Mar-2010", "5-Mar-2010", true},
        {"5-Mar-2010 ", "5-Mar-2010", true},
        {"5th-Mar-2010", "5-Mar-2010", true},
        {"5-Mar-10", "1-Jan-2010", false}, // the year 10
        {"5-Mar-10", "", true},
        {"31-Feb-2010", "", false},
        {"0-Mar-2010", "", false},
        {"5-Mar-2010-", "", false},
        {"5-March-2010", "", false},
        {"5-M\xc3\xa4r-2010", "", false},
        {"5/3/2010", "", false},
        {"Paid", "", false},
        {"-", "", false},
    };
    for (const Case &c : cases) {
        // Each case is summed alone, so the total is either the one dollar of this invoice or
        // nothing.
        file().exec("DELETE FROM InvoiceDB;");
        addInvoice("200", "500", "$1.00", "", "Paid", QString::fromUtf8(c.stored));
        // The same day with no total, and a NULL one, count nothing and spoil nothing.
        addInvoice("201", "500", "", "", "Paid", QString::fromUtf8(c.stored));
        file().exec(QStringLiteral("INSERT INTO InvoiceDB (RefID, ClientID, Paidate) VALUES ('202', '500', '%1');")
                        .arg(QString::fromUtf8(c.stored)));
        field("FromField")->setText(c.from);
        field("ToField")->setText("31-Dec-2010");
        sum();
        EXPECT_EQ(field("TotalAmountField")->text(), c.counts ? "$1.00" : "$0.00") << c.stored << " from " << c.from;
    }
    // A stored date that names no day is passed over without a message, unlike a wrong date typed
    // into the page's own fields.
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" / ").toStdString();
}

// First amounts too large to add up, then a file that cannot be read. Both must empty the total,
// so that no old or partial figure is taken for the answer.
TEST_F(IncomeTest, ATotalThatCannotBeWorkedOutIsSaidAndNoneIsShown)
{
    addStudent("500", "Adams", "Ann");
    openIncome();
    const QString tooLarge =
        "The total could not be worked out: the paid amounts are too large to add up exactly.";
    // The second case is the smallest count that overflows: 92,234 times 100,000,000,000,000 cents
    // is about 9.2234e18, past the 64-bit limit of about 9.22337e18, while 92,233 would still fit.
    // The third is one invoice a single cent above the largest amount allowed.
    struct Paid {
        int invoices;
        const char *total;
    } cases[] = {
        {9300, "$9,999,999,999,999"},        // each past what a sum can hold exactly
        {92234, "$1,000,000,000,000.00"},    // each the most; together past 64 bits
        {1, "$1,000,000,000,000.01"},
    };
    for (const Paid &c : cases) {
        // A counting query makes all the invoices in one statement, numbered from 200 up, with the
        // same total and paid date.
        file().exec(QStringLiteral("DELETE FROM InvoiceDB;"
                                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                   "INSERT INTO InvoiceDB (RefID, ClientID, Total, Paid, Paidate) "
                                   "SELECT 199 + i, '500', '%2', 'Paid', '5-Mar-2010' FROM n;")
                        .arg(c.invoices)
                        .arg(c.total));
        dialogs.messages.clear();
        // Puts an old figure in the field, so that finding it empty shows that the failed sum
        // cleared it.
        field("TotalAmountField")->setText("$1.00");
        sum();
        EXPECT_EQ(dialogs.messages, QStringList{tooLarge}) << c.invoices << " of " << c.total;
        EXPECT_EQ(field("TotalAmountField")->text(), "") << c.invoices << " of " << c.total;
    }

    // Another program holds the file: no figure, and the page says why.
    file().exec("DELETE FROM InvoiceDB;");
    addInvoice("200", "500", "$2.00", "", "Paid", "5-Mar-2010");
    dialogs.messages.clear();
    {
        // The file is held until the end of this block, so the sum inside it fails and the one
        // after it can read again.
        HeldFile held(databasePath());
        sum();
    }
    EXPECT_EQ(dialogs.messages,
              QStringList{"The total could not be worked out: the invoices could not be read from the database."});
    EXPECT_EQ(field("TotalAmountField")->text(), "");
    // The same page works again once the file is free, without being opened anew.
    sum();
    EXPECT_EQ(field("TotalAmountField")->text(), "$2.00");
}

TEST_F(IncomeTest, WrongDatesAreToldAndKeepTheTotal)
{
    addStudent("500", "Adams", "Ann");
    addInvoice("200", "500", "$2.00", "", "Paid", "5-Mar-2010");
    openIncome();
    const QString message = "Incorrect Date Format\reg. 1-Jan-2010 is an acceptable date (DD-MMM-YYYY)";
    // A text that no sum could produce, so its staying shows that the field was not written at
    // all.
    field("TotalAmountField")->setText("kept");
    field("FromField")->setText("5-Foo-2010");
    field("ToField")->setText("1/1/2010");
    sum();
    // Both dates are checked even when the first is wrong, so there is one message for each field.
    EXPECT_EQ(dialogs.messages, (QStringList{message, message}));
    EXPECT_EQ(field("TotalAmountField")->text(), "kept");

    dialogs.messages.clear();
    field("FromField")->setText("5-mar-10");
    sum();
    EXPECT_EQ(dialogs.messages, QStringList{message});
    // A good From is put into the stored form although the To date is still wrong and nothing is
    // summed.
    EXPECT_EQ(field("FromField")->text(), "5-Mar-2010");
    EXPECT_EQ(field("TotalAmountField")->text(), "kept");

    // Both dates are now 5 March 2010, the day the invoice was paid. A range of a single day
    // includes that day, so its $2.00 counts.
    field("ToField")->setText("5-mar-10");
    sum();
    EXPECT_EQ(field("TotalAmountField")->text(), "$2.00");
}

TEST_F(IncomeTest, ClearEmptiesTheFieldsAndCloseOrTheCloseBoxBringsTheHubBack)
{
    addStudent("500", "Adams", "Ann");
    openIncome();
    press(control<QPushButton>(Paymentwindow::ifOpen(), "ClearButton"));
    // The three texts are joined, so the result is empty only when each of them is.
    EXPECT_EQ(field("FromField")->text() + field("ToField")->text() + field("TotalAmountField")->text(), "");
    sum();
    // Empty fields are not wrong dates: the sum runs, and the empty To lets nothing through.
    EXPECT_EQ(field("TotalAmountField")->text(), "$0.00");

    press(control<QPushButton>(Paymentwindow::ifOpen(), "CloseButton3"));
    settle();
    EXPECT_EQ(Paymentwindow::ifOpen(), nullptr);
    EXPECT_TRUE(ClientWindow::ifOpen()->isVisible());

    // Opened a second time to show that the hub also comes back when the window is closed without
    // the page's own button.
    press(onHub<QPushButton>("Incomebttn"));
    EXPECT_FALSE(ClientWindow::ifOpen()->isVisible());
    Paymentwindow::ifOpen()->close(); // the close box
    settle();
    EXPECT_TRUE(ClientWindow::ifOpen()->isVisible());
}

} // namespace velmora::test
