// The help window: its layout, the heading's colour taken from the open page
// that asked, the buttons' turns per page, the styles of Out, and closing.
#include "HelpTestSupport.h"

#include "diary/DiaryWindow.h"
#include "invoices/InvoiceWindow.h"
#include "ledger/AttendanceWindow.h"
#include "platform/Controls.h"
#include "shell/App.h"
#include "shell/Dialog1.h"
#include "students/ClientWindow.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTextEdit>

#include <climits>
#include <functional>
#include <memory>

namespace velmora::test {
namespace {

// The heading's colour when no open page lends one. The tests expect it for codes without a page,
// such as 0, 99 and -1, and also under a page's own code when that page is closed or hidden.
const QColor kDesign(0xCC, 0x33, 0x00);
const QColor kFrontPageFill(0x4E, 0x09, 0x5F);
// The stand-in for Student Details takes a colour of its own, so that
// reading the Front Page's instead would show.
const QColor kStudentDetailsFill(0x12, 0x34, 0x56);
const QColor kInvoiceListFill(0x0F, 0xBF, 0xB7);
const QColor kLedgerFill(0x40, 0x80, 0x80);
const QColor kSchedulerFill(0xCF, 0x05, 0x02);

// ---- layout -------------------------------------------------------------------

class HelpLayoutTest : public HelpTest {};

// Opened for the new invoice code, where Basic Help starts disabled. The focus order is still
// checked in full, as the chain does not depend on which buttons are enabled.
TEST_F(HelpLayoutTest, ModalUntitledDialogCentredWithoutMenuBar)
{
    HelpWindow *help = openHelp(CallerNewInvoice);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), " ");
    EXPECT_EQ(help->windowModality(), Qt::ApplicationModal);
    // The position below follows from this size: (1024 - 414) / 2 = 305 across and (768 - 424) / 2
    // = 172 down. A change to either side of the content moves the expected corner too.
    EXPECT_EQ(help->content()->size(), QSize(414, 424));
    EXPECT_EQ(help->menuWidget(), nullptr);
    // Centred on the 1024 by 768 screen.
    EXPECT_EQ(help->pos(), QPoint(305, 172));

    // With no close button in the title bar, CloseButton8 is the window's own control for closing.
    // Minimizing stays possible.
    const Qt::WindowFlags flags = help->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);

    EXPECT_TRUE(helpField(help)->isReadOnly());
    // Without this a text edit can take Tab as input, and the keyboard order checked below would
    // stop at the field.
    EXPECT_TRUE(helpField(help)->tabChangesFocus());
    EXPECT_EQ(helpField(help)->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(helpField(help)->font().pointSize(), 12);
    EXPECT_EQ(helpHeading(help)->font().pointSize(), 24);
    EXPECT_TRUE(helpHeading(help)->font().bold());

    // Keyboard order, and no button answers Return by itself.
    QWidget *next = helpButton(help, "BasicHelp");
    // The walk starts at Basic Help and names only the three stops after it, so it fixes the order
    // of the focusable widgets but not which of them has the focus first.
    for (QWidget *expected : std::initializer_list<QWidget *>{helpButton(help, "ProjectButton"),
                                                               helpButton(help, "CloseButton8"), helpField(help)}) {
        next = next->nextInFocusChain();
        // The chain links the window's widgets whether or not they take focus, so labels and
        // containers are stepped over. The loop ends because the chain is a ring and holds the
        // focusable button it started from.
        while (next->focusPolicy() == Qt::NoFocus)
            next = next->nextInFocusChain();
        EXPECT_EQ(next, expected);
    }
    for (const char *name : {"BasicHelp", "ProjectButton", "CloseButton8"}) {
        QPushButton *button = helpButton(help, name);
        EXPECT_FALSE(button->isDefault()) << button->text().toStdString();
        EXPECT_FALSE(button->autoDefault()) << button->text().toStdString();
    }
}

