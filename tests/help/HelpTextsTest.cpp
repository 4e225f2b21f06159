// What the help window shows for each page: the help on help, every page's
// basic help and every tutorial step, run by run with their styles.
#include "HelpTestSupport.h"

#include "shell/App.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace velmora::test {
namespace {

// One text as shown: the run it opens with, the one it closes with, and
// runs inside it. An empty text at either end stands for a run told in the
// program's own words: then only its look is checked.
struct TextCase {
    // Given to openHelp as the caller's code, and printed by PrintTo to tell the cases apart when
    // one fails.
    int code;
    StyledRun first;
    StyledRun last;
    // Searched for in this order. Text between two runs is allowed and goes unchecked, so a case
    // can name just the runs that matter.
    std::vector<StyledRun> inside;
};

// GoogleTest finds this by argument lookup and uses it to print the parameter, so it has to stay
// in the same namespace as TextCase. Without it a failure would show the raw bytes of the struct.
void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << "code " << c.code;
}

// Checks both ends first, then walks the inner runs from the start of the text. A failed assertion
// in expectRunAt returns from that helper alone, so one wrong run does not hide the results of the
// others.
void expectText(const ShownText &shown, const TextCase &c)
{
    // The checks below read position 0 and the last position, which do not exist in an empty text.
    ASSERT_FALSE(shown.text.isEmpty());
    // Asked apart from expectRunAt because a run with an empty text has no characters for it to
    // look at. For such a run this line is the only check at this end.
    EXPECT_EQ(shown.lookAt(0), c.first.look) << "first run";
    expectRunAt(shown, 0, c.first, "first run");
    const int lastChar = shown.text.size() - 1;
    EXPECT_EQ(shown.lookAt(lastChar), c.last.look) << "last run";
    // The run must end exactly where the text ends: " button." has 8 characters, so in a text of
    // 500 it is expected at 492. An empty run gives 500 and matches trivially, while a run longer
    // than the whole text gives a negative position and is reported as not found.
    expectRunAt(shown, shown.text.size() - c.last.text.size(), c.last, "last run");
    // Moves past each run that is found, so a repeated text such as "\n\n The" matches its next
    // occurrence and not the same one twice. A run that is missing leaves it where it was, and the
    // later runs are still checked.
    int from = 0;
    for (const StyledRun &run : c.inside) {
        // Takes the first match after the previous run, whatever its style. An inner run therefore
        // needs enough text, leading spaces included, to avoid matching an earlier plain mention
        // of the same words, which would fail on its look.
        const int at = shown.text.indexOf(run.text, from);
        expectRunAt(shown, at, run, "inside, in order");
        if (at >= 0)
            from = at + run.text.size();
    }
    // Breaks must come back as "\n" alone; a stray carriage return would be a character of the
    // text and shift the wording around it.
    EXPECT_FALSE(shown.text.contains(u'\r'));
}

// For an end whose wording is left open: expectText then checks only that the character there is
// plain, black and in the field's own font.
const StyledRun kAnyPlain{"", Look::Plain};

// ---- the help on help -------------------------------------------------------

class HelpOnHelpTest : public HelpTest {};

