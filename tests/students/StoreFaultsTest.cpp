// What the student pages do when the database will not take a write, with
// text of any length, and with stored texts a field cannot show exactly.
#include "HubFixture.h"

#include <QApplication>
#include <QClipboard>

namespace velmora::test {
namespace {

const QString kNotSaved = QStringLiteral("The change could not be saved to the database.");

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
