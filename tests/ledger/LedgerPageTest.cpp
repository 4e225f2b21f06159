// The ledger page: opened from the Student Details page for the student
// shown, its list, its totals, balance and lessons left, and the figures it
// keeps in the student's row however it closes.
#include "LedgerFixture.h"

#include "invoices/InvoiceWindow.h"
#include "platform/MenuBar.h"
#include "students/BillingDetails.h"

#include <QAction>
#include <QCloseEvent>
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QPointer>

#include <QHeaderView>

namespace velmora::test {
namespace {

// Student 500 is the one the ledger is opened for. Student 501 is there to show that another
// student's rows and figures are neither counted nor changed.
class LedgerPageTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        addStudent("500", "Adams", "Ann");
        addStudent("501", "Miller", "Max");
    }
};

TEST_F(LedgerPageTest, OpensWithTheStudentsRowsInNumberOrderAndTheFiguresLastKept)
{
    // Stored as 10, 9, 2, so that neither the order of storing nor the text order (10, 2, 9)
    // passes for the number order 2, 9, 10. The credit comes before the debit here, while the list
    // shows Debit in column 2 and Credit in column 3.
    addEntry("10", "500", "40", "");
    addEntry("9", "500", "", "30");
    addEntry("2", "500", "12.5", "", "3-Mar-2009", "200");
    addEntry("11", "501", "99", "");
    // Balance, lessons left and lesson price. The rows would give 12.5 + 40 - 30 = 22.5, so a 17
    // on the page can only be the stored figure, not one worked out on opening.
    file().exec("UPDATE ClientDB SET Clinxtr1 = '17', Clinxtr2 = '0.5', Clinxt3 = '34' WHERE ClientID = '500';");
    openHub();
    AttendanceWindow *page = openLedger();
    ASSERT_NE(page, nullptr);

    EXPECT_EQ(page->windowTitle(), "Payment and Attendance");
    EXPECT_EQ(onLedger<QLabel>("ClientNameLabel")->text(), "Ann Adams");
    EXPECT_EQ(column(8), QStringList({"2", "9", "10"})); // 10 after 9: numbers, not text
    EXPECT_EQ(column(0), QStringList({"500", "500", "500"}));
    EXPECT_EQ(column(1), QStringList({"3-Mar-2009", "1-Jan-2010", "1-Jan-2010"}));
    EXPECT_EQ(column(2), QStringList({"", "30", ""}));
    EXPECT_EQ(column(3), QStringList({"12.5", "", "40"}));
    EXPECT_EQ(column(4), QStringList({"", "", ""}));
    EXPECT_EQ(column(7), QStringList({"200", "", ""}));
    EXPECT_EQ(column(9), QStringList({"Row 2", "Row 9", "Row 10"}));
    // The page opens with its last row selected, which is the row a balance would go into.
    EXPECT_EQ(selectedRow(), 2);
    EXPECT_EQ(field("unitprice"), "34");
    EXPECT_EQ(field("Balancefld"), "17");
    EXPECT_EQ(field("apointleftfld"), "0.5");
    // The two totals have no column in the student's row, so they stay empty until Recalculate is
    // pressed.
    EXPECT_EQ(field("CreditTotfld"), "");
    EXPECT_EQ(field("DebitTotfld"), "");

    QStringList headings;
    for (int c = 0; c < 10; ++c)
        headings << ledgerList()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headings, QStringList({" ID# ", "Date", "Debit", "Credit", "Balance", "Method", "Show", "Invoice#",
                                     " ID Ref", "Comments"}));
    // The hub hides behind the ledger.
    EXPECT_FALSE(ClientWindow::ifOpen()->isVisible());
    // Quit waits while the ledger is in front.
    page->Event_EnableMenuItems();
    EXPECT_FALSE(MenuBar::item(page, "FileQuit")->isEnabled());
}

TEST_F(LedgerPageTest, WithoutALastNameTheNoticeShowsAndNoLedgerOpens)
{
    openHub();
    press(onHub<QPushButton>("NewClientButton"));
    press(onHub<QPushButton>("Attenbut"));
    EXPECT_EQ(AttendanceWindow::ifOpen(), nullptr);
    EXPECT_NE(SelectionErrorDialog::ifOpen(), nullptr);
    // The refused press must not leave the ledger recorded as the caller.
    EXPECT_EQ(App().CallerWIndow, CallerFrontPage);
}