// The buttons keep their distance from the bottom right corner while the heading and the field
// keep their whole geometry. Both are read before any resize, checked against the design, and
// compared again after each new size.
TEST_F(HelpLayoutTest, ResizingMovesOnlyTheButtonsWithTheBottomRightCorner)
{
    HelpWindow *help = openHelp(CallerStudentDetails);
    ASSERT_NE(help, nullptr);
    const QRect label = helpHeading(help)->geometry();
    const QRect field = helpField(help)->geometry();
    // Taller than designed, so the 24 point heading is not cut off at this resolution.
    EXPECT_EQ(label, QRect(72, 4, 266, 36));
    EXPECT_EQ(field, QRect(13, 43, 388, 332));
    const std::vector<std::pair<QPushButton *, QRect>> buttons = {
        {helpButton(help, "BasicHelp"), QRect(26, 393, 110, 20)},
        {helpButton(help, "ProjectButton"), QRect(150, 393, 110, 20)},
        {helpButton(help, "CloseButton8"), QRect(272, 393, 110, 20)},
    };
    for (const auto &[button, design] : buttons)
        EXPECT_EQ(button->geometry(), design);

    // Each growth is measured from the design size, not from the size before it, and the last one
    // returns to the design, so an error that adds up from one resize to the next would show.
    // Shrinking by 200 by 300 takes Basic Help from (26, 393) to (-174, 93): the buttons are not
    // held inside the window.
    for (const QSize grow : {QSize(100, 50), QSize(-200, -300), QSize(0, 0)}) {
        help->resize(414 + grow.width(), 424 + grow.height());
        settle();
        // Fatal, since the button positions below mean something only if the window really took
        // the requested size.
        ASSERT_EQ(help->content()->size(), QSize(414, 424) + grow);
        for (const auto &[button, design] : buttons)
            EXPECT_EQ(button->geometry(), design.translated(grow.width(), grow.height()));
        EXPECT_EQ(helpHeading(help)->geometry(), label);
        EXPECT_EQ(helpField(help)->geometry(), field);
    }

    // A request below the minimum is raised to it: 20 by 20 becomes 64 by 64.
    help->resize(20, 20);
    settle();
    EXPECT_EQ(help->content()->size(), QSize(64, 64));
    EXPECT_EQ(help->content()->maximumSize(), QSize(32000, 32000));
}

