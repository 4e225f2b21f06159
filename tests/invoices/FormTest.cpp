// The invoice form's two modes, its heading, its sums and how it closes.
#include "InvoiceFixture.h"

#include "common/Application.h"
#include "help/HelpWindow.h"
#include "invoices/InvoiceSums.h"

#include <QTextEdit>

namespace velmora::test {
namespace {

using FormTest = InvoiceTest;

TEST_F(FormTest, NewInvoiceFromTheHubShowsTheStudentTheBillingContactTodayAndTheNextNumber)
{
    addAnn();
    NewInvoiceWindow *form = newInvoiceFromHub();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "New Invoice");
    EXPECT_EQ(on<QPushButton>("Storerbttn")->text(), "Store");
    EXPECT_EQ(label("ClientIDLabel"), "500");
    EXPECT_EQ(label("Namelabel"), "Ann Adams\n1 High St Kew\nMelbourne 3101");
    EXPECT_EQ(label("BillNameLabel"), "Bob Adams\n2 Low Rd  Hawthorn\nSydney\n2000");
    EXPECT_EQ(label("DateStat"), "1-Jan-2010");
    EXPECT_EQ(label("RefIDLabel"), "200");
    EXPECT_EQ(on<QLabel>("Namelabel")->textFormat(), Qt::PlainText);
    EXPECT_TRUE(form->AcceptableNumber);
    EXPECT_EQ(field("UnitPriceField4")->text(), " ");
    EXPECT_EQ(count("InvoiceDB"), 0); // nothing is stored by opening
}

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
        file().exec("DELETE FROM InvoiceDB; DELETE FROM AttendanceDB;");
        if (*c.setup)
            file().exec(c.setup);
        ASSERT_NE(newInvoiceFromHub(), nullptr);
        EXPECT_EQ(label("RefIDLabel"), c.expected) << c.setup;
    }
}

TEST_F(FormTest, StudentNamesAreShownAsPlainText)
{
    addStudent("500", "<b>Bold</b>", "<i>x</i>");
    newInvoiceFromHub();
    EXPECT_EQ(on<QLabel>("Namelabel")->textFormat(), Qt::PlainText);
    EXPECT_TRUE(label("Namelabel").startsWith("<i>x</i> <b>Bold</b>"));
}

TEST_F(FormTest, NewInvoiceOnAnOpenFormStartsUnpaidInNewModeForTheNewStudent)
{
    addAnn();
    addStudent("501", "Brown", "Bea");
    file().exec("INSERT INTO InvoiceDB (RefID, ClientID, Total, DateDue, Paid, Paidate, Description) "
                "VALUES ('300', '500', '$40.00', '1-Feb-2010', 'Paid', '2-Feb-2010', 'Piano');");
    openDatabase();
    ASSERT_TRUE(openInvoice("300"));
    EXPECT_EQ(NewInvoiceWindow::ifOpen()->windowTitle(), "View Invoice");
    openHub();
    ASSERT_TRUE(onHub<QTableView>("SelectionTable"));
    ClientWindow::ifOpen()->showStudent("501");
    press(onHub<QPushButton>("InvNewBtt"));
    NewInvoiceWindow *form = NewInvoiceWindow::ifOpen();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "New Invoice");
    EXPECT_EQ(on<QPushButton>("Storerbttn")->text(), "Store");
    EXPECT_EQ(label("ClientIDLabel"), "501");
    EXPECT_EQ(label("RefIDLabel"), "301");
    EXPECT_TRUE(label("Namelabel").startsWith("Bea Brown"));
    EXPECT_EQ(field("Paystatus")->text(), "");
    EXPECT_EQ(field("Paydate")->text(), "");
    EXPECT_EQ(field("DateDueField")->text(), "");
    EXPECT_EQ(field("DescriptionField")->text(), "Piano"); // item lines may stay
}

