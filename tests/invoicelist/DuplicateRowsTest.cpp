// Two invoices of one number and one student, as another tool may leave
// them: the list's steps and the form each reach the row they were given.

#include "ListFixture.h"

namespace velmora::test {
namespace {

const QString kCopying = QStringLiteral("Copying this payment into the student's Attendance and Payment records.");
const QString kCopied =
    QStringLiteral("This Record has already been copied to the Attendance and Payment database");

class DuplicateRowsTest : public ListTest {
protected:
    // Ann's two invoices numbered 300: $100.00 written first, $250.00 second.
    void addTwins()
    {
        addStudent("500", "Adams", "Ann");
        addInvoice("300", "500", "$100.00");
        addInvoice("300", "500", "$250.00");
        clock.fixed = QDateTime(QDate(2010, 7, 3), QTime(10, 0));
    }
    // Selects the listed invoice of that amount.
    void selectAmount(const QString &amount)
    {
        const int row = int(column(2).indexOf(amount));
        ASSERT_GE(row, 0) << amount.toStdString();
        selectRow(row);
    }
    std::vector<QStringList> twins()
    {
        return file().rows("SELECT Description, Total, Paid, Paidate FROM InvoiceDB ORDER BY rowid");
    }
    std::vector<QStringList> copies()
    {
        return file().rows("SELECT Date, Amount FROM AttendanceDB WHERE Attndxtr2 = '300' ORDER BY rowid");
    }
};

TEST_F(DuplicateRowsTest, TheFormOpensAndStoresTheRowPicked)
{
    addTwins();
    openList();
    selectAmount("$250.00");
    pressOnList("InvoiceBtt");
    ASSERT_NE(NewInvoiceWindow::ifOpen(), nullptr);
    activate(NewInvoiceWindow::ifOpen());
    EXPECT_EQ(field("TotalField")->text(), "$250.00");
    typeOver(field("DescriptionField"), "Second");
    field("DateDueField")->setText("1-Feb-2010");
    pressOn("Storerbttn");
    EXPECT_EQ(dialogs.messages, QStringList{kRecordStored});
    EXPECT_EQ(twins(), (std::vector<QStringList>{{"", "$100.00", "", ""}, {"Second", "$250.00", "", ""}}));

    // Paid on the form: its own ledger copy, made and then kept up to date.
    dialogs.messages.clear();
    field("Paydate")->setText("5-Jul-2010");
    pressOn("Storerbttn");
    EXPECT_EQ(dialogs.messages, (QStringList{kCopyingMessage, kRecordStored}));
    EXPECT_EQ(copies(), (std::vector<QStringList>{{"5-Jul-2010", "250.00"}}));
    pressOn("CancelButton");
    ASSERT_NE(InvoiceWindow::ifOpen(), nullptr);
    selectAmount("$100.00");
    pressOnList("InvoiceBtt");
    activate(NewInvoiceWindow::ifOpen());
    EXPECT_EQ(field("TotalField")->text(), "$100.00");
    dialogs.messages.clear();
    field("Paydate")->setText("6-Jul-2010");
    pressOn("Storerbttn");
    // The first one's payment is not taken for the second's.
    EXPECT_EQ(dialogs.messages, (QStringList{kCopyingMessage, kRecordStored}));
    EXPECT_EQ(copies(), (std::vector<QStringList>{{"5-Jul-2010", "250.00"}, {"6-Jul-2010", "100.00"}}));
    field("Paydate")->setText("7-Jul-2010");
    pressOn("Storerbttn");
    EXPECT_EQ(copies(), (std::vector<QStringList>{{"5-Jul-2010", "250.00"}, {"7-Jul-2010", "100.00"}}));
    EXPECT_EQ(twins(), (std::vector<QStringList>{{"", "$100.00", "Paid", "7-Jul-2010"},
                                                 {"Second", "$250.00", "Paid", "5-Jul-2010"}}));
}

TEST_F(DuplicateRowsTest, MarkPaidCopiesEachOnesPaymentOnce)
{
    addTwins();
    openList();
    selectAmount("$100.00");
    pressOnList("MrkPaid");
    selectAmount("$250.00");
    pressOnList("MrkPaid");
    EXPECT_EQ(dialogs.messages, (QStringList{kCopying, kCopying}));
    EXPECT_EQ(copies(), (std::vector<QStringList>{{"3-Jul-2010", "100.00"}, {"3-Jul-2010", "250.00"}}));

    // Again: both were copied.
    dialogs.messages.clear();
    selectAmount("$250.00");
    pressOnList("MrkPaid");
    selectAmount("$100.00");
    pressOnList("MrkPaid");
    EXPECT_EQ(dialogs.messages, (QStringList{kCopied, kCopied}));
    EXPECT_EQ(copies().size(), 2u);

    // A paid date typed for one moves that one's copy alone.
    selectAmount("$250.00");
    typePaidDate(selectedRow(), "9-Jul-2010");
    EXPECT_EQ(copies(), (std::vector<QStringList>{{"3-Jul-2010", "100.00"}, {"9-Jul-2010", "250.00"}}));
    EXPECT_EQ(twins(), (std::vector<QStringList>{{"", "$100.00", "Paid", "3-Jul-2010"},
                                                 {"", "$250.00", "Paid", "9-Jul-2010"}}));
}

} // namespace
} // namespace velmora::test
