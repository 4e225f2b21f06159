// The invoice form as designed: every caption, which fields take typing, the
// colours its layout names and the Tab order, read off the form that the
// Student Details page opens for a new invoice on a new database file.
#include "InvoiceFixture.h"

#include "Design.h"

namespace velmora::test {
namespace {

class DesignTest : public InvoiceTest {};

const Designed kInvoiceForm[] = {
    // The heading, as a new file holds it, black on white once the form is open.
    field("HeadingName", "YOUR NAME SHOULD BE TYPED HERE"),
    field("HeadingAddress", "Your Address goes here"),
    field("HeadingPhone", "Business numbers and details are entered here"),
    // The addresses and the invoice's numbers.
    label("BillAddStatic", "Billing Address"),
    label("StaticText1", "Student ID:"),
    label("StaticText2", "Ref Number:"),
    label("StaticText3", "Date:"),
    // The item table under its grey band.
    {"Rectangle1", nullptr, Editing::Unchecked, kAnyColour, 0xdfdfdf},
    label("StaticText4", "Description"),
    label("StaticText5", "Quantity"),
    label("StaticText6", "Unit Price"),
    label("StaticText7", "Sub Total"),
    field("DescriptionField", ""),
    field("QuantityField", ""),
    field("UnitPriceField", ""),
    field("SubTotalField", ""),
    field("DescriptFLD2", ""),
    field("QuantityField2", ""),
    field("UnitPriceField2", ""),
    field("SubTotalField2", ""),
    field("DescriptFLD3", ""),
    field("QuantityField3", ""),
    field("UnitPriceField3", ""),
    field("SubTotalField3", ""),
    field("DescriptFLD4", ""),
    field("QuantityField4", ""),
    field("UnitPriceField4", " "),
    field("SubTotalField4", ""),
    // Due date, total, pay status and paid date.
    {"Rectangle2", nullptr, Editing::Unchecked, kAnyColour, kWhite},
    label("StaticText9", "Date Due:"),
    field("DateDueField", ""),
    {"PushButton2", "Today's Date"},
    label("StaticText14", "Pay Status:"),
    field("Paystatus", "", Editing::ReadOnly),
    label("StaticText10", "Total:"),
    {"TotalField", "", Editing::Editable, kBlack, 0xc0c0c0},
    label("StaticText13", "Paid Date:"),
    field("Paydate", ""),
    {"PushButton4", "Today's Date"},
    // The commands.
    {"PrintGrphbttn", "Print Invoice"},
    {"Invlistbttn", "Invoice List"},
    {"Storerbttn", "Store"},
    {"Helpbttn", "Help"},
    {"CancelButton", "Close"},
    {"PFDbttn", "Generate/Save/Print PDF"},
};

TEST_F(DesignTest, TheInvoiceFormShowsItsDesignedTextsColoursAndTabOrder)
{
    addAnn();
    NewInvoiceWindow *form = newInvoiceFromHub();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "New Invoice");
    expectDesigned(form, kInvoiceForm);
    // The first line's fields lead to the due date; lines 2 to 4 come after
    // the pay status, column by column; line 3's description is never a stop.
    expectTabOrder(form, {"Storerbttn",     "CancelButton",    "HeadingName",     "HeadingPhone",
                          "DescriptionField", "QuantityField", "UnitPriceField",  "SubTotalField",
                          "DateDueField",   "TotalField",      "PushButton2",     "Paydate",
                          "PushButton4",    "Paystatus",       "Helpbttn",        "DescriptFLD4",
                          "DescriptFLD2",   "QuantityField2",  "QuantityField3",  "QuantityField4",
                          "UnitPriceField2", "UnitPriceField3", "UnitPriceField4", "SubTotalField2",
                          "SubTotalField3", "SubTotalField4",  "PFDbttn",         "Invlistbttn",
                          "PrintGrphbttn",  "HeadingAddress"});
}

} // namespace
} // namespace velmora::test