TEST_F(FormTest, ViewModeShowsTheStoredInvoice)
{
    addAnn();
    file().exec("INSERT INTO InvoiceDB (RefID, ClientID, Name, Description, Quantity, UnitPrice, SubTotal, "
                "Descrpt4, Total, DateDue, Paid, Paidate, Invxtr1) VALUES ('250', '500', 'Adams', 'Lessons', '4', "
                "'25', '100', 'Book', '$100.00', '1-Feb-2010', 'Paid', '3-Feb-2010', '20-Jan-2010');");
    openDatabase();
    EXPECT_FALSE(openInvoice("999"));
    ASSERT_TRUE(openInvoice("250"));
    NewInvoiceWindow *form = NewInvoiceWindow::ifOpen();
    EXPECT_EQ(form->windowTitle(), "View Invoice");
    EXPECT_EQ(on<QPushButton>("Storerbttn")->text(), "Store Invoice");
    EXPECT_EQ(label("RefIDLabel"), "250");
    EXPECT_EQ(label("ClientIDLabel"), "500");
    EXPECT_EQ(label("DateStat"), "20-Jan-2010");
    EXPECT_EQ(label("Namelabel"), "Ann Adams\n1 High St Kew\nMelbourne 3101");
    EXPECT_EQ(label("BillNameLabel"), "Bob Adams\n2 Low Rd  Hawthorn\nSydney\n2000");
    EXPECT_EQ(field("DescriptionField")->text(), "Lessons");
    EXPECT_EQ(field("DescriptFLD4")->text(), "Book");
    EXPECT_EQ(field("QuantityField")->text(), "4");
    EXPECT_EQ(field("TotalField")->text(), "$100.00");
    EXPECT_EQ(field("Paystatus")->text(), "Paid");
    EXPECT_EQ(field("Paydate")->text(), "3-Feb-2010");
    EXPECT_FALSE(form->hasUnstoredTyping());
}

TEST_F(FormTest, LineSumsAndTheTotalFollowTheFieldsAsTheyAreLeft)
{
    struct Case {
        const char *quantity;
        const char *price;
        const char *subtotal; // after the price is left
        const char *total;    // once the total is left
    } cases[] = {
        {"2", "$25", "50", "$50.00"},
        {"1", ".5", "0.5", "$.50"},
        {"", "25", "0", "$.00"},
        {"3", "0.1", "0.3", "$.30"},
        {"1", "1,200", "1200", "$1200.00"},
        {"1", "$1,200.00", "1200", "$1200.00"},
        {"2", "abc", "0", "$.00"},
        {"1.5", "3", "4.5", "$4.50"},
    };
    addAnn();
    newInvoiceFromHub();
    for (const Case &c : cases) {
        field("QuantityField")->clear();
        typeOver(field("QuantityField"), c.quantity);
        typeAndLeave("UnitPriceField", c.price);
        EXPECT_EQ(field("SubTotalField")->text(), c.subtotal) << c.price;
        EXPECT_FALSE(field("UnitPriceField")->text().contains('$')) << c.price;
        field("TotalField")->setFocus(Qt::TabFocusReason);
        field("DescriptFLD3")->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(field("TotalField")->text(), c.total) << c.price;
    }
}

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
    EXPECT_EQ(field("SubTotalField3")->text(), "7");
    EXPECT_EQ(field("TotalField")->text(), "7.5");
    field("TotalField")->setFocus(Qt::TabFocusReason);
    field("DescriptFLD3")->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(field("TotalField")->text(), "$7.50");
}

