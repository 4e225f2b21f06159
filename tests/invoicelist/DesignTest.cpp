// The invoice list and Payment Totals as designed: every caption, which
// fields take typing, the colours their layouts name and the Tab order, read
// off the pages the Student Details page opens.
#include "ListFixture.h"

#include "Design.h"

namespace velmora::test {
namespace {

// Compares two pages with tables of expected controls, each page reached through the buttons a
// user would press. Both tests add a student, open the page from the hub, then hand it to
// expectDesigned with its table and to expectTabOrder with its list of names. The suite adds
// nothing to ListTest and relies on it to close the pages afterwards.
class DesignTest : public ListTest {};

// Shared by two rows in different places: the fourth value of InvoiceLabel and the fifth of
// HelpRectangle.
constexpr int kTeal = 0x0fbfb7;

// The first two values are the control's object name and its caption. HelpRectangle has no caption
// to compare, hence nullptr. The double space in the MrkPaid caption is part of the expected text.
const Designed kInvoiceList[] = {
    {"InvoiceLabel", "Invoice List", Editing::Unchecked, kTeal},
    {"EraseInvoiceButton", "Delete Selected Invoice"},
    {"PrevButton", "Prev"},
    {"NextButton", "Next"},
    {"CloseButton5", "Close"},
    {"ClientListButton", "Student List"},
    {"TopButton", "Top"},
    {"BottomButton", "Bottom"},
    {"HelpRectangle", nullptr, Editing::Unchecked, kAnyColour, kTeal},
    {"StaticText20", "Help !", Editing::Unchecked, kWhite},
    {"StaticText3", "Click on the grey bar on the top of the column to sort in respective order", Editing::Unchecked,
     0xff0000},
    {"InvoiceBtt", "View/Edit Selected Invoice"},
    {"RestoreListbttn", "Restore Complete list"},
    {"SlctStudBttn", "Show Students Records Only"},
    {"CheckDueBillBtn", "Check For Overdue Bills"},
    {"MrkPaid", "Mark  Invoice as paid with today's date"},
};

TEST_F(DesignTest, TheInvoiceListShowsItsDesignedTextsColoursAndTabOrder)
{
    addAnn();
    addInvoice("200", "500", "$30.00");
    InvoiceWindow *page = openList();
    // Stops here on null, since the next line dereferences the page.
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->windowTitle(), "Invoice List");
    expectDesigned(page, kInvoiceList);
    // Buttons come first and the table last. The labels and the help rectangle are left out of the
    // order.
    expectTabOrder(page,
                   {"EraseInvoiceButton", "PrevButton", "NextButton", "CloseButton5", "ClientListButton", "TopButton",
                    "BottomButton", "InvoiceBtt", "RestoreListbttn", "SlctStudBttn", "CheckDueBillBtn", "MrkPaid",
                    "List"});
}

// The dates a page opened on 1 January 2010 offers.
const Designed kPaymentTotals[] = {
    {"StaticText1", "Income Calculation", Editing::Unchecked, 0x0000ff},
    {"StaticText4",
     "This page is for calculating the total amount of paid invoices found in the invoice page between any two "
     "dates. \nEnter the earlier date in the From text field and the later date in the To text field. All payments "
     "between the two dates will be calculated upon pressing the Total Sum button.",
     Editing::Unchecked, kBlack},
    {"StaticText2", "From:", Editing::Unchecked, 0x8f130e},
    field("FromField", "1-Jan-2009"),
    {"StaticText6", "To:", Editing::Unchecked, 0x13138f},
    field("ToField", "31-Dec-2010"),
    {"StaticText7", "Total Amount:", Editing::Unchecked, 0x5c0c5f},
    field("TotalAmountField", ""),
    {"ClearButton", "Clear"},
    {"TotalSumButton", "Total Sum"},
    {"CloseButton3", "Close"},
};

TEST_F(DesignTest, PaymentTotalsShowsItsDesignedTextsColoursAndTabOrder)
{
    addAnn();
    openHub();
    // This page opens from the hub itself, so the invoice list is not opened here.
    press(onHub<QPushButton>("Incomebttn"));
    Paymentwindow *page = kit::opened<Paymentwindow>("Payment Totals");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->windowTitle(), "Payment Totals");
    expectDesigned(page, kPaymentTotals);
    // The order starts at the Total Sum button, not at the date fields, so it cannot be derived
    // from the order of kPaymentTotals.
    expectTabOrder(page, {"TotalSumButton", "CloseButton3", "FromField", "ToField", "TotalAmountField", "ClearButton"});
}

} // namespace
} // namespace velmora::test
