// The ledger page and its entry form as designed: every caption, which
// fields take typing, the colours their layouts name and the Tab order, read
// off the pages the Student Details page opens for Ann Adams.
#include "LedgerFixture.h"

#include "Design.h"

namespace velmora::test {
namespace {

// Puts Ann Adams in the file as student 500 and opens the hub before each test, then holds an
// opened page against a table of controls and a separate list of names in Tab order. One table
// describes the ledger page and the other its entry form, and both count on Ann being the student
// shown. The form is reached through a button on the ledger, so the ledger has to be opened first.
class DesignTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        addStudent("500", "Adams", "Ann");
        openHub();
    }
};

// The colours are written as 0xRRGGBB, so 0x408080 is red 64, green 128 and blue 128.
constexpr int kTeal = 0x408080;
constexpr int kGrey = 0x555555;
constexpr int kRed = 0xff0000;

// The totals are listed without an expected text, unlike the entry form's fields, so the table
// needs no change when the row added by the test does.
const Designed kLedgerPage[] = {
    label("PaymentLabel", "Attendance and Payment", kTeal),
    label("ClientNameLabel", "Ann Adams", kGrey),
    label("StaticText3", "Click on the grey bar on the top of the column to sort in respective order", kRed),
    field("DebitTotfld"),
    label("StaticText21", "Debit", kRed),
    field("CreditTotfld"),
    label("StaticText1", "Credit", kRed),
    field("Balancefld"),
    label("StaticText22", "Balance", kRed),
    field("apointleftfld"),
    label("StaticText24", "Lessons Remaining", kRed),
    field("unitprice"),
    label("StaticText23", "Lesson Price", kRed),
    {"PushButton3", "Recalculate Balance"},
    {"NewEntryButton11", "New Entry"},
    {"ViewRecord11", "Edit/View Selected Record"},
    {"DeleteEntryButton", "Delete Entry"},
    {"PushButton5", "Invoice Window"},
    {"TopButton", "Top"},
    {"BottomButton", "Bottom"},
    {"PrevButton", "Prev"},
    {"NextButton", "Next"},
    {"CloseButton2", "Close"},
    {"HelpRectangle", nullptr, Editing::Unchecked, kAnyColour, kTeal},
    label("StaticText20", "Help !", kWhite),
};

TEST_F(DesignTest, TheLedgerPageShowsItsDesignedTextsColoursAndTabOrder)
{
    // The row goes in after the hub is open but before the ledger is, so the page has an entry to
    // list when it opens.
    addEntry("1", "500", "30", "");
    AttendanceWindow *page = openLedger();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->windowTitle(), "Payment and Attendance");
    expectDesigned(page, kLedgerPage);
    // The credit total comes before the debit total.
    expectTabOrder(page,
                   {"PrevButton", "NextButton", "TopButton", "BottomButton", "CloseButton2", "PushButton3",
                    "CreditTotfld", "DebitTotfld", "Balancefld", "apointleftfld", "unitprice", "NewEntryButton11",
                    "ViewRecord11", "PushButton5", "DeleteEntryButton", "DetailsListBox"});
}

// A new entry on 1 January 2010, before anything is typed.
const Designed kEntryForm[] = {
    label("NewPaymentLabel", "New Payment or Attendance Record", kTeal),
    label("AttendanceLabel", "Ann Adams", kGrey),
    label("StaticText1", "Student ID:"),
    field("ClientIDField", "500", Editing::ReadOnly),
    label("StaticText2", "Date:"),
    field("PaymentDateField", "1-Jan-2010"),
    label("StaticText3", "Pay Method:"),
    field("MethodField", ""),
    label("StaticText4", "Credit"),
    field("AmountPaidField", "0.00"),
    label("stattext", "Debit"),
    field("Debitfld", ""),
    label("StaticText5", "Show:"),
    field("ShowField", ""),
    label("StaticID", "REF#"),
    field("RefIDfld", "", Editing::ReadOnly),
    label("StaticText6", "Comments:"),
    field("CommentsField", ""),
    {"ClearFormButton", "Clear Form"},
    {"EnterRecordButton", "New Record"},
    {"CancelButton", "Cancel"},
};

TEST_F(DesignTest, TheEntryFormShowsItsDesignedTextsColoursAndTabOrder)
{
    // The returned page is not needed here, but the call is: the next line presses a button on the
    // open ledger.
    openLedger();
    NewAttendanceWindow *form = pressForForm("NewEntryButton11");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "New Attendance/Payment Record");
    // Student ID and REF# are read-only in the table above and still have a place in the Tab order
    // below.
    expectDesigned(form, kEntryForm);
    // The debit field is reached last, after the comments and REF#.
    expectTabOrder(form, {"EnterRecordButton", "ClearFormButton", "CancelButton", "ClientIDField", "PaymentDateField",
                          "MethodField", "AmountPaidField", "ShowField", "CommentsField", "RefIDfld", "Debitfld"});
}

} // namespace
} // namespace velmora::test