// The first student of an empty file gets its number as it is stored.
TEST_F(LedgerTest, ANewStudentIsStoredFirstAndTheLedgerKeepsItsFiguresInItsRow)
{
    openHub();
    const QString id = QStringLiteral("500");
    // The name is only typed, not saved. The ledger needs a student's row to keep its figures in,
    // so opening it has to store the student first, which the check of the stored last name shows.
    typeOver(onHub<QLineEdit>("LastNameField"), "Zeller");
    AttendanceWindow *page = openLedger();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->clientId(), id);
    EXPECT_EQ(stored("LastName", id), "Zeller");
    EXPECT_EQ(rowCount(ledgerList()), 0);
    EXPECT_EQ(field("Balancefld"), "");
    typeOver(onLedger<QLineEdit>("unitprice"), "25");
    press(onLedger<QPushButton>("PushButton3"));
    // In the order balance, lessons left, price. With no rows the balance is 0, and 0 / 25 gives 0
    // lessons, not an empty figure.
    EXPECT_EQ(figures(id), QStringList({"0", "0", "25"}));
}

// Credits and debits as stored, the typed price, and what the page shows and keeps.
struct TotalsCase {
    const char *name;
    // One pair for each row, credit first. A row may hold both, as 50 and 10 do below for a
    // balance of 40.
    std::vector<std::pair<const char *, const char *>> creditDebit;
    const char *price;
    // Totals are shown with a dollar sign, thousands commas and two decimals. Balance and lessons
    // are plain numbers without trailing zeros, and an empty text means the figure was not worked
    // out.
    const char *creditTotal, *debitTotal, *balance, *lessons;
};

// The first case traced: 4 + 2.5 - 3 = 3.5, and 3.5 / 2 = 1.75 lessons. Lessons are rounded to two
// places, so 1210 / 30 gives 40.33. An amount that is text counts as 0, a balance may go below 0,
// and a price of 0 or one that is no number leaves the lessons empty while the balance stands.
// Binary fractions would make 0.1 + 0.2 slightly more than 0.3, which must not show.
const TotalsCase kTotals[] = {
    {"credits and a debit", {{"4", ""}, {"2.5", ""}, {"", "3"}}, "2", "$6.50", "$3.00", "3.5", "1.75"},
    {"dollar signs and thousands", {{"$40", ""}, {"1,200", ""}, {"", "$30"}}, "30", "$1,240.00", "$30.00", "1210",
     "40.33"},
    {"text and empty amounts", {{"forty", ""}, {"", ""}, {"", "20"}}, "20", "$.00", "$20.00", "-20", "-1"},
    {"cents add up exactly", {{"0.1", ""}, {"0.2", ""}}, "0.1", "$.30", "$.00", "0.3", "3"},
    {"a price of 0", {{"50", "10"}}, "0", "$50.00", "$10.00", "40", ""},
    {"a price that is no number", {{"50", "10"}}, "free", "$50.00", "$10.00", "40", ""},
    {"no price and no rows", {}, "", "$.00", "$.00", "0", ""},
    {"a stored blank inside reads as before", {{"12 50", ""}}, "1250", "$1,250.00", "$.00", "1250", "1"},
};

TEST_F(LedgerPageTest, RecalculateShowsAndKeepsTheFigures)
{
    openDatabase();
    for (const TotalsCase &c : kTotals) {
        SCOPED_TRACE(c.name);
        // All cases share one database, so each pass takes away the rows and figures of the last.
        // The price has to go too, or the page would open with the previous case's price in its
        // field.
        file().exec("DELETE FROM AttendanceDB; UPDATE ClientDB SET Clinxtr1 = NULL, Clinxtr2 = NULL, Clinxt3 = NULL;");
        int number = 1;
        for (const auto &[credit, debit] : c.creditDebit)
            addEntry(QString::number(number++), "500", credit, debit);
        addEntry("99", "501", "1000", ""); // another student's row counts for nobody here
        reopenHub();
        AttendanceWindow *page = openLedger();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(field("unitprice"), "");
        typeOver(onLedger<QLineEdit>("unitprice"), c.price);
        press(onLedger<QPushButton>("PushButton3"));

        EXPECT_EQ(field("CreditTotfld"), c.creditTotal);
        EXPECT_EQ(field("DebitTotfld"), c.debitTotal);
        EXPECT_EQ(field("Balancefld"), c.balance);
        EXPECT_EQ(field("apointleftfld"), c.lessons);
        // The price is kept as it was typed, even when it is "free" or empty. Only the lessons
        // depend on it being a usable number.
        EXPECT_EQ(figures("500"), QStringList({c.balance, c.lessons, c.price}));
        EXPECT_EQ(figures("501"), QStringList({"", "", ""}));
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
        page->close();
        settle();
    }
}