TEST_F(HelpLayoutTest, TextCannotBeEditedByTheUser)
{
    HelpWindow *help = openHelp(CallerStudentDetails);
    ASSERT_NE(help, nullptr);
    const QString before = helpField(help)->toPlainText();
    activate(help);
    // The click gives the field the focus and puts the insertion point where a user would, so the
    // keys that follow reach the field as real typing does.
    QTest::mouseClick(helpField(help)->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::keyClicks(helpField(help), "typed");
    QTest::keyClick(helpField(help), Qt::Key_Backspace);
    QTest::keyClick(helpField(help), Qt::Key_Delete);
    QTest::keyClick(helpField(help), Qt::Key_Return);
    // Called directly, these reach the field's editing functions without going through a key or a
    // menu.
    helpField(help)->paste();
    helpField(help)->cut();
    EXPECT_EQ(helpField(help)->toPlainText(), before);
}

// ---- the heading's colour --------------------------------------------------------

class HelpColourTest : public HelpTest {
protected:
    // Every page that can ask, open at once, each with its own help-area colour.
    void openAllPages()
    {
        openDatabase();
        Dialog1 *front = Dialog1::instance();
        front->showInFront();
        openStandInPage(CallerStudentDetails, kStudentDetailsFill);
        openStandInPage(CallerInvoiceList, kInvoiceListFill);
        openStandInPage(CallerAttendance, kLedgerFill);
        openStandInPage(CallerScheduler, kSchedulerFill);
        settle();
    }
};

// A code to ask with and the heading colour expected while openAllPages() has its pages open.
struct ColourCase {
    int code;
    QColor heading;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the case in its
// output. Without it the struct would be printed as raw bytes.
void PrintTo(const ColourCase &c, std::ostream *os)
{
    *os << "code " << c.code;
}

class HelpColourByCodeTest : public HelpColourTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(HelpColourByCodeTest, HeadingTakesTheAskingPagesHelpAreaColour)
{
    openAllPages();
    const ColourCase &c = GetParam();
    HelpWindow *help = openHelp(c.code);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->headingColour(), c.heading);
    // Basic Help and Project change the text only, never the colour.
    for (const char *name : {"ProjectButton", "BasicHelp", "ProjectButton"}) {
        // Some of these presses meet a disabled button, depending on the code. On the Front Page
        // the first Project press does nothing and Basic Help then changes the text, while for a
        // new invoice all three presses take effect. The colour has to hold either way.
        QPushButton *button = helpButton(help, name);
        press(button);
        EXPECT_EQ(help->headingColour(), c.heading);
    }
    // The code the help was asked with stays in the shared application state. Turning between the
    // texts must not overwrite it.
    EXPECT_EQ(App().CallerWIndow, c.code);
}

// Payment totals and new invoice are real codes, yet they expect the design colour because none of
// the open pages lends an area under them. 0, 99 and -1 stand for codes that belong to no page.
INSTANTIATE_TEST_SUITE_P(Codes, HelpColourByCodeTest,
                         ::testing::Values(ColourCase{CallerFrontPage, kFrontPageFill},
                                           ColourCase{CallerStudentDetails, kStudentDetailsFill},
                                           ColourCase{CallerInvoiceList, kInvoiceListFill},
                                           ColourCase{CallerAttendance, kLedgerFill},
                                           ColourCase{CallerPaymentTotals, kDesign},
                                           ColourCase{CallerScheduler, kSchedulerFill},
                                           ColourCase{CallerNewInvoice, kDesign}, ColourCase{0, kDesign},
                                           ColourCase{99, kDesign}, ColourCase{-1, kDesign}));

// The program's own pages, each open by itself: its help area's colour is lent
// under the code the page asks with and under no other, and not once it closed.
struct PageCase {
    // Also becomes the end of the test's name through the lambda at the instantiation, so it must
    // be unique among the cases and hold only letters, digits and underscores.
    const char *page;
    int code;
    // A function and not a window, so that the page is fetched while its test runs and not when
    // the cases are listed.
    std::function<Window *()> open;
    QColor fill;
};

void PrintTo(const PageCase &c, std::ostream *os)
{
    *os << c.page;
}

class HelpColourOfEachPageTest : public HelpColourTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(HelpColourOfEachPageTest, PageLendsItsHelpAreaUnderItsOwnCodeOnly)
{
    const PageCase &c = GetParam();
    openDatabase();
    Window *page = c.open();
    ASSERT_NE(page, nullptr);
    page->showInFront();
    settle();
    // Seven codes are tried against one open page. For the invoice list, its own code must give
    // the page's fill and the other six the design colour. The casts give the list one type, which
    // compares directly with the case's code.
    for (const int code : {int(CallerFrontPage), int(CallerStudentDetails), int(CallerInvoiceList),
                           int(CallerAttendance), int(CallerPaymentTotals), int(CallerScheduler),
                           int(CallerNewInvoice)}) {
        HelpWindow *help = openHelp(code);
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->headingColour(), code == c.code ? c.fill : kDesign) << "code " << code;
        // The help window is closed before the next code is tried, so that each colour comes from
        // a new request and not from a window left open.
        help->close();
        settle();
    }

    // The page must accept the close, or the last check would still find it lending its colour.
    // The pointer is not used after this.
    ASSERT_TRUE(page->close());
    settle();
    HelpWindow *help = openHelp(c.code);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->headingColour(), kDesign);
}

