// Leaving Student Details every way there is, and the program's quit: what
// the page shows is stored first, and a store that cannot land keeps the
// page, and the program, as they were.
#include "HubFixture.h"

#include "invoices/InvoiceWindow.h"
#include "ledger/AttendanceWindow.h"
#include "shell/Agreement.h"
#include "students/BillingDetails.h"
#include "shell/Dialog1.h"

#include <QAction>
#include <QApplication>
#include <QPointer>

#include <functional>

namespace velmora::test {
namespace {

// A page that will not go when asked, as a page whose store failed: it
// ignores every close while the filter lives.
class StaysOpen : public QObject {
public:
    int asked = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Close)
            return false;
        ++asked;
        event->ignore();
        return true;
    }
};

class LeavingTest : public HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        addStudent("500", "Adams", "Ann", "City='Kew'");
        addStudent("501", "Baker", "Bo");
        // The program as it starts, with its menu handling, up to the Front Page.
        ASSERT_TRUE(startProgram());
        Agreement::ifOpen()->PushButton1_Action();
        settle();
    }

    // The Front Page, then Student Details in front of it, as the user reaches it.
    Dialog1 *openFrontAndHub()
    {
        Dialog1 *front = Dialog1::instance();
        activate(front);
        press(control<QPushButton>(front, "PushButton5"));
        activate(ClientWindow::ifOpen());
        return front;
    }

    // The quit, by its menu item or by the Front Page's "Save and Exit".
    enum class Quit { ByMenu, ByButton };
    static void quitBy(Quit way, Dialog1 *front)
    {
        activate(front);
        if (way == Quit::ByMenu) {
            QAction *quit = front->menuItem("FileQuit");
            ASSERT_NE(quit, nullptr);
            ASSERT_TRUE(quit->isEnabled());
            quit->trigger();
        } else {
            QTest::mouseClick(control<QPushButton>(front, "PushButton6"), Qt::LeftButton);
        }
    }

    // The ways Student Details goes: its Close, the window system's close and the two quits.
    struct Way {
        const char *name;
        bool quits;
        std::function<void(Dialog1 *)> leave;
    };
    static std::vector<Way> waysThePageGoes()
    {
        return {
            {"its Close", false, [](Dialog1 *) { press(onHub<QPushButton>("CloseButton1")); }},
            {"the window system's close", false, [](Dialog1 *) { closeFromTheWindowSystem(ClientWindow::ifOpen()); }},
            {"File > Quit", true, [](Dialog1 *front) { quitBy(Quit::ByMenu, front); }},
            {"Save and Exit", true, [](Dialog1 *front) { quitBy(Quit::ByButton, front); }},
        };
    }

    // The program's windows still open.
    static int pagesOpen()
    {
        int open = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (qobject_cast<Window *>(widget) && widget->isVisible())
                ++open;
        return open;
    }
};

TEST_F(LeavingTest, ANewStudentBeingTypedIsStoredHoweverThePageGoes)
{
    const std::vector<Way> ways = waysThePageGoes();
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        Dialog1 *front = openFrontAndHub();
        press(onHub<QPushButton>("NewClientButton"));
        const QString number = shownId();
        typeOver(onHub<QLineEdit>("LastNameField"), "Harper");
        typeOver(onHub<QLineEdit>("FirstNameField"), "Olivia"); // still being typed
        way.leave(front);
        settle();

        EXPECT_EQ(ClientWindow::ifOpen(), nullptr);
        EXPECT_EQ(file().rows("SELECT ClientID, FirstName FROM ClientDB WHERE LastName = 'Harper'"),
                  (std::vector<QStringList>{{number, "Olivia"}}));
        EXPECT_EQ(dialogs.quits, way.quits ? 1 : 0);
        if (way.quits) {
            EXPECT_EQ(pagesOpen(), 0);
        }
        EXPECT_TRUE(dialogs.messages.isEmpty());

        closeAllWindows();
        file().exec("DELETE FROM ClientDB WHERE LastName = 'Harper'");
        dialogs.quits = 0;
    }
}

