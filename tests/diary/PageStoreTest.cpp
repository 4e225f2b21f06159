// The diary's pages in DiaryDB: what is typed is kept under the page's date
// across closing and reopening the file, a page is replaced in one
// transaction, only the user's edits are stored, and a failed save or read
// loses nothing.
#include "DiaryFixture.h"

#include "platform/MenuBar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>

namespace velmora::test {
namespace {

class PageStoreTest : public DiaryTest {};

TEST_F(PageStoreTest, EveryBoxAndTheMemoComeBackAfterTheFileIsClosedAndOpenedAgain)
{
    openDiary();
    ASSERT_EQ(key(), "1-Jan-2010"); // the fixed clock's today
    QStringList typed;
    for (int i = 0; i < kBoxNames.size(); ++i) {
        typed << QStringLiteral("Box %1").arg(i + 1);
        typeInto(kBoxNames[i], typed.last());
        if (i % 4 == 0) { // a few of them on two lines
            QTest::keyClick(box(kBoxNames[i]), Qt::Key_Return);
            QTest::keyClicks(box(kBoxNames[i]), "second line");
            typed.last() += "\nsecond line";
        }
    }
    pressOnDiary("PushButton3"); // Save and close
    EXPECT_EQ(DiaryWindow::ifOpen(), nullptr);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();

    reopenDatabase();
    const auto rows = storedPages("1-Jan-2010");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front(), QStringList{"1-Jan-2010"} + typed);

    openDiary();
    for (int i = 0; i < kBoxNames.size(); ++i)
        EXPECT_EQ(box(kBoxNames[i])->toPlainText(), typed[i]) << kBoxNames[i].toStdString();
}

TEST_F(PageStoreTest, ASaveReplacesEveryRowOfTheDateInAnyLetterCaseWithOneRow)
{
    addPage("1-JAN-2010", "SixAM", "old one");
    addPage("1-jan-2010", "SevenAM", "old two");
    addPage("2-Jan-2010", "SixAM", "the next day");
    openDiary();
    EXPECT_EQ(box("SixAMField")->toPlainText(), "old one"); // a stored date in capitals is this page

    typeInto("NineAMField", "new");
    pressOnDiary("DayNextButton");
    const auto rows = storedPages("1-Jan-2010");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front()[0], "1-Jan-2010");
    EXPECT_EQ(rows.front()[1], "old one");
    EXPECT_EQ(rows.front()[4], "new");
    EXPECT_EQ(file().value("SELECT SixAM FROM DiaryDB WHERE Date = '2-Jan-2010'"), "the next day");
    EXPECT_EQ(pageCount(), 2);
}

TEST_F(PageStoreTest, SteppingThroughDatesWithoutTypingStoresNothing)
{
    addPage("3-Jan-2010", "TenAM", "Lesson");
    openDiary();
    for (int i = 0; i < 10; ++i)
        pressOnDiary("DayNextButton");
    EXPECT_EQ(key(), "11-Jan-2010");
    pressOnDiary("PushButton3");
    EXPECT_EQ(pageCount(), 1);
    EXPECT_EQ(file().value("SELECT TenAM FROM DiaryDB"), "Lesson");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PageStoreTest, TheEditMenuMarksThePageAndAPageEmptiedByTheUserIsStoredEmpty)
{
    addPage("1-Jan-2010", "SixAM", "Cancelled");
    DiaryWindow *page = openDiary();
    QTextEdit *six = box("SixAMField");
    six->setFocus();
    six->selectAll();
    MenuBar::updateEnabling(page);
    MenuBar::item(page, "EditClear")->trigger(); // Clear, from the Edit menu
    EXPECT_TRUE(page->TextChanged);
    pressOnDiary("DayNextButton");
    EXPECT_EQ(storedPages("1-Jan-2010").size(), 1u);
    EXPECT_EQ(file().value("SELECT SixAM FROM DiaryDB WHERE Date = '1-Jan-2010'"), "");

    // Paste from the Edit menu is an edit too.
    QApplication::clipboard()->setText("Pasted");
    QTextEdit *memo = box("MemosField");
    memo->setFocus();
    MenuBar::item(page, "EditPaste")->trigger();
    pressOnDiary("DayPrevButton");
    EXPECT_EQ(file().value("SELECT Memos FROM DiaryDB WHERE Date = '2-Jan-2010'"), "Pasted");
}

TEST_F(PageStoreTest, ASaveTheDatabaseRefusesKeepsTheOldRowTheTypingAndTheDate)
{
    addPage("1-Jan-2010", "SixAM", "Stored");
    openDiary();
    typeInto("SixAMField", " and typed");
    refuseNewPages();

    for (const char *button : {"DayNextButton", "PushButton1", "MonthPrevButton"}) {
        dialogs.messages.clear();
        pressOnDiary(button);
        EXPECT_EQ(dialogs.messages, QStringList{kDiaryNotSaved}) << button;
        EXPECT_EQ(key(), "1-Jan-2010") << button;
        EXPECT_EQ(box("SixAMField")->toPlainText(), "Stored and typed") << button;
    }
    // The delete of the old row went back with the refused insert.
    EXPECT_EQ(storedPages("1-Jan-2010").size(), 1u);
    EXPECT_EQ(file().value("SELECT SixAM FROM DiaryDB"), "Stored");

    // Closing is refused too, so the typing is not lost.
    dialogs.messages.clear();
    pressOnDiary("PushButton3");
    EXPECT_EQ(dialogs.messages, QStringList{kDiaryNotSaved});
    ASSERT_NE(DiaryWindow::ifOpen(), nullptr);
    EXPECT_TRUE(DiaryWindow::ifOpen()->isVisible());

    acceptNewPages();
    pressOnDiary("DayNextButton");
    EXPECT_EQ(key(), "2-Jan-2010");
    EXPECT_EQ(file().value("SELECT SixAM FROM DiaryDB WHERE Date = '1-Jan-2010'"), "Stored and typed");
    EXPECT_EQ(pageCount(), 1);
}

