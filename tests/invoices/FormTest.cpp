// The invoice form's two modes, its heading, its sums and how it closes.
#include "InvoiceFixture.h"

#include "common/Application.h"
#include "help/HelpWindow.h"
#include "invoices/InvoiceWindow.h"
#include "common/Money.h"

#include <QTextEdit>

namespace velmora::test {
namespace {

using FormTest = InvoiceTest;

// Opening takes the student, the billing contact, the day and the number into labels and leaves
// the entry fields blank. The checks run from what the form shows to what it must not have done:
// count typing of its own or store a row.
TEST_F(FormTest, NewInvoiceFromTheHubShowsTheStudentTheBillingContactTodayAndTheNextNumber)
{
    addAnn();
    NewInvoiceWindow *form = newInvoiceFromHub();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "New Invoice");
    EXPECT_EQ(on<QPushButton>("Storerbttn")->text(), "Store");
    EXPECT_EQ(label("ClientIDLabel"), "500");
    EXPECT_EQ(label("Namelabel"), "Ann Adams\n1 High St Kew\nMelbourne 3101");
    // A new invoice sets the two addresses differently: the student's city and postcode share a
    // line, while the billing address has two blanks between street and suburb and a line each for
    // city and postcode. View mode uses one layout for both, so neither text here can be taken
    // from there.
    EXPECT_EQ(label("BillNameLabel"), "Bob Adams\n2 Low Rd  Hawthorn\nSydney\n2000");
    EXPECT_EQ(label("DateStat"), "1-Jan-2010");
    EXPECT_EQ(label("RefIDLabel"), "200");
    EXPECT_EQ(on<QLabel>("Namelabel")->textFormat(), Qt::PlainText);
    EXPECT_TRUE(form->AcceptableNumber);
    // Every item line, the dates, the total and the pay status show nothing.
    for (const char *name : {"DescriptionField", "DescriptFLD2", "DescriptFLD3", "DescriptFLD4", "QuantityField",
                             "QuantityField2", "QuantityField3", "QuantityField4", "UnitPriceField",
                             "UnitPriceField2", "UnitPriceField3", "UnitPriceField4", "SubTotalField",
                             "SubTotalField2", "SubTotalField3", "SubTotalField4", "DateDueField", "TotalField",
                             "Paydate", "Paystatus"})
        EXPECT_EQ(field(name)->text().trimmed(), "") << name;
    // Filling the form must not count as typing, or closing an untouched form would ask whether to
    // store it.
    EXPECT_FALSE(form->hasUnstoredTyping());
    EXPECT_EQ(count("InvoiceDB"), 0); // nothing is stored by opening
}

// The number is one above the highest found in InvoiceDB's RefID and AttendanceDB's Attndxtr2, and
// not below 200. Compared as text '999' would beat '1000' and give 1000 a second time; as numbers
// the answer is 1001. With invoice 210 and ledger copies '215' and '', the blank one counts for
// nothing and 216 follows.
TEST_F(FormTest, TheNextNumberIsAboveEveryInvoiceAndEveryLedgerCopyComparedAsNumbers)
{
    struct Case {
        const char *setup;
        const char *expected;
    } cases[] = {
        {"", "200"},
        {"INSERT INTO InvoiceDB (RefID) VALUES ('200'), ('205');", "206"},
        {"INSERT INTO InvoiceDB (RefID) VALUES ('999'), ('1000');", "1001"},
        // A deleted invoice whose ledger copy stays keeps its number.
        {"INSERT INTO InvoiceDB (RefID) VALUES ('210');"
         "INSERT INTO AttendanceDB (RefID, Attndxtr2) VALUES ('1', '215'), ('2', '');",
         "216"},
        {"INSERT INTO InvoiceDB (RefID) VALUES ('0');", "200"},
    };
    addAnn();
    for (const Case &c : cases) {
        // Both tables feed the number, so both are emptied; a ledger copy of 215 left behind would
        // lift every later case to 216.
        file().exec("DELETE FROM InvoiceDB; DELETE FROM AttendanceDB;");
        // The first case has no setup, which leaves both tables empty and shows the starting
        // number 200.
        if (*c.setup)
            file().exec(c.setup);
        ASSERT_NE(newInvoiceFromHub(), nullptr);
        EXPECT_EQ(label("RefIDLabel"), c.expected) << c.setup;
    }
}

// The last name is handed to addStudent before the first, and the label shows them the other way
// round. Tags in either must come out as typed characters, which needs the label's format fixed to
// plain text: QLabel's automatic format would take them for markup.
TEST_F(FormTest, StudentNamesAreShownAsPlainText)
{
    addStudent("500", "<b>Bold</b>", "<i>x</i>");
    newInvoiceFromHub();
    EXPECT_EQ(on<QLabel>("Namelabel")->textFormat(), Qt::PlainText);
    EXPECT_TRUE(label("Namelabel").startsWith("<i>x</i> <b>Bold</b>"));
}

// The same form goes from a paid stored invoice to a new one for another student. Whatever
// describes the old invoice has to be reset, since a 'Paid' or a paid date left on the form would
// be carried into the new student's invoice.
TEST_F(FormTest, NewInvoiceOnAnOpenFormStartsUnpaidInNewModeForTheNewStudent)
{
    addAnn();
    addStudent("501", "Brown", "Bea");
    file().exec("INSERT INTO InvoiceDB (RefID, ClientID, Total, DateDue, Paid, Paidate, Description) "
                "VALUES ('300', '500', '$40.00', '1-Feb-2010', 'Paid', '2-Feb-2010', 'Piano');");
    // openInvoice is called here without going through the Student Details page, so the test opens
    // the program's database itself first.
    openDatabase();
    ASSERT_TRUE(openInvoice("300", "500"));
    EXPECT_EQ(NewInvoiceWindow::ifOpen()->windowTitle(), "View Invoice");
    openHub();
    ASSERT_TRUE(onHub<QTableView>("SelectionTable"));
    // The new invoice belongs to the student the page is showing, so 501 is brought up before the
    // button is pressed; the form still holds 500 until then.
    ASSERT_EQ(ClientWindow::ifOpen()->showStudent(StudentRow("501")), Showing::Shown);
    press(onHub<QPushButton>("InvNewBtt"));
    NewInvoiceWindow *form = NewInvoiceWindow::ifOpen();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "New Invoice");
    EXPECT_EQ(on<QPushButton>("Storerbttn")->text(), "Store");
    EXPECT_EQ(label("ClientIDLabel"), "501");
    // Invoice 300 is the highest stored, so the new one is 301, not the 300 that was on the form.
    EXPECT_EQ(label("RefIDLabel"), "301");
    EXPECT_TRUE(label("Namelabel").startsWith("Bea Brown"));
    EXPECT_EQ(field("Paystatus")->text(), "");
    EXPECT_EQ(field("Paydate")->text(), "");
    EXPECT_EQ(field("DateDueField")->text(), "");
    EXPECT_EQ(field("DescriptionField")->text(), "Piano"); // item lines may stay
}

