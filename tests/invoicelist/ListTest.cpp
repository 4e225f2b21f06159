// The invoice list: its fills and their order, the steps, the overdue days,
// reopening an invoice in the form, and the closes of the pages around it.

#include "ListFixture.h"

#include "students/BillingDetails.h"

#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QStyle>

#include <ctime>
#include <optional>

namespace velmora::test {

namespace {
// The process runs in that time zone while the guard lives.
class InZone {
public:
    // Both members are read before the body overwrites TZ. The separate flag is needed because
    // qgetenv returns an empty array for an unset variable as well as for an empty one.
    explicit InZone(const char *zone) : m_had(qEnvironmentVariableIsSet("TZ")), m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        // Changing the variable alone is not enough: tzset makes the C library read it again.
        tzset();
    }
    ~InZone()
    {
        // An unset TZ has to be removed again, not put back as empty text, because the C library
        // treats the two differently.
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }
    // A copy would restore TZ a second time, possibly while another guard is still in force.
    InZone(const InZone &) = delete;
    InZone &operator=(const InZone &) = delete;

private:
    // Declared before m_old and initialised in that order; both hold the state from before the
    // guard.
    bool m_had;
    QByteArray m_old;
};
} // namespace

// Adds two more routes to the list and the form, beside openList of the fixture.
class InvoiceListTest : public ListTest {
protected:
    // The hub, the shown student's ledger, and the list by the ledger's "Invoice Window".
    void openListFromTheLedger()
    {
        // ASSERT macros need a void function and leave only this helper when they fail, so callers
        // wrap the call in ASSERT_NO_FATAL_FAILURE to stop the test as well.
        openHub();
        press(onHub<QPushButton>("Attenbut"));
        ASSERT_NE(AttendanceWindow::ifOpen(), nullptr);
        activate(AttendanceWindow::ifOpen());
        press(control<QPushButton>(AttendanceWindow::ifOpen(), "PushButton5"));
        settle();
        ASSERT_NE(InvoiceWindow::ifOpen(), nullptr);
    }

    // Invoices 200 and 201 of Ann, the list opened, 200 viewed in the form.
    NewInvoiceWindow *viewFirstOfTwo()
    {
        // The list is in number order, so row 0 is invoice 200 and row 1 is 201. Returns null if
        // the form did not open; callers must check.
        addStudent("500", "Adams", "Ann");
        addInvoice("200", "500", "$10.00");
        addInvoice("201", "500", "$20.00");
        openList();
        selectRow(0);
        pressOnList("InvoiceBtt");
        return NewInvoiceWindow::ifOpen();
    }
};

TEST_F(InvoiceListTest, OpensWithEveryInvoiceByNumberAndTheLastSelected)
{
    // The numbers are written as 999, 1000, 200, so neither the order of writing nor a comparison
    // as text (1000, 200, 999) gives the expected 200, 999, 1000.
    addStudent("500", "Adams", "Ann");
    addInvoice("999", "500", "$10.00");
    addInvoice("1000", "501", "$20.00", "2-Jan-2010", "Paid", "3-Jan-2010", "Brown");
    addInvoice("200", "500", "$30.00");
    openList();
    EXPECT_EQ(column(4), (QStringList{"200", "999", "1000"}));
    // Row 2 of three, invoice 1000: a fill selects the last row.
    EXPECT_EQ(selectedRow(), 2);
    EXPECT_FALSE(ClientWindow::ifOpen()->isVisible()); // the hub hides behind the list
    // The eight cells as stored, Days Overdue empty.
    QStringList row;
    for (int c = 0; c < 8; ++c)
        row << cellText(list(), 2, c);
    EXPECT_EQ(row, (QStringList{"Brown", "501", "$20.00", "2-Jan-2010", "1000", "", "Paid", "3-Jan-2010"}));
    EXPECT_EQ(list()->model()->headerData(4, Qt::Horizontal).toString(), "Invoice #");

    // "Restore Complete list" lists by number too.
    selectRow(0);
    // The selection was moved to row 0 first, so finding it on row 2 shows that the refill set it.
    pressOnList("RestoreListbttn");
    EXPECT_EQ(column(4), (QStringList{"200", "999", "1000"}));
    EXPECT_EQ(selectedRow(), 2);

    // One student's invoices, by number, the last selected.
    selectRow(0);
    // The student is taken from the selected row. Row 0 is invoice 200 of student 500, so invoice
    // 1000 of student 501 drops out and two rows remain.
    pressOnList("SlctStudBttn");
    EXPECT_EQ(column(4), (QStringList{"200", "999"}));
    EXPECT_EQ(column(1), (QStringList{"500", "500"}));
    EXPECT_EQ(selectedRow(), 1);
}

