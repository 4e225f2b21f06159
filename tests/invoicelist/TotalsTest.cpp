// Payment Totals over every month of a year, each month alone and across each
// month's end, and stored totals too large for any number.

#include "ListFixture.h"

namespace velmora::test {
namespace {

class TotalsTest : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        addStudent("500", "Adams", "Ann");
    }

    // The total Payment Totals shows for the two dates, as typed.
    static QString totalBetween(const QString &from, const QString &to)
    {
        Paymentwindow *page = Paymentwindow::ifOpen();
        control<QLineEdit>(page, "FromField")->setText(from);
        control<QLineEdit>(page, "ToField")->setText(to);
        press(control<QPushButton>(page, "TotalSumButton"));
        return control<QLineEdit>(page, "TotalAmountField")->text();
    }

    void openTotals()
    {
        openHub();
        press(onHub<QPushButton>("Incomebttn"));
        kit::opened<Paymentwindow>("Payment Totals page");
    }
};

const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// "$d.cc" of whole dollars and cents below a dollar.
QString dollars(int whole, int cents)
{
    return QStringLiteral("$%1.%2").arg(whole).arg(cents, 2, 10, QLatin1Char('0'));
}

// In 2010 each month m has an invoice of $m paid on its first day and one of
// m cents paid on its last; the first of January 2011 one of $13. A month
// alone gives both of its own; from a month's last day to the next one's
// first gives m cents and $(m + 1).
TEST_F(TotalsTest, EveryMonthAloneAndAcrossItsEndCountsItsOwnInvoices)
{
    int number = 200;
    for (int month = 1; month <= 12; ++month) {
        const QString name = QString::fromLatin1(kMonths[month - 1]);
        const int last = QDate(2010, month, 1).daysInMonth();
        addInvoice(QString::number(number++), "500", dollars(month, 0), "", "Paid", "1-" + name + "-2010");
        addInvoice(QString::number(number++), "500", dollars(0, month), "", "Paid",
                   QString::number(last) + '-' + name + "-2010");
    }
    addInvoice(QString::number(number++), "500", dollars(13, 0), "", "Paid", "1-Jan-2011");
    openTotals();
    for (int month = 1; month <= 12; ++month) {
        const QString name = QString::fromLatin1(kMonths[month - 1]);
        const QString next = month < 12 ? "1-" + QString::fromLatin1(kMonths[month]) + "-2010" : "1-Jan-2011";
        const QString lastDay = QString::number(QDate(2010, month, 1).daysInMonth()) + '-' + name + "-2010";
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(totalBetween("1-" + name + "-2010", lastDay), dollars(month, month));
        EXPECT_EQ(totalBetween(lastDay, next), dollars(month + 1, month));
    }
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" / ").toStdString();
}

// A stored total beside one of $2.00 paid the same day, and what the page
// shows: no figure and the message for one too large to add up, never the
// $2.00 alone as if it counted nothing.
TEST_F(TotalsTest, AStoredTotalPastAnyNumberIsTooLargeAndGivesNoFigure)
{
    const QString tooLarge =
        "The total could not be worked out: the paid amounts are too large to add up exactly.";
    const struct {
        QString stored;
        const char *shown;
        bool said;
    } cases[] = {
        {"$" + QString(400, '9'), "", true}, // no number holds it
        {"1e400", "", true},
        {"-1e400", "", true},
        {"$1e-400", "$2.00", false}, // too small for a number: nothing to add
        {"$1 000.00", "$1,002.00", false}, // a stored amount reads its digits past a blank
    };
    openTotals();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        file().exec("DELETE FROM InvoiceDB;");
        addInvoice("200", "500", "$2.00", "", "Paid", "5-Mar-2010");
        addInvoice("201", "500", c.stored, "", "Paid", "5-Mar-2010");
        dialogs.messages.clear();
        EXPECT_EQ(totalBetween("1-Mar-2010", "31-Mar-2010"), c.shown);
        EXPECT_EQ(dialogs.messages, c.said ? QStringList{tooLarge} : QStringList());
    }
}

// A stored paid date between the bounds by its figures counts only when it
// names a day of the calendar; its month in any letter case, a leading zero.
TEST_F(TotalsTest, AStoredPaidDateCountsOnlyWhenItNamesADay)
{
    const struct {
        const char *paid;
        const char *shown;
    } cases[] = {
        {"15-Mar-2010", "$3.00"}, {"15-mar-2010", "$3.00"}, {"05-Mar-2010", "$3.00"},
        {"31-Feb-2010", "$2.00"}, {"32-Mar-2010", "$2.00"}, {"0-Apr-2010", "$2.00"},
        {"1-May-2010", "$2.00"},  {"28-Feb-2010", "$2.00"},
    };
    openTotals();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.paid);
        file().exec("DELETE FROM InvoiceDB;");
        addInvoice("200", "500", "$2.00", "", "Paid", "5-Mar-2010");
        addInvoice("201", "500", "$1.00", "", "Paid", c.paid);
        EXPECT_EQ(totalBetween("1-Mar-2010", "30-Apr-2010"), c.shown);
    }
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" / ").toStdString();
}

} // namespace
} // namespace velmora::test
