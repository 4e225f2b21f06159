#pragma once
// How the ledger reads and writes its amounts. A stored amount is read by
// dropping "$", "," and blanks before taking its numeric value, and the sums
// are made in whole cents, so 0.1 + 0.2 is 0.30 and "1,200" counts as 1200.

#include <QString>

#include <optional>

namespace velmora::ledger {

// The cents a stored amount or a typed price stands for; 0 when it holds no number.
qint64 cents(const QString &text);

// A total as the page shows it: "$", thousands separators, two decimals and
// no digit for a zero whole part: 7 gives "$7.00", 0.5 "$.50", 0 "$.00",
// 1234.5 "$1,234.50"; a negative total starts with "-".
QString totalText(qint64 cents);

// Plain number text: no "$", no separators, no trailing zeros: 45.5, -20, 0.
QString plainText(qint64 cents);

// The lessons the balance pays for at the price, in plain number text to at
// most two decimals; empty when the price is 0 or holds no number.
QString lessonsText(qint64 balanceCents, const QString &price);

// An amount typed into the entry form as the ledger keeps it: "$", blanks and
// thousands separators dropped ("$1,200.50" gives "1200.50"); empty stays
// empty. Nothing when the text is not a number ("4O", "forty", "12,50").
std::optional<QString> storedAmount(const QString &typed);

} // namespace velmora::ledger
