// The dates the history finds: the twenty latest by the calendar, newest
// first; the searched text taken literally as a part of an hour box; the
// typed search; a select the file refuses.
#include "HistoryFixture.h"

#include "common/DateText.h"

#include <QHeaderView>

#include <algorithm>

namespace velmora::test {
namespace {

class SearchTest : public HistoryTest {};

TEST_F(SearchTest, ThirtyBookedDatesOverThreeYearsShowTheTwentyLatestNewestFirst)
{
    addStudent("500", "Smith", "Rufus");
    // Thirty dates, 37 days apart from 3-Feb-2008: their texts do not sort as
    // their days do ("9-..." after "31-..."), and the columns vary.
    QList<QDate> booked;
    for (int i = 0; i < 30; ++i)
        booked << QDate(2008, 2, 3).addDays(37 * i);
    ASSERT_EQ(booked.last().year(), 2011);
    for (int i = 0; i < booked.size(); ++i)
        addPage(dateText(booked[i]), kPageColumns[i % 16], "Theory with Rufus Smith at last");
    // Newer pages that must not be listed: the name in the memo only, a date
    // text that names no day, another student.
    addPage("1-Jun-2012", "Memos", "Rufus Smith");
    addPage("31-Feb-2012", "TenAM", "Rufus Smith");
    addPage("2-Jun-2012", "TenAM", "Rufus Smithers"); // holds the name: listed
    addPage("3-Jun-2012", "TenAM", "Rufus Smyth");
    booked << QDate(2012, 6, 2);

    std::sort(booked.begin(), booked.end(), std::greater<>());
    QStringList expected;
    for (int i = 0; i < 20; ++i)
        expected << dateText(booked[i]);

    historyOf("500");
    EXPECT_EQ(listed(), expected);
    EXPECT_EQ(selectedRow(dateRows()), 0); // the latest date
    EXPECT_EQ(control<QLineEdit>(history(), "fullNameFld")->text(), "Rufus Smith");
    EXPECT_TRUE(control<QLineEdit>(history(), "fullNameFld")->isVisible());
    EXPECT_TRUE(control<QLineEdit>(history(), "SearchNamefld")->text().isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

struct TypedCase {
    QString typed;
    QStringList found; // newest first
};

// A text with a NUL in it, as a paste can bring.
QString withNul(const char *before, const char *after)
{
    return QString::fromUtf8(before) + QChar(0) + QString::fromUtf8(after);
}

TEST_F(SearchTest, TheTypedTextIsMatchedLiterallyAsAPartOfABox)
{
    addPage("1-Mar-2010", "SixAM", "100% Kid");
    addPage("2-Mar-2010", "SevenAM", "100x Kid");
    addPage("3-Mar-2010", "NinePM", "a_c trio");
    addPage("4-Mar-2010", "EightAM", "abc trio");
    addPage("5-Mar-2010", "TwoPM", "back\\slash");
    addPage("6-Mar-2010", "TwoPM", "O''Brien, Jo");
    addPage("7-Mar-2010", "Memos", "100% Kid");
    addPage("8-Mar-2010", "FourPM", "  ");
    file().exec("INSERT INTO DiaryDB (Date, ElevenAM) VALUES ('9-Mar-2010', 'Ab' || char(0) || 'cd duo');");
    const TypedCase cases[] = {
        {"100%", {"1-Mar-2010"}},
        {"%", {"1-Mar-2010"}},
        {"a_c", {"3-Mar-2010"}},
        {"_", {"3-Mar-2010"}},
        {"k\\s", {"5-Mar-2010"}},
        {"'Bri", {"6-Mar-2010"}},
        {"trio", {"4-Mar-2010", "3-Mar-2010"}},
        {"KID", {"2-Mar-2010", "1-Mar-2010"}}, // letter case does not count
        {"", {}},
        {" ", {}}, // a blank is nobody
        {"nobody", {}},
        // A NUL is a character like any other: the text does not end there.
        {withNul("", ""), {"9-Mar-2010"}},
        {withNul("ab", "CD"), {"9-Mar-2010"}},
        {withNul("b", "c"), {"9-Mar-2010"}},
        {withNul("abc", ""), {}},
        {withNul("a", "bc"), {}},
    };
    openHub();
    AppointHistWin *page = AppointHistWin::instance();
    activate(page);
    for (const TypedCase &c : cases) {
        SCOPED_TRACE(QString(c.typed).replace(QChar(0), "<NUL>").toStdString());
        QLineEdit *field = control<QLineEdit>(page, "SearchNamefld");
        field->clear();
        if (c.typed.contains(QChar(0)))
            field->setText(c.typed); // no key types a NUL
        else
            typeOver(field, c.typed);
        ASSERT_EQ(field->text(), c.typed);
        press(control<QPushButton>(page, "SearchNamebttn"));
        EXPECT_EQ(listed(), c.found);
        EXPECT_EQ(selectedRow(dateRows()), -1);
        EXPECT_FALSE(control<QLineEdit>(page, "fullNameFld")->isVisible());
    }
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

TEST_F(SearchTest, ANameWithAPercentFindsOnlyItsOwnDates)
{
    addStudent("500", "Kid", "100%");
    addPage("1-Mar-2010", "SixAM", "100% Kid");
    addPage("2-Mar-2010", "SixAM", "1000 Kid");
    addPage("3-Mar-2010", "SixAM", "100 Kid");
    historyOf("500");
    EXPECT_EQ(listed(), QStringList{"1-Mar-2010"});
}

TEST_F(SearchTest, TheTypedSearchEmptiesTheDiarysStripAndOpensTheDiaryWhenItIsClosed)
{
    addStudent("500", "Smith", "Rufus");
    addPage("4-Mar-2010", "TenAM", "Rufus Smith");
    historyOf("500");
    ASSERT_EQ(DiaryWindow::ifOpen(), nullptr);
    typeOver(control<QLineEdit>(history(), "SearchNamefld"), "Rufus");
    press(control<QPushButton>(history(), "SearchNamebttn"));
    ASSERT_NE(diary(), nullptr);
    EXPECT_EQ(key(), "1-Jan-2010"); // a new diary opens at today
    EXPECT_TRUE(onDiary<QLineEdit>("Lastclnt1stNm")->text().isEmpty());
    EXPECT_TRUE(onDiary<QLineEdit>("LastclntField")->text().isEmpty());
    EXPECT_EQ(listed(), QStringList{"4-Mar-2010"});
}

TEST_F(SearchTest, TypingIntoTheNameFieldPutsTheShownStudentBackAndSearchesAgain)
{
    addStudent("500", "Smith", "Rufus");
    addPage("4-Mar-2010", "TenAM", "Rufus Smith");
    historyOf("500");
    addPage("5-Mar-2010", "TenAM", "Rufus Smith");
    QLineEdit *name = control<QLineEdit>(history(), "fullNameFld");
    activate(history());
    name->setFocus();
    QTest::keyClicks(name, "x");
    EXPECT_EQ(name->text(), "Rufus Smith");
    EXPECT_EQ(listed(), (QStringList{"5-Mar-2010", "4-Mar-2010"}));
}

TEST_F(SearchTest, WithNoStudentShownTheBlankNameListsNothing)
{
    addPage("4-Mar-2010", "TenAM", "Rufus Smith");
    addPage("5-Mar-2010", "TenAM", " ");
    openHub();
    ASSERT_TRUE(onHub<QLineEdit>("LastNameField")->text().isEmpty());
    AppointHistWin *page = AppointHistWin::instance();
    activate(page);
    QLineEdit *name = control<QLineEdit>(page, "fullNameFld");
    name->setFocus();
    QTest::keyClicks(name, "Rufus");
    EXPECT_EQ(name->text(), " ");
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

TEST_F(SearchTest, PressingTheDateHeadingKeepsTheLatestDateFirst)
{
    // By their texts, or by their seconds as texts (1999's have a digit
    // less), these dates would stand in another order.
    addStudent("500", "Smith", "Rufus");
    for (const char *date : {"9-Jan-2010", "31-Dec-2010", "10-Feb-2009", "5-May-1999"})
        addPage(date, "TenAM", "Rufus Smith");
    historyOf("500");
    const QStringList latestFirst{"31-Dec-2010", "9-Jan-2010", "10-Feb-2009", "5-May-1999"};
    ASSERT_EQ(listed(), latestFirst);
    QHeaderView *headings = dateRows()->horizontalHeader();
    // Twice: a heading that sorted would turn the order round the second time.
    for (int press = 0; press < 2; ++press) {
        QTest::mouseClick(headings->viewport(), Qt::LeftButton, {},
                          QPoint(headings->sectionViewportPosition(0) + 5, headings->height() / 2));
        settle();
        EXPECT_EQ(listed(), latestFirst) << press;
    }
}

TEST_F(SearchTest, ASelectTheFileRefusesIsReportedNotShownAsNoAppointments)
{
    addStudent("500", "Smith", "Rufus");
    addPage("4-Mar-2010", "TenAM", "Rufus Smith");
    openHub();
    file().exec("ALTER TABLE DiaryDB RENAME TO DiaryGone;");
    historyOf("500");
    EXPECT_TRUE(listed().isEmpty());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages.first(), "The diary could not be searched, so no dates can be listed.");
}

} // namespace
} // namespace velmora::test