// Each value shown must come from the row and not from the defaults of a new invoice: the date is
// the stored Invxtr1 rather than today, and the button reads "Store Invoice" instead of "Store".
TEST_F(FormTest, ViewModeShowsTheStoredInvoice)
{
    addAnn();
    file().exec("INSERT INTO InvoiceDB (RefID, ClientID, Name, Description, Quantity, UnitPrice, SubTotal, "
                "Descrpt4, Total, DateDue, Paid, Paidate, Invxtr1) VALUES ('250', '500', 'Adams', 'Lessons', '4', "
                "'25', '100', 'Book', '$100.00', '1-Feb-2010', 'Paid', '3-Feb-2010', '20-Jan-2010');");
    openDatabase();
    // A number that is not in the table makes openInvoice return false, so a caller has to check
    // it before using the form.
    EXPECT_FALSE(openInvoice("999", "500"));
    ASSERT_TRUE(openInvoice("250", "500"));
    NewInvoiceWindow *form = NewInvoiceWindow::ifOpen();
    EXPECT_EQ(form->windowTitle(), "View Invoice");
    EXPECT_EQ(on<QPushButton>("Storerbttn")->text(), "Store Invoice");
    EXPECT_EQ(label("RefIDLabel"), "250");
    EXPECT_EQ(label("ClientIDLabel"), "500");
    EXPECT_EQ(label("DateStat"), "20-Jan-2010");
    // A stored invoice shows the addresses in four lines, street ", " suburb.
    EXPECT_EQ(label("Namelabel"), "Ann Adams\n1 High St, Kew\nMelbourne\n3101");
    EXPECT_EQ(label("BillNameLabel"), "Bob Adams\n2 Low Rd, Hawthorn\nSydney\n2000");
    // pageTexts gives the same four address lines as the label but parts them with a carriage
    // return instead of a line feed. A change to the address layout has to reach both.
    EXPECT_EQ(form->pageTexts().studentAddress, "Ann Adams\r1 High St, Kew\rMelbourne\r3101");
    EXPECT_EQ(field("DescriptionField")->text(), "Lessons");
    EXPECT_EQ(field("DescriptFLD4")->text(), "Book");
    EXPECT_EQ(field("QuantityField")->text(), "4");
    EXPECT_EQ(field("TotalField")->text(), "$100.00");
    EXPECT_EQ(field("Paystatus")->text(), "Paid");
    EXPECT_EQ(field("Paydate")->text(), "3-Feb-2010");
    EXPECT_FALSE(form->hasUnstoredTyping());

    // Every separator is written, also around empty columns.
    addStudent("501", "Brown", "Bea");
    file().exec("INSERT INTO InvoiceDB (RefID, ClientID) VALUES ('251', '501');");
    ASSERT_TRUE(openInvoice("251", "501"));
    // Bea has no address, yet all four lines remain: her name, a lone ", " for street and suburb,
    // then an empty city and an empty postcode. The billing name below is a single blank, the one
    // between two empty names.
    EXPECT_EQ(label("Namelabel"), "Bea Brown\n, \n\n");
    EXPECT_EQ(label("BillNameLabel"), " \n, \n\n");
}

