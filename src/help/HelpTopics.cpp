/*
 * Supplies the wording of the help pages as constant tables of short text runs, each run carrying
 * a paragraph flag, a style name and its text. A caller passes a page code; one lookup over a
 * single table finds that page's row, from which the basic help with its tutorial flag, or the
 * tutorial step, is handed back. The help about the help section belongs to no page and bypasses
 * the lookup. Runs come back unjoined, so the caller turns each one into a string in table order
 * and applies the style itself. Nothing here changes at run time, so calls may come in any order.
 */
#include "help/HelpTopics.h"

#include "common/Application.h"

namespace velmora::help {

namespace {

// The break goes in front of the run that carries this flag, not after it. Each table therefore
// opens with a Same run, as a Para there would put blank space above the first line.
constexpr bool Para = true; // starts a new paragraph
// Nothing is inserted between joined runs, so the blanks between words have to be inside the
// texts: " The" followed by " Student Details" reads " The Student Details". Trimming a leading or
// trailing blank in a table glues two words together.
constexpr bool Same = false; // continues the current line

// The Front Page and Student Details topics close with the same advice.
constexpr char kWorkThrough[] = "Please use the help of each of these pages and work through the projects. It is "
                                "good practice to bring the program back to the Front Page before closing it. ";

// Each bullet is three runs, because a change of style needs a run of its own: the bullet with
// "The", the button's name in bold, then the rest of the sentence. The closing run has no text but
// is still a paragraph, so it adds two carriage returns below the last bullet. The count of three
// buttons is plain text and has to be kept in step with the bullets.
constexpr HelpRun kHelpOnHelp[] = {
    {Same, "None", "How to use this help section."},
    {Same, "Underline", "There are three buttons below that control the help:"},
    {Para, "None", "\u2022 The "},
    {Same, "Bold", "Basic Help"},
    {Same, "None", " button contains help for the current page that you are on."},
    {Para, "None", "\u2022 The "},
    {Same, "Bold", "Project"},
    {Same, "None",
     " button contains an example project that we recommend you use to gain familarity with the program."},
    {Para, "None", "\u2022 The "},
    {Same, "Bold", "Close"},
    {Same, "None", " button closes this help page and returns you to the previous page."},
    {Para, "None", ""},
};

// The number 6 in the heading is typed, not computed: it matches the six page entries below it, so
// adding or dropping an entry means changing it too.
constexpr HelpRun kFrontPage[] = {
    {Same, "Underline", "This front page leads to the 6 other pages of this program:"},
    {Para, "None", " The"},
    {Same, "Bold", " Student Details"},
    {Same, "None", " page is for entering your students' details and for choosing what to do next."},
    {Para, "None", " The"},
    {Same, "Bold", " Payment and Attendance"},
    {Same, "None", " page is for entering these details about the selected Student."},
    {Para, "None", "  The"},
    {Same, "Bold", " Payment Totals"},
    {Same, "None", " page is for calculating the total of the payments between any two dates."},
    {Para, "None", " The"},
    {Same, "Bold", " Invoice"},
    {Same, "None", " page is for creating, storing and printing invoices."},
    {Para, "None", " The"},
    {Same, "Bold", " Invoice List"},
    {Same, "None", " page alerts you to unpaid bills and calculates your income from the paid invoices."},
    {Para, "None", " The "},
    {Same, "Bold", "Scheduler"},
    {Same, "None", " is for creating your daily schedules."},
    {Para, "None", kWorkThrough},
    {Same, "None", "Data is constantly and automatically saved. "},
};

// The page descriptions near the end are separate copies of wording that also stands in the front
// page's topic; only the closing advice is shared through kWorkThrough. A change to what a page
// does may need both tables edited.
constexpr HelpRun kStudentDetails[] = {
    {Same, "None", "This is your "},
    {Same, "Bold", "home page. "},
    {Same, "None", "All other pages leave this page and return back here. "},
    {Same, "None", "Every section of the program is chosen from this page."},
    {Para, "None", "To enter a New Student into the database, press the "},
    {Same, "Colour", "New Student"},
    {Same, "None", " button. It makes a new record, whose details you then fill in. "},
    {Same, "None", "For the database to accept a New Student it is essential that you enter a Last Name for the Student."},
    {Same, "None", " All of the Student's Details will be automatically saved."},
    {Para, "None",
     "A New Student is given a unique ID number automatically. The other sections of the program know the "
     "student by this number, so to keep your records consistent it cannot be edited. "},
    {Same, "None",
     "To enter or change the appointment date, open the Scheduler and use its 'Schedule the above student to the "
     "selected date' button."},
    {Para, "None", "The"},
    {Same, "Bold", " Payment And Attendance"},
    {Same, "None", " page is for entering these details about the selected Student."},
    {Para, "None", "The"},
    {Same, "Bold", " The Income Calculation"},
    {Same, "None", " page is for calculating the total of the payments between any two dates."},
    {Para, "None", "The"},
    {Same, "Bold", " New Invoice"},
    {Same, "None", " page is for creating, storing and printing invoices."},
    {Para, "None", "The"},
    {Same, "Bold", " Invoice List"},
    {Same, "None", " page alerts you to unpaid bills and calculates your income from the paid invoices."},
    {Para, "None", "The "},
    {Same, "Bold", "Scheduler"},
    {Same, "None", " is for creating your daily schedules."},
    {Para, "None", kWorkThrough},
    {Same, "None", "Data is constantly and automatically saved. "},
};

// The button captions quoted here are plain text with no link to the controls themselves, so
// renaming a button on the page leaves this wording behind until it is edited as well.
constexpr HelpRun kInvoiceList[] = {
    {Same, "None", "This page is for Viewing and Editing all your saved "},
    {Same, "Bold", "Invoices. Your income is calculated from the invoices marked as PAID."},
    {Para, "None", "The "},
    {Same, "Colour", "store invoice paid with today's date button"},
    {Same, "None", " will place 'Paid' in the Status Box and will no longer show any days overdue."},
    {Same, "None", " This record will then be used for your income calculation"},
    {Para, "None",
     "Invoices are created by first going into the 'Student Details' page and then clicking the"},
    {Same, "Colour", "New Invoice"},
    {Same, "None", " button."},
    {Para, "None",
     "The 'Select this student's records only' button will display only the invoice  records of the Selected "
     "student "},
    {Para, "None", "The 'View/Edit Selected Invoice' button will display the full invoice. "},
};

// Paragraph flag and style are independent: a run can start a paragraph and be coloured at once,
// as the one about the running account does. The run after it is Same, so the reminder about dates
// continues that paragraph even though it is a separate entry.
constexpr HelpRun kAttendance[] = {
    {Same, "None", "This form is for entering individual "},
    {Same, "Bold", "Attendance and Payment"},
    {Same, "None", " details."},
    {Para, "None", "Press the "},
    {Same, "Colour", "New Record"},
    {Same, "None", " button to enter an Attendance or Payment detail."},
    {Same, "Colour",
     " If a student has paid and attended a lesson on the same day, press  the 'New Record Button', put the price "
     "of the lesson in the debit box and put the payment amount in the credit box and a 'Yes' in the Show Box."},
    {Same, "None",
     " The Lesson Price box must be filled in: its value is kept with the student and is used to work out the "
     "student's running balance."},
    {Para, "Colour",
     "To Keep a running account of all your students you need to at minimum to record every payment made (Credit "
     "Box) and every Lesson (Debit box). Please study the examples"},
    {Same, "Colour", " EVERY RECORD must have a date."},
    {Para, "Colour", "The invoice "},
    {Same, "None",
     "button shows the invoice page beside this page. Drag the invoice page by its title bar to lay the two "
     "windows side by side."},
};

// The sentence about the two dates takes five runs, since "From" and "To" are coloured in the
// middle of it. Only its first run is Para; marking a later one so would split the sentence.
constexpr HelpRun kPaymentTotals[] = {
    {Same, "None", "This page is for calculating the "},
    {Same, "None", "total paid invoices between any two dates from the Invoice Page."},
    {Para, "None", "Enter the earlier date in the "},
    {Same, "Colour", "From"},
    {Same, "None", " text field and the later date in the "},
    {Same, "Colour", "To"},
    {Same, "None", " text field."},
    {Same, "None", " All paid invoices between the two dates will be calculated upon pressing the "},
    {Same, "Colour", "Total Sum"},
    {Same, "None", " button."},
};

// This describes how DiaryWindow behaves, including its booking button and its saving on close, so
// a change to either there calls for a look at this wording.
constexpr HelpRun kScheduler[] = {
    {Same, "None", "The "},
    {Same, "Bold", "Scheduler"},
    {Same, "None", " is used to store any students, notes or appointments for the day. "},
    {Para, "None", "To enter a student or a class, select the date and type into the text field provided."},
    {Para, "None",
     "The calendar button is another way of choosing a date, and the position of the cursor chooses the time."},
    {Para, "None",
     "The 'Schedule the above student to the selected date' button gives the selected date to the appointment "
     "date field of the student last viewed on the Student Details page."},
    {Para, "None",
     "Pressing Enter puts the cursor in the time box. All entries in the scheduler will be saved upon closing the "
     "page"},
};

// Long texts are written as adjacent string literals, which the compiler joins with nothing
// between them. The blank at the end of each piece is what separates the words across the source
// lines.
constexpr HelpRun kNewInvoice[] = {
    {Same, "None",
     "This page creates and stores invoices, each with its own unique reference number. An invoice can be printed "
     "or sent as a PDF file to a student's billing address."},
    {Para, "None",
     "Type your name, address and phone number at the top of the page and fill in the invoice details. All changes "
     "to the Headers will be automatically stored. "},
    {Para, "None",
     "The 'Store invoice' button will store and mark this invoice with the current date in the Paid Date box. "},
    {Same, "None", "This record will then be used for your income calculation"},
    {Para, "None",
     "A record can be stored when it has a valid due date and a valid total amount. One that also has a valid paid "
     "date is treated automatically as a paid invoice."},
    {Para, "None", "The list of saved invoices is opened with the Invoice List button of the Student Details page."},
    {Para, "None",
     "The 'Make/Store/ Print a PDF' button makes a PDF file of the current invoice. Save it under a name in a folder "
     "of your choice; you can then print it or send it to a client as an e-mail attachment."},
    {Para, "None", "To print an invoice, use the Print command on its PDF file."},
    {Same, "None",
     " The boxes of the billing details add up the amounts automatically and put the result in the Total box. "
     "Please don't enter $ signs. "},
    {Para, "Bold", "IMPORTANT: Press the 'Store Invoice' button to save the current record and all edits. "},
};

// The sample project starts here: this step has the user create the student whom the attendance
// and invoice steps then refer to by name. Changing the name means changing it in all three
// tables.
constexpr HelpRun kStudentDetailsStep[] = {
    {Same, "None",
     "Start the 'Arlo Quenby Project' by entering a New Student named Arlo Quenby. Give him an address and, if you "
     "like, write some comments in the memo field."},
    {Para, "None", "Now press the"},
    {Same, "Colour", " Attendance and Payment Records"},
    {Same, "None", " button and enter some appointement details."},
    {Para, "None", "To continue with the 'Arlo Quenby Project' press the "},
    {Same, "Colour", "Help"},
    {Same, "None", " button on the 'Attendance and Payment' page."},
    {Para, "None", "To create, print and store an invoice for Arlo press the "},
    {Same, "Colour", "New Invoice"},
    {Same, "None",
     " button.  Type your name and address at the top of the page (this will be stored permanently) and press the "},
    {Same, "Colour", "Help"},
    {Same, "None", " button."},
};

// Relies on the sample student already existing from the Student Details step. That order is kept
// only by the wording, as no code checks which steps were done.
constexpr HelpRun kAttendanceStep[] = {
    {Same, "None", "Press "},
    {Same, "Colour", "New Record"},
    {Same, "None",
     " and fill in the boxes with the details. All income is calculated from the invoice page, so a payment is "
     "registered by creating an invoice and storing it as paid."},
    {Para, "None", "The date can be changed as needed;"},
    {Para, "None", "If Arlo attended an appointement then mark the 'Show' field with a 'Yes'."},
    {Para, "None", "Press "},
    {Same, "Colour", "Enter Record"},
    {Same, "None",
     ". The record goes into the database and the form closes, showing the payments and attendances recorded for "
     "Arlo Quenby."},
    {Para, "None",
     "Now do it again, this time with some notes in the memo field. Look at the two records: each one keeps its own "
     "memo notes."},
};

// Opens by sending the user back to the Student Details page, because the new invoice is made for
// the student selected there.
constexpr HelpRun kNewInvoiceStep[] = {
    {Same, "None",
     "Now make out a bill to Arlo Quenby: go back to the Student Details page and select Arlo from the student list."},
    {Para, "None", "Press the "},
    {Same, "Colour", "New Invoice"},
    {Same, "None", " button to create a New Invoice for Arlo."},
    {Para, "None", "Fill out the details and be sure to include the Due Date and the Amount."},
    {Para, "None", "Press the "},
    {Same, "Colour", "Save"},
    {Same, "None", " button and then view the record on the list of invoices by pressing the "},
    {Same, "Colour", "List of Invoices"},
    {Same, "None",
     " button. All income is calculated from this invoice page, so a payment is registered by creating and storing "
     "an invoice."},
};

// The two steps below are kept with the others, though their pages' topics do
// not offer the tutorial.
constexpr HelpRun kPaymentTotalsStep[] = {
    {Same, "None", "This page is for calculating the "},
    {Same, "Bold",
     "total payments, worked out from the blue invoice page by adding all the PAID invoices between the two points "
     "in time. A payment is registered by creating an invoice and marking it paid."},
    {Para, "None", "Enter the earlier date in the 'From' field and the later date in the 'To' field."},
    {Same, "None", " All payments between the two dates will be calculated upon pressing the "},
    {Same, "Colour", "Total Sum"},
    {Same, "None", " button."},
};

// Reached only by asking tutorialStep for the scheduler's code; basicHelpTopic reports no tutorial
// for that page.
constexpr HelpRun kSchedulerStep[] = {
    {Same, "None", "To enter a Student into the "},
    {Same, "Bold", "Schedular"},
    {Same, "None", ", select the required date and type the information into the text field provided."},
    {Para, "None", "Then select a new date and do the same again."},
};

// Per page code: its basic help, whether that help offers the tutorial, and its tutorial step.
struct PageHelp {
    // The lookup key. It should occur in one row only, since the search stops at the first match
    // and a second row with the same code would never be reached.
    int code;
    HelpRuns topic;
    // Set by hand and not derived from the step: a row may hold a step and still say false, as
    // Payment Totals does. Giving a page a step therefore does not make its help offer the
    // tutorial until this is changed too.
    bool offersTutorial;
    // Left as {} for a page without a step, which a caller of tutorialStep gets as an empty run
    // list.
    HelpRuns step;
};

// A new page needs a row here before either lookup can find its texts. Values are matched to the
// fields of PageHelp by position, and the text tables have to be declared above this one. Row
// order does not affect the result while the codes differ.
constexpr PageHelp kPages[] = {
    {CallerFrontPage, kFrontPage, false, {}},
    {CallerStudentDetails, kStudentDetails, true, kStudentDetailsStep},
    {CallerInvoiceList, kInvoiceList, false, {}},
    {CallerAttendance, kAttendance, true, kAttendanceStep},
    {CallerPaymentTotals, kPaymentTotals, false, kPaymentTotalsStep},
    {CallerScheduler, kScheduler, false, kSchedulerStep},
    {CallerNewInvoice, kNewInvoice, true, kNewInvoiceStep},
};

// Both public lookups go through this function, so they agree on which codes are known. The result
// points into the constant table and stays valid for the whole run of the program; it is null for
// a code without a row, which callers must check before using it.
const PageHelp *pageHelp(int code)
{
    // The loop variable has to be a reference: with a copy, the address returned below would be
    // that of a local that is gone once the function returns.
    for (const PageHelp &page : kPages)
        if (page.code == code)
            return &page;
    return nullptr;
}

} // namespace

// Takes no page code because this text is the same wherever help was opened from, which is also
// why it has no row in kPages.
HelpRuns helpOnHelp()
{
    return kHelpOnHelp;
}

HelpTopic basicHelpTopic(int code)
{
    // A code no page uses shows nothing and leaves the tutorial button offered.
    const PageHelp *page = pageHelp(code);
    // The flag is passed on exactly as the row has it. The invoice list's code gives its topic
    // with false, the attendance code gives its topic with true, and an unknown code gives no runs
    // with true.
    return page ? HelpTopic{page->topic, page->offersTutorial} : HelpTopic{{}, true};
}

// Does not look at offersTutorial, so the Payment Totals code returns its step although that
// page's help does not offer it. Respecting the flag is left to the caller.
HelpRuns tutorialStep(int code)
{
    const PageHelp *page = pageHelp(code);
    // An empty result has two possible causes, an unknown code or a known page without a step such
    // as the front page, and the caller cannot tell them apart from this value.
    return page ? page->step : HelpRuns{};
}

// Converts one run on its own and ignores its style, so the caller has to read the style from the
// run. Calling it for each run in order and appending the results gives the full text of a topic.
QString runText(const HelpRun &run)
{
    const QString text = QString::fromUtf8(run.text);
    // Two carriage returns end the current line and leave an empty one. A Para run "Press the "
    // becomes "\r\rPress the ", and the Same run "New Record" after it is returned unchanged and
    // continues that line.
    return run.paragraph ? QStringLiteral("\r\r") + text : text;
}

} // namespace velmora::help