// This message comes with the credit total, balance and lessons all empty. The one about lessons
// comes after the sums have succeeded, so the credit total and balance stay and only the lessons
// are empty.
const char kNoBalance[] = "The ledger holds amounts too large to add up exactly, so no balance was worked out.";
const char kTooManyLessons[] =
    "The lessons left are too many to count at this lesson price, so they were not worked out.";

// Amounts another tool left: one credit on that many rows, the typed price,
// then the credit total, balance and lessons left shown and kept, and the
// message (none where nullptr). Nothing wraps, nothing is taken as 0.
struct LargeCase {
    const char *name;
    const char *credit;
    int rows;
    const char *price;
    const char *creditTotal, *balance, *lessons;
    const char *message;
};

// A single amount may be as large as 1,000,000,000,000 either side of 0, and a cent more is
// refused. In cents, 92234 such rows make 9.2234e18, just over the 64-bit limit of about
// 9.22337e18, which 92233 rows would still fit. Lessons stop at the same figure: 10,000,000,000 /
// 0.01 reaches it exactly, and one cent more in the balance goes past it. A huge price is no
// error, as 30 divided by it rounds to 0.
const LargeCase kLarge[] = {
    {"amounts past the most", "9999999999999", 100, "0.01", "", "", "", kNoBalance},
    {"one amount just past the most", "1000000000000.01", 1, "30", "", "", "", kNoBalance},
    {"a negative amount just past the most", "-1000000000000.01", 1, "30", "", "", "", kNoBalance},
    {"a sum past what 64 bits hold", "1000000000000", 92234, "30", "", "", "", kNoBalance},
    {"the most, a thousand times", "1000000000000", 1000, "0.01", "$1,000,000,000,000,000.00", "1000000000000000",
     "", kTooManyLessons},
    {"the most lessons counted", "10000000000", 1, "0.01", "$10,000,000,000.00", "10000000000", "1000000000000",
     nullptr},
    {"a hundredth of a lesson more", "10000000000.01", 1, "0.01", "$10,000,000,000.01", "10000000000.01", "",
     kTooManyLessons},
    {"a price past the most", "30", 1, "100000000000000000000", "$30.00", "30", "0", nullptr},
};

TEST_F(LedgerPageTest, AmountsTooLargeToAddUpExactlyAreSaidSoAndNeverWrap)
{
    openDatabase();
    for (const LargeCase &c : kLarge) {
        SCOPED_TRACE(c.name);
        dialogs.messages.clear();
        // The recursive query numbers the rows from 1 up to the count, so the count must be at
        // least 1: a 0 would still insert one row. The old 7s show that a figure not worked out is
        // emptied in the student's row, not left at its former value.
        file().exec(QStringLiteral("DELETE FROM AttendanceDB; UPDATE ClientDB SET Clinxtr1 = '7', Clinxtr2 = '7', "
                                   "Clinxt3 = NULL; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                   "WHERE i < %1) INSERT INTO AttendanceDB (RefID, ClientID, Date, Amount, "
                                   "Attndxtr1) SELECT i, '500', '1-Jan-2010', '%2', '' FROM n;")
                        .arg(c.rows)
                        .arg(c.credit));
        reopenHub();
        openLedger();
        typeOver(onLedger<QLineEdit>("unitprice"), c.price);
        press(onLedger<QPushButton>("PushButton3"));

        EXPECT_EQ(field("CreditTotfld"), c.creditTotal);
        EXPECT_EQ(field("Balancefld"), c.balance);
        EXPECT_EQ(field("apointleftfld"), c.lessons);
        // The typed price is kept even when no balance or lessons could be worked out.
        EXPECT_EQ(figures("500"), QStringList({c.balance, c.lessons, c.price}));
        // The whole list is compared, so a hundred amounts that are each too large must still give
        // a single message.
        EXPECT_EQ(dialogs.messages, c.message ? QStringList({c.message}) : QStringList());
        // Closing works the figures out again and may repeat the message, so the checks come
        // before it and the next pass clears the list.
        AttendanceWindow::ifOpen()->close();
        settle();
    }
}