// Each row gives quantity, unit price, subtotal and total in a mix of plain and dollar forms.
// Print and PDF are pressed because they tidy such texts, and a tidied text differs from the
// stored one; comparing the two naively would make Close ask about an invoice nobody touched.
TEST_F(FormTest, AStoredInvoiceShownAsStoredAsksNothingWhenItGoes)
{
    addAnn();
    // Stored as another tool or an older version wrote them: the form's own
    // cleaning when it prints or writes a PDF is no typing.
    const char *rows[] = {
        "'4', '$30', '120', '$120.00'",
        "'4', '30', '$120.00', '120'",
        "'', '', '$75', '$75.00'",
    };
    for (const char *row : rows) {
        questions.clear();
        file().exec("DELETE FROM InvoiceDB;");
        file().exec(QStringLiteral("INSERT INTO InvoiceDB (RefID, ClientID, Quantity, UnitPrice, SubTotal, Total, "
                                   "DateDue) VALUES ('5199', '500', %1, '1-Feb-2010');")
                        .arg(row));
        // Every pass ends by closing all windows, so the database is opened only when the program
        // does not hold it already.
        if (!Vlrdatabase5)
            openDatabase();
        ASSERT_TRUE(openInvoice("5199", "500"));
        activate(NewInvoiceWindow::ifOpen());
        pressOn("PrintGrphbttn"); // cancelled
        pressOn("PFDbttn");       // cancelled
        EXPECT_FALSE(NewInvoiceWindow::ifOpen()->hasUnstoredTyping()) << row;
        pressOn("CancelButton");
        EXPECT_TRUE(questions.isEmpty()) << row;
        EXPECT_EQ(NewInvoiceWindow::ifOpen(), nullptr) << row;
        closeAllWindows();
    }
    // One print dialog for each of the three rows: the PDF button's dialog is not counted here,
    // and the count proves that the print button really got as far as asking.
    EXPECT_EQ(dialogs.printDialogs, 3);
}

// Leaving a price works out quantity times price, and leaving the total puts the money mask on it.
// For 2 and "$25" the subtotal becomes 50 and the total "$50.00". If either factor holds no number
// the line is not worked out, so the 9 survives and the total is "$9.00".
TEST_F(FormTest, LineSumsAndTheTotalFollowTheFieldsAsTheyAreLeft)
{
    struct Case {
        const char *quantity;
        const char *price;
        const char *subtotal; // after the price is left; the line held 9 typed by hand
        const char *total;    // once the total is left
    } cases[] = {
        {"2", "$25", "50", "$50.00"},
        {"1", ".5", "0.5", "$.50"},
        {"3", "0.1", "0.3", "$.30"},
        {"1", "1,200", "1200", "$1200.00"},
        {"1", "$1,200.00", "1200", "$1200.00"},
        {"1.5", "3", "4.5", "$4.50"},
        {"1 1/2", "40", "40", "$40.00"}, // a blank ends the quantity's number
        {"0", "25", "0", "$.00"},
        // Where the quantity or the price holds no number, the sum typed stands.
        {"", "25", "9", "$9.00"},
        {"2", "abc", "9", "$9.00"},
        {"4", "", "9", "$9.00"},
        {"x", "$30", "9", "$9.00"},
    };
    addAnn();
    newInvoiceFromHub();
    for (const Case &c : cases) {
        // Quantity and price are emptied before the 9 goes in, so nothing of the previous case can
        // be multiplied, and a 9 found later can only be the one put here.
        field("QuantityField")->clear();
        field("UnitPriceField")->clear();
        field("SubTotalField")->setText("9");
        typeOver(field("QuantityField"), c.quantity);
        typeAndLeave("UnitPriceField", c.price);
        EXPECT_EQ(field("SubTotalField")->text(), c.subtotal) << c.quantity << " x " << c.price;
        // The price loses its dollar sign when it is left; only the total is shown with one.
        EXPECT_FALSE(field("UnitPriceField")->text().contains('$')) << c.price;
        // The mask is applied when the total loses the focus, so the focus is moved in and out
        // again. DescriptFLD3 is no Tab stop and is reached as by a mouse click.
        field("TotalField")->setFocus(Qt::TabFocusReason);
        field("DescriptFLD3")->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(field("TotalField")->text(), c.total) << c.quantity << " x " << c.price;
    }
}

// Sums must be added as whole cents. As doubles 0.1 + 0.2 gives 0.30000000000000004; as 10 + 20
// cents it gives 30, shown as "0.3". The total follows each changed subtotal in plain form and
// gets its dollar sign and two decimals only once it is left itself.
TEST_F(FormTest, SumsStayUpToDateAndAddInCents)
{
    addAnn();
    newInvoiceFromHub();
    typeOver(field("QuantityField"), "1");
    typeAndLeave("UnitPriceField", "0.1");
    typeOver(field("QuantityField2"), "1");
    typeAndLeave("UnitPriceField2", "0.2");
    EXPECT_EQ(field("TotalField")->text(), "0.3"); // a subtotal changed, so the total follows
    // A corrected quantity works the line out again, and the total with it.
    typeAndLeave("QuantityField", "3");
    EXPECT_EQ(field("SubTotalField")->text(), "0.3");
    EXPECT_EQ(field("TotalField")->text(), "0.5");
    // A subtotal typed by hand on a line with neither quantity nor price stays.
    typeAndLeave("SubTotalField3", "$7");
    // With no quantity and no price there is nothing to work out, so the 7 stays and only its
    // dollar sign goes. The total is then 0.3 + 0.2 + 7 = 7.5.
    EXPECT_EQ(field("SubTotalField3")->text(), "7");
    EXPECT_EQ(field("TotalField")->text(), "7.5");
    field("TotalField")->setFocus(Qt::TabFocusReason);
    field("DescriptFLD3")->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(field("TotalField")->text(), "$7.50");
}