TEST_F(InvoiceListTest, AnEmptyTableGivesAnEmptyListAndTheStepsDoNothing)
{
    addStudent("500", "Adams", "Ann");
    openList();
    EXPECT_EQ(rowCount(list()), 0);
    // With no rows there is no selection, which listIndex reports as -1.
    EXPECT_EQ(selectedRow(), -1);
    for (const char *button : {"PrevButton", "NextButton", "TopButton", "BottomButton", "CheckDueBillBtn",
                               "RestoreListbttn"}) {
        // These six need no selected row, so on an empty list they must neither select anything
        // nor show a message.
        pressOnList(button);
        EXPECT_EQ(selectedRow(), -1) << button;
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // Steps that need a row show the notice for the invoice list and do nothing.
    for (const char *button : {"SlctStudBttn", "MrkPaid", "EraseInvoiceButton", "InvoiceBtt"}) {
        // Cleared before each press, so the value checked below was set by this button and not by
        // the one before.
        App().CallerWIndow = 0;
        pressOnList(button);
        EXPECT_NE(SelectionErrorDialog::ifOpen(), nullptr) << button;
        EXPECT_EQ(App().CallerWIndow, CallerInvoiceList) << button;
        // Closes the notice, so that ifOpen in the next round can only find a new one.
        closeDialogs();
    }
    EXPECT_EQ(NewInvoiceWindow::ifOpen(), nullptr);
    // Mark Paid without a row must not have written a payment to the ledger.
    EXPECT_EQ(count("AttendanceDB"), 0);
}

// Runs from chosen start rows over three invoices, rows 0 to 2. The steps stop at either end and
// do not wrap. From no selection (-1), Next goes to row 0 while Prev stays at -1.
TEST_F(InvoiceListTest, TheStepButtonsMoveWithinTheRows)
{
    addStudent("500", "Adams", "Ann");
    for (const char *n : {"200", "201", "202"})
        addInvoice(n, "500", "$1.00");
    openList();
    struct Step {
        int from;
        const char *button;
        int to;
    } steps[] = {
        {2, "NextButton", 2}, {0, "PrevButton", 0}, {-1, "NextButton", 0}, {-1, "PrevButton", -1},
        {1, "PrevButton", 0}, {1, "NextButton", 2}, {1, "TopButton", 0},   {0, "BottomButton", 2},
    };
    for (const Step &s : steps) {
        // Sets the start directly, which also allows -1, no selection, as a starting point.
        InvoiceWindow::ifOpen()->setListIndex(s.from);
        pressOnList(s.button);
        EXPECT_EQ(selectedRow(), s.to) << s.button << " from " << s.from;
    }
}

// The values are picked so that a sort by text would differ. As text, $1,000.00 comes before
// $200.00 and $99.00, 1-Feb-2010 comes before 31-Jan-2010, and 999 is above 1000.
TEST_F(InvoiceListTest, HeadingClicksSortNumbersAsNumbersAndDatesAsDates)
{
    addStudent("500", "Adams", "Ann");
    addInvoice("1000", "500", "$1,000.00", "1-Feb-2010");
    addInvoice("999", "500", "$99.00", "31-Jan-2010");
    addInvoice("200", "500", "$200.00", "1-Dec-2009");
    openList();
    list()->sortByColumn(2, Qt::AscendingOrder);
    EXPECT_EQ(column(2), (QStringList{"$99.00", "$200.00", "$1,000.00"}));
    list()->sortByColumn(3, Qt::AscendingOrder);
    EXPECT_EQ(column(3), (QStringList{"1-Dec-2009", "31-Jan-2010", "1-Feb-2010"}));
    list()->sortByColumn(4, Qt::DescendingOrder);
    EXPECT_EQ(column(4), (QStringList{"1000", "999", "200"}));
}

TEST_F(InvoiceListTest, HeadingClicksSortNumbersByTheirWholeValue)
{
    // Numbers too large for an amount of money, and two a double cannot
    // tell apart (2^53 and 2^53 + 1), still sort by their value; no new
    // order is a reversal of the one before, and the selection stays on its
    // invoice.
    addStudent("500", "Adams", "Ann");
    // Invoice 7 carries the larger of the two close student numbers and stands above the row with
    // the smaller one. If both were rounded to the same double, a stable sort would leave them in
    // that wrong order.
    addInvoice("7", "9007199254740993", "$1.00");
    addInvoice("200", "8", "$1.00");
    addInvoice("9007199254740992", "500", "$1.00");
    addInvoice("9007199254740993", "9007199254740992", "$1.00");
    openList();
    ASSERT_EQ(column(4), (QStringList{"7", "200", "9007199254740992", "9007199254740993"}));
    selectRow(0); // invoice 7
    list()->sortByColumn(1, Qt::AscendingOrder);
    EXPECT_EQ(column(1), (QStringList{"8", "500", "9007199254740992", "9007199254740993"}));
    // Invoice 7 has the highest student number, so it moves from row 0 to row 3 and the selection
    // moves with it.
    EXPECT_EQ(selectedRow(), 3);
    EXPECT_EQ(cellText(list(), selectedRow(), 4), "7");
    list()->sortByColumn(4, Qt::AscendingOrder);
    EXPECT_EQ(column(4), (QStringList{"7", "200", "9007199254740992", "9007199254740993"}));
    EXPECT_EQ(selectedRow(), 0);
}

// Sorting must be stable in both directions: descending swaps the groups but does not reverse the
// rows inside them.
TEST_F(InvoiceListTest, EqualCellsKeepTheirOrderUpAndDown)
{
    // Enough rows that a sort which is not stable shows it.
    addStudent("500", "Adams", "Ann");
    QStringList odd, even;
    for (int i = 0; i < 40; ++i) {
        const QString number = QString::number(200 + i);
        // Even i gives student 500 and odd i gives 501, so the invoices 200, 202 and so on belong
        // to 500, and 201, 203 and so on to 501.
        addInvoice(number, i % 2 ? "501" : "500", "$1.00");
        (i % 2 ? odd : even) << number;
    }
    openList();
    list()->sortByColumn(1, Qt::AscendingOrder);
    EXPECT_EQ(column(4), even + odd);
    list()->sortByColumn(1, Qt::DescendingOrder);
    // Student 501 now comes first, yet its invoices still run 201, 203 upwards. Reversing the
    // ascending result would have turned them round.
    EXPECT_EQ(column(4), odd + even);
    // The same amount in every row: the order stands, both ways.
    list()->sortByColumn(2, Qt::DescendingOrder);
    // All amounts are equal, so the order left by the sort on the student column has to survive.
    EXPECT_EQ(column(4), odd + even);
    list()->sortByColumn(2, Qt::AscendingOrder);
    EXPECT_EQ(column(4), odd + even);
}

TEST_F(InvoiceListTest, ARefillAfterAHeadingSortShowsNumberOrderWithNoSortArrow)
{
    addStudent("500", "Adams", "Ann");
    addInvoice("200", "500", "$30.00");
    addInvoice("201", "500", "$10.00");
    addInvoice("202", "500", "$20.00");
    openList();
    QHeaderView *headings = list()->horizontalHeader();
    for (const char *refill : {"RestoreListbttn", "SlctStudBttn"}) {
        // Sorted again in each round, because the refill before it has put the rows back in number
        // order. By amount the order is 201 ($10.00), 202 ($20.00), 200 ($30.00).
        list()->sortByColumn(2, Qt::AscendingOrder);
        ASSERT_EQ(column(4), (QStringList{"201", "202", "200"})) << refill;
        ASSERT_EQ(headings->sortIndicatorSection(), 2) << refill;
        // All three invoices belong to student 500, so the one-student refill lists the same rows
        // as the full one.
        pressOnList(refill);
        EXPECT_EQ(column(4), (QStringList{"200", "201", "202"})) << refill;
        // A section of -1 means that no heading carries the arrow, which would otherwise claim an
        // order the rows no longer have.
        EXPECT_EQ(headings->sortIndicatorSection(), -1) << refill;
        EXPECT_EQ(selectedRow(), 2) << refill;
    }
}

// A Qt table view by default uses Tab to move from cell to cell. Here it must pass the focus on,
// because the buttons act on the selected row.
TEST_F(InvoiceListTest, TabLeavesTheListWithoutMovingItsSelection)
{
    addStudent("500", "Adams", "Ann");
    for (const char *n : {"200", "201", "202"})
        addInvoice(n, "500", "$1.00");
    InvoiceWindow *page = openList();
    // The middle row, so that a move either way would show.
    selectRow(1);
    list()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), list());
    QTest::keyClick(list(), Qt::Key_Tab);
    // The table is last in the Tab order, so Tab wraps round to the first button.
    EXPECT_EQ(QApplication::focusWidget(), control<QPushButton>(page, "EraseInvoiceButton"));
    EXPECT_EQ(selectedRow(), 1);
    EXPECT_EQ(cellText(list(), selectedRow(), 4), "201");
}

