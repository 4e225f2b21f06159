#pragma once
// Money text, one rule for every page: an amount is read by dropping "$", ","
// and blanks before taking its numeric value, and sums are made in whole
// cents, so 0.1 + 0.2 is 0.30 and "1,200" counts as 1200.

#include <QString>

namespace velmora::money {

// The numeric value of a stored or typed amount; 0 when it holds no number.
double amount(const QString &text);
// The cents an amount stands for; 0 when it holds no number (or more money
// than any studio has).
qint64 cents(const QString &text);
// Whole cents of a value, 0 beyond any studio's money.
qint64 toCents(double value);

// A total as the ledger and income pages show it: "$", thousands separators,
// two decimals and no digit for a zero whole part: 7 gives "$7.00", 0.5
// "$.50", 0 "$.00", 1234.5 "$1,234.50"; a negative total starts with "-".
QString totalText(qint64 cents);

// Plain number text: no "$", no separators, no trailing zeros: 45.5, -20, 0.
QString plainText(qint64 cents);

} // namespace velmora::money
