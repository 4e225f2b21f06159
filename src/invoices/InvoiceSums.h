#pragma once
// The invoice's money in the form the invoice keeps it; amounts are read by
// the program's one money rule (common/Money.h), in whole cents.

#include <QString>

#include <optional>

namespace velmora::InvoiceSums {

// Whether the text holds a number at all ("$25", "0", ".5"; not "", " " or "abc").
bool holdsNumber(const QString &text);
// The cents of a typed amount when the invoice can sum it exactly: 0 for a
// text that holds no number, nothing for one too large to be summed (or
// beyond any number a double holds).
std::optional<qint64> exactCents(const QString &text);
// A line's subtotal, quantity times unit price, in cents; nothing when the
// product cannot be summed exactly.
std::optional<qint64> lineCents(const QString &quantity, const QString &unitPrice);
// Plain number text: no "$", no separator, a whole number as its digits
// alone ("5.5", "50", "0.3").
QString plain(qint64 cents);
// The total's money form "$#.00": "$400.00", "$.50", "$.00", "$1200.00".
QString masked(qint64 cents);
// The text without any "$".
QString withoutDollar(const QString &text);

} // namespace velmora::InvoiceSums
