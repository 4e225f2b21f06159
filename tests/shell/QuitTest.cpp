// The program's quit with pages open, shown or hidden: every page is asked
// before any goes, so an edit on a hidden page stops the quit until it lands,
// and a quit that stopped leaves every page to be asked again.
#include "../students/HubFixture.h"

#include "invoices/InvoiceWindow.h"
#include "invoices/NewInvoiceWindow.h"
#include "invoices/Paymentwindow.h"
#include "shell/Agreement.h"
#include "shell/DatabaseFile.h"
#include "shell/Dialog1.h"

#include <QAction>

#include <functional>

namespace velmora::test {
namespace {

const QString kNotSaved = QStringLiteral("The change could not be saved to the database.");
const QString kNotRead = QStringLiteral("The student could not be read from the database.");

class QuitTest : public HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        addStudent("500", "Adams", "Ann", "City='Kew'");
        startToHub();
    }

    // The program as it starts, with its menu handling, up to Student Details.
    void startToHub()
    {
        ASSERT_TRUE(startProgram());
        Agreement::ifOpen()->PushButton1_Action();
        settle();
        front = Dialog1::ifOpen();
        ASSERT_NE(front, nullptr);
        activate(front);
        press(control<QPushButton>(front, "PushButton5"));
        hub = kit::opened<ClientWindow>("Student Details page");
        ASSERT_NE(hub, nullptr);
    }

    // A change typed into the hub's City that the file, held by another
    // program, would not take as the field was left: the page keeps it.
    void cityThatCouldNotBeWritten(const QString &city)
    {
        typeOver(onHub<QLineEdit>("CityField"), city);
        HeldFile lock(databasePath());
        tabOut(onHub<QLineEdit>("CityField"));
        ASSERT_EQ(said(), kNotSaved.toStdString());
        dialogs.messages.clear();
    }

    // File > Quit on the Front Page.
    void quit()
    {
        activate(front);
        QAction *item = front->menuItem("FileQuit");
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        settle();
    }

    QString storedCity() const { return stored("City", "500"); }
    // The messages shown so far, one line.
    std::string said() const { return dialogs.messages.join(" | ").toStdString(); }

    Dialog1 *front = nullptr;
    ClientWindow *hub = nullptr;
};

TEST_F(QuitTest, AHiddenPageThatCannotStoreStopsTheQuitWhileTheFileIsHeldAndGoesWhenItEnds)
{
    const struct {
        const char *name;
        const char *button; // on the hub: shows the page and hides the hub
        std::function<QWidget *()> page;
    } hiders[] = {
        {"Payment Totals", "Incomebttn", [] { return Paymentwindow::ifOpen(); }},
        {"the invoice list", "Invoicebttn", [] { return InvoiceWindow::ifOpen(); }},
    };
    for (const auto &hider : hiders) {
        SCOPED_TRACE(hider.name);
        if (!ClientWindow::ifOpen()) {
            // The run before ended: the next one starts.
            Vlrdatabase5.reset();
            releaseDatabaseLock();
            startToHub();
        }
        // The hub goes behind the other page only once its edit is kept (a
        // button that leaves it stops while it cannot store): the edit the
        // held file refused is written as the button leaves.
        cityThatCouldNotBeWritten("Carlton");
        press(onHub<QPushButton>(hider.button));
        ASSERT_NE(hider.page(), nullptr);
        ASSERT_FALSE(hub->isVisible());
        EXPECT_EQ(storedCity(), "Carlton");
        {
            HeldFile lock(databasePath());
            dialogs.messages.clear();

            quit();
            // The hidden hub was asked, could not read its student to store
            // it, and said why; nothing closed, nothing quit.
            EXPECT_EQ(said(), kNotRead.toStdString());
            EXPECT_EQ(dialogs.quits, 0);
            EXPECT_EQ(ClientWindow::ifOpen(), hub);
            EXPECT_EQ(onHub<QLineEdit>("CityField")->text(), "Carlton");
            EXPECT_NE(hider.page(), nullptr);
            EXPECT_EQ(Dialog1::ifOpen(), front);
        }

        quit();
        EXPECT_EQ(dialogs.quits, 1);
        EXPECT_EQ(ClientWindow::ifOpen(), nullptr);
        EXPECT_EQ(hider.page(), nullptr);
        EXPECT_EQ(Dialog1::ifOpen(), nullptr);
        EXPECT_EQ(storedCity(), "Carlton");
        EXPECT_EQ(dialogs.messages.size(), 1);

        file().exec("UPDATE ClientDB SET City = 'Kew' WHERE ClientID = '500'");
        dialogs.messages.clear();
        dialogs.quits = 0;
    }
}

TEST_F(QuitTest, AStoppedQuitLeavesThePagesThatAgreedToBeAskedAgain)
{
    // The hub may go; the invoice form, opened after it, holds typing and
    // the user answers the form's question with Cancel.
    press(onHub<QPushButton>("InvNewBtt"));
    NewInvoiceWindow *form = kit::opened<NewInvoiceWindow>("invoice form");
    ASSERT_NE(form, nullptr);
    typeOver(control<QLineEdit>(form, "DescriptionField"), "Lesson");
    dialogs.questionAnswers.enqueue(Answer::Cancel);
    quit();
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(dialogs.quits, 0);
    ASSERT_EQ(ClientWindow::ifOpen(), hub);
    ASSERT_EQ(NewInvoiceWindow::ifOpen(), form);

    // Later the hub holds an edit the file will not take: its close asks it
    // again, and it stays with the edit.
    hub->showInFront();
    activate(hub);
    cityThatCouldNotBeWritten("Carlton");
    {
        HeldFile lock(databasePath());
        closeFromTheWindowSystem(hub);
        settle();
        EXPECT_EQ(ClientWindow::ifOpen(), hub);
        EXPECT_EQ(said(), kNotSaved.toStdString());
        EXPECT_EQ(onHub<QLineEdit>("CityField")->text(), "Carlton");
    }
    closeFromTheWindowSystem(hub);
    settle();
    EXPECT_EQ(ClientWindow::ifOpen(), nullptr);
    EXPECT_EQ(storedCity(), "Carlton");

    // The form was asked again too: the next quit asks its question again.
    dialogs.questionAnswers.enqueue(Answer::No);
    quit();
    EXPECT_EQ(dialogs.questions.size(), 2);
    EXPECT_EQ(dialogs.quits, 1);
    EXPECT_EQ(NewInvoiceWindow::ifOpen(), nullptr);
}

} // namespace
} // namespace velmora::test
