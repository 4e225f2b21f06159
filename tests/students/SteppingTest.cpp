// Stepping from the student shown: a stored student is left as it is when the
// page stores, a refused new student leaves the list where it was, and a new
// student once stored is the one the list selects.
#include "HubFixture.h"

#include "shell/Dialog1.h"

#include <QApplication>

namespace velmora::test {
namespace {

const QString kBadDate = QStringLiteral("Incorrect Date Format\reg. 1-Jan-2010 is an acceptable date (DD-MMM-YYYY)");

class SteppingTest : public HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        addStudent("500", "Adams", "Ann");
        addStudent("501", "Baker", "Bo");
        addStudent("502", "Cole", "Cy");
    }

    QStringList lastNames() const
    {
        QStringList names;
        for (const QStringList &row : file().rows("SELECT LastName FROM ClientDB ORDER BY ClientID"))
            names << row[0];
        return names;
    }

    static void emptyField(QLineEdit *field)
    {
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
    }
};

TEST_F(SteppingTest, AStoredStudentWhoseLastNameWasEmptiedIsLeftAsItIsAndSteppingMovesOn)
{
    openHub();
    press(onHub<QPushButton>("NextButton"));
    ASSERT_EQ(shownId(), "501");
    emptyField(onHub<QLineEdit>("LastNameField"));
    tabOut(onHub<QLineEdit>("LastNameField"));
    ASSERT_EQ(stored("LastName", "501"), ""); // the field's own save

    // The store finds the student's row: no write, no message, no new read of the list.
    press(onHub<QPushButton>("NextButton"));
    EXPECT_EQ(shownId(), "502");
    EXPECT_EQ(count("ClientDB"), 3);
    press(onHub<QPushButton>("PrevButton"));
    EXPECT_EQ(shownId(), "501");
    press(onHub<QPushButton>("PrevButton"));
    EXPECT_EQ(shownId(), "500");
    EXPECT_EQ(lastNames(), (QStringList{"Adams", "", "Cole"}));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(SteppingTest, ANewStudentLeftUntypedGoesWithoutAWordAndTheListKeepsItsPlace)
{
    openHub();
    press(onHub<QPushButton>("NextButton"));
    ASSERT_EQ(shownId(), "501");
    press(onHub<QPushButton>("NewClientButton"));
    ASSERT_EQ(shownId(), "503");
    // Nothing typed: nothing is stored or said, and Prev steps from Baker,
    // the row the list still selects.
    press(onHub<QPushButton>("PrevButton"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(shownId(), "500");
    EXPECT_EQ(onHub<QLineEdit>("LastNameField")->text(), "Adams");
    EXPECT_EQ(count("ClientDB"), 3);
}

TEST_F(SteppingTest, DeleteRightAfterStoringANewStudentDeletesThatStudent)
{
    openHub();
    press(onHub<QPushButton>("NewClientButton"));
    typeOver(onHub<QLineEdit>("LastNameField"), "Brown");
    // Find stores the new student first; the dialog is then cancelled.
    press(onHub<QPushButton>("FindButton"));
    ASSERT_EQ(count("ClientDB", "LastName = 'Brown'"), 1);
    press(control<QPushButton>(FindDialog::ifOpen(), "CancelButton"));
    EXPECT_EQ(ClientWindow::ifOpen()->listIndex(), 2); // Adams, Baker, Brown, Cole
    activate(ClientWindow::ifOpen());

    press(onHub<QPushButton>("DeleteClientButton"));
    ASSERT_NE(DeleteClientDialog::ifOpen(), nullptr);
    press(control<QPushButton>(DeleteClientDialog::ifOpen(), "YesButton"));
    EXPECT_EQ(count("ClientDB", "LastName = 'Brown'"), 0);
    EXPECT_EQ(count("ClientDB"), 3);
    EXPECT_EQ(SelectionErrorDialog::ifOpen(), nullptr);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(SteppingTest, ADateOfBirthThatArrivedWithoutKeysIsCheckedBeforeTheStudentIsStored)
{
    file().exec("DELETE FROM ClientDB;");
    openHub();
    press(onHub<QPushButton>("NewClientButton"));
    ASSERT_TRUE(dialogs.messages.isEmpty());
    // As an input method or an accessibility tool gives text: no key press.
    onHub<QLineEdit>("DOBField")->setText("3/4/2012");
    typeOver(onHub<QLineEdit>("LastNameField"), "Brown");

    press(onHub<QPushButton>("NextButton"));
    EXPECT_EQ(dialogs.messages, QStringList{kBadDate});
    EXPECT_EQ(count("ClientDB"), 0); // nothing stored, and the page keeps the student
    EXPECT_EQ(onHub<QLineEdit>("LastNameField")->text(), "Brown");
    EXPECT_EQ(onHub<QLineEdit>("DOBField")->text(), "3/4/2012");

    onHub<QLineEdit>("DOBField")->setText("3-apr-12");
    press(onHub<QPushButton>("NextButton"));
    EXPECT_EQ(dialogs.messages, QStringList{kBadDate});
    EXPECT_EQ(count("ClientDB"), 1);
    EXPECT_EQ(file().value("SELECT DOB FROM ClientDB WHERE LastName = 'Brown'"), "3-Apr-2012");
}

TEST_F(SteppingTest, ASwitchOfWindowsIsNoLeavingAndTheEditIsSavedWhenTheProgramQuits)
{
    Dialog1 *front = Dialog1::instance();
    front->show();
    openHub();
    typeOver(onHub<QLineEdit>("DOBField"), "13/01/2001");
    for (int i = 0; i < 2; ++i) {
        activate(front);
        activate(ClientWindow::ifOpen());
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(onHub<QLineEdit>("DOBField")->text(), "13/01/2001");

    // An edit in progress on the page behind the Front Page is kept by the quit.
    typeOver(onHub<QLineEdit>("DOBField"), "");
    QTest::keyClick(onHub<QLineEdit>("DOBField"), Qt::Key_Backspace);
    typeOver(onHub<QLineEdit>("CityField"), "Zurich");
    activate(front);
    press(control<QPushButton>(front, "PushButton6")); // "Save and Exit"
    EXPECT_EQ(dialogs.quits, 1);
    EXPECT_EQ(ClientWindow::ifOpen(), nullptr);
    EXPECT_EQ(Dialog1::ifOpen(), nullptr);
    EXPECT_EQ(stored("City", "500"), "Zurich");
    EXPECT_EQ(stored("DOB", "500"), "");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

} // namespace
} // namespace velmora::test