TEST_F(InvoiceListTest, AListThatCannotBeReadSaysSoAndShowsNoHalfRead)
{
    addStudent("500", "Adams", "Ann");
    addInvoice("200", "500", "$1.00");
    addInvoice("201", "501", "$2.00", "1-Jan-2010", "", "", "Brown");
    openList();
    // Row 0 belongs to student 500, who has one invoice. Had the read worked, the list would have
    // shrunk to invoice 200 alone.
    selectRow(0);
    dialogs.messages.clear();
    {
        // Another program holds the file.
        HeldFile held(databasePath());
        pressOnList("SlctStudBttn"); // one student's invoices: the list stays as it was
        EXPECT_EQ(dialogs.messages, QStringList{"The invoices could not be read from the database."});
        EXPECT_EQ(column(4), (QStringList{"200", "201"}));
        dialogs.messages.clear();
        pressOnList("RestoreListbttn"); // every invoice: none shown rather than some
        EXPECT_EQ(dialogs.messages, QStringList{"The invoices could not be read from the database."});
        EXPECT_EQ(rowCount(list()), 0);
    }
    // The lock ended with the block above, so the same button now fills the list again.
    pressOnList("RestoreListbttn");
    EXPECT_EQ(column(4), (QStringList{"200", "201"}));
}

