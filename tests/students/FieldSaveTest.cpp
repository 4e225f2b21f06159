// Each field of the Student Details page writes itself into the student's row
// when it is left: typed, pasted or changed by the date check.
#include "HubFixture.h"

#include "platform/MenuBar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>

namespace velmora::test {
namespace {

const QString kBadDate = QStringLiteral("Incorrect Date Format\reg. 1-Jan-2010 is an acceptable date (DD-MMM-YYYY)");

class FieldSaveTest : public HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        addStudent("500", "Adams", "Ann",
                   "StreetName='s', Suburb='s', Zip='z', City='c', EMail='e', Fax='f', PhoneHome='h', "
                   "PhoneWork='w', DOB='1-Jan-2000', Comments='old'");
        addStudent("501", "Miller", "Max");
    }
};

TEST_F(FieldSaveTest, EachFieldIsWrittenWhenLeft)
{
    openHub();
    const struct {
        const char *field, *column, *typed, *shown, *stored;
    } cases[] = {
        {"LastNameField", "LastName", "Adamson", "Adamson", "Adamson"},
        {"FirstNameField", "FirstName", "Annie", "Annie", "Annie"},
        {"StreetNameField", "StreetName", " 3 Main St ", " 3 Main St ", " 3 Main St "},
        {"SuburbField", "Suburb", "Kew", "Kew", "Kew"},
        {"ZipField", "Zip", "3101", "3101", "3101"},
        {"CityField", "City", "Melbourne", "Melbourne", "Melbourne"},
        // E-mail and fax are stored trimmed, while the field shows what was typed.
        {"EMailField", "EMail", "  ann@example.com  ", "  ann@example.com  ", "ann@example.com"},
        {"FaxField", "Fax", " 0400 111 ", " 0400 111 ", "0400 111"},
        {"PhoneHomeField", "PhoneHome", "9876 5432", "9876 5432", "9876 5432"},
        {"PhoneWorkField", "PhoneWork", "9123", "9123", "9123"},
        // The date of birth goes through the date check and is shown as stored.
        {"DOBField", "DOB", "7-feb-98", "7-Feb-1998", "7-Feb-1998"},
    };
    for (const auto &c : cases) {
        QLineEdit *target = onHub<QLineEdit>(c.field);
        typeOver(target, c.typed);
        tabOut(target);
        EXPECT_EQ(target->text(), c.shown) << c.field;
    }
    typeOver(onHub<QTextEdit>("CommentsField"), "line one");
    QTest::keyClick(onHub<QTextEdit>("CommentsField"), Qt::Key_Return);
    QTest::keyClicks(onHub<QTextEdit>("CommentsField"), "line two");
    tabOut(onHub<QTextEdit>("CommentsField"));

    reopenDatabase();
    for (const auto &c : cases)
        EXPECT_EQ(stored(c.column, "500"), c.stored) << c.field;
    EXPECT_EQ(stored("Comments", "500"), "line one\nline two");
    EXPECT_EQ(stored("LastName", "501"), "Miller");
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(ClientWindow::ifOpen()->AcceptableNumber);
}

