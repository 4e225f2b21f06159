// The billing details page: opened from the Student Details page for the
// student shown, its fields loaded from and written back to the student's
// billing columns, its layout and its one button.
#include "HubFixture.h"

#include "platform/MenuBar.h"
#include "students/BillingDetails.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>

namespace velmora::test {
namespace {

// Each billing field with the column it shows and keeps.
struct BillingColumn {
    const char *field;
    const char *column;
};
constexpr BillingColumn kBillingColumns[] = {
    {"BillFirstnamefld", "BillFirstName"}, {"BillLastnameFld", "BillLastName"}, {"StreetNameField", "BillStreetName"},
    {"SuburbField", "BillSuburb"},         {"ZipField", "BillZip"},             {"CityField", "BillCity"},
    {"EMailField", "BillEMail"},           {"FaxField", "BillFax"},             {"PhoneHomeField", "BillPhoneHome"},
    {"PhoneWorkField", "BillPhoneWork"},   {"CommentsField", "BillComments"},
};

class BillingTest : public HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        addStudent("500", "Adams", "Ann",
                   "BillFirstName='Peter', BillLastName='Adams', BillStreetName='3 Main St', BillSuburb='Kew', "
                   "BillZip='3101', BillCity='Melbourne', BillEMail='peter@example.com', BillFax='0400 111', "
                   "BillPhoneHome='9876', BillPhoneWork='9123', BillComments='Pays by the term.\nCall after six.'");
        addStudent("501", "Miller", "Max", "BillCity='Sydney'");
    }

    // Presses the hub's billing button and returns the page it opened.
    BillingDetails *openBilling()
    {
        press(onHub<QPushButton>("ClntBillbtt"));
        BillingDetails *page = BillingDetails::ifOpen();
        EXPECT_NE(page, nullptr);
        if (page)
            activate(page);
        return page;
    }

    static QWidget *billingField(const char *name)
    {
        return control<QWidget>(BillingDetails::ifOpen(), name);
    }

    static QString text(QWidget *field)
    {
        if (auto *line = qobject_cast<QLineEdit *>(field))
            return line->text();
        return qobject_cast<QTextEdit *>(field)->toPlainText();
    }

    // Every billing column of one student, in the order of kBillingColumns.
    QStringList storedBilling(const QString &id) const
    {
        QStringList columns;
        for (const BillingColumn &c : kBillingColumns)
            columns << c.column;
        const auto rows = file().rows(
            QStringLiteral("SELECT %1 FROM ClientDB WHERE ClientID = '%2'").arg(columns.join(", "), id));
        return rows.empty() ? QStringList() : rows.front();
    }
};

TEST_F(BillingTest, OpensForTheShownStudentWithItsBillingContact)
{
    openHub();
    press(onHub<QPushButton>("NextButton")); // Miller, the second in last-name order
    press(onHub<QPushButton>("PrevButton")); // and back to Adams
    BillingDetails *page = openBilling();
    ASSERT_NE(page, nullptr);

    EXPECT_EQ(page->windowTitle(), "Billing  Details");
    EXPECT_EQ(control<QLabel>(page, "StaticText3")->text(), "Billing Details");
    EXPECT_EQ(page->content()->size(), QSize(616, 502));
    // Its 616 by 502 content centred on the 1024 by 768 screen, 10 below the middle.
    EXPECT_EQ(page->y(), 143);
    EXPECT_EQ(page->x(), 204);
    EXPECT_EQ(page->windowModality(), Qt::ApplicationModal);
    // The date line shows the day the page opened, never its design text.
    EXPECT_EQ(control<QLabel>(page, "StaticText21")->text(), QLocale().toString(QDate(2010, 1, 1), QLocale::LongFormat));
    EXPECT_EQ(control<QLineEdit>(page, "Clientnametxt")->text(), "Ann Adams");
    EXPECT_EQ(control<QLineEdit>(page, "IDField")->text(), "500");
    const QStringList expected = {"Peter", "Adams", "3 Main St", "Kew", "3101", "Melbourne", "peter@example.com",
                                  "0400 111", "9876", "9123", "Pays by the term.\nCall after six."};
    for (size_t i = 0; i < std::size(kBillingColumns); ++i)
        EXPECT_EQ(text(billingField(kBillingColumns[i].field)), expected[int(i)]) << kBillingColumns[i].field;
    EXPECT_FALSE(page->TextChanged);
    // The hub stays open behind it.
    EXPECT_TRUE(ClientWindow::ifOpen()->isVisible());
}