// A due date of today gives 0, and one still to come gives an empty cell. So does a paid mark
// alone, a paid date alone, a missing due date or a day that does not exist. From 30-Nov-2009 to
// 1-Jan-2010 is 1 day to December and 31 more, 32. In London the midnights of 27 and 30 March 2010
// are only 71 hours apart, yet 3 days must be counted.
TEST_F(InvoiceListTest, OverdueDaysCountCalendarDays)
{
    addStudent("500", "Adams", "Ann");
    struct Case {
        const char *due;
        const char *paid;
        const char *paidDate;
        const char *today; // as the clock reads it
        const char *days;
        const char *zone = nullptr; // the zone the check runs in, else the tests' own
    } cases[] = {
        {"31-Jan-2010", "", "", "1-Feb-2010", "1"},
        {"1-Feb-2010", "", "", "1-Feb-2010", "0"},
        {"2-Feb-2010", "", "", "1-Feb-2010", ""},
        {"28-Feb-2012", "", "", "1-Mar-2012", "2"}, // over a leap day
        {"28-Feb-2010", "", "", "1-Mar-2010", "1"},
        {"30-Nov-2009", "", "", "1-Jan-2010", "32"},
        {"27-Mar-2010", "", "", "30-Mar-2010", "3", "Europe/London"}, // over a clock change
        {"1-Jan-2010", "", "5-Jan-2010", "1-Feb-2010", ""},
        {"1-Jan-2010", "Paid", "", "1-Feb-2010", ""},
        {"31-Feb-2010", "", "", "1-Mar-2010", ""}, // no such day
        {"", "", "", "1-Mar-2010", ""},
    };
    int number = 200;
    // Numbers rise from 200 in the order of the cases, so after the fill row i holds case i.
    for (const Case &c : cases)
        addInvoice(QString::number(number++), "500", "$1.00", c.due, c.paid, c.paidDate);
    openList();
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Empty for cases without a zone. Otherwise the guard ends with this round and the next
        // case runs in the old zone again.
        std::optional<InZone> zone;
        if (cases[i].zone)
            zone.emplace(cases[i].zone);
        // Set after the zone, so that the local time is made in it. At 23:30 the day is nearly
        // over, and the count must still go by the date.
        clock.fixed = QDateTime(QDate::fromString(cases[i].today, "d-MMM-yyyy"), QTime(23, 30));
        // Each press works out the days afresh for the clock's present date; only the row of the
        // current case is read.
        pressOnList("CheckDueBillBtn");
        EXPECT_EQ(cellText(list(), int(i), 5), cases[i].days) << cases[i].due << " on " << cases[i].today;
        // Bold is expected after a check even where the cell stays empty.
        EXPECT_TRUE(list()->model()->index(int(i), 5).data(Qt::FontRole).value<QFont>().bold());
    }
    pressOnList("RestoreListbttn");
    // A refill takes the bold away again.
    EXPECT_FALSE(list()->model()->index(0, 5).data(Qt::FontRole).value<QFont>().bold());
}