// The typed text goes to cents, and the cents go back to two different texts. The plain one drops
// needless zeros but keeps the one before the point, so 50 is "0.5"; the masked one has two
// decimals and no zero before the point, "$.50", with a minus ahead of the dollar sign. A blank
// counts as 0.
TEST_F(FormTest, MoneyTextsAsTheMaskWritesThem)
{
    struct Case {
        const char *typed;
        qint64 cents;
        const char *plain;
        const char *masked;
    } cases[] = {
        {"400", 40000, "400", "$400.00"},
        {"7.5", 750, "7.5", "$7.50"},
        {".5", 50, "0.5", "$.50"},
        {"0", 0, "0", "$.00"},
        {" ", 0, "0", "$.00"},
        {"$1,200.00", 120000, "1200", "$1200.00"},
        {"-2.5", -250, "-2.5", "-$2.50"},
        {"0.3", 30, "0.3", "$.30"},
        // Just below a cent as a double: the cents are rounded, never cut.
        {"19.99", 1999, "19.99", "$19.99"},
        {"0.29", 29, "0.29", "$.29"},
        {"$4.35", 435, "4.35", "$4.35"},
        {"1.15", 115, "1.15", "$1.15"},
        {"-0.57", -57, "-0.57", "-$.57"},
    };
    for (const Case &c : cases) {
        // 0.29 times 100 is 28.999999999999996 as a double, so cutting off the fraction would lose
        // a cent and give 28. Both readers have to agree on every case.
        EXPECT_EQ(money::cents(c.typed), c.cents) << c.typed;
        EXPECT_EQ(money::typedCents(c.typed), c.cents) << c.typed;
        EXPECT_EQ(money::plainText(c.cents), c.plain) << c.typed;
        // Grouping::None leaves out the thousands comma, so "$1,200.00" comes back as "$1200.00".
        EXPECT_EQ(money::totalText(c.cents, money::Grouping::None), c.masked) << c.typed;
    }
}

TEST_F(FormTest, TodaysDateButtonsFillOnlyTheirOwnField)
{
    addAnn();
    newInvoiceFromHub();
    // The clock moves after the form has opened on 1-Jan-2010, so the dates below show that a
    // button reads the clock when it is pressed and does not copy the invoice's own date.
    clock.fixed = QDateTime(QDate(2010, 3, 5), QTime(9, 0));
    field("DateDueField")->setText("junk");
    pressOn("PushButton2");
    EXPECT_EQ(field("DateDueField")->text(), "5-Mar-2010");
    EXPECT_EQ(field("Paydate")->text(), "");
    pressOn("PushButton4");
    EXPECT_EQ(field("Paydate")->text(), "5-Mar-2010");
    // Filling in the paid date does not mark the invoice as paid; the status stays for the user to
    // choose.
    EXPECT_EQ(field("Paystatus")->text(), "");
}

// Filling the heading fields changes their text just as typing does, so the form has to tell the
// two apart: loading must write nothing, while an edit reaches the file at once, without a Store.
TEST_F(FormTest, TheHeadingLoadsWithoutBeingWrittenAndEveryEditWritesIt)
{
    addAnn();
    file().exec("UPDATE HeadingDB SET Name = 'Jo Keys', Address = '9 Tune St', "
                "Phone = 'Business numbers and details are entered here', counter = '7';");
    // The trigger turns any update of the row into a visible mark, even one that writes the same
    // texts back: a single write would move counter from 7 to 107. Its own update does not set it
    // off again, as SQLite has recursive triggers off by default.
    file().exec("CREATE TRIGGER heading_writes AFTER UPDATE ON HeadingDB BEGIN "
                "UPDATE HeadingDB SET counter = counter + 100; END;");
    newInvoiceFromHub();
    EXPECT_EQ(field("HeadingName")->text(), "Jo Keys");
    EXPECT_EQ(on<QTextEdit>("HeadingAddress")->toPlainText(), "9 Tune St");
    pressOn("CancelButton");
    EXPECT_EQ(file().value("SELECT counter FROM HeadingDB"), "7"); // opening wrote nothing
    // The edits below are meant to write, so the trigger goes first; otherwise each of them would
    // add 100 and counter could not be checked for staying at 7.
    file().exec("DROP TRIGGER heading_writes;");

    newInvoiceFromHub();
    typeOver(on<QTextEdit>("HeadingPhone"), "555 0101");
    EXPECT_EQ(file().value("SELECT Phone FROM HeadingDB"), "555 0101");
    // The layout's own wording typed back in is stored like any other text, not taken as an empty
    // heading.
    typeOver(on<QTextEdit>("HeadingPhone"), "Business numbers and details are entered here");
    typeOver(on<QTextEdit>("HeadingAddress"), "10 Tune St");
    EXPECT_EQ(file().value("SELECT Address FROM HeadingDB"), "10 Tune St");
    field("HeadingName")->setFocus(Qt::MouseFocusReason);
    field("HeadingName")->end(false);
    QTest::keyClicks(field("HeadingName"), "!");
    EXPECT_EQ(file().rows("SELECT Name, Address, Phone, counter FROM HeadingDB"),
              (std::vector<QStringList>{{"Jo Keys!", "10 Tune St", "Business numbers and details are entered here",
                                         "7"}}));

    // Read again on the open form, as another tool left it, when a stored
    // invoice is shown: nothing is written while the fields fill.
    file().exec("INSERT INTO InvoiceDB (RefID, ClientID, Total) VALUES ('250', '500', '$10.00');");
    // The address holds a carriage return and line feed, which a QTextEdit gives back as a bare
    // line feed. A write during loading could therefore change the text as well as move counter
    // from 8 to 108.
    file().exec("UPDATE HeadingDB SET Name = 'Al Keys', Address = '1 Chord Rd' || char(13, 10) || 'Kew', "
                "Phone = '555 0101', counter = '8';");
    file().exec("CREATE TRIGGER heading_writes AFTER UPDATE ON HeadingDB BEGIN "
                "UPDATE HeadingDB SET counter = counter + 100; END;");
    ASSERT_TRUE(openInvoice("250", "500"));
    EXPECT_EQ(field("HeadingName")->text(), "Al Keys");
    EXPECT_EQ(file().rows("SELECT Name, Address, Phone, counter FROM HeadingDB"),
              (std::vector<QStringList>{{"Al Keys", "1 Chord Rd\r\nKew", "555 0101", "8"}}));
}