TEST_F(BillingTest, EachFieldIsWrittenToItsColumnWhenLeftAndReadBackNextTime)
{
    openHub();
    openBilling();
    const struct {
        const char *field, *typed, *stored;
    } cases[] = {
        {"BillFirstnamefld", "Paula", "Paula"},
        {"BillLastnameFld", "Adams-Lee", "Adams-Lee"},
        {"StreetNameField", " 9 Side Rd ", " 9 Side Rd "}, // kept as typed
        {"SuburbField", "Hawthorn", "Hawthorn"},
        {"ZipField", "3122", "3122"},
        {"CityField", "Geelong", "Geelong"},
        // E-mail and fax are stored trimmed, while the field shows what was typed.
        {"EMailField", "  paula@example.com ", "paula@example.com"},
        {"FaxField", " 0400 999 ", "0400 999"},
        {"PhoneHomeField", "5555", "5555"},
        {"PhoneWorkField", "6666", "6666"},
    };
    for (const auto &c : cases) {
        QWidget *target = billingField(c.field);
        typeOver(target, c.typed);
        tabOut(target);
        EXPECT_EQ(text(target), c.typed) << c.field;
    }
    QTextEdit *comments = control<QTextEdit>(BillingDetails::ifOpen(), "CommentsField");
    typeOver(comments, "first");
    QTest::keyClick(comments, Qt::Key_Return);
    QTest::keyClicks(comments, "second");
    tabOut(comments);

    reopenDatabase();
    const QStringList billing = storedBilling("500");
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(billing.value(int(i)), cases[i].stored) << cases[i].field;
    EXPECT_EQ(billing.value(10), "first\nsecond");
    // The student's own columns and the other student are untouched.
    EXPECT_EQ(stored("LastName", "500"), "Adams");
    EXPECT_EQ(stored("FirstName", "500"), "Ann");
    EXPECT_EQ(stored("BillCity", "501"), "Sydney");
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // A fresh page reads back what was written under the other spelling of the names.
    press(control<QPushButton>(BillingDetails::ifOpen(), "CloseButton1"));
    ASSERT_EQ(BillingDetails::ifOpen(), nullptr);
    openBilling();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(text(billingField(cases[i].field)), cases[i].stored) << cases[i].field;
    EXPECT_EQ(text(billingField("CommentsField")), "first\nsecond");
}

TEST_F(BillingTest, OnlyAnEditedFieldIsWrittenWhenLeft)
{
    openHub();
    BillingDetails *page = openBilling();
    // Changed behind the page's back, so a write of the page's text would show.
    file().exec("UPDATE ClientDB SET BillStreetName = 'elsewhere', BillCity = 'elsewhere' WHERE ClientID = '500';");
    // Clicking from field to field; a key (Tab included) would count as an edit.
    for (const BillingColumn &c : kBillingColumns)
        billingField(c.field)->setFocus(Qt::MouseFocusReason);
    billingField("BillFirstnamefld")->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(page->TextChanged);
    EXPECT_EQ(stored("BillStreetName", "500"), "elsewhere");
    EXPECT_EQ(stored("BillCity", "500"), "elsewhere");

    // One key in the zip field: leaving it writes it; a field left unedited
    // still writes nothing.
    billingField("ZipField")->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(billingField("ZipField"), "7");
    EXPECT_TRUE(page->TextChanged);
    billingField("StreetNameField")->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(stored("BillZip", "500"), text(billingField("ZipField")));
    EXPECT_NE(stored("BillZip", "500"), "3101");
    billingField("CityField")->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(stored("BillStreetName", "500"), "elsewhere");
    EXPECT_EQ(stored("BillCity", "500"), "elsewhere");
}

