// Booking the last viewed student: the name goes in at the cursor of the
// focused box and the page's date becomes that student's appointment, in the
// file and on the hub; "Go to highlighted last name" hands the selection to
// the find dialog.
#include "DiaryFixture.h"

namespace velmora::test {
namespace {

class BookingTest : public DiaryTest {
protected:
    void SetUp() override
    {
        DiaryTest::SetUp();
        addStudent("500", "Adams", "Ann");
        addStudent("501", "Baker", "Bo");
    }

    // The diary opened from the hub for Ann Adams, moved to 3 January.
    void openForAnn()
    {
        openHub();
        press(onHub<QPushButton>("Schedbttn"));
        activate(diary());
        pressOnDiary("DayNextButton");
        pressOnDiary("DayNextButton");
    }
};

TEST_F(BookingTest, TheNameGoesInAtTheCursorAndTheDateBecomesTheStudentsAppointment)
{
    openForAnn();
    QTextEdit *three = box("ThreePMField");
    typeInto("ThreePMField", "piano-theory");
    QTextCursor at = three->textCursor();
    at.setPosition(6); // between "piano-" and "theory"
    three->setTextCursor(at);
    pressOnDiary("PushButton2");
    EXPECT_EQ(three->toPlainText(), "piano-Ann Adamstheory");
    EXPECT_TRUE(three->hasFocus());
    EXPECT_EQ(stored("appnt", "500"), "3-Jan-2010");
    EXPECT_EQ(stored("appnt", "501"), "");
    EXPECT_EQ(onHub<QLineEdit>("apptfield")->text(), "3-Jan-2010");

    // A selection is replaced; the memo is a box too.
    QTextEdit *memo = box("MemosField");
    typeInto("MemosField", "someone");
    memo->selectAll();
    pressOnDiary("PushButton2");
    EXPECT_EQ(memo->toPlainText(), "Ann Adams");

    // The insertions are edits of the page: the step keeps them.
    pressOnDiary("DayNextButton");
    EXPECT_EQ(file().value("SELECT ThreePM FROM DiaryDB WHERE Date = '3-Jan-2010'"), "piano-Ann Adamstheory");
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

TEST_F(BookingTest, TheBookingGoesToTheStudentOfTheStripWithItsEditedFirstName)
{
    openForAnn();
    // The user types another first name; the focus then goes back to a box.
    QLineEdit *first = onDiary<QLineEdit>("Lastclnt1stNm");
    first->setFocus();
    first->selectAll();
    QTest::keyClicks(first, "Annie");
    EXPECT_TRUE(onDiary<QLineEdit>("LastclntField")->isReadOnly());
    // With the focus in a one-line field no box takes the name; the appointment is still kept.
    pressOnDiary("PushButton2");
    EXPECT_EQ(stored("appnt", "500"), "3-Jan-2010");
    box("NineAMField")->setFocus();
    pressOnDiary("PushButton2");
    EXPECT_EQ(box("NineAMField")->toPlainText(), "Annie Adams");
}

TEST_F(BookingTest, WithNobodyInTheStripNothingIsBookedAndTheUserIsTold)
{
    openDatabase();
    openDiary(); // no Student Details page: nobody was viewed
    box("TenAMField")->setFocus();
    pressOnDiary("PushButton2");
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(box("TenAMField")->toPlainText(), "");
    EXPECT_EQ(count("ClientDB", "appnt <> ''"), 0);
    EXPECT_FALSE(diary()->TextChanged);
}

TEST_F(BookingTest, AnAppointmentTheFileRefusesChangesNeitherTheRowNorTheHub)
{
    openForAnn();
    file().exec("CREATE TRIGGER refuse BEFORE UPDATE ON ClientDB BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    box("SixAMField")->setFocus();
    pressOnDiary("PushButton2");
    EXPECT_EQ(dialogs.messages, QStringList{"The appointment could not be saved to the database."});
    EXPECT_EQ(stored("appnt", "500"), "");
    EXPECT_EQ(onHub<QLineEdit>("apptfield")->text(), "");
}

TEST_F(BookingTest, GoToHighlightedLastNameOpensFindWithTheSelection)
{
    openForAnn();
    pressOnDiary("gotolastnameBtt"); // no box focused: nothing
    EXPECT_EQ(FindDialog::ifOpen(), nullptr);

    typeInto("FivePMField", "Bo Baker");
    QTextCursor at = box("FivePMField")->textCursor();
    at.setPosition(3);
    at.setPosition(8, QTextCursor::KeepAnchor);
    box("FivePMField")->setTextCursor(at);
    pressOnDiary("gotolastnameBtt");
    FindDialog *find = FindDialog::ifOpen();
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(control<QLineEdit>(find, "FindField")->text(), "Baker");
}

TEST_F(BookingTest, TheSecondOfTwoStudentsSharingANumberIsBookedInItsOwnRow)
{
    // Left so by another tool: Cole under Adams's number, shown after Baker.
    file().exec("INSERT INTO ClientDB (ClientID, LastName, FirstName) VALUES ('500', 'Cole', 'Cy');");
    openHub();
    press(onHub<QPushButton>("NextButton"));
    press(onHub<QPushButton>("NextButton"));
    ASSERT_EQ(onHub<QLineEdit>("LastNameField")->text(), "Cole");
    press(onHub<QPushButton>("Schedbttn"));
    activate(diary());
    typeInto("ThreePMField", "");
    pressOnDiary("PushButton2");
    EXPECT_EQ(file().rows("SELECT LastName, IFNULL(appnt, '') FROM ClientDB WHERE ClientID = '500' ORDER BY LastName"),
              (std::vector<QStringList>{{"Adams", ""}, {"Cole", "1-Jan-2010"}}));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

} // namespace
} // namespace velmora::test