TEST_F(InvoiceListTest, ViewOpensTheInvoiceInTheFormAndClosesTheList)
{
    NewInvoiceWindow *form = viewFirstOfTwo();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "View Invoice");
    EXPECT_EQ(control<QLabel>(form, "RefIDLabel")->text(), "200");
    // Lets pending events run before checking that the list has gone.
    settle();
    EXPECT_EQ(InvoiceWindow::ifOpen(), nullptr);

    // The form's Close leads back to a fresh list.
    press(control<QPushButton>(form, "CancelButton"));
    settle();
    ASSERT_NE(InvoiceWindow::ifOpen(), nullptr);
    // The list is a new one, so its last row is selected and not invoice 200, which was just
    // viewed.
    EXPECT_EQ(selectedRow(), 1);

    // A double-click gives the same form.
    activate(InvoiceWindow::ifOpen());
    selectRow(1);
    const QRect cell = list()->visualRect(list()->model()->index(1, 0));
    // Qt's test double-click is preceded by a single click, as with a real mouse. The cell is in
    // column 0, away from Date Paid in column 7, which opens for typing.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, cell.center());
    settle();
    ASSERT_NE(NewInvoiceWindow::ifOpen(), nullptr);
    EXPECT_EQ(control<QLabel>(NewInvoiceWindow::ifOpen(), "RefIDLabel")->text(), "201");
}

