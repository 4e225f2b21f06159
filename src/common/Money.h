#pragma once
// Money text, one rule for every page: an amount is read by dropping "$", ","
// and blanks before taking its numeric value, and sums are made in whole
// cents, so 0.1 + 0.2 is 0.30 and "1,200" counts as 1200.

#include <QString>

#include <optional>

namespace velmora::money {

// The most money, in cents, that an amount may stand for and still be summed
// exactly: a double holds every cent up to here, and a sum of millions of such
// amounts stays inside 64 bits.
inline constexpr qint64 kMostCents = 100'000'000'000'000; // $1,000,000,000,000.00

// The numeric value of a stored or typed amount; 0 when it holds no number.
double amount(const QString &text);
// The cents an amount stands for; 0 when it holds no number (or more money
// than any studio has).
qint64 cents(const QString &text);
// Whole cents of a value, 0 beyond any studio's money.
qint64 toCents(double value);
// The cents of a typed amount, read by the same rule, when the program can sum
// it exactly; nothing when it stands for more than kMostCents either way (or
// is not a finite number). A text that holds no number is 0, as above.
std::optional<qint64> exactCents(const QString &text);
// The whole cents of a value when at most kMostCents either way; else nothing.
std::optional<qint64> exactToCents(double value);

// A typed amount, read strictly: the stored reading above takes a number
// beyond any double as 0, where a typed one is too large to sum.
// Whether the text holds a number at all ("$25", "0", ".5"; not "", " " or "abc").
bool holdsNumber(const QString &text);
// Its value: 0 when it holds no number, nothing beyond any double.
std::optional<double> typedAmount(const QString &text);
// Its cents when they can be summed exactly: 0 when it holds no number,
// nothing beyond kMostCents either way or beyond any double.
std::optional<qint64> typedCents(const QString &text);

// The text without any "$".
QString withoutDollar(const QString &text);

// A running sum of amounts in whole cents that never wraps: once a step would
// go past 64 bits the sum is marked overflowed and stays so.
class Sum {
public:
    Sum &add(qint64 cents);
    Sum &subtract(qint64 cents);
    bool overflowed() const { return m_overflowed; }
    // The sum; meaningless once overflowed.
    qint64 cents() const { return m_cents; }

private:
    qint64 m_cents = 0;
    bool m_overflowed = false;
};

// A total as the ledger and income pages show it: "$", thousands separators,
// two decimals and no digit for a zero whole part: 7 gives "$7.00", 0.5
// "$.50", 0 "$.00", 1234.5 "$1,234.50"; a negative total starts with "-".
QString totalText(qint64 cents);

enum class Grouping {
    Thousands, // "$1,234.50", as totalText
    None,      // "$1234.50": the invoice total's money form
};
// A total as above, with or without the thousands separators.
QString totalText(qint64 cents, Grouping grouping);

// Plain number text: no "$", no separators, no trailing zeros: 45.5, -20, 0.
QString plainText(qint64 cents);

} // namespace velmora::money
