// What the student pages do when the database will not take a write, with
// text of any length, and with stored texts a field cannot show exactly.
#include "HubFixture.h"

#include <QApplication>
#include <QClipboard>

namespace velmora::test {
namespace {

class StoreFaultsTest : public HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        addStudent("500", "Adams", "Ann", "City='Kew'");
        addStudent("501", "Baker", "Bo");
    }
};

TEST_F(StoreFaultsTest, AWriteThatFailedIsTriedAgainAtTheNextStoreAndThePageStaysUntilItLands)
{
    openHub();
    auto lock = std::make_unique<HeldFile>(databasePath());
    typeOver(onHub<QLineEdit>("CityField"), "Carlton");
    tabOut(onHub<QLineEdit>("CityField"));
    EXPECT_EQ(dialogs.messages, QStringList{kNotSaved}); // once, when the field is left
    EXPECT_EQ(onHub<QLineEdit>("CityField")->text(), "Carlton");

    // Still locked: the step says so again and stays on the student.
    press(onHub<QPushButton>("NextButton"));
    EXPECT_EQ(dialogs.messages, (QStringList{kNotSaved, kNotSaved}));
    EXPECT_EQ(shownId(), "500");
    EXPECT_EQ(onHub<QLineEdit>("CityField")->text(), "Carlton");

    // Once the lock is gone, the next step writes the edit, then moves on.
    lock->release();
    press(onHub<QPushButton>("NextButton"));
    EXPECT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(stored("City", "500"), "Carlton");
    EXPECT_EQ(shownId(), "501");
}

TEST_F(StoreFaultsTest, AButtonWhoseStoreFailsSaysItOnceAndNeitherLeavesNorOpensAPage)
{
    // How the edit stands as the button is pressed: left already (it said
    // so then, and the button's store tries it again), or still being typed
    // as the mouse takes the caret from it, or as the keyboard (or a
    // platform whose buttons take no focus) presses the button.
    enum class Edit { LeftBefore, TypedMouse, TypedKeyboard };
    // Every button that stores the page, moves it on, hides it or opens
    // another page ("Delete Student" stores nothing: only the field it ends
    // the editing of).
    const char *buttons[] = {"Invoicebttn",   "Incomebttn",  "Attenbut",         "Schedbttn",
                             "ClinetAppoint", "ClntBillbtt", "AtaGlancebttn",    "InvNewBtt",
                             "InvSelClntbttn11", "GotodateBttn", "NextButton",   "PrevButton",
                             "NewClientButton", "FindButton", "CloseButton1"};
    struct Case {
        const char *button;
        Edit edit;
        bool held; // the file held by another program; else the table refuses the write at once
    };
    std::vector<Case> cases;
    for (const char *button : buttons)
        cases.push_back({button, Edit::LeftBefore, false});
    for (const char *button : {"Invoicebttn", "NextButton", "CloseButton1", "DeleteClientButton"}) {
        cases.push_back({button, Edit::TypedMouse, false});
        cases.push_back({button, Edit::TypedKeyboard, false});
    }
    cases.push_back({"Invoicebttn", Edit::LeftBefore, true});
    cases.push_back({"Invoicebttn", Edit::TypedMouse, true});

    ClientWindow *hub = openHub();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(int(c.edit)) + (c.held ? " held" : ""));
        activate(hub);
        typeOver(onHub<QLineEdit>("CityField"), QStringLiteral("Carlton ") + c.button);
        auto lock = c.held ? std::make_unique<HeldFile>(databasePath()) : nullptr;
        if (!c.held)
            file().exec("CREATE TRIGGER refuse BEFORE UPDATE ON ClientDB BEGIN SELECT RAISE(ABORT, 'refused'); END;");
        if (c.edit == Edit::LeftBefore) {
            tabOut(onHub<QLineEdit>("CityField"));
            ASSERT_EQ(dialogs.messages, QStringList{kNotSaved});
        }
        dialogs.messages.clear();
        if (c.edit == Edit::TypedKeyboard)
            onHub<QPushButton>(c.button)->click();
        else
            press(onHub<QPushButton>(c.button));
        settle();
        EXPECT_EQ(dialogs.messages, QStringList{kNotSaved});
        if (lock)
            lock->release();
        else
            file().exec("DROP TRIGGER refuse;");

        ASSERT_EQ(ClientWindow::ifOpen(), hub);
        EXPECT_TRUE(hub->isVisible());
        QWidgetList shown;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (qobject_cast<Window *>(window) && window->isVisible())
                shown << window;
        EXPECT_EQ(shown, QWidgetList{hub}); // no other page opened
        EXPECT_EQ(shownId(), "500");
        EXPECT_EQ(onHub<QLineEdit>("CityField")->text(), QStringLiteral("Carlton ") + c.button);
        EXPECT_EQ(stored("City", "500"), "Kew");
        dialogs.messages.clear();
        kit::closeWindowsBut({hub}); // each case from the hub alone
        hub->showInFront();
    }
    // Once the file answers, the edit is kept as the page moves on.
    press(onHub<QPushButton>("NextButton"));
    EXPECT_EQ(stored("City", "500"), "Carlton Invoicebttn");
    EXPECT_EQ(shownId(), "501");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(StoreFaultsTest, AStudentWhoseRowCannotBeReadIsSaidAndThePageKeepsTheOneItShows)
{
    addStudentThatCannotBeRead("502", "Cole", "Cy");
    openHub();
    press(onHub<QPushButton>("NextButton"));
    ASSERT_EQ(shownId(), "501");
    press(onHub<QPushButton>("NextButton"));
    EXPECT_EQ(dialogs.messages, QStringList{kStudentUnreadable});
    EXPECT_EQ(shownId(), "501");
    EXPECT_EQ(onHub<QLineEdit>("LastNameField")->text(), "Baker");
    // The cursor stayed with Baker: Prev goes on from there.
    press(onHub<QPushButton>("PrevButton"));
    EXPECT_EQ(shownId(), "500");
    EXPECT_EQ(dialogs.messages.size(), 1);
}