TEST_F(LedgerPageTest, TheBalanceGoesIntoTheSelectedRowOnly)
{
    addEntry("1", "500", "4", "");
    addEntry("2", "500", "2.5", "");
    addEntry("3", "500", "", "3");
    openHub();
    openLedger();
    // The page opens on the last row, so the middle one is chosen to show that the balance, 4 +
    // 2.5 - 3 = 3.5, follows the selection and not the end of the list.
    selectRow(1);
    press(onLedger<QPushButton>("PushButton3"));
    EXPECT_EQ(column(4), QStringList({"", "3.5", ""}));
}

TEST_F(LedgerPageTest, FiguresKeptAreThereAfterTheFileIsOpenedAgain)
{
    addEntry("1", "500", "100", "20");
    openHub();
    openLedger();
    // Kept as the text "2.0", not turned into "2". The balance is 100 - 20 = 80, and 80 / 2 gives
    // 40 lessons.
    typeOver(onLedger<QLineEdit>("unitprice"), "2.0");
    press(onLedger<QPushButton>("PushButton3"));
    closeAllWindows();
    if (ClientWindow *hub = ClientWindow::ifOpen())
        hub->close();
    settle();
    // Reopened only after the windows are gone, so the figures read next come from the file and
    // not from a page still holding them.
    reopenDatabase();
    EXPECT_EQ(figures("500"), QStringList({"80", "40", "2.0"}));

    openHub();
    openLedger();
    EXPECT_EQ(field("Balancefld"), "80");
    EXPECT_EQ(field("apointleftfld"), "40");
    EXPECT_EQ(field("unitprice"), "2.0");
    // The Balance column is filled on the page only. After reopening, the balance is back in its
    // field but not in the row.
    EXPECT_EQ(column(4), QStringList({""}));
}

TEST_F(LedgerPageTest, APaymentCopiedInWhileThePageIsOpenCounts)
{
    addEntry("1", "500", "", "30");
    openHub();
    openLedger();
    // The invoice list marks an invoice paid and copies its payment in.
    addEntry("2", "500", "50", "", "1-Jan-2010", "201");
    // The button has to read the rows from the file again: 50 - 30 = 20. Working from the list as
    // it was filled on opening would give -30.
    press(onLedger<QPushButton>("PushButton3"));
    EXPECT_EQ(field("CreditTotfld"), "$50.00");
    EXPECT_EQ(field("Balancefld"), "20");
    EXPECT_EQ(figures("500").value(0), "20");
    EXPECT_EQ(column(7), QStringList({"", "201"}));
}

TEST_F(LedgerPageTest, ThePageKeepsItsStudentWhateverTheHubShowsSince)
{
    addEntry("1", "500", "10", "");
    addEntry("2", "501", "70", "");
    openHub();
    openLedger();
    // The hub moves to student 501 while the ledger of 500 stays open. The page must go by the
    // number it was opened with, or it would add up the 70 and write it into the wrong student's
    // row.
    ASSERT_EQ(shownStudent().showStudent(StudentRow("501")), Showing::Shown);
    press(onLedger<QPushButton>("PushButton3"));
    EXPECT_EQ(field("Balancefld"), "10");
    EXPECT_EQ(figures("500").value(0), "10");
    EXPECT_EQ(figures("501").value(0), "");
}