// The Front Page and Student Details share one fill. Opening each page alone keeps them apart: if
// one lent its colour under the other's code, that code would not give the design colour.
INSTANTIATE_TEST_SUITE_P(
    Pages, HelpColourOfEachPageTest,
    ::testing::Values(PageCase{"FrontPage", CallerFrontPage, [] { return static_cast<Window *>(Dialog1::instance()); },
                               QColor(0x4E, 0x09, 0x5F)},
                      PageCase{"StudentDetails", CallerStudentDetails,
                               [] { return static_cast<Window *>(ClientWindow::instance()); }, QColor(0x4E, 0x09, 0x5F)},
                      PageCase{"InvoiceList", CallerInvoiceList,
                               [] { return static_cast<Window *>(InvoiceWindow::instance()); }, QColor(0x0F, 0xBF, 0xB7)},
                      PageCase{"Ledger", CallerAttendance,
                               [] { return static_cast<Window *>(AttendanceWindow::instance()); },
                               QColor(0x40, 0x80, 0x80)},
                      PageCase{"Scheduler", CallerScheduler,
                               [] { return static_cast<Window *>(DiaryWindow::instance()); }, QColor(0xCF, 0x05, 0x02)}),
    [](const ::testing::TestParamInfo<PageCase> &info) { return std::string(info.param.page); });

// Takes the user's whole path: the click on the page's area has to record the page's code and open
// the help window, with no call to openHelp() in the test.
TEST_F(HelpColourTest, PressOnTheFrontPagesHelpAreaOpensHelpInItsColour)
{
    openDatabase();
    Dialog1 *front = Dialog1::instance();
    front->showInFront();
    activate(front);
    QTest::mouseClick(control(front, "HelpRectangle"), Qt::LeftButton, {}, QPoint(20, 15));
    settle();
    // The page opened the window, so the test looks up the open one. Null here means that the
    // click did not lead to help.
    HelpWindow *help = HelpWindow::ifOpen();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(App().CallerWIndow, CallerFrontPage);
    EXPECT_EQ(helpHeading(help)->text(), "How to use Help");
    // Compared with the area as it is on screen and then with the constant, so that both a wrong
    // source and a changed fill are noticed.
    EXPECT_EQ(help->headingColour(), fillColour(control(front, "HelpRectangle")));
    EXPECT_EQ(help->headingColour(), kFrontPageFill);
    EXPECT_EQ(Dialog1::ifOpen(), front);
}

TEST_F(HelpColourTest, HeadingIsDrawnInItsColour)
{
    openStandInPage(CallerScheduler, kSchedulerFill);
    HelpWindow *help = openHelp(CallerScheduler);
    ASSERT_NE(help, nullptr);
    const QImage drawn = helpHeading(help)->grab().toImage();
    // Counts pixels of exactly the expected colour. The smoothed edges of the letters are blends
    // and do not count, so the limit of 20 asks only for some solid strokes and does not depend on
    // the exact shape of the font.
    int inColour = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            inColour += QColor(drawn.pixel(x, y)) == kSchedulerFill;
    EXPECT_GT(inColour, 20);
}

// A page asks only while it is open; the help window never makes one.
TEST_F(HelpColourTest, NoOpenPageGivesTheDesignColourAndCreatesNoPage)
{
    for (const int code : {int(CallerFrontPage), int(CallerStudentDetails), int(CallerInvoiceList),
                           int(CallerAttendance), int(CallerScheduler)}) {
        // Taken before the request, so that any top-level window found afterwards must be the help
        // window or one that was already there.
        const QList<QWidget *> before = QApplication::topLevelWidgets();
        HelpWindow *help = openHelp(code);
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->headingColour(), kDesign) << code;
        for (QWidget *window : QApplication::topLevelWidgets())
            EXPECT_TRUE(window == help || before.contains(window))
                << code << ": a window appeared: " << window->metaObject()->className() << " "
                << window->windowTitle().toStdString();
        // Asked through ifOpen(), because instance() is how these tests bring the page into being
        // and would spoil the check.
        EXPECT_EQ(Dialog1::ifOpen(), nullptr);
        for (const char *title : {"Front Page", "Student Details", "Invoice List", "Payment and Attendance", "Scheduler"})
            EXPECT_TRUE(windowsTitled(title).isEmpty()) << title;
        // Closed inside the loop, so that the next code starts without this help window.
        help->close();
        settle();
    }
}

