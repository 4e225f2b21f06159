#include "common/DateText.h"

#include "common/Numbers.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"

#include <QStringList>

#include <array>
#include <cmath>

namespace velmora {

namespace {

const std::array<QString, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// What a page says for each reason it refuses a date. An empty `empty`
// means the page accepts an empty box.
struct CheckMessages {
    QString empty;
    QString parts;      // not exactly three parts
    QString day;        // day outside 1 to 31
    QString month;      // not a month name
    QString yearLength; // more than four characters
    QString yearRange;  // outside 1900 to 2500
};

CheckMessages allSame(const QString &text, bool acceptsEmpty)
{
    return {acceptsEmpty ? QString() : text, text, text, text, text, text};
}

CheckMessages messagesOf(DateCheck page)
{
    const QString format = QStringLiteral("Incorrect Date Format\r");
    switch (page) {
    case DateCheck::StudentDetails:
    case DateCheck::Scheduler:
    case DateCheck::PaymentTotals:
        return allSame(format + "eg. 1-Jan-2010 is an acceptable date (DD-MMM-YYYY)", true);
    case DateCheck::LedgerEntry: {
        CheckMessages m = allSame(format + "eg. 1-Jan-2005 is an acceptable date (DD-MMM-YYYY)", true);
        m.parts = format + " 1-Jan-2005 is an acceptable date (DD-MMM-YYYY)";
        return m;
    }
    case DateCheck::InvoiceDueDate:
        // This one message puts two of the platform's line ends between its lines.
        return allSame(QStringLiteral("The Date Due box must contain a valid date \n\n"
                                      "eg. 1-Jan-2009 is an acceptable date (DD-MMM-YYYY)"),
                       false);
    case DateCheck::InvoicePaidDate:
        return allSame(QStringLiteral("The Paid Date box must contain a valid date\r"
                                      "eg. 1-Jan-2009 is an acceptable date (DD-MMM-YYYY)"),
                       false);
    case DateCheck::InvoiceListPaid: {
        const QString plain = format + "eg. 1-Jan-2007 is an acceptable date (DD-MMM-YYYY)";
        const QString joined = format + "eg. 1-Jan-2007is an acceptable date (DD-MMM-YYYY)";
        return {QStringLiteral("Date Due box must contain a valid date\r"
                               "eg. 1-Jan-2007 is an acceptable date (DD-MMM-YYYY)"),
                plain, plain, joined, joined, plain};
    }
    }
    return allSame(format + "eg. 1-Jan-2010 is an acceptable date (DD-MMM-YYYY)", true);
}

bool allDigits(const QString &part)
{
    if (part.isEmpty())
        return false;
    for (const QChar c : part)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

QString CheckDate(const QString &text, bool &valid, DateCheck page)
{
    valid = true;
    const CheckMessages messages = messagesOf(page);
    auto refuse = [&](const QString &message) {
        Dialogs::current().message(message);
        valid = false;
        return text;
    };

    if (text.isEmpty()) {
        if (messages.empty.isEmpty())
            return QString();
        refuse(messages.empty);
        return QString();
    }

    // The parts are used as typed: blanks are not trimmed, and a day or a
    // year is digits only (no sign, point or exponent).
    const QStringList parts = text.split('-');
    if (parts.size() != 3)
        return refuse(messages.parts);
    if (!allDigits(parts[0]))
        return refuse(messages.day);
    const int day = parts[0].toInt();
    if (day > 31 || day < 1)
        return refuse(messages.day);
    const int month = ConvertMonth(parts[1]);
    if (month == 0)
        return refuse(messages.month);
    QString year = parts[2];
    if (year.size() > 4)
        return refuse(messages.yearLength);
    if (!allDigits(year))
        return refuse(messages.yearRange);
    if (year.size() == 2)
        year = QString::number(widenedYear(year.toInt()));
    const int yearValue = year.toInt();
    if (yearValue < 1900 || yearValue > 2500)
        return refuse(messages.yearRange);
    // A day the month does not have (31-Feb) is no date.
    if (!QDate(yearValue, month, day).isValid())
        return refuse(messages.day);
    return parts[0] + '-' + kMonths[size_t(month - 1)] + '-' + year;
}

int widenedYear(int twoDigits)
{
    // The century that puts the year at most ten years after today: a
    // teacher types this year's dates and dates of birth with two digits.
    const int inThisCentury = 2000 + twoDigits;
    return inThisCentury <= Clock::current().today().year() + 10 ? inThisCentury : 1900 + twoDigits;
}

QString ConvertDateToString(int day, int month, int year)
{
    // A month outside 1 to 12 is no calendar date; it gets no name rather than a crash.
    const QString name = month >= 1 && month <= 12 ? kMonths[size_t(month - 1)] : QString();
    return QString::number(day) + '-' + name + '-' + QString::number(year);
}

QString dateText(const QDate &date)
{
    return ConvertDateToString(date.day(), date.month(), date.year());
}

int ConvertMonth(const QString &name)
{
    for (size_t i = 0; i < kMonths.size(); ++i)
        if (name.compare(kMonths[i], Qt::CaseInsensitive) == 0)
            return int(i) + 1;
    return 0;
}

std::optional<QDate> dateFromText(const QString &text)
{
    const QStringList parts = text.split('-');
    if (parts.size() != 3)
        return std::nullopt;
    const double day = Val(parts[0]);
    const int month = ConvertMonth(parts[1]);
    const double year = Val(parts[2]);
    // Whole numbers only, in a range QDate holds; the day must exist in that month.
    if (day != std::trunc(day) || day < 1 || day > 31 || year != std::trunc(year) || year < 1 || year > 9999)
        return std::nullopt;
    const QDate date(int(year), month, int(day));
    if (!date.isValid())
        return std::nullopt;
    return date;
}

namespace {

// The digits of a whole number from `at`, up to the next hyphen or the end:
// its value, or -1 when there are none or anything else stands among them.
// Nine digits at most, so the value fits; more is left to the full reading.
int digitsAt(QByteArrayView text, qsizetype &at)
{
    int value = 0;
    const qsizetype first = at;
    for (; at < text.size() && text[at] != '-'; ++at) {
        const char c = text[at];
        if (c < '0' || c > '9' || at - first >= 9)
            return -1;
        value = value * 10 + (c - '0');
    }
    return at == first ? -1 : value;
}

// The month of three ASCII letters at `at`, in any letter case; 0 for none.
int monthAt(QByteArrayView text, qsizetype at)
{
    static const char kNames[] = "janfebmaraprmayjunjulaugsepoctnovdec";
    char lower[3];
    for (int i = 0; i < 3; ++i) {
        const char c = text[at + i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return 0;
        lower[i] = char(c | 0x20);
    }
    for (int month = 0; month < 12; ++month)
        if (lower[0] == kNames[3 * month] && lower[1] == kNames[3 * month + 1] && lower[2] == kNames[3 * month + 2])
            return month + 1;
    return 0;
}

} // namespace

std::optional<StoredDay> storedDay(QByteArrayView text)
{
    // The stored form: digits, a hyphen, three letters, a hyphen, digits.
    qsizetype at = 0;
    const int day = digitsAt(text, at);
    const bool monthFits = day >= 0 && at + 4 < text.size() && text[at] == '-' && text[at + 4] == '-';
    const int month = monthFits ? monthAt(text, at + 1) : 0;
    if (month == 0)
        return std::nullopt;
    at += 5;
    const int year = digitsAt(text, at);
    if (year < 0 || at != text.size())
        return std::nullopt;
    return StoredDay{day, month, year};
}

bool StoredDay::isDay() const
{
    return day >= 1 && day <= 31 && year >= 1 && year <= 9999 && QDate::isValid(year, month, day);
}

std::optional<QDate> dateFromUtf8(QByteArrayView text)
{
    // Within the stored form every reading agrees with dateFromText's; a text
    // outside it is given to dateFromText whole, so both always read a text alike.
    const auto stored = storedDay(text);
    if (!stored)
        return dateFromText(QString::fromUtf8(text));
    if (!stored->isDay())
        return std::nullopt;
    return QDate(stored->year, stored->month, stored->day);
}

} // namespace velmora