TEST_F(InvoiceListTest, AnInvoiceNumberTwoStudentsCarryOpensThePickedStudentsInvoice)
{
    // Another tool gave two students invoice 300; the other one is read first.
    addStudent("500", "Adams", "Ann");
    addStudent("501", "Brown", "Bea");
    // Written first, so a lookup by number alone would find Bea's invoice for both rows.
    addInvoice("300", "501", "$250.00", "1-Jan-2010", QString(), QString(), "Brown");
    addInvoice("300", "500", "$120.00", "1-Jan-2010", QString(), QString(), "Adams");
    openList();
    for (int row = 0; row < 2; ++row) {
        // In the second round the form of the first is still open. It is closed and the list
        // opened anew, so that each row is viewed from the same start.
        if (NewInvoiceWindow *open = NewInvoiceWindow::ifOpen()) {
            open->close();
            settle();
            openList();
        }
        selectRow(row);
        // Read before the press, because viewing an invoice closes the list.
        const QString client = cellText(list(), row, 1);
        pressOnList("InvoiceBtt");
        NewInvoiceWindow *form = NewInvoiceWindow::ifOpen();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(control<QLabel>(form, "ClientIDLabel")->text(), client);
        // The amount shows that the whole invoice is the picked student's, not just the student
        // number.
        EXPECT_EQ(control<QLineEdit>(form, "TotalField")->text(), client == "500" ? "$120.00" : "$250.00");
    }
}

// The form may hold unsaved typing when another invoice is picked. The user is asked first, and
// Cancel leaves both pages as they are.
TEST_F(InvoiceListTest, ViewNeverLosesTypingAndAMissingNumberLeavesTheFormAsItWas)
{
    NewInvoiceWindow *form = viewFirstOfTwo();
    ASSERT_NE(form, nullptr);
    // Typing on the form, then the list again by another way (the ledger's button).
    control<QLineEdit>(form, "DescriptionField")->setText("Changed");
    openInvoiceList();
    activate(InvoiceWindow::ifOpen());
    // Stays on the form: the list stays too, the form keeps invoice 200 and its typing.
    answers.enqueue(Answer::Cancel);
    selectRow(1);
    pressOnList("InvoiceBtt");
    // Exactly one question, the one answered with Cancel.
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(control<QLabel>(form, "RefIDLabel")->text(), "200");
    EXPECT_EQ(control<QLineEdit>(form, "DescriptionField")->text(), "Changed");
    EXPECT_NE(InvoiceWindow::ifOpen(), nullptr);

    // A number deleted meanwhile: said so, the form as it was.
    file().exec("DELETE FROM InvoiceDB WHERE RefID = '201';");
    questions.clear();
    // The list was not refilled, so row 1 still shows the deleted 201 and is still selected.
    pressOnList("InvoiceBtt");
    // The missing number is noticed before the question about the typing, so the user is not asked
    // to give up work for an invoice that cannot open.
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(dialogs.messages.last(), "Invoice 201 is not in the database any more.");
    EXPECT_EQ(control<QLabel>(form, "RefIDLabel")->text(), "200");
    EXPECT_EQ(control<QLineEdit>(form, "DescriptionField")->text(), "Changed");
}

