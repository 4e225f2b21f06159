// The find dialog: the typed start of a last name, matched literally.
#include "HubFixture.h"


#include <QAction>

namespace velmora::test {
namespace {

class FindTest : public HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        // Each look-alike is stored before the name with the wildcard
        // character, so a pattern that let the wildcard through would find it first.
        addStudent("510", "Aaron");
        addStudent("503", "Abxcd");
        addStudent("502", "Ab%cd");
        addStudent("505", "Oxneil");
        addStudent("504", "O_Neil");
        addStudent("507", "Backxslash");
        addStudent("506", "Back\\slash");
        addStudent("508", "O'Brien");
        addStudent("501", "Vardell");
        addStudent("500", "Zolman");
        addStudent("511", QString::fromUtf8("\u00dcn\u00efcode"));
        addStudent("512", QString::fromUtf8("ZO\u00cb"));
    }

    FindDialog *openFind()
    {
        openHub();
        press(onHub<QPushButton>("FindButton"));
        FindDialog *find = FindDialog::ifOpen();
        EXPECT_NE(find, nullptr);
        if (find) {
            activate(find);
            control<QLineEdit>(find, "FindField")->setFocus();
        }
        return find;
    }
};

TEST_F(FindTest, ShowsTheStudentWhoseLastNameBeginsWithTheTypedText)
{
    const struct {
        const char *typed;
        const char *shown; // the student before the search is Aaron, 510
    } cases[] = {
        {"Zol", "500"},    {"Vardell", "501"}, {"Ab%", "502"}, {"O_", "504"},
        {"Back\\", "506"}, {"O'B", "508"},     {"Vard ", "510"}, // no last name begins with the blank
        {"Nobody", "510"},
        // Every letter in any case, not only A to Z.
        {"\u00fc", "511"}, {"\u00dcN\u00cf", "511"}, {"zo\u00eb", "512"},
    };
    for (const auto &c : cases) {
        FindDialog *find = openFind();
        ASSERT_NE(find, nullptr) << c.typed;
        ASSERT_EQ(shownId(), "510");
        // Typed as an input method gives it: letters beyond A to Z have no key here.
        control<QLineEdit>(find, "FindField")->insert(QString::fromUtf8(c.typed));
        press(control<QPushButton>(find, "FindButton"));
        EXPECT_EQ(FindDialog::ifOpen(), nullptr) << c.typed;
        EXPECT_EQ(shownId(), c.shown) << c.typed;
        EXPECT_TRUE(ClientWindow::ifOpen()->isVisible());
        reopenHub();
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(FindTest, ATextWithANulCharacterMatchesInFull)
{
    // Without Aaron the page starts on Ab%cd (502) while the table's first row is 503.
    file().exec("DELETE FROM ClientDB WHERE ClientID = '510';"
                "INSERT INTO ClientDB (ClientID, LastName) VALUES ('520', 'Zz' || char(0) || 'x');");
    const struct {
        QString typed;
        const char *shown;
    } cases[] = {
        // The whole text counts, the NUL and what follows it too.
        {QStringLiteral("zZ") + QChar(0) + QStringLiteral("y"), "502"},
        {QStringLiteral("zZ") + QChar(0) + QStringLiteral("X"), "520"},
        {QChar(0) + QStringLiteral("Ab"), "502"},
    };
    for (const auto &c : cases) {
        FindDialog *find = openFind();
        ASSERT_NE(find, nullptr);
        ASSERT_EQ(shownId(), "502");
        control<QLineEdit>(find, "FindField")->setText(c.typed);
        press(control<QPushButton>(find, "FindButton"));
        EXPECT_EQ(shownId(), c.shown) << c.shown;
        reopenHub();
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(FindTest, EmptyFieldDoesNothingAndTheDialogStays)
{
    FindDialog *find = openFind();
    ASSERT_NE(find, nullptr);
    press(control<QPushButton>(find, "FindButton"));
    QTest::keyClick(control<QLineEdit>(find, "FindField"), Qt::Key_Return);
    settle();
    EXPECT_EQ(FindDialog::ifOpen(), find);
    EXPECT_EQ(shownId(), "510");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(FindTest, ReturnFindsClearEmptiesAndEscapeCancels)
{
    FindDialog *find = openFind();
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(find->windowTitle(), "Find Client");
    EXPECT_FALSE(find->menuItem("FileQuit")->isEnabled());

    QTest::keyClicks(control<QLineEdit>(find, "FindField"), "Zo");
    press(control<QPushButton>(find, "ClearButton"));
    EXPECT_TRUE(control<QLineEdit>(find, "FindField")->text().isEmpty());
    EXPECT_EQ(FindDialog::ifOpen(), find);

    QTest::keyClicks(control<QLineEdit>(find, "FindField"), "Zo");
    QTest::keyClick(control<QLineEdit>(find, "FindField"), Qt::Key_Escape);
    settle();
    EXPECT_EQ(FindDialog::ifOpen(), nullptr);
    EXPECT_EQ(shownId(), "510");

    find = openFind();
    ASSERT_NE(find, nullptr);
    QTest::keyClicks(control<QLineEdit>(find, "FindField"), "Zo");
    QTest::keyClick(control<QLineEdit>(find, "FindField"), Qt::Key_Return);
    settle();
    EXPECT_EQ(FindDialog::ifOpen(), nullptr);
    EXPECT_EQ(shownId(), "500");
}

TEST_F(FindTest, CancelWithTheHubClosedOpensItAtTheFirstStudent)
{
    openDatabase();
    FindDialog *find = FindDialog::instance();
    find->showInFront();
    press(control<QPushButton>(find, "CancelButton"));
    ClientWindow *hub = ClientWindow::ifOpen();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->isVisible());
    EXPECT_EQ(shownId(), "510");
}

} // namespace
} // namespace velmora::test