TEST_F(StoreFaultsTest, StudentsThatCannotBeReadAreSaidNoBlankPageIsOfferedAndTheyAreReadAgainAtTheNextStep)
{
    const QString unreadable = QStringLiteral("The students could not be read from the database, so none can be shown.");
    // The file held by another program as the page opens, then let go.
    {
        openDatabase();
        auto lock = std::make_unique<HeldFile>(databasePath());
        ClientWindow *hub = openHub();
        EXPECT_EQ(dialogs.messages, QStringList{unreadable});
        EXPECT_FALSE(onHub<QLineEdit>("LastNameField")->isEnabled()); // nothing to type a new student into
        EXPECT_EQ(shownId(), "");
        for (const char *button : {"NextButton", "NewClientButton"}) {
            press(onHub<QPushButton>(button));
            EXPECT_EQ(dialogs.messages.last(), unreadable) << button;
            EXPECT_EQ(shownId(), "") << button; // no new number handed out
        }
        EXPECT_EQ(dialogs.messages.size(), 3);
        lock->release();
        press(onHub<QPushButton>("NextButton"));
        EXPECT_EQ(dialogs.messages.size(), 3);
        EXPECT_EQ(shownId(), "500");
        EXPECT_EQ(onHub<QLineEdit>("LastNameField")->text(), "Adams");
        EXPECT_TRUE(onHub<QLineEdit>("LastNameField")->isEnabled());
        press(onHub<QPushButton>("NextButton"));
        EXPECT_EQ(shownId(), "501");
        hub->close();
        settle();
    }
    // A damaged page of the students' table: said at every step; Close goes.
    dialogs.messages.clear();
    Vlrdatabase5.reset();
    damageStudentsTable();
    openHub();
    EXPECT_EQ(dialogs.messages, QStringList{unreadable});
    for (const char *button : {"NextButton", "NewClientButton", "PrevButton"})
        press(onHub<QPushButton>(button));
    EXPECT_EQ(dialogs.messages, QStringList(4, unreadable));
    EXPECT_EQ(shownId(), "");
    press(onHub<QPushButton>("CloseButton1"));
    EXPECT_EQ(ClientWindow::ifOpen(), nullptr);
    EXPECT_EQ(dialogs.messages.size(), 4);
}

TEST_F(StoreFaultsTest, AFieldKeepsTextOfAnyLength)
{
    // Well past the toolkit's own limit of 32,767 characters for a line.
    const QString longText = QString(40000, QLatin1Char('x')) + QStringLiteral("end");
    openHub();
    QApplication::clipboard()->setText(longText);
    for (const char *name : {"StreetNameField", "LastNameField"}) {
        QLineEdit *field = onHub<QLineEdit>(name);
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        field->paste();
        EXPECT_EQ(field->text().size(), longText.size()) << name;
        tabOut(field);
    }
    EXPECT_EQ(file().value("SELECT length(StreetName) FROM ClientDB WHERE ClientID = '500'").toInt(), longText.size());
    EXPECT_EQ(stored("LastName", "500"), longText);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(StoreFaultsTest, FieldsLeftUneditedKeepStoredTextTheyCannotShowExactly)
{
    // Invalid UTF-8 and a leading byte-order mark, written behind the page.
    file().exec("UPDATE ClientDB SET LastName = CAST(X'41FF6461' AS TEXT), FirstName = CAST(X'EFBBBF416E6E' AS TEXT) "
                "WHERE ClientID = '500';");
    const QString before = file().value("SELECT hex(LastName) || '/' || hex(FirstName) FROM ClientDB WHERE ClientID = '500'");
    openHub();
    // Tabbing through every field without typing, then stepping on.
    QWidget *field = onHub<QLineEdit>("FirstNameField");
    field->setFocus(Qt::MouseFocusReason);
    for (int i = 0; i < 14; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
    }
    press(onHub<QPushButton>("NextButton"));
    EXPECT_EQ(file().value("SELECT hex(LastName) || '/' || hex(FirstName) FROM ClientDB WHERE ClientID = '500'"), before);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(StoreFaultsTest, OnAFileThatCannotBeWrittenNoChangeLooksKeptAndThePageGoesOn)
{
    Database::setReadOnlyForTests(true);
    openHub();
    typeOver(onHub<QLineEdit>("CityField"), "Carlton");
    tabOut(onHub<QLineEdit>("CityField"));
    EXPECT_EQ(dialogs.messages, QStringList{"The database file cannot be changed, so this change was not kept."});
    EXPECT_EQ(onHub<QLineEdit>("CityField")->text(), "Kew"); // what the file holds
    press(onHub<QPushButton>("NextButton"));
    EXPECT_EQ(shownId(), "501");

    dialogs.messages.clear();
    press(onHub<QPushButton>("NewClientButton"));
    typeOver(onHub<QLineEdit>("LastNameField"), "Brown");
    press(onHub<QPushButton>("PrevButton"));
    EXPECT_EQ(dialogs.messages, QStringList{"The database file cannot be changed, so the new student was not kept."});
    EXPECT_EQ(shownId(), "500");
    EXPECT_EQ(count("ClientDB"), 2);
    EXPECT_EQ(stored("City", "500"), "Kew");
}

} // namespace
} // namespace velmora::test