// Five windows each fail one condition for lending under the Student Details code, and each has a
// different fill. A wrong heading colour therefore names the broken rule: the scheduler's fill
// would mean that a hidden page still lends, the ledger's that the code was ignored, and the
// invoice list's that a window was found by its title or control name.
TEST_F(HelpColourTest, OnlyAShownPageThatLentItsAreaForTheCodeLendsItsColour)
{
    // Closed, its deletion still pending.
    QWidget *closed = openStandInPage(CallerStudentDetails, kStudentDetailsFill);
    closed->close();
    // Hidden without closing.
    const std::unique_ptr<QWidget> hidden(openStandInPage(CallerStudentDetails, kSchedulerFill));
    // Hiding does not close the window, so nothing deletes it on that path. The unique_ptr owns it
    // and frees it when the test ends.
    hidden->hide();
    // Gone altogether.
    delete openStandInPage(CallerStudentDetails, kFrontPageFill);
    // Shown, but lent under another code.
    openStandInPage(CallerAttendance, kLedgerFill);
    // The page's title and a help area by the page's name, never lent: windows
    // are not found by their titles or their controls' names.
    auto *unlent = new QWidget;
    unlent->setAttribute(Qt::WA_DeleteOnClose);
    unlent->setWindowTitle("Student Details");
    auto *area = new QFrame(unlent);
    area->setObjectName(QStringLiteral("HelpRectangle"));
    setFillColour(area, kInvoiceListFill);
    unlent->show();

    HelpWindow *help = openHelp(CallerStudentDetails);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->headingColour(), kDesign);
}

// ---- the buttons' turns ------------------------------------------------------------

enum class Press { None, Basic, Project };

// One press and the state expected right after it. With Press::None nothing is pressed and the
// current state is checked as it stands.
struct Step {
    Press press;
    QString heading;
    bool basicEnabled;
    bool projectEnabled;
    bool textEmpty;
};

struct TurnsCase {
    int code;
    std::vector<Step> steps; // the first is the state after opening
};

void PrintTo(const TurnsCase &c, std::ostream *os)
{
    *os << "code " << c.code;
}

class HelpTurnsTest : public HelpTest, public ::testing::WithParamInterface<TurnsCase> {};

// Plays a code's steps in order on one window, so each step starts from the state the previous one
// left. The first text seen under each heading is remembered and must come back unchanged on later
// turns.
TEST_P(HelpTurnsTest, ButtonsFollowThePagesCode)
{
    const TurnsCase &c = GetParam();
    HelpWindow *help = openHelp(c.code);
    ASSERT_NE(help, nullptr);
    QTextEdit *field = helpField(help);
    QString basicText;
    QString projectText;
    for (size_t i = 0; i < c.steps.size(); ++i) {
        const Step &step = c.steps[i];
        // Read before the press, to prove afterwards that the old text was replaced.
        const QString before = field->toPlainText();
        if (step.press == Press::Basic)
            press(helpButton(help, "BasicHelp"));
        if (step.press == Press::Project)
            press(helpButton(help, "ProjectButton"));
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_EQ(helpHeading(help)->text(), step.heading);
        EXPECT_EQ(helpButton(help, "BasicHelp")->isEnabled(), step.basicEnabled);
        EXPECT_EQ(helpButton(help, "ProjectButton")->isEnabled(), step.projectEnabled);
        EXPECT_TRUE(helpButton(help, "CloseButton8")->isEnabled());
        EXPECT_EQ(field->toPlainText().isEmpty(), step.textEmpty);
        // The earlier text is gone, not kept in front of the new one.
        if (step.press != Press::None && !before.isEmpty()) {
            // An empty earlier text is left out by the condition above, because every string
            // contains the empty one and the check would fail for codes without text.
            EXPECT_FALSE(field->toPlainText().contains(before));
        }

        // The insertion point: at the start after opening and Basic Help, after the step's end after Project.
        const int end = field->document()->characterCount() - 1;
        // The character count includes the document's closing paragraph separator, hence the 1
        // taken off for the last position. An empty document counts 1, so its end is 0 and both
        // expectations agree.
        EXPECT_EQ(field->textCursor().position(), step.press == Press::Project ? end : 0);

        // Each press replaces the text: the same text comes back, never doubled.
        QString &seen = step.heading == "Project" ? projectText : basicText;
        // The Front Page's opening text is left out. It would otherwise be stored as the basic
        // text, and the real Basic Help text of the next step would be compared with it.
        if (step.heading != "How to use Help") {
            // A null string means that no text has been seen under this heading yet. Null and
            // empty strings compare equal, so codes with an empty text pass on every turn.
            if (seen.isNull())
                seen = field->toPlainText();
            else
                EXPECT_EQ(field->toPlainText(), seen);
        }
    }
    // A press on a disabled button changes nothing.
    const QString shown = field->toPlainText();
    // Kept together with the text, since a press that got through could change either one. After
    // taking turns the steps end on Project, so that button is the one pressed here; where only
    // Close works, both are.
    const QString heading = helpHeading(help)->text();
    for (QPushButton *button : {helpButton(help, "BasicHelp"), helpButton(help, "ProjectButton")})
        if (!button->isEnabled())
            press(button);
    EXPECT_EQ(field->toPlainText(), shown);
    EXPECT_EQ(helpHeading(help)->text(), heading);
    EXPECT_EQ(App().CallerWIndow, c.code);
}