TEST_F(InvoiceListTest, TheHubsButtonsOpenTheListAndItsClosesLeadBack)
{
    addStudent("500", "Adams", "Ann");
    addStudent("501", "Brown", "Bea");
    addInvoice("200", "500", "$10.00");
    addInvoice("201", "501", "$20.00");
    addInvoice("202", "500", "$30.00");
    openHub();
    ASSERT_EQ(shownId(), "500");
    // This button lists the shown student's invoices alone: 200 and 202 of student 500, without
    // 201.
    press(onHub<QPushButton>("InvSelClntbttn11"));
    ASSERT_NE(InvoiceWindow::ifOpen(), nullptr);
    EXPECT_EQ(column(4), (QStringList{"200", "202"}));
    EXPECT_EQ(selectedRow(), 1);
    // Opened this way, the column is headed RefID, where the full list says Invoice #.
    EXPECT_EQ(list()->model()->headerData(4, Qt::Horizontal).toString(), "RefID");
    // Unlike the full list, this one leaves the hub visible.
    EXPECT_TRUE(ClientWindow::ifOpen()->isVisible());

    // The list's Close: the hub again, an open ledger closed.
    AttendanceWindow::instance()->show();
    activate(InvoiceWindow::ifOpen());
    // One press must close two pages, the list and the ledger opened just above.
    pressOnList("CloseButton5");
    settle();
    EXPECT_EQ(InvoiceWindow::ifOpen(), nullptr);
    EXPECT_EQ(AttendanceWindow::ifOpen(), nullptr);
    EXPECT_TRUE(ClientWindow::ifOpen()->isVisible());

    // "Student List" opens the overview.
    openList();
    pressOnList("ClientListButton");
    settle();
    EXPECT_EQ(InvoiceWindow::ifOpen(), nullptr);
    EXPECT_NE(SelectionWindow::ifOpen(), nullptr);
    // Closed here so that the last part starts from the hub alone.
    SelectionWindow::ifOpen()->close();
    settle();

    // The hub's Close closes an open list and opens none.
    ClientWindow::ifOpen()->showInFront();
    // The list is opened from the hub once more, so that the hub's own Close has one to take with
    // it.
    press(onHub<QPushButton>("InvSelClntbttn11"));
    activate(ClientWindow::ifOpen());
    press(onHub<QPushButton>("CloseButton1"));
    settle();
    EXPECT_EQ(InvoiceWindow::ifOpen(), nullptr);
}

TEST_F(InvoiceListTest, TheCloseBoxOfTheListBringsBackTheHubItHid)
{
    addStudent("500", "Adams", "Ann");
    InvoiceWindow *page = openList();
    // Makes sure that the hub really was hidden, or its being visible at the end would prove
    // nothing.
    ASSERT_FALSE(ClientWindow::ifOpen()->isVisible());
    page->close(); // the window system's close box, Alt+F4
    settle();
    EXPECT_EQ(InvoiceWindow::ifOpen(), nullptr);
    EXPECT_TRUE(ClientWindow::ifOpen()->isVisible());
}

TEST_F(InvoiceListTest, TheListGivesUpItsRowsAsItCloses)
{
    addStudent("500", "Adams", "Ann");
    addInvoice("200", "500", "$1.00");
    InvoiceWindow *page = openList();
    // The model is fetched while the page is still open; 1 is the number of rows it holds for the
    // single invoice.
    expectRowsGoneOnClose(page, list()->model(), 1);
}

TEST_F(InvoiceListTest, ALedgerThatCannotGoKeepsTheListOpenWithIt)
{
    addStudent("500", "Adams", "Ann");
    // Stops the whole test if the ledger or the list did not open, since both are needed below.
    ASSERT_NO_FATAL_FAILURE(openListFromTheLedger());
    // The ledger's figures can no longer be stored in the student's row.
    file().exec("CREATE TRIGGER keep BEFORE UPDATE ON ClientDB BEGIN SELECT RAISE(ABORT, 'kept'); END;");
    dialogs.messages.clear();
    activate(InvoiceWindow::ifOpen());
    // The list's Close also closes the ledger, which stores its figures as it goes. The trigger
    // aborts that update, so the ledger stays, and the list must stay with it.
    pressOnList("CloseButton5");
    settle();
    ASSERT_NE(AttendanceWindow::ifOpen(), nullptr);
    EXPECT_NE(InvoiceWindow::ifOpen(), nullptr);
    // The failure is told once, not by each page.
    EXPECT_EQ(dialogs.messages.size(), 1) << dialogs.messages.join(" | ").toStdString();
    // Without the trigger the ledger can store its figures again, so the pages can be closed after
    // the test.
    file().exec("DROP TRIGGER keep;");
}