TEST_F(LeavingTest, ANewStudentWithoutALastNameKeepsThePageAndItsTypingHoweverItWouldGo)
{
    std::vector<Way> ways = waysThePageGoes();
    ways.push_back({"Prev", false, [](Dialog1 *) { press(onHub<QPushButton>("PrevButton")); }});
    const auto emptyField = [](const char *name) {
        QLineEdit *field = onHub<QLineEdit>(name);
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        Dialog1 *front = openFrontAndHub();
        press(onHub<QPushButton>("NextButton")); // on Bo, so Prev has somewhere to go
        press(onHub<QPushButton>("NewClientButton"));
        const QString number = shownId();
        typeOver(onHub<QLineEdit>("FirstNameField"), "Olivia");
        typeOver(onHub<QLineEdit>("PhoneHomeField"), "9000"); // still being typed
        way.leave(front);
        settle();

        // Said once; the page stays with what was typed, and nothing quits.
        EXPECT_EQ(dialogs.messages, QStringList{kNoLastName});
        EXPECT_EQ(dialogs.quits, 0);
        ASSERT_NE(ClientWindow::ifOpen(), nullptr);
        EXPECT_TRUE(ClientWindow::ifOpen()->isVisible());
        EXPECT_EQ(shownId(), number);
        EXPECT_EQ(onHub<QLineEdit>("FirstNameField")->text(), "Olivia");
        EXPECT_EQ(onHub<QLineEdit>("PhoneHomeField")->text(), "9000");
        EXPECT_EQ(count("ClientDB"), 2);

        // With every field emptied again nothing is held: the page goes without a word.
        activate(ClientWindow::ifOpen());
        emptyField("FirstNameField");
        emptyField("PhoneHomeField");
        way.leave(front);
        settle();
        EXPECT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.quits, way.quits ? 1 : 0);
        if (std::string(way.name) == "Prev")
            EXPECT_EQ(shownId(), "500");
        else
            EXPECT_EQ(ClientWindow::ifOpen(), nullptr);
        EXPECT_EQ(count("ClientDB"), 2);

        closeAllWindows();
        dialogs.messages.clear();
        dialogs.quits = 0;
    }
}

TEST_F(LeavingTest, AQuitWhileAPageCannotStoreStopsWithItsOneMessageAndALaterQuitCompletes)
{
    for (const Quit quit : {Quit::ByMenu, Quit::ByButton}) {
        SCOPED_TRACE(quit == Quit::ByMenu ? "File > Quit" : "Save and Exit");
        Dialog1 *front = openFrontAndHub();
        typeOver(onHub<QLineEdit>("CityField"), "Carlton");
        auto lock = std::make_unique<HeldFile>(databasePath());
        quitBy(quit, front);
        settle();

        // Nothing closed, nothing quit: the hub still shows the edit.
        EXPECT_EQ(dialogs.messages, QStringList{kNotSaved});
        EXPECT_EQ(dialogs.quits, 0);
        ASSERT_NE(Dialog1::ifOpen(), nullptr);
        ASSERT_NE(ClientWindow::ifOpen(), nullptr);
        EXPECT_TRUE(Dialog1::ifOpen()->isVisible());
        EXPECT_TRUE(ClientWindow::ifOpen()->isVisible());
        EXPECT_EQ(onHub<QLineEdit>("CityField")->text(), "Carlton");
        EXPECT_EQ(shownId(), "500");

        lock->release();
        EXPECT_EQ(stored("City", "500"), "Kew");
        quitBy(quit, front);
        settle();
        EXPECT_EQ(dialogs.quits, 1);
        EXPECT_EQ(pagesOpen(), 0);
        EXPECT_EQ(ClientWindow::ifOpen(), nullptr);
        EXPECT_EQ(stored("City", "500"), "Carlton");
        EXPECT_EQ(dialogs.messages.size(), 1);

        closeAllWindows();
        file().exec("UPDATE ClientDB SET City = 'Kew' WHERE ClientID = '500'");
        dialogs.messages.clear();
        dialogs.quits = 0;
    }
}