// The button of the text on show is disabled and the other enabled. Two rounds are needed so that
// each text is seen twice and can be compared with itself.
const std::vector<Step> kTakingTurns = {
    {Press::None, "Basic Help", false, true, false},   {Press::Project, "Project", true, false, false},
    {Press::Basic, "Basic Help", false, true, false},  {Press::Project, "Project", true, false, false},
};
// Basic help is all these codes have: it is shown at once and neither turn button is enabled.
const std::vector<Step> kOnlyClose = {{Press::None, "Basic Help", false, false, false}};
// For codes without a topic the headings and buttons still take turns as usual, but the field
// stays empty throughout.
const std::vector<Step> kTurnsOverNothing = {
    {Press::None, "Basic Help", false, true, true},
    {Press::Project, "Project", true, false, true},
    {Press::Basic, "Basic Help", false, true, true},
};

// The Front Page goes one way: Basic Help replaces the opening text, and then both buttons are
// disabled, with no way back. INT_MAX and -1 check that codes far outside the pages' range are
// handled like any other unknown code.
INSTANTIATE_TEST_SUITE_P(
    Codes, HelpTurnsTest,
    ::testing::Values(TurnsCase{CallerFrontPage,
                                {{Press::None, "How to use Help", true, false, false},
                                 {Press::Basic, "Basic Help", false, false, false}}},
                      TurnsCase{CallerStudentDetails, kTakingTurns}, TurnsCase{CallerInvoiceList, kOnlyClose},
                      TurnsCase{CallerAttendance, kTakingTurns}, TurnsCase{CallerPaymentTotals, kOnlyClose},
                      TurnsCase{CallerScheduler, kOnlyClose}, TurnsCase{CallerNewInvoice, kTakingTurns},
                      TurnsCase{0, kTurnsOverNothing}, TurnsCase{8, kTurnsOverNothing},
                      TurnsCase{99, kTurnsOverNothing}, TurnsCase{-1, kTurnsOverNothing},
                      TurnsCase{INT_MAX, kTurnsOverNothing}));

// ---- Out ----------------------------------------------------------------------------

struct StyleCase {
    // The style name is handed to Out as written, and the look is what the run must show.
    const char *name;
    Look look;
};

class HelpOutTest : public HelpTest {};