TEST_F(HelpOnHelpTest, FrontPageRequestShowsHowToUseHelpWordForWord)
{
    // The front page is the one caller here whose request opens the help on help; its own topic
    // needs a press of "Basic Help" and has a test below.
    HelpWindow *help = openHelp(CallerFrontPage);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(helpHeading(help)->text(), "How to use Help");

    const ShownText shown(helpField(help)->document());
    // Unlike a TextCase this list leaves no gaps: the runs joined together are the whole text. The
    // first two follow each other with no break between them, and the space before or after a bold
    // word belongs to the plain run beside it.
    const std::vector<StyledRun> runs = {
        {"How to use this help section.", Look::Plain},
        {"There are three buttons below that control the help:", Look::Underline},
        {"\n\n\u2022 The ", Look::Plain},
        {"Basic Help", Look::Bold},
        {" button contains help for the current page that you are on.", Look::Plain},
        {"\n\n\u2022 The ", Look::Plain},
        {"Project", Look::Bold},
        {" button contains an example project that we recommend you use to gain familarity with the program.",
         Look::Plain},
        {"\n\n\u2022 The ", Look::Plain},
        {"Close", Look::Bold},
        {" button closes this help page and returns you to the previous page.", Look::Plain},
        {"\n\n", Look::Plain},
    };
    QString whole;
    for (const StyledRun &run : runs)
        whole += run.text;
    // Compared as a whole first, and with ASSERT, because the offsets counted below mean nothing
    // once the wording differs.
    ASSERT_EQ(shown.text, whole);
    // Each run starts where the one before it ended: the first has 29 characters, so the
    // underlined sentence is checked from position 29. No search is needed, and a style that
    // starts one character early or late is caught.
    int at = 0;
    for (const StyledRun &run : runs) {
        expectRunAt(shown, at, run, "help on help");
        at += run.text.size();
    }
    // An empty line ends it: the last two paragraphs are empty.
    const QTextDocument *document = helpField(help)->document();
    // The closing "\n\n" makes two empty paragraphs, one between the breaks and one after the
    // second. Reading them from the document shows that they are real paragraphs there.
    EXPECT_TRUE(document->lastBlock().text().isEmpty());
    EXPECT_TRUE(document->lastBlock().previous().text().isEmpty());
}

// ---- basic help per page -----------------------------------------------------

class BasicHelpTextTest : public HelpTest, public ::testing::WithParamInterface<TextCase> {};

// Runs once for each TextCase in the Pages list that follows. The topic must show as soon as help
// is asked for, with no button pressed.
TEST_P(BasicHelpTextTest, ShowsThePagesTopic)
{
    const TextCase &c = GetParam();
    HelpWindow *help = openHelp(c.code);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(helpHeading(help)->text(), "Basic Help");
    expectText(ShownText(helpField(help)->document()), c);
}

// A plain TEST_F on the parameterised fixture, so it must not call GetParam: there is no parameter
// here. The front page is kept out of the list because its topic is not what openHelp shows first.
TEST_F(BasicHelpTextTest, FrontPageTopicComesWithTheBasicHelpButton)
{
    HelpWindow *help = openHelp(CallerFrontPage);
    ASSERT_NE(help, nullptr);
    press(helpButton(help, "BasicHelp"));
    EXPECT_EQ(helpHeading(help)->text(), "Basic Help");
    // The matching is exact about spaces: the space after "The" is part of the bold name, and the
    // paragraph on Payment Totals starts with two spaces where the others have one. The search
    // first takes "\n\n The" and " Student Details", then goes on from there to the next "\n\n
    // The" for the following page.
    expectText(ShownText(helpField(help)->document()),
               {CallerFrontPage,
                {"This front page leads to the 6 other pages of this program:", Look::Underline},
                {"Data is constantly and automatically saved. ", Look::Plain},
                {{"\n\n The", Look::Plain},
                 {" Student Details", Look::Bold},
                 {"\n\n The", Look::Plain},
                 {" Payment and Attendance", Look::Bold},
                 {" page is for entering these details about the selected Student.", Look::Plain},
                 {"\n\n  The", Look::Plain},
                 {" Payment Totals", Look::Bold},
                 {"\n\n The", Look::Plain},
                 {" Invoice", Look::Bold},
                 {" Invoice List", Look::Bold},
                 {"\n\n The ", Look::Plain},
                 {"Scheduler", Look::Bold},
                 {" is for creating your daily schedules.\n\n", Look::Plain}}});
}

