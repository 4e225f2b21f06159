#pragma once
// Date text, the one form every stored date takes: the day, a hyphen, the
// month's three-letter name and the year, as "1-Jan-2010".
//
// CheckDate is shared by every page that takes a typed date; the pages differ
// only in whether an empty box is acceptable and in the wording of their
// messages, which the DateCheck names.

#include <QByteArrayView>
#include <QDate>
#include <QString>

#include <optional>

namespace velmora {

// The pages that check a typed date, each with its own messages.
enum class DateCheck {
    StudentDetails,  // the date of birth
    Scheduler,       // the typed date of the diary
    PaymentTotals,   // the From and To bounds
    LedgerEntry,     // a ledger entry's date
    InvoiceDueDate,  // the invoice form's due date: an empty box is refused
    InvoicePaidDate, // the invoice form's paid date: an empty box is refused
    InvoiceListPaid, // an edited Date Paid cell of the invoice list: an empty cell is refused
};

// Tests typed date text. Accepted: a real calendar date of the day as typed
// (digits, 1 to 31, a leading zero kept), the month name in any letter case
// written in its stored spelling, and the year in digits from 1900 to 2500,
// a two-digit year widened by widenedYear.
// Refused: the page's message is shown, `valid` becomes false and the text
// comes back unchanged. An empty text comes back empty; whether it is valid
// (and silent) depends on the page.
QString CheckDate(const QString &text, bool &valid, DateCheck page);

// A two-digit year yy is 20yy when that is at most ten years after today,
// else 19yy: with today in 2026, 25 is 2025 and 85 is 1985.
int widenedYear(int twoDigits);

// The date text of a calendar date: 25, 12, 2009 give "25-Dec-2009".
QString ConvertDateToString(int day, int month, int year);
QString dateText(const QDate &date);

// "Jan" to "Dec" in any letter case give 1 to 12; anything else 0.
int ConvertMonth(const QString &name);

// The calendar date a date text names, or nothing when the text names none:
// a stored "31-Feb-2010" passes CheckDate, but there is no such day.
std::optional<QDate> dateFromText(const QString &text);
// A date text in the stored form ("1-Jan-2010", digits, any letter case) read
// straight from its UTF-8 bytes: the day, month and year as written, not yet
// held against the calendar; nothing for a text in any other form.
struct StoredDay {
    int day = 0, month = 0, year = 0;
    // Whether it names a day of the calendar, as dateFromText would read it.
    bool isDay() const;
    // A number that orders the days of the calendar as they fall.
    qint64 key() const { return qint64(year) * 10000 + month * 100 + day; }
};
std::optional<StoredDay> storedDay(QByteArrayView text);
// The same reading of a date text held as UTF-8 bytes, as a column of the
// database gives it: the stored form ("1-Jan-2010", digits, any letter case)
// is read straight from the bytes, any other text as dateFromText reads it.
std::optional<QDate> dateFromUtf8(QByteArrayView text);

} // namespace velmora