// Code 0 opens with an empty field, so the text is exactly the runs added here. Styled and plain
// runs follow one another, so a style that leaked into the next run would show: "None" comes after
// a bold run, and so does "NONE". "Colour" is expected to look bold.
TEST_F(HelpOutTest, StyleNamesMatchInAnyLetterCaseAndEachRunKeepsOnlyItsOwn)
{
    HelpWindow *help = openHelp(0);
    ASSERT_NE(help, nullptr);
    const StyleCase cases[] = {
        {"Underline", Look::Underline}, {"underline", Look::Underline}, {"Bold", Look::Bold},
        {"BOLD", Look::Bold},           {"Italic", Look::Italic},       {"iTaLiC", Look::Italic},
        {"Colour", Look::Bold},         {"colour", Look::Bold},         {"None", Look::Plain},
        {"none", Look::Plain},          {"Bold", Look::Bold},           {"NONE", Look::Plain},
    };
    QString expected;
    std::vector<std::pair<int, StyleCase>> placed;
    for (const StyleCase &c : cases) {
        const QString run = QStringLiteral("[%1]").arg(c.name);
        // The length before the run is added is the run's start. "[Underline]" starts at 0 and has
        // 11 characters, so "[underline]" starts at 11 and "[Bold]" at 22.
        placed.push_back({int(expected.size()), c});
        expected += run;
        help->Out(run, c.name);
    }
    const ShownText shown(helpField(help)->document());
    // Fatal, because the recorded starts point at the right runs only if the whole text matches.
    ASSERT_EQ(shown.text, expected);
    for (const auto &[at, c] : placed)
        expectRunAt(shown, at, {QStringLiteral("[%1]").arg(c.name), c.look}, c.name);
}

TEST_F(HelpOutTest, RunsGoAtTheEndWhereverTheInsertionPointIs)
{
    HelpWindow *help = openHelp(CallerInvoiceList);
    ASSERT_NE(help, nullptr);
    QTextEdit *field = helpField(help);
    const QString topic = field->toPlainText();
    // The insertion point stands before the topic, so a run added there would land in front of it
    // and the comparison below would fail.
    ASSERT_EQ(field->textCursor().position(), 0);
    // Each carriage return shows as one line break. "Added" therefore starts 2 characters after
    // the topic, and " after" starts 5 later, at 7.
    help->Out("\r\rAdded", "Bold");
    help->Out(" after", "None");
    const ShownText shown(field->document());
    ASSERT_EQ(shown.text, topic + "\n\nAdded after");
    expectRunAt(shown, topic.size() + 2, {"Added", Look::Bold}, "added");
    expectRunAt(shown, topic.size() + 7, {" after", Look::Plain}, "after");
    // Adding a run also leaves the insertion point at the end of the text, though it stood at 0
    // before.
    EXPECT_EQ(field->textCursor().position(), field->document()->characterCount() - 1);
}

// ---- closing ----------------------------------------------------------------------------

class HelpCloseTest : public HelpTest {};

TEST_F(HelpCloseTest, CloseLeavesTheAskingPageAndTheNextRequestStartsAfresh)
{
    QWidget *page = openStandInPage(CallerStudentDetails, kStudentDetailsFill);
    HelpWindow *help = openHelp(CallerStudentDetails);
    ASSERT_NE(help, nullptr);
    // Moves the window away from its opening state, so that a window kept and shown again would be
    // recognised by its Project heading.
    press(helpButton(help, "ProjectButton"));
    ASSERT_EQ(helpHeading(help)->text(), "Project");

    // Pressing Close destroys the window and leaves the plain pointer dangling. The QPointer turns
    // null at that moment and can still be asked.
    QPointer<HelpWindow> closing(help);
    press(helpButton(help, "CloseButton8"));
    EXPECT_TRUE(closing.isNull());
    EXPECT_EQ(HelpWindow::ifOpen(), nullptr);
    EXPECT_TRUE(page->isVisible());
    // Closing help keeps the code of the page that asked. It changes only with the next request.
    EXPECT_EQ(App().CallerWIndow, CallerStudentDetails);

    // The page asks again: a new window shows the page's basic help.
    help = openHelp(CallerStudentDetails);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(helpHeading(help)->text(), "Basic Help");
    EXPECT_FALSE(helpButton(help, "BasicHelp")->isEnabled());
    EXPECT_TRUE(helpButton(help, "ProjectButton")->isEnabled());
    EXPECT_EQ(help->headingColour(), kStudentDetailsFill);

    // Another page's request after closing reads the new code.
    press(helpButton(help, "CloseButton8"));
    page->close();
    settle();
    help = openHelp(CallerFrontPage);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(helpHeading(help)->text(), "How to use Help");
    // The heading shows that the new code was read, while the colour falls back to the design
    // because the Front Page itself is not open in this test.
    EXPECT_EQ(help->headingColour(), kDesign);
}

} // namespace
} // namespace velmora::test
