// The Student Details and billing pages as designed: every caption, which
// fields take typing, the colours their layout names and the Tab order, read
// off the built windows; and the billing page's long student name shown from
// its start.
#include "HubFixture.h"

#include "Design.h"

#include "students/BillingDetails.h"

namespace velmora::test {
namespace {

// Checks the built Student Details and billing pages against tables of designed controls. Each
// table pairs a control's name with its caption, whether it takes typing and its colours, and
// expectDesigned compares a page with its table. The pages are reached as a user would reach them,
// with a stored student and the hub opened first, and the billing page through its button there. A
// last test covers what the tables can't: which end of an overlong name is visible.
class DesignTest : public HubTest {};

// Colours are written as 0xRRGGBB, so 0xff0000 below is full red with no green or blue.
constexpr int kPurple = 0x4e095f;
constexpr int kRed = 0xff0000;

// Controls are looked up by name, since captions can repeat: two buttons read "Scheduler". A null
// caption means that the text isn't compared, as for IDField, whose content depends on the
// student. Captions must match to the letter, including the spaces at the end of "Invoices of
// selected student     " and the spelling "Attendence".
const Designed kStudentDetails[] = {
    label("StaticText2", "Last Name:"),
    label("StaticText1", "First Name:"),
    label("ClientText", "Student ID:"),
    label("StaticText4", "Street Name:"),
    label("StaticText5", "Suburb:"),
    label("StaticText6", "Zip:/PostCode:"),
    label("StaticText7", "City/ State"),
    label("StaticText8", "Email:"),
    label("StaticText9", "Fax/Cell:"),
    label("StaticText10", "Phone (Home):"),
    label("StaticText11", "Phone (Work):"),
    label("StaticText12", "Date Of Birth:"),
    label("StaticText13", "Comments and Further Details"),
    label("appntstatx", "Appointments"),
    field("LastNameField"),
    field("FirstNameField"),
    field("IDField", nullptr, Editing::ReadOnly),
    field("StreetNameField"),
    field("SuburbField"),
    field("ZipField"),
    field("CityField"),
    field("EMailField"),
    field("FaxField"),
    field("PhoneHomeField"),
    field("PhoneWorkField"),
    field("DOBField"),
    {"CommentsField", nullptr, Editing::Editable},
    field("apptfield", nullptr, Editing::ReadOnly),
    {"StaticText3", "Student Details and General Functions", Editing::Unchecked, kPurple},
    {"StaticText21", nullptr, Editing::Unchecked, kRed},
    {"HelpRectangle", nullptr, Editing::Unchecked, kAnyColour, kPurple},
    {"StaticText20", "Help !", Editing::Unchecked, kWhite},
    {"NewClientButton", "New Student"},
    {"DeleteClientButton", "Delete Student"},
    {"PrevButton", "Prev"},
    {"NextButton", "Next"},
    {"FindButton", "Find"},
    {"CloseButton1", "Close"},
    {"InvNewBtt", "New Invoice"},
    {"InvSelClntbttn11", "Invoices of selected student     "},
    {"GotodateBttn", "Scheduler"},
    {"Schedbttn", "Scheduler"},
    {"ClinetAppoint", "Recent Appointments"},
    {"Attenbut", "Attendence and Payments"},
    {"Invoicebttn", "Invoice List"},
    {"Incomebttn", "Income Calc"},
    {"ClntBillbtt", "Student Billing Details"},
    {"AtaGlancebttn", "Students at a Glance"},
};

// The Tab order is compared as a full sequence, so a control added to or moved on the page needs
// its place in the list too. The read-only IDField and apptfield are part of it: they refuse
// typing but still take the focus.
TEST_F(DesignTest, StudentDetailsShowsItsDesignedTextsColoursAndTabOrder)
{
    addStudent("500", "Adams", "Ann");
    ClientWindow *page = openHub();
    EXPECT_EQ(page->windowTitle(), "Student Details");
    expectDesigned(page, kStudentDetails);
    // The buttons come where the design puts them among the fields.
    expectTabOrder(page, {"GotodateBttn",   "LastNameField",   "FirstNameField", "IDField",         "StreetNameField",
                          "SuburbField",    "ZipField",        "CityField",      "EMailField",      "FaxField",
                          "PhoneHomeField", "PhoneWorkField",  "DOBField",       "CommentsField",   "DeleteClientButton",
                          "NewClientButton", "PrevButton",     "NextButton",     "FindButton",      "CloseButton1",
                          "apptfield",      "InvNewBtt",       "Attenbut",       "Incomebttn",      "Schedbttn",
                          "Invoicebttn",    "ClinetAppoint",   "ClntBillbtt",    "InvSelClntbttn11", "AtaGlancebttn"});
}

// The billing page's Tab order has its own test beside its keys.
const Designed kBillingDetails[] = {
    {"StaticText3", "Billing Details", Editing::Unchecked, kPurple},
    {"StaticText21", nullptr, Editing::Unchecked, kRed},
    label("StaticText13", "Comments and further Details"),
    label("StaticText2", "Last Name:"),
    label("StaticText1", "First Name:"),
    label("ClientText", "Student ID:"),
    label("StaticText4", "Street Name:"),
    label("StaticText5", "Suburb:"),
    label("StaticText6", "Zip:/PostCode:"),
    label("StaticText7", "City/State"),
    label("StaticText8", "Email:"),
    label("StaticText9", "Fax/Cell:"),
    label("StaticText10", "Phone (Home):"),
    label("StaticText11", "Phone (Work):"),
    field("BillFirstnamefld"),
    field("BillLastnameFld"),
    field("StreetNameField"),
    field("SuburbField"),
    field("ZipField"),
    field("CityField"),
    field("EMailField"),
    field("FaxField"),
    field("PhoneHomeField"),
    field("PhoneWorkField"),
    {"CommentsField", nullptr, Editing::Editable},
    {"Clientnametxt", nullptr, Editing::Editable, kBlack},
    field("IDField", nullptr, Editing::ReadOnly),
    {"CloseButton1", "Save and Close"},
};

// Opens the billing page from the hub, which shows the student stored just before. The window
// title is matched exactly, with its two spaces between the words.
TEST_F(DesignTest, BillingDetailsShowsItsDesignedTextsAndColours)
{
    addStudent("500", "Adams", "Ann");
    openHub();
    press(onHub<QPushButton>("ClntBillbtt"));
    BillingDetails *page = kit::opened<BillingDetails>("billing page");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->windowTitle(), "Billing  Details");
    expectDesigned(page, kBillingDetails);
}

// A QLineEdit puts its cursor at the end of a text set by code and scrolls to it, so a long name
// would show its tail unless the page moves the cursor back.
TEST_F(DesignTest, BillingDetailsShowsALongStudentNameFromItsStart)
{
    const QString first = QStringLiteral("Maximiliana-Konstantina");
    const QString last = QStringLiteral("Wolfeschlegelsteinhausenbergerdorff-Featherstonehaugh");
    // addStudent takes the last name first, while the page shows the first name, a space and then
    // the last name.
    addStudent("500", last, first);
    openHub();
    press(onHub<QPushButton>("ClntBillbtt"));
    BillingDetails *page = kit::opened<BillingDetails>("billing page");
    ASSERT_NE(page, nullptr);
    QLineEdit *name = control<QLineEdit>(page, "Clientnametxt");
    EXPECT_EQ(name->text(), first + ' ' + last);
    // Makes sure the test means something: a name that fits whole would start at position 0
    // anyway. The comparison uses the full width of the field, frame included, so a wider text
    // certainly overflows.
    EXPECT_GT(name->fontMetrics().horizontalAdvance(name->text()), name->width()) << "the name fits whole";
    // Position 0 is the first character, so the visible part begins with "Maximiliana" and it is
    // the end of the last name that is cut off.
    EXPECT_EQ(firstShownPosition(name), 0);
}

} // namespace
} // namespace velmora::test