TEST_F(FieldSaveTest, AFieldLeftUneditedWritesNothing)
{
    file().exec("UPDATE ClientDB SET DOB = 'not a date' WHERE ClientID = '500';");
    openHub();
    // Changed behind the page's back, so a write of the page's text would show.
    file().exec("UPDATE ClientDB SET StreetName = 'elsewhere', City = 'elsewhere', LastName = 'Renamed' "
                "WHERE ClientID = '500';");
    // Clicking from field to field; a key (Tab included) would count as an edit.
    for (QWidget *target : {(QWidget *)onHub<QLineEdit>("StreetNameField"), (QWidget *)onHub<QLineEdit>("SuburbField"), (QWidget *)onHub<QLineEdit>("DOBField"),
                            (QWidget *)onHub<QTextEdit>("CommentsField")})
        target->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(ClientWindow::ifOpen()->TextChanged);
    EXPECT_EQ(stored("StreetName", "500"), "elsewhere");
    EXPECT_TRUE(dialogs.messages.isEmpty()); // no date check without an edit

    // Leaving a name field counts as an edit of the page, but a field left
    // unedited, the name fields too, writes nothing.
    onHub<QLineEdit>("LastNameField")->setFocus(Qt::MouseFocusReason);
    onHub<QLineEdit>("CityField")->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(ClientWindow::ifOpen()->TextChanged);
    EXPECT_EQ(stored("LastName", "500"), "Renamed");
    onHub<QLineEdit>("ZipField")->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(stored("City", "500"), "elsewhere");
    // An edited field writes, and only it.
    QTest::keyClicks(onHub<QLineEdit>("ZipField"), "9");
    onHub<QLineEdit>("CityField")->setFocus(Qt::MouseFocusReason);
    onHub<QLineEdit>("StreetNameField")->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(stored("Zip", "500"), onHub<QLineEdit>("ZipField")->text());
    EXPECT_EQ(stored("City", "500"), "elsewhere");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(FieldSaveTest, BadDateOfBirthIsShownTheMessageAndNotStored)
{
    openHub();
    typeOver(onHub<QLineEdit>("DOBField"), "13/01/2001");
    tabOut(onHub<QLineEdit>("DOBField"));
    EXPECT_EQ(dialogs.messages, QStringList{kBadDate});
    EXPECT_EQ(onHub<QLineEdit>("DOBField")->text(), "13/01/2001");
    EXPECT_FALSE(ClientWindow::ifOpen()->AcceptableNumber);

    // Each leave while it stays wrong says so again.
    onHub<QLineEdit>("DOBField")->setFocus(Qt::MouseFocusReason);
    tabOut(onHub<QLineEdit>("DOBField"));
    EXPECT_EQ(dialogs.messages, (QStringList{kBadDate, kBadDate}));
    reopenDatabase();
    EXPECT_EQ(stored("DOB", "500"), "1-Jan-2000");

    // An emptied date of birth is stored empty and is acceptable.
    typeOver(onHub<QLineEdit>("DOBField"), "x");
    QTest::keyClick(onHub<QLineEdit>("DOBField"), Qt::Key_Backspace);
    tabOut(onHub<QLineEdit>("DOBField"));
    EXPECT_EQ(stored("DOB", "500"), "");
    EXPECT_TRUE(ClientWindow::ifOpen()->AcceptableNumber);
    EXPECT_EQ(dialogs.messages.size(), 2);
}

TEST_F(FieldSaveTest, PastedTextIsSavedLikeTypedText)
{
    // On a fresh page no key has been pressed: only the paste makes the edit.
    const struct {
        const char *field;
        const char *column;
        bool fromMenu; // Edit > Paste, else the field's own paste
    } cases[] = {
        {"StreetNameField", "StreetName", true},
        {"CityField", "City", false},
        {"CommentsField", "Comments", true},
    };
    for (const auto &c : cases) {
        ClientWindow *hub = reopenHub();
        ASSERT_FALSE(hub->TextChanged);
        const QString text = QStringLiteral("pasted into ") + c.field;
        QApplication::clipboard()->setText(text);
        QWidget *target = onHub<QWidget>(c.field);
        target->setFocus(Qt::MouseFocusReason);
        if (auto *line = qobject_cast<QLineEdit *>(target))
            line->selectAll();
        else
            qobject_cast<QTextEdit *>(target)->selectAll();
        if (c.fromMenu) {
            MenuBar::updateEnabling(hub); // as when the Edit menu opens
            hub->menuItem("EditPaste")->trigger();
        }
        else
            qobject_cast<QLineEdit *>(target)->paste();
        // Left by a click elsewhere: a Tab would be a key press of its own.
        onHub<QLineEdit>("PhoneWorkField")->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(stored(c.column, "500"), text) << c.field;
    }
}

} // namespace
} // namespace velmora::test