TEST_F(LeavingTest, AHubThatCannotStoreStaysOpenWithOneMessageHoweverItIsClosed)
{
    const struct {
        const char *name;
        std::function<void()> close;
    } ways[] = {
        {"its Close", [] { press(onHub<QPushButton>("CloseButton1")); }},
        {"the window system's close", [] { closeFromTheWindowSystem(ClientWindow::ifOpen()); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        openFrontAndHub();
        typeOver(onHub<QLineEdit>("CityField"), "Carlton");
        {
            HeldFile lock(databasePath());
            tabOut(onHub<QLineEdit>("CityField")); // said once, as it is left
            dialogs.messages.clear();
            way.close();
            settle();
            ASSERT_NE(ClientWindow::ifOpen(), nullptr);
            EXPECT_TRUE(ClientWindow::ifOpen()->isVisible());
            EXPECT_EQ(dialogs.messages, QStringList{kNotSaved});
            EXPECT_EQ(onHub<QLineEdit>("CityField")->text(), "Carlton");
        }
        way.close();
        settle();
        EXPECT_EQ(ClientWindow::ifOpen(), nullptr);
        EXPECT_EQ(stored("City", "500"), "Carlton");
        EXPECT_EQ(dialogs.messages.size(), 1);

        file().exec("UPDATE ClientDB SET City = 'Kew' WHERE ClientID = '500'");
        dialogs.messages.clear();
    }
}

TEST_F(LeavingTest, WhenAPageTheHubClosesStaysTheHubStaysToo)
{
    // The ledger of Ann, then the hub on Bo: the ledger button would close
    // Ann's ledger, and Close would close it with the hub.
    openFrontAndHub();
    press(onHub<QPushButton>("Attenbut"));
    QPointer<AttendanceWindow> ledger = AttendanceWindow::ifOpen();
    ASSERT_NE(ledger, nullptr);
    ClientWindow *hub = ClientWindow::instance();
    hub->showInFront();
    activate(hub);
    press(onHub<QPushButton>("NextButton"));
    ASSERT_EQ(shownId(), "501");

    StaysOpen refusing;
    ledger->installEventFilter(&refusing);
    press(onHub<QPushButton>("Attenbut"));
    EXPECT_EQ(refusing.asked, 1);
    ASSERT_EQ(AttendanceWindow::ifOpen(), ledger.data());
    EXPECT_EQ(ledger->clientId(), "500");
    EXPECT_TRUE(hub->isVisible()); // not hidden behind a ledger of someone else

    press(onHub<QPushButton>("CloseButton1"));
    EXPECT_EQ(refusing.asked, 2);
    ASSERT_NE(ClientWindow::ifOpen(), nullptr);
    EXPECT_TRUE(ClientWindow::ifOpen()->isVisible());
    EXPECT_TRUE(dialogs.messages.isEmpty()); // the page that stayed says why, not the hub

    ledger->removeEventFilter(&refusing);
    press(onHub<QPushButton>("CloseButton1"));
    EXPECT_EQ(ClientWindow::ifOpen(), nullptr);
    EXPECT_EQ(AttendanceWindow::ifOpen(), nullptr);
}

TEST_F(LeavingTest, WhenTheLedgerStaysBillingsSaveAndCloseStopsToo)
{
    openFrontAndHub();
    press(onHub<QPushButton>("Attenbut"));
    QPointer<AttendanceWindow> ledger = AttendanceWindow::ifOpen();
    ASSERT_NE(ledger, nullptr);
    ClientWindow::instance()->showInFront();
    activate(ClientWindow::ifOpen());
    press(onHub<QPushButton>("ClntBillbtt"));
    QPointer<BillingDetails> billing = BillingDetails::ifOpen();
    ASSERT_NE(billing, nullptr);
    activate(billing);

    StaysOpen refusing;
    ledger->installEventFilter(&refusing);
    press(control<QPushButton>(billing, "CloseButton1"));
    EXPECT_EQ(refusing.asked, 1);
    ASSERT_NE(billing, nullptr);
    EXPECT_EQ(BillingDetails::ifOpen(), billing.data());
    EXPECT_TRUE(billing->isVisible());
    EXPECT_TRUE(dialogs.messages.isEmpty());

    ledger->removeEventFilter(&refusing);
    press(control<QPushButton>(billing, "CloseButton1"));
    EXPECT_EQ(BillingDetails::ifOpen(), nullptr);
    EXPECT_EQ(AttendanceWindow::ifOpen(), nullptr);
}

TEST_F(LeavingTest, WhenTheInvoiceListStaysTheHubsCloseStopsToo)
{
    openFrontAndHub();
    press(onHub<QPushButton>("Invoicebttn"));
    QPointer<InvoiceWindow> list = InvoiceWindow::ifOpen();
    ASSERT_NE(list, nullptr);
    ClientWindow *hub = ClientWindow::instance();
    hub->showInFront();
    activate(hub);

    StaysOpen refusing;
    list->installEventFilter(&refusing);
    press(onHub<QPushButton>("CloseButton1"));
    EXPECT_EQ(refusing.asked, 1);
    ASSERT_NE(ClientWindow::ifOpen(), nullptr);
    EXPECT_TRUE(ClientWindow::ifOpen()->isVisible());
    EXPECT_EQ(InvoiceWindow::ifOpen(), list.data());
    EXPECT_TRUE(dialogs.messages.isEmpty());

    list->removeEventFilter(&refusing);
    press(onHub<QPushButton>("CloseButton1"));
    EXPECT_EQ(ClientWindow::ifOpen(), nullptr);
    EXPECT_EQ(InvoiceWindow::ifOpen(), nullptr);
}

TEST_F(LeavingTest, AStudentWhoseStoredNumberIsEmptyIsNeverStoredAgain)
{
    // A row another tool left with an empty number, first in last-name order.
    file().exec("INSERT INTO ClientDB (ClientID, LastName, FirstName, City) VALUES ('', 'Aaron', 'Al', 'Ely')");
    openHub();
    ASSERT_EQ(onHub<QLineEdit>("LastNameField")->text(), "Aaron");
    // Each button stores the page first; each close of the page as well.
    for (const char *button : {"NextButton", "PrevButton", "FindButton", "AtaGlancebttn", "ClntBillbtt"}) {
        press(onHub<QPushButton>(button));
        closeDialogs();
        closeAllWindows();
        openHub();
    }
    // An edit lands in that row, and leaving stores no second one.
    typeOver(onHub<QLineEdit>("CityField"), "York");
    tabOut(onHub<QLineEdit>("CityField"));
    press(onHub<QPushButton>("CloseButton1"));
    EXPECT_EQ(count("ClientDB"), 3);
    EXPECT_EQ(file().rows("SELECT ClientID, City FROM ClientDB WHERE LastName = 'Aaron'"),
              (std::vector<QStringList>{{"", "York"}}));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

} // namespace
} // namespace velmora::test