TEST_F(PageStoreTest, AReadThatFailsIsToldAndNeitherShowsAnEmptyDayNorSavesOverIt)
{
    addPage("2-Jan-2010", "SixAM", "Kept");
    openDiary();
    typeInto("SevenAMField", "Typed");
    pressOnDiary("DayNextButton");
    ASSERT_EQ(box("SixAMField")->toPlainText(), "Kept");

    file().exec("ALTER TABLE DiaryDB RENAME TO DiaryAway;");
    dialogs.messages.clear();
    pressOnDiary("DayNextButton");
    EXPECT_EQ(dialogs.messages, QStringList{kDiaryNotRead});
    EXPECT_EQ(key(), "2-Jan-2010"); // still the page it could show
    EXPECT_EQ(box("SixAMField")->toPlainText(), "Kept");

    file().exec("ALTER TABLE DiaryAway RENAME TO DiaryDB;");
    pressOnDiary("DayNextButton");
    EXPECT_EQ(key(), "3-Jan-2010");
    EXPECT_EQ(file().value("SELECT SixAM FROM DiaryDB WHERE Date = '2-Jan-2010'"), "Kept");
    EXPECT_EQ(file().value("SELECT SevenAM FROM DiaryDB WHERE Date = '1-Jan-2010'"), "Typed");
}

TEST_F(PageStoreTest, ADiaryOpenedOnAnUnreadablePageTakesNoTypingAndSavesNothing)
{
    addPage("1-Jan-2010", "SixAM", "Stored");
    openDatabase();
    file().exec("ALTER TABLE DiaryDB RENAME TO DiaryAway;");
    openDiary();
    EXPECT_EQ(dialogs.messages, QStringList{kDiaryNotRead});
    EXPECT_FALSE(box("SixAMField")->isEnabled());
    EXPECT_EQ(key(), "1-Jan-2010"); // the day is shown, not its page
    file().exec("ALTER TABLE DiaryAway RENAME TO DiaryDB;");
    pressOnDiary("PushButton1"); // today again, read this time
    EXPECT_TRUE(box("SixAMField")->isEnabled());
    EXPECT_EQ(box("SixAMField")->toPlainText(), "Stored");
}

TEST_F(PageStoreTest, QuittingSavesThePageAsClosingDoes)
{
    openDiary();
    typeInto("EightPMField", "Evening class");
    App()._Filequit_Action(); // File > Quit
    settle();
    EXPECT_EQ(dialogs.quits, 1);
    EXPECT_EQ(DiaryWindow::ifOpen(), nullptr);
    EXPECT_EQ(file().value("SELECT EightPM FROM DiaryDB WHERE Date = '1-Jan-2010'"), "Evening class");
}

TEST_F(PageStoreTest, WhileTheDiaryIsInFrontQuitIsDisabled)
{
    DiaryWindow *page = openDiary();
    MenuBar::updateEnabling(page);
    QAction *quit = MenuBar::item(page, "FileQuit");
    ASSERT_NE(quit, nullptr);
    EXPECT_FALSE(quit->isEnabled());
}

TEST_F(PageStoreTest, ABoxHoldingALongTextWithoutABlankOpensAtOnceAndKeepsItWhole)
{
    // 200,000 characters without a blank, as another tool can leave them;
    // laid out at word boundaries, such a box held its date for minutes.
    constexpr int kLength = 200000;
    file().exec(QStringLiteral("INSERT INTO DiaryDB (Date, SixAM, SevenAM) VALUES ('1-Jan-2010', "
                               "replace(hex(zeroblob(%1)), '0', 'x'), 'Ann Adams, theory');")
                    .arg(kLength / 2));
    QElapsedTimer opening;
    opening.start();
    openDiary();
    settle();
    EXPECT_LT(opening.elapsed(), 5000);
    EXPECT_EQ(box("SixAMField")->toPlainText(), QString(kLength, 'x'));
    // Such a text is broken anywhere; a box of words still breaks between them.
    EXPECT_EQ(box("SixAMField")->wordWrapMode(), QTextOption::WrapAnywhere);
    EXPECT_EQ(box("SevenAMField")->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);

    // One pasted in is shown as fast, and kept whole.
    QApplication::clipboard()->setText(QString(kLength, 'y'));
    QElapsedTimer pasting;
    pasting.start();
    box("EightAMField")->setFocus();
    box("EightAMField")->paste();
    settle();
    EXPECT_LT(pasting.elapsed(), 5000);
    pressOnDiary("DayNextButton");
    EXPECT_EQ(file().value("SELECT length(EightAM) || ' ' || length(SixAM) FROM DiaryDB WHERE Date = '1-Jan-2010'"),
              QStringLiteral("%1 %1").arg(kLength));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

} // namespace
} // namespace velmora::test