// The cases are numbered by position, from 0 for Student Details to 5 for New Invoice, so one
// inserted in the middle renumbers those after it in the test names. Wording, letter case and
// spacing are compared exactly: "Payment And Attendance" here and "Payment and Attendance" in the
// front page's topic are different texts. A changed help text has to be changed here as well.
INSTANTIATE_TEST_SUITE_P(
    Pages, BasicHelpTextTest,
    ::testing::Values(
        TextCase{CallerStudentDetails,
                 {"This is your ", Look::Plain},
                 {"Data is constantly and automatically saved. ", Look::Plain},
                 {{"home page. ", Look::Bold},
                  {"All other pages leave this page and return back here. ", Look::Plain},
                  {"\n\nTo enter a New Student into the database, press the ", Look::Plain},
                  {"New Student", Look::Bold},
                  {"For the database to accept a New Student it is essential that you enter a Last Name for the "
                   "Student. All of the Student's Details will be automatically saved.",
                   Look::Plain},
                  {"\n\nThe", Look::Plain},
                  {" Payment And Attendance", Look::Bold},
                  {" page is for entering these details about the selected Student.", Look::Plain},
                  {" The Income Calculation", Look::Bold},
                  {" New Invoice", Look::Bold},
                  {" Invoice List", Look::Bold},
                  {"\n\nThe ", Look::Plain},
                  {"Scheduler", Look::Bold},
                  {" is for creating your daily schedules.\n\n", Look::Plain}}},
        TextCase{CallerInvoiceList,
                 {"This page is for Viewing and Editing all your saved ", Look::Plain},
                 {"\n\nThe 'View/Edit Selected Invoice' button will display the full invoice. ", Look::Plain},
                 {{"Invoices. Your income is calculated from the invoices marked as PAID.", Look::Bold},
                  {"\n\nThe ", Look::Plain},
                  {"store invoice paid with today's date button", Look::Bold},
                  {" will place 'Paid' in the Status Box and will no longer show any days overdue. This record will "
                   "then be used for your income calculation",
                   Look::Plain},
                  {"\n\nInvoices are created by first going into the 'Student Details' page and then clicking the",
                   Look::Plain},
                  {"New Invoice", Look::Bold},
                  {" button.\n\nThe 'Select this student's records only' button will display only the invoice  "
                   "records of the Selected student ",
                   Look::Plain}}},
        TextCase{CallerAttendance,
                 {"This form is for entering individual ", Look::Plain},
                 kAnyPlain,
                 {{"Attendance and Payment", Look::Bold},
                  {" details.\n\nPress the ", Look::Plain},
                  {"New Record", Look::Bold},
                  {" button to enter an Attendance or Payment detail.", Look::Plain},
                  {" If a student has paid and attended a lesson on the same day, press  the 'New Record Button', put "
                   "the price of the lesson in the debit box and put the payment amount in the credit box and a 'Yes' "
                   "in the Show Box.",
                   Look::Bold},
                  {"\n\nTo Keep a running account of all your students you need to at minimum to record every payment "
                   "made (Credit Box) and every Lesson (Debit box). Please study the examples EVERY RECORD must have "
                   "a date.\n\nThe invoice ",
                   Look::Bold}}},
        TextCase{CallerPaymentTotals,
                 {"This page is for calculating the total paid invoices between any two dates from the Invoice Page.",
                  Look::Plain},
                 {" button.", Look::Plain},
                 {{"\n\nEnter the earlier date in the ", Look::Plain},
                  {"From", Look::Bold},
                  {" text field and the later date in the ", Look::Plain},
                  {"To", Look::Bold},
                  {" text field. All paid invoices between the two dates will be calculated upon pressing the ",
                   Look::Plain},
                  {"Total Sum", Look::Bold}}},
        TextCase{CallerScheduler,
                 {"The ", Look::Plain},
                 {"All entries in the scheduler will be saved upon closing the page", Look::Plain},
                 {{"Scheduler", Look::Bold},
                  {" is used to store any students, notes or appointments for the day. \n\n", Look::Plain},
                  {"\n\n", Look::Plain},
                  {"\n\nThe 'Schedule the above student to the selected date' button", Look::Plain},
                  {"\n\n", Look::Plain}}},
        TextCase{CallerNewInvoice,
                 kAnyPlain,
                 {"\n\nIMPORTANT: Press the 'Store Invoice' button to save the current record and all edits. ",
                  Look::Bold},
                 {{"All changes to the Headers will be automatically stored. ", Look::Plain},
                  {"\n\nThe 'Store invoice' button will store and mark this invoice with the current date in the Paid "
                   "Date box. This record will then be used for your income calculation\n\n",
                   Look::Plain},
                  {"\n\nThe 'Make/Store/ Print a PDF' button", Look::Plain},
                  {"Please don't enter $ signs. ", Look::Plain}}}));

// ---- tutorial steps ------------------------------------------------------------

class TutorialTextTest : public HelpTest, public ::testing::WithParamInterface<TextCase> {};

