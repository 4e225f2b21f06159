#pragma once
// Date text, the one form every stored date takes: the day, a hyphen, the
// month's three-letter name and the year, as "1-Jan-2010".
//
// CheckDate is shared by every page that takes a typed date; the pages differ
// only in whether an empty box is acceptable and in the wording of their
// messages, which the DateCheck names.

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

// Tests typed date text. Accepted: the day as typed (1 to 31, any month),
// the month name in its stored spelling, a two-digit year widened
// (00-10 to 2000-2010, 11-99 to 1911-1999), the year from 1900 to 2500.
// Refused: the page's message is shown, `valid` becomes false and the text
// comes back unchanged. An empty text comes back empty; whether it is valid
// (and silent) depends on the page.
QString CheckDate(const QString &text, bool &valid, DateCheck page);

// The date text of a calendar date: 25, 12, 2009 give "25-Dec-2009".
QString ConvertDateToString(int day, int month, int year);
QString dateText(const QDate &date);

// "Jan" to "Dec" in any letter case give 1 to 12; anything else 0.
int ConvertMonth(const QString &name);

// The calendar date a date text names, or nothing when the text names none:
// a stored "31-Feb-2010" passes CheckDate, but there is no such day.
std::optional<QDate> dateFromText(const QString &text);

} // namespace velmora
