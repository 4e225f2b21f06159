// Storing the invoice form: the checks, the insert and update, and the
// ledger copy of a paid invoice, all landing together.
#include "InvoiceFixture.h"

#include "invoices/InvoicePage.h"

namespace velmora::test {
namespace {

// Drives the invoice window through its named fields and buttons, then compares the messages
// given, the InvoiceDB rows and the ledger rows in AttendanceDB with what one store should leave.
// A test adds Ann first, fills the form by typeInvoice or by hand, presses Storerbttn and reads
// the results back. The messages gather across presses within a test, so a test that stores again
// clears them before the next comparison. Amounts pass from the quantity and price to the sub
// total, from there to the total, and for a paid invoice on to the ledger copy.
class StoreTest : public InvoiceTest {
protected:
    // A new invoice for Ann: 2 lessons at $25, due 1-Feb-2010.
    void typeInvoice(const QString &due = QStringLiteral("1-feb-10"), const QString &paid = QString())
    {
        newInvoiceFromHub();
        typeOver(field("DescriptionField"), "Lessons");
        typeOver(field("QuantityField"), "2");
        // The price is left after the quantity is in, so the line is worked out here: 2 times 25
        // gives the sub total 50. The dollar sign is accepted and does not reach the stored unit
        // price.
        typeAndLeave("UnitPriceField", "$25");
        typeOver(field("DateDueField"), due);
        // With the default argument this types nothing into the paid date, which makes the invoice
        // an unpaid one.
        typeOver(field("Paydate"), paid);
    }
};

TEST_F(StoreTest, ANewInvoiceIsInsertedOnceAndThenUpdated)
{
    addAnn();
    typeInvoice();
    pressOn("Storerbttn");
    EXPECT_EQ(dialogs.messages, QStringList{kRecordStored});
    // Shows how typed text is changed on its way to the row: "$25" becomes 25, the total 50
    // becomes "$50.00", and "1-feb-10" becomes "1-Feb-2010". The price of the unused fourth line
    // reads back as a single space, not as empty text.
    EXPECT_EQ(invoices("RefID, ClientID, Name, Description, Quantity, UnitPrice, SubTotal, Total, DateDue, Paid, "
                       "Paidate, Invxtr1, UnitPrice4"),
              (std::vector<QStringList>{{"200", "500", "Adams", "Lessons", "2", "25", "50", "$50.00", "1-Feb-2010",
                                         "", "", "1-Jan-2010", " "}}));
    // No paid date was typed, so the store must leave the ledger alone.
    EXPECT_TRUE(ledger().empty());

    // Corrected and stored again: the one row changes, its name stays.
    file().exec("UPDATE ClientDB SET LastName = 'Renamed';");
    // The client's name was changed behind the form, so a store that looked the name up again
    // would write "Renamed". The new quantity gives 3 times 25, which is 75.
    typeAndLeave("QuantityField", "3");
    pressOn("Storerbttn");
    EXPECT_EQ(invoices("RefID, Name, Quantity, SubTotal, Total"),
              (std::vector<QStringList>{{"200", "Adams", "3", "75", "$75.00"}}));
    reopenDatabase();
    EXPECT_EQ(count("InvoiceDB"), 1);
}

TEST_F(StoreTest, ASubTotalTypedByHandIsWhatStorePrintAndPdfWrite)
{
    addAnn();
    typeInvoice();
    typeOver(field("QuantityField"), "4");
    typeAndLeave("UnitPriceField", "25");
    EXPECT_EQ(field("SubTotalField")->text(), "100");
    // Replaces the worked-out 100. From here until the quantity is typed again, 90 must survive
    // storing, printing and the PDF, although 4 times 25 still says otherwise.
    typeAndLeave("SubTotalField", "90");
    EXPECT_EQ(field("TotalField")->text(), "90");
    pressOn("Storerbttn");
    EXPECT_EQ(dialogs.messages, QStringList{kRecordStored});
    EXPECT_EQ(invoices("Quantity, UnitPrice, SubTotal, Total"),
              (std::vector<QStringList>{{"4", "25", "90", "$90.00"}}));
    // Printed and written as the form shows it (both dialogs cancelled).
    pressOn("PrintGrphbttn");
    pressOn("PFDbttn");
    EXPECT_EQ(field("SubTotalField")->text(), "90");
    EXPECT_EQ(NewInvoiceWindow::ifOpen()->pageTexts().subTotal[0], "90");
    // The total field shows the bare 90, while the page and the row carry it as "$90.00".
    EXPECT_EQ(NewInvoiceWindow::ifOpen()->pageTexts().total, "$90.00");
    // Read again after printing and the PDF, to show that neither of them changed the stored row.
    EXPECT_EQ(invoices("SubTotal, Total"), (std::vector<QStringList>{{"90", "$90.00"}}));

    // Leaving the quantity works the line out again, and the store writes that.
    typeOver(field("QuantityField"), "4");
    // The same 4 typed again is enough to bring the product back: 4 times 25 replaces the 90 by
    // 100.
    pressOn("Storerbttn");
    EXPECT_EQ(invoices("Quantity, SubTotal, Total"), (std::vector<QStringList>{{"4", "100", "$100.00"}}));
}

TEST_F(StoreTest, EveryLineCountsInTheTotalAndASumTypedByHandStandsWhereNoProductIsMade)
{
    addAnn();
    newInvoiceFromHub();
    typeOver(field("DescriptionField"), "Piano lessons");
    // Line 1 has a quantity but no price: its typed sum stands.
    typeOver(field("QuantityField"), "4");
    typeAndLeave("SubTotalField", "1000");
    typeOver(field("QuantityField2"), "2");
    typeAndLeave("UnitPriceField2", "100");
    // Line 3 has a price but no quantity.
    typeOver(field("UnitPriceField3"), "$7");
    typeAndLeave("SubTotalField3", "30");
    typeOver(field("QuantityField4"), "8");
    // The fourth line has a fractional price: 8 times 0.5 is 4.
    typeAndLeave("UnitPriceField4", "0.5");
    typeOver(field("DateDueField"), "1-Feb-2010");
    pressOn("Storerbttn");
    EXPECT_EQ(dialogs.messages, QStringList{kRecordStored});
    // The total takes in both kinds of line: 1000 typed, 200 from 2 times 100, 30 typed, and 4
    // from 8 times 0.5, together 1234.
    EXPECT_EQ(invoices("Quantity, UnitPrice, SubTotal, SubTotal2, UnitPrice3, SubTotal3, SubTotal4, Total"),
              (std::vector<QStringList>{{"4", "", "1000", "200", "7", "30", "4", "$1234.00"}}));
    // The page shows what was stored.
    const InvoicePageTexts page = NewInvoiceWindow::ifOpen()->pageTexts();
    EXPECT_EQ(page.subTotal[0], "1000");
    EXPECT_EQ(page.subTotal[2], "30");
    EXPECT_EQ(page.total, "$1234.00");
}

TEST_F(StoreTest, AnAmountTooLargeToBeSummedExactlyIsRefusedAndNothingTurnsIntoZero)
{
    // One amount that is too large, with the line it stands on counted from 1. A case fills either
    // the quantity and price or the sub total, and the message must name the one that was filled.
    // The value 1e400 is beyond what a double can hold, whereas the long rows of nines are
    // ordinary numbers that are merely too big.
    struct Case {
        int line;
        const char *quantity;
        const char *price;
        const char *subtotal; // typed on a line with no product
        QString message;
    } cases[] = {
        {1, "99999999999999", "1", "", "The quantity times the unit price on line 1 is too large for the invoice to "
                                       "add up exactly."},
        {2, "1", "99999999999999", "", "The quantity times the unit price on line 2 is too large for the invoice to "
                                       "add up exactly."},
        {4, "1", "1e400", "", "The quantity times the unit price on line 4 is too large for the invoice to add up "
                              "exactly."},
        {3, "", "", "99999999999999999", "The sub total on line 3 is too large for the invoice to add up exactly."},
        {3, "", "", "1e400", "The sub total on line 3 is too large for the invoice to add up exactly."},
    };
    // Endings of the field names by line; the first line's fields have none.
    const QString n[] = {"", "2", "3", "4"};
    const QString quantityField[] = {"QuantityField", "QuantityField2", "QuantityField3", "QuantityField4"};
    const QString priceField[] = {"UnitPriceField", "UnitPriceField2", "UnitPriceField3", "UnitPriceField4"};
    const QString subField[] = {"SubTotalField", "SubTotalField2", "SubTotalField3", "SubTotalField4"};
    addAnn();
    for (const Case &c : cases) {
        const int i = c.line - 1;
        dialogs.messages.clear();
        newInvoiceFromHub();
        typeOver(field("QuantityField"), "1");
        typeAndLeave("UnitPriceField", "10");
        typeOver(field(quantityField[i]), c.quantity);
        typeOver(field(priceField[i]), c.price);
        // In the product cases this types an empty sub total, and the refusal must still speak of
        // the quantity times the unit price.
        typeAndLeave(subField[i], c.subtotal);
        typeOver(field("DateDueField"), "1-Feb-2010");
        pressOn("Storerbttn");
        EXPECT_EQ(dialogs.messages, QStringList{c.message}) << c.line;
        EXPECT_EQ(count("InvoiceDB"), 0) << c.line;
        // Neither a wrapped nor a zero total: none until the amount is mended.
        EXPECT_EQ(field("TotalField")->text(), "") << c.line;
        EXPECT_NE(field(subField[i])->text(), "0") << c.line;
        // Nor is such a page printed or written.
        dialogs.messages.clear();
        pressOn("PrintGrphbttn");
        pressOn("PFDbttn");
        // One refusal for each button. The two checks after it show that the refusal comes before
        // a print dialog or a save prompt is opened.
        EXPECT_EQ(dialogs.messages, (QStringList{c.message, c.message})) << c.line;
        EXPECT_EQ(dialogs.printDialogs, 0);
        EXPECT_TRUE(dialogs.savePrompts.isEmpty());
        // Queued before the press because the form still holds typing that was not stored. The
        // count of 0 in the next round also shows that answering No stored nothing.
        answers.enqueue(Answer::No);
        pressOn("CancelButton");
    }

    // A total typed by hand with no subtotals, too large to be summed: said so.
    for (const char *typed : {"1e400", "99999999999999999"}) {
        dialogs.messages.clear();
        newInvoiceFromHub();
        typeAndLeave("TotalField", typed);
        // Unlike a sum that cannot be made, which leaves the total empty, a total typed by hand
        // stays as it was typed and is refused at the store.
        EXPECT_EQ(field("TotalField")->text(), typed);
        typeOver(field("DateDueField"), "1-Feb-2010");
        pressOn("Storerbttn");
        EXPECT_EQ(dialogs.messages, QStringList{"The total is too large for the invoice to add up exactly."}) << typed;
        EXPECT_EQ(count("InvoiceDB"), 0);
        answers.enqueue(Answer::No);
        pressOn("CancelButton");
    }
    newInvoiceFromHub();
    typeOver(field("DateDueField"), "1-Feb-2010");

    // Lines each within what can be summed, whose total is not.
    dialogs.messages.clear();
    for (const QString &at : n) {
        typeOver(field("QuantityField" + at), "1");
        // Each line is 300000000000, but the four together make 1200000000000, which is more than
        // the largest total accepted further down.
        typeAndLeave("UnitPriceField" + at, "300000000000");
    }
    EXPECT_EQ(field("TotalField")->text(), "");
    pressOn("Storerbttn");
    EXPECT_EQ(dialogs.messages,
              QStringList{"The total of the sub totals is too large for the invoice to add up exactly."});
    EXPECT_EQ(count("InvoiceDB"), 0);

    // The most that can be summed exactly is stored to the cent.
    dialogs.messages.clear();
    // Lowers the fourth line so that 3 times 300000000000 plus 99999999999.99 comes to
    // 999999999999.99. The same form that was just refused must now store, with no cent lost to
    // rounding.
    typeAndLeave("UnitPriceField4", "99999999999.99");
    pressOn("Storerbttn");
    EXPECT_EQ(dialogs.messages, QStringList{kRecordStored});
    EXPECT_EQ(invoices("SubTotal, SubTotal4, Total"),
              (std::vector<QStringList>{{"300000000000", "99999999999.99", "$999999999999.99"}}));
}

TEST_F(StoreTest, APaidInvoiceIsCopiedIntoTheLedgerOnceHoweverOftenItIsStored)
{
    addAnn();
    // The first row sets the highest ledger number to 41, so the copy made below gets 42. The
    // second carries invoice number 200 for another client and must come through unchanged.
    file().exec("INSERT INTO AttendanceDB (RefID, ClientID, Attndxtr2) VALUES ('41', '500', '');"
                // Another student's copy of an invoice with the same number is not this one's.
                "INSERT INTO AttendanceDB (RefID, ClientID, Attndxtr2, Amount) VALUES ('7', '999', '200', '5');");
    typeInvoice("1-Feb-2010", "3-feb-2010");
    EXPECT_EQ(label("RefIDLabel"), "201"); // 200 is carried by a ledger copy
    pressOn("Storerbttn");
    // For a new invoice the stored message comes before the copying one; a later test covers the
    // reverse order for an invoice opened from the list.
    EXPECT_EQ(dialogs.messages, (QStringList{kRecordStored, kCopyingMessage}));
    EXPECT_EQ(field("Paystatus")->text(), "Paid");
    EXPECT_EQ(invoices("RefID, Paid, Paidate, Total"),
              (std::vector<QStringList>{{"201", "Paid", "3-Feb-2010", "$50.00"}}));
    const auto copies = file().rows("SELECT RefID, ClientID, Date, Amount, Attndxtr2, Attndxtr1, Method, Show, "
                                    "Comments FROM AttendanceDB WHERE Attndxtr2 = '201'");
    ASSERT_EQ(copies.size(), 1u);
    // The copy takes the paid date as its date and the total without its dollar sign, and keeps
    // the invoice number in Attndxtr2, by which a later store finds it again.
    EXPECT_EQ(copies[0],
              (QStringList{"42", "500", "3-Feb-2010", "50.00", "201", "", "", "",
                           "201 is the paid invoice # copied from the invoice list.This record has been copied "
                           "here and will be use to calculate your students current running account details"}));

    // Stored again with another date and amount: the copy changes, none is added.
    dialogs.messages.clear();
    typeAndLeave("QuantityField", "4");
    typeOver(field("Paydate"), "4-Feb-2010");
    pressOn("Storerbttn");
    // Updating an existing copy gives no copying message.
    EXPECT_EQ(dialogs.messages, QStringList{kRecordStored});
    EXPECT_EQ(file().rows("SELECT RefID, Date, Amount FROM AttendanceDB WHERE Attndxtr2 = '201'"),
              (std::vector<QStringList>{{"42", "4-Feb-2010", "100.00"}}));
    // The two rows put in at the start and the one copy.
    EXPECT_EQ(count("AttendanceDB"), 3);
    EXPECT_EQ(file().value("SELECT Amount FROM AttendanceDB WHERE RefID = '7'"), "5");
}

TEST_F(StoreTest, InViewModeTheCopyingMessageComesFirst)
{
    addAnn();
    file().exec("INSERT INTO InvoiceDB (RefID, ClientID, Name, Total, DateDue) "
                "VALUES ('300', '500', 'Adams', '$40.00', '1-Feb-2010');"
                // Another student's row carrying the number is not this invoice's copy.
                "INSERT INTO AttendanceDB (RefID, ClientID, Attndxtr2, Date) VALUES ('1', '501', '300', 'x');");
    openDatabase();
    // Opens the stored row itself, so the store below updates invoice 300 and does not insert
    // another.
    ASSERT_TRUE(openInvoice("300", "500"));
    activate(NewInvoiceWindow::ifOpen());
    typeOver(field("Paydate"), "2-Feb-2010");
    pressOn("Storerbttn");
    EXPECT_EQ(dialogs.messages, (QStringList{kCopyingMessage, kRecordStored}));
    // Matching on the invoice number alone would have overwritten the row of client 501. It keeps
    // its date "x", and client 500 gets a row of its own, numbered 2, with 40.00 taken from
    // "$40.00".
    EXPECT_EQ(file().rows("SELECT RefID, ClientID, Date, Amount, Attndxtr2 FROM AttendanceDB ORDER BY RefID"),
              (std::vector<QStringList>{{"1", "501", "x", "", "300"}, {"2", "500", "2-Feb-2010", "40.00", "300"}}));
    EXPECT_EQ(invoices("RefID, Name, Total, Paid"), (std::vector<QStringList>{{"300", "Adams", "$40.00", "Paid"}}));
}

TEST_F(StoreTest, ChecksStopTheStoreWithTheirOwnMessage)
{
    // What is typed as the due and paid dates, the message expected, the due date text left in the
    // field, and the field that gets the focus. The refused due dates have a day of zero, a
    // misspelt month, a year of 1899, and spaces in place of hyphens; the last case passes the due
    // date and fails on the paid one.
    struct Case {
        const char *due;
        const char *paid;
        QString message;
        const char *dueShown;
        const char *focus;
    } cases[] = {
        {"", "", kDueDateMessage, "", "HeadingName"},
        {"0-Jan-2010", "", kDueDateMessage, "0-Jan-2010", "HeadingName"},
        {"5-Jab-2010", "", kDueDateMessage, "5-Jab-2010", "HeadingName"},
        {"5-Jan-1899", "", kDueDateMessage, "5-Jan-1899", "HeadingName"},
        {"5 Jan 2010", "", kDueDateMessage, "5 Jan 2010", "HeadingName"},
        {"1-Feb-2010", "3-Fob-2010", kPaidDateMessage, "1-Feb-2010", "Paydate"},
    };
    addAnn();
    for (const Case &c : cases) {
        dialogs.messages.clear();
        typeInvoice(c.due, c.paid);
        pressOn("Storerbttn");
        EXPECT_EQ(dialogs.messages, QStringList{c.message}) << c.due << c.paid;
        // A refused date stays as it was typed, so the user can mend it.
        EXPECT_EQ(field("DateDueField")->text(), c.dueShown);
        EXPECT_EQ(QApplication::focusWidget(), field(c.focus)) << c.due << c.paid;
        EXPECT_FALSE(NewInvoiceWindow::ifOpen()->Valid);
        // "Paid" only goes with a paid date that passed.
        EXPECT_EQ(field("Paystatus")->text(), "");
        EXPECT_EQ(count("InvoiceDB"), 0);
    }
}

TEST_F(StoreTest, AnEmptyTotalStopsTheStoreBeforeTheDates)
{
    addAnn();
    newInvoiceFromHub();
    // Set directly, with no amounts entered, so both the total and the due date are wrong. The
    // single message shows which check is made first.
    field("DateDueField")->setText("bad");
    pressOn("Storerbttn");
    EXPECT_EQ(dialogs.messages, QStringList{kNoTotalMessage});
    EXPECT_EQ(count("InvoiceDB"), 0);
}

TEST_F(StoreTest, AFailedWriteSaysSoWritesNothingAndKeepsTheForm)
{
    addAnn();
    typeInvoice("1-Feb-2010", "3-Feb-2010");
    // The ledger refuses the copy: the invoice written before it goes back too.
    file().exec("CREATE TRIGGER no_copies BEFORE INSERT ON AttendanceDB BEGIN SELECT RAISE(ABORT, 'full'); END;");
    pressOn("Storerbttn");
    // The trigger's ABORT undoes just the statement that failed, so the empty InvoiceDB below
    // shows that the store itself takes back the invoice row it had already written.
    EXPECT_EQ(dialogs.messages,
              QStringList{"The invoice could not be stored in the database; the form keeps what was typed."});
    EXPECT_EQ(count("InvoiceDB"), 0);
    EXPECT_EQ(count("AttendanceDB"), 0);
    EXPECT_EQ(field("DescriptionField")->text(), "Lessons");
    EXPECT_TRUE(NewInvoiceWindow::ifOpen()->hasUnstoredTyping());

    file().exec("DROP TRIGGER no_copies;");
    dialogs.messages.clear();
    pressOn("Storerbttn");
    // With the trigger gone, the same form stores with the messages of a new invoice and leaves
    // one row in each table, so the failed try did not mark it as stored.
    EXPECT_EQ(dialogs.messages, (QStringList{kRecordStored, kCopyingMessage}));
    EXPECT_EQ(count("InvoiceDB"), 1);
    EXPECT_EQ(count("AttendanceDB"), 1);
}

TEST_F(StoreTest, AnErasedPaidDateKeepsTheInvoicePaidAsItsLedgerCopyStays)
{
    addAnn();
    typeInvoice("1-Feb-2010", "3-Feb-2010");
    pressOn("Storerbttn");
    field("Paydate")->clear();
    // Changes the total to 75 so that the invoice and its ledger copy, still at 50.00, can be told
    // apart.
    typeAndLeave("QuantityField", "3");
    dialogs.messages.clear();
    pressOn("Storerbttn");
    EXPECT_EQ(dialogs.messages, QStringList{kRecordStored});
    EXPECT_EQ(invoices("Paid, Paidate, Total"), (std::vector<QStringList>{{"Paid", "", "$75.00"}}));
    EXPECT_EQ(field("Paystatus")->text(), "Paid");
    // No ledger step runs without a paid date: the copy stays as it was made.
    EXPECT_EQ(file().rows("SELECT Date, Amount FROM AttendanceDB"),
              (std::vector<QStringList>{{"3-Feb-2010", "50.00"}}));
}

} // namespace
} // namespace velmora::test

namespace velmora::test {
namespace {

TEST_F(StoreTest, OnAFileThatCannotBeWrittenNothingIsToldAsStored)
{
    addAnn();
    // Set after Ann is added, since her row has to be written first.
    Database::setReadOnlyForTests(true);
    typeInvoice();
    dialogs.messages.clear();
    // Two keys, so that a message given for each one would show up twice.
    QTest::keyClicks(field("HeadingName"), "ab");
    // Said once, however many keys are typed.
    EXPECT_EQ(dialogs.messages, QStringList{"The invoice heading could not be saved to the database."});
    dialogs.messages.clear();
    pressOn("Storerbttn");
    EXPECT_EQ(dialogs.messages,
              QStringList{"The invoice could not be stored in the database; the form keeps what was typed."});
    EXPECT_EQ(count("InvoiceDB"), 0);
    EXPECT_EQ(field("DescriptionField")->text(), "Lessons");
}

} // namespace
} // namespace velmora::test