TEST_F(FormTest, MoneyTextsAsTheMaskWritesThem)
{
    struct Case {
        qint64 cents;
        const char *plain;
        const char *masked;
    } cases[] = {
        {40000, "400", "$400.00"}, {750, "7.5", "$7.50"},   {50, "0.5", "$.50"},
        {0, "0", "$.00"},          {120000, "1200", "$1200.00"}, {-250, "-2.5", "-$2.50"},
        {30, "0.3", "$.30"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(InvoiceSums::plain(c.cents), c.plain);
        EXPECT_EQ(InvoiceSums::masked(c.cents), c.masked);
    }
    EXPECT_EQ(InvoiceSums::cents("$1,200.00"), 120000);
    EXPECT_EQ(InvoiceSums::cents(" "), 0);
}

TEST_F(FormTest, TodaysDateButtonsFillOnlyTheirOwnField)
{
    addAnn();
    newInvoiceFromHub();
    clock.fixed = QDateTime(QDate(2010, 3, 5), QTime(9, 0));
    field("DateDueField")->setText("junk");
    pressOn("PushButton2");
    EXPECT_EQ(field("DateDueField")->text(), "5-Mar-2010");
    EXPECT_EQ(field("Paydate")->text(), "");
    pressOn("PushButton4");
    EXPECT_EQ(field("Paydate")->text(), "5-Mar-2010");
    EXPECT_EQ(field("Paystatus")->text(), "");
}

TEST_F(FormTest, TheHeadingLoadsWithoutBeingWrittenAndEveryEditWritesIt)
{
    addAnn();
    file().exec("UPDATE HeadingDB SET Name = 'Jo Keys', Address = '9 Tune St', "
                "Phone = 'Business numbers and details are entered here', counter = '7';");
    file().exec("CREATE TRIGGER heading_writes AFTER UPDATE ON HeadingDB BEGIN "
                "UPDATE HeadingDB SET counter = counter + 100; END;");
    newInvoiceFromHub();
    EXPECT_EQ(field("HeadingName")->text(), "Jo Keys");
    EXPECT_EQ(on<QTextEdit>("HeadingAddress")->toPlainText(), "9 Tune St");
    pressOn("CancelButton");
    EXPECT_EQ(file().value("SELECT counter FROM HeadingDB"), "7"); // opening wrote nothing
    file().exec("DROP TRIGGER heading_writes;");

    newInvoiceFromHub();
    typeOver(on<QTextEdit>("HeadingAddress"), "10 Tune St");
    EXPECT_EQ(file().value("SELECT Address FROM HeadingDB"), "10 Tune St");
    field("HeadingName")->setFocus(Qt::MouseFocusReason);
    field("HeadingName")->end(false);
    QTest::keyClicks(field("HeadingName"), "!");
    EXPECT_EQ(file().rows("SELECT Name, Address, Phone, counter FROM HeadingDB"),
              (std::vector<QStringList>{{"Jo Keys!", "10 Tune St", "Business numbers and details are entered here",
                                         "7"}}));
}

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

TEST_F(FormTest, ClosingWithTypingNotStoredAsksFirst)
{
    addAnn();
    struct Case {
        const char *how;
        Answer answer;
        bool closed;
        int stored;
    } cases[] = {
        {"CancelButton", Answer::Cancel, false, 0},
        {"CancelButton", Answer::No, true, 0},
        {"Invlistbttn", Answer::Yes, true, 1},
        {"escape", Answer::Cancel, false, 0},
        // The quit closes every window and cannot be stayed.
        {"window", Answer::No, true, 0},
        {"window", Answer::Yes, true, 1},
    };
    for (const Case &c : cases) {
        file().exec("DELETE FROM InvoiceDB;");
        questions.clear();
        dialogs.messages.clear();
        newInvoiceFromHub();
        typeOver(field("QuantityField"), "1");
        typeAndLeave("UnitPriceField", "40");
        field("DateDueField")->setText("1-Feb-2010");
        answers.enqueue(c.answer);
        const QString how = c.how;
        if (how == "escape")
            QTest::keyClick(NewInvoiceWindow::ifOpen(), Qt::Key_Escape);
        else if (how == "window")
            NewInvoiceWindow::ifOpen()->close();
        else
            pressOn(how);
        settle();
        EXPECT_EQ(questions, QStringList{"Invoice 200 has not been stored. Store it before it goes?"}) << c.how;
        EXPECT_EQ(NewInvoiceWindow::ifOpen() == nullptr, c.closed) << c.how;
        EXPECT_EQ(count("InvoiceDB"), c.stored) << c.how;
        if (NewInvoiceWindow *form = NewInvoiceWindow::ifOpen()) {
            answers.enqueue(Answer::No);
            form->close();
            settle();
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

TEST_F(FormTest, TabGoesThroughLineOneThenTheDatesThenTheOtherLines)
{
    addAnn();
    newInvoiceFromHub();
    struct Step {
        const char *from, *to;
    } steps[] = {
        {"SubTotalField", "DateDueField"}, {"DateDueField", "TotalField"}, {"TotalField", "Paydate"},
        {"Paydate", "Paystatus"},          {"Paystatus", "DescriptFLD4"},  {"DescriptFLD4", "DescriptFLD2"},
        {"DescriptFLD2", "QuantityField2"},
    };
    for (const Step &s : steps) {
        field(s.from)->setFocus(Qt::MouseFocusReason);
        // Only the text fields are stops here, as on a keyboard set to tab through fields.
        QWidget *next = field(s.from);
        do
            next = next->nextInFocusChain();
        while (!qobject_cast<QLineEdit *>(next) || !(next->focusPolicy() & Qt::TabFocus));
        EXPECT_EQ(next->objectName(), s.to) << s.from;
    }
    EXPECT_FALSE(field("DescriptFLD3")->focusPolicy() & Qt::TabFocus);
}

TEST_F(FormTest, QuitIsDisabledWhileTheFormIsInFront)
{
    addAnn();
    NewInvoiceWindow *form = newInvoiceFromHub();
    form->Event_EnableMenuItems();
    ASSERT_NE(form->menuItem("FileQuit"), nullptr);
    EXPECT_FALSE(form->menuItem("FileQuit")->isEnabled());
}

} // namespace
} // namespace velmora::test