// Opens the page's basic help first and then presses "Project", so it also checks that the button
// replaces both the heading and the text of a window already open.
TEST_P(TutorialTextTest, ProjectShowsThePagesStep)
{
    const TextCase &c = GetParam();
    HelpWindow *help = openHelp(c.code);
    ASSERT_NE(help, nullptr);
    press(helpButton(help, "ProjectButton"));
    EXPECT_EQ(helpHeading(help)->text(), "Project");
    expectText(ShownText(helpField(help)->document()), c);
}

// Holds only pages whose help offers the tutorial, as the test presses the button. New Invoice
// leaves the wording of both ends open, yet its first and last characters must still be plain and
// the runs between them must come in order.
INSTANTIATE_TEST_SUITE_P(
    Pages, TutorialTextTest,
    ::testing::Values(
        TextCase{CallerStudentDetails,
                 kAnyPlain,
                 {" button.", Look::Plain},
                 {{"Arlo Quenby", Look::Plain},
                  {"\n\nNow press the", Look::Plain},
                  {" Attendance and Payment Records", Look::Bold},
                  {" button and enter some appointement details.\n\nTo continue with the 'Arlo Quenby Project' press "
                   "the ",
                   Look::Plain},
                  {"Help", Look::Bold},
                  {" button on the 'Attendance and Payment' page.\n\nTo create, print and store an invoice for Arlo "
                   "press the ",
                   Look::Plain},
                  {"New Invoice", Look::Bold},
                  {" button.  Type your name and address at the top of the page (this will be stored permanently) and "
                   "press the ",
                   Look::Plain},
                  {"Help", Look::Bold}}},
        TextCase{CallerAttendance,
                 {"Press ", Look::Plain},
                 kAnyPlain,
                 {{"New Record", Look::Bold},
                  {"\n\nThe date can be changed as needed;\n\nIf Arlo attended an appointement then mark the 'Show' "
                   "field with a 'Yes'.\n\nPress ",
                   Look::Plain},
                  {"Enter Record", Look::Bold},
                  {"Arlo Quenby", Look::Plain},
                  {"\n\n", Look::Plain}}},
        TextCase{CallerNewInvoice,
                 kAnyPlain,
                 kAnyPlain,
                 {{"Arlo Quenby", Look::Plain},
                  {"\n\nPress the ", Look::Plain},
                  {"New Invoice", Look::Bold},
                  {" button to create a New Invoice for Arlo.\n\nFill out the details and be sure to include the Due "
                   "Date and the Amount.\n\nPress the ",
                   Look::Plain},
                  {"Save", Look::Bold},
                  {" button and then view the record on the list of invoices by pressing the ", Look::Plain},
                  {"List of Invoices", Look::Bold},
                  {" button.", Look::Plain}}}));

// The steps of the two pages whose help does not offer the tutorial are
// still held by the action.
TEST_F(TutorialTextTest, PaymentTotalsAndSchedulerStepsAreHeldThoughNotOffered)
{
    for (const int code : {int(CallerPaymentTotals), int(CallerScheduler)}) {
        HelpWindow *help = openHelp(code);
        ASSERT_NE(help, nullptr);
        // A disabled button ignores a click, so the handler is called directly on the next line to
        // reach the text.
        EXPECT_FALSE(helpButton(help, "ProjectButton")->isEnabled());
        help->ProjectButton_Action();
        // Built after the action, as it copies the document; taken earlier it would hold the basic
        // help.
        const ShownText shown(helpField(help)->document());
        if (code == CallerPaymentTotals) {
            expectText(shown, {code,
                               {"This page is for calculating the ", Look::Plain},
                               {" button.", Look::Plain},
                               {{"PAID", Look::Bold}, {"Total Sum", Look::Bold}}});
        } else {
            // "Schedular" is matched letter for letter, as the tutorial text spells it, and
            // differs from "Scheduler" in the basic help.
            expectText(shown, {code,
                               {"To enter a Student into the ", Look::Plain},
                               kAnyPlain,
                               {{"Schedular", Look::Bold}, {"\n\n", Look::Plain}}});
        }
        // Closed before the next code is asked for, so the second pass does not lean on the window
        // or the text left by the first.
        help->close();
        settle();
    }
}

} // namespace
} // namespace velmora::test