TEST_F(LedgerPageTest, TheButtonForAnotherStudentOpensThatStudentsLedger)
{
    addEntry("1", "500", "10", "");
    addEntry("2", "501", "70", "");
    openHub();
    AttendanceWindow *first = openLedger();
    // Recalculate is not pressed after this. The figures expected at the end, 10 / 5 = 2 lessons
    // among them, are worked out as the page closes.
    typeOver(onLedger<QLineEdit>("unitprice"), "5");
    ClientWindow *hub = ClientWindow::ifOpen();
    // The hub is hidden behind the ledger, so it has to be shown and made active before its
    // buttons can be pressed.
    hub->showInFront();
    activate(hub);
    press(onHub<QPushButton>("NextButton"));
    ASSERT_EQ(shownId(), "501");
    // The first page closes on the way, so the pointer to it must not be followed from here on.
    AttendanceWindow *second = openLedger();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->clientId(), "501");
    EXPECT_EQ(onLedger<QLabel>("ClientNameLabel")->text(), "Max Miller");
    EXPECT_EQ(column(8), QStringList({"2"}));
    // The first student's page kept its price as it closed.
    EXPECT_EQ(figures("500"), QStringList({"10", "2", "5"}));
    (void)first;
}

// Every way the ledger page goes: its own Close, the pages that close it with
// theirs, the window system and the quit. Whether Student Details stays open.
struct ClosingCase {
    // Names the case in a failure. It is also compared with "the quit" to expect one quit, so
    // renaming that entry changes what is checked.
    const char *name;
    // Looks its windows up when it is called, not when the table is built, because each pass opens
    // new ones.
    std::function<void()> close;
    // When true, the hub must be open and visible again afterwards. When false, nothing is checked
    // about it.
    bool hubStays;
};

// The window system's close (its close box, Alt+F4) reaches the window as a
// close event on its platform window.
void closeFromTheWindowSystem(QWidget *window)
{
    ASSERT_NE(window->windowHandle(), nullptr);
    QCloseEvent request;
    // Sent to the platform window and not to the widget, so the request takes the same way through
    // Qt as a real one. It is delivered before the call returns, so the event can live on the
    // stack.
    QCoreApplication::sendEvent(window->windowHandle(), &request);
}

const ClosingCase kClosings[] = {
    {"its own Close",
     [] { QTest::mouseClick(control<QPushButton>(AttendanceWindow::ifOpen(), "CloseButton2"), Qt::LeftButton); },
     true},
    {"the window system's close", [] { closeFromTheWindowSystem(AttendanceWindow::ifOpen()); }, true},
    {"the hub's Close", [] { ClientWindow::ifOpen()->CloseButton1_Action(); }, false},
    {"the billing page's Save and Close",
     [] {
         ClientWindow::ifOpen()->showInFront();
         ClientWindow::ifOpen()->ClntBillbtt_Action();
         QTest::mouseClick(control<QPushButton>(BillingDetails::ifOpen(), "CloseButton1"), Qt::LeftButton);
     },
     true},
    {"the invoice list's Close",
     [] {
         openInvoiceList();
         QTest::mouseClick(control<QPushButton>(InvoiceWindow::ifOpen(), "CloseButton5"), Qt::LeftButton);
     },
     true},
    {"the quit", [] { App()._Filequit_Action(); }, false},
};

TEST_F(LedgerPageTest, EveryWayThePageClosesKeepsTheTypedPriceAndShowsTheHubAgain)
{
    addEntry("1", "500", "60", "");
    openDatabase();
    for (const ClosingCase &c : kClosings) {
        SCOPED_TRACE(c.name);
        file().exec("UPDATE ClientDB SET Clinxtr1 = NULL, Clinxtr2 = NULL, Clinxt3 = NULL;");
        dialogs.quits = 0;
        reopenHub();
        openLedger();
        // Opening the ledger must have hidden the hub, or finding it visible after the close would
        // prove nothing.
        ASSERT_FALSE(ClientWindow::ifOpen()->isVisible());
        typeOver(onLedger<QLineEdit>("unitprice"), "20");
        c.close();
        settle();
        EXPECT_EQ(AttendanceWindow::ifOpen(), nullptr);
        // Nothing was recalculated by hand, so each way of closing has to work out 60 / 20 = 3
        // itself.
        EXPECT_EQ(figures("500"), QStringList({"60", "3", "20"}));
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
        if (c.hubStays) {
            ASSERT_NE(ClientWindow::ifOpen(), nullptr);
            EXPECT_TRUE(ClientWindow::ifOpen()->isVisible());
        }
        EXPECT_EQ(dialogs.quits, std::string(c.name) == "the quit" ? 1 : 0);
        if (auto *list = InvoiceWindow::ifOpen())
            list->close();
        settle();
    }
}

