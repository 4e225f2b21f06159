// Date text: the check every page makes of a typed date, with each page's
// messages, and the conversions between date text and calendar dates.
#include "ProgramFixture.h"

#include "common/DateText.h"

#include <ostream>

// Readable failure output for texts.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace velmora::test {
namespace {

// Runs the date functions over tables of texts and expected answers. CheckDate gets a text and a
// page, and its three outcomes are checked apart: the text returned, the flag set and the messages
// shown, which the fixture's dialogs collect. The century of a two-digit year depends on the
// fixture's clock, so the expected years hold for the date set there. dateFromText and
// dateFromUtf8 get the same bytes and must agree; they are looser than CheckDate, which refuses "
// 1-Jan-2010" while they read it as a date.
class DateTextTest : public ProgramTest {};

// The escape is "\r", a carriage return, with "eg." after it. Messages are compared whole, so one
// changed character fails the tests.
const QString kFormat = QStringLiteral("Incorrect Date Format\reg. 1-Jan-2010 is an acceptable date (DD-MMM-YYYY)");

TEST_F(DateTextTest, CheckDateAcceptsAndNormalisesOrRefusesUnchanged)
{
    // A two-digit year belongs to this century unless that lands more than ten years past the
    // current one. With today in 2010 the limit is 2020: 20 gives 2020, 21 would give 2021 and so
    // becomes 1921, and 99 becomes 1999. Four-digit years are accepted from 1900 to 2500, both
    // ends included.
    const struct {
        const char *typed;
        const char *result; // what comes back; a refused text comes back as typed
        bool valid;
    } cases[] = {
        {"", "", true},
        {"1-jan-10", "1-Jan-2010", true},
        {"05-MAR-99", "05-Mar-1999", true}, // the day keeps its leading zero
        {"3-Jun-00", "3-Jun-2000", true},
        {"3-Jun-10", "3-Jun-2010", true},
        // With today in 2010, a two-digit year up to ten years ahead is this century's.
        {"3-Jun-11", "3-Jun-2011", true},
        {"3-Jun-20", "3-Jun-2020", true},
        {"3-Jun-21", "3-Jun-1921", true},
        {"3-mar-09", "3-Mar-2009", true},
        {"29-Feb-2012", "29-Feb-2012", true},
        {"1-Jan-1900", "1-Jan-1900", true},
        {"1-Jan-2500", "1-Jan-2500", true},
        {"0-Jan-2010", "0-Jan-2010", false},
        {"32-Jan-2010", "32-Jan-2010", false},
        {"1-January-2010", "1-January-2010", false},
        {"1-Jan -2010", "1-Jan -2010", false},
        {"1 Jan 2010", "1 Jan 2010", false},
        {"1/1/2010", "1/1/2010", false},
        {"1-Jan-2010-5", "1-Jan-2010-5", false},
        {"1-Jan-1899", "1-Jan-1899", false},
        {"1-Jan-2501", "1-Jan-2501", false},
        {"1-Jan-199", "1-Jan-199", false},
        {"1-Jan-5", "1-Jan-5", false},
        {"1-Jan-02010", "1-Jan-02010", false},
        {"x-Jan-2010", "x-Jan-2010", false},
        // Only real calendar dates, with a day and a year in digits.
        {"31-Feb-2010", "31-Feb-2010", false},
        {"29-Feb-2011", "29-Feb-2011", false},
        {"31-Apr-2010", "31-Apr-2010", false},
        {"1-Jan-ab", "1-Jan-ab", false},
        {"1.5-Jan-2010", "1.5-Jan-2010", false},
        {"1-Jan-2e3", "1-Jan-2e3", false},
        {"1e1-Jan-2010", "1e1-Jan-2010", false},
        {" 1-Jan-2010", " 1-Jan-2010", false},
        {"+1-Jan-2010", "+1-Jan-2010", false},
        {"1-Jan-+10", "1-Jan-+10", false},
        {"1-Jan-", "1-Jan-", false},
        {"-Jan-2010", "-Jan-2010", false},
    };
    for (const auto &c : cases) {
        dialogs.messages.clear();
        // The flag starts as the opposite of the expected answer, so a CheckDate that left it
        // alone would fail the case.
        bool valid = !c.valid;
        EXPECT_EQ(CheckDate(c.typed, valid, DateCheck::StudentDetails), c.result) << c.typed;
        EXPECT_EQ(valid, c.valid) << c.typed;
        EXPECT_EQ(dialogs.messages, c.valid ? QStringList() : QStringList{kFormat}) << c.typed;
    }
}

TEST_F(DateTextTest, ATwoDigitYearIsAtMostTenYearsAhead)
{
    // Moving the clock to 2026 moves the limit to 2036: 36 is still 2036, while 37 would be 2037
    // and falls back to 1937. A fixed turning year could not satisfy both tables, since 21 means
    // 1921 in 2010 and 25 means 2025 here.
    clock.fixed = QDateTime(QDate(2026, 12, 21), QTime(9, 0));
    const struct {
        const char *typed;
        const char *result;
    } cases[] = {
        {"5-Mar-25", "5-Mar-2025"}, {"1-Jan-36", "1-Jan-2036"}, {"1-Jan-37", "1-Jan-1937"},
        {"1-Jan-85", "1-Jan-1985"}, {"1-Jan-00", "1-Jan-2000"},
    };
    for (const auto &c : cases) {
        bool valid = false;
        EXPECT_EQ(CheckDate(c.typed, valid, DateCheck::StudentDetails), c.result) << c.typed;
        EXPECT_TRUE(valid) << c.typed;
    }
    // The messages are not cleared inside the loop, so this one check covers all the cases.
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(DateTextTest, EachPageSaysItsOwnMessage)
{
    const QString ledger = "Incorrect Date Format\reg. 1-Jan-2005 is an acceptable date (DD-MMM-YYYY)";
    const QString list = "Incorrect Date Format\reg. 1-Jan-2007 is an acceptable date (DD-MMM-YYYY)";
    // The part that fails decides between the two list wordings: a missing part, a day of 40 or
    // the year 1800 gives list; an unknown month or a five-digit year gives this one.
    const QString listJoined = "Incorrect Date Format\reg. 1-Jan-2007is an acceptable date (DD-MMM-YYYY)";
    const QString due = "The Date Due box must contain a valid date \n\neg. 1-Jan-2009 is an acceptable date (DD-MMM-YYYY)";
    const QString paid = "The Paid Date box must contain a valid date\reg. 1-Jan-2009 is an acceptable date (DD-MMM-YYYY)";
    // An empty box is accepted by the scheduler, payment totals and ledger checks but refused by
    // the three invoice ones. The ledger has a separate wording for a text with too few parts,
    // "1-Jan".
    const struct {
        DateCheck page;
        const char *typed;
        QString message; // empty: accepted without a word
    } cases[] = {
        {DateCheck::Scheduler, "", ""},
        {DateCheck::Scheduler, "1-Foo-2010", kFormat},
        {DateCheck::PaymentTotals, "", ""},
        {DateCheck::PaymentTotals, "1-Jan-1800", kFormat},
        {DateCheck::LedgerEntry, "", ""},
        {DateCheck::LedgerEntry, "1-Jan", "Incorrect Date Format\r 1-Jan-2005 is an acceptable date (DD-MMM-YYYY)"},
        {DateCheck::LedgerEntry, "40-Jan-2010", ledger},
        {DateCheck::LedgerEntry, "1-Foo-2010", ledger},
        {DateCheck::LedgerEntry, "1-Jan-20100", ledger},
        {DateCheck::LedgerEntry, "1-Jan-1800", ledger},
        {DateCheck::InvoiceDueDate, "", due},
        {DateCheck::InvoiceDueDate, "1/1/2010", due},
        {DateCheck::InvoicePaidDate, "", paid},
        {DateCheck::InvoicePaidDate, "0-Jan-2010", paid},
        {DateCheck::InvoiceListPaid, "",
         "Date Due box must contain a valid date\reg. 1-Jan-2007 is an acceptable date (DD-MMM-YYYY)"},
        {DateCheck::InvoiceListPaid, "1-Jan", list},
        {DateCheck::InvoiceListPaid, "40-Jan-2010", list},
        {DateCheck::InvoiceListPaid, "1-Jan-1800", list},
        {DateCheck::InvoiceListPaid, "1-Foo-2010", listJoined},
        {DateCheck::InvoiceListPaid, "1-Jan-20100", listJoined},
        {DateCheck::InvoiceListPaid, "2-feb-03", ""},
    };
    // Six rows type the same empty text, so a failure is told apart by the row's position.
    int i = 0;
    for (const auto &c : cases) {
        dialogs.messages.clear();
        bool valid = false;
        const QString result = CheckDate(c.typed, valid, c.page);
        EXPECT_EQ(valid, c.message.isEmpty()) << "case " << i;
        EXPECT_EQ(dialogs.messages, c.message.isEmpty() ? QStringList() : QStringList{c.message}) << "case " << i;
        // A refused empty box comes back empty; any other refused text unchanged.
        if (!c.message.isEmpty()) {
            // Accepted texts are left out because they may come back rewritten: "2-feb-03" returns
            // as "2-Feb-2003".
            EXPECT_EQ(result, c.typed) << "case " << i;
        }
        ++i;
    }
    bool valid = false;
    EXPECT_EQ(CheckDate("2-feb-03", valid, DateCheck::InvoiceDueDate), "2-Feb-2003");
}

TEST_F(DateTextTest, DateTextOfACalendarDateAndBack)
{
    EXPECT_EQ(ConvertDateToString(1, 1, 2010), "1-Jan-2010");
    EXPECT_EQ(ConvertDateToString(25, 12, 2009), "25-Dec-2009");
    EXPECT_EQ(ConvertDateToString(1, 7, 2010), "1-Jul-2010");
    EXPECT_EQ(dateText(QDate(2011, 9, 30)), "30-Sep-2011");

    // A month matches as a whole three-letter name in any letter case, and 0 means no month.
    // "Sept" gives 0, so a longer name is not cut down to its first three letters.
    const struct {
        const char *name;
        int month;
    } months[] = {{"Jan", 1}, {"dec", 12}, {"Dec", 12}, {"MAY", 5}, {"", 0}, {"Jan ", 0}, {"January", 0}, {"Sept", 0}};
    for (const auto &m : months)
        EXPECT_EQ(ConvertMonth(m.name), m.month) << m.name;
}

TEST_F(DateTextTest, TextThatNamesNoCalendarDateGivesNoDate)
{
    // "1e1-Jan-2e3" shows how numbers are read: 1e1 is day 10, 2e3 is year 2000. The value must be
    // whole, so "1.0" is day 1 and "1.5" gives no date. No century is added: "1-Jan-10" is the
    // year 10. The long s literal is written in two pieces because a hex escape takes in every hex
    // digit after it, and the "e" of "ep" is one.
    const struct {
        const char *text;
        QDate date; // invalid: no date
    } cases[] = {
        {"1-Jan-2010", QDate(2010, 1, 1)},
        {"05-Mar-1999", QDate(1999, 3, 5)},
        {"29-Feb-2012", QDate(2012, 2, 29)},
        {"31-Feb-2010", QDate()}, // passes the check, but there is no such day
        {"31-Apr-2010", QDate()},
        {"29-Feb-2010", QDate()},
        {"0-Jan-2010", QDate()},
        {"1-Foo-2010", QDate()},
        {"1-Jan", QDate()},
        {"", QDate()},
        {"1.5-Jan-2010", QDate()},
        {"99999999999-Jan-2010", QDate()},
        // Stored text in other forms: the month in any letter case, leading
        // zeros, a short year, and text around or inside the numbers, which
        // are read from their start.
        {"1-jan-2010", QDate(2010, 1, 1)},
        {"1-JAN-2010", QDate(2010, 1, 1)},
        {"01-Jan-02010", QDate(2010, 1, 1)},
        {"0000000001-Jan-0000002010", QDate(2010, 1, 1)},
        {"1-Jan-10", QDate(10, 1, 1)},
        {"31-Dec-1", QDate(1, 12, 31)},
        {"31-Dec-9999", QDate(9999, 12, 31)},
        {"1-Jan-10000", QDate()},
        {"1-Jan-999999999", QDate()},
        {"1-Jan-0", QDate()},
        {"32-Jan-2010", QDate()},
        {"29-Feb-2100", QDate()},
        {" 1-Jan-2010", QDate(2010, 1, 1)},
        {"1-Jan-2010 ", QDate(2010, 1, 1)},
        {"1x-Jan-2010", QDate(2010, 1, 1)},
        {"+1-Jan-2010", QDate(2010, 1, 1)},
        {"1.0-Jan-2010", QDate(2010, 1, 1)},
        {"1e1-Jan-2e3", QDate(2000, 1, 10)},
        {"1-Jan-", QDate()},
        {"-1-Jan-2010", QDate()},
        {"1--Jan-2010", QDate()},
        {"1-Jan-2010-", QDate()},
        {"1-Ja-2010", QDate()},
        {"1-Janu-2010", QDate()},
        {"1-J\xc3\xa4n-2010", QDate()},
        {"1-\xc5\xbf" "ep-2010", QDate(2010, 9, 1)}, // a long s is an s in any letter case
        {"\xef\xbc\x91-Jan-2010", QDate()},        // a full-width digit is no digit
    };
    for (const auto &c : cases) {
        const QByteArrayView bytes(c.text);
        for (const auto &[reader, date] : {std::pair{"text", dateFromText(QString::fromUtf8(bytes))},
                                           std::pair{"bytes", dateFromUtf8(bytes)}}) {
            EXPECT_EQ(date.has_value(), c.date.isValid()) << c.text << " read from its " << reader;
            // The value may be taken out only when there is one; whether there should be was
            // settled by the check above.
            if (date) {
                EXPECT_EQ(*date, c.date) << c.text << " read from its " << reader;
            }
        }
    }
}

// Every month by its name, in three letter cases: its number, the text of its
// first day, and its first day, last day and the day after its last read
// alike from the text and from the bytes.
TEST_F(DateTextTest, EveryMonthIsReadAlikeFromTextAndFromBytes)
{
    const char *names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int month = 1; month <= 12; ++month) {
        const QString name = QString::fromLatin1(names[month - 1]);
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(ConvertDateToString(1, month, 2010), "1-" + name + "-2010");
        // 2010 is no leap year, so February ends on the 28th and "29-Feb-2010" must give no date.
        const int last = QDate(2010, month, 1).daysInMonth();
        for (const QString &spelt : {name, name.toLower(), name.toUpper()}) {
            EXPECT_EQ(ConvertMonth(spelt), month) << spelt.toStdString();
            // Both ends of the month and the day past it: for April 1, 30 and 31. A reader that
            // merely limited days to 31 would pass in January and fail in April.
            const std::pair<int, QDate> days[] = {
                {1, QDate(2010, month, 1)}, {last, QDate(2010, month, last)}, {last + 1, QDate()}};
            for (const auto &[day, date] : days) {
                const QByteArray bytes = (QString::number(day) + '-' + spelt + "-2010").toUtf8();
                for (const auto &[reader, read] : {std::pair{"text", dateFromText(QString::fromUtf8(bytes))},
                                                   std::pair{"bytes", dateFromUtf8(bytes)}}) {
                    // A missing result becomes an invalid QDate, which equals the QDate() expected
                    // for the day past the end, so one comparison serves both outcomes.
                    EXPECT_EQ(read.value_or(QDate()), date) << bytes.toStdString() << " read from its " << reader;
                }
            }
        }
    }
}

} // namespace
} // namespace velmora::test