// Opening adds no row, so an unused heading leaves the table empty. The first edit has to insert a
// whole row, taking the two untouched texts from the form, and later keys must change that row:
// exactly one is expected at the end.
TEST_F(FormTest, WithNoHeadingRowTheLayoutTextsShowAndAnEditAddsTheRow)
{
    addAnn();
    file().exec("DELETE FROM HeadingDB;");
    newInvoiceFromHub();
    EXPECT_EQ(field("HeadingName")->text(), "YOUR NAME SHOULD BE TYPED HERE");
    EXPECT_EQ(on<QTextEdit>("HeadingAddress")->toPlainText(), "Your Address goes here");
    EXPECT_EQ(on<QTextEdit>("HeadingPhone")->toPlainText(), "Business numbers and details are entered here");
    EXPECT_EQ(count("HeadingDB"), 0);
    typeOver(field("HeadingName"), "Jo");
    EXPECT_EQ(file().rows("SELECT Name, Address, Phone FROM HeadingDB"),
              (std::vector<QStringList>{{"Jo", "Your Address goes here",
                                         "Business numbers and details are entered here"}}));
}

// A QTextEdit hands every line end back as a line feed, so the form has to remember how each block
// was stored. The address uses a bare carriage return and the phone a carriage return with a line
// feed, which shows that each block is handled on its own.
TEST_F(FormTest, AHeadingEditKeepsTheLineEndsTheRowWasStoredWith)
{
    addAnn();
    file().exec("UPDATE HeadingDB SET Name = 'Jo Keys', Address = '9 Tune St' || char(13) || 'Kew' || char(13) || "
                "'VIC', Phone = '555 0101' || char(13, 10) || '555 0102';");
    newInvoiceFromHub();
    EXPECT_EQ(on<QTextEdit>("HeadingAddress")->toPlainText(), "9 Tune St\nKew\nVIC");
    // An edit of the name leaves the address and the phone as they were stored.
    field("HeadingName")->setFocus(Qt::MouseFocusReason);
    field("HeadingName")->end(false);
    QTest::keyClicks(field("HeadingName"), "!");
    // Only the name was typed in, so the other two must match the stored texts character for
    // character, although the form now holds them with line feeds.
    EXPECT_EQ(file().rows("SELECT Name, Address, Phone FROM HeadingDB"),
              (std::vector<QStringList>{{"Jo Keys!", "9 Tune St\rKew\rVIC", "555 0101\r\n555 0102"}}));
    // An edited block keeps the line ends it had.
    QTextEdit *address = on<QTextEdit>("HeadingAddress");
    address->setFocus(Qt::MouseFocusReason);
    address->moveCursor(QTextCursor::End);
    // The new line is also written with a bare carriage return, the kind this address already
    // used; a line feed here would leave the block with mixed line ends.
    QTest::keyClick(address, Qt::Key_Return);
    QTest::keyClicks(address, "3101");
    QTextEdit *phone = on<QTextEdit>("HeadingPhone");
    phone->setFocus(Qt::MouseFocusReason);
    phone->moveCursor(QTextCursor::End);
    QTest::keyClicks(phone, "3");
    EXPECT_EQ(file().rows("SELECT Address, Phone FROM HeadingDB"),
              (std::vector<QStringList>{{"9 Tune St\rKew\rVIC\r3101", "555 0101\r\n555 01023"}}));
}