TEST_F(LedgerPageTest, AFigureThatCannotBeKeptKeepsThePageOpenHoweverItIsClosed)
{
    addEntry("1", "500", "60", "");
    openDatabase();
    for (const ClosingCase &c : kClosings) {
        SCOPED_TRACE(c.name);
        dialogs.messages.clear();
        dialogs.quits = 0;
        reopenHub();
        openLedger();
        typeOver(onLedger<QLineEdit>("unitprice"), "30");
        // Refuses only updates of the three figures, so saving other columns of the student still
        // works while the ledger cannot store. It is created once the page is open and, being part
        // of the file, has to be dropped before the next case.
        file().exec("CREATE TRIGGER refuse BEFORE UPDATE OF Clinxtr1, Clinxtr2, Clinxt3 ON ClientDB "
                    "BEGIN SELECT RAISE(ABORT, 'no'); END;");
        c.close();
        settle();
        // The page stays with what it shows, and says once what it says is true.
        ASSERT_NE(AttendanceWindow::ifOpen(), nullptr);
        EXPECT_EQ(field("unitprice"), "30");
        // The balance is worked out and shown before the store is tried, so it stays on the page
        // although the file refused it.
        EXPECT_EQ(field("Balancefld"), "60");
        // One message only, even where the close comes through another window or the quit.
        EXPECT_EQ(dialogs.messages,
                  QStringList({"The balance could not be saved to the database; the page keeps the figures."}));
        EXPECT_EQ(figures("500"), QStringList({"", "", ""}));
        // A ledger that refuses to close also stops the quit.
        EXPECT_EQ(dialogs.quits, 0);

        // Once the cause is gone the figures go with the page.
        file().exec("DROP TRIGGER refuse;");
        // The page can be closed again after a refusal, and this time 60 / 30 = 2 lessons are
        // stored.
        AttendanceWindow::ifOpen()->close();
        settle();
        EXPECT_EQ(AttendanceWindow::ifOpen(), nullptr);
        EXPECT_EQ(figures("500"), QStringList({"60", "2", "30"}));
        file().exec("UPDATE ClientDB SET Clinxtr1 = NULL, Clinxtr2 = NULL, Clinxt3 = NULL;");
        if (auto *list = InvoiceWindow::ifOpen())
            list->close();
        settle();
    }
}

TEST_F(LedgerPageTest, OnAFileThatCannotBeChangedClosingSaysSoAndCloses)
{
    addEntry("1", "500", "60", "");
    // Set after the entry is added, since that still has to be written.
    Database::setReadOnlyForTests(true);
    openHub();
    openLedger();
    typeOver(onLedger<QLineEdit>("unitprice"), "30");
    press(onLedger<QPushButton>("CloseButton2"));
    // Unlike a store that is refused, a file that cannot be changed does not hold the page open:
    // trying again would not help, so the page says so and goes.
    EXPECT_EQ(AttendanceWindow::ifOpen(), nullptr);
    EXPECT_EQ(dialogs.messages, QStringList({"The database file cannot be changed, so the balance was not kept."}));
    EXPECT_EQ(figures("500"), QStringList({"", "", ""}));
}

// The selection moves: the selected row before, the button, the row after.
struct MoveCase {
    int rows;
    // -1 stands for no selected row, here and in the row after.
    int before;
    const char *button;
    int after;
};

