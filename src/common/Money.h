#pragma once
// Money text, one rule for every page: "$" and thousands separators are no
// part of an amount, and sums are made in whole cents, so 0.1 + 0.2 is 0.30
// and "1,200" counts as 1200. A typed amount is the number its text starts
// with ("1 1/2" is 1); a stored one is read with its blanks dropped as well,
// so the figures of rows already kept stay as they were (a stored "12 50"
// counts as 1250). An amount past any double's range ("1e400") is too large
// to sum, stored or typed, never 0.

#include <QString>

#include <optional>

namespace velmora::money {

// The most money, in cents, that an amount may stand for and still be summed
// exactly: a double holds every whole cent up to 2^53 cents (about
// $90,071,992,547,409), far above it, and a sum in 64 bits holds about
// 92,000 of the largest such amounts (92,233 of them: 2^63 cents is
// $92,233,720,368,547,758.08).
inline constexpr qint64 kMostCents = 100'000'000'000'000; // $1,000,000,000,000.00

// The numeric value of a stored amount; 0 when it holds no number, or one
// past any double's range. For sorting and the like, never for a sum.
double amount(const QString &text);
// The cents a stored amount stands for; 0 when it holds no number (or more
// money than any studio has).
qint64 cents(const QString &text);
// Whole cents of a value, 0 beyond any studio's money.
qint64 toCents(double value);
// The cents of a stored amount when the program can sum it exactly; nothing
// when it stands for more than kMostCents either way, past any double's range
// included. A text that holds no number is 0.
std::optional<qint64> exactCents(const QString &text);
// The whole cents of a value when at most kMostCents either way; else nothing.
std::optional<qint64> exactToCents(double value);

// A typed amount: the number at its start once "$" and thousands separators
// are gone ("$1,200.50 each" is 1200.50, "1 1/2" is 1).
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
// go past 64 bits the sum is marked overflowed and stays so, whatever is
// added or taken away after (a step back below the limit does not mend it).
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