// A heading that could not be written stays pending on the form. Store and Close try it again, a
// Close that fails again asks before dropping it, and loading an invoice must not overwrite it.
TEST_F(FormTest, AHeadingTypedUnderALockIsWrittenOnceTheLockEnds)
{
    addAnn();
    file().exec("UPDATE HeadingDB SET Name = 'Jo Keys';");
    newInvoiceFromHub();
    const QString notSaved = QStringLiteral("The invoice heading could not be saved to the database.");
    const QString leaveWithout =
        QStringLiteral("The invoice heading could not be saved to the database. Close the form without it?");
    // The file stays held for as long as this object lives; reset() is the moment the lock ends,
    // so its place among the key presses decides which writes fail.
    auto lock = std::make_unique<HeldFile>(databasePath());
    field("HeadingName")->setFocus(Qt::MouseFocusReason);
    field("HeadingName")->end(false);
    QTest::keyClicks(field("HeadingName"), "!");
    EXPECT_EQ(dialogs.messages, QStringList{notSaved});
    lock.reset();
    // The next Store writes it, whatever becomes of the invoice.
    pressOn("Storerbttn");
    EXPECT_EQ(file().value("SELECT Name FROM HeadingDB"), "Jo Keys!");

    // Locked again: a close asks, and No keeps the form with the heading typed.
    dialogs.messages.clear();
    lock = std::make_unique<HeldFile>(databasePath());
    field("HeadingName")->setFocus(Qt::MouseFocusReason);
    field("HeadingName")->end(false);
    QTest::keyClicks(field("HeadingName"), "?");
    answers.enqueue(Answer::No);
    pressOn("CancelButton");
    // Nothing was typed on the invoice itself, so the only question is the one about the heading.
    EXPECT_EQ(questions, QStringList{leaveWithout});
    ASSERT_NE(NewInvoiceWindow::ifOpen(), nullptr);
    EXPECT_EQ(field("HeadingName")->text(), "Jo Keys!?");
    // Once the lock is gone the close writes it and goes, asking nothing more.
    lock.reset();
    questions.clear();
    pressOn("CancelButton");
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(NewInvoiceWindow::ifOpen(), nullptr);
    EXPECT_EQ(file().value("SELECT Name FROM HeadingDB"), "Jo Keys!?");

    // An invoice opened while the heading waits does not load the file's
    // heading over the one typed.
    file().exec("INSERT INTO InvoiceDB (RefID, ClientID, Total) VALUES ('300', '500', '$40.00');");
    newInvoiceFromHub();
    // In SQLite, BEGIN IMMEDIATE takes the write lock but still lets others read. That is what
    // this step needs: the heading cannot be saved, yet invoice 300 can be read and shown.
    lock = std::make_unique<HeldFile>(databasePath(), "BEGIN IMMEDIATE");
    field("HeadingName")->setFocus(Qt::MouseFocusReason);
    field("HeadingName")->end(false);
    QTest::keyClicks(field("HeadingName"), "#");
    ASSERT_TRUE(openInvoice("300", "500"));
    EXPECT_EQ(field("HeadingName")->text(), "Jo Keys!?#");
    lock.reset();
    pressOn("CancelButton");
    // The pending heading outlived the change of invoice and is written by the Close, in place of
    // the older text in the file.
    EXPECT_EQ(file().value("SELECT Name FROM HeadingDB"), "Jo Keys!?#");
}

// Cancel keeps the form, No drops the typing, and Yes closes only if the store succeeds. An empty
// due date is what makes the store fail: with "1-Feb-2010" and Yes one row is stored and the form
// goes, with "" and Yes no row is stored and the form stays.
TEST_F(FormTest, EveryWayOfClosingAsksAboutTypingNotStoredAndAFailedStoreKeepsTheForm)
{
    addAnn();
    struct Case {
        const char *how; // a button, Escape, the window system's close, or the quit
        const char *due;
        Answer answer;
        bool closed;
        int stored;
    } cases[] = {
        {"CancelButton", "1-Feb-2010", Answer::Cancel, false, 0},
        {"CancelButton", "1-Feb-2010", Answer::No, true, 0},
        {"CancelButton", "", Answer::Yes, false, 0},
        {"Invlistbttn", "1-Feb-2010", Answer::Yes, true, 1},
        {"Invlistbttn", "", Answer::Yes, false, 0},
        {"escape", "1-Feb-2010", Answer::Cancel, false, 0},
        {"window", "1-Feb-2010", Answer::Cancel, false, 0},
        {"window", "1-Feb-2010", Answer::No, true, 0},
        {"window", "1-Feb-2010", Answer::Yes, true, 1},
        {"window", "", Answer::Yes, false, 0},
        {"quit", "1-Feb-2010", Answer::Cancel, false, 0},
        {"quit", "", Answer::Yes, false, 0},
        {"quit", "1-Feb-2010", Answer::Yes, true, 1},
    };
    for (const Case &c : cases) {
        const std::string label = std::string(c.how) + " due '" + c.due + "'";
        // Emptying the table brings the number back to 200 in every pass, which the question
        // checked below names.
        file().exec("DELETE FROM InvoiceDB;");
        questions.clear();
        dialogs.messages.clear();
        dialogs.quits = 0;
        newInvoiceFromHub();
        typeOver(field("QuantityField"), "1");
        typeAndLeave("UnitPriceField", "40");
        field("DateDueField")->setText(c.due);
        // The answer is queued before the form is closed, because the question comes up and is
        // answered while the close is still running.
        answers.enqueue(c.answer);
        const QString how = c.how;
        if (how == "escape")
            QTest::keyClick(NewInvoiceWindow::ifOpen(), Qt::Key_Escape);
        else if (how == "window")
            NewInvoiceWindow::ifOpen()->close();
        else if (how == "quit")
            App()._Filequit_Action();
        else
            pressOn(how);
        settle();
        EXPECT_EQ(questions, QStringList{"Invoice 200 has not been stored. Store it before it goes?"}) << label;
        EXPECT_EQ(NewInvoiceWindow::ifOpen() == nullptr, c.closed) << label;
        EXPECT_EQ(count("InvoiceDB"), c.stored) << label;
        if (c.answer == Answer::Yes && !*c.due) {
            EXPECT_EQ(dialogs.messages, QStringList{kDueDateMessage}) << label;
        }
        // A form that stayed is then dismissed with No, so the next pass starts on a fresh one. Up
        // to that point a refused quit must have closed nothing, the Student Details page
        // included.
        if (NewInvoiceWindow *form = NewInvoiceWindow::ifOpen()) {
            // Stayed with its typing; the quit stopped with every page as it was.
            EXPECT_EQ(field("UnitPriceField")->text(), "40") << label;
            EXPECT_EQ(field("SubTotalField")->text(), "40") << label;
            EXPECT_EQ(dialogs.quits, 0) << label;
            EXPECT_NE(ClientWindow::ifOpen(), nullptr) << label;
            answers.enqueue(Answer::No);
            form->close();
            settle();
        } else if (how == "quit") {
            // The quit goes through only after the form has been stored and closed.
            EXPECT_EQ(dialogs.quits, 1) << label;
        }
    }
    // A stored invoice, or a form nobody typed on, closes without a question.
    questions.clear();
    newInvoiceFromHub();
    pressOn("CancelButton");
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(NewInvoiceWindow::ifOpen(), nullptr);
    EXPECT_TRUE(ClientWindow::ifOpen()->isVisible());
}