TEST_F(BillingTest, PastedDroppedAndClearedTextIsSavedLikeTypedText)
{
    // On a fresh page no key has been pressed: only the edit itself counts.
    enum How { MenuPaste, FieldPaste, MenuClear, Drop };
    const struct {
        const char *field;
        const char *column;
        How how;
        const char *stored;
    } cases[] = {
        {"StreetNameField", "BillStreetName", MenuPaste, "pasted text"},
        {"CommentsField", "BillComments", MenuPaste, "pasted text"},
        {"SuburbField", "BillSuburb", FieldPaste, "pasted text"},
        {"CityField", "BillCity", MenuClear, ""},
        {"PhoneHomeField", "BillPhoneHome", Drop, "dropped text9876"},
    };
    for (const auto &c : cases) {
        BillingDetails *page = BillingDetails::ifOpen();
        if (page) {
            page->close();
            settle();
        }
        openHub();
        page = openBilling();
        ASSERT_FALSE(page->TextChanged);
        QApplication::clipboard()->setText("pasted text");
        QWidget *target = billingField(c.field);
        target->setFocus(Qt::MouseFocusReason);
        auto *line = qobject_cast<QLineEdit *>(target);
        if (line)
            line->selectAll();
        else
            qobject_cast<QTextEdit *>(target)->selectAll();
        switch (c.how) {
        case MenuPaste:
        case MenuClear:
            MenuBar::updateEnabling(page); // as when the Edit menu opens
            page->menuItem(c.how == MenuPaste ? "EditPaste" : "EditClear")->trigger();
            break;
        case FieldPaste:
            line->paste();
            break;
        case Drop: {
            line->deselect();
            QMimeData data;
            data.setText("dropped text");
            // Dragged in over the field's left end and let go there.
            QDragEnterEvent enter(QPoint(0, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(line, &enter);
            QDropEvent drop(QPointF(0, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(line, &drop);
            break;
        }
        }
        // Left by a click elsewhere: a Tab would be a key press of its own.
        billingField("PhoneWorkField")->setFocus(Qt::MouseFocusReason);
        EXPECT_TRUE(page->TextChanged) << c.field;
        EXPECT_EQ(stored(c.column, "500"), c.stored) << c.field;
    }
}

TEST_F(BillingTest, SaveAndCloseKeepsTheEditInProgressAndShowsTheHub)
{
    // Pressed by a click that takes no focus, and the page closed some other
    // way (the program quitting): the field being edited still saves.
    const bool byButton[] = {true, false};
    for (const bool button : byButton) {
        openHub();
        BillingDetails *page = openBilling();
        const QString typed = button ? "by the button" : "by closing";
        typeOver(control<QTextEdit>(page, "CommentsField"), typed);
        ASSERT_EQ(QApplication::focusWidget(), control<QTextEdit>(page, "CommentsField"));
        if (button)
            control<QPushButton>(page, "CloseButton1")->click();
        else
            page->close();
        settle();
        EXPECT_EQ(BillingDetails::ifOpen(), nullptr);
        EXPECT_EQ(stored("BillComments", "500"), typed);
        ClientWindow *hub = ClientWindow::ifOpen();
        ASSERT_NE(hub, nullptr);
        EXPECT_TRUE(hub->isVisible());
        EXPECT_EQ(shownId(), "500");
    }
}

TEST_F(BillingTest, ANewStudentIsStoredFirstAndShowsEmptyBilling)
{
    openHub();
    press(onHub<QPushButton>("NewClientButton"));
    ASSERT_EQ(shownId(), "502");
    typeOver(onHub<QLineEdit>("LastNameField"), "Newman");
    typeOver(onHub<QLineEdit>("FirstNameField"), "Nora");
    // The button's own click ends the edit of the first name before the store.
    BillingDetails *page = openBilling();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(stored("LastName", "502"), "Newman");
    EXPECT_EQ(stored("FirstName", "502"), "Nora");
    EXPECT_EQ(control<QLineEdit>(page, "IDField")->text(), "502");
    EXPECT_EQ(control<QLineEdit>(page, "Clientnametxt")->text(), "Nora Newman");
    for (const BillingColumn &c : kBillingColumns)
        EXPECT_TRUE(text(billingField(c.field)).isEmpty()) << c.field;

    typeOver(billingField("BillLastnameFld"), "Newman Sr");
    tabOut(billingField("BillLastnameFld"));
    EXPECT_EQ(stored("BillLastName", "502"), "Newman Sr");
    EXPECT_EQ(count("ClientDB"), 3);
}

TEST_F(BillingTest, ANumberWithoutARowShowsEmptyFieldsAndWritesNothing)
{
    openHub();
    // A new student whose last name was not typed yet is not stored; were the
    // page opened for it, it has no row to show or to write.
    press(onHub<QPushButton>("NewClientButton"));
    typeOver(onHub<QLineEdit>("FirstNameField"), "Nameless");
    BillingDetails *page = BillingDetails::instance();
    page->showInFront();
    activate(page);
    EXPECT_EQ(control<QLineEdit>(page, "Clientnametxt")->text(), "Nameless ");
    EXPECT_TRUE(control<QLineEdit>(page, "IDField")->text().isEmpty());
    for (const BillingColumn &c : kBillingColumns)
        EXPECT_TRUE(text(billingField(c.field)).isEmpty()) << c.field;

    const QStringList before500 = storedBilling("500"), before501 = storedBilling("501");
    typeOver(billingField("CityField"), "Nowhere");
    tabOut(billingField("CityField"));
    EXPECT_EQ(storedBilling("500"), before500);
    EXPECT_EQ(storedBilling("501"), before501);
    EXPECT_EQ(count("ClientDB"), 2);
    EXPECT_EQ(count("ClientDB", "BillCity = 'Nowhere'"), 0);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(BillingTest, AWriteTheDatabaseRefusesIsReported)
{
    openHub();
    openBilling();
    file().exec("CREATE TRIGGER refuse BEFORE UPDATE ON ClientDB BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    typeOver(billingField("CityField"), "Geelong");
    tabOut(billingField("CityField"));
    EXPECT_EQ(dialogs.messages, QStringList{"The change could not be saved to the database."});
    EXPECT_EQ(stored("BillCity", "500"), "Melbourne");
    // The page keeps what was typed.
    EXPECT_EQ(text(billingField("CityField")), "Geelong");

    // "Save and Close" and the window system's close say so once more each
    // and keep the page with its typing; once the write can land, it lands.
    press(control<QPushButton>(BillingDetails::ifOpen(), "CloseButton1"));
    closeFromTheWindowSystem(BillingDetails::ifOpen());
    settle();
    ASSERT_NE(BillingDetails::ifOpen(), nullptr);
    EXPECT_EQ(dialogs.messages, QStringList(3, "The change could not be saved to the database."));
    EXPECT_EQ(text(billingField("CityField")), "Geelong");
    file().exec("DROP TRIGGER refuse;");
    press(control<QPushButton>(BillingDetails::ifOpen(), "CloseButton1"));
    EXPECT_EQ(BillingDetails::ifOpen(), nullptr);
    EXPECT_EQ(stored("BillCity", "500"), "Geelong");
    EXPECT_EQ(dialogs.messages.size(), 3);
}

TEST_F(BillingTest, HubButtonRefusesWithoutALastName)
{
    openHub();
    press(onHub<QPushButton>("NewClientButton"));
    typeOver(onHub<QLineEdit>("FirstNameField"), "Nameless");
    press(onHub<QPushButton>("ClntBillbtt"));
    EXPECT_EQ(BillingDetails::ifOpen(), nullptr);
    SelectionErrorDialog *notice = SelectionErrorDialog::ifOpen();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(App().CallerWIndow, 1);
    EXPECT_EQ(control<QLabel>(notice, "StaticText8")->text(), kNoStudentHeading);
    EXPECT_TRUE(dialogs.messages.isEmpty()); // refused before the store
    EXPECT_EQ(count("ClientDB"), 2);
}

TEST_F(BillingTest, TabOrderLabelsAndKeys)
{
    openHub();
    BillingDetails *page = openBilling();
    const QStringList order = {"IDField",        "StreetNameField", "SuburbField",   "ZipField",
                               "CityField",      "EMailField",      "FaxField",      "PhoneHomeField",
                               "PhoneWorkField", "CommentsField",   "CloseButton1",  "Clientnametxt",
                               "BillFirstnamefld", "BillLastnameFld"};
    control<QLineEdit>(page, "BillLastnameFld")->setFocus(Qt::TabFocusReason);
    QStringList visited;
    for (int i = 0; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited, order);
    // Tab moved on from the comments box instead of going into it.
    EXPECT_EQ(control<QTextEdit>(page, "CommentsField")->toPlainText(), "Pays by the term.\nCall after six.");

    // Every billing field and the number are named by the label on their row.
    const std::pair<const char *, const char *> labels[] = {
        {"StaticText2", "BillLastnameFld"}, {"StaticText1", "BillFirstnamefld"}, {"ClientText", "IDField"},
        {"StaticText4", "StreetNameField"}, {"StaticText5", "SuburbField"},      {"StaticText6", "ZipField"},
        {"StaticText7", "CityField"},       {"StaticText8", "EMailField"},       {"StaticText9", "FaxField"},
        {"StaticText10", "PhoneHomeField"}, {"StaticText11", "PhoneWorkField"},  {"StaticText13", "CommentsField"},
    };
    for (const auto &[label, buddy] : labels) {
        QLabel *l = control<QLabel>(page, label);
        ASSERT_NE(l, nullptr) << label;
        EXPECT_EQ(l->buddy(), billingField(buddy)) << label;
    }
    EXPECT_FALSE(control<QLineEdit>(page, "Clientnametxt")->accessibleName().isEmpty());

    // Typing in the number changes nothing; Return and Escape do not close the page.
    QTest::keyClicks(control<QLineEdit>(page, "IDField"), "9");
    EXPECT_EQ(control<QLineEdit>(page, "IDField")->text(), "500");
    for (const auto key : {Qt::Key_Return, Qt::Key_Escape}) {
        QTest::keyClick(control<QLineEdit>(page, "IDField"), key);
        settle();
        EXPECT_EQ(BillingDetails::ifOpen(), page);
    }
    // An edit of the student's name line is kept nowhere.
    typeOver(control<QLineEdit>(page, "Clientnametxt"), "Someone Else");
    tabOut(control<QLineEdit>(page, "Clientnametxt"));
    press(control<QPushButton>(page, "CloseButton1"));
    EXPECT_EQ(stored("FirstName", "500"), "Ann");
    EXPECT_EQ(stored("LastName", "500"), "Adams");
    page = openBilling();
    EXPECT_EQ(control<QLineEdit>(page, "Clientnametxt")->text(), "Ann Adams");
}

TEST_F(BillingTest, QuitIsDisabledWhileThePageIsInFront)
{
    openHub();
    BillingDetails *page = openBilling();
    MenuBar::updateEnabling(page);
    EXPECT_FALSE(page->menuItem("FileQuit")->isEnabled());
    EXPECT_TRUE(page->menuItem("AboutMenu")->isEnabled());
    EXPECT_TRUE(page->menuItem("AboutMenu")->isVisible());
}

TEST_F(BillingTest, TheSecondOfTwoStudentsSharingANumberIsShownAndWrittenByItsOwnRow)
{
    // Left so by another tool: a second row under Adams's number, after her in last-name order.
    file().exec("INSERT INTO ClientDB (ClientID, LastName, FirstName, BillCity) VALUES ('500', 'Baker', 'Bo', 'Ely');");
    openHub();
    press(onHub<QPushButton>("NextButton"));
    ASSERT_EQ(onHub<QLineEdit>("LastNameField")->text(), "Baker");
    BillingDetails *page = openBilling();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(text(billingField("CityField")), "Ely");
    EXPECT_EQ(text(billingField("BillFirstnamefld")), "");

    typeOver(billingField("CityField"), "York");
    tabOut(billingField("CityField"));
    EXPECT_EQ(file().rows("SELECT LastName, BillCity FROM ClientDB WHERE ClientID = '500' ORDER BY LastName"),
              (std::vector<QStringList>{{"Adams", "Melbourne"}, {"Baker", "York"}}));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

} // namespace
} // namespace velmora::test