TEST_F(LedgerPageTest, TheStepButtonsMoveTheSelectionOnly)
{
    // The ends do not wrap: Next on row 2 of 3 and Prev on row 0 stay put. From no selection Next
    // goes to row 0 while Prev selects nothing, and an empty list has nothing to select.
    const MoveCase cases[] = {
        {3, -1, "NextButton", 0}, {3, -1, "PrevButton", -1}, {3, 2, "NextButton", 2}, {3, 0, "PrevButton", 0},
        {3, 1, "TopButton", 0},   {3, 0, "BottomButton", 2}, {3, 1, "NextButton", 2}, {3, 2, "PrevButton", 1},
        {0, -1, "TopButton", -1}, {0, -1, "BottomButton", -1}, {0, -1, "NextButton", -1},
    };
    openDatabase();
    for (const MoveCase &c : cases) {
        SCOPED_TRACE(std::string(c.button) + " from " + std::to_string(c.before) + " of " + std::to_string(c.rows));
        file().exec("DELETE FROM AttendanceDB;");
        for (int i = 1; i <= c.rows; ++i)
            addEntry(QString::number(i), "500", "1", "");
        reopenHub();
        openLedger();
        // Opening the page selects the last row, so starting from no selection means clearing it
        // first.
        if (c.before < 0)
            ledgerList()->selectionModel()->clear();
        else
            selectRow(c.before);
        press(onLedger<QPushButton>(c.button));
        EXPECT_EQ(selectedRow(), c.after);
        AttendanceWindow::ifOpen()->close();
        settle();
    }
}

TEST_F(LedgerPageTest, SortingByAHeadingKeepsTheTotalsAndTheSelectedEntry)
{
    // Their text order (1-Mar-2008, 10-Jan-2009, 2-Feb-2009, 9-Jan-2009) is
    // not their day order, and the new order is no reversal of the old.
    addEntry("1", "500", "5", "", "2-Feb-2009");
    addEntry("2", "500", "7", "", "10-Jan-2009");
    addEntry("3", "500", "", "2", "1-Mar-2008");
    addEntry("4", "500", "1", "", "9-Jan-2009");
    openHub();
    openLedger();
    selectRow(0); // entry 1
    // Entry 1 has the latest day, so it moves from row 0 to row 3, and the selection must go with
    // the entry and not stay at the row number.
    ledgerList()->horizontalHeader()->setSortIndicator(1, Qt::AscendingOrder);
    settle();
    EXPECT_EQ(column(8), QStringList({"3", "4", "2", "1"})); // by the day, not the text
    EXPECT_EQ(selectedRow(), 3);
    EXPECT_EQ(cellText(ledgerList(), selectedRow(), 8), "1");
    // Down by the credit, from that order: entry 4 is selected.
    selectRow(1);
    // Credits 7, 5 and 1 go downwards, with the empty one last. Entry 4 moves from row 1 to row 2.
    ledgerList()->horizontalHeader()->setSortIndicator(3, Qt::DescendingOrder);
    settle();
    EXPECT_EQ(column(8), QStringList({"2", "1", "4", "3"}));
    EXPECT_EQ(selectedRow(), 2);
    // 5 + 7 + 1 - 2 = 11. Refilling the list must keep the chosen sort order, or the balance would
    // land beside another entry.
    press(onLedger<QPushButton>("PushButton3"));
    EXPECT_EQ(field("Balancefld"), "11");
    EXPECT_EQ(column(8), QStringList({"2", "1", "4", "3"}));
    EXPECT_EQ(column(4), QStringList({"", "", "11", ""}));
}

TEST_F(LedgerPageTest, TabLeavesTheListForPrevAndKeepsTheSelectedEntry)
{
    for (const char *n : {"1", "2", "3"})
        addEntry(n, "500", "5", "");
    openHub();
    AttendanceWindow *page = openLedger();
    selectRow(1);
    ledgerList()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), ledgerList());
    // A Qt table normally takes Tab to step from cell to cell, which would keep the focus in the
    // list and move the current cell.
    QTest::keyClick(ledgerList(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), control<QPushButton>(page, "PrevButton"));
    EXPECT_EQ(selectedRow(), 1);
    EXPECT_EQ(cellText(ledgerList(), selectedRow(), 8), "2");
}

