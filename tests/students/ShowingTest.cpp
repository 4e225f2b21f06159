// Another page showing another student on Student Details: what the page
// holds is stored first, as its own stepping stores it; a store that fails
// keeps the page, and what was typed, and the asking page stays with one
// message said.
#include "HubFixture.h"

#include "diary/AppointHistWin.h"
#include "diary/DiaryWindow.h"
#include "diary/StudAppointWindow.h"
#include "invoices/InvoiceWindow.h"
#include "students/SelectionWindow.h"

#include <QTextEdit>

#include <functional>

namespace velmora::test {
namespace {

// A page that makes the hub show Baker (501) while the hub holds typing.
struct AskingPage {
    const char *name;
    // Opens the page the user goes to from the hub, where there is one
    // beside it; the typing on the hub comes after.
    std::function<void()> openBeside;
    // Goes to the asking page and picks Baker there.
    std::function<void()> pickBaker;
    // The asking page is still open, as the refused pick left it.
    std::function<bool()> stillAsking;
    // Asks once more, on the page that stayed.
    std::function<void()> askAgain;
};

class ShowingTest : public HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        addStudent("500", "Adams", "Ann", "City='Kew'");
        addStudent("501", "Baker", "Bo");
    }

    void TearDown() override
    {
        kit::closeIfOpen<SelectionWindow, StudAppointWindow, AppointHistWin, InvoiceWindow, DiaryWindow>();
        HubTest::TearDown();
    }

    // Picks the row holding that number in a list of students.
    static void pickRow(Window *page, const char *button)
    {
        QTableView *list = control<QTableView>(page, "SelectionTable");
        for (int row = 0; row < rowCount(list); ++row)
            if (cellText(list, row, 2) == "501")
                list->selectRow(row);
        press(control<QPushButton>(page, button));
    }

    static std::vector<AskingPage> askingPages()
    {
        return {
            {"the diary's find",
             [] { press(onHub<QPushButton>("Schedbttn")); },
             [] {
                 DiaryWindow *diary = DiaryWindow::ifOpen();
                 activate(diary);
                 auto *box = control<QTextEdit>(diary, "TenAMField");
                 box->setFocus(Qt::MouseFocusReason);
                 QTest::keyClicks(box, "Bak");
                 box->selectAll();
                 press(control<QPushButton>(diary, "gotolastnameBtt"));
                 FindDialog *find = FindDialog::ifOpen();
                 ASSERT_NE(find, nullptr);
                 press(control<QPushButton>(find, "FindButton"));
             },
             [] { return FindDialog::ifOpen() != nullptr; },
             [] { press(control<QPushButton>(FindDialog::ifOpen(), "FindButton")); }},
            {"the grid from the invoice list",
             [] { press(onHub<QPushButton>("InvSelClntbttn11")); },
             [] {
                 activate(InvoiceWindow::ifOpen());
                 press(control<QPushButton>(InvoiceWindow::ifOpen(), "ClientListButton"));
                 SelectionWindow *grid = SelectionWindow::ifOpen();
                 ASSERT_NE(grid, nullptr);
                 activate(grid);
                 pickRow(grid, "PushButton1");
             },
             [] { return SelectionWindow::ifOpen() != nullptr; },
             [] { press(control<QPushButton>(SelectionWindow::ifOpen(), "PushButton1")); }},
            {"the history's pick list",
             [] {},
             [] {
                 StudAppointWindow *list = StudAppointWindow::instance();
                 activate(list);
                 pickRow(list, "StudentHISTBttn");
             },
             [] { return StudAppointWindow::ifOpen() != nullptr && AppointHistWin::ifOpen() == nullptr; },
             [] { press(control<QPushButton>(StudAppointWindow::ifOpen(), "StudentHISTBttn")); }},
        };
    }

    // The hub as the user left it for the asking page: Ann's city edited,
    // the caret still in it.
    static void editAnnsCity(const AskingPage &page)
    {
        page.openBeside();
        activate(ClientWindow::ifOpen());
        typeOver(onHub<QLineEdit>("CityField"), "Carlton");
    }
};

TEST_F(ShowingTest, AnEditTheCaretIsStillInIsStoredBeforeTheHubShowsTheStudentPicked)
{
    for (const AskingPage &page : askingPages()) {
        SCOPED_TRACE(page.name);
        openHub();
        editAnnsCity(page);
        page.pickBaker();

        EXPECT_EQ(stored("City", "500"), "Carlton");
        EXPECT_EQ(shownId(), "501");
        EXPECT_EQ(onHub<QLineEdit>("CityField")->text(), "");
        EXPECT_TRUE(dialogs.messages.isEmpty());

        closeAllWindows();
        file().exec("UPDATE ClientDB SET City = 'Kew' WHERE ClientID = '500'");
    }
}

TEST_F(ShowingTest, ANewStudentBeingTypedIsStoredBeforeTheHubShowsTheStudentPicked)
{
    for (const AskingPage &page : askingPages()) {
        SCOPED_TRACE(page.name);
        openHub();
        page.openBeside();
        activate(ClientWindow::ifOpen());
        press(onHub<QPushButton>("NewClientButton"));
        const QString number = shownId();
        typeOver(onHub<QLineEdit>("LastNameField"), "Harper");
        typeOver(onHub<QLineEdit>("FirstNameField"), "Olivia"); // still being typed
        page.pickBaker();

        EXPECT_EQ(file().rows("SELECT ClientID, FirstName FROM ClientDB WHERE LastName = 'Harper'"),
                  (std::vector<QStringList>{{number, "Olivia"}}));
        EXPECT_EQ(shownId(), "501");
        EXPECT_EQ(onHub<QLineEdit>("LastNameField")->text(), "Baker");
        EXPECT_TRUE(dialogs.messages.isEmpty());

        closeAllWindows();
        file().exec("DELETE FROM ClientDB WHERE LastName = 'Harper'");
    }
}

TEST_F(ShowingTest, WhenTheStoreFailsTheHubKeepsItsStudentAndTheAskingPageStaysWithOneMessage)
{
    for (const AskingPage &page : askingPages()) {
        SCOPED_TRACE(page.name);
        openHub();
        editAnnsCity(page);
        {
            // Another program writing: the file reads, but takes no write.
            HeldFile lock(databasePath(), "BEGIN IMMEDIATE");
            page.pickBaker();
            EXPECT_EQ(dialogs.messages, QStringList{kNotSaved});
            ASSERT_TRUE(page.stillAsking());
            EXPECT_EQ(shownId(), "500");
            EXPECT_EQ(onHub<QLineEdit>("LastNameField")->text(), "Adams");
            EXPECT_EQ(onHub<QLineEdit>("CityField")->text(), "Carlton");
        }
        EXPECT_EQ(stored("City", "500"), "Kew");

        // Asked again once the file answers, the edit is stored and Baker shown.
        page.askAgain();
        EXPECT_EQ(stored("City", "500"), "Carlton");
        EXPECT_EQ(shownId(), "501");
        EXPECT_EQ(dialogs.messages.size(), 1);

        closeAllWindows();
        file().exec("UPDATE ClientDB SET City = 'Kew' WHERE ClientID = '500'");
        dialogs.messages.clear();
    }
}

} // namespace
} // namespace velmora::test