// Text is typed first so that the form has something to lose: Help must open beside it without
// closing, clearing or reloading it.
TEST_F(FormTest, HelpOpensTheInvoiceFormsHelpAndKeepsTheForm)
{
    addAnn();
    newInvoiceFromHub();
    typeOver(field("DescriptionField"), "Lessons");
    pressOn("Helpbttn");
    EXPECT_EQ(App().CallerWIndow, 7);
    ASSERT_NE(HelpWindow::ifOpen(), nullptr);
    ASSERT_NE(NewInvoiceWindow::ifOpen(), nullptr);
    EXPECT_EQ(field("DescriptionField")->text(), "Lessons");
    HelpWindow::ifOpen()->close();
}

// The walk starts at the Store button and follows Qt's focus chain, which is a ring through all
// widgets of the window, until it is back at the start.
TEST_F(FormTest, TabGoesThroughTheControlsInTheirOrderOnTheForm)
{
    addAnn();
    NewInvoiceWindow *form = newInvoiceFromHub();
    const QStringList expected = {
        "Storerbttn",      "CancelButton",    "HeadingName",     "HeadingPhone",   "DescriptionField",
        "QuantityField",   "UnitPriceField",  "SubTotalField",   "DateDueField",   "TotalField",
        "PushButton2",     "Paydate",         "PushButton4",     "Paystatus",      "Helpbttn",
        "DescriptFLD4",    "DescriptFLD2",    "QuantityField2",  "QuantityField3", "QuantityField4",
        "UnitPriceField2", "UnitPriceField3", "UnitPriceField4", "SubTotalField2", "SubTotalField3",
        "SubTotalField4",  "PFDbttn",         "Invlistbttn",     "PrintGrphbttn",  "HeadingAddress",
    };
    // The stops of the focus chain, from the first control round to it again.
    QStringList stops;
    QWidget *at = on<QPushButton>("Storerbttn");
    do {
        // The ring also holds labels, hidden widgets and parts outside the form's content; only
        // visible controls inside it that accept Tab are stops.
        if ((at->focusPolicy() & Qt::TabFocus) && at->isVisible() && form->content()->isAncestorOf(at))
            stops << at->objectName();
        at = at->nextInFocusChain();
    } while (at != on<QPushButton>("Storerbttn") && stops.size() <= expected.size());
    // The loop also ends once there is one stop more than the 30 expected, so an extra stop shows
    // up here as a difference in the lists.
    EXPECT_EQ(stops, expected);
    EXPECT_FALSE(field("DescriptFLD3")->focusPolicy() & Qt::TabFocus);
}

// Without a close box the user leaves by the form's own buttons or Escape. The window system can
// still send a close, so that path has to work as well and is tested apart.
TEST_F(FormTest, TheWindowHasNeitherACloseBoxNorAMinimiseButton)
{
    addAnn();
    const Qt::WindowFlags flags = newInvoiceFromHub()->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
}

TEST_F(FormTest, QuitIsDisabledWhileTheFormIsInFront)
{
    addAnn();
    NewInvoiceWindow *form = newInvoiceFromHub();
    // The menu's state is worked out in this call, so it is made directly before the item is read.
    form->Event_EnableMenuItems();
    ASSERT_NE(form->menuItem("FileQuit"), nullptr);
    EXPECT_FALSE(form->menuItem("FileQuit")->isEnabled());
}

} // namespace
} // namespace velmora::test