TEST_F(InvoiceListTest, TheLedgerOpensTheListAndTheBillingPagesCloseClosesIt)
{
    addStudent("500", "Adams", "Ann");
    addInvoice("200", "500", "$10.00");
    ASSERT_NO_FATAL_FAILURE(openListFromTheLedger());
    EXPECT_EQ(column(4), QStringList{"200"});
    // Closing the ledger is the first step; the list is left for the billing page to close.
    AttendanceWindow::ifOpen()->close();
    settle();

    ClientWindow::ifOpen()->showInFront();
    activate(ClientWindow::ifOpen());
    press(onHub<QPushButton>("ClntBillbtt"));
    ASSERT_NE(BillingDetails::ifOpen(), nullptr);
    // The billing page has a CloseButton1 of its own, as the hub does, so the button is looked up
    // on that page.
    press(control<QPushButton>(BillingDetails::ifOpen(), "CloseButton1"));
    settle();
    EXPECT_EQ(InvoiceWindow::ifOpen(), nullptr);
}

// Whether the text of a label or a button shows whole in its control, by
// the font it is drawn in.
::testing::AssertionResult fitsWhole(QWidget *control)
{
    // Measures the text in the control's current font and compares it with the room there is.
    // Takes a QLabel or a QPushButton; anything that is not a label is treated as a button.
    const QFontMetrics metrics(control->font());
    if (auto *label = qobject_cast<QLabel *>(control)) {
        const QRect room = label->contentsRect();
        // A wrapping label is measured at its real width, with a height large enough not to limit
        // the text, so the result tells how tall the wrapped lines are. Other labels are measured
        // as one line.
        const QRect needed = label->wordWrap()
                                 ? metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap,
                                                        label->text())
                                 : QRect(0, 0, metrics.horizontalAdvance(label->text()), metrics.height());
        if (needed.width() <= room.width() && needed.height() <= room.height())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << label->objectName().toStdString() << " needs " << needed.width()
                                             << "x" << needed.height() << ", has " << room.width() << "x"
                                             << room.height();
    }
    auto *button = qobject_cast<QPushButton *>(control);
    // The text keeps the style's margin from either side of the button.
    const int needed =
        metrics.horizontalAdvance(button->text()) + 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin);
    // The width needed counts the margin on both sides: a text 80 wide with a margin of 4 needs
    // 88. The height is compared without a margin.
    if (needed <= button->width() && metrics.height() <= button->height())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << button->objectName().toStdString() << " needs " << needed << ", has "
                                         << button->width();
}

TEST_F(InvoiceListTest, EveryCaptionOfTheListAndTheIncomePageShowsWhole)
{
    addStudent("500", "Adams", "Ann");
    // This local name hides the fixture's list() inside the test.
    InvoiceWindow *list = openList();
    ASSERT_NE(list, nullptr);
    // The hub hides behind the list and has the income button, so the list has to close before
    // that button can be pressed.
    list->close();
    settle();
    press(onHub<QPushButton>("Incomebttn"));
    ASSERT_NE(Paymentwindow::ifOpen(), nullptr);
    // The list was closed above, so instance() is used to have its page again, while the income
    // page is the one already open.
    for (QWidget *page : {static_cast<QWidget *>(InvoiceWindow::instance()), static_cast<QWidget *>(Paymentwindow::ifOpen())}) {
        for (QLabel *label : page->findChildren<QLabel *>())
            EXPECT_TRUE(fitsWhole(label)) << label->text().toStdString();
        for (QPushButton *button : page->findChildren<QPushButton *>())
            EXPECT_TRUE(fitsWhole(button)) << button->text().toStdString();
    }
}

TEST_F(InvoiceListTest, TheHelpAreaOpensTheListsHelp)
{
    addStudent("500", "Adams", "Ann");
    InvoiceWindow *page = openList();
    // At x 917 the press lies just outside the help area and opens nothing; at 930 it is inside.
    // The left edge is therefore between the two.
    EXPECT_FALSE(page->Event_MouseDown(917, 20));
    EXPECT_EQ(HelpWindow::ifOpen(), nullptr);
    page->Event_MouseDown(930, 20);
    EXPECT_NE(HelpWindow::ifOpen(), nullptr);
    // Tells the help page which page asked for it.
    EXPECT_EQ(App().CallerWIndow, CallerInvoiceList);
}

} // namespace velmora::test