TEST_F(LedgerPageTest, TheInvoiceWindowButtonWorksNothingOutAndKeepsNothing)
{
    addEntry("1", "500", "60", "");
    // Differs from what the rows and the typed price would give, 60 and 3, so any working out
    // would show in the fields or in the file.
    file().exec("UPDATE ClientDB SET Clinxtr1 = '17', Clinxtr2 = '1', Clinxt3 = '17' WHERE ClientID = '500';");
    openHub();
    openLedger();
    typeOver(onLedger<QLineEdit>("unitprice"), "20");
    // A store of the figures would be refused: nothing is stored, so nothing is said.
    file().exec("CREATE TRIGGER refuse BEFORE UPDATE ON ClientDB BEGIN SELECT RAISE(ABORT, 'no'); END;");
    press(onLedger<QPushButton>("PushButton5"));
    settle();
    EXPECT_NE(InvoiceWindow::ifOpen(), nullptr);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    // Dropped before the windows close, because a closing ledger stores its figures and would
    // otherwise be refused and stay open.
    file().exec("DROP TRIGGER refuse;");
    EXPECT_EQ(figures("500"), QStringList({"17", "1", "17"}));
    EXPECT_EQ(field("CreditTotfld"), "");
    EXPECT_EQ(field("Balancefld"), "17");
    EXPECT_EQ(field("apointleftfld"), "1");
    InvoiceWindow::ifOpen()->close();
    settle();
}

TEST_F(LedgerPageTest, TheLedgerGivesUpItsRowsAsItCloses)
{
    addEntry("1", "500", "5", "");
    openHub();
    AttendanceWindow *page = openLedger();
    expectRowsGoneOnClose(page, ledgerList()->model(), 1);
}

// A row dragged in the list with the mouse: the list starts a drag of that
// row, and whatever becomes of it nothing reaches the file and no entry
// leaves the list.
TEST_F(LedgerPageTest, ARowDraggedInTheListWritesNothing)
{
    addEntry("1", "500", "5", "");
    addEntry("2", "500", "7", "");
    addEntry("3", "500", "", "2");
    openHub();
    openLedger();
    // Every column with its row number, so a changed value, a new row or a lost one would all show
    // in the comparison.
    const auto before = file().rows("SELECT rowid, * FROM AttendanceDB ORDER BY rowid");
    QTableView *list = ledgerList();
    QWidget *area = list->viewport();
    const QPoint from = list->visualRect(list->model()->index(0, 1)).center();
    const QPoint below(from.x(), list->visualRect(list->model()->index(2, 1)).bottom() + 20);

    QTest::mousePress(area, Qt::LeftButton, {}, from);
    // Qt takes a press and move for a drag only past this distance, so one pixel more is just
    // enough. The next move carries it below the last row.
    QTest::mouseMove(area, from + QPoint(0, QApplication::startDragDistance() + 1));
    QTest::mouseMove(area, below);
    // The drag the list started, not yet cleared away.
    const QDrag *drag = list->findChild<QDrag *>();
    ASSERT_NE(drag, nullptr);
    ASSERT_NE(drag->mimeData(), nullptr);
    EXPECT_FALSE(drag->mimeData()->formats().isEmpty());
    QTest::mouseRelease(area, Qt::LeftButton, {}, below);
    settle();

    EXPECT_EQ(file().rows("SELECT rowid, * FROM AttendanceDB ORDER BY rowid"), before);
    // Sorted because only the presence of the three entries matters here, not the order they are
    // shown in.
    QStringList shown = column(8);
    shown.sort();
    EXPECT_EQ(shown, QStringList({"1", "2", "3"}));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

TEST_F(LedgerPageTest, TheHelpAreaOpensTheLedgersHelpInsideItsEdgeOnly)
{
    openHub();
    AttendanceWindow *page = openLedger();
    QWidget *content = page->content();
    // The miss is tried first, as once the help window is open a click that does nothing could not
    // be told apart.
    QTest::mouseClick(content, Qt::LeftButton, {}, QPoint(832, 0));
    settle();
    EXPECT_EQ(HelpWindow::ifOpen(), nullptr);
    QTest::mouseClick(content, Qt::LeftButton, {}, QPoint(844 + 5, 14 + 5)); // on the "Help !" text
    settle();
    ASSERT_NE(HelpWindow::ifOpen(), nullptr);
    EXPECT_EQ(App().CallerWIndow, CallerAttendance);
    EXPECT_EQ(HelpWindow::ifOpen()->headingColour(), QColor(0x40, 0x80, 0x80));
}

} // namespace
} // namespace velmora::test