namespace velmora::test {
namespace {

// Where a close leads depends on the mode the form is in at that moment, not on how it was first
// opened: a stored invoice goes back to the invoice list, a new one to the Student Details page.
TEST_F(FormTest, TheWindowSystemsCloseDoesWhatCloseDoesInEitherMode)
{
    addAnn();
    file().exec("INSERT INTO InvoiceDB (RefID, ClientID, Total, DateDue) VALUES ('300', '500', '$40.00', '1-Feb-2010');");
    // Opened from the list, which closed: back to a fresh list.
    newInvoiceFromHub();
    ASSERT_TRUE(openInvoice("300", "500"));
    closeFromTheWindowSystem(NewInvoiceWindow::ifOpen());
    settle();
    EXPECT_EQ(NewInvoiceWindow::ifOpen(), nullptr);
    ASSERT_NE(InvoiceWindow::ifOpen(), nullptr);
    EXPECT_TRUE(InvoiceWindow::ifOpen()->isVisible());
    // The list is closed again so that its absence at the end shows that closing a new invoice did
    // not open it.
    InvoiceWindow::ifOpen()->close();
    settle();

    // A new invoice: back to the Student Details page, after the question about its typing.
    newInvoiceFromHub();
    typeAndLeave("DescriptionField", "Lessons");
    answers.enqueue(Answer::Cancel);
    closeFromTheWindowSystem(NewInvoiceWindow::ifOpen());
    settle();
    ASSERT_NE(NewInvoiceWindow::ifOpen(), nullptr);
    // The recorded questions were not cleared since the start, so a single entry also proves that
    // closing the stored invoice asked nothing. The number is 301 because 300 is stored.
    EXPECT_EQ(questions, QStringList{"Invoice 301 has not been stored. Store it before it goes?"});
    answers.enqueue(Answer::No);
    closeFromTheWindowSystem(NewInvoiceWindow::ifOpen());
    settle();
    EXPECT_EQ(NewInvoiceWindow::ifOpen(), nullptr);
    EXPECT_EQ(InvoiceWindow::ifOpen(), nullptr);
    EXPECT_TRUE(ClientWindow::ifOpen()->isVisible());
}

// Both streets are too long for one line, so the labels must wrap and still be tall enough. The
// text is measured in a box as wide as the column and 10000 high, in effect without a limit, and
// the height it needs is compared with the height there is.
TEST_F(FormTest, ALongStreetShowsWholeInItsAddressColumn)
{
    addStudent("500", "Adams", "Ann",
               "StreetName = 'Flat 12, The Old Granary Buildings, 1234 Long Winding Road', Suburb = 'Kew', "
               "City = 'Melbourne', Zip = '3101', BillFirstName = 'Bob', BillLastName = 'Adams', "
               "BillStreetName = 'Unit 7, Riverside Commercial Estate, 99 Industrial Avenue', "
               "BillSuburb = 'Hawthorn', BillCity = 'Sydney', BillZip = '2000'");
    newInvoiceFromHub();
    for (const char *name : {"Namelabel", "BillNameLabel"}) {
        QLabel *column = on<QLabel>(name);
        // Laid out within the column's width, the whole text takes no more than its height.
        const QRect needed = column->fontMetrics().boundingRect(
            QRect(0, 0, column->contentsRect().width(), 10000), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
            column->text());
        EXPECT_TRUE(column->wordWrap()) << name;
        EXPECT_LE(needed.height(), column->contentsRect().height()) << name;
        EXPECT_LE(column->heightForWidth(column->contentsRect().width()), column->height()) << name;
        // Qt gives -1 where a widget's height does not depend on its width, and that would pass
        // the comparison above without measuring anything.
        EXPECT_GT(column->heightForWidth(column->contentsRect().width()), 0) << name;
    }
}

// After one failed write the form stops trying at each key, so the user sees one message rather
// than one per key. The whole text goes in with the next Store or Close, and a successful write
// turns writing at each key on again.
TEST_F(FormTest, HeadingTypingWhileTheFileIsHeldWaitsOnceAndIsWrittenWithTheStoreOrClose)
{
    addAnn();
    file().exec("UPDATE HeadingDB SET Name = 'Jo Keys';");
    newInvoiceFromHub();
    auto lock = std::make_unique<HeldFile>(databasePath());
    field("HeadingName")->setFocus(Qt::MouseFocusReason);
    field("HeadingName")->end(false);
    QTest::keyClicks(field("HeadingName"), "!");
    EXPECT_EQ(dialogs.messages, QStringList{"The invoice heading could not be saved to the database."});
    lock.reset();
    // The keys after it are kept on the form, not tried one by one.
    QTest::keyClicks(field("HeadingName"), "ab");
    // The lock is already gone, yet the file still has the old name: the pending state is ended by
    // a Store or Close, not by further typing.
    EXPECT_EQ(file().value("SELECT Name FROM HeadingDB"), "Jo Keys");
    EXPECT_EQ(field("HeadingName")->text(), "Jo Keys!ab");
    pressOn("CancelButton");
    EXPECT_EQ(NewInvoiceWindow::ifOpen(), nullptr);
    EXPECT_EQ(file().value("SELECT Name FROM HeadingDB"), "Jo Keys!ab");

    // The store writes it too, whatever becomes of the invoice.
    newInvoiceFromHub();
    lock = std::make_unique<HeldFile>(databasePath());
    field("HeadingName")->setFocus(Qt::MouseFocusReason);
    field("HeadingName")->end(false);
    QTest::keyClicks(field("HeadingName"), "?");
    lock.reset();
    QTest::keyClicks(field("HeadingName"), "#");
    // The invoice has no due date, without which an invoice is not stored, so the heading must be
    // written apart from the invoice's own success.
    pressOn("Storerbttn");
    EXPECT_EQ(file().value("SELECT Name FROM HeadingDB"), "Jo Keys!ab?#");
    // Written, the next key writes again at once.
    field("HeadingName")->setFocus(Qt::MouseFocusReason);
    field("HeadingName")->end(false);
    // The Store ended the pending state, so this key is in the file without another Store or
    // Close.
    QTest::keyClicks(field("HeadingName"), "+");
    EXPECT_EQ(file().value("SELECT Name FROM HeadingDB"), "Jo Keys!ab?#+");
}

} // namespace
} // namespace velmora::test
